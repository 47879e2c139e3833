/*
 * Runs a rating dialog whose panels take a star vote, a complaint or a reward pick-up. A click
 * goes up in two steps: the button calls its panel, the panel raises an event with the data it
 * gathered, and the window, subscribed from OnEnable to OnDisable, raises its own event for the
 * opener. The window keeps the reward list given to its Show, so the complaint panel can draw it
 * later; the reward panel is handed a list of its own. SetParts must run before a panel is shown,
 * since a part that is not set is skipped silently.
 */
#include "windows/account/RateAppWindow.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/LocalizedText.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/pages/TabButton.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/widgets/Checkbox.h"
#include "ui/widgets/CheckboxWithInput.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window {

namespace {

// The star positions in CreateTemplate are centred for five: the 2.0 subtracted there is (5 - 1) /
// 2, so a new count needs a new offset.
constexpr int kStarCount = 5;
// Also places the extra reason box, one row below the last reason: 220 - 110 * 4 = -220. A fifth
// reason would push it to -330, onto the text field.
constexpr int kReasonCount = 4;

void PlayClick() {
    Core::AudioManager::Instance()->PlaySound(BaseWindow::kClickSound);
}

}  // namespace

// Adds the views directly under the group's transform and sets no positions, as the layout group
// arranges them. Without a group the row is left out and the rest of the panel still works.
void BuildRewardRow(Engine::HorizontalLayoutGroup* rewardsGroup, const RewardItemList& rewardItems,
                    Engine::Vector3 scale) {
    if (rewardsGroup == nullptr) {
        return;
    }
    for (const std::shared_ptr<ReceivedItem>& item : rewardItems) {
        // A null entry, like an item whose view cannot be loaded below, is passed over without a
        // placeholder; the others keep their order.
        if (!item) {
            continue;
        }
        ReceivedItemView* view =
            ReceivedItemResources::LoadReceivedItemView(*item, rewardsGroup->GetTransform());
        if (view == nullptr) {
            continue;
        }
        view->SetName(std::string());
        view->GetTransform()->SetLocalScale(scale);
    }
}

// Vote panel.

void RateAppWindowVoteState::SetParts(Engine::HorizontalLayoutGroup* rewardsGroup,
                                      const std::vector<TabButton*>& rateButtons,
                                      Engine::Button* voteButton) {
    // A star's place in the vector decides its number, so the caller passes the stars from lowest
    // to highest.
    rewardsGroup_ = rewardsGroup;
    rateButtons_.assign(rateButtons.begin(), rateButtons.end());
    voteButton_ = voteButton;
}

void RateAppWindowVoteState::Show(const RewardItemList& rewardItems) {
    GetGameObject()->SetActive(true);
    if (Engine::Button* button = voteButton_.Get()) {
        // Show can run again on the same panel, so the handler is taken off before it is added. It
        // stays attached once, and one click reports one vote.
        button->onClick.Unsubscribe(this, &RateAppWindowVoteState::VoteButton_OnClick);
        button->onClick.Subscribe(this, &RateAppWindowVoteState::VoteButton_OnClick);
    }
    BuildRewardRow(rewardsGroup_.Get(), rewardItems, receivedItemViewScale_);
    // The spacing is read from the public field at each Show, so a changed value takes effect the
    // next time the panel is shown.
    if (Engine::HorizontalLayoutGroup* group = rewardsGroup_.Get()) {
        group->SetSpacing(RewardsSpacing);
    }
    for (std::size_t i = 0; i < rateButtons_.size(); ++i) {
        if (TabButton* star = rateButtons_[i].Get()) {
            // Numbers start at 1 so that a star's index equals the rating it stands for: position
            // 0 gets 1, position 4 gets 5. That leaves 0 to mean no choice.
            star->SetIndex(static_cast<int>(i) + 1);
            star->onClick.Unsubscribe(this, &RateAppWindowVoteState::RateButton_OnClick);
            star->onClick.Subscribe(this, &RateAppWindowVoteState::RateButton_OnClick);
        }
    }
}

// Only deactivates the object; the button subscriptions and the panel's event subscribers stay in
// place.
void RateAppWindowVoteState::Hide() {
    GetGameObject()->SetActive(false);
}

void RateAppWindowVoteState::RateButton_OnClick(int number) {
    PlayClick();
    SetStars(number);
}

