// The draft selection window: the initial candidate, the remembered default, the select button
// and the add button of a missing folio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StuffCatalogue.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "ui/pages/TabGroup.h"
#include "ui/WindowTestFixture.h"
#include "windows/rewards/StuffTabButton.h"
#include "windows/rewards/SelectDraftWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::SelectDraftWindow;
using Ornavel::UI::Window::SelectDraft::StuffTabButton;

// The numbers recur in plain form below: as tab indices, at the end of text keys and in the
// recorded events such as "select 11".
constexpr E_StuffTypeId kUsual = E_StuffTypeId::DraftBrig;             // 11
constexpr E_StuffTypeId kEnhanced = E_StuffTypeId::DraftBrigEnhanced;  // 23
constexpr E_StuffTypeId kSecret = E_StuffTypeId::DraftBrigSecret;      // 35
constexpr E_StuffTypeId kFolio = E_StuffTypeId::FolioBrig;             // 17

// Kinds 11 and 35 have a name and a description. Kind 23 has neither, so the case that opens on it
// expects the bare key stuff_name_23 in the title.
constexpr const char* kDraftTexts =
    "stuff_group_3 ~ Drafts\n"
    "stuff_group_4 ~ Folios\n"
    "stuff_subgroup_3_1 ~ Plain\n"
    "stuff_subgroup_4_1 ~ Plain\n"
    "stuff_name_11 ~ Brig\n"
    "stuff_name_35 ~ Secret brig\n"
    "stuff_description_11 ~ Builds a brig\n"
    "stuff_description_35 ~ Builds a secret brig\n";

class SelectDraftWindowTest : public WindowTest::MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kDraftTexts);
    }

    // The candidates in the order enhanced, usual, folio, secret; the given counts are not the
    // player's, so the tabs must read the store.
    SelectDraftWindow* Open(const Holding& held, E_StuffTypeId remembered) {
        // The store lists the kinds in another order than the candidates below, so a test of the
        // tab order can tell which of the two the window follows. It is filled before the window
        // opens, as the window reads it.
        SetStore({Draft(kUsual, {3}), Draft(kEnhanced, {3}), Draft(kSecret, {3}),
                  Folio(kFolio, 30, {3}, Price({{E_StuffTypeId::Gold, 1}}))},
                 held);
        Ornavel::StuffMap candidates;
        for (const E_StuffTypeId kind : {kEnhanced, kUsual, kFolio, kSecret}) {
            candidates.Set(kind, std::make_shared<Ornavel::Stuff>(kind, 99));
        }
        SelectDraftWindow* window = Manager()->LoadWindow<SelectDraftWindow>();
        // All three events are subscribed before Show, so a report made while opening would be
        // recorded too; the first test checks that there is none.
        window->onSelectButtonClicked.Subscribe([this](E_StuffTypeId kind) { Record("select", kind); });
        window->onRememberChoiceChanged.Subscribe([this](E_StuffTypeId kind) { Record("remember", kind); });
        window->onAddButtonClicked.Subscribe([this](E_StuffTypeId kind) { Record("add", kind); });
        window->Show(candidates, remembered, false);
        // Gives the window its first frame, so the tests can press its buttons right after Open
        // returns.
        runner.Step();
        return window;
    }

    void Record(const char* what, E_StuffTypeId kind) {
        // Writes the number of click sounds so far into the event, as in "add 17 after 5 clicks".
        // This shows not just what was reported but whether the sound came before the report.
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(kind)) + " after " +
                         std::to_string(Clicks()) + " clicks");
    }

    // Collects over every window opened in one test, so a test with several rounds has to clear it
    // or expect it to stay empty.
    std::vector<std::string> events;
};

