/*
 * Fills a reward window from a list of granted items, using the number of items as the key to a
 * fixed layout. The typed Show writes the texts, looks up slot positions and scale for the count,
 * loads one view per item into the content transform and puts a glow behind it. Along the way it
 * remembers the type of a customization item, which the customization button later raises to its
 * subscribers. RegisterTemplates has to run before CreateTemplate, which loads the glow by its
 * path.
 */
#include "windows/rewards/RewardWindow.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/OpaqueWindowTemplate.h"

namespace Ornavel::UI::Window {

namespace {
constexpr const char* kLogPrefix = "RewardWindow";
}  // namespace

// Both maps are keyed by item count and cover the same keys, 1 to 6, and each position list holds
// exactly as many slots as its key; Show indexes the list by item number and relies on that. One
// to three items share a row at y -20, while four to six split into rows at y 65 and -295, so five
// become two above three. One or two items are enlarged to 1.2. A new count needs an entry in both
// maps.
RewardWindow::RewardWindow()
    : itemScales_{{1, {1.2f, 1.2f, 1.2f}},     {2, {1.2f, 1.2f, 1.2f}},     {3, Engine::Vector3::One()},
                  {4, Engine::Vector3::One()}, {5, Engine::Vector3::One()}, {6, Engine::Vector3::One()}},
      itemPositions_{
          {1, {{0, -20, 0}}},
          {2, {{-168, -20, 0}, {168, -20, 0}}},
          {3, {{-284, -20, 0}, {0, -20, 0}, {284, -20, 0}}},
          {4, {{-135, 65, 0}, {135, 65, 0}, {-135, -295, 0}, {135, -295, 0}}},
          {5, {{-135, 65, 0}, {135, 65, 0}, {-270, -295, 0}, {0, -295, 0}, {270, -295, 0}}},
          {6, {{-270, 65, 0}, {0, 65, 0}, {270, 65, 0}, {-270, -295, 0}, {0, -295, 0}, {270, -295, 0}}},
      } {
    RegisterAnimationEvent("OnPlaySound", [this] { OnPlaySound(); });
}

void RewardWindow::Show(bool /*animation*/) {
    Base::Log::Warning(kLogPrefix, "Use another Show");
}

// Wraps the item in a one-element list, so it gets the layout for count 1: the middle slot at
// scale 1.2. A null item still counts as one, giving the texts with an empty slot.
void RewardWindow::Show(const std::string& title, const std::string& message,
                        const std::shared_ptr<ReceivedItem>& receivedItem, bool customizationButtonEnable) {
    Show(title, message, std::vector<std::shared_ptr<ReceivedItem>>{receivedItem}, customizationButtonEnable);
}

void RewardWindow::Show(const std::string& title, const std::string& message,
                        const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                        bool customizationButtonEnable) {
    // A call while the window is up changes nothing, not even the texts, so an opener waits for it
    // to close before showing the next reward.
    if (IsActive()) {
        return;
    }
    // The base version is named explicitly because this class's own Show(bool) only logs a
    // warning.
    BaseWindow::Show(true);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    if (Engine::Text* text = messageText_.Get()) {
        text->SetText(message);
    }
    const int count = static_cast<int>(receivedItems.size());
    const auto positions = itemPositions_.find(count);
    const auto scale = itemScales_.find(count);
    if (positions == itemPositions_.end() || scale == itemScales_.end()) {
        Base::Log::Warning(kLogPrefix, "Not key in itemPositions: " + std::to_string(count));
        return;
    }
    bool customization = false;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<ReceivedItem>& item = receivedItems[static_cast<std::size_t>(i)];
        // A null item leaves its slot empty and the others do not close up: with three items and
        // the middle one null, the views stand at x -284 and 284.
        if (!item) {
            continue;
        }
        UI::ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(
            *item, content_.Get(), positions->second[static_cast<std::size_t>(i)], scale->second);
        const auto& kinds = ReceivedItemResources::CustomizationReceivedItemTypes;
        // When several items are of customization types, the last one in the list decides the type
        // passed on by the button. This comes before the view check, so an item whose view failed
        // to load still counts.
        if (std::find(kinds.begin(), kinds.end(), item->Type()) != kinds.end()) {
            customizationReceivedItemType_ = item->Type();
            customization = true;
        }
        if (view == nullptr || !glowTemplate_) {
            continue;
        }
        // The glow is centred on the view's background image when there is one, otherwise on the
        // view itself.
        Engine::Image* bg = view->BgImage();
        const Engine::Vector3 at =
            (bg != nullptr ? bg->GetTransform() : view->GetGameObject()->GetTransform())->Position();
        Engine::GameObject* glow = glowTemplate_->Instantiate(content_.Get());
        if (glow != nullptr) {
            glow->GetTransform()->SetPosition(at);
            glow->GetTransform()->SetRotation(0.0f);
            // Moving each glow to the front of the sibling list puts it under the item views,
            // including those loaded in earlier rounds, so no glow covers a neighbour.
            glow->GetTransform()->SetAsFirstSibling();
        }
    }
    if (Engine::Button* button = customizationButton_.Get()) {
        // Set on both outcomes, so a button left visible by an earlier reward is hidden again when
        // this one has no customization item.
        button->GetGameObject()->SetActive(customization && customizationButtonEnable);
    }
}

