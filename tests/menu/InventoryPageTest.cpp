// The inventory page reached by the bottom menu, over a catalogue of every kind of stuff and
// three chests: the grid's order and filters, the looks of empty and active items, the popup's
// actions and their requests to the fake game server, and what leaving the page resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/behaviours/Scale.h"
#include "core/boot/AppSettings.h"
#include "core/localization/LocalizationResources.h"
#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/store/E_ProductGroup.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/UsedStuff.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/inventory/InventoryTabButton.h"
#include "ui/notices/E_NoticeType.h"
#include "ui/notices/NoticeManager.h"
#include "ui/notices/NoticeView.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/TabGroup.h"
#include "windows/inventory/InventoryActionWindow.h"
#include "windows/chest/OpenChestWindow.h"
#include "windows/rewards/ReceivedItemChoiceWindow.h"
#include "windows/RewardFixture.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/StuffSellWindow.h"

namespace MenuTest {
namespace {

using Ornavel::Chest;
using Ornavel::ChestType;
using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Stuff;
using Ornavel::Menu::Inventory::ChestTabButton;
using Ornavel::Menu::Inventory::E_FilterType;
using Ornavel::Menu::Inventory::InventoryPage;
using Ornavel::Menu::Inventory::InventoryTabButton;
using Ornavel::Menu::Inventory::PotionStuffTabButton;
using Ornavel::Menu::Inventory::StuffTabButton;
using TestSupport::FakeReply;
using namespace Ornavel::UI::Window;

// The badge test also uses this path as a prefix and appends "/NoticeView" to reach the button's
// badge.
constexpr const char* kInventoryButton = "Canvas/AdaptivePanel/BottomMenu/Group/InventoryButton";
constexpr const char* kHomeButton = "Canvas/AdaptivePanel/BottomMenu/Group/HomeButton";

// One text per line, with the key and the text divided by " ~ ". The {0} is filled in when the
// text is shown: the name of stuff 61 makes "Not enough Event key" in the chest test.
constexpr const char* kInventoryTexts =
    "window_message_title ~ Message\n"
    "window_potion_use_impossible ~ A potion of this kind is already running\n"
    "window_not_enough_buy ~ Not enough {0}\n"
    "stuff_name_61 ~ Event key\n"
    "window_reward_choice_title ~ Your choice\n"
    "window_reward_choice ~ Enjoy it\n";

// Chests 3 (two event keys), 5 (free, listed first) and 8 (none owned).
constexpr int kKeyChest = 3;
constexpr int kFreeChest = 5;
constexpr int kEmptyChest = 8;

// A price is a list of stuff with counts, and this makes one with a single entry. An empty list
// means that the item can't be bought or sold.
std::vector<std::shared_ptr<Stuff>> Price(E_StuffTypeId id, int count) {
    return {std::make_shared<Stuff>(id, count)};
}

// A tab's name in a listing: "c5" for a chest type, the stuff id for stuff.
std::string NameOf(const InventoryTabButton* tab) {
    // Chests have to be told apart first, because the cast below takes every other tab for a stuff
    // tab without checking. The tab must not be null.
    if (const auto* chest = dynamic_cast<const ChestTabButton*>(tab)) {
        std::string name = "c";
        name += std::to_string(chest->Chest()->Key());
        return name;
    }
    return std::to_string(static_cast<int>(static_cast<const StuffTabButton*>(tab)->Stuff()->StuffTypeId));
}

// Puts a fixed catalogue into the shared store, shows the menu over it and lets the tests work the
// page as a player would: scroll to it, tap a tab, press a button of the popup. Requests go to the
// fake server, whose replies are set before the press, and the results are read back from the
// store and the grid.
class InventoryPageTest : public MenuFixture {
protected:
    // Using a choice and opening a chest lead to reward windows, which need these sounds and item
    // views.
    void RegisterExtras() override {
        WindowsTest::RegisterRewardSounds();
        WindowsTest::RegisterItemViews();
    }

    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The texts and the catalogue are set before the menu is shown, so that it is built over
        // them.
        SetTexts(std::string(kMenuTexts) + WindowsTest::kRewardTexts + kInventoryTexts);
        HoldCatalogue();
        ShowMenu();
    }

    // The data store outlives the test: a newbie potion left behind would open its window in later
    // tests' entry queues.
    void TearDown() override {
        Ornavel::DataManager::Instance()->SetUsedStuffs({});
        MenuFixture::TearDown();
    }

