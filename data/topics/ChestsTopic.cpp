/*
 * Books changes to the owned chests, which are keyed by chest type id. An opening first lowers the
 * count through ChangeChest, then has DataManager take the keys and apply the contents, and raises
 * onChestOpened last, when all of that is done. The catalogue has to be set before a type without
 * an entry can change.
 */
#include "data/topics/ChestsTopic.h"

#include <utility>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "data/DataManager.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

void WarnMissingType(int chestTypeId) {
    Base::Log::Warning("DataManager", "Does not exist ChestType id: " + std::to_string(chestTypeId));
}

}  // namespace

void ChestsTopic::SetChestTypes(ChestTypeMap values) {
    chestTypes_ = std::move(values);
}

void ChestsTopic::SetChests(ChestMap values) {
    chests_ = std::move(values);
}

bool ChestsTopic::ChangeChest(int chestTypeId, int count) {
    const std::shared_ptr<Chest> chest = FindOrAddChest(chestTypeId);
    if (chest == nullptr) {
        WarnMissingType(chestTypeId);
        return false;
    }
    // Only a rise sets the mark, so opening a chest does not make its type look new again.
    if (count > 0) {
        chest->SetIsNew(true);
    }
    chest->Count += count;
    onChestChanged.Raise(chestTypeId, count);
    return true;
}

int ChestsTopic::GetAllChestCount() const {
    int total = 0;
    for (const auto& [id, chest] : chests_) {
        total += chest->Count;
    }
    return total;
}

void ChestsTopic::OpenChest(int chestTypeId,
                            const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    // Raises onChestChanged with -1 before the keys and contents are booked, so its listeners
    // still see the store without them.
    ChangeChest(chestTypeId, -1);
    if (const std::shared_ptr<ChestType>* type = chestTypes_.Get(chestTypeId);
        type != nullptr && !(*type)->Keys.empty()) {
        DataManager::Instance()->SubtractStuffs((*type)->Keys, 1);
    }
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    onChestOpened.Raise(chestTypeId, receivedItems);
}

void ChestsTopic::SelectNewChest(int chestTypeId) {
    // Works on the stored mark alone, so the type needs no entry among the owned chests.
    Core::Preferences::Store().SetBool(DataPreferenceKeys::ChestIsNew(chestTypeId), false);
    onNewChestSelcted.Raise(chestTypeId);
}

std::shared_ptr<Chest> ChestsTopic::FindOrAddChest(int chestTypeId) {
    // An entry that holds null counts as missing and is replaced by a new chest.
    if (const std::shared_ptr<Chest>* chest = chests_.Get(chestTypeId);
        chest != nullptr && *chest != nullptr) {
        return *chest;
    }
    const std::shared_ptr<ChestType>* type = chestTypes_.Get(chestTypeId);
    if (type == nullptr || *type == nullptr) {
        return nullptr;
    }
    auto chest = std::make_shared<Chest>(*type, 0);
    chests_.Set(chestTypeId, chest);
    return chest;
}

}  // namespace Ornavel
