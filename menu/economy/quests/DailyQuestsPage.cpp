/*
 * Lists the daily quests, replaces or rewards them through the server, and offers the season pass
 * beside the premium ones. Init builds the rows into dailyQuestViews_ and puts the banners among
 * them, and UpdateContent decides which banner shows. A press in a row brings a key, which is
 * looked up in DataManager and handed to a routine: loading window, request, wait, then an error
 * window or a change or collect step. That step updates DataManager first and the rows after,
 * because the rows draw from the quest objects.
 */
#include "menu/economy/quests/DailyQuestsPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/quests/DailyQuest.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/events/HolidayEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/quests/DailyQuestView.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "network/response/DailyQuest.h"
#include "network/response/ReceivedItem.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::Menu {

namespace {

// An unset object is passed over, so a page that lacks some of its parts still works.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* target = object.Get()) {
        target->SetActive(value);
    }
}

void SetActive(const Engine::Ref<Engine::Button>& button, bool value) {
    if (Engine::Button* target = button.Get()) {
        target->GetGameObject()->SetActive(value);
    }
}

// Called for one object after another, this leaves them in call order, which is how Init arranges
// rows and banners.
void MoveLast(Engine::GameObject* object) {
    if (object != nullptr) {
        object->GetTransform()->SetAsLastSibling();
    }
}

// The loading window for the whole wait; the request's result is left to the caller.
Engine::Routine Await(Network::RequestPtr request, Engine::Ref<UI::Window::LoadingWindow> loading) {
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    // Tested after the wait, as the window may never have loaded or may have gone meanwhile.
    if (loading) {
        loading->Hide(true);
    }
}

// Finishes once the error window is hidden or gone, so a caller that awaits it stays running until
// then. If the window can't be loaded it returns at once.
Engine::Routine ShowErrorAndWait(Network::RequestPtr request) {
    using UI::Window::ErrorWindow;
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
    while (error && error->GetGameObject()->IsActiveSelf()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Ref<UI::Window::LoadingWindow> ShowLoading() {
    const Engine::Ref<UI::Window::LoadingWindow> loading =
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    return loading;
}

// Opens the pass's info or sale window; the buy button runs the purchase and, on success, books
// it and closes the window.
template <class Window>
void ShowPassWindow(const std::shared_ptr<Product>& product) {
    DataManager& store = *DataManager::Instance();
    const Engine::Ref<Window> window = UI::Window::WindowManager::Instance()->LoadWindow<Window>();
    // Without season info nothing opens, since Show below dereferences that pointer.
    if (!window || store.BattleSeasonInfo() == nullptr) {
        return;
    }
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->onBuyButtonClicked.Subscribe([window, product] {
        Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
            product,
            [window](const std::shared_ptr<Product>& bought,
                     const std::vector<std::shared_ptr<ReceivedItem>>& items,
                     const std::shared_ptr<Services::StorePurchase>& purchase) {
                // The callback runs later, perhaps after the window has gone, so the purchase is
                // booked first and whatever the window's state; only the closing depends on it.
                DataManager::Instance()->BuyProduct(bought, items, purchase);
                if (window) {
                    window->Hide(true);
                }
            },
            true);
    });
    window->Show(*store.BattleSeasonInfo(), product, true);
}

}  // namespace

void DailyQuestsPage::SetParts(const Parts& parts) {
    dailyQuestViewPrefab_ = parts.dailyQuestViewPrefab;
    premiumDailyQuestViewPrefab_ = parts.premiumDailyQuestViewPrefab;
    scrollRect_ = parts.scrollRect;
    battlePassBannerGO_ = parts.battlePassBannerGO;
    premiumBannerGO_ = parts.premiumBannerGO;
    battleSeasonInfoButton_ = parts.battleSeasonInfoButton;
}

void DailyQuestsPage::OnEnable() {
    // OnDisable takes both off, so a page that is switched off isn't redrawn. Show redraws the
    // rows, which makes up for changes missed in between.
    DataManager::onDailyQuestProgressChanged.Subscribe(
        this, &DailyQuestsPage::DataManager_OnDailyQuestProgressChanged);
    DataManager::onPremiumActivated.Subscribe(this, &DailyQuestsPage::DataManager_OnPremiumActivated);
}

