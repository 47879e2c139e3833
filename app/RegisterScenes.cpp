#include "app/RegisterScenes.h"

#include <vector>

#include "app/AppController.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/time/TimeManager.h"
#include "core/behaviours/CameraHandler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuScene.h"
#include "account/AchievementSocialHandler.h"
#include "account/DynamicLinkManager.h"
#include "game/match/GameScene.h"
#include "account/NetworkExceptionHandler.h"
#include "services/ads/AdsHandlers.h"
#include "start/AdsIniter.h"
#include "services/ads/AdsManager.h"
#include "services/statistics/AnalyticsManager.h"
#include "services/ads/AppLovinAdapter.h"
#include "services/notifications/LocalNotificationManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/OfferwallManager.h"
#include "services/purchases/PurchaseHandler.h"
#include "account/PushDependencyCheck.h"
#include "services/RegisterServiceWindowTemplates.h"
#include "services/statistics/StatisticsManager.h"
#include "analytics/AmplitudeAdapter.h"
#include "analytics/AnalyticsSidedManager.h"
#include "analytics/AppsFlyerAdapter.h"
#include "analytics/DevToDevAdapter.h"
#include "analytics/FacebookAdapter.h"
#include "analytics/GroupAdapter.h"
#include "analytics/TenjinAdapter.h"
#include "analytics/VelkAdapter.h"
#include "start/StartScene.h"
#include "tutorial/TutorialLayer.h"
#include "ui/windowing/RegisterWindowTemplates.h"
#include "windows/RegisterDialogWindowTemplates.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Core {

namespace {

// Draws above every scene camera, so the window canvas covers the content scenes.
constexpr float kWindowCameraDepth = 100.0f;
constexpr int kWindowCanvasSortingOrder = 100;

// The window layer: its camera, the canvas that parents every window, and the manager wired to
// both. It lives in Main because windows (the scene preloader above all) stay open while the
// content scenes are unloaded and loaded.
void CreateWindowLayer() {
    auto* camera = Engine::GameObject::Create("WindowCamera")->AddComponent<Engine::Camera>();
    camera->SetDepth(kWindowCameraDepth);
    // It draws over what the cameras below drew, and only its canvas: never the world again.
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera->SetCullingMask(1u << Engine::Camera::kUILayer);
    // Sized as the scene cameras are, so what it draws lies where the canvas puts it.
    camera->GetGameObject()->AddComponent<Core::CameraHandler>();
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("WindowCanvas", kWindowCanvasSortingOrder);
    canvas->GetGameObject()->SetLayer(Engine::Camera::kUILayer);
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* manager = Engine::GameObject::Create("WindowManager")->AddComponent<UI::Window::WindowManager>();
    manager->SetCanvas(canvas);
    manager->SetWindowCamera(camera);
}

// The ad service with its adapter, start-up and forced-ad handlers: the match banner is shown
// and hidden around the game scene, and the handlers remember a match across the switch.
void CreateAds() {
    Engine::GameObject* adapter = Engine::GameObject::Create("AppLovinAdapter");
    adapter->AddComponent<Services::AppLovinAdapter>();
    // Inactive until configured: the service takes its adapter when it wakes.
    Engine::GameObject* service = Engine::GameObject::Create("AdsManager");
    service->SetActive(false);
    service->AddComponent<Services::AdsManager>()->SetAdapterGO(adapter);
    service->SetActive(true);
    Engine::GameObject::Create("AdsIniter")->AddComponent<Services::AdsIniter>();
    Engine::GameObject::Create("InterstitialHandler")->AddComponent<Services::InterstitialHandler>();
    Engine::GameObject::Create("BannerHandler")->AddComponent<Services::BannerHandler>();
}

// Push messages, invite links, reminders and the platform achievement mirror. The listeners of
// the dependency check are enabled here, before the check answers in a later frame.
void CreatePlatformServices() {
    Engine::GameObject::Create("NotificationManager")->AddComponent<Services::NotificationManager>();
    Engine::GameObject::Create("DynamicLinkManager")->AddComponent<Network::DynamicLinkManager>();
    Engine::GameObject::Create("PushDependencyCheck")->AddComponent<Services::PushDependencyCheck>();
    Engine::GameObject::Create("LocalNotificationManager")->AddComponent<Services::LocalNotificationManager>();
    Engine::GameObject::Create("AchievementSocialHandler")->AddComponent<Network::AchievementSocialHandler>();
}

// The analytics layer over a group of the six service adapters. It wakes with its adapter object
// set, since a launch after the consent initialises at creation.
void CreateAnalytics() {
    std::vector<Engine::GameObject*> children{
        Engine::GameObject::Create("AmplitudeAdapter"), Engine::GameObject::Create("AppsFlyerAdapter"),
        Engine::GameObject::Create("FacebookAdapter"), Engine::GameObject::Create("DevToDevAdapter"),
        Engine::GameObject::Create("TenjinAdapter"), Engine::GameObject::Create("VelkAdapter")};
    children[0]->AddComponent<AnalyticsSided::AmplitudeAdapter>();
    children[1]->AddComponent<AnalyticsSided::AppsFlyerAdapter>();
    children[2]->AddComponent<AnalyticsSided::FacebookAdapter>();
    children[3]->AddComponent<AnalyticsSided::DevToDevAdapter>();
    children[4]->AddComponent<AnalyticsSided::TenjinAdapter>();
    children[5]->AddComponent<AnalyticsSided::VelkAdapter>();
    Engine::GameObject* group = Engine::GameObject::Create("AnalyticsSidedAdapter");
    group->AddComponent<AnalyticsSided::GroupAdapter>()->SetAdapterGOs(std::move(children));
    Engine::GameObject* layer = Engine::GameObject::Create("AnalyticsSidedManager");
    layer->SetActive(false);
    layer->AddComponent<AnalyticsSided::AnalyticsSidedManager>()->SetAdapterGO(group);
    layer->SetActive(true);
}

}  // namespace

