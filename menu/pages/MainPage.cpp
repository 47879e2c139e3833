/*
 * Builds the main screen from its page templates and passes page calls down to the inner pages.
 * CreateTemplate lays the pages out in a horizontal scroll view and gives that view and this page
 * lists in the same order, so one index names the same page in both. Calls meant for the visible
 * page look it up through GetCurrentPage at that moment, and PageAt turns a bad index into null,
 * so callers need only a null check. The scroll view and the bottom menu report back through
 * events that are subscribed in OnEnable and dropped in OnDisable.
 */
#include "menu/pages/MainPage.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/notices/NoticeView.h"
#include "ui/pages/PageTabGroup.h"

namespace Ornavel::Menu {

void MainPage::OnEnable() {
    // The opponent search keeps the screen awake; the main screen gives it back to the system.
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
    // Only parts that are already set get subscribed, and the setters subscribe nothing, so
    // SetBottomMenu and SetPaginalScrollRect have to run before the page is enabled.
    if (BottomMenu* menu = bottomMenu_.Get()) {
        menu->onTabButtonClicked.Subscribe(this, &MainPage::BottomMenu_OnTabButtonClicked);
    }
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->onPageStoped.Subscribe(this, &MainPage::PaginalScrollRect_OnPageStoped);
    }
}

// Mirrors OnEnable. A handler left behind here would be subscribed twice after the next enable,
// and one press would then step two tabs.
void MainPage::OnDisable() {
    if (BottomMenu* menu = bottomMenu_.Get()) {
        menu->onTabButtonClicked.Unsubscribe(this, &MainPage::BottomMenu_OnTabButtonClicked);
    }
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->onPageStoped.Unsubscribe(this, &MainPage::PaginalScrollRect_OnPageStoped);
    }
}

// The range is checked before the cast to an unsigned index, so with five pages both -1 and 5 give
// null. An empty slot gives null as well.
UI::Page* MainPage::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size())
               ? pages_[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

UI::Page* MainPage::GetCurrentPage() const {
    const UI::PaginalScrollRect* scroll = paginalScrollRect_.Get();
    return scroll != nullptr ? PageAt(scroll->CurrPageIndex()) : nullptr;
}

void MainPage::Init() {
    Page::Init();
}

void MainPage::Show() {
    Page::Show();
    // The inner pages are all shown, not just the current one, so a neighbour has had its Show
    // call before it is scrolled to.
    for (const Engine::Ref<UI::Page>& ref : pages_) {
        if (UI::Page* page = ref.Get()) {
            page->Show();
        }
    }
    if (BottomMenu* menu = bottomMenu_.Get()) {
        menu->Show();
    }
}

void MainPage::Hide() {
    Page::Hide();
    if (BottomMenu* menu = bottomMenu_.Get()) {
        menu->Hide();
    }
}

void MainPage::UpdateContent() {
    Page::UpdateContent();
    if (UI::Page* page = GetCurrentPage()) {
        page->UpdateContent();
    }
}

void MainPage::OnFocus() {
    Page::OnFocus();
    if (UI::Page* page = GetCurrentPage()) {
        page->OnFocus();
    }
}

void MainPage::OnUnFocus() {
    Page::OnUnFocus();
    if (UI::Page* page = GetCurrentPage()) {
        page->OnUnFocus();
    }
}

// The index must be in range and its page alive, because the page is dereferenced for the log
// line. ShowInnerPage passes only an index whose page it has just found.
void MainPage::ScrollToInnerPage(std::size_t index) {
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->ShowPage(static_cast<int>(index), true);
    }
    // PaginalScrollRect_OnPageStoped does not set this field, so after a swipe CurPage() can
    // differ from GetCurrentPage(), which asks the scroll view.
    curPage_ = pages_[index];
    Base::Log::Info("MainPage", curPage_->GetGameObject()->Name());
}

// Acts only on the button of the page already in view. With the quests page current at index 4 and
// its tab 0 active, button 4 moves on to tab 1 if that is available, while button 1 does nothing
// here. A page without tabs fails the cast and is left alone.
void MainPage::BottomMenu_OnTabButtonClicked(int index) {
    const UI::PaginalScrollRect* scroll = paginalScrollRect_.Get();
    if (scroll == nullptr || index != scroll->CurrPageIndex()) {
        return;
    }
    if (auto* withTabs = dynamic_cast<PageWithPageTabGroup*>(PageAt(index))) {
        withTabs->ShowNextTabPage();
    }
}