void DailyQuestsPage::OnDisable() {
    DataManager::onDailyQuestProgressChanged.Unsubscribe(
        this, &DailyQuestsPage::DataManager_OnDailyQuestProgressChanged);
    DataManager::onPremiumActivated.Unsubscribe(this, &DailyQuestsPage::DataManager_OnPremiumActivated);
}

void DailyQuestsPage::Start() {
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        button->onClick.Subscribe(this, &DailyQuestsPage::BattleSeasonInfoButton_OnClick);
    }
}

void DailyQuestsPage::Init() {
    Page::Init();
    // The banners and the pass button stay hidden until UpdateContent finds a season; with none it
    // leaves them as they are.
    SetActive(battlePassBannerGO_, false);
    SetActive(premiumBannerGO_, false);
    SetActive(battleSeasonInfoButton_, false);
    DataManager& store = *DataManager::Instance();
    // Only a multiplier above 1 is taken over, so a holiday value of 1, 0.5 or 0 leaves
    // rewardMultiplier_ as it was. This comes before the rows are made because they receive the
    // value through Set.
    if (const auto& holiday = store.HolidayEvent();
        holiday != nullptr && holiday->DailyQuestMultiplier > 1.0f) {
        rewardMultiplier_ = holiday->DailyQuestMultiplier;
    }
    Engine::RectTransform* content = scrollRect_ ? scrollRect_->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    std::vector<std::pair<int, std::shared_ptr<DailyQuest>>> entries;
    for (const auto& [key, quest] : store.DailyQuests()) {
        if (quest != nullptr) {
            entries.emplace_back(key, quest);
        }
    }
    // Groups ascend, and inside a group an ordinary quest precedes a premium one. Group 2 premium,
    // group 1 premium and group 1 ordinary come out as 1 ordinary, 1 premium, 2 premium. Quests
    // equal in both keep the collection's order, as the sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.second->Group != b.second->Group) {
            return a.second->Group < b.second->Group;
        }
        return !a.second->IsPremium && b.second->IsPremium;
    });
    bool bannersPlaced = false;
    for (const auto& [key, quest] : entries) {
        // The banners go in just before the first premium row, and only once. With two ordinary
        // quests followed by premium ones they stand after the second row. If no quest is premium
        // they aren't moved.
        if (quest->IsPremium && !bannersPlaced) {
            MoveLast(battlePassBannerGO_.Get());
            MoveLast(premiumBannerGO_.Get());
            bannersPlaced = true;
        }
        const auto& prefab = quest->IsPremium ? premiumDailyQuestViewPrefab_ : dailyQuestViewPrefab_;
        auto* view =
            prefab != nullptr ? prefab->Instantiate<DailyQuestView>(content->GetGameObject()) : nullptr;
        // A quest whose prefab is missing gets no entry in dailyQuestViews_, so the lookups
        // further down have to allow for a miss.
        if (view == nullptr) {
            continue;
        }
        MoveLast(view->GetGameObject());
        view->onChangeButtonClicked.Subscribe(this, &DailyQuestsPage::DailyQuestView_OnChangeButtonClicked);
        view->onRewardButtonClicked.Subscribe(this, &DailyQuestsPage::DailyQuestView_OnRewardButtonClicked);
        view->Set(key, quest, rewardMultiplier_);
        dailyQuestViews_[key] = Engine::Ref<DailyQuestView>(view);
    }
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        MoveLast(button->GetGameObject());
    }
    StartRoutine(SizingInfoButton());
}

// Runs a frame after Init, once the content and the banner have their laid-out places. With a
// content height of 1800 and the banner's y at -700 the button becomes 1800 - 700 = 1100 high. If
// a part is missing it keeps the size it had.
Engine::Routine DailyQuestsPage::SizingInfoButton() {
    co_await Engine::NextFrame{};
    Engine::Button* button = battleSeasonInfoButton_.Get();
    Engine::GameObject* banner = battlePassBannerGO_.Get();
    Engine::RectTransform* content = scrollRect_ ? scrollRect_->Content() : nullptr;
    Engine::RectTransform* rect =
        button != nullptr ? Engine::RectTransform::Of(button->GetGameObject()) : nullptr;
    Engine::RectTransform* bannerRect = banner != nullptr ? Engine::RectTransform::Of(banner) : nullptr;
    if (rect == nullptr || bannerRect == nullptr || content == nullptr) {
        co_return;
    }
    // The content grows downward from its top, so the banner's y is negative: the sum is the
    // height from the banner's anchor to the end of the list.
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                    content->Size().y + bannerRect->AnchoredPosition().y);
}

