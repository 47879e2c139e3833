#pragma once
// Connects the offerwall SDK with the game's key, tells it the player's id, keeps one
// placement's content loaded and shows it on request. Each step announces itself through the
// static events; every failed step retries itself after 2^n seconds of game time (n its failures
// in a row), without limit. The manager grants nothing: the menu fetches the player's gifts once
// the offerwall is dismissed.
//
// Main's builder places it, so the instance the application core initialises keeps its
// connection through every switch of the content scenes. The SDK's callbacks reach it from its
// enable to its disable.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"

namespace Platform {
class DesktopOfferwallSdk;
}

namespace Ornavel::Services {

class OfferwallManager : public Core::SingletonComponent<OfferwallManager> {
public:
    static constexpr bool IS_DEBUG = false;

    static inline Engine::Event<> onSuccessConnected;
    static inline Engine::Event<> onFailConnected;
    static inline Engine::Event<> onContentLoaded;
    static inline Engine::Event<> onContentShowed;
    static inline Engine::Event<> onContentHided;

    // The SDK to use; without one, a desktop stand-in is made on first use. Set it before Init.
    void SetSdk(std::shared_ptr<Platform::DesktopOfferwallSdk> sdk);
    Platform::DesktopOfferwallSdk& Sdk();

    // Stores the values, creates the placement, sets the SDK's debug output and connects. Called
    // again before the connection stands (the core calls it on every change of the player's
    // record until then), it only takes the new user id, which the connection sends.
    void Init(std::string_view key, std::string_view placementId, std::string_view userId);
    bool IsConnected() const;
    // A placement exists and the SDK holds its content.
    bool IsContentReady() const;
    void LoadContent();
    void ShowContent();

    const std::string& PlacementId() const { return placementId_; }
    const std::string& UserId() const { return userId_; }
    int ConnectRetry() const { return connectRetry_; }
    int SendUserIdRetry() const { return sendUserIdRetry_; }
    int ContentLoadRetry() const { return contentLoadRetry_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Sdk_OnConnectSuccess();
    void Sdk_OnConnectFail();
    void Sdk_OnSetUserIdSuccess();
    void Sdk_OnSetUserIdFail();
    void Sdk_OnRequestSuccess();
    void Sdk_OnRequestFail();
    void Sdk_OnContentReady();
    void Sdk_OnContentShow();
    void Sdk_OnContentDismiss();

    void Connect();
    void SendUserId();
    // Waits `seconds` of game time, then takes the step.
    Engine::Routine After(float seconds, void (OfferwallManager::*step)());
    void StartAfter(float seconds, void (OfferwallManager::*step)());

    std::shared_ptr<Platform::DesktopOfferwallSdk> sdk_;
    // The SDK key goes to the SDK only; it is never logged.
    std::string sdkKey_;
    std::string placementId_;
    std::string userId_;
    std::optional<std::string> placement_;
    int connectRetry_ = 0;
    int sendUserIdRetry_ = 0;
    int contentLoadRetry_ = 0;
};

}  // namespace Ornavel::Services
