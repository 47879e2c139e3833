/*
 * Maps a reward, which is a kind plus a type id, to what the interface shows of it. The kind picks
 * the branch, and the type id is then handed to the lookup of that kind or, where there is no such
 * lookup, left unused. No state is kept here: catalogues and the player's holdings are read from
 * the DataManager on each call. The last two methods serve the LoadReceivedItemView template in
 * the header, which first instantiates a view and then either fills it or has it destroyed.
 */
#include "data/stuff/ReceivedItemResources.h"

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/DataManager.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace Ornavel {

namespace {

constexpr const char* kLogPrefix = "ReceivedItemResources";

// The enum's number is part of asset paths and text keys, so renumbering a kind moves it to other
// pictures and texts. Kind 7, for example, loads "ReceivedItemIcons/ReceivedItemIcon_7".
std::string Number(E_ReceivedItemType type) {
    return std::to_string(static_cast<int>(type));
}

std::string Text(const std::string& key) {
    return Core::Localization::Instance()->Get(key);
}

}  // namespace

std::shared_ptr<const Engine::Sprite> ReceivedItemResources::GetIconSprite(const ReceivedItem& item) {
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
            // TypeId is a plain int whose meaning depends on the kind, so the cast holds only
            // inside the Stuff branch.
            return StuffTypeResources::GetIconSprite(static_cast<E_StuffTypeId>(item.TypeId()));
        case E_ReceivedItemType::Chest:
            return ChestTypeResources::GetIconSprite(item.TypeId());
        case E_ReceivedItemType::Skin:
            return SkinTypeResources::GetSmallSprite(item.TypeId());
        case E_ReceivedItemType::Frame:
            return FrameTypeResources::GetIconSprite(item.TypeId());
        case E_ReceivedItemType::Emotion:
            return EmotionTypeResources::GetIconSprite(item.TypeId());
        case E_ReceivedItemType::Shell:
            return ShellTypeResources::GetIconSprite(item.TypeId());
        case E_ReceivedItemType::Location:
            return LocationTypeResources::GetIconSprite(item.TypeId());
        default:
            // The path holds the kind alone, so two items of such a kind share one picture
            // whatever their type ids are.
            return Engine::Resources::Load<Engine::Sprite>(kIconPathPrefix + Number(item.Type()));
    }
}

std::shared_ptr<const Engine::Sprite> ReceivedItemResources::GetPriceIconSprite(const ReceivedItem& item) {
    if (item.Type() == E_ReceivedItemType::Stuff) {
        return StuffTypeResources::GetPriceIconSprite(static_cast<E_StuffTypeId>(item.TypeId()));
    }
    // Only stuff has a price picture per type; two chests with type ids 3 and 8 get the same one
    // here.
    return Engine::Resources::Load<Engine::Sprite>(kPriceIconPathPrefix + Number(item.Type()));
}

// Stuff, chests and skins are named by type. The cosmetic kinds take the default branch and get
// the text of their kind, although their icons and colours do differ by type.
std::string ReceivedItemResources::GetName(const ReceivedItem& item) {
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
            return StuffTypeResources::GetNameWithGroup(static_cast<E_StuffTypeId>(item.TypeId()));
        case E_ReceivedItemType::Chest:
            return ChestTypeResources::GetName(item.TypeId());
        case E_ReceivedItemType::Skin: {
            const auto* skinType = DataManager::Instance()->SkinTypes().Get(item.TypeId());
            // Get yields a pointer to the stored pointer, so both the entry and what it holds are
            // checked before the record is read.
            if (skinType != nullptr && *skinType) {
                // The skin's name is built with its ship class, which only the catalogue record
                // knows; the item carries just the skin id.
                return ShipTypeResources::GetNameWithSkinTwoLine((*skinType)->ShipTypeId, (*skinType)->Id);
            }
            // A skin newer than the catalogue is named by its kind rather than not at all.
            Base::Log::Warning(kLogPrefix, "Does not exist SkinTypes id: " + std::to_string(item.TypeId()));
            // Leaves the switch for the shared return at the end, the same text the default branch
            // gets.
            break;
        }
        default:
            break;
    }
    return Text("received_item_name_" + Number(item.Type()));
}

