// The reward choice window: options as tabs in the stuff type's order, none chosen at first;
// one owned choice stuff confirms at the tap, several open the count panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StuffCatalogue.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "ui/pages/TabGroup.h"
#include "ui/WindowTestFixture.h"
#include "windows/rewards/ReceivedItemChoiceWindow.h"
#include "windows/rewards/ReceivedItemChoiceTabButton.h"

namespace WindowsTest {
namespace {

using Ornavel::ChoiceStuffType;
using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::ReceivedItemChoiceWindow;
using Ornavel::UI::Window::SelectDraft::ReceivedItemChoiceTabButton;

// SetUp appends these to the shared test texts, and the assertions compare against them literally,
// so a changed wording here needs the same change in the tests. The {0} takes what remains after
// the chosen count: with 5 owned and 1 chosen the label reads "4 left".
constexpr const char* kChoiceTexts =
    "window_received_item_choice_type ~ Choose a reward\n"
    "window_received_item_choice_count ~ How many?\n"
    "window_received_item_choice_available ~ {0} left\n"
    "stuff_name_1 ~ Gold\n"
    "stuff_name_2 ~ Wood\n"
    "stuff_name_3 ~ Cotton\n"
    "stuff_name_4 ~ Iron\n";

std::shared_ptr<ReceivedItem> StuffItem(E_StuffTypeId kind, int count) {
    return std::make_shared<ReceivedItem>(E_ReceivedItemType::Stuff, static_cast<int>(kind), count);
}

// Builds a choice type whose options keep the order of the list; the order test relies on that.
// The count 10 * id + 5 differs for each id, so a tab showing the wrong item is noticed: id 3
// gives 35, id 0 gives 5.
std::shared_ptr<ChoiceStuffType> Choice(std::initializer_list<std::pair<int, E_StuffTypeId>> options) {
    ChoiceStuffType::SelectableMap map;
    for (const auto& [id, kind] : options) {
        map.Set(id, StuffItem(kind, 10 * id + 5));
    }
    // The type id has to be the one Open puts in the store as owned, or the owned count would
    // belong to another stuff.
    return std::make_shared<ChoiceStuffType>(E_StuffTypeId::OptionalChest, Price({}), Price({}), true,
                                             E_StuffGroup::ChestChoice, 1, 70, std::move(map));
}

// Each test opens the window through Open, taps real buttons and reads the outcome from
// `confirmed`. The number owned, passed to Open, decides which path a tap takes: 1 confirms
// directly, more leads to the count panel.
class ChoiceWindowTest : public WindowTest::MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        Engine::Resources::RegisterAudioClip(Ornavel::UI::TabGroup::kTabSound, 0.1f);
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kChoiceTexts);
    }

    // Holds `owned` choice stuffs of the type and opens the window on it, recording confirmations.
    ReceivedItemChoiceWindow* Open(const std::shared_ptr<ChoiceStuffType>& type, int owned) {
        // The option kinds are stored next to the choice type itself, and only the choice type
        // gets an owned amount.
        SetStore({Plain(E_StuffTypeId::Gold, E_StuffGroup::Resources),
                  Plain(E_StuffTypeId::Wood, E_StuffGroup::Resources),
                  Plain(E_StuffTypeId::Cotton, E_StuffGroup::Resources),
                  Plain(E_StuffTypeId::Iron, E_StuffGroup::Resources), type},
                 {{E_StuffTypeId::OptionalChest, owned}});
        ReceivedItemChoiceWindow* window = Manager()->LoadWindow<ReceivedItemChoiceWindow>();
        // Subscribed before Show, so no confirmation can be missed. The lambda writes into the
        // fixture, which outlives the call to Open.
        window->onConfirmButtonClicked.Subscribe([this](const ReceivedItemChoiceWindow::Choice& choice) {
            std::string entry;
            for (const auto& [id, count] : choice) {
                entry += std::to_string(id) + " x" + std::to_string(count) + " ";
            }
            // The click total is taken inside the callback, so an entry such as "2 x1 after 0
            // clicks" also tells whether a click was counted before the confirmation arrived.
            confirmed.push_back(entry + "after " + std::to_string(Clicks()) + " clicks");
        });
        window->Show(*type, false);
        runner.Step();
        return window;
    }

    // Collects the tabs in child order, so an index into the result is the option's position in
    // the type and not its id: for the options 3, 1, 2, tabs[0] has id 3.
    static std::vector<ReceivedItemChoiceTabButton*> Tabs(ReceivedItemChoiceWindow* window) {
        std::vector<ReceivedItemChoiceTabButton*> tabs;
        Engine::GameObject* content = window->GetTabGroup()->GetGameObject();
        for (int i = 0; i < content->GetChildCount(); ++i) {
            tabs.push_back(content->GetChild(i)->GetComponent<ReceivedItemChoiceTabButton>());
        }
        return tabs;
    }

    // One entry for each confirmation, in order of arrival. GoogleTest builds a new fixture for
    // each test, so it starts empty.
    std::vector<std::string> confirmed;
};

