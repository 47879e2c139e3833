#pragma once
// Back from a match, the hand-over of its rewards on the main screen, before they are booked:
// rank-point icons fly to the rank pager, experience to the level, rubies to the piggy bank and
// event points to the event widget; the counters step up as the icons land, and the rank, level
// and ship-unlock windows appear where a threshold was crossed. The parts start one after the
// other, 0.5 s apart, and overlap; a threshold window holds the sequence until it is closed.
//
// The shower changes no player data. The season already holds the new rank points, while the
// experience, the bank and the event points still hold the old totals, each read when its part
// starts; the caller books the rewards once `Show` has ended. Nothing is kept between two
// hand-overs.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace Ornavel {
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu::Home {
class BattleEventView;
class RankPaginalView;
}  // namespace Ornavel::Menu::Home

namespace Ornavel::Menu {

class ExpView;
class PiggyBankView;

class MatchRewardsShower : public Engine::Behaviour {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    // The pause before each of the experience, piggy-bank and battle-event parts.
    static constexpr float ANIMATION_WAIT = 0.5f;
    // From the rank-point icons' start to the badge's points running within one rank.
    static constexpr float kRankPointsDelay = 1.5f;
    static constexpr const char* kRankUpSound = "Sounds/Key";
    static constexpr const char* kRankDownSound = "Sounds/RemoveStar";
    static constexpr const char* kRankRiseEffectPath = "Effects/RankRiseEffect";

    struct Parts {
        std::shared_ptr<const Engine::Template> rankRiseEffect;
        Engine::Transform* flyingItemsParent = nullptr;
        ExpView* expView = nullptr;
        Home::RankPaginalView* rankPaginalView = nullptr;
        PiggyBankView* piggyBankView = nullptr;
        Home::BattleEventView* battleEventView = nullptr;
    };
    void SetParts(const Parts& parts);

    // Puts the rank pager on the pre-match standing, so that it shows it when the preloader
    // lifts.
    void BeforeShow(const ReceivedItems& receivedItems);
    // The hand-over; the caller waits until it ends.
    Engine::Routine Show(ReceivedItems receivedItems);

    bool CanShowRankChangeWindow(int beforeRankPoints, int nowRankPoints) const;
    bool CanShowUserLevelUpWindow(int beforeExp, int nowExp) const;

    Engine::Routine RankPointsAnimation(int beforeRankPoints, int nowRankPoints,
                                        std::shared_ptr<ReceivedItem> receivedItem);
    Engine::Routine ExpAnimation(int beforeExp, int nowExp, std::shared_ptr<ReceivedItem> receivedItem);
    Engine::Routine RubyAnimation(int startValue, int targetValue,
                                  std::shared_ptr<ReceivedItem> receivedItem);
    Engine::Routine BettleEventPointsAnimation(int startValue, int targetValue,
                                               std::shared_ptr<ReceivedItem> receivedItem);

    const std::shared_ptr<const Engine::Template>& RankRiseEffect() const { return rankRiseEffect_; }
    Engine::Transform* FlyingItemsParent() const { return flyingItemsParent_.Get(); }
    ExpView* GetExpView() const { return expView_.Get(); }
    Home::RankPaginalView* GetRankPaginalView() const { return rankPaginalView_.Get(); }
    PiggyBankView* GetPiggyBankView() const { return piggyBankView_.Get(); }
    Home::BattleEventView* GetBattleEventView() const { return battleEventView_.Get(); }

    // The rank-rise effect's template, registered with the menu's templates.
    static Engine::GameObject* CreateRankRiseEffectTemplate();

private:
    std::shared_ptr<const Engine::Template> rankRiseEffect_;
    Engine::Ref<Engine::Transform> flyingItemsParent_;
    Engine::Ref<ExpView> expView_;
    Engine::Ref<Home::RankPaginalView> rankPaginalView_;
    Engine::Ref<PiggyBankView> piggyBankView_;
    Engine::Ref<Home::BattleEventView> battleEventView_;
};

}  // namespace Ornavel::Menu