void DailyQuestsPage::Show() {
    Page::Show();
    UpdateContent();
}

void DailyQuestsPage::UpdateContent() {
    Page::UpdateContent();
    // While there is a season just one of the two banners shows, and the pass button goes along
    // with the pass banner. Doing this on each redraw lets DataManager_OnPremiumActivated swap
    // them by calling UpdateContent.
    if (const auto& season = DataManager::Instance()->BattleSeason()) {
        const bool premium = season->PremiumAvailable;
        SetActive(battlePassBannerGO_, !premium);
        SetActive(premiumBannerGO_, premium);
        SetActive(battleSeasonInfoButton_, !premium);
    }
    for (const auto& [key, ref] : dailyQuestViews_) {
        if (DailyQuestView* view = ref.Get()) {
            view->UpdateContent();
        }
    }
}

void DailyQuestsPage::DailyQuestView_OnChangeButtonClicked(int key) {
    // The quest is looked up at the press, so one that has replaced another since the row was made
    // is the one sent. A missing entry and an empty one both end here without a request.
    const auto* quest = DataManager::Instance()->DailyQuests().Get(key);
    if (quest != nullptr && *quest != nullptr) {
        StartRoutine(ReceivingChangeDailyQuest(*quest));
    }
}

void DailyQuestsPage::DailyQuestView_OnRewardButtonClicked(int key) {
    const auto* quest = DataManager::Instance()->DailyQuests().Get(key);
    if (quest != nullptr && *quest != nullptr) {
        StartRoutine(ReceivingDailyQuestsReward(*quest));
    }
}

void DailyQuestsPage::DataManager_OnDailyQuestProgressChanged(std::shared_ptr<DailyQuest> /*dailyQuest*/) {
    UpdateContent();
}

void DailyQuestsPage::DataManager_OnPremiumActivated() {
    UpdateContent();
}

Engine::Routine DailyQuestsPage::ReceivingChangeDailyQuest(std::shared_ptr<DailyQuest> dailyQuest) {
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->ChangeDailyQuest(dailyQuest->Id);
    co_await Await(request, loading);
    if (request->IsError()) {
        co_await ShowErrorAndWait(request);
        co_return;
    }
    const auto body = request->GetResponse<Network::Response::DailyQuestBody>();
    // As after an error, the old quest stays in place when the answer has no body or its quest
    // converts to null.
    if (body == nullptr) {
        co_return;
    }
    if (const std::shared_ptr<DailyQuest> replacement =
            DataExtensions::ToDailyQuest(body->data.daily_quest)) {
        ChangeDailyQuest(replacement);
    }
}

void DailyQuestsPage::ChangeDailyQuest(const std::shared_ptr<DailyQuest>& dailyQuest) {
    // The group number serves as the key in DataManager and in dailyQuestViews_ alike, so a
    // replacement has to carry the group of the quest it replaces to land in that row.
    DataManager::Instance()->ChangeDailyQuest(dailyQuest->Group, dailyQuest);
    const auto found = dailyQuestViews_.find(dailyQuest->Group);
    DailyQuestView* view = found != dailyQuestViews_.end() ? found->second.Get() : nullptr;
    if (view != nullptr) {
        // A redraw alone wouldn't do: the row holds its own pointer and would go on drawing the
        // old quest. Icon, name and reward items are refilled only in Set.
        view->Set(dailyQuest->Group, dailyQuest, rewardMultiplier_);
    } else {
        Base::Log::Warning("DailyQuestsPage",
                           "No row for the replacement quest's group " + std::to_string(dailyQuest->Group));
    }
    UpdateContent();
}

Engine::Routine DailyQuestsPage::ReceivingDailyQuestsReward(std::shared_ptr<DailyQuest> dailyQuest) {
    const Engine::Ref<UI::Window::LoadingWindow> loading = ShowLoading();
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->GetDailyQuestsReward(dailyQuest->Id);
    co_await Await(request, loading);
    if (request->IsError()) {
        co_await ShowErrorAndWait(request);
        co_return;
    }
    // Stays empty when the reply has no body; the reward is still collected, since the request
    // didn't end in an error.
    std::vector<std::shared_ptr<ReceivedItem>> items;
    if (const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>()) {
        items = DataExtensions::ToReceivedItems(body->data.received_items);
    }
    CollectDailyQuestReward(dailyQuest, items);
}

