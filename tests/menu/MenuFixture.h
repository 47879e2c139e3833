#pragma once
// The scene Menu over Main as the start-up hands it over: loaded asynchronously and held behind
// the scene preloader until the menu releases it, the player data mapped from the reply
// fixtures, the fake game server answering over HTTPS. Tests show the menu, press buttons by
// scene path (a tap through Main's event system, or the tutorial's direct press) and answer the
// windows that open.
//
//   class HomePageTest : public MenuTest::MenuFixture {};
//   TEST_F(HomePageTest, ...) { ShowMenu(); Tap("Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton"); ... }
#include <string>
#include <vector>

#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/scene/SceneManager.h"
#include "menu/pages/MainPage.h"
#include "menu/shell/MenuController.h"
#include "menu/MenuControllerOff.h"
#include "menu/shell/MenuInterface.h"
#include "network/response/ResponseFixture.h"
#include "network/response/Body.h"
#include "network/response/catalogues/StuffTypesBody.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserInfo.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/pages/Page.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "windows/ServerWindowFixture.h"

namespace MenuTest {

inline constexpr const char* kMenuTexts =
    "window_confirm_title ~ Confirmation\n"
    "window_confirm_quit ~ Quit the game?\n"
    "menu_store ~ Store\n"
    "menu_ships ~ Ships\n"
    "menu_home ~ Home\n"
    "menu_inventory ~ Inventory\n"
    "menu_quests ~ Quests\n";

inline constexpr const char* kShipsButton = "Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton";
inline constexpr const char* kUpgradeButton =
    "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/UpgradeButton";
inline constexpr const char* kUpgradeBackButton = "Canvas/AdaptivePanel/ShipUpgradePage/BackButton";

// Page steps as the shell makes them ("focus ShipPage"), from the four page events; the tab
// pages inside tab groups are left out.
class PageSteps {
public:
    PageSteps() {
        using Ornavel::UI::Page;
        tokens_ = {Page::onPageShowed.Subscribe([this](Page* page) { Add("show", page); }),
                   Page::onPageHided.Subscribe([this](Page* page) { Add("hide", page); }),
                   Page::onPageFocused.Subscribe([this](Page* page) { Add("focus", page); }),
                   Page::onPageUnFocused.Subscribe([this](Page* page) { Add("unfocus", page); })};
    }
    ~PageSteps() {
        using Ornavel::UI::Page;
        Page::onPageShowed.Unsubscribe(tokens_[0]);
        Page::onPageHided.Unsubscribe(tokens_[1]);
        Page::onPageFocused.Unsubscribe(tokens_[2]);
        Page::onPageUnFocused.Unsubscribe(tokens_[3]);
    }
    PageSteps(const PageSteps&) = delete;
    PageSteps& operator=(const PageSteps&) = delete;

    // Written with each step, so a test can note what else held at that moment.
    std::function<void(const std::string&)> onStep;

    const std::vector<std::string>& Steps() const { return steps_; }
    void Clear() { steps_.clear(); }

private:
    void Add(const char* what, Ornavel::UI::Page* page) {
        const Engine::Transform* parent = page->GetGameObject()->GetTransform()->GetParent();
        if (parent != nullptr && parent->GetGameObject()->Name() == "TabPages") {
            return;
        }
        const std::string step = std::string(what) + " " + page->GetGameObject()->Name();
        steps_.push_back(step);
        if (onStep) {
            onStep(step);
        }
    }

    std::vector<Engine::EventToken> tokens_;
    std::vector<std::string> steps_;
};

class MenuFixture : public WindowsTest::ServerWindowFixture {
protected:
    using MenuInterface = Ornavel::Menu::MenuInterface;
    using MainPage = Ornavel::Menu::MainPage;

    void SetUp() override {
        ServerWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        Engine::Resources::RegisterAudioClip("Sounds/Tick", 0.1f);
        SetTexts(kMenuTexts);
        MapPlayerData();
        LoadMenu();
    }

