/*
 * Runs the battle event's main page: points, team standing, the ladder of rewards, and the ways to
 * attack or collect. Init takes the event, its type and its info from the data store into members
 * the later methods use; Show fills the views and starts a polling routine that Hide stops. The
 * attack button tries a free attack, then an advertisement, then a purchase, and a granted attack
 * leads to the bot window, whose OK raises onAttackButtonClicked. Server calls run as routines
 * that change the store and the views after an accepted reply. Templates for the page are built at
 * the end.
 */
#include "menu/battleevents/BattleEventPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/behaviours/RectTransformExtensions.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/ReceivedItemResources.h"
#include "data/store/ProductResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "data/player/UserInfo.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/battleevents/AttackButton.h"
#include "menu/battleevents/AttackInfoView.h"
#include "menu/battleevents/AnimationReceivedItemView.h"
#include "menu/battleevents/ReceivedItemView.h"
#include "menu/battleevents/RewardView.h"
#include "ui/views/TeamIconView.h"
#include "menu/battleevents/TopPanelView.h"
#include "network/NetworkController.h"
#include "network/response/BattleEvent.h"
#include "network/response/ReceivedItem.h"
#include "services/ads/AdsManager.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/events/BattleEventInfoWindow.h"
#include "windows/events/BattleEventRatingWindow.h"
#include "windows/events/BattleEventSelectBotWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace Ornavel::Menu::BattleEvents {

namespace {

using UI::Window::WindowManager;

// Gives a window its usual close behaviour. The raw pointer is wrapped in a Ref before it is
// captured, so the listener can test whether the window still exists when the press comes. The
// animation flag is handed on to Hide.
template <class TWindow>
void HideOnClose(TWindow* window, bool animation) {
    const Engine::Ref<TWindow> ref(window);
    window->SubscribeCloseButtonClicked([ref, animation] {
        if (ref) {
            ref->Hide(animation);
        }
    });
}

const Core::Localization& Texts() {
    return *Core::Localization::Instance();
}

}  // namespace

void BattleEventPage::Start() {
    SinglePage::Start();
    if (Engine::Button* button = ratingButton_.Get()) {
        button->onClick.Subscribe(this, &BattleEventPage::RatingButton_OnClick);
    }
    if (Engine::Button* button = infoButton_.Get()) {
        button->onClick.Subscribe(this, &BattleEventPage::InfoButton_OnClick);
    }
    if (AttackButton* button = attackButton_.Get()) {
        button->onClicked.Subscribe(this, &BattleEventPage::AttackButton_OnClicked);
    }
}

// Takes the event data from the store once for the page's later use. Each of the three may be
// null, so the views that depend on one are set up only when it is there.
void BattleEventPage::Init() {
    SinglePage::Init();
    DataManager* data = DataManager::Instance();
    battleEvent_ = data->BattleEvent();
    battleEventType_ = data->BattleEventType();
    battleEventInfo_ = data->BattleEventInfo();
    if (battleEvent_ != nullptr) {
        if (TopPanelView* top = topPanelView_.Get()) {
            top->Init(*battleEvent_, battleEventInfo_.get());
        }
    }
    if (battleEventType_ != nullptr) {
        if (AttackButton* button = attackButton_.Get()) {
            // The button shows the first entry of the price; an empty price list gives it null.
            const auto& price = battleEventType_->AttackPrice;
            button->Init(!price.empty() ? price.front().get() : nullptr);
        }
        if (AttackInfoView* info = attackInfoView_.Get()) {
            // The second argument is the coming midnight by network time: a day is added and the
            // time of day dropped, so Tuesday 15:30 gives Wednesday 00:00. Network time keeps the
            // device's own clock out of it.
            info->Init(battleEventType_->AttackFreePerDay,
                       Core::TimeManager::Instance()->NetworkDateTime().AddDays(1).Date());
        }
    }
    // Hidden until ShowExtraGroupCoroutine has worked out how far down it reaches.
    if (Engine::RectTransform* bg = extraGroupBgRT_.Get()) {
        bg->GetGameObject()->SetActive(false);
    }
}

