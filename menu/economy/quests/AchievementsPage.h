#pragma once
// Every achievement with its next reward: tab 1 of the quests page of the main screen. One row
// per achievement type in ascending type order, built on the first show and kept; each show
// redraws every row and, once the layout has settled, centres the first row with a reward
// waiting (or shows the top). A reward is claimed from the server first, then shown and booked.
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Ornavel {
class Achievement;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu {

class AchievementView;

class AchievementsPage : public UI::Page {
public:
    const std::shared_ptr<const Engine::Template>& AchievementViewPrefab() const {
        return achievementViewPrefab_;
    }
    void SetAchievementViewPrefab(std::shared_ptr<const Engine::Template> prefab) {
        achievementViewPrefab_ = std::move(prefab);
    }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(Engine::ScrollRect* scrollRect) { scrollRect_ = scrollRect; }
    // The rows by achievement type number.
    const std::map<int, Engine::Ref<AchievementView>>& AchievementViews() const { return achievementViews_; }

    void Init() override;
    void Show() override;
    void UpdateContent() override;
    void ScrollToReward();
    void CollectAchievementReward(const std::shared_ptr<Achievement>& achievement,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);
    Engine::Routine ReceivingAchievementReward(std::shared_ptr<Achievement> achievement);

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AchievementView_OnRewardButtonClicked(int key);
    void DataManager_OnAchievementProgressChanged(std::shared_ptr<Achievement> achievement);
    Engine::Routine ScrollingToReward();

    std::shared_ptr<const Engine::Template> achievementViewPrefab_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    std::map<int, Engine::Ref<AchievementView>> achievementViews_;
};

}  // namespace Ornavel::Menu