    // Every group of the catalogue, its sort order unlike its map order.
    static void HoldCatalogue() {
        using namespace Ornavel;
        DataManager& store = *DataManager::Instance();
        StuffTypeMap types;
        // Makes an item that belongs to no special type. Without price lists it can be neither
        // bought nor sold, and the last number is its place in the grid.
        const auto plain = [&types](E_StuffTypeId id, E_StuffGroup group, int sort,
                                    std::vector<std::shared_ptr<Stuff>> buy = {},
                                    std::vector<std::shared_ptr<Stuff>> sell = {}) {
            types.Set(id,
                      std::make_shared<StuffType>(id, std::move(buy), std::move(sell), true, group, 0, sort));
        };
        // Every potion costs 5 of the hard currency. The kind decides which potions exclude each
        // other: two of the same kind can't run together.
        const auto potion = [&types](E_StuffTypeId id, E_PotionType kind, int sort) {
            types.Set(id, std::make_shared<PotionStuffType>(id, Price(E_StuffTypeId::HardCurrency, 5),
                                                            std::vector<std::shared_ptr<Stuff>>{}, true,
                                                            E_StuffGroup::Potions, static_cast<int>(kind),
                                                            sort, 3, 0.5f));
        };
        plain(E_StuffTypeId::Wood, E_StuffGroup::Resources, 2);
        plain(E_StuffTypeId::Gold, E_StuffGroup::Resources, 1);
        plain(E_StuffTypeId::BoostCatch, E_StuffGroup::Boosters, 3, Price(E_StuffTypeId::Gold, 10));
        // The only item with both prices: bought for 10 gold and sold for 4, which is what the
        // sums in the buy and sell test rest on.
        plain(E_StuffTypeId::BoostHint, E_StuffGroup::Boosters, 4, Price(E_StuffTypeId::Gold, 10),
              Price(E_StuffTypeId::Gold, 4));
        potion(E_StuffTypeId::PotionExpX2, E_PotionType::Exp, 5);
        potion(E_StuffTypeId::PotionExpX3, E_PotionType::Exp, 6);
        // The one potion of another kind, so it can be used while the experience potions in this
        // catalogue are running.
        potion(E_StuffTypeId::PotionExpX5, E_PotionType::Bonus, 7);
        potion(E_StuffTypeId::PotionNewbie, E_PotionType::Exp, 8);
        types.Set(E_StuffTypeId::DraftKutter, std::make_shared<DraftStuffType>(
                                                  E_StuffTypeId::DraftKutter, Price(E_StuffTypeId::Gold, 100),
                                                  std::vector<std::shared_ptr<Stuff>>{}, true,
                                                  E_StuffGroup::Drafts, 1, 9, std::vector<int>{1}));
        // Option 1 gives 500 of stuff 1, gold, and option 2 gives 10 of stuff 2, wood. The draft
        // choice and the chest choice share these options.
        ChoiceStuffType::SelectableMap options;
        options.Set(1, std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff, 1, 500));
        options.Set(2, std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff, 2, 10));
        types.Set(E_StuffTypeId::OptionalDraft,
                  std::make_shared<ChoiceStuffType>(E_StuffTypeId::OptionalDraft,
                                                    std::vector<std::shared_ptr<Stuff>>{},
                                                    std::vector<std::shared_ptr<Stuff>>{}, true,
                                                    E_StuffGroup::DraftsChoice, 1, 10, options));
        // A folio has a buy price and still is bought in the crafting window only.
        types.Set(E_StuffTypeId::FolioKutter,
                  std::make_shared<FolioStuffType>(E_StuffTypeId::FolioKutter, Price(E_StuffTypeId::Gold, 50),
                                                   std::vector<std::shared_ptr<Stuff>>{}, true,
                                                   E_StuffGroup::Folios, 1, 11, std::vector<int>{1}));
        types.Set(E_StuffTypeId::OptionalChest,
                  std::make_shared<ChoiceStuffType>(E_StuffTypeId::OptionalChest,
                                                    std::vector<std::shared_ptr<Stuff>>{},
                                                    std::vector<std::shared_ptr<Stuff>>{}, true,
                                                    E_StuffGroup::ChestChoice, 1, 12, options));
        plain(E_StuffTypeId::EventChestKey, E_StuffGroup::Keys, 13);
        store.SetStuffTypes(std::move(types));

        StuffMap stuffs;
        // The zeros are deliberate: wood, an empty booster and a potion with none left each follow
        // a different rule for being shown. The one event key is short of the two that the key
        // chest costs.
        const std::vector<std::pair<E_StuffTypeId, int>> counts{
            {E_StuffTypeId::Gold, 1000},      {E_StuffTypeId::Wood, 0},
            {E_StuffTypeId::BoostCatch, 0},   {E_StuffTypeId::BoostHint, 2},
            {E_StuffTypeId::PotionExpX2, 0},  {E_StuffTypeId::PotionExpX3, 1},
            {E_StuffTypeId::PotionExpX5, 1},  {E_StuffTypeId::PotionNewbie, 3},
            {E_StuffTypeId::DraftKutter, 1},  {E_StuffTypeId::OptionalDraft, 4},
            {E_StuffTypeId::FolioKutter, 1},  {E_StuffTypeId::OptionalChest, 1},
            {E_StuffTypeId::EventChestKey, 1}};
        for (const auto& [id, count] : counts) {
            stuffs.Set(id, std::make_shared<Stuff>(id, count));
        }
        store.SetStuffs(std::move(stuffs));
        UsedStuffMap used;
        // None of this potion is owned but one is running with two matches left, so its tab has to
        // stay in the grid at a count of zero.
        used.Set(E_StuffTypeId::PotionExpX2, std::make_shared<UsedStuff>(E_StuffTypeId::PotionExpX2, 2));
        used.Set(E_StuffTypeId::PotionNewbie, std::make_shared<UsedStuff>(E_StuffTypeId::PotionNewbie, 5));
        store.SetUsedStuffs(std::move(used));

