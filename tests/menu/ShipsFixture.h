/*
 * Seeds the shared data manager with a small catalogue for menu tests, then offers static helpers
 * that tests use to change it and to read what the menu did. SetUp works in stages, and later ones
 * read back what earlier ones stored: ships are made from the stored ship types, and building a
 * ship looks up both the ship and its skin type. The helpers keep no state of their own; they
 * fetch the live object from the manager on each call, so they are of use only after SetUp has
 * finished.
 */
#pragma once
// The menu fixture with a fleet of four classes in catalogue order (not id order): a kutter
// (built, level 4, current), a sloop (built, level 14), a korvet (unbuilt, from level 10) and a
// brig (unbuilt, from level 20, no extras). The player is level 17 (the reply fixture). Drafts
// and folios of the kutter and the sloop are listed with sorts that differ from their price
// order, so sorting shows. Stock is set per test; the menu is not shown yet.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/ui/text/Text.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"

namespace MenuTest {

// The number ending each ship_type_name key is a class constant from the fixture below, so 5 is
// the brig and 6 the korvet. Renumbering a constant means renaming its key here.
inline constexpr const char* kShipTexts =
    "ship_max_user_level_alert ~ from {0}\n"
    "ship_lvl ~ lvl {0}\n"
    "ship_level ~ level {0}\n"
    "ship_type_name_3 ~ Kutter\n"
    "ship_type_name_4 ~ Sloop\n"
    "ship_type_name_5 ~ Brig\n"
    "ship_type_name_6 ~ Korvet\n"
    "ship_name_level ~ {0} {1}\n"
    "ship_upgrade_select_draft ~ drafts\n"
    "ship_upgrade_select_folio ~ folios\n"
    "ship_upgrade_chance ~ chance {0:0.00}\n"
    "ship_upgrade_price_upgrade ~ upgrade price\n"
    "ship_upgrade_price_create ~ build price\n"
    "window_message_title ~ Note\n"
    "window_confirm_title ~ Confirm\n"
    "window_need_select ~ choose [{0}]\n"
    "window_not_enough_buy ~ short of {0}\n"
    "window_ship_level_max_message ~ {0} is at the top\n"
    "window_confirm_upgrade_ship ~ upgrade {0}?\n"
    "window_confirm_create_ship ~ build {0}?\n"
    "window_not_enough_goto_store ~ no {0}, store?\n"
    "stuff_name_1 ~ gold\n"
    "stuff_name_2 ~ wood\n"
    "stuff_description_9 ~ plain kutter draft\n"
    "stuff_group_3 ~ Drafts\n";

class ShipsFixture : public MenuFixture {
protected:
    using K = Ornavel::E_StuffTypeId;
    using Ship = Ornavel::Ship;

    // These ids key both the ship types and the ships. The korvet (6) is added before the brig
    // (5), so the catalogue runs 3, 4, 6, 5 and a list wrongly sorted by id would show up.
    static constexpr int kKutter = 3;
    static constexpr int kSloop = 4;
    static constexpr int kKorvet = 6;
    static constexpr int kBrig = 5;
    // Ids of the two built ships, kept different from the type ids so that code mixing up the two
    // kinds fails. The korvet and the brig have none until a test builds them.
    static constexpr int kKutterId = 31;
    static constexpr int kSloopId = 41;

    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the seeding would go on over a half-prepared fixture.
        if (HasFatalFailure()) {
            return;
        }
        // Clicks() counts plays by this same path, so the two strings must stay equal.
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        SetTexts(std::string(kMenuTexts) + kShipTexts);
        Ornavel::DataManager* data = Data();

