#pragma once
// The attack charges under the attack button: the free attacks left, or, with none left, how
// many the next refill brings and the countdown to it (the next midnight of the server clock).
// Nothing refreshes the charges at the refill moment: the timer then reads empty until the page
// shows them anew.
#include <memory>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Menu::BattleEvents {

class AttackInfoView : public Engine::Behaviour {
public:
    void Init(int addAttackFree, Base::DateTime addAttackFreeDate);
    // Refreshes only when the value changed.
    void SetAvailableAttackFree(int value);
    void UpdateContent();

    Engine::GameObject* AvailablePanelGO() const { return availablePanelGO_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::GameObject* TimerPanelGO() const { return timerPanelGO_.Get(); }
    Engine::Text* TimerText() const { return timerText_.Get(); }
    Engine::Text* AddAttackText() const { return addAttackText_.Get(); }

    static AttackInfoView* Create(Engine::GameObject* parent);

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::GameObject> availablePanelGO_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> timerPanelGO_;
    Engine::Ref<Engine::Text> timerText_;
    Engine::Ref<Engine::Text> addAttackText_;
    int availableAttackFree_ = -1;
    int addAttackFree_ = 0;
    Base::DateTime addAttackFreeDate_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu::BattleEvents
