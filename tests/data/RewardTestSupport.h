/*
 * Gives reward tests a known starting state and a readable trace of what the store does with it.
 * The fixture fills the catalogue and the player's holdings, and a derived fixture calls its SetUp
 * before adding data of its own. ListenToCounts then turns store events into lines of text, such
 * as "stuff 1 120" followed by "applied Stuff". Tests compare those lines in full, so changing a
 * format here changes what they must expect. Small helpers build prices and plain rewards for both
 * the fixture and the tests.
 */
#pragma once
// A small catalogue for the reward, stuff and chest tests, put into the store's one instance
// before each test: resources, boosters, a draft, two experience potions and the newbie potion,
// a choice item, and two chest types (one opened with keys).
#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/UsedStuff.h"

namespace DataTest {

using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;

// Makes a new Stuff object for each line, in the order given and without merging repeated kinds.
// Price({}) is the empty price used for types that cost nothing.
inline std::vector<std::shared_ptr<Ornavel::Stuff>> Price(
    std::initializer_list<std::pair<E_StuffTypeId, int>> lines) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> price;
    for (const auto& [kind, count] : lines) {
        price.push_back(std::make_shared<Ornavel::Stuff>(kind, count));
    }
    return price;
}

// Prints the numeric value, so Gold appears as "1" in the expected lines, matching the type id
// that rewards carry.
inline std::string KindText(E_StuffTypeId kind) {
    return std::to_string(static_cast<int>(kind));
}

class RewardStoreFixture : public DataStoreFixture {
protected:
    static constexpr int kFreeChest = 1;
    static constexpr int kKeyChest = 2;

    void SetUp() override {
        DataStoreFixture::SetUp();
        Ornavel::DataManager& store = Store();
        Ornavel::StuffTypeMap types;
        // Registers a kind that needs no special class. It writes into the local map by reference,
        // so it can only be used until that map is moved into the store.
        auto plain = [&](E_StuffTypeId kind, E_StuffGroup group,
                         std::vector<std::shared_ptr<Ornavel::Stuff>> buy = {},
                         std::vector<std::shared_ptr<Ornavel::Stuff>> sell = {}) {
            types.Set(kind, std::make_shared<Ornavel::StuffType>(kind, std::move(buy), std::move(sell), true,
                                                                 group, 0, static_cast<int>(kind)));
        };
        plain(E_StuffTypeId::Gold, E_StuffGroup::Resources);
        plain(E_StuffTypeId::Wood, E_StuffGroup::Resources);
        plain(E_StuffTypeId::HardCurrency, E_StuffGroup::Resources);
        // The one plain kind with prices: it is bought for 50 gold and 2 wood and sold for 10
        // gold.
        plain(E_StuffTypeId::BoostCatch, E_StuffGroup::Boosters,
              Price({{E_StuffTypeId::Gold, 50}, {E_StuffTypeId::Wood, 2}}),
              Price({{E_StuffTypeId::Gold, 10}}));
        plain(E_StuffTypeId::BoostClean, E_StuffGroup::Boosters);
        plain(E_StuffTypeId::BoostShuffle, E_StuffGroup::Boosters);
        plain(E_StuffTypeId::BoostHint, E_StuffGroup::Boosters);
        plain(E_StuffTypeId::EventChestKey, E_StuffGroup::Keys);
        // Drafts, potions and the choice item are stored as their own derived types, because they
        // carry data that a plain StuffType has no place for.
        types.Set(E_StuffTypeId::DraftBrig, std::make_shared<Ornavel::DraftStuffType>(
                                                E_StuffTypeId::DraftBrig, Price({}), Price({}), true,
                                                E_StuffGroup::Drafts, 1, 11, std::vector<int>{3}));
        auto potion = [&](E_StuffTypeId kind, int potionType, int leftCountMax) {
            types.Set(kind, std::make_shared<Ornavel::PotionStuffType>(
                                kind, Price({}), Price({}), true, E_StuffGroup::Potions, potionType,
                                static_cast<int>(kind), leftCountMax, 2.0f));
        };
        // The two experience potions share potion type 1 and differ in their maximum count, 3 and
        // 5; the newbie potion has a type of its own.
        potion(E_StuffTypeId::PotionExpX2, 1, 3);
        potion(E_StuffTypeId::PotionExpX3, 1, 5);
        potion(E_StuffTypeId::PotionNewbie, 2, 2);
        types.Set(E_StuffTypeId::OptionalChest,
                  std::make_shared<Ornavel::ChoiceStuffType>(E_StuffTypeId::OptionalChest, Price({}),
                                                             Price({}), true, E_StuffGroup::ChestChoice, 1,
                                                             70, Ornavel::ChoiceStuffType::SelectableMap{}));
        store.SetStuffTypes(std::move(types));
        store.SetUsedStuffs({});
        // The player's list names gold only; the catalogue fills in the rest at 0.
        Ornavel::StuffMap stuffs;
        stuffs.Set(E_StuffTypeId::Gold, std::make_shared<Ornavel::Stuff>(E_StuffTypeId::Gold, 0));
        store.SetStuffs(std::move(stuffs));

        Ornavel::ChestTypeMap chestTypes;
        chestTypes.Set(kFreeChest, std::make_shared<Ornavel::ChestType>(kFreeChest, 1, Price({})));
        // Opening this chest takes two EventChestKey; the free chest has an empty price.
        chestTypes.Set(kKeyChest, std::make_shared<Ornavel::ChestType>(
                                      kKeyChest, 2, Price({{E_StuffTypeId::EventChestKey, 2}})));
        Ornavel::ChestMap chests;
        // Has to run before chestTypes is moved into the store below. Each chest shares the type
        // object of the catalogue and starts at a count of 0.
        for (const auto& [id, type] : chestTypes) {
            chests.Set(id, std::make_shared<Ornavel::Chest>(type, 0));
        }
        store.SetChestTypes(std::move(chestTypes));
        store.SetChests(std::move(chests));

        // The store outlives a single test. Collecting an empty list applies nothing and leaves
        // the store without a gift list, so gifts set by an earlier test cannot leak into the next
        // one.
        store.SetGifts({});
        store.CollectGifts();
    }

