/*
 * Runs the held battle event: its points, reward steps, attacks, finish rewards, rating cache and
 * selected bot. The event carries the player's state, while the event type supplies the prices and
 * the reward list, which is extended with extra steps as points grow. Most actions change the
 * event first and raise their own event last, so listeners see the finished state. Items and
 * prices go through the DataManager, and time rules use the server clock.
 */
#include "data/topics/BattleEventTopic.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "data/topics/DataPreferenceKeys.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

constexpr const char* kLog = "DataManager";

// How long a fetched rating is reused, in seconds of server time.
constexpr double kUserPlacesCacheSeconds = 30.0;

// The most extra steps held at once (33 blocks of three): every step is a view on the event page,
// and no page lays out more. Points past the last of them open no further step.
constexpr int kMaxExtraRewardCount = 99;

Base::DateTime ServerNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

// The mirror lives in Main; the store never creates it.
int MatchesEnded() {
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    return statistics != nullptr ? statistics->MatchesEnded() : 0;
}

}  // namespace

void BattleEventTopic::SetBattleEvent(std::shared_ptr<Ornavel::BattleEvent> value) {
    battleEvent_ = std::move(value);
}

void BattleEventTopic::SetBattleEventInfo(std::shared_ptr<Ornavel::BattleEventInfo> value) {
    battleEventInfo_ = std::move(value);
}

void BattleEventTopic::SetBattleEventFinish(std::shared_ptr<Ornavel::BattleEventFinish> value) {
    battleEventFinish_ = std::move(value);
}

// Restarts the step list from the type's own rewards and extends it for the points already held.
// Store the event before the type: SetBattleEvent does not extend the list, so in the other order
// the extra steps wait for the next AddBattleEventPoints.
void BattleEventTopic::SetBattleEventType(std::shared_ptr<Ornavel::BattleEventType> value) {
    battleEventType_ = std::move(value);
    if (!battleEventType_) {
        battleEventRewardAndExtraRewards_.reset();
        return;
    }
    battleEventRewardAndExtraRewards_ = battleEventType_->Rewards;
    if (battleEvent_) {
        CheckAndAddBattleEventExtraRewards(battleEvent_->Points);
    }
}

// Takes the total points, not the amount just added. Once they reach the last target, it appends
// steps until one lies above them again, unless the cap or the int range stops it first. A second
// call with the same points adds nothing.
void BattleEventTopic::CheckAndAddBattleEventExtraRewards(int points) {
    if (!battleEventType_ || !battleEventRewardAndExtraRewards_) {
        return;
    }
    const int step = battleEventType_->ExtraPointStep;
    RewardMap& rewards = *battleEventRewardAndExtraRewards_;
    // New ids and targets continue from this entry, so the list must end with its highest id and
    // target.
    const auto* last = rewards.Last();
    // Without a positive step no number of extra steps would ever get past the points.
    if (step <= 0 || last == nullptr || !last->second) {
        return;
    }
    const long long lastId = last->second->Id;
    const long long lastTarget = last->second->TargetPoints;
    if (points < lastTarget) {
        return;
    }
    // Extra steps from earlier calls count against the cap, so repeated calls together cannot pass
    // it.
    int held = 0;
    for (const auto& [id, reward] : rewards) {
        held += reward && reward->IsExtra ? 1 : 0;
    }
    // Whole blocks until the new last target lies above the points, counted in 64 bits and at
    // most up to the page's bound, however far the points jumped.
    const long long block = static_cast<long long>(BATTLE_EVENT_ADD_EXTRA_REWARD_COUNT) * step;
    // With a last target of 1000, a step of 100 and 1250 points, a block spans 300 and 250 / 300 +
    // 1 gives one block: targets 1100, 1200 and 1300. At exactly 1300 points it gives two, up to
    // 1600, because the + 1 keeps the last target strictly above the points.
    const long long blocks = (static_cast<long long>(points) - lastTarget) / block + 1;
    const long long count = std::min<long long>(blocks * BATTLE_EVENT_ADD_EXTRA_REWARD_COUNT,
                                                kMaxExtraRewardCount - held);
    for (long long i = 1; i <= count; ++i) {
        const long long id = lastId + i;
        const long long target = lastTarget + i * step;
        // A step the int range cannot hold would wrap below the points and read as reached.
        if (id > std::numeric_limits<int>::max() || target > std::numeric_limits<int>::max()) {
            break;
        }
        rewards.Set(static_cast<int>(id), std::make_shared<BattleEventReward>(static_cast<int>(id),
                                                                              static_cast<int>(target),
                                                                              battleEventType_->ExtraRewards, true));
    }
}

