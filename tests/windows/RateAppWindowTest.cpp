// The rate-app prompt: stars and vote, the complaint's reasons and text, the reward row and the
// collect button, with the panels switched only by the opener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "support/LogCapture.h"
#include "ui/pages/TabButton.h"
#include "ui/WindowTestFixture.h"
#include "ui/widgets/Checkbox.h"
#include "ui/widgets/CheckboxWithInput.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/account/RateAppWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::RateAppWindow;
using Ornavel::UI::Window::RewardItemList;

// The views of the reward rows: a name that says which template made it, so an emptied name shows.
void RegisterRewardViews() {
    // Only the two kinds that Promised hands out get a template.
    for (const E_ReceivedItemType kind : {E_ReceivedItemType::Exp, E_ReceivedItemType::BattlePoints}) {
        const std::string path =
            "ReceivedItemViews/ReceivedItemView_" + std::to_string(static_cast<int>(kind));
        // The factory fills in just the name and passes null for the other parts of the view,
        // since the tests read nothing else from it.
        Engine::Resources::RegisterTemplate(path, [] {
            Engine::GameObject* root = Engine::GameObject::Create("RewardView");
            Engine::Text* name = Engine::UiBuilder::CreateText(root, "Name", "template name");
            root->AddComponent<Ornavel::UI::ReceivedItemView>()->SetParts(nullptr, name, nullptr, nullptr);
            return root;
        });
    }
}

class RateAppWindowTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override { RegisterRewardViews(); }

    // The base fixture comes first because the window is loaded through its manager. The three
    // answers of the window then go into one log, so a test can check their order as well as that
    // nothing was sent.
    void SetUp() override {
        MainScene::SetUp();
        window_ = Manager()->LoadWindow<RateAppWindow>();
        ASSERT_TRUE(window_);
        window_->onVote.Subscribe([this](int stars) { log_.Add("vote " + std::to_string(stars)); });
        // Writes the reasons in the order received and puts the text in quotes, so reasons 0 and 1
        // with "too few ships" become: complain 0 1 "too few ships". An empty text would still
        // show as a pair of quotes.
        window_->onComplain.Subscribe([this](const std::vector<int>& reasons, const std::string& text) {
            std::string line = "complain";
            for (const int reason : reasons) {
                line += ' ';
                line += std::to_string(reason);
            }
            log_.Add(line + " \"" + text + "\"");
        });
        window_->onRewardCollect.Subscribe([this] { log_.Add("collect"); });
    }

    // One item of each kind that has a registered view, so a complete row holds two views.
    static RewardItemList Promised() {
        return {std::make_shared<ReceivedItem>(E_ReceivedItemType::Exp, 0, 50),
                std::make_shared<ReceivedItem>(E_ReceivedItemType::BattlePoints, 0, 7)};
    }

    // Uses the Show that takes the rewards; the one without them is refused, as the last test
    // checks.
    void ShowVote() {
        window_->Show(Promised(), false);
        runner.Step();
    }
    // Clicks and lets one step pass, so that callers see the state after the click. A locked
    // button can be pressed as well, which is how the tests show that it sends nothing.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Click();
        runner.Step();
    }
    // Stars are numbered from 1 and the list from 0, so PressStar(3) presses the button at index
    // 2. PressReason takes the index itself.
    void PressStar(int number) { Press(window_->VoteState()->RateButtons()[number - 1]->GetButton()); }
    void PressReason(int index) { Press(window_->ComplainState()->ReasonCheckboxes()[index]->GetButton()); }

    // One flag for each star in list order, so three stars out of five read true, true, true,
    // false, false.
    std::vector<bool> LitStars() const {
        std::vector<bool> lit;
        for (const auto& star : window_->VoteState()->RateButtons()) {
            lit.push_back(star->IsOn());
        }
        return lit;
    }
    // Which panels are visible: vote, complaint, reward.
    std::vector<bool> Panels() const {
        return {window_->VoteState()->GetGameObject()->IsActiveSelf(),
                window_->ComplainState()->GetGameObject()->IsActiveSelf(),
                window_->RewardState()->GetGameObject()->IsActiveSelf()};
    }

    Engine::Ref<RateAppWindow> window_;
    WindowTest::EventLog log_;
};

// Starts with no star, where the vote is locked, then goes up to three and down to one. The vote
// sent must carry the last choice.
TEST_F(RateAppWindowTest, AStarLightsTheStarsUpToItAndUnlocksTheVote) {
    ShowVote();
    ASSERT_EQ(window_->VoteState()->RateButtons().size(), 5u);
    Engine::Button* vote = window_->VoteState()->VoteButton();
    EXPECT_FALSE(vote->Interactable()) << "no vote of 0 stars can be sent";
    Press(vote);
    EXPECT_TRUE(log_.Names().empty());

    PressStar(3);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(vote->Interactable());
    // A lower star takes back the higher ones: stars 2 and 3 go dark again.
    PressStar(1);
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(window_->VoteState()->Stars(), 1);

    // Read just before the press, so the clicks on the stars do not count.
    const int clicks = Clicks();
    Press(vote);
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"vote 1"}));
    EXPECT_EQ(Clicks(), clicks + 1);
    // The window decides nothing: the vote stays on screen until the opener switches.
    EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false}));
}