    // 0 for a kind without an entry.
    static int Count(E_StuffTypeId kind) {
        // Get() returns null for a missing kind, which lets a test ask for a kind that was never
        // booked.
        const std::shared_ptr<Ornavel::Stuff>* stuff = Store().Stuffs().Get(kind);
        return stuff != nullptr ? (*stuff)->Count : 0;
    }
    // The store is changed by a difference, not set to a value: going from 5 to 2 passes -3.
    static void SetCount(E_StuffTypeId kind, int count) { Store().ChangeStuff(kind, count - Count(kind)); }
    // Unlike Count, this needs an existing chest id, here 1 or 2.
    static int ChestCount(int id) { return Store().Chests().At(id)->Count; }

    // Records every stuff, chest and applied-reward event in the order raised.
    void ListenToCounts(EventLog& log) {
        log.Listen(Ornavel::DataManager::onStuffChanged, [](E_StuffTypeId kind, int count) {
            return "stuff " + KindText(kind) + " " + std::to_string(count);
        });
        log.Listen(Ornavel::DataManager::onChestChanged, [](int id, int count) {
            return "chest " + std::to_string(id) + " " + std::to_string(count);
        });
        log.Listen(Ornavel::DataManager::onReceivedItemApplied,
                   [](const std::shared_ptr<Ornavel::ReceivedItem>& item) {
                       return "applied " + Ornavel::ToString(item->Type());
                   });
    }
};

// Builds the plain record, enough for kinds described by a type id and a count. Skins, cosmetics
// and ships need their own derived records.
inline std::shared_ptr<Ornavel::ReceivedItem> Item(Ornavel::E_ReceivedItemType type, int typeId, int count) {
    return std::make_shared<Ornavel::ReceivedItem>(type, typeId, count);
}

}  // namespace DataTest