        ChestTypeMap chestTypes;
        // The second number is the place in the grid and doesn't follow the ids: chest 5 has 1,
        // chest 3 has 2 and chest 8 has 3.
        chestTypes.Set(kKeyChest,
                       std::make_shared<ChestType>(kKeyChest, 2, Price(E_StuffTypeId::EventChestKey, 2)));
        chestTypes.Set(kFreeChest,
                       std::make_shared<ChestType>(kFreeChest, 1, std::vector<std::shared_ptr<Stuff>>{}));
        chestTypes.Set(kEmptyChest,
                       std::make_shared<ChestType>(kEmptyChest, 3, std::vector<std::shared_ptr<Stuff>>{}));
        ChestMap chests;
        for (const auto& [id, type] : chestTypes) {
            // The empty chest is held with a count of 0 and not left out, so the page gets a tab
            // for it that it has to hide.
            chests.Set(id, std::make_shared<Chest>(type, id == kEmptyChest ? 0 : 2));
        }
        store.SetChestTypes(chestTypes);
        store.SetChests(std::move(chests));
        (*store.Stuffs().Get(E_StuffTypeId::BoostHint))->SetIsNew(true);
        (*store.Stuffs().Get(E_StuffTypeId::DraftKutter))->SetIsNew(true);
        (*store.Chests().Get(kKeyChest))->SetIsNew(true);
    }

    // Taps a bottom menu button and waits until the paged scroll has stopped at its page.
    void Scroll(const char* button, const std::string& step) {
        // Cleared before the tap, because a step with the same name from an earlier visit would
        // end the wait at once.
        steps_.Clear();
        Tap(button);
        const auto& steps = steps_.Steps();
        // The step is searched for anywhere in the list, since others may be logged after it. When
        // 600 frames pass without it the test is marked as failed but goes on.
        EXPECT_TRUE(
            runner.RunUntil([&] { return std::find(steps.begin(), steps.end(), step) != steps.end(); }, 600))
            << step;
        Settle();
    }

    static Ornavel::DataManager& Store() { return *Ornavel::DataManager::Instance(); }
    // Reads through the result of the lookup without a check, so the id has to be one that the
    // catalogue holds.
    static int Count(E_StuffTypeId id) { return (*Store().Stuffs().Get(id))->Count; }

    // The check doesn't stop the test, so a page that wasn't found is returned as null.
    InventoryPage* OpenPage() {
        Scroll(kInventoryButton, "focus InventoryPage");
        auto* page = PageOf<InventoryPage>();
        EXPECT_TRUE(page != nullptr && page->IsShow());
        return page;
    }

    // Gives the tabs in the group's order, hidden ones included. Shown does the filtering, so the
    // order test can also see the items that the grid leaves out.
    static std::vector<InventoryTabButton*> Tabs(const InventoryPage& page) {
        std::vector<InventoryTabButton*> tabs;
        for (const auto& [index, ref] : page.ItemTabGroup()->TabButtons()) {
            tabs.push_back(dynamic_cast<InventoryTabButton*>(ref.Get()));
        }
        return tabs;
    }
    static std::vector<std::string> Shown(const InventoryPage& page) {
        std::vector<std::string> names;
        for (const InventoryTabButton* tab : Tabs(page)) {
            if (tab->GetGameObject()->IsActiveSelf()) {
                names.push_back(NameOf(tab));
            }
        }
        return names;
    }
    // Finds hidden tabs too, which lets tests look at an item that has left the grid. Returns null
    // when no tab has the name.
    static InventoryTabButton* TabOf(const InventoryPage& page, const std::string& name) {
        for (InventoryTabButton* tab : Tabs(page)) {
            if (NameOf(tab) == name) {
                return tab;
            }
        }
        return nullptr;
    }
    static std::string Name(E_StuffTypeId id) { return std::to_string(static_cast<int>(id)); }

    // Taps the tab and returns the popup it opened.
    InventoryActionWindow* TapTab(const InventoryPage& page, const std::string& name) {
        // The click goes straight to the tab's button, wherever the grid is scrolled, and one
        // frame lets the popup open. The result is null if the tab is missing or no popup came up.
        InventoryTabButton* tab = TabOf(page, name);
        EXPECT_NE(tab, nullptr) << name;
        if (tab == nullptr) {
            return nullptr;
        }
        tab->GetButton()->Click();
        runner.Step();
        return OpenWindow<InventoryActionWindow>();
    }
    // "use buy sell open", the buttons the popup shows.
    static std::string Offers(const InventoryActionWindow* popup) {
        std::string offers;
        // The names are added in a fixed order whatever the popup's layout, so the result can be
        // compared as one string. A popup without any action gives an empty string.
        const auto add = [&offers](const Engine::Button* button, const char* name) {
            if (button->GetGameObject()->IsActiveSelf()) {
                if (!offers.empty()) {
                    offers += ' ';
                }
                offers += name;
            }
        };
        add(popup->UseButton(), "use");
        add(popup->BuyButton(), "buy");
        add(popup->SellButton(), "sell");
        add(popup->OpenButton(), "open");
        return offers;
    }
    // Runs frames until a window of this type is open. On a timeout it marks the test as failed
    // and returns null, so callers still have to assert before they use it.
    template <class T>
    T* WaitWindow() {
        T* found = nullptr;
        EXPECT_TRUE(RunUntil([&] { return (found = OpenWindow<T>()) != nullptr; }));
        return found;
    }
    void WaitGone(const InventoryActionWindow* popup) {
        // The popup may be destroyed or only switched off when it closes. The reference can tell
        // that the object is gone, where reading through the plain pointer would touch freed
        // memory.
        const Engine::Ref<const InventoryActionWindow> held(popup);
        EXPECT_TRUE(RunUntil([&] { return !held || !held->GetGameObject()->IsActiveInHierarchy(); }));
    }
};

