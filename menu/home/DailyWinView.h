#pragma once
// The home page's daily-win track: the wins within the current step and its reward icon, or,
// once every step of the day is claimed, the time left until the next day's track.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class DailyWin;
}  // namespace Ornavel

namespace Ornavel::Menu::Home {

class DailyWinView : public Engine::Behaviour {
public:
    struct Parts {
        Engine::GameObject* existGO = nullptr;
        Engine::Text* progressText = nullptr;
        Engine::Image* rewardIconImage = nullptr;
        Engine::GameObject* noneGO = nullptr;
        Engine::Text* timerText = nullptr;
    };
    void SetParts(const Parts& parts);

    // Nothing changes without a track.
    void Set(const std::shared_ptr<DailyWin>& dailyWin);

    Engine::GameObject* ExistGO() const { return existGO_.Get(); }
    Engine::GameObject* NoneGO() const { return noneGO_.Get(); }
    Engine::Text* ProgressText() const { return progressText_.Get(); }
    Engine::Image* RewardIconImage() const { return rewardIconImage_.Get(); }
    Engine::Text* TimerText() const { return timerText_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    static DailyWinView* Create(Engine::GameObject* parent);

protected:
    void OnDisable() override;

private:
    void CancelTimer();

    Engine::Ref<Engine::GameObject> existGO_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Engine::Image> rewardIconImage_;
    Engine::Ref<Engine::GameObject> noneGO_;
    Engine::Ref<Engine::Text> timerText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu::Home