// The single place where the rating changes: the stored value, the vote button and the lit stars
// are updated together so they cannot disagree.
void RateAppWindowVoteState::SetStars(int value) {
    stars_ = value;
    if (Engine::Button* button = voteButton_.Get()) {
        button->SetInteractable(value > 0);
    }
    for (std::size_t i = 0; i < rateButtons_.size(); ++i) {
        if (TabButton* star = rateButtons_[i].Get()) {
            // The position counts from 0 while the value is a count, hence the strict comparison:
            // a value of 3 lights positions 0, 1 and 2. Every star is set each time, so going from
            // 5 down to 3 also switches the last two off.
            star->SetIsOn(static_cast<int>(i) < value);
        }
    }
}

// Sends the stored rating without testing it; a rating of 0 is held back by the button, which
// CreateTemplate disables and SetStars enables.
void RateAppWindowVoteState::VoteButton_OnClick() {
    PlayClick();
    onVoteButtonClick.Raise(stars_);
}

void RateAppWindowVoteState::OnDestroy() {
    onVoteButtonClick.Clear();
}

// Complaint panel.

void RateAppWindowComplainState::SetParts(Engine::HorizontalLayoutGroup* rewardsGroup,
                                          const std::vector<Checkbox*>& reasonCheckboxes,
                                          CheckboxWithInput* extraReasonCheckbox,
                                          Engine::Button* complainButton) {
    // A box's place in the vector becomes the reason number that subscribers receive, so
    // reordering the boxes changes the meaning of a report.
    rewardsGroup_ = rewardsGroup;
    reasonCheckboxes_.assign(reasonCheckboxes.begin(), reasonCheckboxes.end());
    extraReasonCheckbox_ = extraReasonCheckbox;
    complainButton_ = complainButton;
}

// Starts a fresh complaint each time: the list is emptied and the boxes unticked before the button
// state is worked out from the list.
void RateAppWindowComplainState::Show(const RewardItemList& rewardItems) {
    GetGameObject()->SetActive(true);
    if (Engine::Button* button = complainButton_.Get()) {
        button->onClick.Unsubscribe(this, &RateAppWindowComplainState::ComplainButton_OnClick);
        button->onClick.Subscribe(this, &RateAppWindowComplainState::ComplainButton_OnClick);
    }
    BuildRewardRow(rewardsGroup_.Get(), rewardItems, receivedItemViewScale_);
    if (Engine::HorizontalLayoutGroup* group = rewardsGroup_.Get()) {
        group->SetSpacing(RewardsSpacing);
    }
    reasonsList_.clear();
    for (std::size_t k = 0; k < reasonCheckboxes_.size(); ++k) {
        Checkbox* box = reasonCheckboxes_[k].Get();
        // A missing box is skipped but still uses up its index, so the remaining boxes keep their
        // reason numbers.
        if (box == nullptr) {
            continue;
        }
        // The listeners are added on the first Show only. A second listener on a box would toggle
        // it twice per click, leaving it as it was.
        if (!reasonsWired_) {
            // Captured by value, so each box reports its own position.
            const int index = static_cast<int>(k);
            box->CustomAddListener([this, index] { ReasonCheckbox_OnClick(index); });
        }
        box->SetState(false);
    }
    // Set after the loop, because setting it inside would leave every box after the first without
    // a listener.
    reasonsWired_ = true;
    UpdateComplainButton();
}

void RateAppWindowComplainState::Hide() {
    GetGameObject()->SetActive(false);
}

// Flips the box and keeps reasonsList_ in step with it, so that list holds exactly the ticked
// reasons.
void RateAppWindowComplainState::ReasonCheckbox_OnClick(int index) {
    // Only the upper bound is tested, since the listeners pass loop positions, which are never
    // negative.
    Checkbox* box =
        index < static_cast<int>(reasonCheckboxes_.size()) ? reasonCheckboxes_[index].Get() : nullptr;
    if (box == nullptr) {
        return;
    }
    if (box->IsChecked()) {
        box->SetState(false);
        // Erases by value, not by position: with {2, 0} in the list, unticking reason 0 leaves
        // {2}.
        std::erase(reasonsList_, index);
    } else {
        box->SetState(true);
        // Guards against duplicates, so a reason is reported once at most.
        if (std::find(reasonsList_.begin(), reasonsList_.end(), index) == reasonsList_.end()) {
            reasonsList_.push_back(index);
        }
    }
    UpdateComplainButton();
}