TEST_F(InventoryPageTest, ChestsComeFirstThenStuffEachBySortAndTheFiltersNarrowTheGrid) {
    InventoryPage* page = OpenPage();
    std::vector<std::string> order;
    for (const InventoryTabButton* tab : Tabs(*page)) {
        order.push_back(NameOf(tab));
    }
    // Chests follow their own order, 1 to 3, and the stuff its own, 1 to 13. The ids show that it
    // isn't sorted by them: 15 comes after 62, and 61 is last because its place is 13.
    EXPECT_EQ(order, (std::vector<std::string>{"c5", "c3", "c8", "1", "2", "5", "8", "57", "58", "59", "60",
                                               "9", "62", "15", "70", "61"}));
    // Opening the page selects nothing; a selected tab would mean that a popup had been asked for.
    EXPECT_EQ(page->ItemTabGroup()->ActiveTabIndex(), Ornavel::UI::TabGroup::UNACTIVE_INDEX);

    struct Case {
        E_FilterType filter;
        std::vector<std::string> shown;
    };
    // An empty chest and an empty booster leave every filter; the empty resource stays under All,
    // the active potion at 0 under its filter; the newbie potion never shows.
    const std::vector<Case> cases{
        {E_FilterType::Chests, {"c5", "c3", "70"}},
        {E_FilterType::BoostersPotions, {"8", "57", "58", "59"}},
        {E_FilterType::Drafts, {"9", "62"}},
        {E_FilterType::Folios, {"15"}},
        {E_FilterType::All, {"c5", "c3", "1", "2", "8", "57", "58", "59", "9", "62", "15", "70", "61"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        page->FilterTabGroup()->GetTabButton(static_cast<int>(c.filter))->GetButton()->Click();
        runner.Step();
        EXPECT_EQ(Shown(*page), c.shown);
        // All five filters are looked at after each click, so the one chosen before must have its
        // overlay back and its icon faded to 0.4 again.
        for (int key = 0; key < 5; ++key) {
            auto* filter = dynamic_cast<Ornavel::Menu::Inventory::FilterTabButton*>(
                page->FilterTabGroup()->GetTabButton(key));
            const bool on = key == static_cast<int>(c.filter);
            EXPECT_EQ(filter->OverlayGO()->IsActiveSelf(), !on) << key;
            EXPECT_FLOAT_EQ(filter->IconImage()->GetColor().a, on ? 1.0f : 0.4f) << key;
        }
    }
}

TEST_F(InventoryPageTest, AnEmptyResourceIsDimmedAndAnActivePotionAtZeroKeepsItsEffects) {
    InventoryPage* page = OpenPage();
    auto* gold = static_cast<StuffTabButton*>(TabOf(*page, "1"));
    auto* wood = static_cast<StuffTabButton*>(TabOf(*page, "2"));
    EXPECT_EQ(gold->CountText()->GetText(), "1000");
    EXPECT_TRUE(gold->CountText()->GetGameObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(gold->IconImage()->GetColor().a, 1.0f);
    EXPECT_FALSE(wood->CountText()->GetGameObject()->IsActiveSelf()) << "no count at 0";
    EXPECT_FLOAT_EQ(wood->IconImage()->GetColor().a, 0.2f) << "dimmed at 0";

    auto* active = static_cast<PotionStuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::PotionExpX2)));
    auto* idle = static_cast<PotionStuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::PotionExpX3)));
    auto* newbie = static_cast<PotionStuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::PotionNewbie)));
    struct Case {
        const char* name;
        PotionStuffTabButton* tab;
        bool shown;
        bool effects;
        int matchesLeft;  // -1: no active potion
    };
    // The potions cover running with none owned, owned but not running, and running but hidden.
    // The hidden one is checked for its visibility and its filter alone; the loop leaves before
    // its effects are looked at.
    for (const Case& c : {Case{"active at 0", active, true, true, 2}, Case{"idle", idle, true, false, -1},
                          Case{"newbie, active", newbie, false, false, 5}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.tab->GetGameObject()->IsActiveSelf(), c.shown);
        EXPECT_EQ(c.tab->CanFilter(), c.shown);
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(c.tab->Particle1GO()->IsActiveSelf(), c.effects);
        EXPECT_EQ(c.tab->Particle2GO()->IsActiveSelf(), c.effects);
        EXPECT_EQ(c.tab->IconScale()->IsEnabled(), c.effects);
        EXPECT_FLOAT_EQ(c.tab->IconImage()->GetColor().a, 1.0f) << "a potion's icon is never dimmed";
        // A potion that isn't running has no used entry, which is turned into -1 so that one
        // comparison covers both cases.
        EXPECT_EQ(c.tab->GetUsedStuff() != nullptr ? c.tab->GetUsedStuff()->LeftCount : -1, c.matchesLeft);
        const Ornavel::UI::NumericNoticeView* left = c.tab->GetNumericNoticeView();
        EXPECT_EQ(left->GetGameObject()->IsActiveSelf(), c.matchesLeft > 0);
        if (c.matchesLeft > 0) {
            EXPECT_EQ(left->ValueText()->GetText(), std::to_string(c.matchesLeft)) << "the matches left";
        }
    }
    // The store is changed directly, so the page is refreshed by hand afterwards. The two matches
    // left go to 1 here and to none with the second call.
    Store().SpentUsedStuff(E_StuffTypeId::PotionExpX2);
    page->UpdateContent();
    EXPECT_EQ(active->GetNumericNoticeView()->ValueText()->GetText(), "1") << "one match spent";

    // The potion runs out: it leaves the grid, its pulse and badge off and its icon back at scale one.
    Store().SpentUsedStuff(E_StuffTypeId::PotionExpX2);
    page->UpdateContent();
    EXPECT_FALSE(active->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(active->GetNumericNoticeView()->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(active->IconScale()->IsEnabled());
    EXPECT_EQ(active->IconImage()->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(InventoryPageTest, ThePopupOffersWhatTheItemAllows) {
    InventoryPage* page = OpenPage();
    struct Case {
        std::string tab;
        const char* offers;
    };
    // Buying and selling follow the price lists, except for the folio. Using needs an owned potion
    // or choice, so the running potion with a count of 0 offers only its price. Chest 3 offers
    // "open" although its keys don't suffice; that is decided after the press.
    const std::vector<Case> cases{
        {Name(E_StuffTypeId::FolioKutter), ""},  // a folio: no buy despite its price
        {Name(E_StuffTypeId::DraftKutter), "buy"},
        {Name(E_StuffTypeId::BoostHint), "buy sell"},
        {Name(E_StuffTypeId::PotionExpX3), "use buy"},
        {Name(E_StuffTypeId::PotionExpX2), "buy"},  // nothing owned to use
        {Name(E_StuffTypeId::OptionalDraft), "use"},
        {"c5", "open"},
        {"c3", "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        InventoryActionWindow* popup = TapTab(*page, c.tab);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Offers(popup), c.offers);
        EXPECT_TRUE(TabOf(*page, c.tab)->OnGO()->IsActiveSelf()) << "the tapped tab is lit";
        // Closing lets the same item be tapped again.
        popup->CloseButtons().front()->Click();
        WaitGone(popup);
        // Closing the popup has to clear the selection as well, or the tab would still be lit and
        // the second tap would fall on a tab that is already active.
        EXPECT_EQ(page->ItemTabGroup()->ActiveTabIndex(), Ornavel::UI::TabGroup::UNACTIVE_INDEX);
        EXPECT_FALSE(TabOf(*page, c.tab)->OnGO()->IsActiveSelf());
        InventoryActionWindow* again = TapTab(*page, c.tab);
        ASSERT_NE(again, nullptr) << "the same item again";
        again->CloseButtons().front()->Click();
        WaitGone(again);
    }
}

TEST_F(InventoryPageTest, UseSendsThePotionAndASecondOfARunningTypeIsRefusedWithoutARequest) {
    InventoryPage* page = OpenPage();
    server_.SetReply("stuff/use", FakeReply::Ok("{}"));
    TapTab(*page, Name(E_StuffTypeId::PotionExpX5))->UseButton()->Click();
    // The potion counts as running only once the server has answered, so the test waits for the
    // store and not for the popup. This one is of the bonus kind, so the two running experience
    // potions don't stand in its way.
    ASSERT_TRUE(RunUntil([&] { return Store().UsedStuffs().Contains(E_StuffTypeId::PotionExpX5); }));
    const auto sent = server_.RequestsTo("stuff/use");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormValue("stuff_type_id"), "59");
    EXPECT_EQ(Count(E_StuffTypeId::PotionExpX5), 0);
    Settle();
    auto* used = static_cast<PotionStuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::PotionExpX5)));
    EXPECT_TRUE(used->GetGameObject()->IsActiveSelf()) << "active at 0";
    EXPECT_TRUE(used->Particle1GO()->IsActiveSelf());

    // An exp potion already runs.
    TapTab(*page, Name(E_StuffTypeId::PotionExpX3))->UseButton()->Click();
    auto* message = WaitWindow<Ornavel::UI::Window::MessageWindow>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->MessageText()->GetText(), "A potion of this kind is already running");
    // A few frames more, so that a request sent by mistake would have time to arrive. The total
    // stays at the one from the first potion, and the refused one is still owned.
    runner.RunFrames(5);
    EXPECT_EQ(server_.RequestsTo("stuff/use").size(), 1u);
    EXPECT_EQ(Count(E_StuffTypeId::PotionExpX3), 1);
}