// The ids 3, 1, 2 are deliberately unsorted: a window or map that ordered options by id would list
// 1 first and fail.
TEST_F(ChoiceWindowTest, TheOptionsKeepTheTypesOrderNoneIsChosenAndOneOwnedConfirmsAtTheTap) {
    ReceivedItemChoiceWindow* window =
        Open(Choice({{3, E_StuffTypeId::Wood}, {1, E_StuffTypeId::Gold}, {2, E_StuffTypeId::Iron}}), 1);
    EXPECT_EQ(window->TitleText()->GetText(), "Choose a reward");
    EXPECT_TRUE(Shown(window->ChoosingTypeStateGO()->GetTransform()));
    EXPECT_FALSE(window->ChoosingCountStateGO()->IsActiveSelf());
    const std::vector<ReceivedItemChoiceTabButton*> tabs = Tabs(window);
    ASSERT_EQ(tabs.size(), 3u);
    std::vector<std::string> shown;
    for (const ReceivedItemChoiceTabButton* tab : tabs) {
        // The suffixes appear only on a selected tab, so the bare strings expected below also
        // prove that nothing is on or marked. The number is the item's count, 35 for id 3.
        shown.push_back(std::to_string(tab->Id()) + " " + tab->NameText()->GetText() + " " +
                        std::to_string(tab->GetReceivedItem()->Count()) + (tab->IsOn() ? " on" : "") +
                        (tab->SelectGO()->IsActiveSelf() ? " marked" : ""));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3 Wood 35", "1 Gold 15", "2 Iron 25"}));

    // Read before the tap; the expected entry repeats this same total, so the tap must not have
    // raised it by the time the confirmation arrives.
    const int clicks = Clicks();
    tabs[2]->GetButton()->Click();
    // The tab group sounds its own tap; the confirmation follows at once, with no count panel.
    EXPECT_EQ(confirmed, std::vector<std::string>{"2 x1 after " + std::to_string(clicks) + " clicks"});
    EXPECT_EQ(Audio().CountPlayed("Click2"), 1);
    EXPECT_EQ(window->SelectedStuffIndex(), 2);
    EXPECT_TRUE(tabs[2]->SelectGO()->IsActiveSelf());
    EXPECT_FALSE(window->ChoosingCountStateGO()->IsActiveSelf());
}

// Zero is a valid option id and must not be taken for "nothing chosen"; that state is the tab
// group's UNACTIVE_INDEX, checked before the tap.
TEST_F(ChoiceWindowTest, AnOptionWithTheIdZeroCanBeChosen) {
    ReceivedItemChoiceWindow* window =
        Open(Choice({{0, E_StuffTypeId::Cotton}, {4, E_StuffTypeId::Gold}}), 1);
    EXPECT_EQ(window->GetTabGroup()->ActiveTabIndex(), Ornavel::UI::TabGroup::UNACTIVE_INDEX);
    Tabs(window)[0]->GetButton()->Click();
    EXPECT_EQ(confirmed.size(), 1u);
    // The first five characters hold the id and count, "0 x1 ", and leave the click total out of
    // the comparison.
    EXPECT_EQ(confirmed.front().substr(0, 5), "0 x1 ");
}

// With 5 owned, a tap on a tab only swaps the type state for the count state; the confirmation
// waits for the confirm button.
TEST_F(ChoiceWindowTest, SeveralOwnedOpenTheCountPanelWhichKeepsTheCountWithinWhatIsOwned) {
    ReceivedItemChoiceWindow* window =
        Open(Choice({{3, E_StuffTypeId::Wood}, {1, E_StuffTypeId::Gold}, {2, E_StuffTypeId::Iron}}), 5);
    Tabs(window)[1]->GetButton()->Click();
    EXPECT_EQ(confirmed, std::vector<std::string>{});
    EXPECT_FALSE(window->ChoosingTypeStateGO()->IsActiveSelf());
    EXPECT_TRUE(window->ChoosingCountStateGO()->IsActiveSelf());
    EXPECT_EQ(window->TitleText()->GetText(), "How many?");
    EXPECT_EQ(window->ChosenStuffName()->GetText(), "Gold");
    runner.Step();

    // One action and the state expected right after it. The minus and plus flags tell whether
    // those buttons are shown, not whether they are enabled.
    struct Step {
        std::string action;
        int count;
        std::string available;
        bool minus;
        bool plus;
    };
    // The steps run on one window, each starting from the count the previous one left. Available
    // is 5 minus the count, minus disappears at 1 and plus at 5. Typed input is brought into that
    // range: 9 becomes 5, while 0 and the unreadable "abc" become 1.
    const std::vector<Step> steps = {
        {"open", 1, "4 left", false, true},   {"plus", 2, "3 left", true, true},
        {"plus", 3, "2 left", true, true},    {"plus", 4, "1 left", true, true},
        {"plus", 5, "0 left", true, false},   {"minus", 4, "1 left", true, true},
        {"type 9", 5, "0 left", true, false}, {"type abc", 1, "4 left", false, true},
        {"type 0", 1, "4 left", false, true}, {"type 3", 3, "2 left", true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // "open" matches no branch, so its row checks the panel as it first appears.
        if (step.action == "plus") {
            window->AddButton()->Click();
        } else if (step.action == "minus") {
            window->RemoveButton()->Click();
        } else if (step.action.rfind("type ", 0) == 0) {
            // Skips the five characters of "type " and enters the rest.
            TypeInto(window->GetInputField(), step.action.substr(5));
        }
        EXPECT_EQ(window->SelectedStuffCount(), step.count);
        EXPECT_EQ(window->GetInputField()->GetText(), std::to_string(step.count));
        EXPECT_EQ(window->AvailableText()->GetText(), step.available);
        EXPECT_EQ(Shown(window->RemoveButton()), step.minus);
        EXPECT_EQ(Shown(window->AddButton()), step.plus);
        // The count stays between 1 and 5 after each step, so confirming is possible throughout,
        // even after unreadable input.
        EXPECT_TRUE(window->ConfirmButton()->Interactable());
    }
    const int clicks = Clicks();
    window->ConfirmButton()->Click();
    // The last step left 3 of option 1. Unlike the tab's tap, the confirm button's own click is
    // already counted when the callback runs, hence the plus one.
    EXPECT_EQ(confirmed, std::vector<std::string>{"1 x3 after " + std::to_string(clicks + 1) + " clicks"});
}

TEST_F(ChoiceWindowTest, HidingDropsTheConfirmationsSubscribers) {
    // A Ref rather than a bare pointer, so that the test can ask after Hide whether the window
    // still exists. Two owned keep the tap below from confirming by itself.
    const Engine::Ref<ReceivedItemChoiceWindow> window =
        Open(Choice({{3, E_StuffTypeId::Wood}, {1, E_StuffTypeId::Gold}}), 2);
    Tabs(window.Get())[0]->GetButton()->Click();
    runner.Step();
    window->Hide(true);
    ASSERT_TRUE(window);
    // Pressing the button on the hidden window would still add an entry if the subscription from
    // Open had survived.
    window->ConfirmButton()->Click();
    EXPECT_EQ(confirmed, std::vector<std::string>{});
}

}  // namespace
}  // namespace WindowsTest
