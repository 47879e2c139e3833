#pragma once
// One reward of the home page's battle season widget: the item view of the reward's first item,
// without its name, replaced on each `Set`.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonReward;
}  // namespace Ornavel

namespace Ornavel::UI {
class ReceivedItemView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Home::BattleSeason {

class RewardView : public Engine::Behaviour {
public:
    void Set(const std::shared_ptr<BattleSeasonReward>& reward);

    Engine::Transform* Container() const { return container_.Get(); }
    // The item view shown now; null before the first Set.
    UI::ReceivedItemView* ReceivedItemView() const { return receivedItemView_.Get(); }

    static RewardView* Create(Engine::GameObject* parent, const char* name, float x);

private:
    Engine::Ref<Engine::Transform> container_;
    Engine::Ref<UI::ReceivedItemView> receivedItemView_;
};

}  // namespace Ornavel::Menu::Home::BattleSeason
