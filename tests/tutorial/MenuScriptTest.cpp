// The tutorial's menu part in the real menu scene, started as after the tutorial match: the
// menu loaded while the status is InProcess and opened without its entry windows, the way the
// menu's controller opens it for an unfinished tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/behaviours/InputHandler.h"
#include "core/boot/AppSettings.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "data/DataManager.h"
#include "data/store/E_ProductGroup.h"
#include "engine/assets/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/ui/text/Text.h"
#include "menu/MenuControllerOff.h"
#include "menu/MenuFixture.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/shipupgrade/ShipUpgradePage.h"
#include "menu/home/HomePage.h"
#include "tutorial/MenuScript.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/dialogs/MessageWindow.h"

namespace TutorialTest {
namespace {

using Ornavel::E_TutorialStatus;
using Ornavel::Core::AudioManager;
using Ornavel::Core::InputHandler;
using Ornavel::Core::SceneController;
using Ornavel::Menu::Ships::ShipPage;
using Ornavel::Menu::ShipUpgrade::ShipUpgradePage;
using Ornavel::Tutorial::E_StepType;
using Ornavel::Tutorial::TutorialProcess;
using Ornavel::Tutorial::Steps::WithNextButtonStep;
namespace MenuScript = Ornavel::Tutorial::MenuScript;

constexpr const char* kShipsNext = "TutorialCanvas/Steps/ShipUpgradeMainPageStep/Cloud/NextButton";
constexpr const char* kUpgradeNext = "TutorialCanvas/Steps/ShipUpgradeShipPageStep/Cloud/NextButton";

class MenuScriptTest : public MenuTest::MenuFixture {
protected:
    void SetUp() override {
        // As the menu fixture, with the player just back from the tutorial match.
        ServerWindowFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        Engine::Resources::RegisterAudioClip("Sounds/Tick", 0.1f);
        Engine::Resources::RegisterAudioClip("Music/Menu", 60.0f);
        SetTexts(MenuTest::kMenuTexts);
        MapPlayerData();
        Ornavel::DataManager::Instance()->UserInfo()->TutorialSettings->SetStatus(
            E_TutorialStatus::InProcess);
        completedToken_ = TutorialProcess::onTutorialStepCompleted.Subscribe(
            [this](E_StepType stepType) { completed_.push_back(stepType); });
        statusToken_ = TutorialProcess::onTutorialStatusChanged.Subscribe(
            [this](E_TutorialStatus status) { happened_.push_back("status " + Ornavel::ToString(status)); });
        LoadMenu();
        process_ = Engine::GameObject::FindObjectOfType<TutorialProcess>();
        ASSERT_NE(process_, nullptr);
    }
    void TearDown() override {
        TutorialProcess::onTutorialStepCompleted.Unsubscribe(completedToken_);
        TutorialProcess::onTutorialStatusChanged.Unsubscribe(statusToken_);
        MenuFixture::TearDown();
    }

    // What the menu's controller does for a player whose tutorial is not done.
    void OpenMenu() {
        ShowMenu();
        AudioManager::Instance()->PlayMusic("Music/Menu", true, 0.0f);
    }
    WithNextButtonStep* Hint(E_StepType stepType) const {
        return dynamic_cast<WithNextButtonStep*>(process_->GetSteps().at(stepType).Get());
    }
    bool Shown(E_StepType stepType) const { return Hint(stepType)->IsActive(); }
    // Frames until the hint has shown to its end (its animator is off again).
    void RunUntilShown(E_StepType stepType) {
        ASSERT_TRUE(runner.RunUntil(
            [&] { return Shown(stepType) && !Hint(stepType)->GetAnimator()->IsEnabled(); }, 120));
    }
    // The road to the upgrade page as the player walks it: both hints closed by their Next button.
    void WalkToTheUpgradePage() {
        OpenMenu();
        RunUntilShown(E_StepType::ShipUpgradeMainPage);
        Tap(kShipsNext);
        ASSERT_TRUE(runner.RunUntil([&] { return Shown(E_StepType::ShipUpgradeShipPage); }, 600));
        RunUntilShown(E_StepType::ShipUpgradeShipPage);
        Tap(kUpgradeNext);
        MenuFixture::Settle();
        ASSERT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>());
    }
    static bool Muted() { return AudioManager::Instance()->GetMute(AudioManager::E_AudioChanel::Music); }
    static bool Reloading() { return SceneController::Instance()->IsLoad(); }