TEST_F(InventoryPageTest, AChoiceSendsTheOptionAndItsCountBooksTheItemsAndShowsTheReward) {
    InventoryPage* page = OpenPage();
    // The items booked are those of the reply, so its count has to agree with the choice made
    // below: three times an option of 10 wood is 30.
    server_.SetReply("stuff/choice",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":2,"count":30}]})"));
    TapTab(*page, Name(E_StuffTypeId::OptionalDraft))->UseButton()->Click();
    auto* choice = WaitWindow<ReceivedItemChoiceWindow>();
    ASSERT_NE(choice, nullptr);
    // Picks option 2 three times. The choice goes through the window's event directly, which skips
    // setting the counter by hand; the request then carries both numbers as one small object.
    ReceivedItemChoiceWindow::Choice selection;
    selection.Set(2, 3);
    choice->onConfirmButtonClicked.Raise(selection);
    auto* reward = WaitWindow<RewardWindow>();
    ASSERT_NE(reward, nullptr);
    const auto sent = server_.RequestsTo("stuff/choice");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormValue("stuff_type_id"), "62");
    EXPECT_EQ(sent[0].FormValue("select_id"), R"({"id":2,"count":3})");
    // Each option taken uses up one item: 4 owned minus 3 chosen leaves 1.
    EXPECT_EQ(Count(E_StuffTypeId::OptionalDraft), 1);
    EXPECT_EQ(Count(E_StuffTypeId::Wood), 30);
    EXPECT_EQ(reward->TitleText()->GetText(), "Your choice");
    EXPECT_EQ(reward->MessageText()->GetText(), "Enjoy it");
    // Wood started at 0, where the count text is hidden, so seeing it now proves that the grid was
    // redrawn after the reply.
    EXPECT_TRUE(TabOf(*page, "2")->CountText()->GetGameObject()->IsActiveSelf()) << "the grid redrawn";
}

