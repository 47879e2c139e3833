#pragma once
// The daily quests with their rewards: tab 0 of the quests page of the main screen. One row per
// quest group, built on the first show and kept for the quest day (the menu reloads the start
// scene once the day has ended); a replaced quest reuses its group's row. Premium quests follow
// the banners: the battle pass banner with a button over the premium part of the list while the
// premium is missing, the premium banner once it is active. Every change goes through the
// server first and is then booked in the data store.
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/pages/Page.h"

namespace Engine {
class Button;
class GameObject;
class Template;
}  // namespace Engine

namespace Ornavel {
class DailyQuest;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu {

class DailyQuestView;

class DailyQuestsPage : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    struct Parts {
        std::shared_ptr<const Engine::Template> dailyQuestViewPrefab;
        std::shared_ptr<const Engine::Template> premiumDailyQuestViewPrefab;
        Engine::ScrollRect* scrollRect = nullptr;
        Engine::GameObject* battlePassBannerGO = nullptr;
        Engine::GameObject* premiumBannerGO = nullptr;
        Engine::Button* battleSeasonInfoButton = nullptr;
    };
    void SetParts(const Parts& parts);

    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    Engine::GameObject* BattlePassBannerGO() const { return battlePassBannerGO_.Get(); }
    Engine::GameObject* PremiumBannerGO() const { return premiumBannerGO_.Get(); }
    Engine::Button* BattleSeasonInfoButton() const { return battleSeasonInfoButton_.Get(); }
    // The rows by quest group.
    const std::map<int, Engine::Ref<DailyQuestView>>& DailyQuestViews() const { return dailyQuestViews_; }
    float RewardMultiplier() const { return rewardMultiplier_; }

    void Init() override;
    void Show() override;
    void UpdateContent() override;
    // A replacement quest whose group has no row is booked and logged; the rows there are redraw.
    void ChangeDailyQuest(const std::shared_ptr<DailyQuest>& dailyQuest);
    void CollectDailyQuestReward(const std::shared_ptr<DailyQuest>& dailyQuest,
                                 const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);
    Engine::Routine ReceivingChangeDailyQuest(std::shared_ptr<DailyQuest> dailyQuest);
    Engine::Routine ReceivingDailyQuestsReward(std::shared_ptr<DailyQuest> dailyQuest);
    void ShowBattleSeasonInfoWindow();
    void ShowBattleSeasonSaleInfoWindow();

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void DailyQuestView_OnChangeButtonClicked(int key);
    void DailyQuestView_OnRewardButtonClicked(int key);
    void DataManager_OnDailyQuestProgressChanged(std::shared_ptr<DailyQuest> dailyQuest);
    void DataManager_OnPremiumActivated();
    void BattleSeasonInfoButton_OnClick();
    Engine::Routine SizingInfoButton();

    std::shared_ptr<const Engine::Template> dailyQuestViewPrefab_;
    std::shared_ptr<const Engine::Template> premiumDailyQuestViewPrefab_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::GameObject> battlePassBannerGO_;
    Engine::Ref<Engine::GameObject> premiumBannerGO_;
    Engine::Ref<Engine::Button> battleSeasonInfoButton_;
    std::map<int, Engine::Ref<DailyQuestView>> dailyQuestViews_;
    float rewardMultiplier_ = 1.0f;
};

}  // namespace Ornavel::Menu
