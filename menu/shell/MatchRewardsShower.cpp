/*
 * Plays each kind of match reward as a routine of its own and strings the routines into one
 * sequence. `Show` picks the items out of the list, works out the totals before and after, starts
 * the rank, experience, bank and event routines in that order and keeps their handles, so that it
 * ends only after all of them. The routines send icons through `StartFlight` and poll the animator
 * frame by frame; a drop in rank is the one case without icons. `Show` and the routines ask the
 * same `CanShow...` checks with the same totals, one to hold the sequence and the other to open a
 * window, so both answers must agree. `SetParts` has to come first, as the views are reached only
 * through the references it stores.
 */
#include "menu/shell/MatchRewardsShower.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/ObjectPool.h"
#include "core/behaviours/ParticleSystemHelper.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/store/PiggyBank.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/player/UserInfo.h"
#include "data/player/UserLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/ParticleSystem.h"
#include "menu/bars/ExpView.h"
#include "menu/economy/store/PiggyBankView.h"
#include "menu/flyingitems/FlyingItemAnimator.h"
#include "menu/home/BattleEventView.h"
#include "menu/home/RankPaginalView.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rewards/RankChangeWindow.h"
#include "windows/rewards/ShipUnlockWindow.h"
#include "windows/rewards/UserLevelUpWindow.h"

namespace Ornavel::Menu {

using FlyingItemsSystem::FlyAnimationData;
using FlyingItemsSystem::FlyingItemAnimator;
using FlyingItemsSystem::IFlyingItemTargetView;

namespace {

// The first item of that kind in list order; a second one is not expected.
std::shared_ptr<ReceivedItem> Find(const MatchRewardsShower::ReceivedItems& items, E_ReceivedItemType type) {
    for (const std::shared_ptr<ReceivedItem>& item : items) {
        // Null entries in the list are skipped; a null result tells the callers that this reward
        // was not earned, and they leave its part out.
        if (item != nullptr && item->Type() == type) {
            return item;
        }
    }
    return nullptr;
}

// Starts the icons at once and hands back their animator, which is never null, so callers can poll
// `IsFinished` without testing it. `changeValue` is the whole amount the icons carry between them.
std::shared_ptr<FlyingItemAnimator> StartFlight(const std::shared_ptr<ReceivedItem>& item,
                                                Engine::Transform* parent, IFlyingItemTargetView* target,
                                                Engine::Transform* targetTransform, int changeValue) {
    auto animator = std::make_shared<FlyingItemAnimator>(
        FlyAnimationData(item, parent, target, targetTransform, changeValue));
    animator->StartFlyingAnimation();
    return animator;
}

// Opens the window with its close button hiding it, animated; null when it cannot be loaded.
template <class T>
Engine::Ref<T> LoadClosableWindow() {
    const Engine::Ref<T> window(UI::Window::WindowManager::Instance()->template LoadWindow<T>());
    if (window) {
        // The callback holds its own copy of the reference and tests it at the click, since the
        // window may be gone by then. Hiding the window is also what lets the `IsActive` loops in
        // the animations go on.
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(true);
            }
        });
    }
    return window;
}

}  // namespace

void MatchRewardsShower::SetParts(const Parts& parts) {
    rankRiseEffect_ = parts.rankRiseEffect;
    flyingItemsParent_ = Engine::Ref<Engine::Transform>(parts.flyingItemsParent);
    expView_ = Engine::Ref<ExpView>(parts.expView);
    rankPaginalView_ = Engine::Ref<Home::RankPaginalView>(parts.rankPaginalView);
    piggyBankView_ = Engine::Ref<PiggyBankView>(parts.piggyBankView);
    battleEventView_ = Engine::Ref<Home::BattleEventView>(parts.battleEventView);
}

void MatchRewardsShower::BeforeShow(const ReceivedItems& receivedItems) {
    const std::shared_ptr<ReceivedItem> rankPoints = Find(receivedItems, E_ReceivedItemType::RankPoints);
    const std::shared_ptr<Season>& season = DataManager::Instance()->Season();
    Home::RankPaginalView* pager = rankPaginalView_.Get();
    // The season already includes this match, so the change is subtracted: with 1230 points now
    // and an item of 30, the pager shows 1200. A lost match carries a negative count, so 1190 with
    // -20 gives 1210. Without the item, the season or the pager nothing is touched.
    if (rankPoints != nullptr && season != nullptr && pager != nullptr) {
        pager->SetRankPoints(season->RankPoints - rankPoints->Count());
    }
}

