#pragma once
// The badge counts of the menu: one count per notice kind, computed from the data store when the
// manager is made and again for the kinds a store event can have changed. A changed count is
// announced through `onNoticeStateChanged`; an unchanged one is not. No timer drives the counts,
// so a count that depends on time (the advert offer) moves at the next event that recomputes it.
#include <map>
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Event.h"
#include "ui/notices/E_NoticeType.h"

namespace Ornavel {
class Achievement;
class BattleEventReward;
class BattleSeasonReward;
class DailyQuest;
class Emotion;
class Frame;
class Location;
class Product;
class ReceivedItem;
class Shell;
class Ship;
class Skin;
struct DailyWinType;
struct Stuff;
namespace Services {
class StorePurchase;
}
}  // namespace Ornavel

namespace Ornavel::Menu {

class NoticeManager : public Core::SingletonComponent<NoticeManager> {
public:
    // The kind and its new count.
    static inline Engine::Event<E_NoticeType, int> onNoticeStateChanged;

    virtual void UpdateState(E_NoticeType noticeType);
    int GetNoticeState(E_NoticeType noticeType) const;
    // The sum over the kinds listed.
    int GetNoticeState(const std::vector<E_NoticeType>& noticeTypes) const;

    // The count of the kind as the data store says now.
    static int ComputeState(E_NoticeType noticeType);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    void DataManager_OnChestChanged(int chestTypeId, int count);
    void DataManager_OnDailyQuestRewardCollected(std::shared_ptr<DailyQuest> quest,
                                                 const ReceivedItems& items);
    void DataManager_OnDailyQuestProgressChanged(std::shared_ptr<DailyQuest> quest);
    void DataManager_OnAchievementTaskCompleted(std::shared_ptr<Achievement> achievement, int task);
    void DataManager_OnAchievementRewardCollected(std::shared_ptr<Achievement> achievement, int task,
                                                  const ReceivedItems& items);
    void DataManager_OnSelectShipChanged(std::shared_ptr<Ship> ship);
    void DataManager_OnShipCreated(std::shared_ptr<Ship> ship,
                                   const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extraId);
    void DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship,
                                    const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extraId,
                                    bool success);
    void DataManager_OnBattleSeasonRewardCollected(std::shared_ptr<BattleSeasonReward> reward,
                                                   const ReceivedItems& items);
    void DataManager_OnBattlePointsAdded();
    void DataManager_OnPremiumActivated();
    void DataManager_OnNewSkinAdded(std::shared_ptr<Skin> skin);
    void DataManager_OnNewSkinSelcted(std::shared_ptr<Skin> skin);
    void DataManager_OnNewEmotionAdded(std::shared_ptr<Emotion> emotion);
    void DataManager_OnNewEmotionSelcted(std::shared_ptr<Emotion> emotion);
    void DataManager_OnNewFrameAdded(std::shared_ptr<Frame> frame);
    void DataManager_OnNewFrameSelcted(std::shared_ptr<Frame> frame);
    void DataManager_OnNewShellAdded(std::shared_ptr<Shell> shell);
    void DataManager_OnNewShellSelected(std::shared_ptr<Shell> shell);
    void DataManager_OnNewLocationAdded(std::shared_ptr<Location> location);
    void DataManager_OnNewLocationSelected(std::shared_ptr<Location> location);
    void DataManager_OnUserLevelChenged(int level, int previous);
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int count);
    void DataManager_OnNewStuffSelcted(E_StuffTypeId stuffTypeId);
    void DataManager_OnNewChestSelcted(int chestTypeId);
    void DataManager_OnBattleEventPointsAdded(int points);
    void DataManager_OnBattleEventRewardCollected(std::shared_ptr<BattleEventReward> reward,
                                                  const ReceivedItems& items);
    void DataManager_OnProductBuy(std::shared_ptr<Product> product, int count, const ReceivedItems& items,
                                  std::shared_ptr<Services::StorePurchase> record);

    // Filled once, at the manager's creation.
    std::map<E_NoticeType, int> noticeStates_;
    bool hasStates_ = false;
};

}  // namespace Ornavel::Menu