void RegisterScenes() {
    UI::RegisterWindowTemplates();
    UI::RegisterDialogWindowTemplates();
    UI::RegisterServiceWindowTemplates();
    Engine::SceneManager::RegisterScene(
        static_cast<int>(E_SceneBuildIndex::Main), "Main", [](Engine::Scene&) {
            Engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
            // Before every other listener of the same events, so its handlers run first and
            // the others read updated counts; before the boot object, which starts the account
            // flow that stores the first player record.
            Engine::GameObject::Create("StatisticsManager")->AddComponent<Services::StatisticsManager>();
            Engine::GameObject::Create("AnalyticsManager")->AddComponent<Services::AnalyticsManager>();
            // After the statistics mirror, whose counts of the same events it reports.
            CreateAnalytics();
            CreateAds();
            // The platform store's bridge serves every scene; the boot starts it.
            Engine::GameObject::Create("PurchaseHandler")->AddComponent<Services::PurchaseHandler>();
            // Here rather than created on first use, which would place it in the content scene
            // of the moment and lose its connection at the next switch.
            Engine::GameObject::Create("OfferwallManager")->AddComponent<Services::OfferwallManager>();
            Engine::GameObject::Create("AppController")->AddComponent<AppController>();
            CreateWindowLayer();
            // Touches reach the canvases of every scene through the one event system here.
            Engine::UiBuilder::CreateEventSystem();
            // The tutorial drives the Game and Menu scenes from outside, across their loads.
            Tutorial::CreateTutorialLayer();
            // The server-error policy holds for the whole process, beside every caller.
            Engine::GameObject::Create("NetworkExceptionHandler")
                ->AddComponent<Network::NetworkExceptionHandler>();
            CreatePlatformServices();
        });
    Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Game), "Game", &Game::BuildGameScene);
    Menu::RegisterMenuScene();
    Start::RegisterStartScene();
}

}  // namespace Ornavel::Core
