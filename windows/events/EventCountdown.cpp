/*
 * Ties a timer to a window and its label; the caller receives the timer and owns it.
 */
#include "windows/events/EventCountdown.h"

#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"

namespace Ornavel::UI::Window {

std::unique_ptr<Core::Timer> StartBattleEventCountdown(BaseWindow* window,
                                                       const Engine::Ref<Engine::Text>& text,
                                                       Base::DateTime endDate) {
    // The length is worked out once, from network time: an end date 90 seconds ahead gives 90.0f.
    const auto seconds =
        static_cast<float>((endDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The callbacks hold references and test them at each call, since window or label may be gone
    // by then.
    const Engine::Ref<BaseWindow> owner(window);
    auto timer = std::make_unique<Core::Timer>(
        seconds,
        [owner] {
            if (owner) {
                owner->Close();
            }
        },
        nullptr,
        [text](float passed, float total) {
            if (text) {
                text->SetText(Core::Localization::Instance()->Get(
                    "time_left", Core::SystemExtensions::ToLeftDateTimeFormat(total - passed)));
            }
        },
        false, true);
    timer->Start();
    return timer;
}

}  // namespace Ornavel::UI::Window
