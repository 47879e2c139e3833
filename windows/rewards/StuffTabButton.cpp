/*
 * Shows one stuff kind as a selectable tab and tells its window whether the player holds any of
 * it. Set takes the stuff and derives everything visible from its count, and the same result, kept
 * in isEnough_, later decides which tab opens first and whether select is enabled. The on mark
 * follows the base tab's state separately, through ApplyState.
 */
#include "windows/rewards/StuffTabButton.h"

#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/BaseWindow.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::SelectDraft {

void StuffTabButton::Start() {
    TabButton::Start();
    if (Engine::Button* button = addButton_.Get()) {
        button->onClick.Subscribe(this, &StuffTabButton::AddButton_OnClick);
    }
}

// Takes a snapshot: if the stuff's count changes later, the tab keeps its old look and IsEnough
// answer until Set is called again. A null stuff is treated as kind None with a count of 0.
void StuffTabButton::Set(std::shared_ptr<Stuff> stuff) {
    stuff_ = std::move(stuff);
    const E_StuffTypeId id = stuff_ != nullptr ? stuff_->StuffTypeId : E_StuffTypeId::None;
    const int count = stuff_ != nullptr ? stuff_->Count : 0;
    // One unit is enough: a count of 1 gives the normal colours, 0 the deficit ones.
    isEnough_ = count > 0;
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(StuffTypeResources::GetIconSprite(id));
        image->SetNativeSize();
        image->SetColor(isEnough_ ? normalIconColor_ : deficitIconColor_);
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(StuffTypeResources::GetSubgroupName(id));
    }
    if (Engine::Text* text = countText_.Get()) {
        text->SetText(std::to_string(count));
        text->SetColor(isEnough_ ? normalCountColor_ : deficitCountColor_);
    }
    const std::shared_ptr<StuffType>* type = DataManager::Instance()->StuffTypes().Get(id);
    // The lookup can yield no entry or an empty pointer, and both count as not a folio, which
    // keeps the add button hidden.
    const bool folio = type != nullptr && *type != nullptr && (*type)->Group == E_StuffGroup::Folios;
    if (Engine::Button* button = addButton_.Get()) {
        button->GetGameObject()->SetActive(folio && !isEnough_);
    }
}

// Only the mark depends on the on state; icon and count colours belong to Set.
void StuffTabButton::ApplyState() {
    if (Engine::GameObject* mark = onGO_.Get()) {
        mark->SetActive(IsOn());
    }
}

void StuffTabButton::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(BaseWindow::kClickSound);
    // The click sounds even when nobody listens, but without a stuff there is no kind to raise.
    if (stuff_ != nullptr && onAddButtonClicked.HasListeners()) {
        onAddButtonClicked.Raise(stuff_->StuffTypeId);
    }
}

Engine::GameObject* StuffTabButton::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "StuffTabButton", "", {220.0f, 300.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* element = root->AddComponent<Engine::LayoutElement>();
    // The preferred size repeats the button's own 220 by 300, because the tab is placed by a
    // layout group that reads it from this element.
    element->SetPreferredWidth(220.0f);
    element->SetPreferredHeight(300.0f);
    auto* tab = root->AddComponent<StuffTabButton>();
    // The root's own button becomes the tab's button, so the whole area selects it; the mark and
    // icon below ignore raycasts to leave those clicks to it.
    tab->SetButton(button);
    // The chosen tab's mark is a tick in its top corner (the look's tick for a small mark): a
    // wash over the whole tab would pale the backing under its name and count.
    Engine::Image* mark = Engine::UiBuilder::CreatePanel(root, "OnGO", {64.0f, 64.0f}, Engine::Color::White(),
                                                         {-72.0f, 112.0f});
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    tab->onGO_ = mark->GetGameObject();
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "IconImage", {150.0f, 150.0f},
                                                         Engine::Color::White(), {0.0f, 50.0f});
    icon->SetRaycastTarget(false);
    tab->iconImage_ = icon;
    tab->nameText_ = WindowTemplate::CreateLabel(root, "NameText", {210.0f, 50.0f}, {0.0f, -60.0f}, 28);
    tab->countText_ = WindowTemplate::CreateLabel(root, "CountText", {210.0f, 50.0f}, {0.0f, -115.0f}, 30);
    Engine::Button* add =
        WindowTemplate::CreateButton(root, "AddButton", "", {70.0f, 70.0f}, {80.0f, 110.0f});
    WindowTemplate::LabelOf(add)->SetText("+");
    // Hidden until Set finds a folio with none held.
    add->GetGameObject()->SetActive(false);
    tab->addButton_ = add;
    return root;
}

}  // namespace Ornavel::UI::Window::SelectDraft
