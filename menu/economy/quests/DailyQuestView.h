#pragma once
// One row of the daily quests page: the task with its icon, progress and reward, the button that
// replaces an unfinished quest and the one that takes a finished quest's reward. A locked
// (premium) quest shows the lock mark in place of its icon and offers no replacement; a taken
// reward leaves only its mark.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class DailyQuest;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::UI {
class ProgressFillView;
class ReceivedItemGroupSmallView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

namespace DailyQuests {

// The reward cell. During a holiday multiplier above 1 it shows each count times the multiplier
// made whole first (1.5 leaves the counts, 2.5 doubles them); only the display changes, the
// server grants what it grants.
class RewardButton : public Engine::Behaviour {
public:
    Engine::Event<> onClicked;

    void Init(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems, float multiplier);
    void Interactable(bool value);
    void Button_OnClick();

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* GetText() const { return text_.Get(); }
    UI::ReceivedItemGroupSmallView* GetReceivedItemGroupSmallView() const {
        return receivedItemGroupSmallView_.Get();
    }
    Engine::Color ActiveTextColor() const { return activeTextColor_; }
    Engine::Color InactiveTextColor() const { return inactiveTextColor_; }
    float Multiplier() const { return multiplier_; }
    void SetParts(Engine::Button* button, Engine::Text* text, UI::ReceivedItemGroupSmallView* items);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<UI::ReceivedItemGroupSmallView> receivedItemGroupSmallView_;
    Engine::Color activeTextColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color inactiveTextColor_ = Engine::Color::FromBytes(217, 217, 217, 255);
    float multiplier_ = 1.0f;
};

}  // namespace DailyQuests

class DailyQuestView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<int> onChangeButtonClicked;
    Engine::Event<int> onRewardButtonClicked;

    struct Parts {
        Engine::Image* iconImage = nullptr;
        Engine::Text* nameText = nullptr;
        UI::ProgressFillView* progressFillView = nullptr;
        Engine::Text* progressText = nullptr;
        Engine::Button* changeButton = nullptr;
        DailyQuests::RewardButton* rewardButton = nullptr;
        Engine::GameObject* completeGO = nullptr;
        Engine::GameObject* lockGO = nullptr;
    };
    void SetParts(const Parts& parts);

    void Set(int key, std::shared_ptr<DailyQuest> dailyQuest, float rewardMultiplier);
    void UpdateContent();
    void ChangeButton_OnClick();
    void RewardButton_OnClick();

    int Key() const { return key_; }
    const std::shared_ptr<DailyQuest>& GetDailyQuest() const { return dailyQuest_; }
    float RewardMultiplier() const { return rewardMultiplier_; }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    UI::ProgressFillView* GetProgressFillView() const { return progressFillView_.Get(); }
    Engine::Text* ProgressText() const { return progressText_.Get(); }
    Engine::Button* ChangeButton() const { return changeButton_.Get(); }
    DailyQuests::RewardButton* GetRewardButton() const { return rewardButton_.Get(); }
    Engine::GameObject* CompleteGO() const { return completeGO_.Get(); }
    Engine::GameObject* LockGO() const { return lockGO_.Get(); }

    // The row templates "Menu/DailyQuestView" and, tinted, "Menu/PremiumDailyQuestView".
    static Engine::GameObject* CreateTemplate();
    static Engine::GameObject* CreatePremiumTemplate();

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<UI::ProgressFillView> progressFillView_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Engine::Button> changeButton_;
    Engine::Ref<DailyQuests::RewardButton> rewardButton_;
    Engine::Ref<Engine::GameObject> completeGO_;
    Engine::Ref<Engine::GameObject> lockGO_;
    int key_ = 0;
    std::shared_ptr<DailyQuest> dailyQuest_;
    float rewardMultiplier_ = 1.0f;
};

}  // namespace Ornavel::Menu
