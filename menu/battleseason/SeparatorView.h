#pragma once
// The marker under the current level of the ladder, with the button that buys levels. It sits
// in the ladder's content outside its layout and places itself below the current level's row,
// or below the last row with its content hidden once every level is reached.
#include <memory>

#include "base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonRewardsLevel;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleSeason {

class RewardsLevelView;

class SeparatorView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    using RowMap = Base::OrderedMap<int, Engine::Ref<RewardsLevelView>>;

    Engine::Event<> onBuyRewardsLevelButtonClicked;

    void Init(const RowMap& rewardsLevelViews);
    // The current level, or null once every level is reached.
    void UpdateContent(const std::shared_ptr<BattleSeasonRewardsLevel>& battleSeasonRewardsLevel);

    Engine::VerticalLayoutGroup* GetVerticalLayoutGroup() const { return verticalLayoutGroup_.Get(); }
    Engine::RectTransform* SelfRT() const { return selfRT_.Get(); }
    Engine::GameObject* ContentGO() const { return contentGO_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }

    // The separator inside the ladder's content, which holds `layout`.
    static SeparatorView* Create(Engine::GameObject* content, Engine::VerticalLayoutGroup* layout);

protected:
    void Awake() override;

private:
    void BuyButton_OnClick();

    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup_;
    Engine::Ref<Engine::RectTransform> selfRT_;
    Engine::Ref<Engine::GameObject> contentGO_;
    Engine::Ref<Engine::Button> buyButton_;
    RowMap rewardsLevelViews_;
};

}  // namespace Ornavel::Menu::BattleSeason
