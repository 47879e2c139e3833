/*
 * Shows one skin as a card and switches its parts by two flags, on and selected. Init binds the
 * skin and fills the view, UpdateContent refreshes the notice mark from the skin, and ApplyState
 * sets the rest whenever the selection is set.
 */
#include "menu/economy/skins/SkinTabButton.h"

#include "data/ships/Skin.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/SkinView.h"

namespace Ornavel::Menu {

// The skin must not be null when the card has a view, as it is dereferenced there. The notice mark
// waits for UpdateContent.
void SkinTabButton::Init(const std::shared_ptr<Skin>& skin) {
    skin_ = skin;
    if (SkinView* view = skinView_.Get()) {
        view->Set(*skin);
    }
}

void SkinTabButton::UpdateContent() {
    if (Engine::GameObject* notice = noticeGO_.Get()) {
        notice->SetActive(skin_ && skin_->IsNew());
    }
}

// An off card shows its view, plus the select mark if selected; an on card shows neither, even
// when selected.
void SkinTabButton::ApplyState() {
    UI::TabButton::ApplyState();
    if (SkinView* view = skinView_.Get()) {
        view->GetGameObject()->SetActive(!IsOn());
    }
    if (Engine::GameObject* select = selectGO_.Get()) {
        select->SetActive(isSelect_ && !IsOn());
    }
}

void SkinTabButton::SetIsSelect(bool value) {
    isSelect_ = value;
    ApplyState();
}

Engine::GameObject* SkinTabButton::CreateTemplate() {
    constexpr Engine::Vector2 kSize{440.0f, 580.0f};
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(nullptr, "SkinTabButton", kSize);
    Engine::GameObject* root = bg->GetGameObject();
    auto* button = root->AddComponent<Engine::Button>();
    auto* tab = root->AddComponent<SkinTabButton>();
    tab->SetButton(button);
    tab->skinView_ = Engine::Ref<SkinView>(SkinView::Create(root, true));
    Engine::Image* select = Engine::UiBuilder::CreatePanel(root, "SelectGO", {80.0f, 80.0f},
                                                           Engine::Color::White(), {-170.0f, 250.0f});
    // Both marks let taps through to the card's button.
    select->SetRaycastTarget(false);
    tab->selectGO_ = Engine::Ref<Engine::GameObject>(select->GetGameObject());
    Engine::Image* notice = Engine::UiBuilder::CreatePanel(root, "NoticeGO", {50.0f, 50.0f},
                                                           Engine::Color::White(), {190.0f, 260.0f});
    notice->SetRaycastTarget(false);
    tab->noticeGO_ = Engine::Ref<Engine::GameObject>(notice->GetGameObject());
    select->GetGameObject()->SetActive(false);
    notice->GetGameObject()->SetActive(false);
    return root;
}

}  // namespace Ornavel::Menu