// Fills the page before it scrolls, because ScrollToCurrentReward looks up a view that
// UpdateContent may have to create first.
void BattleEventPage::Show() {
    SinglePage::Show();
    UpdateContent();
    if (battleEvent_ != nullptr) {
        // A second Show without a Hide in between would otherwise leave two loops polling the
        // server.
        if (receivingInfoInLoopCoroutine_) {
            StopRoutine(*receivingInfoInLoopCoroutine_);
        }
        receivingInfoInLoopCoroutine_ =
            StartRoutine(ReceivingInfoInLoop(battleEvent_->Id, RECEIVENG_INFO_WAIT_TIME));
    }
    // Views created just now have no final position until the layout has run, so the scrolling
    // waits a frame.
    StartRoutine(ScrollToCurrentRewardNextFrame());
}

void BattleEventPage::Hide() {
    SinglePage::Hide();
    if (receivingInfoInLoopCoroutine_) {
        StopRoutine(*receivingInfoInLoopCoroutine_);
        // Cleared so that the next Show does not try to stop a routine that has already been
        // stopped.
        receivingInfoInLoopCoroutine_.reset();
    }
}

// Brings the views in line with battleEvent_; it is called on Show and again after an attack has
// been granted. It can be repeated freely, since reward views that exist are kept and just get the
// new points.
void BattleEventPage::UpdateContent() {
    SinglePage::UpdateContent();
    // This check also covers CheckAndAddRewardViews, which dereferences battleEvent_ without a
    // test of its own.
    if (battleEvent_ == nullptr) {
        return;
    }
    if (Engine::Text* text = pointsText_.Get()) {
        text->SetText(std::to_string(battleEvent_->Points));
    }
    if (AttackButton* button = attackButton_.Get()) {
        button->SetAttacks(battleEvent_->AvailableAttackFree, battleEvent_->AvailableAttackAds);
    }
    if (AttackInfoView* info = attackInfoView_.Get()) {
        info->SetAvailableAttackFree(battleEvent_->AvailableAttackFree);
    }
    // Comes before the loop so that views added in this pass receive the current points as well.
    CheckAndAddRewardViews();
    for (const auto& [id, view] : rewardViews_) {
        if (view) {
            view->SetCurrPoints(battleEvent_->Points);
        }
    }
}

// Asks the store which reward belongs to the current points and centres the list on its view. If
// there is no such reward, or its view was not built, the list stays where it is.
void BattleEventPage::ScrollToCurrentReward() {
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (scroll == nullptr || battleEvent_ == nullptr) {
        return;
    }
    const std::shared_ptr<BattleEventReward> current =
        DataManager::Instance()->GetBattleEventReward(battleEvent_->Points);
    if (current == nullptr) {
        return;
    }
    const Engine::Ref<RewardView>* view = rewardViews_.Get(current->Id);
    if (view == nullptr || !*view || (*view)->GetRectTransform() == nullptr) {
        return;
    }
    scroll->SetVerticalNormalizedPosition(
        Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *(*view)->GetRectTransform()));
}

Engine::Routine BattleEventPage::ScrollToCurrentRewardNextFrame() {
    co_await Engine::NextFrame();
    ScrollToCurrentReward();
}

