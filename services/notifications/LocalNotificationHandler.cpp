/*
 * Passes notifications between the game and the device service, and holds the clock that fire
 * times are measured on. Init registers the channel and the receive callback; scheduling then
 * sends on that same channel, and arrivals come back as events. Each operation asks Service()
 * afresh, so a replacement takes effect from the next call.
 */
#include "services/notifications/LocalNotificationHandler.h"

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "platform/sdks/DesktopLocalNotifications.h"

namespace Ornavel::Services {
namespace {

Platform::ILocalNotifications* replacement = nullptr;

// Built on first use, so the clock is ready however early another static object asks for it. It
// stays unchanged and supplies the defaults for Set.
const LocalClock& MachineClock() {
    static const LocalClock clock{[] { return Base::DateTime::Now(); },
                                  [](Base::DateTime utc) { return utc.ToLocalTime(); },
                                  [](Base::DateTime local) { return local.ToUniversalTime(); }};
    return clock;
}

LocalClock& CurrentClock() {
    static LocalClock clock = MachineClock();
    return clock;
}

}  // namespace

const LocalClock& LocalClock::Current() {
    return CurrentClock();
}

// Replaces the whole clock, not just the given members. Setting only `now` puts both conversions
// back to the machine's, even if an earlier call had replaced them, and an empty LocalClock
// restores the default entirely.
void LocalClock::Set(LocalClock clock) {
    const LocalClock& machine = MachineClock();
    CurrentClock() = LocalClock{clock.now ? std::move(clock.now) : machine.now,
                                clock.toLocal ? std::move(clock.toLocal) : machine.toLocal,
                                clock.toUtc ? std::move(clock.toUtc) : machine.toUtc};
}

std::string LocalNotificationData::ToString() const {
    // The cast drops the fraction, so 90.9 seconds prints as 90, and a fire time already past
    // gives a negative number. The interval is measured at the moment of the call.
    const auto seconds = static_cast<long long>(TimeInterval().TotalSeconds());
    return "NotificationData Id: " + std::to_string(Id) + " Title: " + Title + " Message: " + Message +
           " FireTime: " + FireTime.ToString("HH:mm:ss dd-MM-yyyy") +
           " TimeInterval: " + std::to_string(seconds);
}

Platform::ILocalNotifications& LocalNotificationHandler::Service() {
    if (replacement != nullptr) {
        return *replacement;
    }
    // Never destroyed: it would outlive the engine's hook list at process exit.
    static auto* desktop = new Platform::DesktopLocalNotifications(Engine::Application::PersistentDataPath());
    return *desktop;
}

// Does not carry over the channel or callback that Init gave to the previous service, so a
// replacement that should deliver notifications has to be in place before Init.
void LocalNotificationHandler::SetService(Platform::ILocalNotifications* service) {
    replacement = service;
}

void LocalNotificationHandler::Awake() {
    SingletonComponent::Awake();
    // Without this a scene change would destroy the object, and the callback set in Init would
    // drop whatever arrives afterwards.
    Engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void LocalNotificationHandler::Init() {
    Platform::ILocalNotifications& service = Service();
    service.RegisterChannel({CHANNEL_ID, "Default Channel", kChannelImportance, "Generic notifications"});
    // The service may hold the callback longer than this object lives, so it captures a checked
    // reference instead of a bare pointer. The event raised at the end is static and needs no
    // object.
    service.SetReceivedCallback([self = Engine::Ref<LocalNotificationHandler>(this)](
                                    const Platform::LocalNotification& notification) {
        if (!self) {
            return;
        }
        LocalNotificationData data(notification.id, notification.title, notification.text,
                                   notification.fireTime);
        Base::Log::Info("LocalNotificationHandler", "NotificationReceived " + data.ToString());
        onNotificationReceived.Raise(data);
    });
}

void LocalNotificationHandler::ClearLocalNotifications() {
    Service().CancelAll();
}

void LocalNotificationHandler::ScheduleLocalNotification(const LocalNotificationData& data) {
    Service().Send(
        {data.Id, data.Title, data.Message, data.FireTime, "small_icon", "large_icon", CHANNEL_ID});
}

}  // namespace Ornavel::Services