void BattleEventTopic::RegisterBattleEvent(int teamId) {
    if (!battleEvent_) {
        return;
    }
    battleEvent_->Register(teamId);
    onBattleEventRegistered.Raise(teamId);
}

// The list is extended before onBattleEventPointsAdded is raised, so a listener asking for the
// next step already finds the new ones. The event carries the amount added, not the total. False
// means that no event is held and nothing changed.
bool BattleEventTopic::AddBattleEventPoints(int value) {
    if (!battleEvent_) {
        return false;
    }
    battleEvent_->AddPoints(value);
    CheckAndAddBattleEventExtraRewards(battleEvent_->Points);
    onBattleEventPointsAdded.Raise(value);
    return true;
}

// The claim is recorded and the items are applied before the step is looked up. An id missing from
// the list therefore still pays out, and only onBattleEventRewardCollected is replaced by a
// warning.
void BattleEventTopic::CollectBattleEventReward(int id, const ReceivedItems& receivedItems) {
    if (battleEvent_) {
        battleEvent_->ReceiveRewardId(id);
    }
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    const std::shared_ptr<BattleEventReward>* reward =
        battleEventRewardAndExtraRewards_ ? battleEventRewardAndExtraRewards_->Get(id) : nullptr;
    if (reward == nullptr || !*reward) {
        Base::Log::Warning(
            kLog, "CollectBattleEventReward: no step of the held event with id " + std::to_string(id));
        return;
    }
    onBattleEventRewardCollected.Raise(*reward, receivedItems);
}

// Needs the type as well as the event, because the price comes from the type. The attack is
// recorded and the price subtracted before the event is raised, so listeners find both done.
void BattleEventTopic::BuyBattleEventAttack() {
    if (!battleEvent_ || !battleEventType_) {
        return;
    }
    battleEvent_->BuyAttack();
    DataManager::Instance()->SubtractStuffs(battleEventType_->AttackPrice, 1);
    onBattleEventAttackBuyed.Raise();
}

// Raises no event, unlike buying or making an attack; a caller that shows the attacks must refresh
// itself.
void BattleEventTopic::WatchedAdsBattleEventAttack() {
    if (battleEvent_) {
        battleEvent_->WatchedAdsAttack();
    }
}

void BattleEventTopic::MakeBattleEventAttack() {
    if (!battleEvent_) {
        return;
    }
    battleEvent_->MakeAttack();
    onBattleEventAttackMaked.Raise();
}

// Finds the next step to aim for, taking the first in list order whose target is strictly above
// the points. With targets 100, 200 and 300, 200 points give the step of 300. Null when no target
// is left or no list is held.
std::shared_ptr<BattleEventReward> BattleEventTopic::GetBattleEventReward(int points) const {
    if (!battleEventRewardAndExtraRewards_) {
        return nullptr;
    }
    for (const auto& [id, reward] : *battleEventRewardAndExtraRewards_) {
        if (reward && reward->TargetPoints > points) {
            return reward;
        }
    }
    return nullptr;
}

// The target is inclusive here, unlike in GetBattleEventReward: at 200 points the step of 200 can
// be claimed, as long as its id was not received before.
bool BattleEventTopic::CheckCompleteAndNotReceiveBattleEventReward(int id) const {
    if (!battleEvent_ || !battleEventRewardAndExtraRewards_) {
        return false;
    }
    const std::shared_ptr<BattleEventReward>* reward = battleEventRewardAndExtraRewards_->Get(id);
    return reward != nullptr && *reward && battleEvent_->Points >= (*reward)->TargetPoints &&
           !battleEvent_->IsRewardReceived(id);
}