// Only the numbered reasons count here: free text alone does not make the button usable.
void RateAppWindowComplainState::UpdateComplainButton() {
    if (Engine::Button* button = complainButton_.Get()) {
        button->SetInteractable(!reasonsList_.empty());
    }
}

void RateAppWindowComplainState::ComplainButton_OnClick() {
    PlayClick();
    // Ticks are stored in click order, so 3, 0, 2 goes out as 0, 2, 3. The sort is done in place,
    // so the stored list keeps that order afterwards.
    std::sort(reasonsList_.begin(), reasonsList_.end());
    const CheckboxWithInput* extra = extraReasonCheckbox_.Get();
    // Without the extra box the complaint still goes out, with an empty text.
    const std::string text = extra != nullptr ? extra->GetInputTextValue() : std::string();
    // The event passes the list by reference, so a copy is sent: a subscriber that shows this
    // panel again would clear reasonsList_ during the call.
    const std::vector<int> reasons = reasonsList_;
    onComplainButtonClick.Raise(reasons, text);
}

void RateAppWindowComplainState::OnDestroy() {
    onComplainButtonClick.Clear();
}

// Reward panel.

void RateAppWindowRewardState::SetParts(Engine::HorizontalLayoutGroup* rewardsGroup,
                                        Engine::Button* collectButton) {
    rewardsGroup_ = rewardsGroup;
    collectButton_ = collectButton;
}

// Enabling can happen many times, so the flag keeps the click handler from being attached twice.
// The other two panels attach theirs in Show instead.
void RateAppWindowRewardState::OnEnable() {
    if (collectWired_) {
        return;
    }
    if (Engine::Button* button = collectButton_.Get()) {
        button->onClick.Subscribe(this, &RateAppWindowRewardState::CollectButton_OnClick);
        // Set only once a button was found, so an enable that comes before SetParts leaves the
        // wiring to a later one.
        collectWired_ = true;
    }
}

void RateAppWindowRewardState::Show(const RewardItemList& rewardItems) {
    GetGameObject()->SetActive(true);
    BuildRewardRow(rewardsGroup_.Get(), rewardItems, receivedItemViewScale_);
}

void RateAppWindowRewardState::Hide() {
    GetGameObject()->SetActive(false);
}

void RateAppWindowRewardState::CollectButton_OnClick() {
    PlayClick();
    onCollectButtonClick.Raise();
}

void RateAppWindowRewardState::OnDestroy() {
    onCollectButtonClick.Clear();
}

// The window.

void RateAppWindow::Show(bool /*animation*/) {
    // The base Show is not called, so apart from the log entry the window stays as it was.
    Base::Log::Warning("RateAppWindow", "Use another Show");
}

void RateAppWindow::Show(const RewardItemList& rewardItems, bool animation) {
    // The qualified name matters: a plain Show(animation) would pick the overload above and only
    // log the warning.
    BaseWindow::Show(animation);
    // Copies the list but shares the items, so the complaint panel can draw them after the
    // caller's list is gone. It must come before the vote panel is shown, which reads this member.
    rewardItems_ = rewardItems;
    if (RateAppWindowVoteState* vote = voteState_.Get()) {
        vote->Show(rewardItems_);
    }
    if (RateAppWindowComplainState* complain = complainState_.Get()) {
        complain->Hide();
    }
    if (RateAppWindowRewardState* reward = rewardState_.Get()) {
        reward->Hide();
    }
}

// Uses the list stored by Show; called before that, it gives a complaint panel with an empty
// reward row.
void RateAppWindow::SetComplainWindowState() {
    if (RateAppWindowComplainState* complain = complainState_.Get()) {
        complain->Show(rewardItems_);
    }
    if (RateAppWindowVoteState* vote = voteState_.Get()) {
        vote->Hide();
    }
    if (RateAppWindowRewardState* reward = rewardState_.Get()) {
        reward->Hide();
    }
}

// Draws the list passed in and leaves rewardItems_ alone, so the promised reward and the granted
// one can differ.
void RateAppWindow::SetRewardWindowState(const RewardItemList& rewardItems) {
    if (RateAppWindowRewardState* reward = rewardState_.Get()) {
        reward->Show(rewardItems);
    }
    if (RateAppWindowVoteState* vote = voteState_.Get()) {
        vote->Hide();
    }
    if (RateAppWindowComplainState* complain = complainState_.Get()) {
        complain->Hide();
    }
}