// True only for a rise into another rank. The numbers are compared just for being different, and
// the points give the direction, so a drop opens no window and does not hold up `Show`. A total
// without a rank counts as no change.
bool MatchRewardsShower::CanShowRankChangeWindow(int beforeRankPoints, int nowRankPoints) const {
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<Rank> before = data.GetRank(beforeRankPoints);
    const std::shared_ptr<Rank> now = data.GetRank(nowRankPoints);
    return before != nullptr && now != nullptr && before->Number != now->Number &&
           beforeRankPoints < nowRankPoints;
}

// Both arguments are experience totals, not gains; gaining several levels at once still gives one
// true answer and one window.
bool MatchRewardsShower::CanShowUserLevelUpWindow(int beforeExp, int nowExp) const {
    return UserLevel::GetUserLevel(beforeExp).level < UserLevel::GetUserLevel(nowExp).level;
}

// The list is taken by value because the routine outlives the call: a reference could dangle after
// the first wait.
Engine::Routine MatchRewardsShower::Show(ReceivedItems receivedItems) {
    const std::shared_ptr<ReceivedItem> rankPoints = Find(receivedItems, E_ReceivedItemType::RankPoints);
    const std::shared_ptr<ReceivedItem> exp = Find(receivedItems, E_ReceivedItemType::Exp);
    // While the piggy bank is unavailable its item is treated as not received, so neither its
    // pause nor its flight takes place. The event points below follow the same rule.
    const std::shared_ptr<ReceivedItem> ruby = DataManager::Instance()->IsPiggyBankAvailable()
                                                   ? Find(receivedItems, E_ReceivedItemType::PiggyBank)
                                                   : nullptr;
    const std::shared_ptr<ReceivedItem> eventPoints =
        DataManager::Instance()->IsBattleEventAvailable()
            ? Find(receivedItems, E_ReceivedItemType::BattleEventPoints)
            : nullptr;
    std::vector<Engine::RoutineHandle> animations;

    const std::shared_ptr<Season> season = DataManager::Instance()->Season();
    if (rankPoints != nullptr && season != nullptr) {
        const int now = season->RankPoints;
        // The stored season points are the end value here, so the start is derived backwards; the
        // experience below is the reverse, with the stored total as the start. Season 1230 with 30
        // runs from 1200 to 1230, while experience 400 with 50 runs from 400 to 450.
        const int before = now - rankPoints->Count();
        const Engine::RoutineHandle handle = StartRoutine(RankPointsAnimation(before, now, rankPoints));
        animations.push_back(handle);
        // Waiting here keeps the experience part from starting under the rank window. Otherwise
        // the routine runs on and overlaps with the next part.
        if (CanShowRankChangeWindow(before, now)) {
            co_await handle;
        }
    }
    if (exp != nullptr) {
        // The pause applies even when no rank part came before it.
        co_await Engine::WaitSeconds(ANIMATION_WAIT);
        const std::shared_ptr<UserInfo> user = DataManager::Instance()->UserInfo();
        const int before = user != nullptr ? user->Exp : 0;
        const int now = before + exp->Count();
        const Engine::RoutineHandle handle = StartRoutine(ExpAnimation(before, now, exp));
        animations.push_back(handle);
        if (CanShowUserLevelUpWindow(before, now)) {
            co_await handle;
        }
    }
    if (ruby != nullptr) {
        co_await Engine::WaitSeconds(ANIMATION_WAIT);
        const std::shared_ptr<PiggyBank> bank = DataManager::Instance()->PiggyBank();
        if (bank != nullptr && bank->Type != nullptr) {
            const int start = bank->CurrentValue;
            // The amount comes from the bank type's step, not from the item's count; the item
            // decides only that this part runs and what flies. A bank at 40 with a step of 5 goes
            // from 40 to 45.
            animations.push_back(StartRoutine(RubyAnimation(start, start + bank->Type->StepTaskValue, ruby)));
        }
    }
    if (eventPoints != nullptr) {
        co_await Engine::WaitSeconds(ANIMATION_WAIT);
        const std::shared_ptr<BattleEvent> event = DataManager::Instance()->BattleEvent();
        if (event != nullptr) {
            const int start = event->Points;
            animations.push_back(
                StartRoutine(BettleEventPointsAnimation(start, start + eventPoints->Count(), eventPoints)));
        }
    }
    // Catches the parts that were left overlapping. Without it `Show` would end with icons still
    // in the air, and the caller would book the rewards too early.
    for (const Engine::RoutineHandle& handle : animations) {
        co_await handle;
    }
}