// Coming to rest on the previous index counts as no change. Otherwise the old page loses focus
// before the new one gains it: going from 2 to 3 calls OnUnFocus on the home page, then OnFocus on
// the inventory page.
void MainPage::PaginalScrollRect_OnPageStoped(int pageIndex) {
    const UI::PaginalScrollRect* scroll = paginalScrollRect_.Get();
    if (scroll == nullptr || pageIndex == scroll->PrevPageIndex()) {
        return;
    }
    if (UI::Page* previous = PageAt(scroll->PrevPageIndex())) {
        previous->OnUnFocus();
    }
    if (UI::Page* current = PageAt(scroll->CurrPageIndex())) {
        current->OnFocus();
    }
}

namespace {

// The quests page: a plain tab page whose tab 0 is the daily quests and tab 1 the achievements.
Engine::GameObject* CreateQuestsPage() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("QuestsPage");
    auto* page = root->AddComponent<PageWithPageTabGroup>();
    const std::string folder = std::string(MenuTemplate::kFolder) + "/";
    auto tabPage = [&folder](const char* type) {
        std::shared_ptr<const Engine::Template> found =
            Engine::Resources::Load<Engine::Template>(folder + type);
        // Without a stored template the tab gets a bare page root instead, so the group is still
        // built with both tabs.
        return found != nullptr ? found->Instantiate() : MenuTemplate::CreatePageRoot(type);
    };
    UI::PageTabGroup* group =
        MenuTemplate::CreatePageTabGroup(root,
                                         {{"DailyQuestsTabButton", tabPage("DailyQuestsPage")},
                                          {"AchievementsTabButton", tabPage("AchievementsPage")}},
                                         0);
    // Each tab counts its own rewards waiting; the bottom menu's quests button shows their sum.
    UI::NumericNoticeView::Create(group->GetTabButton(0)->GetGameObject(),
                                  {E_NoticeType::DailyQuestComplete});
    UI::NumericNoticeView::Create(group->GetTabButton(1)->GetGameObject(),
                                  {E_NoticeType::AchievementComplete});
    // Without this link the page finds no group, and its tab stepping and forwarded calls do
    // nothing.
    page->SetPageTabGroup(group);
    return root;
}

}  // namespace

Engine::GameObject* MainPage::CreateTemplate() {
    constexpr float kPageWidth = 1080.0f;
    constexpr std::size_t kCount = std::size(kPageNames);
    Engine::GameObject* root = Engine::UiBuilder::CreateStretched(nullptr, "MainScrollView")->GetGameObject();
    // The menu shell shows it as its first page; the scroll view takes its pages when it wakes.
    root->SetActive(false);
    root->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    auto* scroll = root->AddComponent<UI::PaginalScrollRect>();
    scroll->SetVertical(false);
    scroll->SetHorizontal(true);
    auto* content = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>("Content", root)->GetTransform());
    // Both x anchors lie on the left edge, so the size delta is the whole width: 5 pages of 1080
    // make 5400. The y anchors 0 and 1 stretch the strip to its parent's height.
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({kPageWidth * static_cast<float>(kCount), 0.0f});
    scroll->SetContent(content);

    std::vector<Engine::Ref<Engine::GameObject>> pageObjects;
    std::vector<Engine::Ref<UI::Page>> pages;
    for (std::size_t i = 0; i < kCount; ++i) {
        const std::string name = kPageNames[i];
        Engine::GameObject* object = nullptr;
        if (name == "QuestsPage") {
            object = CreateQuestsPage();
            object->SetParent(content->GetGameObject(), false);
        } else if (auto found = Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) +
                                                                          "/" + name)) {
            object = found->Instantiate(content->GetGameObject());
        }
        // A page whose template cannot be loaded is left out of both lists.
        if (object == nullptr) {
            continue;
        }
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(object->GetTransform())) {
            rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            rect->SetSizeDelta({kPageWidth, 0.0f});
            // The x position is 540 + 1080 * i, so page 0 sits at 540 and the home page, i = 2, at
            // 2700.
            rect->SetAnchoredPosition({kPageWidth / 2.0f + kPageWidth * static_cast<float>(i), 0.0f});
        }
        pageObjects.emplace_back(object);
        // An object without a UI::Page still takes a slot, as an empty Ref, which keeps this list
        // level with pageObjects.
        pages.emplace_back(object->GetComponent<UI::Page>());
    }
    scroll->SetPages(std::move(pageObjects));
    scroll->SetHomePageIndex(kHomePageIndex);
    auto* page = root->AddComponent<MainPage>();
    page->SetPaginalScrollRect(scroll);
    page->SetPages(std::move(pages));
    return root;
}

}  // namespace Ornavel::Menu
