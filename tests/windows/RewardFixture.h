/*
 * Sets up a small known game state and the assets that the window tests load by path, so that a
 * test can compare what a window shows with fixed numbers. RewardCatalogue copies the members of
 * the DataManager instance in its constructor, replaces them in Fill and writes the copies back in
 * its destructor, so its lifetime is the span in which the constants hold. The registration
 * functions add sounds and view templates to the engine's resources and do not touch the store.
 * The item factories build rewards without looking at the store, while Count and ChestCount read
 * it at the moment of the call.
 */
#pragma once
// Shared pieces of the reward and result window tests: the sounds they play, a plain item view
// for every reward kind (name and count), a text table whose patterns show their placeholders,
// and a small catalogue put into the store's one instance and taken out again after each test.
//
// The catalogue: gold (owned 120), wood (owned 7) and the newbie potion; chest type 2 (owned 3);
// a brig (class 3, built at level 4, wearing skin 31) and a frigate (class 5) listed last; skin
// types 31 (brig, normal) and 41 (brig, epic); the player at level 12 with 950 experience.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/DataManager.h"
#include "data/stuff/ReceivedItem.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "data/player/TutorialSettings.h"
#include "ui/views/ReceivedItemView.h"

namespace WindowsTest {

using Ornavel::E_ReceivedItemType;
using Ornavel::E_StuffTypeId;
using Ornavel::ReceivedItem;
using ItemPtr = std::shared_ptr<ReceivedItem>;
using Items = std::vector<ItemPtr>;

// These ids also end the keys in kRewardTexts: 2 in chest_type_name_2, 3 in ship_type_name_3, 41
// in skin_type_name_41. A changed id needs its text line changed with it.
inline constexpr int kChestType = 2;
inline constexpr int kBrig = 3;
inline constexpr int kFrigate = 5;
inline constexpr int kBrigSkin = 31;
inline constexpr int kKrakenSkin = 41;
// The three owned amounts differ from one another, so a test that reads the wrong entry sees a
// wrong number instead of passing by chance.
inline constexpr int kOwnedGold = 120;
inline constexpr int kOwnedWood = 7;
inline constexpr int kOwnedChests = 3;
// The level-up test writes out 12 as the level before and 13 as the new one, so it has to change
// together with this value.
inline constexpr int kUserLevel = 12;
inline constexpr int kUserExp = 950;

// One entry per line, the key before the tilde and the text after it. The compiler joins these
// literals without a separator, so an entry that lacks its \n would run into the next one. The two
// skin patterns differ in their joining text, "{0} of {1}" against "{0}/{1}", which lets a test
// see which of them was used.
inline constexpr const char* kRewardTexts =
    "stuff_name_1 ~ Gold\n"
    "stuff_name_2 ~ Wood\n"
    "stuff_group_1 ~ Resources\n"
    "received_item_name_1 ~ Stuff\n"
    "received_item_name_5 ~ Experience\n"
    "received_item_group_5 ~ Level\n"
    "received_item_name_8 ~ Battle points\n"
    "received_item_group_8 ~ Battle pass\n"
    "received_item_group_2 ~ Chests\n"
    "chest_type_name_2 ~ Gold chest\n"
    "ship_type_name_3 ~ Brig\n"
    "ship_type_name_5 ~ Frigate\n"
    "skin_type_name_31 ~ Plain\n"
    "skin_type_name_41 ~ Kraken\n"
    "ship_name_skin ~ {0} of {1}\n"
    "ship_name_skin_two_line ~ {0}/{1}\n"
    "skin_rarity_3 ~ Epic\n"
    "rank_name_1 ~ Cabin boy\n"
    "rank_name_2 ~ Bosun\n"
    "ship_upgrade_created ~ Built\n"
    "ship_upgrade_success ~ Raised\n"
    "ship_upgrade_fail ~ Failed\n"
    "ship_level ~ Level {0}\n";

// RegisterRewardSounds walks this list, so adding a path here is enough to register it. The
// spelling is part of the path and must stay equal to the one the sound is played by.
inline constexpr const char* kSounds[] = {
    "Sounds/Tick",           "Sounds/Reward",    "Sounds/Tranzition",       "Sounds/HeartCollect",
    "Sounds/OpenChestItem",  "Sounds/OpenChest", "Sounds/OpenChestAllItem", "Sounds/UpgradeShipSuccess",
    "Sounds/UpgradeShipFail"};

inline void RegisterRewardSounds() {
    for (const char* sound : kSounds) {
        Engine::Resources::RegisterAudioClip(sound, 0.1f);
    }
}

// The sounds of those paths in the order played (the click too), from record `from` on.
inline std::vector<std::string> SoundsPlayed(const Engine::HeadlessAudioOutput& audio, std::size_t from = 0) {
    // A `from` at or past the number of records gives an empty list. A test that notes the record
    // count before an action can pass it here to get just the sounds that followed.
    std::vector<std::string> played;
    const auto& records = audio.Records();
    for (std::size_t i = from; i < records.size(); ++i) {
        played.push_back(records[i].clipPath);
    }
    return played;
}

// Every kind gets the plain view: a background, its name and its count.
inline void RegisterItemViews() {
    // The number at the end of the template path is the kind, 1 to 18 inclusive; a kind above 18
    // would get no template from this loop.
    for (int kind = 1; kind <= 18; ++kind) {
        // The lambda captures nothing and builds a new object tree on every call, so two items of
        // one kind do not share a view.
        Engine::Resources::RegisterTemplate("ReceivedItemViews/ReceivedItemView_" + std::to_string(kind), [] {
            Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("ItemView");
            Engine::Image* bg = Engine::UiBuilder::CreatePanel(root, "Bg", {200.0f, 200.0f});
            Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "");
            Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "");
            // The plain view has three children, so the third argument is null. Contents in the
            // reward tests reads the background and the count through this wiring, so those two
            // must stay set.
            root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(bg, name, nullptr, count);
            return root;
        });
    }
}

