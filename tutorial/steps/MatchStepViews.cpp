/*
 * Builds the tutorial match's hint views in code and registers each with the TutorialProcess under
 * its step type. BuildMatchStepViews calls CreateView for the common part (hidden object, step
 * component, clips, cloud and text), then adds the extras some hints need: number labels, reward
 * views or a pointing hand. The step class chosen as the template argument decides whether a Next
 * button is made. Cloud texts come from one key table, which MatchHintTextKey also exposes to
 * other code.
 */
#include "tutorial/steps/MatchStepViews.h"

#include <string>
#include <type_traits>

#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/hud/Clips.h"
#include "tutorial/Pointer.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/AttackAndDefenseStep.h"
#include "tutorial/steps/EndMatchStep.h"
#include "tutorial/steps/LuckyChipStep.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/WithNextButtonStep.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/look/Look.h"

namespace Ornavel::Tutorial::Steps {

namespace {

using Game::UI::Clip;

constexpr Engine::Vector2 kCloudSize{900.0f, 360.0f};
constexpr const char* kCloudSprite = "UI/Panel";
constexpr Engine::Vector2 kCloudTextSize{840.0f, 240.0f};
constexpr Engine::Vector2 kNextButtonSize{300.0f, 100.0f};
constexpr float kPointerSeconds = 1.0f;

// One row of the table that ties a step type to the localization key of its cloud text.
struct HintText {
    E_StepType stepType;
    std::string_view key;
};

// Each step type built below needs a row here: the 11 plain hints, the 3 with their own classes
// and the 3 swap hints make 17. A type without a row would get an empty key for its cloud text.
constexpr HintText kHintTexts[] = {
    {E_StepType::TaskGame, "tutorial_match_task_game"},
    {E_StepType::AttackAndDefenseChips, "tutorial_match_attack_and_defense_chips"},
    {E_StepType::LuckyChip, "tutorial_match_lucky_chip"},
    {E_StepType::Collect3BladeChips, "tutorial_match_collect_3_blade_chips"},
    {E_StepType::Collect4CannonChips, "tutorial_match_collect_4_cannon_chips"},
    {E_StepType::Collect3ShielChips, "tutorial_match_collect_3_shield_chips"},
    {E_StepType::Combo, "tutorial_match_combo"},
    {E_StepType::ScoreAttackAndDefense, "tutorial_match_score_attack_and_defense"},
    {E_StepType::EnemyDefenseAndHp, "tutorial_match_enemy_defense_and_hp"},
    {E_StepType::ParrotAndOctopus, "tutorial_match_parrot_and_octopus"},
    {E_StepType::BoostCath, "tutorial_match_boost_catch"},
    {E_StepType::UseBoostCath, "tutorial_match_use_boost_catch"},
    {E_StepType::BoostClean, "tutorial_match_boost_clean"},
    {E_StepType::UseBoostClean, "tutorial_match_use_boost_clean"},
    {E_StepType::BoostShuffle, "tutorial_match_boost_shuffle"},
    {E_StepType::BoostHint, "tutorial_match_boost_hint"},
    {E_StepType::EndMatch, "tutorial_match_end_match"},
};

constexpr std::string_view kNextKey = "tutorial_match_next";

// The text is created empty because its content comes from the LocalizedText component, which is
// given the key.
Engine::Text* AddLocalizedText(Engine::GameObject* parent, std::string name, std::string_view key,
                               Engine::Vector2 size, int fontSize) {
    Engine::Text* text = Engine::UiBuilder::CreateText(parent, std::move(name), "", size, fontSize);
    // Keeps the label from catching taps meant for what lies beneath it.
    text->SetRaycastTarget(false);
    text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(std::string(key));
    return text;
}

// The view's object under `container`, hidden, with its step of type T, its clips and its
// cloud; a Next button when T has one.
template <class T>
T* CreateView(TutorialProcess& process, Engine::GameObject* container, E_StepType stepType) {
    Engine::GameObject* object =
        Engine::UiBuilder::CreateStretched(container, "Step_" + ToString(stepType))->GetGameObject();
    // Deactivated before the step is added, so that Awake waits for the first Show. By then the
    // cloud, the Next button and any extra parts are set, and Awake can measure and subscribe to
    // them.
    object->SetActive(false);
    auto* step = object->AddComponent<T>();
    step->SetStepType(stepType);
    // The end event names must equal those the Step constructor registers. Otherwise an animated
    // hide would never reach OnEndHideAnimation and the view would stay active.
    step->SetAnimator(Game::UI::AddClips(
        object,
        {Clip(std::string(Step::kShowAnimation), kMatchHintClipSeconds, std::string(Step::kEndShowEvent)),
         Clip(std::string(Step::kHideAnimation), kMatchHintClipSeconds, std::string(Step::kEndHideEvent))}));
    Engine::Image* cloud =
        Engine::UiBuilder::CreatePanel(object, "Cloud", kCloudSize, Engine::Color::White(), {0.0f, 420.0f});
    // The hint's white text stands on the game's dark sliced panel.
    cloud->SetSprite(Engine::Resources::Load<Engine::Sprite>(kCloudSprite));
    cloud->SetType(Engine::Image::Type::Sliced);
    // Step reads the size from this transform in Awake and restores it after each hide.
    step->SetCloudRT(cloud->GetGameObject()->template GetComponent<Engine::RectTransform>());
    AddLocalizedText(cloud->GetGameObject(), "Text", MatchHintTextKey(stepType), kCloudTextSize, 34);
    // The check has to be made at compile time: plain Step has no SetNextButton, so this branch
    // would not compile for the swap hints. They get no button.
    if constexpr (std::is_base_of_v<WithNextButtonStep, T>) {
        Engine::Button* next = Engine::UiBuilder::CreateButton(cloud->GetGameObject(), "NextButton", "",
                                                               kNextButtonSize, {0.0f, -180.0f});
        // The button is created with an empty caption, and its child named "Text" receives the
        // shared Next key. If there is no such child, the button simply stays without a caption.
        if (Engine::Transform* label = next->GetGameObject()->GetTransform()->Find("Text")) {
            label->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
                std::string(kNextKey));
        }
        step->SetNextButton(next);
    }
    // The Next button in the UI's look.
    Ornavel::UI::Look::Dress(cloud->GetGameObject());
    // Registers the view with the process, so callers need the returned pointer only to add parts
    // of their own.
    process.SetStep(stepType, step);
    return step;
}

// The hand showing the swap the hint asks for, over the board.
void AddPointer(Step* step, E_PointerState state) {
    Engine::GameObject* object =
        Engine::UiBuilder::CreateRect(step->GetGameObject(), "Pointer", {160.0f, 160.0f}, {0.0f, -200.0f})
            ->GetGameObject();
    // The hand lies over the board where the player has to make the swap, so it must not intercept
    // the touch.
    object->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    auto* pointer = object->AddComponent<Pointer>();
    // Unlike the step's own clips, these have an empty event name, so nothing is signalled when
    // one ends. All five are added although each hint uses one state.
    pointer->SetAnimator(Game::UI::AddClips(
        object, {Clip(std::string(Pointer::kIndicateAnimation), kPointerSeconds, {}, true),
                 Clip(std::string(Pointer::kSwapChipToLeftAnimation), kPointerSeconds, {}, true),
                 Clip(std::string(Pointer::kSwapChipToRightAnimation), kPointerSeconds, {}, true),
                 Clip(std::string(Pointer::kSwapChipToUpAnimation), kPointerSeconds, {}, true),
                 Clip(std::string(Pointer::kSwapChipToDownAnimation), kPointerSeconds, {}, true)}));
    // Set last, when the animator holding the clips is already attached.
    pointer->SetPointerState(state);
}

// Creates an empty label directly under the step's object, outside the cloud; the step's Show
// writes the number later.
Engine::Text* AddNumber(Step* step, std::string name, Engine::Vector2 position) {
    Engine::Text* text =
        Engine::UiBuilder::CreateText(step->GetGameObject(), std::move(name), "", {240.0f, 80.0f}, 44);
    text->SetRaycastTarget(false);
    text->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(position);
    return text;
}

// Builds the parts of a reward view by hand: a background, an icon and a count text inside it.
// None of them catches taps. The view shows nothing specific until EndMatchStep::Awake gives it an
// item.
UI::ReceivedItemView* AddItemView(Step* step, std::string name, Engine::Vector2 position) {
    Engine::GameObject* object =
        Engine::UiBuilder::CreateRect(step->GetGameObject(), std::move(name), {200.0f, 200.0f}, position)
            ->GetGameObject();
    auto* bg = object->AddComponent<Engine::Image>();
    bg->SetRaycastTarget(false);
    auto* icon = Engine::UiBuilder::CreateRect(object, "IconImage", {140.0f, 140.0f})
                     ->GetGameObject()
                     ->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    Engine::Text* count = Engine::UiBuilder::CreateText(object, "CountText", "", {200.0f, 50.0f}, 30);
    count->SetRaycastTarget(false);
    auto* view = object->AddComponent<UI::ReceivedItemView>();
    // The second part is passed as null, as no object is created for it here.
    view->SetParts(bg, nullptr, icon, count);
    return view;
}

}  // namespace

