/*
 * Drives the menu shell with three hand-built pages on a bare canvas, so its page stack can be
 * checked apart from the real menu scene. Each page writes its hook calls to one shared log before
 * running the base behaviour, and the tests compare that log with the order a switch must keep.
 * Set-up already makes the first switch, to the main page, so a test starts at depth 1 with that
 * entry logged. Later switches take many frames and have to be run to their end before the next
 * request is accepted.
 */
#include "menu/shell/MenuInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/pages/SinglePage.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/WindowTestFixture.h"

namespace {

using Ornavel::Menu::MenuInterface;
using Ornavel::Menu::SinglePage;
using Ornavel::UI::Page;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::PagePreloaderWindow;

using Log = std::vector<std::string>;

// Wraps a real page class, so the shell meets genuine page behaviour and only the order of calls
// is recorded. An entry is written before the base call, which puts a page's own entry ahead of
// whatever that call triggers.
template <class TBase>
class LogPage : public TBase {
public:
    std::string label;
    std::shared_ptr<Log> log;

    void Show() override {
        log->push_back(label + ".Show");
        TBase::Show();
    }
    void Hide() override {
        log->push_back(label + ".Hide");
        TBase::Hide();
    }
    void OnFocus() override {
        log->push_back(label + ".Focus");
        TBase::OnFocus();
    }
    void OnUnFocus() override {
        log->push_back(label + ".UnFocus");
        TBase::OnUnFocus();
    }
};

// A menu shell over the real Main scene: a main page and two stack pages with back buttons.
class MenuInterfaceTest : public WindowTest::MainScene {
protected:
    // Shared by the three pages, so calls on different pages land in one sequence and their
    // relative order can be compared.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Engine::Canvas* canvas = nullptr;
    MenuInterface* menu = nullptr;
    LogPage<Page>* mainPage = nullptr;
    LogPage<SinglePage>* upgradePage = nullptr;
    LogPage<SinglePage>* skinsPage = nullptr;

    void SetUp() override {
        WindowTest::MainScene::SetUp();
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        canvas = Engine::UiBuilder::CreateCanvas("Canvas");
        mainPage = MakePage<LogPage<Page>>("main");
        upgradePage = MakePage<LogPage<SinglePage>>("upgrade");
        skinsPage = MakePage<LogPage<SinglePage>>("skins");
        upgradePage->SetBackButton(Engine::UiBuilder::CreateButton(upgradePage->GetGameObject(), "BackButton",
                                                                   "Back", {100, 100}, {-400, 800}));
        skinsPage->SetBackButton(Engine::UiBuilder::CreateButton(skinsPage->GetGameObject(), "BackButton",
                                                                 "Back", {100, 100}, {-400, 800}));
        menu = Engine::GameObject::Create("MenuInterface")->AddComponent<MenuInterface>();
        menu->SetMainPage(mainPage);
        menu->AddStackPage(upgradePage);
        menu->AddStackPage(skinsPage);
        runner.Step();
        // Leaves "main.Show" in the log; a test that checks a later sequence clears the log first.
        menu->ShowNextPage(mainPage);
    }

    // The label and log are set right after the component is added because the hooks use the log
    // unchecked. The object is then switched off, so a page stays hidden until the shell shows it.
    template <class TPage>
    TPage* MakePage(const std::string& label) {
        Engine::RectTransform* rect = Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), label);
        auto* page = rect->GetGameObject()->AddComponent<TPage>();
        page->label = label;
        page->log = log;
        rect->GetGameObject()->SetActive(false);
        return page;
    }

    // Gives up after 600 frames, so a switch that hangs fails the test instead of blocking it. The
    // assertion returns from this helper only; the calling test goes on.
    void FinishSwitch() {
        for (int i = 0; i < 600 && menu->IsSwitching(); ++i) {
            runner.Step();
        }
        ASSERT_FALSE(menu->IsSwitching());
    }

    // The main page counts too: 1 on the main page, 2 with one page opened over it.
    std::size_t Depth() const { return menu->TurnPages().size(); }
};