Engine::Routine MatchRewardsShower::RankPointsAnimation(int beforeRankPoints, int nowRankPoints,
                                                        std::shared_ptr<ReceivedItem> receivedItem) {
    // The pager is tested again after the waits below, because it may have been destroyed while
    // the routine was suspended.
    const Engine::Ref<Home::RankPaginalView> pager = rankPaginalView_;
    const std::shared_ptr<Rank> beforeRank = DataManager::Instance()->GetRank(beforeRankPoints);
    const std::shared_ptr<Rank> nowRank = DataManager::Instance()->GetRank(nowRankPoints);
    if (!pager || beforeRank == nullptr || nowRank == nullptr) {
        co_return;
    }
    pager->SetRankPoints(beforeRankPoints);
    // Stays null when the rank drops, which makes the landing loop further down fall through at
    // once.
    std::shared_ptr<FlyingItemAnimator> animator;
    // Same rank: the badge counts straight from the old to the new total. A loss that stays inside
    // the rank comes here too, with a negative change for the icons.
    if (beforeRank->Number == nowRank->Number) {
        animator = StartFlight(receivedItem, flyingItemsParent_.Get(), pager.Get(),
                               pager->GetRankPointsTransform(), nowRankPoints - beforeRankPoints);
        co_await Engine::WaitSeconds(kRankPointsDelay);
        if (pager) {
            co_await pager->ChangeRankPoints(beforeRank->Number, beforeRankPoints, nowRankPoints);
        }
        if (pager) {
            co_await pager->ShowRankChevron(beforeRank->Number);
        }
    } else if (beforeRankPoints < nowRankPoints) {
        animator = StartFlight(receivedItem, flyingItemsParent_.Get(), pager.Get(),
                               pager->GetRankPointsTransform(), nowRankPoints - beforeRankPoints);
        // A rise is counted in two legs around the badge change. With an old rank of 100 to 199
        // and a new one of 200 to 299, going from 180 to 230 counts 180 to 199, swaps the badge,
        // then counts 200 to 230. Ranks jumped over in between are not shown.
        co_await pager->ChangeRankPoints(beforeRank->Number, beforeRankPoints, beforeRank->MaxRankPoins);
        Core::AudioManager::Instance()->PlaySound(kRankUpSound);
        if (rankRiseEffect_ != nullptr) {
            Core::ObjectPool::Spawn(rankRiseEffect_->GetRoot());
        }
        if (pager) {
            co_await pager->ShowAndWaitRank(nowRank->Number);
        }
        if (pager) {
            co_await pager->ChangeRankPoints(nowRank->Number, nowRank->MinRankPoins, nowRankPoints);
        }
        if (pager) {
            co_await pager->ShowRankChevron(nowRank->Number);
        }
    } else {
        // The mirror image of the rise: down to the old rank's minimum, blackout, badge change,
        // then from the new rank's maximum to the total. With the same ranks, 210 to 190 counts
        // 210 to 200, then 199 to 190.
        co_await pager->ChangeRankPoints(beforeRank->Number, beforeRankPoints, beforeRank->MinRankPoins);
        if (pager) {
            co_await pager->ShowRankBlackout(beforeRank->Number);
        }
        Core::AudioManager::Instance()->PlaySound(kRankDownSound);
        if (pager) {
            co_await pager->ShowAndWaitRank(nowRank->Number);
        }
        if (pager) {
            co_await pager->ChangeRankPoints(nowRank->Number, nowRank->MaxRankPoins, nowRankPoints);
        }
        if (pager) {
            co_await pager->ShowRankChevron(nowRank->Number);
        }
    }
    // Every icon adds its share as it lands, and slow frames land the last ones after the count
    // above has run: the total is set once they are all home, so no late share lands on top of it.
    while (animator != nullptr && !animator->IsFinished()) {
        co_await Engine::NextFrame();
    }
    if (pager) {
        pager->SetRankPoints(nowRankPoints);
    }
    if (CanShowRankChangeWindow(beforeRankPoints, nowRankPoints)) {
        const Engine::Ref<UI::Window::RankChangeWindow> window =
            LoadClosableWindow<UI::Window::RankChangeWindow>();
        if (window) {
            window->Show(nowRank, true);
        }
        // The routine stays alive while the window is open, which is how `Show`, waiting on its
        // handle, is held. A destroyed window ends the loop as well.
        while (window && window->IsActive()) {
            co_await Engine::NextFrame();
        }
    }
}