    TutorialProcess* process_ = nullptr;
    // The script's own reload of the menu must not start the entry reads either: the test opens
    // each menu itself, as the controller would.
    MenuTest::MenuControllerOff controllerOff_;
    std::vector<E_StepType> completed_;
    std::vector<std::string> happened_;

private:
    Engine::EventToken completedToken_;
    Engine::EventToken statusToken_;
};

TEST_F(MenuScriptTest, LeadsFromTheMainPageThroughTheShipsTabToTheUpgradeAndEndsOnItsBackButton) {
    EXPECT_TRUE(Muted()) << "muted from the menu's load on";
    EXPECT_FALSE(InputHandler::Enabled());
    EXPECT_FALSE(Shown(E_StepType::ShipUpgradeMainPage))
        << "no hint while the scene preloader covers the menu";

    OpenMenu();
    EXPECT_EQ(completed_, (std::vector<E_StepType>{E_StepType::BeforeShipUpgradeMainPage}));
    EXPECT_TRUE(process_->IsBlockoutActive());
    RunUntilShown(E_StepType::ShipUpgradeMainPage);

    // The blocker takes the player's taps on the menu; the hint's Next button lies above it.
    Engine::Button* ships = ButtonAt(MenuTest::kShipsButton);
    ships->onClick.Subscribe([&] {
        happened_.push_back(Shown(E_StepType::ShipUpgradeMainPage) ? "ships under the hint" : "ships");
    });
    Tap(MenuTest::kShipsButton);
    EXPECT_TRUE(happened_.empty()) << "the tab was reachable through the blocker";

    Tap(kShipsNext);
    EXPECT_TRUE(Shown(E_StepType::ShipUpgradeMainPage)) << "hiding";
    EXPECT_TRUE(happened_.empty()) << "pressed before the hint had hidden";
    ASSERT_TRUE(runner.RunUntil([&] { return !happened_.empty(); }, 120));
    EXPECT_EQ(happened_, (std::vector<std::string>{"ships"}));
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradeMainPage);

    // While the main page scrolls to the ship page, focus of other pages leaves the second hint
    // hidden; it shows only after the ship page's focus.
    PageOf<Ornavel::Menu::Home::HomePage>()->OnFocus();
    PageOf<Ornavel::Menu::Inventory::InventoryPage>()->OnFocus();
    PageOf<ShipUpgradePage>()->OnFocus();
    runner.RunFrames(2);
    EXPECT_FALSE(Shown(E_StepType::ShipUpgradeShipPage));
    std::vector<bool> hintAtShipFocus;
    steps_.onStep = [&](const std::string& step) {
        if (step == "focus ShipPage") {
            hintAtShipFocus.push_back(Shown(E_StepType::ShipUpgradeShipPage));
        }
    };
    ASSERT_TRUE(runner.RunUntil([&] { return Shown(E_StepType::ShipUpgradeShipPage); }, 600));
    steps_.onStep = nullptr;
    EXPECT_EQ(hintAtShipFocus, std::vector<bool>{false});
    EXPECT_EQ(Main()->GetCurrentPage(), PageOf<ShipPage>());
    EXPECT_TRUE(process_->IsBlockoutActive());
    RunUntilShown(E_StepType::ShipUpgradeShipPage);

