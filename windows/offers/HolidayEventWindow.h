#pragma once
// The running holiday event: its themed banner and the time left, and a way to the store. At the
// end of the event the date text is cleared and the window stays open. The store button raises
// `onStoreButtonClicked` without a click sound; the close buttons appear 1.5 s after the show
// animation (the template keeps them hidden until then).
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class HolidayEvent;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class HolidayEventWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onStoreButtonClicked;

    // Refused with the warning "Use another Show": this window needs its event.
    void Show(bool animation) override;
    void Show(const std::shared_ptr<HolidayEvent>& holidayEvent, bool animation);
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    Engine::RectTransform* Contianer() const { return contianer_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Button* StoreButton() const { return storeButton_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/HolidayEventWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StoreButton_OnClick();

    Engine::Ref<Engine::RectTransform> contianer_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<Engine::Button> storeButton_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