TEST_F(InventoryPageTest, BuyAndSellSendTheirCountsAndBookThemAndARefusalBooksNothing) {
    InventoryPage* page = OpenPage();
    server_.SetReply("stuff/buy", FakeReply::Ok("{}"));
    TapTab(*page, Name(E_StuffTypeId::BoostHint))->BuyButton()->Click();
    auto* buy = WaitWindow<StuffBuyWindow>();
    ASSERT_NE(buy, nullptr);
    // The count is the one the window proposes and isn't fixed here. For a proposal of 1 the hints
    // go from 2 to 3 and the gold from 1000 to 990.
    const int bought = buy->Count();
    ASSERT_GT(bought, 0);
    buy->onBuyButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return Count(E_StuffTypeId::BoostHint) == 2 + bought; }));
    auto sent = server_.RequestsTo("stuff/buy");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormValue("stuff_type_id"), "8");
    EXPECT_EQ(sent[0].FormValue("count"), std::to_string(bought));
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 1000 - 10 * bought);
    Settle();

    server_.SetReply("stuff/sell", FakeReply::Ok("{}"));
    TapTab(*page, Name(E_StuffTypeId::BoostHint))->SellButton()->Click();
    auto* sell = WaitWindow<StuffSellWindow>();
    ASSERT_NE(sell, nullptr);
    const int sold = sell->Count();
    ASSERT_GT(sold, 0);
    // Read again before the sale, because the purchase has already changed it. Selling one hint
    // adds 4, so 990 would become 994.
    const int gold = Count(E_StuffTypeId::Gold);
    sell->onSellButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return Count(E_StuffTypeId::BoostHint) == 2 + bought - sold; }));
    sent = server_.RequestsTo("stuff/sell");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FormValue("count"), std::to_string(sold));
    EXPECT_EQ(Count(E_StuffTypeId::Gold), gold + 4 * sold);
    Settle();

    // Replaces the accepting reply for the same request. The refusal's code has to appear in the
    // window's title, and the draft's price of 100 gold must not be taken.
    server_.SetReply("stuff/buy", FakeReply::Refusal(605, "no"));
    TapTab(*page, Name(E_StuffTypeId::DraftKutter))->BuyButton()->Click();
    buy = WaitWindow<StuffBuyWindow>();
    ASSERT_NE(buy, nullptr);
    buy->onBuyButtonClicked.Raise();
    auto* error = WaitWindow<ErrorWindow>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->TitleText()->GetText(), "Error 605");
    EXPECT_EQ(Count(E_StuffTypeId::DraftKutter), 1);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), gold + 4 * sold);
}