Engine::Routine MatchRewardsShower::ExpAnimation(int beforeExp, int nowExp,
                                                 std::shared_ptr<ReceivedItem> receivedItem) {
    const UserLevel newLevel = UserLevel::GetUserLevel(nowExp);
    ExpView* view = expView_.Get();
    const std::shared_ptr<FlyingItemAnimator> animator =
        StartFlight(receivedItem, flyingItemsParent_.Get(), view,
                    view != nullptr ? view->GetExpLvlTransform() : nullptr, nowExp - beforeExp);
    // The level window must wait for the last icon, so that the level-up is announced after the
    // counter has been filled.
    while (!animator->IsFinished()) {
        co_await Engine::NextFrame();
    }
    if (!CanShowUserLevelUpWindow(beforeExp, nowExp)) {
        co_return;
    }
    {
        // The inner scope drops this reference before the ship window is loaded; the two windows
        // appear one after the other.
        const Engine::Ref<UI::Window::UserLevelUpWindow> window =
            LoadClosableWindow<UI::Window::UserLevelUpWindow>();
        if (window) {
            window->Show(newLevel.level, true);
        }
        while (window && window->IsActive()) {
            co_await Engine::NextFrame();
        }
    }
    std::shared_ptr<Ship> unlocked;
    for (const auto& entry : DataManager::Instance()->Ships()) {
        // The match is with the level just reached, not with a range of levels. If several ships
        // share it, the last one in the map's order is shown.
        if (entry.second != nullptr && entry.second->MinUserLevel() == newLevel.level) {
            unlocked = entry.second;
        }
    }
    if (unlocked == nullptr) {
        co_return;
    }
    const Engine::Ref<UI::Window::ShipUnlockWindow> window =
        LoadClosableWindow<UI::Window::ShipUnlockWindow>();
    if (window) {
        window->Show(*unlocked, true);
    }
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

// Only the difference of the two values is used, as the amount for the icons. No final total is
// set afterwards, unlike for the rank points.
Engine::Routine MatchRewardsShower::RubyAnimation(int startValue, int targetValue,
                                                  std::shared_ptr<ReceivedItem> receivedItem) {
    PiggyBankView* view = piggyBankView_.Get();
    const std::shared_ptr<FlyingItemAnimator> animator = StartFlight(
        receivedItem, flyingItemsParent_.Get(), view,
        view != nullptr ? view->GetGameObject()->GetTransform() : nullptr, targetValue - startValue);
    while (!animator->IsFinished()) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine MatchRewardsShower::BettleEventPointsAnimation(int startValue, int targetValue,
                                                               std::shared_ptr<ReceivedItem> receivedItem) {
    Home::BattleEventView* view = battleEventView_.Get();
    // Aims at the widget's own transform, whereas the experience flight asks its view for a
    // dedicated target.
    const std::shared_ptr<FlyingItemAnimator> animator = StartFlight(
        receivedItem, flyingItemsParent_.Get(), view,
        view != nullptr ? view->GetGameObject()->GetTransform() : nullptr, targetValue - startValue);
    while (!animator->IsFinished()) {
        co_await Engine::NextFrame();
    }
}

Engine::GameObject* MatchRewardsShower::CreateRankRiseEffectTemplate() {
    Engine::GameObject* root = Engine::GameObject::Create("RankRiseEffect");
    auto* particles = root->AddComponent<Engine::ParticleSystem>();
    particles->SetDuration(1.0f);
    particles->SetStartLifetime(0.5f);
    // The effect starts by itself, as `RankPointsAnimation` only spawns it and never calls play.
    particles->SetPlayOnAwake(true);
    root->AddComponent<Core::ParticleSystemHelper>();
    return root;
}

}  // namespace Ornavel::Menu