    ButtonAt(MenuTest::kUpgradeButton)->onClick.Subscribe([&] { happened_.push_back("upgrade"); });
    Tap(kUpgradeNext);
    ASSERT_TRUE(runner.RunUntil([&] { return happened_.size() > 1; }, 120));
    EXPECT_EQ(happened_, (std::vector<std::string>{"ships", "upgrade", "status Completed"}));
    EXPECT_EQ(Ornavel::DataManager::Instance()->UserInfo()->TutorialSettings->Status,
              E_TutorialStatus::Completed);
    EXPECT_FALSE(process_->IsBlockoutActive()) << "the player is free on the upgrade page";
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradeShipPage);
    ASSERT_TRUE(RunUntil([&] { return server_.RequestsTo("user/tutorial_settings").size() == 1; }));
    EXPECT_EQ(server_.RequestsTo("user/tutorial_settings")[0].FormValue("tutorial_settings"),
              R"({"status":2})");

    MenuFixture::Settle();
    ASSERT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>());
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(Reloading());

    // The player's own tap on the back button ends the tutorial and reloads the menu, held until
    // the new menu releases it.
    const Engine::Ref<Ornavel::Menu::MenuInterface> firstMenu(Menu());
    Tap(MenuTest::kUpgradeBackButton);
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradePage);
    EXPECT_TRUE(Reloading());
    EXPECT_TRUE(InputHandler::Enabled());
    EXPECT_FALSE(Muted());
    EXPECT_FALSE(AudioManager::Instance()->IsPlayMusic());
    EXPECT_FALSE(process_->IsBlockoutActive());
    EXPECT_FALSE(Shown(E_StepType::ShipUpgradeMainPage));
    EXPECT_FALSE(Shown(E_StepType::ShipUpgradeShipPage));

    // The new menu, with the tutorial done, starts no tutorial.
    const std::size_t steps = completed_.size();
    ASSERT_TRUE(runner.RunUntil([&] { return !firstMenu && Menu() != nullptr; }, 600));
    runner.RunFrames(10);
    ShowMenu();
    runner.RunFrames(30);
    EXPECT_EQ(completed_.size(), steps);
    EXPECT_TRUE(InputHandler::Enabled());
    EXPECT_FALSE(Shown(E_StepType::ShipUpgradeMainPage));
    EXPECT_EQ(server_.RequestsTo("user/tutorial_settings").size(), 1u);
}

TEST_F(MenuScriptTest, OnlyTheUpgradePagesBackButtonEndsTheScript) {
    WalkToTheUpgradePage();
    PressBackKey();
    MenuFixture::Settle();
    EXPECT_EQ(Menu()->CurrPage(), PageOf<ShipUpgradePage>()) << "the back key is gated during the tutorial";

    // A store jump leaves the upgrade page as well, but the script still waits for the button.
    Menu()->ShowStorePage(Ornavel::E_ProductGroup::Golds);
    MenuFixture::Settle();
    ASSERT_EQ(Menu()->CurrPage(), Main());
    PressBackKey();
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::MessageWindow>(), nullptr)
        << "no quit question: keys still gated";
    EXPECT_NE(completed_.back(), E_StepType::ShipUpgradePage);
    EXPECT_FALSE(Reloading());
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(InputHandler::Enabled());

    Press(MenuTest::kUpgradeBackButton);
    runner.Step();
    EXPECT_EQ(completed_.back(), E_StepType::ShipUpgradePage);
    EXPECT_TRUE(Reloading());
    EXPECT_TRUE(InputHandler::Enabled());
    EXPECT_FALSE(Muted());
}

using MenuHintTexts = WindowTest::MainScene;

TEST_F(MenuHintTexts, BothHintsAndTheirNextButtonsSpeakEveryLanguage) {
    const auto* process = Engine::GameObject::FindObjectOfType<TutorialProcess>();
    ASSERT_NE(process, nullptr);
    struct Label {
        E_StepType stepType;
        const char* path;
        const char* key;
    };
    const std::vector<Label> labels{
        {E_StepType::ShipUpgradeMainPage, "Cloud/Text", MenuScript::kShipsHintKey},
        {E_StepType::ShipUpgradeMainPage, "Cloud/NextButton/Text", MenuScript::kNextKey},
        {E_StepType::ShipUpgradeShipPage, "Cloud/Text", MenuScript::kUpgradeHintKey},
        {E_StepType::ShipUpgradeShipPage, "Cloud/NextButton/Text", MenuScript::kNextKey},
    };
    for (const E_StepType stepType : {E_StepType::ShipUpgradeMainPage, E_StepType::ShipUpgradeShipPage}) {
        process->GetSteps().at(stepType)->Show(false);
    }
    runner.Step();
    Ornavel::Core::Localization& texts = *Ornavel::Core::Localization::Instance();
    for (const auto& [code, name] : Ornavel::Core::AppSettings::LANGUAGES()) {
        SCOPED_TRACE(code);
        texts.SetLanguage(code, Ornavel::Core::LocalizationResources::GetInternalDictionary(code));
        for (const Label& label : labels) {
            SCOPED_TRACE(label.key);
            ASSERT_TRUE(texts.Contains(label.key));
            const Engine::Transform* view =
                process->GetSteps().at(label.stepType)->GetGameObject()->GetTransform();
            const Engine::Transform* text = view->Find(label.path);
            ASSERT_NE(text, nullptr) << label.path;
            EXPECT_EQ(text->GetGameObject()->GetComponent<Engine::Text>()->GetText(), texts.Get(label.key));
        }
    }
}

}  // namespace
}  // namespace TutorialTest
