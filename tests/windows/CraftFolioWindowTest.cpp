// The folio crafting window against the fake game server: the tabs of a ship class, the
// ingredients of the folio on show, and crafting through "stuff/buy" with its booking or its
// error window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerWindowFixture.h"
#include "StuffCatalogue.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextMarkup.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "windows/inventory/PriceStuffView.h"
#include "windows/inventory/CraftFolioWindow.h"
#include "windows/rewards/CraftStuffTabButton.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::CraftFolioWindow;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::LoadingWindow;
using Ornavel::UI::Window::CraftFolio::PriceStuffView;
using Ornavel::UI::Window::SelectDraft::CraftStuffTabButton;

constexpr int kBrig = 3;
// In the expected strings below these three appear by number: kFolio is 17, kFolioEnhanced 29 and
// kFolioSecret 41. The ingredients are gold 1, wood 2, DraftBrig 11 and DraftBrigEnhanced 23.
constexpr E_StuffTypeId kFolio = E_StuffTypeId::FolioBrig;                  // sort 30, cheap enough
constexpr E_StuffTypeId kFolioEnhanced = E_StuffTypeId::FolioBrigEnhanced;  // sort 10, short of one line
constexpr E_StuffTypeId kFolioSecret = E_StuffTypeId::FolioBrigSecret;      // sort 20, gold only

// The same colour as FromBytes(255, 118, 49), which the tab count is compared with further down.
const Engine::Color kShort = Engine::Color::FromBytes(0xff, 0x76, 0x31);

// The store filled in SetUp is the basis for every figure the tests expect, so a changed price,
// sort or holding here alters the expected strings throughout.
class CraftFolioWindowTest : public ServerWindowFixture {
protected:
    void SetUp() override {
        ServerWindowFixture::SetUp();
        // The tooltip title joins the subgroup and group texts into "Fine Folios", and the
        // description is looked up by stuff id, 29 being kFolioEnhanced.
        SetTexts(
            "stuff_group_4 ~ Folios\n"
            "stuff_subgroup_4_1 ~ Fine\n"
            "stuff_description_29 ~ Plans for a fine brig\n");
        // The first list is the catalogue, the second what the player holds. The folios are listed
        // with sorts 30, 10, 20 and the enhanced folio's ingredients as 11, 2, 23, so neither
        // display comes out right by keeping the given order. FolioKutter belongs to class 1 and
        // must not get a tab, while kFolioSecret serves classes 3 and 4 and must.
        SetStore(
            {Plain(E_StuffTypeId::Gold, E_StuffGroup::Resources),
             Plain(E_StuffTypeId::Wood, E_StuffGroup::Resources), Draft(E_StuffTypeId::DraftBrig, {kBrig}),
             Draft(E_StuffTypeId::DraftBrigEnhanced, {kBrig}),
             Folio(E_StuffTypeId::FolioKutter, 5, {1}, Price({{E_StuffTypeId::Gold, 1}})),
             Folio(kFolio, 30, {kBrig}, Price({{E_StuffTypeId::Gold, 100}, {E_StuffTypeId::DraftBrig, 2}})),
             Folio(kFolioEnhanced, 10, {kBrig},
                   Price({{E_StuffTypeId::DraftBrig, 5},
                          {E_StuffTypeId::Wood, 1},
                          {E_StuffTypeId::DraftBrigEnhanced, 5}})),
             Folio(kFolioSecret, 20, {kBrig, 4}, Price({{E_StuffTypeId::Gold, 1}}))},
            {{E_StuffTypeId::Gold, 250},
             {E_StuffTypeId::Wood, 1},
             {E_StuffTypeId::DraftBrig, 3},
             {E_StuffTypeId::DraftBrigEnhanced, 7},
             {kFolioEnhanced, 2}});
        // Records each booked purchase as id and count, for example "17 x1". The event belongs to
        // DataManager and not to a window, so its token is kept for TearDown.
        buys_ = Ornavel::DataManager::onStuffBuy.Subscribe([this](E_StuffTypeId kind, int count) {
            bought.push_back(std::to_string(static_cast<int>(kind)) + " x" + std::to_string(count));
        });
    }
    void TearDown() override {
        // The handler captures this, so it has to go before the fixture does; otherwise a purchase
        // in a later test would write to a dead object.
        Ornavel::DataManager::onStuffBuy.Unsubscribe(buys_);
        ServerWindowFixture::TearDown();
    }