// Adds a view for each reward in the store that has none yet, keyed by reward id. New views are
// put at the top, so the ladder grows upwards in the map's order: the first reward ends up lowest
// and the last one highest.
void BattleEventPage::CheckAndAddRewardViews() {
    const BattleEventTopic::RewardMap* rewards = DataManager::Instance()->BattleEventRewardAndExtraRewards();
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (rewards == nullptr || scroll == nullptr || scroll->Content() == nullptr ||
        rewardViewPrefab_ == nullptr) {
        return;
    }
    Engine::GameObject* content = scroll->Content()->GetGameObject();
    // Start of the step a view covers, which is the target of the reward before it. With targets
    // 100 and 250, the first view gets 0 and the second gets 100.
    int minPoints = 0;
    for (const auto& [id, reward] : *rewards) {
        if (reward == nullptr) {
            continue;
        }
        if (rewardViews_.Get(id) == nullptr) {
            auto* view = rewardViewPrefab_->Instantiate<RewardView>(content);
            if (view != nullptr) {
                view->onReceiveButtonClicked.Subscribe(this,
                                                       &BattleEventPage::RewardView_OnReceiveButtonClicked);
                view->Init(reward, minPoints, battleEvent_->IsRewardReceived(reward->Id));
                // The first extra reward brings in the separator. This has to happen before the
                // view is moved to the top: the separator goes first, then the view goes above it,
                // which leaves the separator between the ordinary rewards and the extra ones.
                if (reward->IsExtra && !isExtraGroupShowed_) {
                    ShowExtraGroup();
                }
                view->GetGameObject()->SetAsFirstSibling();
                // The background goes back to first place after every insertion, because siblings
                // are drawn in order and it has to stay behind the steps.
                if (Engine::RectTransform* bg = extraGroupBgRT_.Get()) {
                    bg->GetGameObject()->SetAsFirstSibling();
                }
                rewardViews_.Set(id, Engine::Ref<RewardView>(view));
            }
        }
        // Carried forward for rewards that already have a view too; otherwise a view added in a
        // later pass would start from the wrong points.
        minPoints = reward->TargetPoints;
    }
}

void BattleEventPage::ShowExtraGroup() {
    // Set before the checks, so the separator is attempted once in the page's life even if it
    // cannot be built.
    isExtraGroupShowed_ = true;
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (extraGroupSeparatorPrefab_ == nullptr || scroll == nullptr || scroll->Content() == nullptr) {
        return;
    }
    Engine::GameObject* separator =
        extraGroupSeparatorPrefab_->Instantiate(scroll->Content()->GetGameObject());
    if (separator == nullptr) {
        return;
    }
    separator->SetAsFirstSibling();
    StartRoutine(ShowExtraGroupCoroutine(
        Engine::Ref<Engine::RectTransform>(separator->GetComponent<Engine::RectTransform>())));
}

Engine::Routine BattleEventPage::ShowExtraGroupCoroutine(
    Engine::Ref<Engine::RectTransform> extraGroupSeparatorRT) {
    // The separator's place is known only once the content's layout ran over it.
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    Engine::RectTransform* bg = extraGroupBgRT_.Get();
    Engine::ScrollRect* scroll = scrollRect_.Get();
    // Two frames have passed, so the separator and the content are tested again before their
    // geometry is read.
    if (bg == nullptr || !extraGroupSeparatorRT || scroll == nullptr || scroll->Content() == nullptr) {
        co_return;
    }
    bg->GetGameObject()->SetActive(true);
    // The bottom inset is what remains of the content below the separator. With content 2000 high
    // and the separator at y -600, the inset is 1400 and the background covers the top 600, where
    // the extra rewards are.
    Core::RectTransformExtensions::SetBottom(
        bg, scroll->Content()->Size().y - std::fabs(extraGroupSeparatorRT->AnchoredPosition().y));
}

// Polls the event's info for as long as the page is shown. The loop has no exit of its own and
// ends when Show or Hide stops the routine. The wait starts after the reply, so the period is the
// request's duration plus the wait.
Engine::Routine BattleEventPage::ReceivingInfoInLoop(int battleEventId, float wait) {
    while (true) {
        const Network::RequestPtr request =
            Network::NetworkController::Instance()->GetBattleEventInfo(battleEventId);
        co_await request;
        // A failed poll shows no error window; the old figures stay and the next round tries
        // again.
        if (!request->IsError()) {
            if (const auto body = request->GetResponse<Network::Response::BattleEventInfoBody>()) {
                battleEventInfo_ = DataExtensions::ToBattleEventInfo(body->data.battle_event_info);
                // The store gets the same info object as the page, so other readers of the store
                // see the refreshed figures.
                DataManager::Instance()->SetBattleEventInfo(battleEventInfo_);
                if (TopPanelView* top = topPanelView_.Get(); top != nullptr && battleEventInfo_ != nullptr) {
                    top->SetTeamPoints(battleEventInfo_->TeamPoints);
                    top->SetUserPlace(battleEventInfo_->UserPlace);
                }
            }
        }
        co_await Engine::WaitSeconds(wait);
    }
}