// A stuff kind missing from the catalogue gives an empty string here, not the text of the reward
// kind.
std::string ReceivedItemResources::GetGroupName(const ReceivedItem& item) {
    if (item.Type() == E_ReceivedItemType::Stuff) {
        return StuffTypeResources::GetGroupName(static_cast<E_StuffTypeId>(item.TypeId()));
    }
    return Text("received_item_group_" + Number(item.Type()));
}

Engine::Color ReceivedItemResources::GetRarityNameColor(const ReceivedItem& item) {
    const int id = item.TypeId();
    switch (item.Type()) {
        case E_ReceivedItemType::Skin:
            return SkinTypeResources::GetSkinRarityNameColor(id);
        case E_ReceivedItemType::Frame:
            return FrameTypeResources::GetRarityNameColor(id);
        case E_ReceivedItemType::Emotion:
            return EmotionTypeResources::GetRarityNameColor(id);
        case E_ReceivedItemType::Shell:
            return ShellTypeResources::GetRarityNameColor(id);
        case E_ReceivedItemType::Location:
            return LocationTypeResources::GetRarityNameColor(id);
        default:
            return Engine::Color::White();
    }
}

// The factor is only returned, not applied. The shorter LoadReceivedItemView overloads use a scale
// of one, so a caller that wants this factor has to pass it on.
Engine::Vector3 ReceivedItemResources::GetScale(const ReceivedItem& item) {
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
        case E_ReceivedItemType::Chest:
            return {1.2f, 1.2f, 1.2f};
        case E_ReceivedItemType::Skin:
            return {0.8f, 0.8f, 0.8f};
        default:
            return Engine::Vector3::One();
    }
}

int ReceivedItemResources::GetCurrentValue(const ReceivedItem& item) {
    const DataManager* store = DataManager::Instance();
    const int id = item.TypeId();
    switch (item.Type()) {
        case E_ReceivedItemType::Exp: {
            const auto& user = store->UserInfo();
            // With no user info stored the experience reads as 0, without a warning.
            return user ? user->Exp : 0;
        }
        case E_ReceivedItemType::Chest: {
            const auto* chest = store->Chests().Get(id);
            // The type must be in the catalogue and the player must have a record of it. One
            // warning covers both failures, so it also appears for a known type of which the
            // player has no record.
            if (store->ChestTypes().Contains(id) && chest != nullptr && *chest) {
                return (*chest)->Count;
            }
            Base::Log::Warning(kLogPrefix, "Does not exist ChestType id: " + std::to_string(id));
            return 0;
        }
        case E_ReceivedItemType::Stuff: {
            const auto* stuff = store->Stuffs().Get(static_cast<E_StuffTypeId>(id));
            if (stuff != nullptr && *stuff) {
                return (*stuff)->Count;
            }
            Base::Log::Warning(kLogPrefix, "Does not exist StuffType id: " + std::to_string(id));
            return 0;
        }
        // A kind whose holdings should be shown needs its own case above; until then it counts as
        // 0 and each call logs a warning.
        default:
            Base::Log::Warning(kLogPrefix,
                               "Need to add processing for E_ReceivedItemType." + ToString(item.Type()));
            return 0;
    }
}

Engine::GameObject* ReceivedItemResources::InstantiateReceivedItemView(const ReceivedItem& item,
                                                                      Engine::Transform* parent) {
    const std::shared_ptr<const Engine::Template> view =
        Engine::Resources::Load<Engine::Template>(kViewPathPrefix + Number(item.Type()));
    // A kind without a template gives null with no warning, and the template loader passes that
    // null on to its caller.
    if (!view) {
        return nullptr;
    }
    return view->Instantiate(parent);
}

// The copy must not be used after this call; LoadReceivedItemView returns null right after it. The
// logged path tells which template lacks the component.
void ReceivedItemResources::DestroyViewWithoutComponent(const ReceivedItem& item, Engine::GameObject* copy) {
    Base::Log::Warning(kLogPrefix, "No ReceivedItemView on " + std::string(kViewPathPrefix) + Number(item.Type()));
    Engine::Destroy(copy);
}

}  // namespace Ornavel
