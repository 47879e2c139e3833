#pragma once
#include <memory>
#include <vector>

#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "engine/scene/Event.h"

namespace Ornavel {

class ReceivedItem;

// Chests of the data store, counted by chest type id. The server opens a chest; the store books
// the result.
class ChestsTopic {
public:
    // The chest type id and the signed change.
    static inline Engine::Event<int, int> onChestChanged;
    // The chest type id and the contents.
    static inline Engine::Event<int, const std::vector<std::shared_ptr<ReceivedItem>>&> onChestOpened;
    static inline Engine::Event<int> onNewChestSelcted;

    const ChestTypeMap& ChestTypes() const { return chestTypes_; }
    // One entry per catalogue chest type, count 0 for types the player does not hold.
    const ChestMap& Chests() const { return chests_; }

    void SetChestTypes(ChestTypeMap values);
    void SetChests(ChestMap values);

    // A rise sets the type's "new" mark. A type missing from the owned map gets an entry when
    // the catalogue has it; a type the catalogue lacks is ignored with a warning (false).
    bool ChangeChest(int chestTypeId, int count);
    int GetAllChestCount() const;
    // Books an opened chest: one chest less, its keys paid, its contents applied, then
    // onChestOpened.
    void OpenChest(int chestTypeId, const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);
    void SelectNewChest(int chestTypeId);

protected:
    ChestsTopic() = default;
    ~ChestsTopic() = default;

    ChestTypeMap chestTypes_;
    ChestMap chests_;

private:
    std::shared_ptr<Chest> FindOrAddChest(int chestTypeId);
};

}  // namespace Ornavel
