#include "data/topics/RewardsTopic.h"

#include <utility>

#include "base/Log.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/Frame.h"
#include "data/store/Gift.h"
#include "data/cosmetics/Location.h"
#include "data/stuff/ReceivedItem.h"
#include "data/cosmetics/Shell.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"

namespace Ornavel {
namespace {

constexpr const char* kLog = "DataManager";

void Warn(const std::string& text) {
    Base::Log::Warning(kLog, text);
}

// A record of a kind that carries an instance is always built as its subclass by the mapping; one
// that is not is skipped like any other unusable item rather than read as the wrong record.
template <class T>
const T* As(const ReceivedItem& item) {
    const T* typed = dynamic_cast<const T*>(&item);
    if (typed == nullptr) {
        Warn("ApplyReceidedItem: not a reward record of its kind: " + item.ToString());
    }
    return typed;
}

// The granted instance becomes the owned one under the same instance id.
bool ApplySkin(DataManager& store, const ReceivedItem& item) {
    const auto* skin = As<SkinReceivedItem>(item);
    if (skin == nullptr) {
        return false;
    }
    const std::shared_ptr<SkinType>* type = store.SkinTypes().Get(item.TypeId());
    if (type == nullptr) {
        Warn("Does not exist SkinTypes id: " + std::to_string(item.TypeId()));
        return false;
    }
    return store.AddNewSkin(DataExtensions::ToSkin(*skin, *type));
}

// Owned cosmetics are keyed by type, so a player holds at most one of each: a second grant of an
// owned type changes nothing.
template <class T, class TypeMap, class OwnedMap, class Add>
bool ApplyCosmetic(const std::shared_ptr<ReceivedItem>& item, const TypeMap& types, const OwnedMap& owned,
                   const char* typesName, const char* ownedName, Add add) {
    const auto* typed = As<T>(*item);
    if (typed == nullptr) {
        return false;
    }
    const int typeId = item->TypeId();
    const auto* type = types.Get(typeId);
    if (type == nullptr) {
        Warn(std::string("Does not exist ") + typesName + " id: " + std::to_string(typeId));
        return false;
    }
    if (owned.Contains(typeId)) {
        Warn(std::string(ownedName) + " contains key: " + std::to_string(typeId));
        return false;
    }
    return add(*type, *typed);
}

// The server sends the ship as it is after the grant: a built ship takes its level, one not yet
// built is built with the skin that came with it.
bool ApplyShip(DataManager& store, const ReceivedItem& item) {
    const auto* ship = As<ShipReceivedItem>(item);
    if (ship == nullptr) {
        return false;
    }
    if (ship->ShipInfo == nullptr) {
        Warn("ApplyReceidedItem: ship reward without a ship: " + item.ToString());
        return false;
    }
    const int shipTypeId = ship->ShipInfo->TypeId;
    const std::shared_ptr<Ship>* owned = store.Ships().Get(shipTypeId);
    if (owned == nullptr || *owned == nullptr) {
        Warn("Does not exist ShipType id: " + std::to_string(shipTypeId));
        return false;
    }
    if ((*owned)->IsCreated()) {
        return store.UpgradeShipFree(shipTypeId, ship->ShipInfo->Level, (*owned)->Level());
    }
    return store.CreateShipFree(ship->ShipInfo, ship->Skin);
}

// Applies one item; false when it was skipped with a warning. The topic operations answer
// whether they changed anything: a grant its topic cannot take (experience without the player's
// record, points while no pass, event or bank is held) is skipped like an unknown id.
bool Apply(DataManager& store, const std::shared_ptr<ReceivedItem>& item) {
    const int typeId = item->TypeId();
    switch (item->Type()) {
        case E_ReceivedItemType::Stuff:
            store.ChangeStuff(static_cast<E_StuffTypeId>(typeId), item->Count());
            return true;
        case E_ReceivedItemType::Chest:
            if (!store.ChestTypes().Contains(typeId)) {
                Warn("Does not exist ChestType id: " + std::to_string(typeId));
                return false;
            }
            return store.ChangeChest(typeId, item->Count());
        case E_ReceivedItemType::Exp:
            return store.ChangeExp(item->Count());
        case E_ReceivedItemType::RankPoints:
            // The rank season is read again from the server; the grant counts as applied.
            return true;
        case E_ReceivedItemType::BattleSeasonPass:
            return store.ActivatePremium();
        case E_ReceivedItemType::BattlePoints:
            return store.AddBattlePoints(item->Count());
        case E_ReceivedItemType::PiggyBank:
            return store.AddPiggyBankProgress();
        case E_ReceivedItemType::BattleEventPoints:
            return store.AddBattleEventPoints(item->Count());
        case E_ReceivedItemType::BattleSeasonAddLevel:
            return store.AddRewardsLevel(item->Count());
        case E_ReceivedItemType::Skin:
            return ApplySkin(store, *item);
        case E_ReceivedItemType::Frame:
            return ApplyCosmetic<FrameReceivedItem>(
                item, store.FrameTypes(), store.Frames(), "FrameTypes", "Frames",
                [&](const auto& type, const FrameReceivedItem& frame) {
                    return store.AddNewFrame(DataExtensions::ToFrame(frame, type));
                });
        case E_ReceivedItemType::Emotion:
            return ApplyCosmetic<EmotionReceivedItem>(
                item, store.EmotionTypes(), store.Emotions(), "EmotionTypes", "Emotions",
                [&](const auto& type, const EmotionReceivedItem& emotion) {
                    return store.AddNewEmotion(DataExtensions::ToEmotion(emotion, type));
                });
        case E_ReceivedItemType::Shell:
            return ApplyCosmetic<ShellReceivedItem>(
                item, store.ShellTypes(), store.Shells(), "ShellTypes", "Shells",
                [&](const auto& type, const ShellReceivedItem& shell) {
                    return store.AddNewShell(DataExtensions::ToShell(shell, type));
                });
        case E_ReceivedItemType::Location:
            return ApplyCosmetic<LocationReceivedItem>(
                item, store.LocationTypes(), store.Locations(), "LocationTypes", "Locations",
                [&](const auto& type, const LocationReceivedItem& location) {
                    return store.AddNewLocation(DataExtensions::ToLocation(location, type));
                });
        case E_ReceivedItemType::ShipToLevel:
        case E_ReceivedItemType::ShipAddLevel:
            return ApplyShip(store, *item);
        case E_ReceivedItemType::Pirate:
        case E_ReceivedItemType::BattleSeasonLastChance:
            break;
    }
    Warn("Need to add processing for E_ReceivedItemType." + ToString(item->Type()));
    return false;
}

}  // namespace

void RewardsTopic::ApplyReceivedItems(const ReceivedItems& receivedItems) {
    for (const std::shared_ptr<ReceivedItem>& item : receivedItems) {
        ApplyReceivedItem(item);
    }
}

void RewardsTopic::ApplyReceivedItem(const std::shared_ptr<ReceivedItem>& receivedItem) {
    if (receivedItem == nullptr) {
        Warn("ApplyReceidedItem: no item");
        return;
    }
    Base::Log::Info(kLog, "ApplyReceidedItem " + receivedItem->ToString());
    if (!Apply(*DataManager::Instance(), receivedItem)) {
        Warn("ApplyReceidedItem: skipped, nothing changed: " + receivedItem->ToString());
        return;
    }
    onReceivedItemApplied.Raise(receivedItem);
}

void RewardsTopic::SetGifts(std::vector<std::shared_ptr<Gift>> gifts) {
    gifts_ = std::move(gifts);
}

void RewardsTopic::CollectGifts() {
    if (!gifts_) {
        return;
    }
    // The store keeps the list until every gift was applied, so a listener still reads it; the
    // loop walks a copy, since a listener may replace the list meanwhile.
    const std::vector<std::shared_ptr<Gift>> gifts = *gifts_;
    for (const std::shared_ptr<Gift>& gift : gifts) {
        ApplyReceivedItems(gift->ReceivedItems);
        onGiftCollected.Raise(gift);
    }
    gifts_.reset();
}

}  // namespace Ornavel