    // Hands back a plain pointer. Tests that step the runner further or wait on the server put it
    // in a Ref, which turns false if the window goes away.
    CraftFolioWindow* Open(E_StuffTypeId selected) {
        CraftFolioWindow* window = Manager()->LoadWindow<CraftFolioWindow>();
        window->Show(kBrig, selected, false);
        runner.Step();
        return window;
    }

    // Each line as "kind: figures" with the colour of every run ("-" for the label's own).
    static std::vector<std::string> Lines(const CraftFolioWindow* window) {
        std::vector<std::string> lines;
        for (const auto& ref : window->PriceStuffViews()) {
            std::string line = std::to_string(static_cast<int>(ref->GetStuffTypeId())) + ":";
            // A covered line has two runs, the holding in white and the need in the label's own
            // colour, giving "23: 7(white) /5". A short line is a single coloured run, giving "11:
            // 3/5(short)".
            for (const Engine::TextRun& run : ref->ValueText()->Runs()) {
                line += " " + run.text;
                if (run.color) {
                    // A colour that is neither of the two expected ones becomes "(other)", so it
                    // fails the comparison instead of passing unnoticed.
                    line += *run.color == kShort                   ? "(short)"
                            : *run.color == Engine::Color::White() ? "(white)"
                                                                   : "(other)";
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::string> Tabs(const CraftFolioWindow* window) {
        std::vector<std::string> tabs;
        // Tabs come out in the container's own order, which the tests expect to be the sort order.
        // "on" is the button's state and "marked" its visible highlight; both are printed so that
        // a disagreement between them shows.
        for (const auto& [kind, tab] : window->CraftStuffTabButtons()) {
            tabs.push_back(std::to_string(static_cast<int>(kind)) + " " + tab->CountText()->GetText() +
                           (tab->IsOn() ? " on" : "") + (tab->OnGO()->IsActiveSelf() ? " marked" : ""));
        }
        return tabs;
    }

    std::vector<std::string> bought;

private:
    Engine::EventToken buys_{};
};

TEST_F(CraftFolioWindowTest, TheTabsFollowTheSortOfTheShipClassesFoliosAndNoneSelectsNothing) {
    CraftFolioWindow* window = Open(E_StuffTypeId::None);
    // Sorts 10, 20 and 30 give 29, 41, 17. Only the enhanced folio is held, twice, and with None
    // selected no tab is on.
    EXPECT_EQ(Tabs(window), (std::vector<std::string>{"29 2", "41 0", "17 0"}));
    // The row's own order is the catalogue's sort, left to right.
    const Engine::GameObject* row = window->StuffGroup()->GetGameObject();
    ASSERT_EQ(row->GetChildCount(), 3);
    // Far to the left of any position in the row, so the first tab passes the comparison.
    float previousX = -1e9f;
    for (int i = 0; i < row->GetChildCount(); ++i) {
        const auto* tab = row->GetChild(i)->GetComponent<CraftStuffTabButton>();
        // Ties the row to the map: the tab at each place must be the very object stored under its
        // kind, not a second one that looks the same.
        EXPECT_EQ(tab, window->CraftStuffTabButtons().At(tab->GetStuff()->StuffTypeId).Get());
        EXPECT_GT(tab->GetTransform()->Position().x, previousX);
        previousX = tab->GetTransform()->Position().x;
    }
    EXPECT_EQ(Lines(window), std::vector<std::string>{});
    EXPECT_EQ(window->PriceStuffGroup()->GetGameObject()->GetChildCount(), 0);
    EXPECT_FALSE(window->CraftButton()->Interactable());

    const auto& held = window->CraftStuffTabButtons().At(kFolioEnhanced);
    const auto& none = window->CraftStuffTabButtons().At(kFolio);
    // For a tab, enough means that the folio itself is held, 2 against 0 here. It says nothing
    // about whether its ingredients would cover a craft.
    EXPECT_TRUE(held->IsEnough());
    EXPECT_EQ(held->IconImage()->GetColor(), Engine::Color::White());
    EXPECT_EQ(held->CountText()->GetColor(), Engine::Color::White());
    EXPECT_FALSE(none->IsEnough());
    EXPECT_FLOAT_EQ(none->IconImage()->GetColor().a, 0.4f);
    EXPECT_EQ(none->CountText()->GetColor(), Engine::Color::FromBytes(255, 118, 49));
}

TEST_F(CraftFolioWindowTest, TheFolioOnShowListsItsIngredientsHaveOverNeedWithTheTooltipUnderItsTab) {
    CraftFolioWindow* window = Open(kFolioEnhanced);
    EXPECT_EQ(Tabs(window), (std::vector<std::string>{"29 2 on marked", "41 0", "17 0"}));
    // By stuff id, highest first; a short line is wholly in the deficit colour.
    EXPECT_EQ(Lines(window),
              (std::vector<std::string>{"23: 7(white) /5", "11: 3/5(short)", "2: 1(white) /1"}));
    // One short line is enough to lock crafting: draft 11 has 3 of 5, although 23 has 7 of 5 and
    // wood has exactly the 1 it needs.
    EXPECT_FALSE(window->CraftButton()->Interactable());

    EXPECT_EQ(window->TooltipTitleText()->GetText(), "Fine Folios");
    EXPECT_EQ(window->TooltipDescriptionText()->GetText(), "Plans for a fine brig");
    const auto& tab = window->CraftStuffTabButtons().At(kFolioEnhanced);
    const Engine::Vector3 tabPosition = tab->GetTransform()->Position();
    const float tabHeight = tab->GetGameObject()->GetComponent<Engine::RectTransform>()->Size().y;
    Engine::RectTransform* tooltip = window->TooltipTransform();
    Engine::RectTransform* arrow = window->ArrowTransform();
    EXPECT_GT(tooltip->Size().y, 0.0f);
    EXPECT_FLOAT_EQ(tooltip->Position().x, 0.0f);
    // Measured between centres, the distance is half of each height plus the arrow, which leaves a
    // gap of one arrow height between tab and tooltip. With a tab of 100, a tooltip of 60 and an
    // arrow of 10, the tooltip would sit 50 + 30 + 10 = 90 lower.
    EXPECT_FLOAT_EQ(tooltip->Position().y,
                    tabPosition.y - (tabHeight / 2.0f + tooltip->Size().y / 2.0f + arrow->Size().y));
    EXPECT_EQ(arrow->AnchorMin(), (Engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(arrow->Pivot(), (Engine::Vector2{0.5f, 0.0f}));
    // The tooltip stays at x 0, so the arrow carries the tab's x to point at the right one.
    EXPECT_EQ(arrow->AnchoredPosition(), (Engine::Vector2{tabPosition.x, -7.5f}));

    // A repeated tap on the folio on show changes nothing: the same lines stay.
    const Engine::Ref<PriceStuffView> first = window->PriceStuffViews().front();
    tab->GetButton()->Click();
    EXPECT_EQ(window->PriceStuffViews().front(), first);
    EXPECT_EQ(window->PriceStuffGroup()->GetGameObject()->GetChildCount(), 3);

    window->CraftStuffTabButtons().At(kFolioSecret)->GetButton()->Click();
    EXPECT_EQ(Tabs(window), (std::vector<std::string>{"29 2", "41 0 on marked", "17 0"}));
    EXPECT_EQ(Lines(window), std::vector<std::string>{"1: 250(white) /1"});
    EXPECT_FALSE(first);
    // No step has run since the click, so the three old lines must leave the row at once and not
    // linger beside the new one.
    EXPECT_EQ(window->PriceStuffGroup()->GetGameObject()->GetChildCount(), 1);
    EXPECT_TRUE(window->CraftButton()->Interactable());
}

TEST_F(CraftFolioWindowTest, ACraftBuysOneFolioUnderTheLoadingWindowAndBooksItUntilAnIngredientRunsShort) {
    server_.SetReply("stuff/buy", TestSupport::FakeReply::Ok());
    // The folio costs 2 of draft 11 and 100 gold. With 3 and 250 held, one craft is covered and
    // leaves 1 and 150, too few drafts for a second.
    const Engine::Ref<CraftFolioWindow> window = Open(kFolio);
    EXPECT_EQ(Lines(window.Get()), (std::vector<std::string>{"11: 3(white) /2", "1: 250(white) /100"}));
    ASSERT_TRUE(window->CraftButton()->Interactable());

    const int clicks = Clicks();
    window->CraftButton()->Click();
    EXPECT_EQ(Clicks(), clicks + 1);
    // Checked straight after the click, before any step: the loading window must be up while the
    // purchase is still under way.
    EXPECT_NE(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    // The purchase event marks the booking. The holdings, tabs and lines below are read without
    // further waiting, so they must be up to date by then.
    ASSERT_TRUE(RunUntil([&] { return !bought.empty(); }));
    EXPECT_EQ(bought, std::vector<std::string>{"17 x1"});
    EXPECT_EQ(Held(kFolio), 1);
    EXPECT_EQ(Held(E_StuffTypeId::DraftBrig), 1);
    EXPECT_EQ(Held(E_StuffTypeId::Gold), 150);
    EXPECT_EQ(Tabs(window.Get()), (std::vector<std::string>{"29 2", "41 0", "17 1 on marked"}));
    EXPECT_EQ(window->CraftStuffTabButtons().At(kFolio)->CountText()->GetColor(), Engine::Color::White());
    EXPECT_EQ(Lines(window.Get()), (std::vector<std::string>{"11: 1/2(short)", "1: 150(white) /100"}));
    // Gold would still cover another craft with 150 of 100, but drafts are down to 1 of 2, so the
    // button locks itself after the purchase.
    EXPECT_FALSE(window->CraftButton()->Interactable());
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<LoadingWindow>() == nullptr; }));
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(Manager()->GetInTurn<ErrorWindow>(), nullptr);

    const auto requests = server_.RequestsTo("stuff/buy");
    // Stops the test if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].FormValue("stuff_type_id"), "17");
    EXPECT_EQ(requests[0].FormValue("count"), "1");
}

TEST_F(CraftFolioWindowTest, ARefusalShowsItsErrorAndBooksNothing) {
    server_.SetReply("stuff/buy", TestSupport::FakeReply::Refusal(404, "no such folio"));
    const Engine::Ref<CraftFolioWindow> window = Open(kFolioSecret);
    // Taken before the click, so the refusal can be shown to leave the ingredient lines exactly as
    // they were.
    const std::vector<std::string> lines = Lines(window.Get());
    window->CraftButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return Manager()->GetInTurn<ErrorWindow>() != nullptr; }));
    const Engine::Ref<ErrorWindow> error = Manager()->GetInTurn<ErrorWindow>();
    EXPECT_EQ(error->TitleText()->GetText(), "Error 404");
    EXPECT_EQ(error->GetTimer(), nullptr);
    // The checks that follow expect nothing to have happened, so a late booking is first given
    // time to appear.
    Settle();
    EXPECT_EQ(bought, std::vector<std::string>{});
    EXPECT_EQ(Held(kFolioSecret), 0);
    EXPECT_EQ(Held(E_StuffTypeId::Gold), 250);
    EXPECT_EQ(Lines(window.Get()), lines);
    EXPECT_EQ(Tabs(window.Get()), (std::vector<std::string>{"29 2", "41 0 on marked", "17 0"}));
    EXPECT_EQ(Manager()->GetInTurn<LoadingWindow>(), nullptr);
    // One entry in the whole list also shows that the refused purchase was neither repeated nor
    // followed by another call.
    EXPECT_EQ(Paths(), std::vector<std::string>{"stuff/buy"});

    // Its close request hides it at once; the crafting window stays as it was.
    error->OkButton()->Click();
    EXPECT_FALSE(error);
    EXPECT_TRUE(window->IsActive());
    // The gold is untouched, so the player can try the same craft again from the open window.
    EXPECT_TRUE(window->CraftButton()->Interactable());
}

}  // namespace
}  // namespace WindowsTest
