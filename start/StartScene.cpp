/*
 * Registers the boot scene and, when it is loaded, builds its objects in code. The visible parts
 * hang under one canvas, and each view component is handed its widgets right after it is added.
 * The controller is created last, on an object of its own, because it needs the version text, the
 * progress bar and the nickname panel that were built before it.
 */
#include "start/StartScene.h"

#include "core/scenes/E_SceneBuildIndex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "start/InputNicknameView.h"
#include "start/PreloaderBg.h"
#include "start/PreloaderView.h"
#include "start/StartController.h"
#include "ui/look/Look.h"

namespace Ornavel::Start {

void RegisterStartScene() {
    // Done at registration, so the templates are in place before the builder adds the selector
    // that picks one.
    UI::Window::RegisterPreloaderBgTemplates();
    Engine::SceneManager::RegisterScene(static_cast<int>(Core::E_SceneBuildIndex::Start), "Start",
                                        BuildStartScene);
}

// The scene argument stays unnamed because the objects are created through UiBuilder and
// GameObject::Create, which take no scene.
void BuildStartScene(Engine::Scene&) {
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("StartCanvas");
    Engine::GameObject* root = canvas->GetGameObject();

    Engine::GameObject* background = Engine::UiBuilder::CreateStretched(root, "Background")->GetGameObject();
    background->AddComponent<SelectorPreloaderBg>()->SetContent(background->GetTransform());

    // Starts empty; the controller receives this text through SetViews below.
    Engine::Text* versionText = Engine::UiBuilder::CreateText(root, "VersionText", "", {1000, 50}, 24);
    static_cast<Engine::RectTransform*>(versionText->GetGameObject()->GetTransform())
        ->SetAnchoredPosition({0, -900});

    Engine::Image* bar = Engine::UiBuilder::CreatePanel(root, "ProgressBar", {800, 40},
                                                        Engine::Color::FromBytes(40, 40, 40), {0, -700});
    // The same 800 by 40 as the bar, so a complete fill covers it exactly. Changing one size means
    // changing the other.
    Engine::Image* fill = Engine::UiBuilder::CreatePanel(bar->GetGameObject(), "Fill", {800, 40},
                                                         Engine::Color::FromBytes(230, 180, 40));
    fill->SetType(Engine::Image::Type::Filled);
    // With centred anchors, -440 is half the bar (400) plus half the icon (40), so the icon's
    // right edge meets the bar's left end.
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(bar->GetGameObject(), "Icon", {80, 80},
                                                         Engine::Color::White(), {-440, 0});
    auto* preloader = bar->GetGameObject()->AddComponent<PreloaderView>();
    preloader->SetImages(fill, icon);
    preloader->SetIconSprites(PreloaderView::LoadIconSprites());

    Engine::Image* panel = Engine::UiBuilder::CreatePanel(root, "InputNicknameView", {900, 500},
                                                          Engine::Color::FromBytes(240, 230, 210));
    Engine::InputField* input = Engine::UiBuilder::CreateInputField(panel->GetGameObject(), "InputField");
    Engine::Button* ok =
        Engine::UiBuilder::CreateButton(panel->GetGameObject(), "OkButton", "OK", {300, 100}, {0, -160});
    auto* nickname = panel->GetGameObject()->AddComponent<InputNicknameView>();
    nickname->SetViews(input, ok);
    // The nickname dialog in the windows' frame, its field and button in the UI's look.
    UI::Look::SetSliced(panel, UI::Look::kWindowFrameSprite);
    // Comes after the field and the button exist, since only their parent panel is passed in.
    UI::Look::Dress(panel->GetGameObject());

    // The boot starts in the controller's Start, after its views are set.
    Engine::GameObject::Create("StartController")
        ->AddComponent<StartController>()
        ->SetViews(versionText, preloader, nickname);
}

}  // namespace Ornavel::Start
