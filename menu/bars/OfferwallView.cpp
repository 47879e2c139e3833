/*
 * A button that mirrors whether the offerwall has content to show. SetState is the one place that
 * changes it, switching the sprite and whether it can be pressed together. It is driven from three
 * sides: the current readiness on enabling, the manager's loaded event, and a tap, which turns it
 * off before opening the content. After a tap it stays off until the next loaded event, or until
 * it is enabled again while content is ready.
 */
#include "menu/bars/OfferwallView.h"

#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "services/OfferwallManager.h"

namespace Ornavel::Menu {

void OfferwallView::SetParts(Engine::Button* button, Engine::Image* stateImage,
                             std::shared_ptr<const Engine::Sprite> onStateSprite,
                             std::shared_ptr<const Engine::Sprite> offStateSprite) {
    button_ = Engine::Ref<Engine::Button>(button);
    stateImage_ = Engine::Ref<Engine::Image>(stateImage);
    onStateSprite_ = std::move(onStateSprite);
    offStateSprite_ = std::move(offStateSprite);
}

void OfferwallView::OnEnable() {
    // The event belongs to the class, not to an instance, so it can outlive this view; OnDisable
    // has to take the handler off again. Reading the readiness afterwards catches content that was
    // loaded while the view was disabled and not listening.
    Services::OfferwallManager::onContentLoaded.Subscribe(this,
                                                          &OfferwallView::OfferwallManager_OnContentLoaded);
    SetState(Services::OfferwallManager::Instance()->IsContentReady());
}

void OfferwallView::OnDisable() {
    Services::OfferwallManager::onContentLoaded.Unsubscribe(this,
                                                            &OfferwallView::OfferwallManager_OnContentLoaded);
}

void OfferwallView::Start() {
    if (Engine::Button* button = button_.Get()) {
        // Subscribed here and not in OnEnable, so that hiding and showing the view does not add a
        // second click handler.
        button->onClick.Subscribe(this, &OfferwallView::Button_OnClick);
    }
}

void OfferwallView::SetState(bool value) {
    if (Engine::Button* button = button_.Get()) {
        button->SetInteractable(value);
    }
    if (Engine::Image* image = stateImage_.Get()) {
        image->SetSprite(value ? onStateSprite_ : offStateSprite_);
    }
}

void OfferwallView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Turned off before the content opens, so a second tap is not accepted meanwhile. The order
    // also matters if the loaded event is raised during ShowContent: its change to on then comes
    // last and is kept.
    SetState(false);
    Services::OfferwallManager::Instance()->ShowContent();
}

void OfferwallView::OfferwallManager_OnContentLoaded() {
    SetState(true);
}

Engine::GameObject* OfferwallView::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "OfferwallView", "", {140.0f, 140.0f});
    Engine::GameObject* root = button->GetGameObject();
    // A small button in the free stretch of the top bar's band, between the experience view and
    // the gold (the scene places it after the bar, so it is drawn over it): anywhere over the
    // pages it would cover a page's own content.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(root->GetTransform())) {
        // Anchored to the middle of the parent's top edge. The scale of 0.8 makes the 140 units
        // 112 across, so with a centred pivot the button reaches from 14 to 126 below the edge and
        // from 186 to 74 left of the middle.
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetAnchoredPosition({-130.0f, -70.0f});
        rect->SetLocalScale(Engine::Vector3(0.8f, 0.8f, 1.0f));
    }
    auto* view = root->AddComponent<OfferwallView>();
    Engine::Image* state = Engine::UiBuilder::CreatePanel(root, "StateImage", {120.0f, 120.0f});
    // The image lies over most of the button, so it must let taps through to it.
    state->SetRaycastTarget(false);
    view->SetParts(button, state, Engine::Resources::Load<Engine::Sprite>("Icons/OfferwallOn"),
                   Engine::Resources::Load<Engine::Sprite>("Icons/OfferwallOff"));
    return root;
}

}  // namespace Ornavel::Menu
