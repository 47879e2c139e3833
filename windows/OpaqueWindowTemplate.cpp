/*
 * Builds full-screen result windows from the common template pieces. Dress puts the animator,
 * background and panel on the window's own root and records them in the window or its look.
 * CreateChangeStatRow adds a row with two overlaid bars and two labels, all handed to one view
 * component on the row.
 */
#include "windows/OpaqueWindowTemplate.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/OpaqueAnimationWindow.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ShipStatView.h"

namespace Ornavel::UI::Window {

Engine::GameObject* OpaqueWindowTemplate::Dress(OpaqueAnimationWindow* window,
                                                std::string_view controllerPath) {
    Engine::GameObject* root = window->GetGameObject();
    window->SetAnimator(WindowTemplate::AddAnimator(root, controllerPath));
    // The colour is read from the look at this moment, so the window has to set it before Dress is
    // called.
    window->Look().bgImage = WindowTemplate::CreateBackground(root, window->Look().bgColor);
    Engine::RectTransform* panel = WindowTemplate::CreatePanel(root, {1080.0f, 1920.0f});
    window->Look().panelTransform = panel;
    return panel->GetGameObject();
}

UI::ShipChangeStatView* OpaqueWindowTemplate::CreateChangeStatRow(Engine::GameObject* parent,
                                                                  std::string name,
                                                                  Engine::Vector2 position) {
    Engine::RectTransform* row =
        Engine::UiBuilder::CreateRect(parent, std::move(name), {900.0f, 90.0f}, position);
    Engine::GameObject* rowObject = row->GetGameObject();
    // Both bars share this build: a clear back that carries the view, and a coloured fill of the
    // same size as its child. Neither takes taps.
    const auto bar = [rowObject](const char* barName, Engine::Color color) {
        Engine::Image* back = Engine::UiBuilder::CreatePanel(rowObject, barName, {520.0f, 30.0f},
                                                             Engine::Color::Clear(), {100.0f, -25.0f});
        back->SetRaycastTarget(false);
        Engine::Image* fill =
            Engine::UiBuilder::CreatePanel(back->GetGameObject(), "Fill", {520.0f, 30.0f}, color);
        fill->SetRaycastTarget(false);
        auto* view = back->GetGameObject()->AddComponent<UI::ProgressFillView>();
        view->SetParts(back->GetRectTransform(), fill->GetRectTransform(), false);
        return view;
    };
    // The two bars have the same size and place, so their order under the row matters: the after
    // bar goes in first, the before bar second.
    UI::ProgressFillView* after = bar("AfterBar", Engine::Color::FromBytes(0, 255, 0, 255));
    UI::ProgressFillView* before = bar("Bar", Engine::Color::FromBytes(255, 200, 40, 255));
    auto* view = rowObject->AddComponent<UI::ShipChangeStatView>();
    // In the 90 high row, a label centred 20 up spans -5 to 45 and a bar centred 25 down spans -40
    // to -10, so text and bars do not meet.
    Engine::Text* stat =
        WindowTemplate::CreateLabel(rowObject, "StatText", {300.0f, 50.0f}, {-300.0f, 20.0f}, 36);
    Engine::Text* add =
        WindowTemplate::CreateLabel(rowObject, "AddText", {200.0f, 50.0f}, {300.0f, 20.0f}, 36);
    view->SetParts(stat, before);
    view->SetChangeParts(add, after);
    return view;
}

}  // namespace Ornavel::UI::Window
