/*
 * Lets the player try cosmetics on a card and make one of them current. Taps and select buttons on
 * the kind pages arrive as events, subscribed while the page is enabled: a tap only changes the
 * card, while a select starts a routine that asks the server and books the item in DataManager
 * once the request has succeeded. Show, Hide and a tab change put the card back to the stored
 * player info; Hide and a tab change also turn each kind page back to its selected tab.
 * CreateTemplate assembles the card, the kind pages, the tab group and the badges.
 */
#include "menu/economy/skins/CustomizationPage.h"

#include <memory>

#include "core/ShortTypeName.h"
#include "data/DataManager.h"
#include "data/cosmetics/E_EmotionItemType.h"
#include "data/player/PlayerInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/skins/CosmeticPages.h"
#include "ui/notices/NoticeView.h"
#include "network/NetworkController.h"
#include "core/http/Request.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/windowing/WindowManager.h"
#include "ui/views/PlayerInfoView.h"
#include "ui/views/ShipRenderHandler.h"

namespace Ornavel::Menu {

namespace {

// The select request's round: loading window, the request, then the booking on success or the
// error window, which the routine does not wait for.
template <class Book>
Engine::Routine SendCurrent(Network::RequestPtr (Network::NetworkController::*send)(int), int id, Book book) {
    using UI::Window::ErrorWindow;
    using UI::Window::LoadingWindow;
    // A missing loading window doesn't stop the round: each use of it is guarded and the request
    // goes out either way.
    const Engine::Ref<LoadingWindow> loading =
        UI::Window::WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    // The member pointer picks the controller method, so one round serves frames, shells and
    // emotions. The request is polled once per frame until it is done, which keeps the game loop
    // running meanwhile.
    const Network::RequestPtr request = (Network::NetworkController::Instance()->*send)(id);
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    // Dismissed before the outcome is looked at, so both paths are covered and the error window
    // opens after it.
    if (loading) {
        loading->Hide(true);
    }
    if (!request->IsError()) {
        // Reached only without an error, so a refused choice leaves the data store and the
        // selected tab as they were.
        book();
        co_return;
    }
    const Engine::Ref<ErrorWindow> error = UI::Window::WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (error) {
        // The routine ends while the error window is still open, so the handler keeps its own copy
        // of the reference and tests it again at the click.
        error->SubscribeCloseButtonClicked([error] {
            if (error) {
                error->Hide(false);
            }
        });
        error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
    }
}

}  // namespace

// The kind pages may be null, since CreateTemplate passes them on unchecked; the code that uses
// these references tests them first.
void CustomizationPage::SetParts(UI::PlayerInfoView* playerInfoView, FramePage* framePage,
                                 ShellPage* shellPage, EmotionPage* emotionPage) {
    playerInfoView_ = playerInfoView;
    framePage_ = framePage;
    shellPage_ = shellPage;
    emotionPage_ = emotionPage;
}

// Subscribes to whichever parts exist. Each Subscribe here has its Unsubscribe in OnDisable; a new
// event has to be added to both, or enabling the page a second time would leave its handler
// subscribed twice.
void CustomizationPage::OnEnable() {
    SinglePageWithPageTabGroup::OnEnable();
    if (UI::PageTabGroup* group = GetPageTabGroup()) {
        group->onActiveTabChanged.Subscribe(this, &CustomizationPage::PageTabGroup_OnActiveTabChanged);
    }
    if (FramePage* page = framePage_.Get()) {
        page->onTabButtonClicked.Subscribe(this, &CustomizationPage::FramePage_OnTabButtonClicked);
        page->onSelectButtonClicked.Subscribe(this, &CustomizationPage::FramePage_OnSelectButtonClicked);
    }
    if (ShellPage* page = shellPage_.Get()) {
        page->onTabButtonClicked.Subscribe(this, &CustomizationPage::ShellPage_OnTabButtonClicked);
        page->onSelectButtonClicked.Subscribe(this, &CustomizationPage::ShellPage_OnSelectButtonClicked);
    }
    if (EmotionPage* page = emotionPage_.Get()) {
        page->onTabButtonClicked.Subscribe(this, &CustomizationPage::EmotionPage_OnTabButtonClicked);
        page->onSelectButtonClicked.Subscribe(this, &CustomizationPage::EmotionPage_OnSelectButtonClicked);
    }
}

// Takes back what OnEnable subscribed, with the same object and method pairs, so a disabled page
// no longer reacts to its kind pages or tab group.
void CustomizationPage::OnDisable() {
    SinglePageWithPageTabGroup::OnDisable();
    if (UI::PageTabGroup* group = GetPageTabGroup()) {
        group->onActiveTabChanged.Unsubscribe(this, &CustomizationPage::PageTabGroup_OnActiveTabChanged);
    }
    if (FramePage* page = framePage_.Get()) {
        page->onTabButtonClicked.Unsubscribe(this, &CustomizationPage::FramePage_OnTabButtonClicked);
        page->onSelectButtonClicked.Unsubscribe(this, &CustomizationPage::FramePage_OnSelectButtonClicked);
    }
    if (ShellPage* page = shellPage_.Get()) {
        page->onTabButtonClicked.Unsubscribe(this, &CustomizationPage::ShellPage_OnTabButtonClicked);
        page->onSelectButtonClicked.Unsubscribe(this, &CustomizationPage::ShellPage_OnSelectButtonClicked);
    }
    if (EmotionPage* page = emotionPage_.Get()) {
        page->onTabButtonClicked.Unsubscribe(this, &CustomizationPage::EmotionPage_OnTabButtonClicked);
        page->onSelectButtonClicked.Unsubscribe(this, &CustomizationPage::EmotionPage_OnSelectButtonClicked);
    }
}

// The card is reset here directly, before the group is sent to its first tab, so the page opens on
// the stored look and not on an earlier preview.
void CustomizationPage::Show() {
    SinglePageWithPageTabGroup::Show();
    ResetCard();
    if (UI::PageTabGroup* group = GetPageTabGroup()) {
        group->SetFirstActiveTab(true);
    }
}

// Leaves no preview behind: the card and the kind pages go back to the current items while the
// page closes.
void CustomizationPage::Hide() {
    SinglePageWithPageTabGroup::Hide();
    SetActiveTabAsSelectTabs();
}

// Reads the stored player info afresh at each call. Without a card or without player info, nothing
// on the card changes.
void CustomizationPage::ResetCard() {
    UI::PlayerInfoView* card = playerInfoView_.Get();
    if (card == nullptr) {
        return;
    }
    if (const std::shared_ptr<PlayerInfo> info = DataManager::Instance()->GetPlayerInfo()) {
        card->Set(*info);
        // The preview ship keeps a previewed shell across a new card; the current one is put back
        // so the reset drops that preview too.
        card->SetShell(info->ShellTypeId);
    }
}

// The card is reset first, and even when there is no tab group. The loop then covers the group's
// hidden pages as well as the visible one, so a previewed tab left active on any of them is turned
// back. A page that is gone or of another type fails the cast and is skipped.
void CustomizationPage::SetActiveTabAsSelectTabs() {
    ResetCard();
    UI::PageTabGroup* group = GetPageTabGroup();
    if (group == nullptr) {
        return;
    }
    for (const auto& [index, ref] : group->Pages()) {
        if (auto* page = dynamic_cast<PageWithSelectableTabGroup*>(ref.Get())) {
            page->SetActiveTabAsSelectTab();
        }
    }
}

// Runs on a switch between kinds, so a shell previewed on its own tab doesn't stay on the card
// while the frames are browsed.
void CustomizationPage::PageTabGroup_OnActiveTabChanged(int /*index*/) {
    SetActiveTabAsSelectTabs();
}

// The index is the type id of the tapped item, not its place in the grid. Only the card is told;
// nothing is sent or booked here.
void CustomizationPage::FramePage_OnTabButtonClicked(int index) {
    if (UI::PlayerInfoView* card = playerInfoView_.Get()) {
        card->SetFrame(index);
    }
}

// The shell is set before the demo shooting starts, so the shots show the tapped shell and not the
// one before it.
void CustomizationPage::ShellPage_OnTabButtonClicked(int index) {
    if (UI::PlayerInfoView* card = playerInfoView_.Get()) {
        card->SetShell(index);
        card->PlayDemoShooting();
    }
}

// The emotion is set first, so that the Hello item shown next belongs to the tapped one.
void CustomizationPage::EmotionPage_OnTabButtonClicked(int index) {
    if (UI::PlayerInfoView* card = playerInfoView_.Get()) {
        card->SetEmotion(index);
        card->ShowEmotion(E_EmotionItemType::Hello);
    }
}

// The request can take many frames, so it runs as a routine and the click handler returns without
// waiting for the answer.
void CustomizationPage::FramePage_OnSelectButtonClicked(int index) {
    StartRoutine(SendingFrameCurrent(index));
}

void CustomizationPage::ShellPage_OnSelectButtonClicked(int index) {
    StartRoutine(SendingShellCurrent(index));
}

void CustomizationPage::EmotionPage_OnSelectButtonClicked(int index) {
    StartRoutine(SendingEmotionCurrent(index));
}

// Translates between two ids: the tabs and the data store go by type id, the server by the id of
// the owned item. With a frame of type 3 owned as item 41, 41 is sent and 3 is booked. A type that
// isn't owned ends the routine before any window or request appears.
Engine::Routine CustomizationPage::SendingFrameCurrent(int frameTypeId) {
    const auto* item = DataManager::Instance()->Frames().Get(frameTypeId);
    if (item == nullptr || *item == nullptr) {
        co_return;
    }
    // Copied into the booking step, which therefore doesn't need this page object and can test
    // whether the frame page is still there when the answer arrives.
    const Engine::Ref<FramePage> page = framePage_;
    co_await SendCurrent(&Network::NetworkController::SetFrameCurrent, (*item)->Id(), [frameTypeId, page] {
        // The store comes first and doesn't depend on the page: if the frame page is gone, the new
        // frame is booked all the same.
        DataManager::Instance()->SetCurrFrameWithTypeId(frameTypeId);
        if (page) {
            page->SetSelectTab(frameTypeId);
        }
    });
}

// The same round as for frames: the lookup by type id yields the owned shell, whose own id is what
// the server gets.
Engine::Routine CustomizationPage::SendingShellCurrent(int shellTypeId) {
    const auto* item = DataManager::Instance()->Shells().Get(shellTypeId);
    if (item == nullptr || *item == nullptr) {
        co_return;
    }
    const Engine::Ref<ShellPage> page = shellPage_;
    co_await SendCurrent(&Network::NetworkController::SetShellCurrent, (*item)->Id(), [shellTypeId, page] {
        DataManager::Instance()->SetCurrShellWithTypeId(shellTypeId);
        if (page) {
            // The selected tab moves only after the request has succeeded, so the next
            // SetActiveTabAsSelectTabs returns to this shell and, after a failure, to the former
            // one.
            page->SetSelectTab(shellTypeId);
        }
    });
}

// Ends quietly for an emotion type that isn't owned. Otherwise the item's own id goes to the
// server, and the type id to the store and the page.
Engine::Routine CustomizationPage::SendingEmotionCurrent(int emotionTypeId) {
    const auto* item = DataManager::Instance()->Emotions().Get(emotionTypeId);
    if (item == nullptr || *item == nullptr) {
        co_return;
    }
    const Engine::Ref<EmotionPage> page = emotionPage_;
    co_await SendCurrent(&Network::NetworkController::SetEmotionCurrent, (*item)->Id(),
                         [emotionTypeId, page] {
                             DataManager::Instance()->SetCurrEmotionWithTypeId(emotionTypeId);
                             if (page) {
                                 page->SetSelectTab(emotionTypeId);
                             }
                         });
}

namespace {

// Builds the objects of the card and hands them to the view together in one Parts struct. The
// texts start empty; the page's Show passes the player info to the card.
UI::PlayerInfoView* CreateCard(Engine::GameObject* root) {
    Engine::GameObject* card =
        Engine::UiBuilder::CreateRect(root, "PlayerInfoView", {440.0f, 900.0f}, {-300.0f, -120.0f})
            ->GetGameObject();
    auto* view = card->AddComponent<UI::PlayerInfoView>();
    UI::PlayerInfoView::Parts parts;
    Engine::GameObject* preview =
        Engine::UiBuilder::CreateRect(card, "ShipRender", {440.0f, 500.0f})->GetGameObject();
    parts.shipRenderHandler = preview->AddComponent<UI::ShipRenderHandler>();
    parts.levelText = Engine::UiBuilder::CreateText(card, "LevelText", "", {100.0f, 60.0f}, 36);
    parts.nicknameText = Engine::UiBuilder::CreateText(card, "NicknameText", "", {400.0f, 60.0f}, 36);
    parts.ratingText = Engine::UiBuilder::CreateText(card, "RatingText", "", {400.0f, 50.0f}, 30);
    parts.shipNameText = Engine::UiBuilder::CreateText(card, "ShipNameText", "", {400.0f, 50.0f}, 30);
    parts.frameContainer = Engine::UiBuilder::CreateRect(card, "FrameContainer", {440.0f, 900.0f});
    parts.emotionContainer =
        Engine::UiBuilder::CreateRect(card, "EmotionContainer", {220.0f, 220.0f}, {120.0f, 300.0f});
    view->SetParts(parts);
    return view;
}

// Loads the template by the short name of the class, so that name and the template's name under
// MenuTemplate::kFolder must agree. Gives null if nothing was loaded, which the caller has to
// check.
template <class T>
T* PlaceKindPage() {
    const auto found = Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/" +
                                                                 Core::ShortTypeNameOf<T>());
    return found != nullptr ? found->template Instantiate<T>() : nullptr;
}

}  // namespace

