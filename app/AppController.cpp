/*
 * Brings the application up and links global events to the managers that need them. Awake applies
 * process-wide settings, language, audio and the server gateway; Start records the launch and
 * opens the first scene. While enabled, the component passes server time to TimeManager and invite
 * codes to DataManager, and uses user-info changes to start the offerwall. Going to the background
 * records the closing time and saves the preferences.
 */
#include "app/AppController.h"

#include <locale>

#include "base/Format.h"
#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/Input.h"
#include "engine/loop/QualitySettings.h"
#include "account/DynamicLinkManager.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "services/OfferwallManager.h"

namespace Ornavel::Core {

void AppController::Awake() {
    // Number and date texts never follow the device locale: the game's own formatting is fixed
    // to en-US, and the C and C++ locales of the process are the classic one.
    std::locale::global(std::locale::classic());

    Engine::Application::SetTargetFrameRate(60);
    // With vsync off, the pace follows the target of 60 frames rather than the display's refresh
    // rate.
    Engine::QualitySettings::SetVSyncCount(0);
    Engine::Input::SetMultiTouchEnabled(false);
    Base::Log::SetEnabled(AppConfig::IsDevelopmentLog());

    // Replaces a stored language that is not in the supported list with a default derived from the
    // system language. This has to come before the language is read for Localization below, or the
    // dictionary would be requested for an unsupported one.
    if (!AppSettings::LANGUAGES().Contains(AppSettings::Language())) {
        AppSettings::SetLanguage(AppSettings::GetDefaultLanguage(Engine::Application::GetSystemLanguage()));
    }

    // The stored volumes are not read: every start begins at the defaults.
    using Chanel = AudioManager::E_AudioChanel;
    AudioManager* audio = AudioManager::Instance();
    audio->SetTotalVolume(AppSettings::TOTAL_VOLUME_DEFAULT);
    audio->SetVolume(Chanel::Sound, AppSettings::SOUND_VOLUME_DEFAULT);
    audio->SetVolume(Chanel::Music, AppSettings::MUSIC_VOLUME_DEFAULT);
    audio->SetVolume(Chanel::Voice, AppSettings::VOICE_VOLUME_DEFAULT);
    // Only the overall mute is reset at start; the player's mute choice for each channel is
    // restored from the settings just after it.
    audio->SetTotalMute(false);
    audio->SetMute(Chanel::Sound, AppSettings::SoundMute());
    audio->SetMute(Chanel::Music, AppSettings::MusicMute());
    audio->SetMute(Chanel::Voice, AppSettings::VoiceMute());

    const std::string language = AppSettings::Language();
    Localization::Instance()->SetLanguage(language, LocalizationResources::GetInternalDictionary(language));

    // A missing configuration asset gets no special treatment: the gateway's requests then fail.
    const std::shared_ptr<const ServerConfig> server = ServerConfig::Instance();
    if (!server) {
        Base::Log::Error("AppController", "no ServerConfig asset; the server gateway has no address");
    }
    // Trusted for the game server and the bundle server alike; certificates are still checked.
    if (server && !server->CaFile().empty() && !Network::HttpService::SetExtraCaFile(server->CaFile())) {
        // A failure here is only logged, and start-up carries on to the gateway.
        Base::Log::Error("AppController",
                         "the CA file " + server->CaFile() + " holds no certificate; not trusted");
    }
    // Runs even without a configuration, with an empty address and salt, so the gateway is still
    // given its platform, version and timeout. The CA file is registered before this, so it is in
    // place for the first request.
    Network::NetworkController::Instance()->Init(
        server ? server->ApiUrl() : std::string(), server ? server->ApiFirstSalt().Reveal() : std::string(),
        AppConfig::GetRuntimePlatform(), Engine::Application::Version(),
        DataManager::Instance()->BundleVersion(), AppConfig::TIMEOUT_REQUEST);
}

// Each subscription here needs its match in OnDisable with the same object and method. One left
// behind would keep calling a disabled or destroyed component, and a second enable would add it
// again.
void AppController::OnEnable() {
    Network::NetworkController::onLastRequestDateTimeChanged.Subscribe(
        this, &AppController::NetworkController_OnLastRequestDateTimeChanged);
    Network::DynamicLinkManager::onInviteCodeReceived.Subscribe(
        this, &AppController::DynamicLinkManager_OnInviteCodeReceived);
    DataManager::onUserInfoChanged.Subscribe(this, &AppController::DataManager_OnUserInfoChanged);
}

void AppController::OnDisable() {
    Network::NetworkController::onLastRequestDateTimeChanged.Unsubscribe(
        this, &AppController::NetworkController_OnLastRequestDateTimeChanged);
    Network::DynamicLinkManager::onInviteCodeReceived.Unsubscribe(
        this, &AppController::DynamicLinkManager_OnInviteCodeReceived);
    DataManager::onUserInfoChanged.Unsubscribe(this, &AppController::DataManager_OnUserInfoChanged);
}

void AppController::Start() {
    // Counted before the scene loads, so code in the start scene sees this launch included: a
    // stored 4 already reads 5.
    AppSettings::SetAppStartCount(AppSettings::AppStartCount() + 1);
    AppSettings::SetUserLastOpenedGameTime(Base::DateTime::UtcNow());
    SceneController::Instance()->LoadScene(E_SceneBuildIndex::Start, false, false);
}

void AppController::OnApplicationPause(bool paused) {
    if (paused) {
        // Set before the save below, so that the save can include it. Returning to the foreground
        // changes nothing here.
        AppSettings::SetUserLastClosedGameTime(Base::DateTime::UtcNow());
        // The system may end a background application without another frame.
        Preferences::Store().Save();
    }
}

void AppController::NetworkController_OnLastRequestDateTimeChanged(Base::DateTime value) {
    // Each new request time moves the game's network clock, so TimeManager follows the server
    // rather than the device.
    TimeManager::Instance()->SetNetworkDateTime(value);
}

void AppController::DynamicLinkManager_OnInviteCodeReceived(std::string code) {
    DataManager::Instance()->SetInviteCode(code);
}

// Repeats on every user-info change until the offerwall reports a connection.
void AppController::DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                                  std::shared_ptr<BaseStatisticsData> /*statistics*/) {
    // Without user info there is no id to give the offerwall, so the attempt waits for the next
    // change.
    if (!userInfo) {
        return;
    }
    Services::OfferwallManager* offerwall = Services::OfferwallManager::Instance();
    // Once connected, later user-info changes no longer call Init, even if they carry a different
    // id.
    if (!offerwall->IsConnected()) {
        offerwall->Init(AppConfig::OFFERWALL_SDK_KEY(), AppConfig::OFFERWALL_PLACEMENT_ID,
                        Base::ToString(userInfo->Id));
    }
}

}  // namespace Ornavel::Core