    // The player's record and stuff from the fixtures the start-up would have fetched.
    static void MapPlayerData() {
        namespace Response = Ornavel::Network::Response;
        using Ornavel::DataExtensions;
        Ornavel::DataManager* data = Ornavel::DataManager::Instance();
        Response::UserInfoBody user;
        ASSERT_FALSE(Response::ReadBody(ResponseFixture("UserInfoBody"), user).has_value());
        data->SetUserInfo(DataExtensions::ToUserInfo(user.data.info),
                          DataExtensions::ToBaseStatisticsData(user.data.info));
        Response::StuffTypesBody types;
        ASSERT_FALSE(Response::ReadBody(ResponseFixture("StuffTypesBody"), types).has_value());
        data->SetStuffTypes(DataExtensions::ToStuffTypes(types.data.stuff_types));
        Response::StuffsBody stuffs;
        ASSERT_FALSE(Response::ReadBody(ResponseFixture("StuffsBody"), stuffs).has_value());
        data->SetStuffs(DataExtensions::ToStuffs(stuffs.data.stuffs));
    }

    // As the start-up does: asynchronously, held manually until the menu calls `Finish`. The
    // scene's controller is switched off before its start hook, so the test opens the menu itself
    // and no entry read reaches the server; `StartMenuController` lets it run instead.
    void LoadMenu() {
        bool done = false;
        {
            const MenuControllerOff controllerOff;
            Ornavel::Core::SceneController::Instance()->LoadScene(Ornavel::Core::E_SceneBuildIndex::Menu, true,
                                                                  true);
            done = runner.RunUntil([] { return Menu() != nullptr; }, 600);
        }
        ASSERT_TRUE(done) << "the menu scene did not load";
        // The switch settles for 0.1 s after the load before it waits for the release.
        runner.RunFrames(10);
    }

    // Shows the menu with the tutorial's queue (no entry windows) and waits until the scene
    // preloader has hidden and the menu has its input back.
    void ShowMenu() {
        bool hided = false;
        const Engine::EventToken token =
            Ornavel::Core::SceneController::onPreloaderHided.Subscribe([&hided] { hided = true; });
        Menu()->ShowMenu(false);
        const bool done = runner.RunUntil([&hided] { return hided; }, 600);
        Ornavel::Core::SceneController::onPreloaderHided.Unsubscribe(token);
        ASSERT_TRUE(done) << "the scene preloader did not hide";
        runner.Step();
    }

    static MenuInterface* Menu() { return Engine::GameObject::FindObjectOfType<MenuInterface>(); }
    static MainPage* Main() { return dynamic_cast<MainPage*>(Menu()->MainPage()); }
    // The scene's page of that type, shown or not.
    template <class T>
    static T* PageOf() {
        return Engine::GameObject::FindObjectOfType<T>(true);
    }

    static Engine::Button* ButtonAt(const std::string& path) {
        Engine::GameObject* object = Engine::GameObject::Find(path, true);
        return object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    }
    // A tap on the button's centre through Main's event system, then one frame.
    void Tap(const std::string& path) {
        Engine::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        Engine::EventSystem* events = Engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        events->Click(Engine::UiBuilder::ScreenPointOf(button));
        runner.Step();
    }
    // The tutorial's press: the button's listeners, whatever its state.
    static void Press(const std::string& path) {
        Engine::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        button->onClick.Raise();
    }

    // Frames until no page switch and no window animation is running.
    void Settle() {
        ASSERT_TRUE(runner.RunUntil([] { return !Menu()->IsSwitching(); }, 600));
        runner.RunFrames(30);
    }

    // The open window of that type, or null.
    template <class T>
    static T* OpenWindow() {
        for (T* window : Engine::GameObject::FindObjectsOfType<T>()) {
            if (window->GetGameObject()->IsActiveInHierarchy()) {
                return window;
            }
        }
        return nullptr;
    }

    static Ornavel::Menu::MenuController* MenuControllerOf() {
        return Engine::GameObject::FindObjectOfType<Ornavel::Menu::MenuController>(true);
    }
    // The controller's start hook runs in the next frame, with its entry reads and the menu's
    // opening.
    static void StartMenuController() { MenuControllerOf()->SetEnabled(true); }

    PageSteps steps_;
};

}  // namespace MenuTest