// Picks the cheapest way to attack that is open. With 0 free attacks and 2 for advertisements it
// starts an advertisement; with 0 and 0 it goes on to the purchase. The null check here also
// serves BuyAttack and ShowSelectBotWindow, which use both members unchecked.
void BattleEventPage::AttackButton_OnClicked() {
    if (battleEvent_ == nullptr || battleEventType_ == nullptr) {
        return;
    }
    if (!DataManager::Instance()->IsBattleEventMatchAvailable()) {
        ShowMessage("battle_event_match_not_available", false);
    } else if (battleEvent_->AvailableAttackFree >= 1) {
        ShowSelectBotWindow();
    } else if (battleEvent_->AvailableAttackAds >= 1) {
        WatchAds();
    } else {
        BuyAttack();
    }
}

// Shows a one-button message. With grantOnOk false, OK just closes it; with true, OK also asks the
// server for the attack that an advertisement would have given.
void BattleEventPage::ShowMessage(const char* textKey, bool grantOnOk) {
    const Engine::Ref<UI::Window::MessageWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
    if (!window) {
        return;
    }
    const Engine::Ref<BattleEventPage> page(this);
    window->onOkButtonClicked.Subscribe([window, page, grantOnOk] {
        if (!grantOnOk) {
            if (window) {
                window->Hide(true);
            }
            return;
        }
        // Closed without animation, since the request puts up its loading window straight away.
        if (window) {
            window->Hide(false);
        }
        // No advertisement could be shown: the server grants the attack all the same.
        if (page && page->battleEvent_ != nullptr) {
            page->StartRoutine(page->ReceivingWatchedAdsAttack(page->battleEvent_->Id));
        }
    });
    window->Show(Texts().Get("window_message_title"), Texts().Get(textKey), true);
}

// Shows a rewarded advertisement and asks the server for the attack once it has been earned. When
// no advertisement is ready, the player gets the message whose OK grants the attack instead.
void BattleEventPage::WatchAds() {
    Services::AdsManager* ads = Services::AdsManager::Existing();
    const std::string& key = Core::AppConfig::ADS_REWARDED_UNIT_ID();
    if (ads == nullptr || !ads->IsReadyRewardedVideo(key)) {
        ShowMessage("window_no_ads_free_rewards", true);
        return;
    }
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    // The placement name ends in the player's test group: group 3 appends 3, and a missing user
    // counts as group 0.
    const std::string placement =
        std::string(kAdsPlacement) + std::to_string(user != nullptr ? user->TestGroup : 0);
    const Engine::Ref<BattleEventPage> page(this);
    ads->ShowRewardedVideo(
        key, Ads::CustomParams(placement, std::nullopt), [loading, page](const Ads::AdEventArgs& args) {
            // The loading window goes away whatever the result; an advertisement that ends without
            // its reward leaves the attack count as it was.
            if (loading) {
                loading->Hide(true);
            }
            if (args.IsRewardReceived && page && page->battleEvent_ != nullptr) {
                page->StartRoutine(page->ReceivingWatchedAdsAttack(page->battleEvent_->Id));
            }
        });
}

// Buys one attack if the player can pay its price. Otherwise a shortage of gold leads to an offer
// to visit the store, and a price that is empty or starts with another item ends without a window.
void BattleEventPage::BuyAttack() {
    const auto& price = battleEventType_->AttackPrice;
    if (DataManager::Instance()->EnoughStuffs(price, 1)) {
        StartRoutine(ReceivingBuyAttack(battleEvent_->Id));
        return;
    }
    if (price.empty() || price.front() == nullptr || price.front()->StuffTypeId != E_StuffTypeId::Gold) {
        return;
    }
    const Engine::Ref<UI::Window::StoreTransitWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::StoreTransitWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get(), true);
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(
        Texts().Get("window_message_title"),
        Texts().Get("window_not_enough_goto_store", StuffTypeResources::GetName(E_StuffTypeId::Gold)),
        ProductResources::GetProductGroup(E_StuffTypeId::Gold), true);
}

