/*
 * Draws one Stuff entry as a tab whose look depends on two separate inputs: the held count and the
 * tab's on state. Set stores the entry and its sprite, then runs UpdateContent, which works out
 * the count text and both tints; ApplyState handles only the on mark. CreateTemplate builds the
 * objects and fills the references these methods read, and each method skips a reference that is
 * empty.
 */
#include "windows/rewards/CraftStuffTabButton.h"

#include <string>
#include <utility>

#include "data/stuff/Stuff.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::SelectDraft {

// A null entry is accepted: the sprite already there stays, while UpdateContent treats the count
// as 0.
void CraftStuffTabButton::Set(std::shared_ptr<Stuff> stuff) {
    stuff_ = std::move(stuff);
    if (Engine::Image* image = iconImage_.Get(); image != nullptr && stuff_ != nullptr) {
        image->SetSprite(StuffTypeResources::GetIconSprite(stuff_->StuffTypeId));
        image->SetNativeSize();
    }
    UpdateContent();
}

void CraftStuffTabButton::UpdateContent() {
    TabButton::UpdateContent();
    const int count = stuff_ != nullptr ? stuff_->Count : 0;
    // One held piece is enough: a count of 1 gives "1" in the normal colours, 0 gives "0" in the
    // deficit ones with the icon at 0.4 alpha.
    isEnough_ = count > 0;
    if (Engine::Text* text = countText_.Get()) {
        text->SetText(std::to_string(count));
        text->SetColor(isEnough_ ? normalCountColor_ : deficitCountColor_);
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetColor(isEnough_ ? normalIconColor_ : deficitIconColor_);
    }
}

void CraftStuffTabButton::ApplyState() {
    if (Engine::GameObject* mark = onGO_.Get()) {
        mark->SetActive(IsOn());
    }
}

Engine::GameObject* CraftStuffTabButton::CreateTemplate() {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(nullptr, "CraftStuffTabButton", "", {180.0f, 220.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* element = root->AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(180.0f);
    element->SetPreferredHeight(220.0f);
    auto* tab = root->AddComponent<CraftStuffTabButton>();
    tab->SetButton(button);
    Engine::Image* mark = Engine::UiBuilder::CreatePanel(root, "OnGO", {180.0f, 220.0f},
                                                         Engine::Color::FromBytes(255, 205, 105, 128));
    // The mark covers the whole button, so it must let taps through.
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    tab->onGO_ = mark->GetGameObject();
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "IconImage", {140.0f, 140.0f},
                                                         Engine::Color::White(), {0.0f, 25.0f});
    icon->SetRaycastTarget(false);
    tab->iconImage_ = icon;
    tab->countText_ = WindowTemplate::CreateLabel(root, "CountText", {170.0f, 50.0f}, {0.0f, -80.0f}, 32);
    return root;
}

}  // namespace Ornavel::UI::Window::SelectDraft