        using Ornavel::E_StuffGroup;
        Ornavel::StuffTypeMap stuffTypes;
        // Resources differ only in kind and sort; the 0 before the sort stands where the drafts
        // and folios pass their rarity.
        const auto plain = [&](K kind, int sort) {
            stuffTypes.Set(kind,
                           std::make_shared<Ornavel::StuffType>(kind, Price({{K::Gold, 10}}), Price({}), true,
                                                                E_StuffGroup::Resources, 0, sort));
        };
        const auto draft = [&](K kind, int rarity, int sort, int shipTypeId) {
            stuffTypes.Set(kind, std::make_shared<Ornavel::DraftStuffType>(
                                     kind, Price({{K::Gold, 50}}), Price({}), true, E_StuffGroup::Drafts,
                                     rarity, sort, std::vector<int>{shipTypeId}));
        };
        const auto folio = [&](K kind, int rarity, int sort, int shipTypeId) {
            stuffTypes.Set(kind, std::make_shared<Ornavel::FolioStuffType>(
                                     kind, Price({{K::Wood, 5}}), Price({}), true, E_StuffGroup::Folios,
                                     rarity, sort, std::vector<int>{shipTypeId}));
        };
        plain(K::Gold, 1);
        plain(K::Wood, 2);
        plain(K::Cotton, 3);
        plain(K::Iron, 4);
        // In ascending sort the kutter drafts run enhanced (11), plain (12), perfect (13), and the
        // folios secret (21), plain (22), perfect (23). Neither is the order in which they are
        // added here.
        draft(K::DraftKutter, 1, 12, kKutter);
        draft(K::DraftKutterEnhanced, 2, 11, kKutter);
        draft(K::DraftKutterPerfect, 4, 13, kKutter);
        folio(K::FolioKutter, 1, 22, kKutter);
        folio(K::FolioKutterSecret, 3, 21, kKutter);
        folio(K::FolioKutterPerfect, 4, 23, kKutter);
        draft(K::DraftSloop, 1, 30, kSloop);
        folio(K::FolioSloop, 1, 31, kSloop);
        draft(K::DraftKorvet, 1, 40, kKorvet);
        draft(K::DraftKorvetEnhanced, 2, 39, kKorvet);
        // Must be stored before any ship type is made, because groupOf finds a kind's group
        // through the manager and would answer nullopt for every kind of an empty catalogue.
        data->SetStuffTypes(stuffTypes);

        // Captures nothing and asks the manager at each call, so a ship type may keep it after
        // SetUp returns. A kind that is not in the catalogue, such as the brig's K::None, gives
        // nullopt.
        const auto groupOf = [](K kind) -> std::optional<E_StuffGroup> {
            const auto* type = Ornavel::DataManager::Instance()->StuffTypes().Get(kind);
            if (type == nullptr) {
                return std::nullopt;
            }
            return (*type)->Group;
        };
        // The classes share the numeric factors and differ in hit points, level and costs. id * 10
        // names the default skin type, 30 for the kutter, and must match the skin types made below
        // and the one Own() puts on.
        const auto type = [&](int id, int hp, int minLevel, K createExtra, Ornavel::StuffMap create,
                              Ornavel::StuffMap extra) {
            return std::make_shared<Ornavel::ShipType>(id, hp, 1.1f, 0.15f, 0.07f, 2, minLevel, id * 10,
                                                       createExtra, std::move(create), extra, groupOf);
        };
        Ornavel::ShipsTopic::ShipTypeMap shipTypes;
        shipTypes.Set(kKutter, type(kKutter, 1000, 1, K::DraftKutter, Lines({{K::Gold, 100}, {K::Wood, 20}}),
                                    Lines({{K::DraftKutter, 5},
                                           {K::DraftKutterEnhanced, 3},
                                           {K::DraftKutterPerfect, 1},
                                           {K::FolioKutter, 2},
                                           {K::FolioKutterSecret, 1},
                                           {K::FolioKutterPerfect, 1}})));
        shipTypes.Set(kSloop, type(kSloop, 2000, 5, K::DraftSloop, Lines({{K::Gold, 300}}),
                                   Lines({{K::DraftSloop, 4}, {K::FolioSloop, 2}})));
        shipTypes.Set(kKorvet, type(kKorvet, 3000, 10, K::DraftKorvet, Lines({{K::Wood, 30}, {K::Gold, 500}}),
                                    Lines({{K::DraftKorvet, 6}, {K::DraftKorvetEnhanced, 2}})));
        shipTypes.Set(kBrig, type(kBrig, 5000, 20, K::None, Lines({{K::Gold, 900}}), Lines({})));
        data->SetShipTypes(shipTypes);

        Ornavel::ShipsTopic::SkinTypeMap skinTypes;
        // Two skin types per class, for example 30 and 31 for the kutter. The first is the default
        // that Own() gives to a built ship; the second is owned by nobody at the start.
        for (int shipTypeId : {kKutter, kSloop, kKorvet, kBrig}) {
            for (int skinTypeId : {shipTypeId * 10, shipTypeId * 10 + 1}) {
                skinTypes.Set(skinTypeId,
                              std::make_shared<Ornavel::SkinType>(skinTypeId, Ornavel::E_SkinRarity::Normal,
                                                                  1, shipTypeId, Price({})));
            }
        }
        data->SetSkinTypes(skinTypes);

