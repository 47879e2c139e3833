/*
 * Keeps one count per notice type and tells listeners when a count changes. Data events reach the
 * handlers below, which mostly ignore what the event carries and only choose the types to recount;
 * UpdateState then has ComputeState work the number out again from DataManager, compares it with
 * the stored one, and stores and raises it if it differs. Readers get the stored counts and never
 * trigger a recount. Awake fills the counts once, and OnEnable and OnDisable attach and detach the
 * same set of handlers.
 */
#include "ui/notices/NoticeManager.h"

#include "data/quests/Achievement.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/stuff/Chest.h"
#include "data/quests/DailyQuest.h"
#include "data/DataManager.h"
#include "data/store/E_ProductGroup.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/cosmetics/Emotion.h"
#include "data/cosmetics/Frame.h"
#include "data/cosmetics/Location.h"
#include "data/store/Product.h"
#include "data/cosmetics/Shell.h"
#include "data/ships/Ship.h"
#include "data/ships/Skin.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"

namespace Ornavel::Menu {

namespace {

// Works for any map whose values are pointers to something with IsNew(). It counts entries, not
// pieces: three entries of which one is null and one is new give 1.
template <class Map>
int CountNew(const Map& owned) {
    int count = 0;
    for (const auto& [key, item] : owned) {
        if (item != nullptr && item->IsNew()) {
            ++count;
        }
    }
    return count;
}

// Gives 0 unless both the season and its info are present, since the info is what holds the
// rewards to walk. DataManager decides whether a reward is complete and uncollected; the reward's
// own Id is passed to it, not the map key.
int BattleSeasonRewardCount(const DataManager& data) {
    if (data.BattleSeason() == nullptr || data.BattleSeasonInfo() == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto& [id, reward] : data.BattleSeasonInfo()->BattleSeasonRewards) {
        if (reward != nullptr && data.CheckCompleteAndNotReceiveBattleSeasonReward(reward->Id)) {
            ++count;
        }
    }
    return count;
}

// The reward map comes as a pointer that may be null, so it is tested together with the event
// before the loop dereferences it. The map covers the extra rewards too, so one count serves both
// kinds.
int BattleEventRewardCount(const DataManager& data) {
    const DataManager::RewardMap* rewards = data.BattleEventRewardAndExtraRewards();
    if (data.BattleEvent() == nullptr || rewards == nullptr) {
        return 0;
    }
    int count = 0;
    for (const auto& [id, reward] : *rewards) {
        if (reward != nullptr && data.CheckCompleteAndNotReceiveBattleEventReward(reward->Id)) {
            ++count;
        }
    }
    return count;
}

}  // namespace

// Works out a count from the current data without touching the stored counts or raising anything;
// UpdateState does both. Some types give a number of things, others only 0 or 1 as a yes or no.
// The DataManager instance must exist by the time this runs, because it is dereferenced at once.
int NoticeManager::ComputeState(E_NoticeType noticeType) {
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<Ship>& selected = data.SelectShip();
    switch (noticeType) {
        case E_NoticeType::FreeProductAvailable:
            return 0;
        case E_NoticeType::ChestAvailable:
            // This is DataManager's total of chests, while ChestNew further down counts the
            // entries marked new, so the two can differ widely.
            return data.GetAllChestCount();
        case E_NoticeType::DailyQuestComplete: {
            int count = 0;
            for (const auto& [key, quest] : data.DailyQuests()) {
                // Only a reward that can be taken now counts. Of four quests, one unfinished, one
                // finished but locked, one finished and collected and one finished and waiting,
                // the result is 1.
                if (quest != nullptr && quest->IsComplete && !quest->IsRewardReceived && !quest->IsLocked) {
                    ++count;
                }
            }
            return count;
        }
        case E_NoticeType::AchievementComplete: {
            int count = 0;
            for (const auto& [key, achievement] : data.Achievements()) {
                if (achievement != nullptr && achievement->CanReceiveReward()) {
                    ++count;
                }
            }
            return count;
        }
        case E_NoticeType::BattleSeasonRewardComplete:
            return BattleSeasonRewardCount(data);
        case E_NoticeType::AllShipsSkinNew: {
            int count = 0;
            for (const auto& [key, ship] : data.Ships()) {
                if (ship != nullptr) {
                    // Adds up skins, not ships: one ship reporting 2 new skins and another
                    // reporting 1 give 3.
                    count += ship->ContainsNewSkinCount();
                }
            }
            return count;
        }
        case E_NoticeType::SelcetShipSkinNew:
            return selected != nullptr ? selected->ContainsNewSkinCount() : 0;
        // The menu always has a selected ship; before start-up chose one there is nothing to
        // build or upgrade.
        case E_NoticeType::SelectShipCanCreate:
            // Tests the ship for null before calling it, and asks DataManager only about a ship
            // not yet created. The upgrade case below requires the opposite, so at most one of the
            // two is 1 for the same ship.
            return selected != nullptr && !selected->IsCreated() && data.CanCreateShip(selected->TypeId())
                       ? 1
                       : 0;
        case E_NoticeType::SelectShipCanUpgrade:
            return selected != nullptr && selected->IsCreated() && data.CanUpgradeShip(selected->TypeId())
                       ? 1
                       : 0;
        case E_NoticeType::EmotionNew:
            return CountNew(data.Emotions());
        case E_NoticeType::FarmeNew:
            return CountNew(data.Frames());
        case E_NoticeType::ShellNew:
            return CountNew(data.Shells());
        case E_NoticeType::LocationNew:
            return CountNew(data.Locations());
        case E_NoticeType::StuffNew: {
            int count = 0;
            for (const auto& [key, stuff] : data.Stuffs()) {
                // An entry can stay in the map and keep its new mark with none left, so the amount
                // is tested as well. Five pieces of one new type add 1, and a new type with a
                // count of 0 adds nothing.
                if (stuff != nullptr && stuff->IsNew() && stuff->Count > 0) {
                    ++count;
                }
            }
            return count;
        }
        case E_NoticeType::ChestNew: {
            int count = 0;
            for (const auto& [key, chest] : data.Chests()) {
                // Same rule as for stuff: a chest type counts once, however many of it are owned,
                // and not at all when none is left.
                if (chest != nullptr && chest->IsNew() && chest->Count > 0) {
                    ++count;
                }
            }
            return count;
        }
        case E_NoticeType::AdsProductAvailable:
            return data.IsCurrentFirstDailyOfferTimerPassed() ? 1 : 0;
        case E_NoticeType::BattleEventRewardComplete:
            return BattleEventRewardCount(data);
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here. A
    // type added to the enum needs its own case, or its count stays 0.
    return 0;
}

// Fills the counts the first time only; a later call leaves them as they are. The data has to be
// loaded enough for ComputeState to read it, as the second loop recounts each type straight away.
void NoticeManager::Awake() {
    SingletonComponent::Awake();
    if (hasStates_) {
        return;
    }
    hasStates_ = true;
    // Casting the index relies on the enumerators running from 0 to 16 without gaps and on
    // kNoticeTypeCount matching them.
    for (int i = 0; i < kNoticeTypeCount; ++i) {
        noticeStates_[static_cast<E_NoticeType>(i)] = 0;
    }
    // Starting from 0, a type with something waiting raises its event here, and a type with
    // nothing stays silent. A listener that asks for another type during this loop may still read
    // 0 for one whose turn has not come.
    for (int i = 0; i < kNoticeTypeCount; ++i) {
        UpdateState(static_cast<E_NoticeType>(i));
    }
}

// Recounts from scratch instead of adding or subtracting, so calling it too often is harmless and
// a missed event is made good by the next recount of that type. With 2 stored, a result of 2 ends
// here, while a result of 3 is stored and raised.
void NoticeManager::UpdateState(E_NoticeType noticeType) {
    const int count = ComputeState(noticeType);
    int& stored = noticeStates_[noticeType];
    if (count == stored) {
        return;
    }
    // Stored before the event is raised, so a listener that calls GetNoticeState from its handler
    // reads the new count.
    stored = count;
    onNoticeStateChanged.Raise(noticeType, count);
}

// Returns the stored count, and 0 for a type that has no entry yet.
int NoticeManager::GetNoticeState(E_NoticeType noticeType) const {
    const auto found = noticeStates_.find(noticeType);
    return found != noticeStates_.end() ? found->second : 0;
}

// Sums the stored counts for a badge that stands for several types: 3 available chests and 1 new
// chest type give 4. An empty list gives 0, and a type listed twice is added twice.
int NoticeManager::GetNoticeState(const std::vector<E_NoticeType>& noticeTypes) const {
    int sum = 0;
    for (const E_NoticeType type : noticeTypes) {
        sum += GetNoticeState(type);
    }
    return sum;
}

// The events are static members of DataManager, so subscribing needs no instance. Nothing is
// recounted here: after a disabled spell the counts keep their last values until an event or a
// direct UpdateState refreshes them.
void NoticeManager::OnEnable() {
    using D = DataManager;
    D::onChestChanged.Subscribe(this, &NoticeManager::DataManager_OnChestChanged);
    D::onDailyQuestRewardCollected.Subscribe(this, &NoticeManager::DataManager_OnDailyQuestRewardCollected);
    D::onDailyQuestProgressChanged.Subscribe(this, &NoticeManager::DataManager_OnDailyQuestProgressChanged);
    D::onAchievementTaskCompleted.Subscribe(this, &NoticeManager::DataManager_OnAchievementTaskCompleted);
    D::onAchievementRewardCollected.Subscribe(this, &NoticeManager::DataManager_OnAchievementRewardCollected);
    D::onSelectShipChanged.Subscribe(this, &NoticeManager::DataManager_OnSelectShipChanged);
    D::onShipCreated.Subscribe(this, &NoticeManager::DataManager_OnShipCreated);
    D::onShipUpgraded.Subscribe(this, &NoticeManager::DataManager_OnShipUpgraded);
    D::onBattleSeasonRewardCollected.Subscribe(this,
                                               &NoticeManager::DataManager_OnBattleSeasonRewardCollected);
    D::onBattlePointsAdded.Subscribe(this, &NoticeManager::DataManager_OnBattlePointsAdded);
    D::onPremiumActivated.Subscribe(this, &NoticeManager::DataManager_OnPremiumActivated);
    D::onNewSkinAdded.Subscribe(this, &NoticeManager::DataManager_OnNewSkinAdded);
    D::onNewSkinSelcted.Subscribe(this, &NoticeManager::DataManager_OnNewSkinSelcted);
    D::onNewEmotionAdded.Subscribe(this, &NoticeManager::DataManager_OnNewEmotionAdded);
    D::onNewEmotionSelcted.Subscribe(this, &NoticeManager::DataManager_OnNewEmotionSelcted);
    D::onNewFrameAdded.Subscribe(this, &NoticeManager::DataManager_OnNewFrameAdded);
    D::onNewFrameSelcted.Subscribe(this, &NoticeManager::DataManager_OnNewFrameSelcted);
    D::onNewShellAdded.Subscribe(this, &NoticeManager::DataManager_OnNewShellAdded);
    D::onNewShellSelected.Subscribe(this, &NoticeManager::DataManager_OnNewShellSelected);
    D::onNewLocationAdded.Subscribe(this, &NoticeManager::DataManager_OnNewLocationAdded);
    D::onNewLocationSelected.Subscribe(this, &NoticeManager::DataManager_OnNewLocationSelected);
    D::onUserLevelChenged.Subscribe(this, &NoticeManager::DataManager_OnUserLevelChenged);
    D::onStuffChanged.Subscribe(this, &NoticeManager::DataManager_OnStuffChanged);
    D::onNewStuffSelcted.Subscribe(this, &NoticeManager::DataManager_OnNewStuffSelcted);
    D::onNewChestSelcted.Subscribe(this, &NoticeManager::DataManager_OnNewChestSelcted);
    D::onBattleEventPointsAdded.Subscribe(this, &NoticeManager::DataManager_OnBattleEventPointsAdded);
    D::onBattleEventRewardCollected.Subscribe(this, &NoticeManager::DataManager_OnBattleEventRewardCollected);
    D::onProductBuy.Subscribe(this, &NoticeManager::DataManager_OnProductBuy);
}

// Mirrors OnEnable entry by entry. A subscription added there needs its counterpart here with the
// same event and handler, or the event would keep a handler on a disabled object.
void NoticeManager::OnDisable() {
    using D = DataManager;
    D::onChestChanged.Unsubscribe(this, &NoticeManager::DataManager_OnChestChanged);
    D::onDailyQuestRewardCollected.Unsubscribe(this, &NoticeManager::DataManager_OnDailyQuestRewardCollected);
    D::onDailyQuestProgressChanged.Unsubscribe(this, &NoticeManager::DataManager_OnDailyQuestProgressChanged);
    D::onAchievementTaskCompleted.Unsubscribe(this, &NoticeManager::DataManager_OnAchievementTaskCompleted);
    D::onAchievementRewardCollected.Unsubscribe(this,
                                                &NoticeManager::DataManager_OnAchievementRewardCollected);
    D::onSelectShipChanged.Unsubscribe(this, &NoticeManager::DataManager_OnSelectShipChanged);
    D::onShipCreated.Unsubscribe(this, &NoticeManager::DataManager_OnShipCreated);
    D::onShipUpgraded.Unsubscribe(this, &NoticeManager::DataManager_OnShipUpgraded);
    D::onBattleSeasonRewardCollected.Unsubscribe(this,
                                                 &NoticeManager::DataManager_OnBattleSeasonRewardCollected);
    D::onBattlePointsAdded.Unsubscribe(this, &NoticeManager::DataManager_OnBattlePointsAdded);
    D::onPremiumActivated.Unsubscribe(this, &NoticeManager::DataManager_OnPremiumActivated);
    D::onNewSkinAdded.Unsubscribe(this, &NoticeManager::DataManager_OnNewSkinAdded);
    D::onNewSkinSelcted.Unsubscribe(this, &NoticeManager::DataManager_OnNewSkinSelcted);
    D::onNewEmotionAdded.Unsubscribe(this, &NoticeManager::DataManager_OnNewEmotionAdded);
    D::onNewEmotionSelcted.Unsubscribe(this, &NoticeManager::DataManager_OnNewEmotionSelcted);
    D::onNewFrameAdded.Unsubscribe(this, &NoticeManager::DataManager_OnNewFrameAdded);
    D::onNewFrameSelcted.Unsubscribe(this, &NoticeManager::DataManager_OnNewFrameSelcted);
    D::onNewShellAdded.Unsubscribe(this, &NoticeManager::DataManager_OnNewShellAdded);
    D::onNewShellSelected.Unsubscribe(this, &NoticeManager::DataManager_OnNewShellSelected);
    D::onNewLocationAdded.Unsubscribe(this, &NoticeManager::DataManager_OnNewLocationAdded);
    D::onNewLocationSelected.Unsubscribe(this, &NoticeManager::DataManager_OnNewLocationSelected);
    D::onUserLevelChenged.Unsubscribe(this, &NoticeManager::DataManager_OnUserLevelChenged);
    D::onStuffChanged.Unsubscribe(this, &NoticeManager::DataManager_OnStuffChanged);
    D::onNewStuffSelcted.Unsubscribe(this, &NoticeManager::DataManager_OnNewStuffSelcted);
    D::onNewChestSelcted.Unsubscribe(this, &NoticeManager::DataManager_OnNewChestSelcted);
    D::onBattleEventPointsAdded.Unsubscribe(this, &NoticeManager::DataManager_OnBattleEventPointsAdded);
    D::onBattleEventRewardCollected.Unsubscribe(this,
                                                &NoticeManager::DataManager_OnBattleEventRewardCollected);
    D::onProductBuy.Unsubscribe(this, &NoticeManager::DataManager_OnProductBuy);
}

void NoticeManager::DataManager_OnChestChanged(int /*chestTypeId*/, int count) {
    // The total is recounted whatever the new count is, since a drop to zero changes it too.
    UpdateState(E_NoticeType::ChestAvailable);
    if (count > 0) {
        UpdateState(E_NoticeType::ChestNew);
    }
}

void NoticeManager::DataManager_OnDailyQuestRewardCollected(std::shared_ptr<DailyQuest> /*quest*/,
                                                            const ReceivedItems& /*items*/) {
    UpdateState(E_NoticeType::DailyQuestComplete);
}

// Progress can complete a quest and so raise the count, while collecting its reward lowers it.
// Both handlers make the same recount and leave the direction to the data.
void NoticeManager::DataManager_OnDailyQuestProgressChanged(std::shared_ptr<DailyQuest> /*quest*/) {
    UpdateState(E_NoticeType::DailyQuestComplete);
}

// The achievement and task numbers are not needed, because the recount walks all achievements and
// asks each whether its reward can be taken.
void NoticeManager::DataManager_OnAchievementTaskCompleted(std::shared_ptr<Achievement> /*achievement*/,
                                                           int /*task*/) {
    UpdateState(E_NoticeType::AchievementComplete);
}

void NoticeManager::DataManager_OnAchievementRewardCollected(std::shared_ptr<Achievement> /*achievement*/,
                                                             int /*task*/, const ReceivedItems& /*items*/) {
    UpdateState(E_NoticeType::AchievementComplete);
}

// These three counts are read from the selected ship, so a change of selection can alter them with
// no other data changing. AllShipsSkinNew covers every ship and does not depend on the selection.
void NoticeManager::DataManager_OnSelectShipChanged(std::shared_ptr<Ship> /*ship*/) {
    UpdateState(E_NoticeType::SelcetShipSkinNew);
    UpdateState(E_NoticeType::SelectShipCanCreate);
    UpdateState(E_NoticeType::SelectShipCanUpgrade);
}

// An upgrade pays while the ship is still at its old level and a rewarded ship is built without
// any stuff change, so the stuff events alone leave these two counts on the state before.
void NoticeManager::DataManager_OnShipCreated(std::shared_ptr<Ship> /*ship*/,
                                              const std::vector<std::shared_ptr<Stuff>>& /*price*/,
                                              E_StuffTypeId /*extraId*/) {
    // Once the selected ship is created it fails the first test and becomes eligible for the
    // second, so both are recounted together.
    UpdateState(E_NoticeType::SelectShipCanCreate);
    UpdateState(E_NoticeType::SelectShipCanUpgrade);
}

// The success flag is ignored: both counts are worked out again either way, and one that comes out
// the same raises nothing.
void NoticeManager::DataManager_OnShipUpgraded(std::shared_ptr<Ship> /*ship*/,
                                               const std::vector<std::shared_ptr<Stuff>>& /*price*/,
                                               E_StuffTypeId /*extraId*/, bool /*success*/) {
    UpdateState(E_NoticeType::SelectShipCanCreate);
    UpdateState(E_NoticeType::SelectShipCanUpgrade);
}

void NoticeManager::DataManager_OnBattleSeasonRewardCollected(std::shared_ptr<BattleSeasonReward> /*reward*/,
                                                              const ReceivedItems& /*items*/) {
    UpdateState(E_NoticeType::BattleSeasonRewardComplete);
}

// The event carries no amount and none is needed, as the recount checks each season reward afresh.
void NoticeManager::DataManager_OnBattlePointsAdded() {
    UpdateState(E_NoticeType::BattleSeasonRewardComplete);
}

// The quest count leaves out locked quests, so it is recounted along with the season rewards in
// case the activation changed a lock.
void NoticeManager::DataManager_OnPremiumActivated() {
    UpdateState(E_NoticeType::BattleSeasonRewardComplete);
    UpdateState(E_NoticeType::DailyQuestComplete);
}

// The skin's ship is not looked up. Both skin counts are recounted, and if the skin belongs to a
// ship that is not selected, the second simply comes out unchanged.
void NoticeManager::DataManager_OnNewSkinAdded(std::shared_ptr<Skin> /*skin*/) {
    UpdateState(E_NoticeType::AllShipsSkinNew);
    UpdateState(E_NoticeType::SelcetShipSkinNew);
}

// The recount reads the new marks as they stand at this moment, so the mark has to be cleared
// before the event is raised for the counts to drop. The same holds for the other handlers of a
// new item being selected.
void NoticeManager::DataManager_OnNewSkinSelcted(std::shared_ptr<Skin> /*skin*/) {
    UpdateState(E_NoticeType::AllShipsSkinNew);
    UpdateState(E_NoticeType::SelcetShipSkinNew);
}

// The added item counts only if it is already in DataManager's map and marked new when this runs.
void NoticeManager::DataManager_OnNewEmotionAdded(std::shared_ptr<Emotion> /*emotion*/) {
    UpdateState(E_NoticeType::EmotionNew);
}

void NoticeManager::DataManager_OnNewEmotionSelcted(std::shared_ptr<Emotion> /*emotion*/) {
    UpdateState(E_NoticeType::EmotionNew);
}

void NoticeManager::DataManager_OnNewFrameAdded(std::shared_ptr<Frame> /*frame*/) {
    UpdateState(E_NoticeType::FarmeNew);
}

void NoticeManager::DataManager_OnNewFrameSelcted(std::shared_ptr<Frame> /*frame*/) {
    UpdateState(E_NoticeType::FarmeNew);
}

void NoticeManager::DataManager_OnNewShellAdded(std::shared_ptr<Shell> /*shell*/) {
    UpdateState(E_NoticeType::ShellNew);
}

void NoticeManager::DataManager_OnNewShellSelected(std::shared_ptr<Shell> /*shell*/) {
    UpdateState(E_NoticeType::ShellNew);
}

void NoticeManager::DataManager_OnNewLocationAdded(std::shared_ptr<Location> /*location*/) {
    UpdateState(E_NoticeType::LocationNew);
}

void NoticeManager::DataManager_OnNewLocationSelected(std::shared_ptr<Location> /*location*/) {
    UpdateState(E_NoticeType::LocationNew);
}

// A level change refreshes only the build check. The upgrade count is refreshed by the ship and
// stuff events.
void NoticeManager::DataManager_OnUserLevelChenged(int /*level*/, int /*previous*/) {
    UpdateState(E_NoticeType::SelectShipCanCreate);
}

// Chooses the recounts by the group of the changed stuff. Resources refresh the build and upgrade
// checks only; Drafts and Folios refresh those and StuffNew; any other group refreshes StuffNew
// only.
void NoticeManager::DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int /*count*/) {
    const StuffTypeMap& types = DataManager::Instance()->StuffTypes();
    const std::shared_ptr<StuffType>* type = types.Get(stuffTypeId);
    // Get returns a pointer to the stored shared pointer, so two things can be missing: the entry
    // itself and the type it holds. Without a type there is no group to choose by, and the change
    // is ignored.
    if (type == nullptr || *type == nullptr) {
        return;
    }
    const E_StuffGroup group = (*type)->Group;
    if (group == E_StuffGroup::Resources || group == E_StuffGroup::Drafts || group == E_StuffGroup::Folios) {
        UpdateState(E_NoticeType::SelectShipCanCreate);
        UpdateState(E_NoticeType::SelectShipCanUpgrade);
    }
    if (group != E_StuffGroup::Resources) {
        UpdateState(E_NoticeType::StuffNew);
    }
}

// Needs no look at the group, since selecting stuff can affect only its new mark and not the
// amounts that building and upgrading depend on.
void NoticeManager::DataManager_OnNewStuffSelcted(E_StuffTypeId /*stuffTypeId*/) {
    UpdateState(E_NoticeType::StuffNew);
}

// ChestAvailable is left alone: selecting a chest concerns its new mark, not how many are owned.
void NoticeManager::DataManager_OnNewChestSelcted(int /*chestTypeId*/) {
    UpdateState(E_NoticeType::ChestNew);
}

// New points can complete event rewards, and collecting one takes it off the count again; both
// handlers lead to the same recount.
void NoticeManager::DataManager_OnBattleEventPointsAdded(int /*points*/) {
    UpdateState(E_NoticeType::BattleEventRewardComplete);
}

void NoticeManager::DataManager_OnBattleEventRewardCollected(std::shared_ptr<BattleEventReward> /*reward*/,
                                                             const ReceivedItems& /*items*/) {
    UpdateState(E_NoticeType::BattleEventRewardComplete);
}

// Only a purchase from the first daily offer group refreshes the offer's 0 or 1 here. A null
// product is ignored, and so is a product of another group.
void NoticeManager::DataManager_OnProductBuy(std::shared_ptr<Product> product, int /*count*/,
                                             const ReceivedItems& /*items*/,
                                             std::shared_ptr<Services::StorePurchase> /*record*/) {
    if (product != nullptr && product->Group == E_ProductGroup::FirstDailyOffer) {
        UpdateState(E_NoticeType::AdsProductAvailable);
    }
}

}  // namespace Ornavel::Menu