// Each subscription needs its match in OnDisable; without it, the next enable would subscribe the
// handler again.
void RateAppWindow::OnEnable() {
    DefaultAnimationWindow::OnEnable();
    if (RateAppWindowVoteState* vote = voteState_.Get()) {
        vote->onVoteButtonClick.Subscribe(this, &RateAppWindow::VoteState_OnVoteButtonClick);
    }
    if (RateAppWindowComplainState* complain = complainState_.Get()) {
        complain->onComplainButtonClick.Subscribe(this, &RateAppWindow::ComplainState_OnComplainButtonClick);
    }
    if (RateAppWindowRewardState* reward = rewardState_.Get()) {
        reward->onCollectButtonClick.Subscribe(this, &RateAppWindow::RewardState_OnCollectButtonClick);
    }
}

// Undoes OnEnable in reverse: the window's own subscriptions go first, the base class last.
void RateAppWindow::OnDisable() {
    if (RateAppWindowVoteState* vote = voteState_.Get()) {
        vote->onVoteButtonClick.Unsubscribe(this, &RateAppWindow::VoteState_OnVoteButtonClick);
    }
    if (RateAppWindowComplainState* complain = complainState_.Get()) {
        complain->onComplainButtonClick.Unsubscribe(this,
                                                    &RateAppWindow::ComplainState_OnComplainButtonClick);
    }
    if (RateAppWindowRewardState* reward = rewardState_.Get()) {
        reward->onCollectButtonClick.Unsubscribe(this, &RateAppWindow::RewardState_OnCollectButtonClick);
    }
    DefaultAnimationWindow::OnDisable();
}

// With no listener the answer is dropped and the panel stays as it is, since switching is left to
// the opener.
void RateAppWindow::VoteState_OnVoteButtonClick(int stars) {
    if (onVote.HasListeners()) {
        onVote.Raise(stars);
    }
}

// The list refers to a local copy in the panel's click handler, so a subscriber that needs it
// after the call must copy it.
void RateAppWindow::ComplainState_OnComplainButtonClick(const std::vector<int>& reasons,
                                                        const std::string& text) {
    if (onComplain.HasListeners()) {
        onComplain.Raise(reasons, text);
    }
}

void RateAppWindow::RewardState_OnCollectButtonClick() {
    if (onRewardCollect.HasListeners()) {
        onRewardCollect.Raise();
    }
}

namespace {

// Centre alignment keeps the row in the middle for one item or several. Spacing is not set here.
Engine::HorizontalLayoutGroup* CreateRewardsGroup(Engine::GameObject* panel, Engine::Vector2 position) {
    Engine::RectTransform* rect =
        Engine::UiBuilder::CreateRect(panel, "RewardsGroup", {820.0f, 200.0f}, position);
    auto* group = rect->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    return group;
}

// Works for any checkbox type with a SetParts taking a checkmark and a button; the box sits on the
// button's own object.
template <class T>
T* CreateCheckbox(Engine::GameObject* panel, std::string name, std::string label, Engine::Vector2 position) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(panel, std::move(name), std::string(), {80.0f, 80.0f}, position);
    Engine::Image* checkmark = Engine::UiBuilder::CreatePanel(button->GetGameObject(), "Checkmark",
                                                              {56.0f, 56.0f}, Engine::Color::Black());
    // The mark lies over the button, so it must not catch the pointer itself.
    checkmark->SetRaycastTarget(false);
    Engine::Text* text =
        WindowTemplate::CreateLabel(button->GetGameObject(), "Label", {600.0f, 80.0f}, {360.0f, 0.0f}, 36);
    // The label argument is a localization key, not text to display.
    text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(std::move(label));
    auto* box = button->GetGameObject()->AddComponent<T>();
    box->SetParts(checkmark, button);
    return box;
}

}  // namespace

