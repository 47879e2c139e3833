#pragma once
// The boot object, the one own component of the permanent scene Main. At creation it fixes the
// process-wide settings (culture, frame rate, touch, log), chooses and stores the language,
// sets the audio defaults, loads the built-in texts and initialises the server gateway; while
// enabled it passes the server clock to the tick hub, invite codes to the data store and the
// player's id to the offerwall; at start it counts the start and loads the scene Start; when
// the application goes to the background it records the time. Created once per process by the
// scene builder of Main; nothing else calls it.
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "engine/scene/Behaviour.h"

namespace Ornavel {
class UserInfo;
class BaseStatisticsData;
}  // namespace Ornavel

namespace Ornavel::Core {

class AppController : public Engine::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void NetworkController_OnLastRequestDateTimeChanged(Base::DateTime value);
    void DynamicLinkManager_OnInviteCodeReceived(std::string code);
    void DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                       std::shared_ptr<BaseStatisticsData> statistics);
};

}  // namespace Ornavel::Core
