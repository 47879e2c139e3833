#pragma once
// One row of the achievements page: the kind's icon, one star per reward taken, the name of the
// task shown with the kind's second line, the progress toward it and the reward cell with the
// button that takes the next reward due. Once every task is reached and rewarded the row shows
// the last task and the all-done mark instead of bar and button.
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
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel {
class Achievement;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::UI {
class ProgressFillView;
class ReceivedItemGroupSmallView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class StarsView : public Engine::Behaviour {
public:
    // Star i is on when i < onStarsCount; a count beyond the stars shows them all on.
    void Set(int onStarsCount);

    const std::vector<Engine::Ref<Engine::Image>>& StarImages() const { return starImages_; }
    const std::shared_ptr<const Engine::Sprite>& OnSprite() const { return onSprite_; }
    const std::shared_ptr<const Engine::Sprite>& OffSprite() const { return offSprite_; }
    void SetParts(std::vector<Engine::Ref<Engine::Image>> starImages,
                  std::shared_ptr<const Engine::Sprite> onSprite,
                  std::shared_ptr<const Engine::Sprite> offSprite);

private:
    std::vector<Engine::Ref<Engine::Image>> starImages_;
    std::shared_ptr<const Engine::Sprite> onSprite_;
    std::shared_ptr<const Engine::Sprite> offSprite_;
};

namespace Achievements {

// The reward cell: the items and a button that reads "get" while the reward can be taken.
class RewardButton : public Engine::Behaviour {
public:
    Engine::Event<> onClicked;

    void SetReceivedItems(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);
    void Interactable(bool value);
    void Button_OnClick();

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* GetText() const { return text_.Get(); }
    UI::ReceivedItemGroupSmallView* GetReceivedItemGroupSmallView() const {
        return receivedItemGroupSmallView_.Get();
    }
    Engine::Color ActiveTextColor() const { return activeTextColor_; }
    Engine::Color InactiveTextColor() const { return inactiveTextColor_; }
    void SetParts(Engine::Button* button, Engine::Text* text, UI::ReceivedItemGroupSmallView* items);

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<UI::ReceivedItemGroupSmallView> receivedItemGroupSmallView_;
    Engine::Color activeTextColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color inactiveTextColor_ = Engine::Color::FromBytes(217, 217, 217, 255);
};

}  // namespace Achievements

class AchievementView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kStarOnSprite = "Achievements/StarOn";
    static constexpr const char* kStarOffSprite = "Achievements/StarOff";

    Engine::Event<int> onRewardButtonClicked;

    struct Parts {
        Engine::Image* iconImage = nullptr;
        StarsView* starsView = nullptr;
        Engine::Text* nameText = nullptr;
        UI::ProgressFillView* progressFillView = nullptr;
        Engine::Text* progressText = nullptr;
        Achievements::RewardButton* rewardButton = nullptr;
        Engine::GameObject* completeAllTasksGO = nullptr;
    };
    void SetParts(const Parts& parts);

    void Set(int key, std::shared_ptr<Achievement> achievement);
    void UpdateContent();
    void RewardButton_OnClick();

    int Key() const { return key_; }
    const std::shared_ptr<Achievement>& GetAchievement() const { return achievement_; }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    StarsView* GetStarsView() const { return starsView_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    UI::ProgressFillView* GetProgressFillView() const { return progressFillView_.Get(); }
    Engine::Text* ProgressText() const { return progressText_.Get(); }
    Achievements::RewardButton* GetRewardButton() const { return rewardButton_.Get(); }
    Engine::GameObject* CompleteAllTasksGO() const { return completeAllTasksGO_.Get(); }

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<StarsView> starsView_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<UI::ProgressFillView> progressFillView_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Achievements::RewardButton> rewardButton_;
    Engine::Ref<Engine::GameObject> completeAllTasksGO_;
    int key_ = 0;
    std::shared_ptr<Achievement> achievement_;
};

}  // namespace Ornavel::Menu
