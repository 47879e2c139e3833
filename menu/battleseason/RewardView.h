#pragma once
// One reward cell of a ladder row: the item view of the reward's first item, the claimed mark,
// the lock and the claim button, shown as the page's status says. The claim button plays the
// click sound and raises `onReceiveButtonClicked` with the reward id.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "menu/battleseason/E_RewardStatus.h"

namespace Engine {
class Button;
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonReward;
}  // namespace Ornavel

namespace Ornavel::UI {
class ReceivedItemView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::BattleSeason {

class RewardView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr Engine::Vector2 nameTextSizeDelta{380.0f, 90.0f};

    Engine::Event<int> onReceiveButtonClicked;

    void Init(std::shared_ptr<BattleSeasonReward> reward);
    void UpdateContent(E_RewardStatus rewardStatus);

    const std::shared_ptr<BattleSeasonReward>& Reward() const { return reward_; }
    Engine::Transform* Container() const { return container_.Get(); }
    Engine::GameObject* ReceivedGO() const { return receivedGO_.Get(); }
    Engine::GameObject* LockedGO() const { return lockedGO_.Get(); }
    Engine::Button* ReceiveButton() const { return receiveButton_.Get(); }
    // The item view made by Init; null before.
    UI::ReceivedItemView* ItemView() const { return itemView_.Get(); }

    // A cell of the row template under `parent`.
    static RewardView* Create(Engine::GameObject* parent, const std::string& name, Engine::Vector2 position);

protected:
    void Awake() override;

private:
    void ReceiveButton_OnClick();

    Engine::Ref<Engine::Transform> container_;
    Engine::Ref<Engine::GameObject> receivedGO_;
    Engine::Ref<Engine::GameObject> lockedGO_;
    Engine::Ref<Engine::Button> receiveButton_;
    Engine::Ref<UI::ReceivedItemView> itemView_;
    std::shared_ptr<BattleSeasonReward> reward_;
};

}  // namespace Ornavel::Menu::BattleSeason
