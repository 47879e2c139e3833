#pragma once
// The rate-app prompt: a dimmed dialog with three panels, one visible at a time. The vote panel
// has a row of stars and a vote button, the complaint panel reason boxes, a free-text box and a
// send button, both with the promised reward above; the reward panel shows the items the server
// granted and a collect button. The window decides nothing: it reports each answer and its
// opener (the rate-app flow) switches the panels. `Hide` is the base's, so the result events stay
// attached until the window is destroyed; they reach the opener only while the window is
// enabled, and only when someone subscribed.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class HorizontalLayoutGroup;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
namespace UI {
class Checkbox;
class CheckboxWithInput;
class TabButton;
}  // namespace UI
}  // namespace Ornavel

namespace Ornavel::UI::Window {

using RewardItemList = std::vector<std::shared_ptr<ReceivedItem>>;

// The row of reward views the panels share: one view per item, in order, with an empty name
// and the panel's scale.
void BuildRewardRow(Engine::HorizontalLayoutGroup* rewardsGroup, const RewardItemList& rewardItems,
                    Engine::Vector3 scale);

class RateAppWindowVoteState : public Engine::Behaviour {
public:
    // The stars chosen.
    Engine::Event<int> onVoteButtonClick;

    float RewardsSpacing = 75.0f;

    // Activates the panel and numbers the stars 1 to N in their order.
    void Show(const RewardItemList& rewardItems);
    void Hide();
    // Lights stars 1 to `value`; the vote button is usable only for a value above 0.
    void SetStars(int value);
    int Stars() const { return stars_; }

    void SetParts(Engine::HorizontalLayoutGroup* rewardsGroup, const std::vector<TabButton*>& rateButtons,
                  Engine::Button* voteButton);
    Engine::HorizontalLayoutGroup* RewardsGroup() const { return rewardsGroup_.Get(); }
    const std::vector<Engine::Ref<TabButton>>& RateButtons() const { return rateButtons_; }
    Engine::Button* VoteButton() const { return voteButton_.Get(); }
    Engine::Vector3 ReceivedItemViewScale() const { return receivedItemViewScale_; }

protected:
    void OnDestroy() override;

private:
    void RateButton_OnClick(int number);
    void VoteButton_OnClick();

    Engine::Ref<Engine::HorizontalLayoutGroup> rewardsGroup_;
    std::vector<Engine::Ref<TabButton>> rateButtons_;
    Engine::Ref<Engine::Button> voteButton_;
    int stars_ = 0;
    Engine::Vector3 receivedItemViewScale_{1.2f, 1.2f, 1.2f};
};

class RateAppWindowComplainState : public Engine::Behaviour {
public:
    // The ticked reasons in ascending order and the free text.
    Engine::Event<const std::vector<int>&, const std::string&> onComplainButtonClick;

    float RewardsSpacing = 25.0f;

    // Activates the panel with every reason unticked.
    void Show(const RewardItemList& rewardItems);
    void Hide();

    void SetParts(Engine::HorizontalLayoutGroup* rewardsGroup, const std::vector<Checkbox*>& reasonCheckboxes,
                  CheckboxWithInput* extraReasonCheckbox, Engine::Button* complainButton);
    Engine::HorizontalLayoutGroup* RewardsGroup() const { return rewardsGroup_.Get(); }
    const std::vector<Engine::Ref<Checkbox>>& ReasonCheckboxes() const { return reasonCheckboxes_; }
    CheckboxWithInput* ExtraReasonCheckbox() const { return extraReasonCheckbox_.Get(); }
    Engine::Button* ComplainButton() const { return complainButton_.Get(); }
    // The ticked reasons, in the order they were ticked.
    const std::vector<int>& ReasonsList() const { return reasonsList_; }
    Engine::Vector3 ReceivedItemViewScale() const { return receivedItemViewScale_; }

protected:
    void OnDestroy() override;

private:
    void ReasonCheckbox_OnClick(int index);
    void UpdateComplainButton();
    void ComplainButton_OnClick();

    Engine::Ref<Engine::HorizontalLayoutGroup> rewardsGroup_;
    std::vector<Engine::Ref<Checkbox>> reasonCheckboxes_;
    Engine::Ref<CheckboxWithInput> extraReasonCheckbox_;
    Engine::Ref<Engine::Button> complainButton_;
    std::vector<int> reasonsList_;
    // Set once the boxes carry their click actions, which the boxes keep for their lifetime.
    bool reasonsWired_ = false;
    Engine::Vector3 receivedItemViewScale_{1.0f, 1.0f, 1.0f};
};

class RateAppWindowRewardState : public Engine::Behaviour {
public:
    Engine::Event<> onCollectButtonClick;

    void Show(const RewardItemList& rewardItems);
    void Hide();

    void SetParts(Engine::HorizontalLayoutGroup* rewardsGroup, Engine::Button* collectButton);
    Engine::HorizontalLayoutGroup* RewardsGroup() const { return rewardsGroup_.Get(); }
    Engine::Button* CollectButton() const { return collectButton_.Get(); }
    Engine::Vector3 ReceivedItemViewScale() const { return receivedItemViewScale_; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CollectButton_OnClick();

    Engine::Ref<Engine::HorizontalLayoutGroup> rewardsGroup_;
    Engine::Ref<Engine::Button> collectButton_;
    bool collectWired_ = false;
    Engine::Vector3 receivedItemViewScale_{1.2f, 1.2f, 1.2f};
};

class RateAppWindow : public DefaultAnimationWindow {
public:
    Engine::Event<int> onVote;
    Engine::Event<const std::vector<int>&, const std::string&> onComplain;
    Engine::Event<> onRewardCollect;

    // Refused with the warning "Use another Show": this window needs its reward.
    void Show(bool animation) override;
    // Shows the vote panel with the promised reward, which the complaint panel shows again.
    void Show(const RewardItemList& rewardItems, bool animation);
    void SetComplainWindowState();
    void SetRewardWindowState(const RewardItemList& rewardItems);

    RateAppWindowVoteState* VoteState() const { return voteState_.Get(); }
    RateAppWindowComplainState* ComplainState() const { return complainState_.Get(); }
    RateAppWindowRewardState* RewardState() const { return rewardState_.Get(); }

    // The template "Windows/RateAppWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void VoteState_OnVoteButtonClick(int stars);
    void ComplainState_OnComplainButtonClick(const std::vector<int>& reasons, const std::string& text);
    void RewardState_OnCollectButtonClick();

    Engine::Ref<RateAppWindowVoteState> voteState_;
    Engine::Ref<RateAppWindowComplainState> complainState_;
    Engine::Ref<RateAppWindowRewardState> rewardState_;
    RewardItemList rewardItems_;
};

}  // namespace Ornavel::UI::Window