// Lets the player choose the opponent and then announces the attack. Needs battleEvent_ and
// battleEventType_ to be set. The window opens with the stored choice and the event's recommended
// bot.
void BattleEventPage::ShowSelectBotWindow() {
    const Engine::Ref<UI::Window::BattleEventSelectBotWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::BattleEventSelectBotWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get(), true);
    const Engine::Ref<BattleEventPage> page(this);
    window->onOkButtonClicked.Subscribe([window, page] {
        if (!window) {
            return;
        }
        window->Hide(true);
        // Stored before the event is raised, so that its listeners find the chosen bot in the data
        // store.
        DataManager::Instance()->SetBattleEventSelectedBotId(window->SelectBotId());
        if (page) {
            page->onAttackButtonClicked.Raise();
        }
    });
    window->Show(battleEventType_->Id, DataManager::Instance()->BattleEventSelectedBotId(),
                 battleEvent_->RecommendedBotId, battleEventType_->BotSettings, true);
}

void BattleEventPage::RewardView_OnReceiveButtonClicked(int rewardId) {
    if (battleEvent_ != nullptr) {
        StartRoutine(ReceivingReward(battleEvent_->Id, rewardId));
    }
}

// Shows a server error and finishes when the player has closed it, so a caller that awaits it
// stays suspended until then. The message is taken by value because a reference might not outlive
// the caller's temporary.
Engine::Routine BattleEventPage::ShowError(int code, std::string message) {
    const Engine::Ref<UI::Window::ErrorWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>());
    if (!window) {
        co_return;
    }
    HideOnClose(window.Get(), false);
    window->Show(code, message, 0.0f, false);
    // The window counts as closed when it is hidden or no longer exists; without the first test a
    // destroyed window would be dereferenced.
    co_await Engine::WaitWhile([window] { return window && window->IsActive(); });
}

// Asks the server to credit an attack for an advertisement. Used both after a watched one and
// after the message that none was available.
Engine::Routine BattleEventPage::ReceivingWatchedAdsAttack(int battleEventId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->WatchedAdsBattleEventAttack(battleEventId);
    co_await request;
    // The window is tested again, as it may have gone while the request was under way.
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        co_await ShowError(request->ResponseCode(), request->ResponseMessage());
        co_return;
    }
    // The store is changed after the server has agreed, so a refusal leaves the counts alone.
    // UpdateContent comes next to show the new count before the bot window opens.
    DataManager::Instance()->WatchedAdsBattleEventAttack();
    UpdateContent();
    ShowSelectBotWindow();
}

// The same course as ReceivingWatchedAdsAttack, with the purchase request and the store's purchase
// update in its place.
Engine::Routine BattleEventPage::ReceivingBuyAttack(int battleEventId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->BuyBattleEventAttack(battleEventId);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        co_await ShowError(request->ResponseCode(), request->ResponseMessage());
        co_return;
    }
    DataManager::Instance()->BuyBattleEventAttack();
    UpdateContent();
    ShowSelectBotWindow();
}

// Claims one reward, records it and shows what was received. An error ends the routine before the
// store or the reward's view is touched, so the reward can be claimed again.
Engine::Routine BattleEventPage::ReceivingReward(int battleEventId, int rewardId) {
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    // The request takes a list of ids; the page sends one at a time.
    const Network::RequestPtr request = Network::NetworkController::Instance()->GetBattleEventReward(
        battleEventId, std::vector<int>{rewardId});
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        co_await ShowError(request->ResponseCode(), request->ResponseMessage());
        co_return;
    }
    const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
    // A reply without a body gives an empty list, so the steps below need no null check.
    const BattleEventTopic::ReceivedItems items =
        body ? DataExtensions::ToReceivedItems(body->data.received_items) : BattleEventTopic::ReceivedItems{};
    DataManager::Instance()->CollectBattleEventReward(rewardId, items);
    if (const Engine::Ref<RewardView>* view = rewardViews_.Get(rewardId); view != nullptr && *view) {
        (*view)->ReciveReward();
    }
    const Engine::Ref<UI::Window::RewardWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::RewardWindow>());
    if (!window) {
        co_return;
    }
    HideOnClose(window.Get(), true);
    window->Show(Texts().Get("window_reward_title"), Texts().Get("window_reward_battle_event"), items, true);
    // Keeps the routine, and with it the items list, alive until the reward window is closed.
    co_await Engine::WaitWhile([window] { return window && window->IsActive(); });
}

