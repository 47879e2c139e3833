#pragma once
// The battle pass on offer: the season's banner, number, name, reward pictures and time left
// (closing the window when the season ends), and the pass's price on the buy button, which
// raises `onBuyButtonClicked` after the click sound.
#include <memory>
#include <vector>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonInfo;
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonInfoWindow : public DefaultAnimationWindow {
public:
    static constexpr int kRewardIconCount = 4;

    Engine::Event<> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its season.
    void Show(bool animation) override;
    void Show(const BattleSeasonInfo& battleSeasonInfo,
              const std::shared_ptr<Product>& battleSeasonPassProduct, bool animation);
    void Hide(bool animation) override;

    Engine::Image* BannerImage() const { return bannerImage_.Get(); }
    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    const std::vector<Engine::Ref<Engine::Image>>& RewardIcons() const { return rewardIcons_; }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Text* BuyButtonText() const { return buyButtonText_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/BattleSeasonInfoWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuyButton_OnClick();

    Engine::Ref<Engine::Image> bannerImage_;
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> dateEndText_;
    std::vector<Engine::Ref<Engine::Image>> rewardIcons_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> buyButtonText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