std::string_view MatchHintTextKey(E_StepType stepType) {
    // A linear scan is enough for so short a table; if a type were listed twice, the first row
    // would win.
    for (const HintText& hint : kHintTexts) {
        if (hint.stepType == stepType) {
            return hint.key;
        }
    }
    return {};
}

void BuildMatchStepViews(TutorialProcess& process, Engine::GameObject* container) {
    // These hints need only a cloud and a Next button, so the shared class serves them all. A new
    // hint of this kind takes an entry here and a row in kHintTexts.
    for (const E_StepType stepType :
         {E_StepType::TaskGame, E_StepType::AttackAndDefenseChips, E_StepType::Combo,
          E_StepType::EnemyDefenseAndHp, E_StepType::ParrotAndOctopus, E_StepType::BoostCath,
          E_StepType::UseBoostCath, E_StepType::BoostClean, E_StepType::UseBoostClean,
          E_StepType::BoostShuffle, E_StepType::BoostHint}) {
        CreateView<WithNextButtonStep>(process, container, stepType);
    }

    auto* lucky = CreateView<LuckyChipStep>(process, container, E_StepType::LuckyChip);
    // The label and icon sit above each other on the centre line, at heights 700 and 160.
    Engine::Text* roundText = AddNumber(lucky, "NumberText", {0.0f, 700.0f});
    auto* icon =
        Engine::UiBuilder::CreateRect(lucky->GetGameObject(), "IconImage", {160.0f, 160.0f}, {0.0f, 160.0f})
            ->GetGameObject()
            ->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    lucky->SetParts(roundText, icon);

    auto* score = CreateView<AttackAndDefenseStep>(process, container, E_StepType::ScoreAttackAndDefense);
    // The labels are 240 wide and their positions 400 apart, which leaves a gap of 160 between
    // them. The two calls may run in either order, so nothing should rely on which label is
    // created first.
    score->SetParts(AddNumber(score, "AttackText", {-200.0f, 160.0f}),
                    AddNumber(score, "DefenseText", {200.0f, 160.0f}));

    auto* end = CreateView<EndMatchStep>(process, container, E_StepType::EndMatch);
    // The views are 200 wide and 280 apart, leaving a gap of 80. They are handed over while the
    // object is still inactive, as EndMatchStep::Awake needs.
    end->SetReceivedItemViews(AddItemView(end, "ExpReceivedItemView", {-140.0f, 120.0f}),
                              AddItemView(end, "RankPointsReceivedItemView", {140.0f, 120.0f}));

    // The three swaps: (6, 4) to the left, (4, 3) up, (3, 3) to the right.
    AddPointer(CreateView<Step>(process, container, E_StepType::Collect3BladeChips),
               E_PointerState::SwapChipToLeft);
    AddPointer(CreateView<Step>(process, container, E_StepType::Collect4CannonChips),
               E_PointerState::SwapChipToUp);
    AddPointer(CreateView<Step>(process, container, E_StepType::Collect3ShielChips),
               E_PointerState::SwapChipToRight);
}

}  // namespace Ornavel::Tutorial::Steps