void RewardWindow::Hide(bool animation) {
    OpaqueAnimationWindow::Hide(animation);
    // Subscriptions last for one showing, so an opener has to subscribe again each time.
    onCustomizationButtonClicked.Clear();
}

void RewardWindow::Start() {
    OpaqueAnimationWindow::Start();
    if (Engine::Button* button = customizationButton_.Get()) {
        button->onClick.Subscribe(this, &RewardWindow::CustomizationButton_OnClick);
    }
}

void RewardWindow::CustomizationButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onCustomizationButtonClicked.Raise(customizationReceivedItemType_);
}

void RewardWindow::OnPlaySound() {
    Core::AudioManager::Instance()->PlaySound(kRewardSound);
}

Engine::GameObject* RewardWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("RewardWindow");
    auto* window = root->AddComponent<RewardWindow>();
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, OpaqueWindowTemplate::kRewardController);
    window->titleText_ =
        WindowTemplate::CreateLabel(panel, "TitleText", {1000.0f, 120.0f}, {0.0f, 640.0f}, 72);
    window->messageText_ =
        WindowTemplate::CreateLabel(panel, "MessageText", {1000.0f, 160.0f}, {0.0f, 480.0f}, 40);
    window->content_ = Engine::UiBuilder::CreateRect(panel, "Content", {1000.0f, 900.0f})->GetTransform();
    window->customizationButton_ = WindowTemplate::CreateButton(
        panel, "CustomizationButton", "button_customization", {520.0f, 130.0f}, {0.0f, -620.0f});
    window->customizationButton_->GetGameObject()->SetActive(false);
    Engine::Button* close =
        WindowTemplate::CreateButton(panel, "CloseButton", "button_ok", {420.0f, 130.0f}, {0.0f, -800.0f});
    window->AddCloseButton(close);
    // Without a glow template Show still places the items, just with nothing behind them.
    window->glowTemplate_ = Engine::Resources::Load<Engine::Template>(kGlowTemplatePath);
    return root;
}

Engine::GameObject* RewardWindow::CreateGlowTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("RewardGlow");
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta({420.0f, 420.0f});
    auto* image = root->AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::FromBytes(255, 236, 150, 160));
    // The glow is decoration and must not take clicks meant for what lies around it.
    image->SetRaycastTarget(false);
    return root;
}

void RewardWindow::RegisterTemplates() {
    Engine::Resources::RegisterTemplate(kGlowTemplatePath, &RewardWindow::CreateGlowTemplate);
}

}  // namespace Ornavel::UI::Window
