/*
 * Shared helpers for windows with a deadline: they turn an end date into a running timer, format
 * the time left and reveal close buttons late. StartClosing is built on Start, adding a text to
 * refresh and a window to close. Callbacks outlive the calls that create them, so they hold Refs
 * and test them before use.
 */
#include "windows/offers/OfferCountdown.h"

#include <string>
#include <utility>

#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/BaseWindow.h"

namespace Ornavel::UI::Window {

std::unique_ptr<Core::Timer> OfferCountdown::Start(Base::DateTime endDate,
                                                   std::function<void(float secondsLeft)> onSecond,
                                                   std::function<void()> onComplete) {
    // The length is fixed once, here, from the network time. With 90 seconds to go, a tick at 30
    // seconds passed reports 60 to onSecond, since the timer counts up and the callback wants what
    // remains.
    const double seconds = (endDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds();
    auto timer = std::make_unique<Core::Timer>(
        static_cast<float>(seconds), std::move(onComplete), nullptr,
        [onSecond = std::move(onSecond)](float passedTime, float totalTime) {
            if (onSecond) {
                onSecond(totalTime - passedTime);
            }
        },
        false, true);
    timer->Start();
    // The caller owns the running timer and must keep the pointer for as long as the countdown is
    // wanted.
    return timer;
}

std::string OfferCountdown::LeftText(std::string_view key, float secondsLeft) {
    return Core::Localization::Instance()->Get(key,
                                               Core::SystemExtensions::ToLeftDateTimeFormat(secondsLeft));
}

std::unique_ptr<Core::Timer> OfferCountdown::StartClosing(BaseWindow* window, Base::DateTime endDate,
                                                          Engine::Text* text, std::string_view key) {
    const Engine::Ref<Engine::Text> target(text);
    const Engine::Ref<BaseWindow> self(window);
    return Start(
        endDate,
        [target, key = std::string(key)](float secondsLeft) {
            if (target) {
                target->SetText(LeftText(key, secondsLeft));
            }
        },
        [self] {
            if (self) {
                self->Close();
            }
        });
}

// Acts at once and in both directions, whereas ShowLater waits and only reveals.
void OfferCountdown::SetCloseButtonsShown(const BaseWindow& window, bool shown) {
    for (const Engine::Ref<Engine::Button>& button : window.CloseButtons()) {
        if (button) {
            button->GetGameObject()->SetActive(shown);
        }
    }
}

// The buttons are taken by value because the coroutine resumes after the caller's list is gone; a
// reference would dangle across the wait. Each Ref is tested after the wait, as a button may have
// been destroyed meanwhile.
Engine::Routine OfferCountdown::ShowLater(std::vector<Engine::Ref<Engine::Button>> buttons, float seconds) {
    co_await Engine::WaitSeconds(seconds);
    for (const Engine::Ref<Engine::Button>& button : buttons) {
        if (button) {
            button->GetGameObject()->SetActive(true);
        }
    }
}

}  // namespace Ornavel::UI::Window
