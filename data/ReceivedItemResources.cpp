/*
 * Turns a received item into what a view shows: icon, name, colour, scale, owned amount and a view
 * object. Each lookup branches on the item's kind. Stuff and chests go to their own resource
 * classes, cosmetics to asset bundles and the catalogues in `DataManager`, and the remaining kinds
 * mostly to resources or texts whose path or key ends in the kind's number. Nothing is stored
 * here, so results follow the current state of the store and the loaded bundles. Lookups that miss
 * fall back to null, white, zero or a general name.
 */
#include "data/ReceivedItemResources.h"

#include "base/Log.h"
#include "core/BundleManager.h"
#include "core/Localization.h"
#include "data/ChestTypeResources.h"
#include "data/DataManager.h"
#include "data/StuffTypeResources.h"
#include "engine/Resources.h"
#include "engine/Template.h"

namespace Ornavel {

namespace {

constexpr const char* kLogPrefix = "ReceivedItemResources";

// The numeric value of the kind is part of resource paths and text keys, so renumbering the enum
// would make them point at other assets and texts.
std::string Number(E_ReceivedItemType type) {
    return std::to_string(static_cast<int>(type));
}

std::string Text(const std::string& key) {
    return Core::Localization::Instance()->Get(key);
}

// Integer division puts neighbouring ids into one bundle. With a group size of N, ids 0 to N-1
// fall into group 0 and id N opens group 1, so changing the size requires the bundles to be
// regrouped.
std::string GroupBundle(const char* prefix, int typeId) {
    return prefix + std::to_string(typeId / ReceivedItemResources::kTypeCountInGroup);
}

// The name colours of the skin rarities 1 to 5, shared by the cosmetic rarities of the same
// number.
Engine::Color RarityNameColor(int rarity) {
    static constexpr std::array<Engine::Color, 5> kColors = {
        Engine::Color::FromBytes(232, 232, 232), Engine::Color::FromBytes(84, 224, 255),
        Engine::Color::FromBytes(245, 80, 255), Engine::Color::FromBytes(255, 205, 105),
        Engine::Color::FromBytes(255, 103, 0)};
    // Rarities count from 1 and the array from 0, so rarity 1 takes the first colour and 5 the
    // last. Anything outside that range, including the 0 that `RarityOf` gives for an unknown
    // type, is shown in white.
    if (rarity < 1 || rarity > static_cast<int>(kColors.size())) {
        return Engine::Color::White();
    }
    return kColors[static_cast<std::size_t>(rarity - 1)];
}

// A template because each catalogue has its own record type. An id that is missing, or present
// with a null record, gives 0, which lies below the lowest rarity.
template <class Map>
int RarityOf(const Map& types, int typeId) {
    const auto* found = types.Get(typeId);
    return found != nullptr && *found ? static_cast<int>((*found)->Rarity) : 0;
}

}  // namespace

// Only the five cosmetic kinds have bundle assets; others get an empty pair. Locations share one
// bundle, so their id appears in the asset name alone, while the other four use the id twice, for
// the group and for the asset. Both parts must match the names used when the bundles were built.
ReceivedItemResources::BundleAssetName ReceivedItemResources::GetIconAssetName(const ReceivedItem& item) {
    const int id = item.TypeId();
    const std::string number = std::to_string(id);
    switch (item.Type()) {
        case E_ReceivedItemType::Skin:
            return {GroupBundle("skin_types/group_", id), "SkinType_" + number + "_SkinSmall"};
        case E_ReceivedItemType::Frame:
            return {GroupBundle("frame_types2/group_", id), "FrameType_" + number + "_Icon"};
        case E_ReceivedItemType::Emotion:
            return {GroupBundle("emotion_types2/group_", id), "EmotionType_" + number + "_Icon"};
        case E_ReceivedItemType::Shell:
            return {GroupBundle("shell_types2/group_", id), "ShellType_" + number + "_Icon"};
        case E_ReceivedItemType::Location:
            return {"location_types", "LocationType_" + number + "_Icon"};
        default:
            return {};
    }
}

std::shared_ptr<const Engine::Sprite> ReceivedItemResources::GetIconSprite(const ReceivedItem& item) {
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
            return StuffTypeResources::GetIconSprite(static_cast<E_StuffTypeId>(item.TypeId()));
        case E_ReceivedItemType::Chest:
            return ChestTypeResources::GetIconSprite(item.TypeId());
        case E_ReceivedItemType::Skin:
        case E_ReceivedItemType::Frame:
        case E_ReceivedItemType::Emotion:
        case E_ReceivedItemType::Shell:
        case E_ReceivedItemType::Location: {
            // `Existing` can give null, in which case there is no bundle to search and the item
            // has no icon. Callers must therefore allow a null sprite.
            const Core::BundleManager* bundles = Core::BundleManager::Existing();
            if (bundles == nullptr) {
                return nullptr;
            }
            const BundleAssetName name = GetIconAssetName(item);
            return bundles->GetAsset<Engine::Sprite>(name.bundle, name.asset);
        }
        default:
            // The type id plays no part in this path, so all items of such a kind share one
            // picture.
            return Engine::Resources::Load<Engine::Sprite>(kIconPathPrefix + Number(item.Type()));
    }
}

// Only stuff has a price icon per type. Every other kind uses one price icon for the whole kind,
// even the cosmetics that have their own ordinary icons.
std::shared_ptr<const Engine::Sprite> ReceivedItemResources::GetPriceIconSprite(const ReceivedItem& item) {
    if (item.Type() == E_ReceivedItemType::Stuff) {
        return StuffTypeResources::GetPriceIconSprite(static_cast<E_StuffTypeId>(item.TypeId()));
    }
    return Engine::Resources::Load<Engine::Sprite>(kPriceIconPathPrefix + Number(item.Type()));
}

