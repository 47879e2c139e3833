/*
 * Assembles a small pop-up from a full-screen close area and a panel whose height follows its
 * rows. Create has to run first, as the Add methods take the panel it returns. Each label or
 * button brings a preferred height, the layout group stacks them, and the fitter sizes the panel
 * to the result. The arrow is a child of the panel too but does not count in that height.
 */
#include "windows/PopUpPanel.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectOffset.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/widgets/Arrow.h"

namespace Ornavel::UI::Window {

namespace {

// The layout controls the heights of its children and does not stretch them, so the preferred
// height set here is what the row gets.
void SetRowHeight(Engine::GameObject* row, float height) {
    row->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(height);
}

}  // namespace

Engine::RectTransform* PopUpPanel::Create(BaseWindow* window) {
    Engine::GameObject* root = window->GetGameObject();
    // The colour is clear, but the image is still needed as the surface that receives the tap for
    // the button added next.
    Engine::Image* background = WindowTemplate::CreateBackground(root, Engine::Color::Clear());
    window->AddCloseButton(background->GetGameObject()->AddComponent<Engine::Button>());
    // The height starts at 0 because the fitter sets it. A label of 80 and two buttons of 110 give
    // 30 + 80 + 10 + 110 + 10 + 110 + 30 = 380.
    Engine::RectTransform* panel = WindowTemplate::CreatePanel(root, {kWidth, 0.0f});
    Engine::GameObject* panelObject = panel->GetGameObject();
    auto* layout = panelObject->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetPadding(Engine::RectOffset{30, 30, 30, 30});
    layout->SetSpacing(10.0f);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    panelObject->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    return panel;
}

Engine::Text* PopUpPanel::AddLabel(Engine::RectTransform* panel, std::string name, float height,
                                   int fontSize) {
    // 640 less the padding of 30 on each side leaves 580, the width the layout gives a row; the
    // position is set by the layout as well.
    Engine::Text* text = WindowTemplate::CreateLabel(panel->GetGameObject(), std::move(name),
                                                     {kWidth - 60.0f, height}, {0.0f, 0.0f}, fontSize);
    SetRowHeight(text->GetGameObject(), height);
    return text;
}

Engine::Button* PopUpPanel::AddButton(Engine::RectTransform* panel, std::string name,
                                      std::string localizedKey) {
    Engine::Button* button =
        WindowTemplate::CreateButton(panel->GetGameObject(), std::move(name), std::move(localizedKey),
                                     {kWidth - 60.0f, kRowHeight}, {0.0f, 0.0f});
    SetRowHeight(button->GetGameObject(), kRowHeight);
    return button;
}

Arrow* PopUpPanel::AddArrow(Engine::RectTransform* panel) {
    Engine::Image* image = Engine::UiBuilder::CreatePanel(panel->GetGameObject(), "Arrow", {60.0f, 40.0f});
    image->SetRaycastTarget(false);
    // Without this the arrow would be stacked as one more row and make the panel taller.
    image->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* arrow = image->GetGameObject()->AddComponent<Arrow>();
    arrow->SetImage(image);
    const auto sprite = [](const char* direction) {
        return Engine::Resources::Load<Engine::Sprite>(std::string("Arrows/Arrow_") + direction);
    };
    arrow->SetSprites(sprite("Left"), sprite("Right"), sprite("Up"), sprite("Down"));
    return arrow;
}

}  // namespace Ornavel::UI::Window
