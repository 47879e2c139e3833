/*
 * Builds the achievement rows and runs the claiming of their rewards. Init fills achievementViews_
 * by type number, and the redraw, the scroll and the claim find their rows there, so it has to run
 * before them. A row's button raises its key, which is turned back into an achievement and handed
 * to a routine that waits for the server; a successful reply goes on to CollectAchievementReward.
 * Between OnEnable and OnDisable a progress change in DataManager redraws the rows as well.
 */
#include "menu/economy/quests/AchievementsPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/quests/Achievement.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/quests/E_AchievementTypeId.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/quests/AchievementView.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "network/response/ReceivedItem.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::Menu {

namespace {

// The achievements in ascending type order.
std::vector<std::pair<int, std::shared_ptr<Achievement>>> ByType() {
    // Sorting a copy leaves DataManager's own collection alone. Empty entries are dropped here,
    // which is why the callers use the achievement without a null test. The number in the pair is
    // the collection's key, while the order comes from the achievement's TypeId.
    std::vector<std::pair<int, std::shared_ptr<Achievement>>> entries;
    for (const auto& [type, achievement] : DataManager::Instance()->Achievements()) {
        if (achievement != nullptr) {
            entries.emplace_back(static_cast<int>(type), achievement);
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a.second->TypeId()) < static_cast<int>(b.second->TypeId());
    });
    return entries;
}

}  // namespace

void AchievementsPage::OnEnable() {
    // The event is a static member of DataManager and not tied to this page's life, so OnDisable
    // has to take the same object and method off again.
    DataManager::onAchievementProgressChanged.Subscribe(
        this, &AchievementsPage::DataManager_OnAchievementProgressChanged);
}

void AchievementsPage::OnDisable() {
    DataManager::onAchievementProgressChanged.Unsubscribe(
        this, &AchievementsPage::DataManager_OnAchievementProgressChanged);
}

void AchievementsPage::Init() {
    Page::Init();
    Engine::RectTransform* content = scrollRect_ ? scrollRect_->Content() : nullptr;
    // With no rows built achievementViews_ stays empty, which the other methods accept: the redraw
    // loops over nothing and the scroll goes to the top or does nothing.
    if (!achievementViewPrefab_ || content == nullptr) {
        return;
    }
    for (const auto& [key, achievement] : ByType()) {
        auto* view = achievementViewPrefab_->Instantiate<AchievementView>(content->GetGameObject());
        if (view == nullptr) {
            continue;
        }
        view->GetGameObject()->GetTransform()->SetAsLastSibling();
        view->onRewardButtonClicked.Subscribe(this, &AchievementsPage::AchievementView_OnRewardButtonClicked);
        view->Set(key, achievement);
        achievementViews_[key] = Engine::Ref<AchievementView>(view);
    }
}

void AchievementsPage::Show() {
    Page::Show();
    UpdateContent();
    StartRoutine(ScrollingToReward());
}

Engine::Routine AchievementsPage::ScrollingToReward() {
    // ScrollToReward measures a row against the scroll view, and Show has only just redrawn the
    // rows, so the measuring waits a frame.
    co_await Engine::NextFrame{};
    ScrollToReward();
}

void AchievementsPage::UpdateContent() {
    Page::UpdateContent();
    for (const auto& [key, ref] : achievementViews_) {
        if (AchievementView* view = ref.Get()) {
            view->UpdateContent();
        }
    }
}

void AchievementsPage::ScrollToReward() {
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (scroll == nullptr) {
        return;
    }
    // 0 is kept for "no reward waiting". If types 1, 2 and 3 exist and 2 and 3 can be claimed, the
    // loop stops with key 2 and that row is centred. When nothing can be claimed, or the row is
    // gone, the position becomes 1.0, the top.
    int key = 0;
    for (const auto& [type, achievement] : ByType()) {
        if (achievement->CanReceiveReward()) {
            key = type;
            break;
        }
    }
    const auto found = achievementViews_.find(key);
    AchievementView* view = found != achievementViews_.end() ? found->second.Get() : nullptr;
    const Engine::RectTransform* row =
        view != nullptr ? Engine::RectTransform::Of(view->GetGameObject()) : nullptr;
    if (key == 0 || row == nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
        return;
    }
    scroll->SetVerticalNormalizedPosition(
        Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *row));
}