TEST_F(InventoryPageTest, AChestOpensWithEnoughKeysAndOtherwiseOffersTheKeyStore) {
    InventoryPage* page = OpenPage();
    // One event key of the two chest 3 needs.
    TapTab(*page, "c3")->OpenButton()->Click();
    auto* transit = WaitWindow<StoreTransitWindow>();
    ASSERT_NE(transit, nullptr);
    EXPECT_EQ(transit->MessageText()->GetText(), "Not enough Event key");
    // The transit window leads to the part of the store that sells keys. The number is checked as
    // well, so renumbering the group would be noticed.
    EXPECT_EQ(transit->ProductGroup(), Ornavel::E_ProductGroup::Keys);
    EXPECT_EQ(static_cast<int>(transit->ProductGroup()), 210);
    EXPECT_EQ(OpenWindow<OpenChestWindow>(), nullptr);
    // The missing key is found before anything is sent: the server sees no request and the chest
    // window doesn't open.
    EXPECT_TRUE(server_.RequestsTo("user/chest/open").empty());
    transit->CloseButtons().front()->Click();
    Settle();

    server_.SetReply("user/chest/open",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":40}]})"));
    TapTab(*page, "c5")->OpenButton()->Click();
    auto* window = WaitWindow<OpenChestWindow>();
    ASSERT_NE(window, nullptr);
    // The items are empty until the reply has arrived, so the button that confirms them is raised
    // only after this wait.
    ASSERT_TRUE(RunUntil([&] { return window->ReceivedItems().has_value(); }));
    window->onOkButtonClicked.Raise();
    // One of the two free chests is used up and the 40 gold of the reply is added to the 1000. The
    // tab's count follows at once, before the window has settled.
    EXPECT_EQ((*Store().Chests().Get(kFreeChest))->Count, 1);
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 1040);
    EXPECT_EQ(static_cast<ChestTabButton*>(TabOf(*page, "c5"))->CountText()->GetText(), "1");
    Settle();

    // A refused opening books nothing.
    server_.SetReply("user/chest/open", FakeReply::Refusal(700, "no"));
    TapTab(*page, "c5")->OpenButton()->Click();
    ASSERT_NE(WaitWindow<ErrorWindow>(), nullptr);
    EXPECT_EQ((*Store().Chests().Get(kFreeChest))->Count, 1);
    // The gold and the chest count are compared with their values after the first opening, so
    // nothing was taken in advance and left that way by the refusal.
    EXPECT_EQ(Count(E_StuffTypeId::Gold), 1040);
}