// The test plays the opener and switches to the complaint panel itself. What is sent must follow
// the order of the reasons on the panel, not the order in which they were ticked.
TEST_F(RateAppWindowTest, TheComplaintSendsTheTickedReasonsInOrderWithTheFreeText) {
    ShowVote();
    window_->SetComplainWindowState();
    runner.Step();
    EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false}));
    Engine::Button* send = window_->ComplainState()->ComplainButton();
    // The text goes in before a reason is ticked, which shows that the button depends on the
    // reasons alone.
    window_->ComplainState()->ExtraReasonCheckbox()->InputField()->SetText("too few ships");
    runner.Step();
    EXPECT_FALSE(send->Interactable()) << "free text alone is no complaint";

    // The ticked set goes from {3} to {1, 3}, {1} and {0, 1}. It is never empty after a step, so
    // the send button has to stay usable throughout, also when reason 3 is taken back.
    const struct {
        int reason;
        bool ticked;
    } steps[] = {{3, true}, {1, true}, {3, false}, {0, true}};
    for (const auto& step : steps) {
        PressReason(step.reason);
        EXPECT_EQ(window_->ComplainState()->ReasonCheckboxes()[step.reason]->IsChecked(), step.ticked)
            << "reason " << step.reason;
        EXPECT_TRUE(send->Interactable());
    }
    Press(send);
    // Reason 1 was ticked before reason 0, yet 0 comes first, and the unticked 3 is absent.
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"complain 0 1 \"too few ships\""}));
    EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false}));

    // Unticking the last reason locks the send button again.
    PressReason(0);
    PressReason(1);
    EXPECT_FALSE(send->Interactable());
}

// Follows the reward row through the three panels. The vote panel enlarges its views to 1.2 with a
// spacing of 75, the complaint panel keeps them at 1.0 with 25, and both blank the name that the
// template brought along.
TEST_F(RateAppWindowTest, RewardRowsShowEveryItemNamelessAtThePanelsScale) {
    ShowVote();
    // Describes each child of the group as its quoted name and its scale cut to three characters:
    // 1.2 prints as "1.200000" and is kept as "1.2". Each child must carry a ReceivedItemView.
    const auto row = [](Engine::HorizontalLayoutGroup* group) {
        std::vector<std::string> views;
        Engine::Transform* transform = group->GetTransform();
        for (int i = 0; i < transform->GetChildCount(); ++i) {
            Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
            const auto* view = child->GetComponent<Ornavel::UI::ReceivedItemView>();
            views.push_back("\"" + view->NameText()->GetText() + "\" x" +
                            std::to_string(child->GetTransform()->LocalScale().x).substr(0, 3));
        }
        return views;
    };
    EXPECT_EQ(row(window_->VoteState()->RewardsGroup()),
              (std::vector<std::string>{"\"\" x1.2", "\"\" x1.2"}));
    EXPECT_FLOAT_EQ(window_->VoteState()->RewardsGroup()->Spacing(), 75.0f);

    window_->SetComplainWindowState();
    EXPECT_EQ(row(window_->ComplainState()->RewardsGroup()),
              (std::vector<std::string>{"\"\" x1.0", "\"\" x1.0"}));
    EXPECT_FLOAT_EQ(window_->ComplainState()->RewardsGroup()->Spacing(), 25.0f);

    // The server may grant nothing: the row is empty and the reward can still be collected.
    window_->SetRewardWindowState({});
    runner.Step();
    EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(row(window_->RewardState()->RewardsGroup()).empty());
    Engine::Button* collect = window_->RewardState()->CollectButton();
    EXPECT_TRUE(collect->GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(collect->Interactable());
    Press(collect);
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"collect"}));
}

// While the window is disabled its panels can still be switched, but presses on vote and collect
// do not reach the subscribers.
TEST_F(RateAppWindowTest, AnswersReachTheOpenerOnlyWhileTheWindowIsEnabled) {
    ShowVote();
    PressStar(5);
    window_->SetEnabled(false);
    Press(window_->VoteState()->VoteButton());
    window_->SetRewardWindowState(Promised());
    runner.Step();
    Press(window_->RewardState()->CollectButton());
    EXPECT_TRUE(log_.Names().empty());

    // Enabling replays nothing: the vote of 5 stars and the first collect stay lost, and just the
    // new press is logged.
    window_->SetEnabled(true);
    Press(window_->RewardState()->CollectButton());
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"collect"}));
}

// The Show without rewards comes from the common window interface. It must leave the window
// inactive and say why in the log.
TEST_F(RateAppWindowTest, ThePlainShowIsRefused) {
    // Created before the call, because it has to be listening when the message is written.
    TestSupport::LogCapture log;
    window_->Show(false);
    EXPECT_FALSE(window_->IsActive());
    EXPECT_TRUE(log.Contains("Use another Show"));
}

}  // namespace
}  // namespace WindowsTest
