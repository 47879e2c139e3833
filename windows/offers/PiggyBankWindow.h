#pragma once
// The player's piggy bank: its level, progress, price and time left, with the bank's skeletal
// animations. Buy (shown once the value has reached the type's minimum) raises
// `onBuyButtonClicked` after the click sound; after the purchase the opener calls
// `BreakAndUpgrade`, which breaks the bank and then offers the next one in place or hides the
// window. A bank past its end (from the end instant on) is the last chance: no time, and only the
// late close button closes.
//
// The bank's skeleton ("Skeletons/PiggyBank") has the skins "without_ruby" and "with_ruby", the
// clips show, idle and break, and two named events: "hide_all" (during the break: the badge, the
// bar and the rubies go) and "show_progress" (during the show: the bar and the rubies come back).
// The level badge ("Skeletons/PiggyBankLevel") has show and idle.
#include <memory>
#include <string>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class Component;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class TrackEntry;
struct SkeletonEventData;
}  // namespace Engine

namespace Ornavel {
class PiggyBank;
class Product;
}  // namespace Ornavel

namespace Ornavel::UI {
class ProgressFillView;
class Shine;
class ShowAndHideTransiter;
class TimeView;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window {

class PiggyBankWindow : public DefaultAnimationWindow {
public:
    static constexpr const char* kSkeletonPath = "Skeletons/PiggyBank";
    static constexpr const char* kLevelSkeletonPath = "Skeletons/PiggyBankLevel";
    static constexpr float kCloseButtonDelay = 2.0f;

    Engine::Event<> onBuyButtonClicked;

    PiggyBankWindow();

    // Refused with the warning "Use another Show": this window needs its bank.
    void Show(bool animation) override;
    void Show(const std::shared_ptr<PiggyBank>& piggyBank, const std::shared_ptr<Product>& product,
              bool withCloseButtonDelay, bool animation);
    // After a purchase, until the next bank is shown: the buy and close buttons are off and a buy
    // click raises nothing, so the bought bank cannot be bought again while the next one loads.
    void AwaitNextBank();
    bool IsAwaitingNextBank() const { return isAwaitingNextBank_; }
    // The product of the bank shown, which its buy button buys.
    const std::shared_ptr<Product>& ShownProduct() const { return product_; }
    // `newPiggyBank` is null when the server has no next bank; `product` is that bank's product.
    void BreakAndUpgrade(const std::shared_ptr<PiggyBank>& newPiggyBank,
                         const std::shared_ptr<Product>& product);
    void Hide(bool animation) override;

    // The bar's fill for a value of a bank type: 0..1, and 0 for a maximum of 0 or less.
    static float Progress(int currentValue, int maxTaskValue);

    Engine::Button* BackCloseButton() const { return backCloseButton_.Get(); }
    Engine::Button* CloseButton() const { return closeButton_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* ExtraTitleText() const { return extraTitleText_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Text* ProgressText() const { return progressText_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    ProgressFillView* ProgressFill() const { return progressFillView_.Get(); }
    ShowAndHideTransiter* ProgressFade() const { return progressFade_.Get(); }
    Shine* GetShine() const { return shine_.Get(); }
    Engine::Image* RubiesImage() const { return rubiesImage_.Get(); }
    TimeView* GetTimeView() const { return timeView_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::SkeletonAnimation* IconSkeletonGraphic() const { return iconSkeletonGraphic_.Get(); }
    Engine::SkeletonAnimation* LvlSkeletonGraphic() const { return lvlSkeletonGraphic_.Get(); }
    const std::string& HideAllEventName() const { return hideAllEventName_; }
    const std::string& ShowProgressEventName() const { return showProgressEventName_; }
    const std::string& EmptySkinName() const { return emptySkinName_; }
    const std::string& FullSkinName() const { return fullSkinName_; }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }
    bool IsBreakAnimationEnded() const { return isBreakAnimationEnded_; }

    // The template "Windows/PiggyBankWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartCountdown(const PiggyBank& piggyBank);
    void CancelCountdown();
    Engine::Routine ShowCloseButton(float delay);
    Engine::Routine BreakAndUpgradeRoutine(std::shared_ptr<PiggyBank> newPiggyBank,
                                           std::shared_ptr<Product> product);
    void Icon_OnEvent(const Engine::TrackEntry& entry, const Engine::SkeletonEventData& event);
    void Icon_OnComplete(const Engine::TrackEntry& entry);
    void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value);
    static void SetShown(const Engine::Component* component, bool shown);
    void BuyButton_OnClick();

    Engine::Ref<Engine::Button> backCloseButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> extraTitleText_;
    Engine::Ref<Engine::Text> descriptionText_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<ProgressFillView> progressFillView_;
    Engine::Ref<ShowAndHideTransiter> progressFade_;
    Engine::Ref<Shine> shine_;
    Engine::Ref<Engine::Image> rubiesImage_;
    Engine::Ref<TimeView> timeView_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::SkeletonAnimation> iconSkeletonGraphic_;
    std::string iconShowAnimation_ = "show";
    std::string iconIdleAnimation_ = "idle";
    std::string iconBreakAnimation_ = "break";
    Engine::Ref<Engine::SkeletonAnimation> lvlSkeletonGraphic_;
    std::string lvlShowAnimation_ = "show";
    std::string lvlIdleAnimation_ = "idle";
    std::string hideAllEventName_ = "hide_all";
    std::string showProgressEventName_ = "show_progress";
    std::string emptySkinName_;
    std::string fullSkinName_;
    std::unique_ptr<Core::Timer> timer_;
    Engine::RoutineHandle closeButtonRoutine_;
    bool isBreakAnimationEnded_ = false;
    bool isAwaitingNextBank_ = false;
    std::shared_ptr<Product> product_;
};

}  // namespace Ornavel::UI::Window