// The kind decides what typeId means: for Stuff it is the number of an E_StuffTypeId, as Gold
// below passes it.
inline ItemPtr Item(E_ReceivedItemType type, int typeId, int count) {
    return std::make_shared<ReceivedItem>(type, typeId, count);
}
inline ItemPtr Gold(int count) {
    return Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Gold), count);
}
// Takes the skin's type and the id of the single skin, in that order; both are ints, so swapped
// arguments compile. The list of properties is empty.
inline ItemPtr SkinItem(int typeId, int id) {
    return std::make_shared<Ornavel::SkinReceivedItem>(typeId, id,
                                                       std::vector<Ornavel::E_SkinPropertyType>{});
}

// Puts the catalogue into the store and the previous members back at its end.
class RewardCatalogue {
public:
    // The reference is bound by dereferencing Instance(), so the store must exist before a
    // catalogue is made. The copies have to be taken before Fill, or the destructor would put the
    // test data back instead of the earlier members.
    RewardCatalogue() : store_(*Ornavel::DataManager::Instance()) {
        previousStuffTypes_ = store_.StuffTypes();
        previousStuffs_ = store_.Stuffs();
        previousChestTypes_ = store_.ChestTypes();
        previousChests_ = store_.Chests();
        previousSkinTypes_ = store_.SkinTypes();
        previousShipTypes_ = store_.ShipTypes();
        previousShips_ = store_.Ships();
        // Fill does not set a season, but a test may put its own into the store, as the rank test
        // does; saving it here lets the destructor undo that too.
        previousSeasonInfo_ = store_.SeasonInfo();
        Fill();
    }
    ~RewardCatalogue() {
        store_.SetStuffTypes(previousStuffTypes_);
        store_.SetStuffs(previousStuffs_);
        store_.SetChestTypes(previousChestTypes_);
        store_.SetChests(previousChests_);
        store_.SetSkinTypes(previousSkinTypes_);
        store_.SetShipTypes(previousShipTypes_);
        store_.SetShips(previousShips_);
        store_.SetSeasonInfo(previousSeasonInfo_);
        // The user info is not among the saved members: both of its parts are cleared, so no
        // player from Fill stays in the store.
        store_.SetUserInfo(nullptr, nullptr);
    }
    // A copy would run the destructor's restore a second time, possibly over data that a later
    // test has put in, so copying is ruled out.
    RewardCatalogue(const RewardCatalogue&) = delete;
    RewardCatalogue& operator=(const RewardCatalogue&) = delete;

    // These are the same objects that the store holds, so figures a test computes from them belong
    // to the ships a window finds there.
    const std::shared_ptr<Ornavel::Ship>& Brig() const { return brig_; }
    const std::shared_ptr<Ornavel::Ship>& Frigate() const { return frigate_; }

