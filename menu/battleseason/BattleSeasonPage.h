#pragma once
// The battle season's reward ladder, opened from the home page's season widget and left with its
// back button. It shows every level with its free and premium reward, claims reached rewards one
// at a time on the server, offers the pass (at the sale price while a personal sale runs) and
// sells missing levels for game currency. It never changes the player's data itself: claims are
// booked by `DataManager::CollectBattleSeasonReward`, purchases by `DataManager::BuyProduct`,
// and the data store's events refresh the page.
//
// The page keeps the season records it read at its first show; a new season is seen once the
// menu scene is loaded again.
#include <memory>

#include "base/OrderedMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "menu/pages/SinglePage.h"

namespace Engine {
class Button;
class ScrollRect;
class Template;
class Transform;
}  // namespace Engine

namespace Ornavel {
class BattleSeason;
class BattleSeasonInfo;
class BattleSeasonRewardsLevel;
class Product;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleSeason {

class BattlePointsPanel;
class BattleSeasonBanner;
class OverBattlePointsView;
class RewardsLevelView;
class SeparatorView;
class SubPanel;

class BattleSeasonPage : public SinglePage {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kRowTemplatePath = "Menu/RewardsLevelView";

    using RowMap = Base::OrderedMap<int, Engine::Ref<RewardsLevelView>>;

    void Init() override;
    void Show() override;
    void UpdateContent() override;

    void ScrollToCurrentLevel();
    void ShowBattleSeasonInfoWindow();
    void ShowBattleSeasonSaleInfoWindow();
    void ShowBuyRewardsLevelWindow();
    Engine::Routine ReceivingBattleSeasonReward(int battleSeasonId, int rewardId);

    const RowMap& RewardsLevelViews() const { return rewardsLevelViews_; }
    int LastRewardsLevel() const { return lastRewardsLevel_; }
    Engine::Transform* RewardsLevelContainer() const { return rewardsLevelContainer_.Get(); }
    BattleSeasonBanner* Banner() const { return battleSeasonBanner_.Get(); }
    BattlePointsPanel* GetBattlePointsPanel() const { return battlePointsPanel_.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    OverBattlePointsView* GetOverBattlePointsView() const { return overBattlePointsView_.Get(); }
    Engine::Button* BattleSeasonInfoButton() const { return battleSeasonInfoButton_.Get(); }
    SeparatorView* GetSeparatorView() const { return separatorView_.Get(); }
    SubPanel* GetSubPanel() const { return subPanel_.Get(); }

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine InitContentLater();
    // Opens the pass window of `product`; the sale window is the same over another product.
    template <class TWindow>
    void ShowPassWindow(const std::shared_ptr<Product>& product);
    void BuyRewardsLevels(const std::shared_ptr<Product>& product, int count);
    void ShowInfoWindowForCurrentPrice();

    void RewardsLevelView_OnReceiveButtonClicked(int rewardId);
    void BattleSeasonBanner_OnInfoButtonClicked();
    void BattleSeasonInfoButton_OnClick();
    void SeparatorView_OnBuyRewardsLevelButtonClicked();
    void DataManager_OnPremiumActivated();
    void DataManager_OnBattlePointsAdded();

    std::shared_ptr<const Engine::Template> rewardsLevelViewPrefab_;
    Engine::Ref<Engine::Transform> rewardsLevelContainer_;
    Engine::Ref<BattleSeasonBanner> battleSeasonBanner_;
    Engine::Ref<BattlePointsPanel> battlePointsPanel_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<OverBattlePointsView> overBattlePointsView_;
    Engine::Ref<Engine::Button> battleSeasonInfoButton_;
    Engine::Ref<SeparatorView> separatorView_;
    Engine::Ref<SubPanel> subPanel_;
    RowMap rewardsLevelViews_;
    std::shared_ptr<Ornavel::BattleSeason> battleSeason_;
    std::shared_ptr<BattleSeasonInfo> battleSeasonInfo_;
    int lastRewardsLevel_ = 0;
};

}  // namespace Ornavel::Menu::BattleSeason