TEST_F(MenuInterfaceTest, FirstSwitchShowsTheMainPageAtOnce) {
    EXPECT_EQ(*log, (Log{"main.Show"}));
    EXPECT_FALSE(menu->IsSwitching());
    EXPECT_EQ(menu->CurrPage(), mainPage);
    EXPECT_EQ(Manager()->TurnCount(), 0) << "no preloader for the first page";
}

TEST_F(MenuInterfaceTest, SwitchRunsBehindThePreloaderAndRefusesRequestsMeanwhile) {
    log->clear();
    menu->ShowNextPage(upgradePage);
    EXPECT_TRUE(menu->IsSwitching());
    EXPECT_NE(Manager()->GetInTurn<PagePreloaderWindow>(), nullptr);
    EXPECT_TRUE(log->empty()) << "the pages change only once the preloader covers them";

    CoreTest::LogCapture capture;
    menu->ShowNextPage(skinsPage);
    menu->ShowBackPage();
    // The two refusals differ only in the case of their first letter, so each check stands for its
    // own message.
    EXPECT_TRUE(capture.Contains("you can not switch the page until the previous one is over"));
    EXPECT_TRUE(capture.Contains("You can not switch the page until the previous one is over"));
    // Main page plus upgrade page: the accepted request is on the stack although its switch is
    // still running, and the refused ones neither added nor removed an entry.
    EXPECT_EQ(Depth(), 2u);

    FinishSwitch();
    EXPECT_EQ(*log, (Log{"main.UnFocus", "main.Hide", "upgrade.Show", "upgrade.Focus"}));
    EXPECT_EQ(menu->CurrPage(), upgradePage);
}

// Walks the depth from 3 down to 1, once with the key and once with the button, then asks for one
// step too many, which must log a message and leave the main page in place.
TEST_F(MenuInterfaceTest, BackButtonAndBackKeyReturnDownTheStack) {
    menu->ShowNextPage(upgradePage);
    FinishSwitch();
    menu->ShowNextPage(skinsPage);
    FinishSwitch();
    EXPECT_EQ(Depth(), 3u);

    const int before = Audio().CountPlayed("Click2");
    PressBackKey();
    EXPECT_EQ(Audio().CountPlayed("Click2"), before + 1) << "the key sounds like the button";
    // The page leaves the stack as soon as the key is pressed, before the switch has finished.
    EXPECT_EQ(Depth(), 2u);
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), upgradePage);

    Engine::Button* back = upgradePage->BackButtonRef();
    Engine::EventSystem::Current()->Click(Engine::UiBuilder::ScreenPointOf(back));
    FinishSwitch();
    EXPECT_EQ(menu->CurrPage(), mainPage);
    EXPECT_EQ(Depth(), 1u);

    CoreTest::LogCapture capture;
    menu->ShowBackPage();
    EXPECT_TRUE(capture.Contains("No page to go back to"));
    EXPECT_EQ(Depth(), 1u);
    EXPECT_FALSE(menu->IsSwitching());
}

TEST_F(MenuInterfaceTest, BackKeyOnTheMainPageAsksToQuitAndIsIdleWithAWindowOpen) {
    PressBackKey();
    auto* confirm = Manager()->GetInTurn<MessageWindow>();
    ASSERT_NE(confirm, nullptr);
    const int open = Manager()->TurnCount();

    log->clear();
    // A switch asked for in code still goes through with the quit window open; only the back key
    // is held off.
    menu->ShowNextPage(upgradePage);
    FinishSwitch();
    PressBackKey();
    EXPECT_EQ(menu->CurrPage(), upgradePage) << "the open window takes the key";
    EXPECT_GE(Manager()->TurnCount(), open);
}

}  // namespace