void BattleEventPage::RatingButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The data first: a window loaded and then left unshown would stay behind.
    if (battleEvent_ == nullptr) {
        return;
    }
    const Engine::Ref<UI::Window::BattleEventRatingWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::BattleEventRatingWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get(), true);
    window->Show(battleEvent_->Id, true);
}

void BattleEventPage::InfoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (battleEventType_ == nullptr) {
        return;
    }
    const Engine::Ref<UI::Window::BattleEventInfoWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::BattleEventInfoWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get(), true);
    window->Show(*battleEventType_, true);
}

namespace {

// The event's reward item: the icon of its kind and "x" + count, no name.
Engine::GameObject* CreateEventReceivedItemViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("ReceivedItemView");
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({160.0f, 160.0f});
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(root, "Bg", {160.0f, 160.0f});
    bg->SetRaycastTarget(false);
    // The background picture is optional; without it the panel stays plain.
    if (auto sprite = Engine::Resources::Load<Engine::Sprite>("ReceivedItemViews/Bg")) {
        bg->SetSprite(std::move(sprite));
    }
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "Icon", {110.0f, 110.0f}, Engine::Color::White(),
                                                         {0.0f, 10.0f});
    icon->SetRaycastTarget(false);
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "Count", "", {150.0f, 44.0f}, 34);
    count->GetRectTransform()->SetAnchoredPosition({0.0f, -58.0f});
    count->SetAlignment(Engine::TextAnchor::MiddleRight);
    count->SetRaycastTarget(false);
    root->AddComponent<ReceivedItemView>()->SetParts(bg, nullptr, icon, count);
    return root;
}

// The animated reward of one kind and type id: the shared animated view with the icon of that item.
void RegisterAnimationReceivedItemView(E_ReceivedItemType kind, int typeId) {
    // The count of 0 has no meaning here: the item serves to derive the template's path from its
    // kind and type id.
    const ReceivedItem item(kind, typeId, 0);
    const std::string path = BattleEventResources::GetAnimationReceivedItemViewPath(item);
    // The factory captures the kind and id and looks the icon up when it runs, so registering the
    // templates does not load the sprites.
    Engine::Resources::RegisterTemplate(path, [kind, typeId] {
        Engine::GameObject* root = AnimationReceivedItemView::CreateTemplate("AnimationReceivedItemView");
        if (Engine::Image* icon = root->GetComponent<AnimationReceivedItemView>()->IconImage()) {
            icon->SetSprite(ReceivedItemResources::GetIconSprite(ReceivedItem(kind, typeId, 0)));
        }
        return root;
    });
}

// Event rewards are stuff, chests and the kinds counted without a type id. Chests are numbered from
// 1 in the game's world, eight kinds of them; stuff by its enumeration.
constexpr int kEventChestTypeCount = 8;
// The bound is exclusive: ids 1 to 99 are tried.
constexpr int kStuffTypeBound = 100;

void RegisterAnimationReceivedItemViews() {
    for (int id = 1; id < kStuffTypeBound; ++id) {
        // An id whose text is just its own number is taken as having no name in the enumeration
        // and is skipped. If 57 came back as "57", no template would be registered for it.
        if (ToString(static_cast<E_StuffTypeId>(id)) != std::to_string(id)) {
            RegisterAnimationReceivedItemView(E_ReceivedItemType::Stuff, id);
        }
    }
    for (int id = 1; id <= kEventChestTypeCount; ++id) {
        RegisterAnimationReceivedItemView(E_ReceivedItemType::Chest, id);
    }
    for (const E_ReceivedItemType kind :
         {E_ReceivedItemType::Exp, E_ReceivedItemType::RankPoints, E_ReceivedItemType::BattleSeasonPass,
          E_ReceivedItemType::BattlePoints, E_ReceivedItemType::PiggyBank, E_ReceivedItemType::BattleEventPoints,
          E_ReceivedItemType::BattleSeasonAddLevel}) {
        // These kinds have no type id, so 0 stands in for it in the path.
        RegisterAnimationReceivedItemView(kind, 0);
    }
}

