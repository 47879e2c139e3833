/*
 * Builds two hint views and registers four coroutines that lead the player from the menu to the
 * ship upgrade page. Each coroutine waits, shows a hint or presses a button, then names its
 * successor through CompleteStep; the last one calls CompleteLastStep. They share the
 * TutorialProcess, including its blockout, which the second step turns on and the fourth turns
 * off. A coroutine that cannot find or press its button returns without completing its step.
 */
#include "tutorial/MenuScript.h"

#include "core/AudioManager.h"
#include "core/localization/LocalizedText.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/economy/ships/ShipPage.h"
#include "tutorial/Pointer.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Ornavel::Tutorial::MenuScript {

namespace {

// Where a hint stands on the tutorial canvas (1080 by 1920, origin at the centre): its cloud,
// and the pointing hand over the button the script presses after it.
struct HintLayout {
    // Used twice: set on the view itself and as the key under which Register stores it, so the two
    // cannot differ.
    E_StepType stepType;
    const char* name;
    const char* textKey;
    Engine::Vector2 cloudPosition;
    // For the ships tab, five equal columns of 1080 are 216 wide, so the second is centred at -540
    // + 1.5 * 216 = -216. The row lies at -960 + 95 = -865, and the hand at -700 stands 165 above
    // it.
    Engine::Vector2 pointerPosition;
};

// The ships tab is the second of the bottom menu's five buttons, whose row stands 95 units
// above the bottom edge; the upgrade button lies 560 units below the ship page's centre.
constexpr HintLayout kShipsHint{E_StepType::ShipUpgradeMainPage,
                                "ShipUpgradeMainPageStep",
                                kShipsHintKey,
                                {0.0f, -380.0f},
                                {-216.0f, -700.0f}};
// The hand at -400 stands 160 above the button at -560, close to the distance used for the ships
// tab.
constexpr HintLayout kUpgradeHint{E_StepType::ShipUpgradeShipPage,
                                  "ShipUpgradeShipPageStep",
                                  kUpgradeHintKey,
                                  {0.0f, -80.0f},
                                  {0.0f, -400.0f}};

// The text is created empty because LocalizedText supplies the words from the key.
Engine::Text* AddLocalizedText(Engine::GameObject* parent, const char* name, const char* key,
                               Engine::Vector2 size, int fontSize) {
    Engine::Text* text = Engine::UiBuilder::CreateText(parent, name, "", size, fontSize);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(key);
    return text;
}

// Assembles one hint under the container and returns its step component, already wired to its
// animator, cloud and Next button.
Steps::WithNextButtonStep* CreateHint(Engine::GameObject* container, const HintLayout& layout) {
    Engine::GameObject* root = Engine::UiBuilder::CreateStretched(container, layout.name)->GetGameObject();
    // Switched off before the parts are added, so a half-built hint is not on screen; it stays
    // hidden until its step shows it.
    root->SetActive(false);
    // The clips fade the whole view through its group.
    root->AddComponent<Engine::CanvasGroup>();
    auto* step = root->AddComponent<Steps::WithNextButtonStep>();
    step->SetStepType(layout.stepType);
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(Engine::AnimatorController::Load(kHintAnimatorPath));
    animator->SetEnabled(false);
    step->SetAnimator(animator);

    Engine::Image* cloud = Engine::UiBuilder::CreatePanel(root, "Cloud", {900.0f, 380.0f},
                                                          Engine::Color::White(), layout.cloudPosition);
    // The cloud, its text and the hand do not take raycasts, so they cannot catch a touch meant
    // for the Next button.
    cloud->SetRaycastTarget(false);
    step->SetCloudRT(cloud->GetRectTransform());
    Engine::Text* text =
        AddLocalizedText(cloud->GetGameObject(), "Text", layout.textKey, {820.0f, 220.0f}, 40);
    // In a cloud reaching from 190 to -190, the text covers 160 to -60 and the button -70 to -170,
    // which leaves 10 units between them.
    text->GetRectTransform()->SetAnchoredPosition({0.0f, 50.0f});

    Engine::Button* next = Engine::UiBuilder::CreateButton(cloud->GetGameObject(), "NextButton", "",
                                                           {300.0f, 100.0f}, {0.0f, -120.0f});
    // Relies on CreateButton naming the label child "Text"; the caption passed above is empty
    // because the key fills it.
    Engine::GameObject* label = next->GetGameObject()->GetTransform()->Find("Text")->GetGameObject();
    label->AddComponent<Core::LocalizedText>()->SetLocalizedKey(kNextKey);
    step->SetNextButton(next);

    Engine::Image* hand = Engine::UiBuilder::CreatePanel(root, "Pointer", {120.0f, 120.0f},
                                                         Engine::Color::White(), layout.pointerPosition);
    hand->SetRaycastTarget(false);
    auto* pointer = hand->GetGameObject()->AddComponent<Pointer>();
    auto* pointerAnimator = hand->GetGameObject()->AddComponent<Engine::Animator>();
    pointerAnimator->SetController(Engine::AnimatorController::Load(kPointerAnimatorPath));
    pointer->SetAnimator(pointerAnimator);
    pointer->SetPointerState(E_PointerState::Indicate);
    return step;
}

// Mutes the music channel, then holds the first hint back until the scene preloader has hidden.
Engine::Routine BeforeShipUpgradeMainPage(TutorialProcess& process) {
    Core::AudioManager::Instance()->SetMute(Core::AudioManager::E_AudioChanel::Music, true);
    Engine::Routine hided = process.WaitScenePreloaderHided();
    co_await std::move(hided);
    process.CompleteStep(E_StepType::BeforeShipUpgradeMainPage, E_StepType::ShipUpgradeMainPage);
}

Engine::Routine ShipUpgradeMainPage(TutorialProcess& process) {
    // Stays on through the next step too, as the script presses the buttons itself.
    process.SetBlockoutActive(true);
    Engine::Routine hint = process.ShowNextHint(E_StepType::ShipUpgradeMainPage);
    co_await std::move(hint);
    if (!process.PressButton(kShipsButtonPath)) {
        co_return;
    }
    process.CompleteStep(E_StepType::ShipUpgradeMainPage, E_StepType::ShipUpgradeShipPage);
}

Engine::Routine ShipUpgradeShipPage(TutorialProcess& process) {
    // The ships button pressed by the previous step leads here; the hint waits until the ship page
    // has focus.
    Engine::Routine focused = process.WaitPageFocused<Menu::Ships::ShipPage>();
    co_await std::move(focused);
    Engine::Routine hint = process.ShowNextHint(E_StepType::ShipUpgradeShipPage);
    co_await std::move(hint);
    if (!process.PressButton(kUpgradeButtonPath)) {
        co_return;
    }
    // Raised after the upgrade button was pressed but before the last step, so the status is
    // already Completed while the player is still on the upgrade page.
    TutorialProcess::onTutorialStatusChanged.Raise(E_TutorialStatus::Completed);
    process.CompleteStep(E_StepType::ShipUpgradeShipPage, E_StepType::ShipUpgradePage);
}

// This step has no hint view: it gives control back to the player and waits for a click on the
// back button.
Engine::Routine ShipUpgradePage(TutorialProcess& process) {
    // The upgrade button's press has started the switch to the upgrade page in this frame.
    co_await Engine::EndOfFrame{};
    process.SetBlockoutActive(false);
    // Looked up after the wait, once the page switch has begun. If the button is missing the step
    // ends here, with the blockout already lifted.
    Engine::Button* back = process.FindButton(kUpgradeBackButtonPath);
    if (back == nullptr) {
        co_return;
    }
    Engine::Routine clicked = process.WaitClickButton(back);
    co_await std::move(clicked);
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Menu, true, true);
    process.CompleteLastStep(E_StepType::ShipUpgradePage);
}

}  // namespace

void Register(TutorialProcess& process, Engine::GameObject* stepsContainer) {
    // Two of the four steps have views; the first and last need just a script.
    for (const HintLayout& layout : {kShipsHint, kUpgradeHint}) {
        process.SetStep(layout.stepType, CreateHint(stepsContainer, layout));
    }
    // The order of these calls does not set the order of play, which comes from the successor each
    // script passes to CompleteStep.
    process.SetStepScript(E_StepType::BeforeShipUpgradeMainPage, &BeforeShipUpgradeMainPage);
    process.SetStepScript(E_StepType::ShipUpgradeMainPage, &ShipUpgradeMainPage);
    process.SetStepScript(E_StepType::ShipUpgradeShipPage, &ShipUpgradeShipPage);
    process.SetStepScript(E_StepType::ShipUpgradePage, &ShipUpgradePage);
}

}  // namespace Ornavel::Tutorial::MenuScript