// Stuff, chests and known skins get a name of their own. Every other case leaves the switch and
// takes the general name of the kind, so a frame or a location is named by its kind alone.
std::string ReceivedItemResources::GetName(const ReceivedItem& item) {
    switch (item.Type()) {
        case E_ReceivedItemType::Stuff:
            return StuffTypeResources::GetNameWithGroup(static_cast<E_StuffTypeId>(item.TypeId()));
        case E_ReceivedItemType::Chest:
            return ChestTypeResources::GetName(item.TypeId());
        case E_ReceivedItemType::Skin: {
            const auto* skinType = DataManager::Instance()->SkinTypes().Get(item.TypeId());
            if (skinType != nullptr && *skinType) {
                // The skin record supplies the ship: skin 12 with `ShipTypeId` 3 reads
                // "ship_type_name_3" and "skin_type_name_12". The ship name is passed first and
                // the skin name second, and the two-line text relies on that order.
                const std::string shipName =
                    Text("ship_type_name_" + std::to_string((*skinType)->ShipTypeId));
                const std::string skinName = Text("skin_type_name_" + std::to_string((*skinType)->Id));
                return Core::Localization::Instance()->Get("ship_name_skin_two_line", shipName, skinName);
            }
            // A skin newer than the catalogue is named by its kind rather than not at all.
            Base::Log::Warning(kLogPrefix, "Does not exist SkinTypes id: " + std::to_string(item.TypeId()));
            break;
        }
        default:
            break;
    }
    return Text("received_item_name_" + Number(item.Type()));
}

std::string ReceivedItemResources::GetGroupName(const ReceivedItem& item) {
    if (item.Type() == E_ReceivedItemType::Stuff) {
        return StuffTypeResources::GetGroupName(static_cast<E_StuffTypeId>(item.TypeId()));
    }
    return Text("received_item_group_" + Number(item.Type()));
}

// Only cosmetics are coloured by rarity, each looked up in the catalogue of its own kind, because
// the same id may exist in several catalogues.
Engine::Color ReceivedItemResources::GetRarityNameColor(const ReceivedItem& item) {
    const DataManager* store = DataManager::Instance();
    const int id = item.TypeId();
    switch (item.Type()) {
        case E_ReceivedItemType::Skin:
            return RarityNameColor(RarityOf(store->SkinTypes(), id));
        case E_ReceivedItemType::Frame:
            return RarityNameColor(RarityOf(store->FrameTypes(), id));
        case E_ReceivedItemType::Emotion:
            return RarityNameColor(RarityOf(store->EmotionTypes(), id));
        case E_ReceivedItemType::Shell:
            return RarityNameColor(RarityOf(store->ShellTypes(), id));
        case E_ReceivedItemType::Location:
            return RarityNameColor(RarityOf(store->LocationTypes(), id));
        default:
            return Engine::Color::White();
    }
}

// The factor is equal on all three axes, so the picture keeps its proportions: stuff and chests
// grow by a fifth and skins shrink by a fifth.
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

// Zero can mean that the player has none or that the amount is not known. For chests, stuff and
// unsupported kinds the unknown case also logs a warning, so a new kind needs its own branch here
// before its amount can be shown.
int ReceivedItemResources::GetCurrentValue(const ReceivedItem& item) {
    const DataManager* store = DataManager::Instance();
    const int id = item.TypeId();
    switch (item.Type()) {
        case E_ReceivedItemType::Exp: {
            // The user record may still be null before start-up has filled the store. That reads
            // as 0 without a warning.
            const auto& user = store->UserInfo();
            return user ? user->Exp : 0;
        }
        case E_ReceivedItemType::Chest: {
            const auto* chest = store->Chests().Get(id);
            // The id must be in the catalogue and the player must have a non-null chest record. A
            // record whose type is not in the catalogue counts as 0 too.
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
        default:
            Base::Log::Warning(kLogPrefix,
                               "Need to add processing for E_ReceivedItemType." + ToString(item.Type()));
            return 0;
    }
}

Engine::GameObject* ReceivedItemResources::LoadReceivedItemView(const ReceivedItem& item,
                                                                Engine::Transform* parent) {
    return LoadReceivedItemView(item, parent, Engine::Vector3(), Engine::Vector3::One());
}

Engine::GameObject* ReceivedItemResources::LoadReceivedItemView(const ReceivedItem& item,
                                                                Engine::Transform* parent,
                                                                Engine::Vector3 position) {
    return LoadReceivedItemView(item, parent, position, Engine::Vector3::One());
}

// The shorter overloads end here, with zero position and unit scale as their defaults. The view is
// chosen by kind only, so the caller still has to fill in the item's own data. Null comes back
// when the kind has no view template or no copy could be made.
Engine::GameObject* ReceivedItemResources::LoadReceivedItemView(const ReceivedItem& item,
                                                                Engine::Transform* parent,
                                                                Engine::Vector3 position,
                                                                Engine::Vector3 scale) {
    const std::shared_ptr<const Engine::Template> view =
        Engine::Resources::Load<Engine::Template>(kViewPathPrefix + Number(item.Type()));
    if (!view) {
        return nullptr;
    }
    Engine::GameObject* copy = view->Instantiate(parent);
    if (copy == nullptr) {
        return nullptr;
    }
    // Set after the copy is under its parent, so both values are relative to the parent and
    // replace those the template came with.
    copy->GetTransform()->SetLocalPosition(position);
    copy->GetTransform()->SetLocalScale(scale);
    return copy;
}

}  // namespace Ornavel
