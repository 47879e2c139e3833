#pragma once
// The forced ads around a match. `InterstitialHandler` shows the interstitial when the player
// leaves the game scene after a match the display policy picks; `BannerHandler` shows the banner
// when the game scene has loaded and hides it when the game scene is left; `BannerAdapter` moves
// a panel of the match screen down while the banner shows.
//
// Both handlers remember a match reported in one scene and act on the load or unload of the
// other, so their builder places them in the permanent scene Main. The remembered match is kept
// after use: a later return from the game scene without a new report is judged on it.
#include <memory>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Ornavel {
class Match;
}  // namespace Ornavel

namespace Ornavel::Services {

class InterstitialHandler : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
    void SceneController_OnAflerSceneLoaded();

    std::shared_ptr<Match> match_;
};

class BannerHandler : public Core::SingletonComponent<BannerHandler> {
public:
    static inline Engine::Event<> onBannerShown;
    static inline Engine::Event<> onBannerHided;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnMatchCreated(std::shared_ptr<Match> match);
    void SceneController_OnAflerSceneLoaded();
    void SceneController_OnBeforeSceneLoaded();

    std::shared_ptr<Match> match_;
};

class BannerAdapter : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_DPI = 258.0f;

    void SetPadding(float padding) { padding_ = padding; }
    // The panel's layout rectangle; the adapter's own object's when none is set.
    void SetRectTransform(Engine::RectTransform* rectTransform) { rectTransform_ = rectTransform; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::RectTransform* Panel() const;
    void BannerHandler_OnBannerShown();
    void BannerHandler_OnBannerHided();

    float padding_ = 90.0f;
    Engine::Ref<Engine::RectTransform> rectTransform_;
};

}  // namespace Ornavel::Services