        Ornavel::ShipsTopic::ShipMap ships;
        // Every ship starts unbuilt, with no ship info and no skins; only the Own() calls below
        // turn two of them into built ones.
        for (const auto& [id, shipType] : data->ShipTypes()) {
            ships.Set(id, std::make_shared<Ship>(shipType));
        }
        data->SetShips(ships);
        // Own() needs the ships and the skin types already stored. The kutter is made current
        // after it is built, so the current ship has its info and skin from the start.
        Own(kKutter, kKutterId, 4);
        Own(kSloop, kSloopId, 14);
        data->SetCurrShipWithTypeId(kKutter);
        data->SetSelectShip(kKutter);
        // 1000 of each kind covers every build price above, the dearest being the brig's 900 gold,
        // so a test about a shortage has to lower a kind itself.
        SetStock(1000);
    }

    static Ornavel::DataManager* Data() { return Ornavel::DataManager::Instance(); }
    static std::shared_ptr<Ship> ShipOf(int typeId) { return Data()->Ships().At(typeId); }

    // A vector keeps the lines in the order given, and a kind named twice stays as two lines,
    // unlike the map that Lines() makes.
    static std::vector<std::shared_ptr<Ornavel::Stuff>> Price(
        std::initializer_list<std::pair<K, int>> lines) {
        std::vector<std::shared_ptr<Ornavel::Stuff>> price;
        for (const auto& [kind, count] : lines) {
            price.push_back(std::make_shared<Ornavel::Stuff>(kind, count));
        }
        return price;
    }
    static Ornavel::StuffMap Lines(std::initializer_list<std::pair<K, int>> lines) {
        Ornavel::StuffMap map;
        for (const auto& [kind, count] : lines) {
            map.Set(kind, std::make_shared<Ornavel::Stuff>(kind, count));
        }
        return map;
    }

    // Builds the class at `level` with its default skin, without paying.
    static void Own(int typeId, int id, int level) {
        const std::shared_ptr<Ship> ship = ShipOf(typeId);
        // For the kutter this gives skin type 30 and, from ship id 31, skin id 310. The ship info
        // and the skin added below must carry the same two numbers, or the ship would name a skin
        // it does not hold.
        const int skinTypeId = typeId * 10;
        ship->SetShipInfo(std::make_shared<Ornavel::ShipInfo>(id, typeId, level, id * 10, skinTypeId,
                                                              std::vector<Ornavel::E_SkinPropertyType>{}));
        const auto skin = std::make_shared<Ornavel::Skin>(id * 10, Data()->SkinTypes().At(skinTypeId),
                                                          std::vector<Ornavel::E_SkinPropertyType>{});
        ship->AddSkin(skin);
        ship->SetCurrSkin(skin);
    }

    // Every kind of the catalogue at `count`, without events.
    static void SetStock(int count) {
        // Builds new Stuff objects for the whole catalogue and replaces the map, so a Stuff
        // pointer taken earlier no longer shows the stock. A count of 0 still leaves an entry for
        // each kind, which SetCount() and Count() look up.
        Ornavel::StuffMap stock;
        for (const auto& [kind, type] : Data()->StuffTypes()) {
            stock.Set(kind, std::make_shared<Ornavel::Stuff>(kind, count));
        }
        Data()->SetStuffs(stock);
    }
    // One kind's count, without an event.
    static void SetCount(K kind, int count) { Data()->Stuffs().At(kind)->Count = count; }
    static int Count(K kind) { return Data()->Stuffs().At(kind)->Count; }

    static int Clicks() { return Engine::AudioOutput::Headless()->CountPlayed("Sounds/Click"); }

    // The open message window's message, or "none".
    static std::string MessageShown() {
        // Turning a closed window into a word lets a test check both the message and its absence
        // with one string comparison.
        auto* window = OpenWindow<Ornavel::UI::Window::MessageWindow>();
        return window != nullptr ? window->MessageText()->GetText() : std::string("none");
    }
};

}  // namespace MenuTest