void AchievementsPage::AchievementView_OnRewardButtonClicked(int key) {
    const auto* achievement =
        DataManager::Instance()->Achievements().Get(static_cast<E_AchievementTypeId>(key));
    // Get yields a pointer to the stored shared_ptr, so two misses are ruled out: no entry for the
    // key, and an entry that is empty.
    if (achievement == nullptr || *achievement == nullptr) {
        return;
    }
    StartRoutine(ReceivingAchievementReward(*achievement));
}

void AchievementsPage::DataManager_OnAchievementProgressChanged(
    std::shared_ptr<Achievement> /*achievement*/) {
    UpdateContent();
}

// The pointer is taken by value, so the coroutine frame owns a share of the achievement for as
// long as it waits.
Engine::Routine AchievementsPage::ReceivingAchievementReward(std::shared_ptr<Achievement> achievement) {
    using UI::Window::ErrorWindow;
    using UI::Window::LoadingWindow;
    UI::Window::WindowManager* windows = UI::Window::WindowManager::Instance();
    const Engine::Ref<LoadingWindow> loading = windows->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->GetAchievementsReward(achievement->Id);
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    // Tested again after the wait, as the window may be gone by now. The claim itself doesn't
    // depend on it.
    if (loading) {
        loading->Hide(true);
    }
    if (!request->IsError()) {
        std::vector<std::shared_ptr<ReceivedItem>> items;
        // A successful reply without a body gives an empty list, and the reward is still collected
        // with it.
        if (const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>()) {
            items = DataExtensions::ToReceivedItems(body->data.received_items);
        }
        CollectAchievementReward(achievement, items);
        co_return;
    }
    const Engine::Ref<ErrorWindow> error = UI::Window::WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (!error) {
        co_return;
    }
    error->SubscribeCloseButtonClicked([error] {
        if (error) {
            error->Hide(false);
        }
    });
    error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
    // Keeps the routine running until the error window is hidden or gone.
    while (error && error->GetGameObject()->IsActiveSelf()) {
        co_await Engine::NextFrame{};
    }
}

void AchievementsPage::CollectAchievementReward(
    const std::shared_ptr<Achievement>& achievement,
    const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    using UI::Window::RewardWindow;
    Core::Localization& texts = *Core::Localization::Instance();
    const Engine::Ref<RewardWindow> reward =
        UI::Window::WindowManager::Instance()->LoadWindow<RewardWindow>();
    if (reward) {
        reward->SubscribeCloseButtonClicked([reward] {
            if (reward) {
                reward->Hide(true);
            }
        });
        reward->Show(texts.Get("window_reward_title"), texts.Get("window_reward_achievement"), receivedItems,
                     false);
    }
    // Booking doesn't depend on the window, so a reward window that fails to load still leaves the
    // reward booked. The row is redrawn last, to draw what the booking left behind.
    DataManager::Instance()->CollectAchievementReward(achievement->TypeId(), receivedItems);
    const auto found = achievementViews_.find(static_cast<int>(achievement->TypeId()));
    if (found != achievementViews_.end()) {
        if (AchievementView* view = found->second.Get()) {
            view->UpdateContent();
        }
    }
}

Engine::GameObject* AchievementsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("AchievementsPage");
    auto* page = root->AddComponent<AchievementsPage>();
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "ScrollView", {1040.0f, 1400.0f});
    // Both the scroll view and the row prefab are set on the template, because Init builds nothing
    // when either is missing.
    page->SetScrollRect(scroll);
    page->SetAchievementViewPrefab(
        Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/AchievementView"));
    return root;
}

}  // namespace Ornavel::Menu