// The match minimum is inclusive. While no statistics mirror exists the count reads 0, so a
// positive minimum keeps the event unavailable.
bool BattleEventTopic::IsBattleEventAvailable() const {
    if (!battleEvent_) {
        return false;
    }
    const auto& settings = DataManager::Instance()->SettingsInfo();
    return settings && settings->BattleEventSettings.Enable &&
           MatchesEnded() >= settings->BattleEventSettings.MinMatchesBeforeRegistration &&
           !battleEvent_->CheckEnded();
}

bool BattleEventTopic::IsBattleEventMatchAvailable() const {
    if (!IsBattleEventAvailable()) {
        return false;
    }
    // IsBattleEventAvailable has already proved that the settings and the event are held, so
    // neither is tested again. The stretch is in seconds: with 600 and an end at 12:00, matches
    // are available until just before 11:50.
    const int lastStretch = DataManager::Instance()->SettingsInfo()->BattleEventSettings.TimeBeforeMatchesEnd;
    return battleEvent_->EndDate.AddSeconds(-static_cast<double>(lastStretch)) > ServerNow();
}

bool BattleEventTopic::NeedShowBattleEventRegistrationWindow() const {
    return IsBattleEventAvailable() && !battleEvent_->IsMember && !isShowedBattleEventRegistrationWindow_;
}

void BattleEventTopic::ShowedBattleEventFinishWindow() {
    if (!battleEventFinish_) {
        return;
    }
    // Taken out of the member before anything is applied, so a repeated call, even one made while
    // the items are being applied, stops at the null test and cannot pay twice. The local pointer
    // keeps the record alive until both lists are done.
    const std::shared_ptr<Ornavel::BattleEventFinish> finish = std::move(battleEventFinish_);
    battleEventFinish_.reset();
    DataManager& store = *DataManager::Instance();
    if (!finish->ReceivedItems.empty()) {
        store.ApplyReceivedItems(finish->ReceivedItems);
    }
    if (!finish->TeamWinRewards.empty()) {
        store.ApplyReceivedItems(finish->TeamWinRewards);
    }
}

// The lists, their time and their event id are stored together, since
// NeedUpdateBattleEventUserPlaces judges both lists by that one time and id.
void BattleEventTopic::SetBattleEventUserPlaces(UserPlaces world, UserPlaces mine, int battleEventId) {
    battleEventWorldUserPlaces_ = std::move(world);
    battleEventMyRatingUserPlaces_ = std::move(mine);
    battleEventLastUpdateUserPlacesDateTime_ = ServerNow();
    battleEventUserPlacesEventId_ = battleEventId;
}

bool BattleEventTopic::NeedUpdateBattleEventUserPlaces(int battleEventId) const {
    // Lists fetched for another event are stale at once, however recent they are.
    if (battleEventUserPlacesEventId_ != battleEventId) {
        return true;
    }
    return battleEventLastUpdateUserPlacesDateTime_ + Base::TimeSpan::FromSeconds(kUserPlacesCacheSeconds) <
           ServerNow();
}

// The key is built from the held event's type id, or from no id without an event. The setter
// builds it the same way, so a choice is read back while the type id stays the same; a key never
// written reads 0.
int BattleEventTopic::BattleEventSelectedBotId() const {
    const std::optional<int> typeId = battleEvent_ ? std::optional<int>(battleEvent_->TypeId) : std::nullopt;
    return Core::Preferences::Store().GetInt(DataPreferenceKeys::BattleEventSelectedBotId(typeId), 0);
}

void BattleEventTopic::SetBattleEventSelectedBotId(int id) {
    const std::optional<int> typeId = battleEvent_ ? std::optional<int>(battleEvent_->TypeId) : std::nullopt;
    Core::Preferences::Store().SetInt(DataPreferenceKeys::BattleEventSelectedBotId(typeId), id);
}

}  // namespace Ornavel