void DailyQuestsPage::CollectDailyQuestReward(
    const std::shared_ptr<DailyQuest>& dailyQuest,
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
        reward->Show(texts.Get("window_reward_title"), texts.Get("window_reward_daily_quest"), receivedItems,
                     false);
    }
    // Runs whether or not the reward window could be loaded. It comes before the redraw because
    // the row reads the quest's state and would otherwise show the one from before the claim.
    DataManager::Instance()->CollectDailyQuestReward(dailyQuest->Group, receivedItems);
    const auto found = dailyQuestViews_.find(dailyQuest->Group);
    if (found != dailyQuestViews_.end()) {
        if (DailyQuestView* view = found->second.Get()) {
            view->UpdateContent();
        }
    }
}

void DailyQuestsPage::BattleSeasonInfoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Decided at the press, so a sale that has begun or ended since the page opened is taken into
    // account. The two windows are given different products.
    if (DataManager::Instance()->IsBattleSeasonPassSaleAvailable()) {
        ShowBattleSeasonSaleInfoWindow();
    } else {
        ShowBattleSeasonInfoWindow();
    }
}

void DailyQuestsPage::ShowBattleSeasonInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonInfoWindow>(DataManager::Instance()->BattleSeasonPassProduct());
}

void DailyQuestsPage::ShowBattleSeasonSaleInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonSaleInfoWindow>(
        DataManager::Instance()->BattleSeasonPassSaleProduct());
}

Engine::GameObject* DailyQuestsPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("DailyQuestsPage");
    auto* page = root->AddComponent<DailyQuestsPage>();
    Parts parts;
    parts.scrollRect = Engine::UiBuilder::CreateScrollView(root, "ScrollView", {1040.0f, 1400.0f});
    // The banners and the pass button become children of the content, beside the rows, which lets
    // Init place them by sibling order.
    Engine::GameObject* content = parts.scrollRect->Content()->GetGameObject();
    parts.battlePassBannerGO =
        Engine::UiBuilder::CreatePanel(content, "BattlePassBannerGO", {1000.0f, 200.0f},
                                       Engine::Color::FromBytes(120, 60, 160))
            ->GetGameObject();
    parts.premiumBannerGO = Engine::UiBuilder::CreatePanel(content, "PremiumBannerGO", {1000.0f, 200.0f},
                                                           Engine::Color::FromBytes(200, 150, 40))
                                ->GetGameObject();
    parts.battleSeasonInfoButton =
        Engine::UiBuilder::CreateButton(content, "BattleSeasonInfoButton", "", {1000.0f, 200.0f});
    // Outside the list's layout, standing on the content's bottom edge, so the height it gets
    // covers the list from the battle pass banner down.
    parts.battleSeasonInfoButton->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(
        true);
    Engine::RectTransform* infoRect =
        Engine::RectTransform::Of(parts.battleSeasonInfoButton->GetGameObject());
    // With anchors and pivot at the bottom centre the lower edge stays put, and the height set in
    // SizingInfoButton extends upward. The 200 given at creation is only a starting height.
    infoRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    infoRect->SetPivot({0.5f, 0.0f});
    infoRect->SetAnchoredPosition({0.0f, 0.0f});
    // Alpha 0 makes the graphic fully transparent, so the banner and rows under the button can be
    // seen. The cast gives null when the graphic isn't an Image, and the colour is then left
    // alone.
    if (Engine::Image* look = dynamic_cast<Engine::Image*>(parts.battleSeasonInfoButton->TargetGraphic())) {
        look->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    // Ordinary and premium rows have separate prefabs; if one is null, Init makes no rows of that
    // kind and still builds the other.
    parts.dailyQuestViewPrefab =
        Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/DailyQuestView");
    parts.premiumDailyQuestViewPrefab = Engine::Resources::Load<Engine::Template>(
        std::string(MenuTemplate::kFolder) + "/PremiumDailyQuestView");
    page->SetParts(parts);
    return root;
}

}  // namespace Ornavel::Menu
