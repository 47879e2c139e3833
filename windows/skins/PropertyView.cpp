/*
 * Shows one skin property as a row: Set has the emblem placed under this object's transform and
 * then writes and colours the name label that CreateTemplate made.
 */
#include "windows/skins/PropertyView.h"

#include "data/ships/SkinPropertyResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::SkinInfo {

void PropertyView::Set(E_SkinPropertyType skinPropertyType) {
    SkinPropertyResources::GetSkinProperty(skinPropertyType, GetTransform());
    Engine::Text* text = text_.Get();
    // By now the emblem is in place, so a row without a label still shows it.
    if (text == nullptr) {
        return;
    }
    text->SetText(SkinPropertyResources::GetSkinPropertyName(skinPropertyType));
    text->SetColor(SkinPropertyResources::GetSkinPropertyColor(skinPropertyType));
    // Drawn after the emblem, so the name stays readable over it.
    text->GetTransform()->SetAsLastSibling();
}

Engine::GameObject* PropertyView::CreateTemplate() {
    // Created without a parent; whoever uses the row places it.
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(nullptr, "PropertyView", {760.0f, 90.0f})->GetGameObject();
    // Matches the height of the rect above, so a parent layout group gives the row the same 90.
    root->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(90.0f);
    auto* view = root->AddComponent<PropertyView>();
    view->text_ = WindowTemplate::CreateLabel(root, "Text", {740.0f, 80.0f}, {}, 32);
    return root;
}

}  // namespace Ornavel::UI::Window::SkinInfo