Engine::GameObject* CustomizationPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("CustomizationPage");
    auto* page = root->AddComponent<CustomizationPage>();
    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    UI::PlayerInfoView* card = CreateCard(root);
    auto* frames = PlaceKindPage<FramePage>();
    auto* shells = PlaceKindPage<ShellPage>();
    auto* emotions = PlaceKindPage<EmotionPage>();
    std::vector<std::pair<std::string, Engine::GameObject*>> tabs;
    // Each kind's tab carries the badge of that kind's new items, in the order of the tabs.
    std::vector<E_NoticeType> badges;
    // All or nothing: if one kind page is missing, tabs and badges both stay empty and the group
    // is built without kind tabs, rather than with an entry that has no page.
    if (frames != nullptr && shells != nullptr && emotions != nullptr) {
        // Placed hidden: the tab group shows the one it opens on, and hiding a kind page that was
        // never shown would clear that kind's new-item marks.
        for (PageWithSelectableTabGroup* kind :
             std::initializer_list<PageWithSelectableTabGroup*>{frames, shells, emotions}) {
            kind->GetGameObject()->SetActive(false);
        }
        tabs = {{"FrameTabButton", frames->GetGameObject()},
                {"ShellTabButton", shells->GetGameObject()},
                {"EmotionTabButton", emotions->GetGameObject()}};
        badges = {E_NoticeType::FarmeNew, E_NoticeType::ShellNew, E_NoticeType::EmotionNew};
    }
    UI::PageTabGroup* group = MenuTemplate::CreatePageTabGroup(root, tabs, 0);
    // Tabs and badges are filled together in one order, so badge i belongs to tab i: 0 for frames,
    // 1 for shells, 2 for emotions. Without kind tabs the loop doesn't run, so no missing tab is
    // asked for.
    for (std::size_t i = 0; i < badges.size(); ++i) {
        UI::NoticeView::Create(group->GetTabButton(static_cast<int>(i))->GetGameObject(), {badges[i]});
    }
    page->SetPageTabGroup(group);
    page->SetParts(card, frames, shells, emotions);
    return root;
}

}  // namespace Ornavel::Menu