TEST_F(InventoryPageTest, LeavingThePageClearsEveryNewMarkAndResetsTheFilter) {
    InventoryPage* page = OpenPage();
    auto* hint = static_cast<StuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::BoostHint)));
    auto* draft = static_cast<StuffTabButton*>(TabOf(*page, Name(E_StuffTypeId::DraftKutter)));
    auto* chest = static_cast<ChestTabButton*>(TabOf(*page, "c3"));
    EXPECT_TRUE(hint->NewGO()->IsActiveSelf());
    EXPECT_TRUE(chest->NewGO()->IsActiveSelf());

    // A tap clears its own item's mark at once.
    InventoryActionWindow* popup = TapTab(*page, Name(E_StuffTypeId::BoostHint));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE((*Store().Stuffs().Get(E_StuffTypeId::BoostHint))->IsNew());
    EXPECT_FALSE(hint->NewGO()->IsActiveSelf());
    // The draft's mark must outlast a tap on another item; it goes when the page is left.
    EXPECT_TRUE(draft->NewGO()->IsActiveSelf());
    popup->CloseButtons().front()->Click();
    WaitGone(popup);

    // A filter other than All is chosen first, since otherwise the reset on leaving would have
    // nothing to change.
    page->FilterTabGroup()->GetTabButton(static_cast<int>(E_FilterType::Drafts))->GetButton()->Click();
    runner.Step();
    Scroll(kHomeButton, "unfocus InventoryPage");
    EXPECT_FALSE((*Store().Stuffs().Get(E_StuffTypeId::DraftKutter))->IsNew());
    EXPECT_FALSE((*Store().Chests().Get(kKeyChest))->IsNew());
    // Checked while the page is out of focus, so the reset belongs to leaving it and not to the
    // next visit.
    EXPECT_EQ(page->FilterTabGroup()->ActiveTabIndex(), static_cast<int>(E_FilterType::All));

    // The tabs fetched at the start are used again after coming back, so this also relies on the
    // page keeping its tab objects between visits.
    OpenPage();
    EXPECT_FALSE(draft->NewGO()->IsActiveSelf());
    EXPECT_FALSE(chest->NewGO()->IsActiveSelf());
    EXPECT_TRUE(draft->GetGameObject()->IsActiveSelf()) << "shown again under All";
    EXPECT_TRUE(chest->GetGameObject()->IsActiveSelf());
}

TEST_F(InventoryPageTest, LeavingThePageTakesTheNewMarksOffTheInventoryButtonsBadge) {
    using Ornavel::Menu::E_NoticeType;
    auto* notices = Ornavel::Menu::NoticeManager::Instance();
    const Engine::GameObject* badgeObject =
        Engine::GameObject::Find(std::string(kInventoryButton) + "/NoticeView", true);
    ASSERT_NE(badgeObject, nullptr);
    const auto* badge = badgeObject->GetComponent<Ornavel::UI::NumericNoticeView>();
    ASSERT_NE(badge, nullptr);
    // The held catalogue came without events; these make the counts read it.
    Store().ChangeStuff(E_StuffTypeId::BoostHint, 0);
    Ornavel::DataManager::onChestChanged.Raise(kKeyChest, 1);
    // The two new items are the hint and the draft, and the new chest is chest 3. Four chests
    // wait: two each of 3 and 5, with chest 3 counted although its keys don't suffice.
    ASSERT_EQ(notices->GetNoticeState(E_NoticeType::StuffNew), 2);
    ASSERT_EQ(notices->GetNoticeState(E_NoticeType::ChestNew), 1);
    ASSERT_EQ(notices->GetNoticeState(E_NoticeType::ChestAvailable), 4);
    OpenPage();
    EXPECT_TRUE(badge->GetGameObject()->IsActiveSelf());
    // The badge adds up its kinds: 2 new items, 1 new chest and 4 waiting chests make 7. Opening
    // the page has cleared none of them yet.
    EXPECT_EQ(badge->ValueText()->GetText(), "7");

    Scroll(kHomeButton, "unfocus InventoryPage");
    EXPECT_EQ(notices->GetNoticeState(E_NoticeType::StuffNew), 0);
    EXPECT_EQ(notices->GetNoticeState(E_NoticeType::ChestNew), 0);
    EXPECT_TRUE(badge->GetGameObject()->IsActiveSelf()) << "the chests still wait to be opened";
    // Leaving the page takes away the 2 and the 1, and the 4 waiting chests remain, so the badge
    // changes its number instead of disappearing.
    EXPECT_EQ(badge->ValueText()->GetText(), "4");
}

TEST(InventoryAndSkinsTextsTest, EveryLanguageHasThePagesTexts) {
    // Each language replaces the texts of the one before, so a missing key can't be covered by
    // another language. The trace names the language that fails.
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        Ornavel::Core::Localization& texts = *Ornavel::Core::Localization::Instance();
        texts.SetLanguage(code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const char* key :
             {"window_potion_use_impossible", "window_not_enough_buy", "window_reward_choice_title",
              "window_reward_choice", "ship_skin_select", "ship_skin_not_created", "ship_skin_color_name",
              "window_message_title", "window_confirm_title"}) {
            EXPECT_TRUE(texts.Contains(key)) << key;
        }
        // Having the key isn't enough: a translation that dropped its placeholder would lose the
        // item's name. Passing "X" and looking for it in the result shows that the argument is
        // still used.
        EXPECT_NE(texts.Get("window_not_enough_buy", "X").find('X'), std::string::npos);
        EXPECT_NE(texts.Get("ship_skin_select", "X").find('X'), std::string::npos);
        // This text takes two arguments, the colour first and the name second. Comparing it whole
        // catches a translation that swaps them or breaks the colour tag.
        EXPECT_EQ(texts.Get("ship_skin_color_name", "ff8000", "Storm"), "<color=#ff8000>Storm</color>");
    }
}

}  // namespace
}  // namespace MenuTest