// Each panel is built the same way: its widgets first, then its state component, which gets them
// through SetParts, then the window's reference to it.
Engine::GameObject* RateAppWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("RateAppWindow");
    auto* window = root->AddComponent<RateAppWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {960.0f, 1200.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", std::string(), {90.0f, 90.0f}, {420.0f, 540.0f}));

    // Vote panel: the reward, five stars and the vote button, which waits for a star.
    Engine::GameObject* voteObject = Engine::UiBuilder::CreateStretched(panel, "VoteState")->GetGameObject();
    WindowTemplate::CreateLabel(voteObject, "TitleText", {860.0f, 90.0f}, {0.0f, 420.0f}, 48)
        ->GetGameObject()
        ->AddComponent<Core::LocalizedText>()
        ->SetLocalizedKey("rate_app_vote_title");
    Engine::HorizontalLayoutGroup* voteRewards = CreateRewardsGroup(voteObject, {0.0f, 220.0f});
    std::vector<TabButton*> stars;
    for (int i = 0; i < kStarCount; ++i) {
        // The offsets run from -320 for the first star to 320 for the fifth, in steps of 160.
        Engine::Button* starButton = Engine::UiBuilder::CreateButton(
            voteObject, "RateButton" + std::to_string(i + 1), std::string(), {140.0f, 140.0f},
            {(static_cast<float>(i) - 2.0f) * 160.0f, 0.0f});
        auto* star = starButton->GetGameObject()->AddComponent<TabButton>();
        star->SetButton(starButton);
        stars.push_back(star);
    }
    Engine::Button* voteButton = WindowTemplate::CreateButton(voteObject, "VoteButton", "button_vote",
                                                              {400.0f, 120.0f}, {0.0f, -300.0f});
    voteButton->SetInteractable(false);
    auto* vote = voteObject->AddComponent<RateAppWindowVoteState>();
    vote->SetParts(voteRewards, stars, voteButton);
    window->voteState_ = vote;

    // Complaint panel: the reward, the reasons, the free text and the send button.
    Engine::GameObject* complainObject =
        Engine::UiBuilder::CreateStretched(panel, "ComplainState")->GetGameObject();
    Engine::HorizontalLayoutGroup* complainRewards = CreateRewardsGroup(complainObject, {0.0f, 400.0f});
    std::vector<Checkbox*> reasons;
    for (int k = 0; k < kReasonCount; ++k) {
        // The index k names both the object and its text key, and sets the row: reason 0 at 220,
        // reason 3 at -110.
        reasons.push_back(CreateCheckbox<Checkbox>(complainObject, "ReasonCheckbox" + std::to_string(k),
                                                   "rate_app_reason_" + std::to_string(k),
                                                   {-380.0f, 220.0f - 110.0f * static_cast<float>(k)}));
    }
    // Kept out of the reasons vector, so ticking it adds no number to the report.
    auto* extra =
        CreateCheckbox<CheckboxWithInput>(complainObject, "ExtraReasonCheckbox", "rate_app_reason_other",
                                          {-380.0f, 220.0f - 110.0f * kReasonCount});
    Engine::InputField* field =
        Engine::UiBuilder::CreateInputField(complainObject, "ExtraReasonInput", {760.0f, 110.0f});
    field->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -330.0f});
    extra->SetInputField(field);
    Engine::Button* complainButton = WindowTemplate::CreateButton(
        complainObject, "ComplainButton", "button_send", {400.0f, 120.0f}, {0.0f, -480.0f});
    complainButton->SetInteractable(false);
    auto* complain = complainObject->AddComponent<RateAppWindowComplainState>();
    complain->SetParts(complainRewards, reasons, extra, complainButton);
    window->complainState_ = complain;
    // Both this panel and the reward panel start inactive, so a new window has only the vote panel
    // visible.
    complainObject->SetActive(false);

    // Reward panel: the granted items and the collect button.
    Engine::GameObject* rewardObject =
        Engine::UiBuilder::CreateStretched(panel, "RewardState")->GetGameObject();
    Engine::HorizontalLayoutGroup* grantedRewards = CreateRewardsGroup(rewardObject, {0.0f, 120.0f});
    Engine::Button* collectButton = WindowTemplate::CreateButton(
        rewardObject, "CollectButton", "button_collect", {400.0f, 120.0f}, {0.0f, -300.0f});
    auto* reward = rewardObject->AddComponent<RateAppWindowRewardState>();
    reward->SetParts(grantedRewards, collectButton);
    window->rewardState_ = reward;
    rewardObject->SetActive(false);

    return root;
}

}  // namespace Ornavel::UI::Window