// The banner atop an event's page; the event's bundle names it with its banner picture on "Banner".
Engine::GameObject* CreateBannerPageViewTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("BannerPageView");
    root->GetComponent<Engine::RectTransform>()->SetSizeDelta({900.0f, 360.0f});
    Engine::UiBuilder::CreatePanel(root, "Banner", {900.0f, 360.0f})->SetRaycastTarget(false);
    return root;
}

}  // namespace

// Makes the page's building blocks loadable by path. It has to run before CreateTemplate, which
// loads the reward view and the separator by the paths registered here.
void BattleEventPage::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(BattleEventResources::kReceivedItemViewPath,
                                        &CreateEventReceivedItemViewTemplate);
    RegisterAnimationReceivedItemViews();
    Engine::Resources::RegisterTemplate(kRewardViewPath, &RewardView::CreateTemplate);
    Engine::Resources::RegisterTemplate(kTeamIconViewPath, &TeamIconView::CreateTemplate);
    Engine::Resources::RegisterTemplate(kBannerPageViewPath, &CreateBannerPageViewTemplate);
    Engine::Resources::RegisterTemplate(kExtraGroupSeparatorPath, [] {
        Engine::GameObject* root =
            Engine::GameObject::CreateWith<Engine::RectTransform>("ExtraGroupSeparator");
        root->GetComponent<Engine::RectTransform>()->SetSizeDelta({1077.0f, 90.0f});
        Engine::UiBuilder::CreateText(root, "Text", "", {900.0f, 60.0f}, 36);
        return root;
    });
}

// Builds the page and wires its parts into the members. The parts are stored without any event
// data; Init and UpdateContent fill them in later.
Engine::GameObject* BattleEventPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleEventPage");
    auto* page = root->AddComponent<BattleEventPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    // Without this prefab CheckAndAddRewardViews returns early and the ladder stays empty.
    page->rewardViewPrefab_ = Engine::Resources::Load<Engine::Template>(kRewardViewPath);
    page->extraGroupSeparatorPrefab_ = Engine::Resources::Load<Engine::Template>(kExtraGroupSeparatorPath);
    TopPanelView* top = TopPanelView::Create(root);
    top->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 640.0f});
    page->topPanelView_ = top;
    page->pointsText_ = Engine::UiBuilder::CreateText(root, "PointsText", "", {400.0f, 60.0f}, 44);
    page->pointsText_->GetRectTransform()->SetAnchoredPosition({0.0f, 340.0f});
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "ScrollRect", {1080.0f, 900.0f});
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -150.0f});
    page->scrollRect_ = scroll;
    // Stretched over the content from its top, behind the steps and outside their layout; its
    // bottom edge is set once the extra group exists.
    Engine::RectTransform* bg =
        Engine::UiBuilder::CreateStretched(scroll->Content()->GetGameObject(), "ExtraGroupBg");
    // Otherwise the content's layout would give the background a slot of its own among the steps.
    bg->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* bgImage = bg->GetGameObject()->AddComponent<Engine::Image>();
    bgImage->SetColor(Engine::Color::FromBytes(47, 69, 122, 120));
    // Keeps the background from catching touches meant for the list.
    bgImage->SetRaycastTarget(false);
    page->extraGroupBgRT_ = bg;
    AttackButton* attack = AttackButton::Create(root);
    attack->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -700.0f});
    page->attackButton_ = attack;
    AttackInfoView* info = AttackInfoView::Create(root);
    info->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -820.0f});
    page->attackInfoView_ = info;
    page->ratingButton_ =
        MenuTemplate::CreateButton(root, "RatingButton", {140.0f, 140.0f}, {-440.0f, -700.0f});
    page->infoButton_ = MenuTemplate::CreateButton(root, "InfoButton", {140.0f, 140.0f}, {440.0f, -700.0f});
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