    static int Count(E_StuffTypeId kind) {
        // Get returns a pointer to the map's entry, null when the kind is absent, and the entry
        // itself can hold a null pointer; both cases count as 0. Right after Fill, Gold gives 120,
        // and a kind without an entry gives 0.
        const auto* stuff = Ornavel::DataManager::Instance()->Stuffs().Get(kind);
        return stuff != nullptr && *stuff ? (*stuff)->Count : 0;
    }
    // Has no guard like the one in Count, so it needs the chest entry to be present, which Fill
    // provides; right after it the result is 3.
    static int ChestCount() { return Ornavel::DataManager::Instance()->Chests().At(kChestType)->Count; }

private:
    void Fill() {
        using Ornavel::E_StuffGroup;
        Ornavel::StuffTypeMap stuffTypes;
        // Gold and wood are the two kinds that get both a type and an owned amount.
        for (const E_StuffTypeId kind : {E_StuffTypeId::Gold, E_StuffTypeId::Wood}) {
            stuffTypes.Set(kind, std::make_shared<Ornavel::StuffType>(
                                     kind, std::vector<std::shared_ptr<Ornavel::Stuff>>{},
                                     std::vector<std::shared_ptr<Ornavel::Stuff>>{}, true,
                                     E_StuffGroup::Resources, 0, static_cast<int>(kind)));
        }
        store_.SetStuffTypes(std::move(stuffTypes));
        Ornavel::StuffMap stuffs;
        stuffs.Set(E_StuffTypeId::Gold, std::make_shared<Ornavel::Stuff>(E_StuffTypeId::Gold, kOwnedGold));
        stuffs.Set(E_StuffTypeId::Wood, std::make_shared<Ornavel::Stuff>(E_StuffTypeId::Wood, kOwnedWood));
        store_.SetStuffs(std::move(stuffs));

        // The one type object goes into the type map and into the owned chest, so both refer to
        // the same type.
        auto chestType = std::make_shared<Ornavel::ChestType>(kChestType, 1,
                                                              std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        Ornavel::ChestTypeMap chestTypes;
        chestTypes.Set(kChestType, chestType);
        Ornavel::ChestMap chests;
        chests.Set(kChestType, std::make_shared<Ornavel::Chest>(chestType, kOwnedChests));
        store_.SetChestTypes(std::move(chestTypes));
        store_.SetChests(std::move(chests));

        // The ship types take a function that finds the group of a stuff kind. Their stuff maps
        // are empty here, so answering "no group" for every kind is enough.
        const auto noGroup = [](E_StuffTypeId) -> std::optional<E_StuffGroup> { return std::nullopt; };
        // The numbers are passed by position and are lower than the frigate's in each place, so
        // the two ships give different stats. The level-up test measures the brig's bars against
        // the frigate.
        auto brigType = std::make_shared<Ornavel::ShipType>(kBrig, 1000, 1.1f, 0.15f, 0.05f, 40, 5, kBrigSkin,
                                                            E_StuffTypeId::None, Ornavel::StuffMap{},
                                                            Ornavel::StuffMap{}, noGroup);
        auto frigateType = std::make_shared<Ornavel::ShipType>(kFrigate, 3000, 1.5f, 0.4f, 0.1f, 90, 20, 51,
                                                               E_StuffTypeId::None, Ornavel::StuffMap{},
                                                               Ornavel::StuffMap{}, noGroup);
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        shipTypes.Set(kBrig, brigType);
        shipTypes.Set(kFrigate, frigateType);
        store_.SetShipTypes(shipTypes);

        auto brigSkinType =
            std::make_shared<Ornavel::SkinType>(kBrigSkin, Ornavel::E_SkinRarity::Normal, 1, kBrig,
                                                std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        // Both skin types belong to the brig and differ in rarity, so a skin item can be tested
        // with and without a special rarity on the same ship.
        auto krakenType =
            std::make_shared<Ornavel::SkinType>(kKrakenSkin, Ornavel::E_SkinRarity::Epic, 2, kBrig,
                                                std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        Ornavel::ShipsTopic::SkinTypeMap skinTypes;
        skinTypes.Set(kBrigSkin, brigSkinType);
        skinTypes.Set(kKrakenSkin, krakenType);
        store_.SetSkinTypes(skinTypes);

        brig_ = std::make_shared<Ornavel::Ship>(brigType);
        // The 700 and kBrigSkin given here are the id and type of the skin made just below; the
        // three places have to agree for the ship to wear a skin it owns.
        brig_->SetShipInfo(std::make_shared<Ornavel::ShipInfo>(70, kBrig, 4, 700, kBrigSkin,
                                                               std::vector<Ornavel::E_SkinPropertyType>{}));
        const auto skin =
            std::make_shared<Ornavel::Skin>(700, brigSkinType, std::vector<Ornavel::E_SkinPropertyType>{});
        // The skin is added to the ship's own before it is made the current one.
        brig_->AddSkin(skin);
        brig_->SetCurrSkin(skin);
        // The frigate gets a type but no ship info and no skin, unlike the brig.
        frigate_ = std::make_shared<Ornavel::Ship>(frigateType);
        Ornavel::ShipsTopic::ShipMap ships;
        // The order of insertion matters: the frigate goes in last, and the level-up test expects
        // the last ship to supply the maximum of its bars.
        ships.Set(kBrig, brig_);
        ships.Set(kFrigate, frigate_);
        store_.SetShips(ships);
        // The current ship is chosen by type id, so the ships have to be in the store first.
        store_.SetCurrShipWithTypeId(kBrig);

        store_.SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                9, "PT", "Corsair", "Corsair#9", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, kUserLevel, kUserExp, 0, 0, 0, "organic"),
            nullptr);
    }

    // Not owned: the store must outlive the catalogue, as the destructor writes through this
    // reference.
    Ornavel::DataManager& store_;
    std::shared_ptr<Ornavel::Ship> brig_;
    std::shared_ptr<Ornavel::Ship> frigate_;
    Ornavel::StuffTypeMap previousStuffTypes_;
    Ornavel::StuffMap previousStuffs_;
    Ornavel::ChestTypeMap previousChestTypes_;
    Ornavel::ChestMap previousChests_;
    Ornavel::ShipsTopic::SkinTypeMap previousSkinTypes_;
    Ornavel::ShipsTopic::ShipTypeMap previousShipTypes_;
    Ornavel::ShipsTopic::ShipMap previousShips_;
    std::shared_ptr<Ornavel::SeasonInfo> previousSeasonInfo_;
};

}  // namespace WindowsTest