TEST_F(SelectDraftWindowTest, ItOpensOnTheRememberedKindWhenHeldElseOnTheFirstHeldElseOnTheFirst) {
    struct Case {
        const char* what;
        Holding held;
        E_StuffTypeId remembered;
        E_StuffTypeId initial;
        bool toggle;
        bool select;
        std::string title;
    };
    // The candidates run 23, 11, 17, 35. With 23 remembered but 11 and 35 held, the window opens
    // on 11, the first held one. With nothing held it opens on 23, the first of all, although 35
    // is remembered, and selecting is disabled.
    const std::vector<Case> cases = {
        {"remembered and held",
         {{kUsual, 2}, {kSecret, 4}},
         kSecret,
         kSecret,
         true,
         true,
         "Plain Drafts Secret brig"},
        {"remembered, not held",
         {{kUsual, 2}, {kSecret, 4}},
         kEnhanced,
         kUsual,
         false,
         true,
         "Plain Drafts Brig"},
        {"nothing remembered",
         {{kSecret, 1}},
         E_StuffTypeId::None,
         kSecret,
         false,
         true,
         "Plain Drafts Secret brig"},
        {"none held", {}, kSecret, kEnhanced, false, false, "Plain Drafts stuff_name_23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectDraftWindow* window = Open(c.held, c.remembered);
        EXPECT_EQ(window->SelectTypeId(), c.initial);
        // The remembered kind is kept even when the window had to open on another one; just the
        // toggle shows off then.
        EXPECT_EQ(window->RememberTypeId(), c.remembered);
        // A tab's index is the number of its kind, not its place in the row: opening on the usual
        // draft makes the active index 11.
        EXPECT_EQ(window->GetTabGroup()->ActiveTabIndex(), static_cast<int>(c.initial));
        EXPECT_TRUE(window->GetTab(c.initial)->OnGO()->IsActiveSelf());
        EXPECT_EQ(window->RememberChoiceToggle()->IsOn(), c.toggle);
        EXPECT_EQ(window->SelectButton()->Interactable(), c.select);
        EXPECT_EQ(window->TitleText()->GetText(), c.title);
        EXPECT_EQ(window->DescriptionText()->GetText(),
                  Ornavel::Core::Localization::Instance()->Get("stuff_description_" +
                                                               std::to_string(static_cast<int>(c.initial))));
        // The tabs keep the candidates' order and show what the player holds.
        std::vector<std::string> tabs;
        for (const auto& [index, tab] : window->GetTabGroup()->TabButtons()) {
            // The entry is the index and the shown count, such as "11 2". The cast relies on this
            // window filling its group with StuffTabButton objects.
            tabs.push_back(std::to_string(index) + " " +
                           static_cast<StuffTabButton*>(tab.Get())->CountText()->GetText());
        }
        EXPECT_EQ(tabs.size(), 4u);
        // Just the index part is compared, so the held count of the case does not matter here.
        EXPECT_EQ(tabs.front().substr(0, 3), "23 ");
        EXPECT_EQ(tabs.back().substr(0, 3), "35 ");
        EXPECT_EQ(events, std::vector<std::string>{});
        window->Hide(false);
    }
}

TEST_F(SelectDraftWindowTest, TheToggleRemembersTheKindOnShowAndUncheckingReportsNone) {
    SelectDraftWindow* window = Open({{kUsual, 2}, {kSecret, 4}}, kSecret);
    // The baseline is taken after opening, so the expected events count from here whatever was
    // clicked before.
    const int clicks = Clicks();
    // Setting the toggle from code goes the same way as a press: it makes the click sound first
    // and then reports kind 0, which is None.
    window->RememberChoiceToggle()->SetIsOn(false);
    EXPECT_EQ(window->RememberTypeId(), E_StuffTypeId::None);
    window->GetTab(kUsual)->GetButton()->Click();
    EXPECT_EQ(window->SelectTypeId(), kUsual);
    EXPECT_FALSE(window->RememberChoiceToggle()->IsOn());
    window->RememberChoiceToggle()->SetIsOn(true);
    EXPECT_EQ(window->RememberTypeId(), kUsual);
    // Another tab shows the toggle off without reporting anything; back on the remembered one it is on.
    window->GetTab(kSecret)->GetButton()->Click();
    EXPECT_FALSE(window->RememberChoiceToggle()->IsOn());
    window->GetTab(kUsual)->GetButton()->Click();
    EXPECT_TRUE(window->RememberChoiceToggle()->IsOn());
    // Three tab clicks and two toggle changes leave two events, so switching tabs moves the toggle
    // without a report. The second event has just one more click than the first although a tab was
    // clicked in between, so a tab click makes no click sound.
    EXPECT_EQ(events,
              (std::vector<std::string>{"remember 0 after " + std::to_string(clicks + 1) + " clicks",
                                        "remember 11 after " + std::to_string(clicks + 2) + " clicks"}));
}

TEST_F(SelectDraftWindowTest, SelectReportsTheKindOnShowWithoutASoundAndOnlyHeldKindsCanBeSelected) {
    const Engine::Ref<SelectDraftWindow> window = Open({{kUsual, 2}}, E_StuffTypeId::None);
    const int clicks = Clicks();
    // The event is expected with an unchanged click count, so this button stays silent, unlike the
    // toggle and the add button.
    window->SelectButton()->Click();
    window->GetTab(kEnhanced)->GetButton()->Click();
    EXPECT_FALSE(window->SelectButton()->Interactable());
    // Pressing the disabled button must add nothing; the single event expected below is from the
    // first press.
    window->SelectButton()->Click();
    EXPECT_EQ(events, std::vector<std::string>{"select 11 after " + std::to_string(clicks) + " clicks"});

    // Hiding drops the select subscribers only.
    events.clear();
    // Goes back to the held kind, so the select button is enabled again and the silence after the
    // hide can be put down to the dropped subscribers.
    window->GetTab(kUsual)->GetButton()->Click();
    window->Hide(true);
    // The animated hide has had no frames to run, so the window must still exist for the presses
    // below.
    ASSERT_TRUE(window);
    window->SelectButton()->Click();
    window->RememberChoiceToggle()->SetIsOn(true);
    // The select press leaves no event and the toggle still reports, so one event remains and it
    // is the remembered kind 11.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front().substr(0, 11), "remember 11");
}

TEST_F(SelectDraftWindowTest, OnlyAFolioThatIsNotHeldOffersMore) {
    struct Case {
        const char* what;
        Holding held;
        bool folioAdd;
    };
    // In the first case the usual draft is held and the enhanced one is not; in the second neither
    // is. The checks on the drafts below therefore cover both states.
    for (const Case& c :
         {Case{"folio missing", {{kUsual, 1}}, true}, Case{"folio held", {{kFolio, 1}}, false}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        SelectDraftWindow* window = Open(c.held, E_StuffTypeId::None);
        EXPECT_EQ(Shown(window->GetTab(kFolio)->AddButton()), c.folioAdd);
        // Drafts never offer more, held or not.
        EXPECT_FALSE(Shown(window->GetTab(kEnhanced)->AddButton()));
        EXPECT_FALSE(Shown(window->GetTab(kUsual)->AddButton()));
        const StuffTabButton* folio = window->GetTab(kFolio);
        EXPECT_EQ(folio->IsEnough(), !c.folioAdd);
        // A folio that is not held is dimmed to an alpha of 0.4 and its count is coloured; a held
        // one has full alpha and a white count.
        EXPECT_FLOAT_EQ(folio->IconImage()->GetColor().a, c.folioAdd ? 0.4f : 1.0f);
        EXPECT_EQ(folio->CountText()->GetColor(),
                  c.folioAdd ? Engine::Color::FromBytes(255, 118, 49) : Engine::Color::White());
        if (c.folioAdd) {
            const int clicks = Clicks();
            // The event carries one click more than the baseline, so the sound is played before
            // the add request is reported.
            window->GetTab(kFolio)->AddButton()->Click();
            EXPECT_EQ(events,
                      std::vector<std::string>{"add 17 after " + std::to_string(clicks + 1) + " clicks"});
        }
        window->Hide(false);
    }
}

}  // namespace
}  // namespace WindowsTest
