#pragma once
// The notice of a hard-currency discount, with its text per kind of discount, the time left of a
// time-limited one (closing the window at zero) and a button to the store, which raises
// `onStoreButtonClicked` after the click sound; the opener hides the window and opens the store.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class HardCurrencyDiscount;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class HardCurrencySaleWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onStoreButtonClicked;

    // Refused with the warning "Use another Show": this window needs its discount.
    void Show(bool animation) override;
    void Show(const HardCurrencyDiscount& hardCurrencyDiscount, bool animation);
    void Hide(bool animation) override;

    Engine::GameObject* DataEndGO() const { return dataEndGO_.Get(); }
    Engine::Text* MessageText() const { return messageText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Button* StoreButton() const { return storeButton_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/HardCurrencySaleWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StoreButton_OnClick();

    Engine::Ref<Engine::GameObject> dataEndGO_;
    Engine::Ref<Engine::Text> messageText_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<Engine::Button> storeButton_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
