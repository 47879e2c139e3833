/*
 * Lets the player pick one extra stuff for a ship and tracks whether enough of it is owned. `Set`
 * only stores the ship; `UpdateContent` then writes the title, rebuilds the views and restores the
 * selection. Refreshes, view clicks and add presses all go through `SelectStuff`, which marks the
 * views, updates the description, the sufficiency flag and the chance, and then raises
 * `onStuffSelected`. Listeners are therefore notified on a refresh too, not just on a click.
 */
#include "menu/economy/shipupgrade/ExtraStuffSelectView.h"

#include <algorithm>
#include <vector>

#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "data/stuff/E_DraftRarity.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "menu/economy/shipupgrade/ExtraStuffView.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/look/Look.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::Menu::ShipUpgrade {

namespace {

// Returns null for a type the catalogue lacks, so callers must check the result.
std::shared_ptr<StuffType> CatalogueOf(E_StuffTypeId stuffTypeId) {
    const auto* type = DataManager::Instance()->StuffTypes().Get(stuffTypeId);
    return type != nullptr ? *type : nullptr;
}

// This is the first key in the map's own order, not in the sort order used for the views. An empty
// map gives None.
E_StuffTypeId FirstKey(const StuffMap& map) {
    const auto* first = map.First();
    return first != nullptr ? first->first : E_StuffTypeId::None;
}

}  // namespace

void ExtraStuffSelectView::Set(std::shared_ptr<Ship> ship) {
    ship_ = std::move(ship);
}

void ExtraStuffSelectView::UpdateContent() {
    if (ship_ == nullptr) {
        return;
    }
    const StuffMap& extras = ship_->PriceExtra();
    if (Engine::Text* text = titleText_.Get()) {
        const std::shared_ptr<StuffType> type = CatalogueOf(FirstKey(extras));
        // The first extra decides the title for the whole list. With no extras, or an unknown
        // type, the draft title is used.
        const bool folios = type != nullptr && type->Group == E_StuffGroup::Folios;
        text->SetText(Core::Localization::Instance()->Get(folios ? "ship_upgrade_select_folio"
                                                                 : "ship_upgrade_select_draft"));
    }
    // The views are rebuilt before the selection, because `SelectStuff` can mark only views that
    // are already in the map.
    UpdateStuffs();
    SelectStuff(extras.Contains(extraStuffTypeId_) ? extraStuffTypeId_ : FirstKey(extras));
}

void ExtraStuffSelectView::UpdateStuffs() {
    if (Engine::RectTransform* group = extraStuffGroup_.Get()) {
        // The children are gathered before any is destroyed, so the walk by index does not depend
        // on when `Destroy` changes the child list.
        std::vector<Engine::GameObject*> children;
        for (int i = 0; i < group->GetChildCount(); ++i) {
            children.push_back(group->GetChild(i)->GetGameObject());
        }
        for (Engine::GameObject* child : children) {
            Engine::GameObject::Destroy(child);
        }
    }
    // Cleared before the early returns below, so the map keeps no entries for the destroyed views.
    extraStuffTabViews_.Clear();
    if (ship_ == nullptr) {
        return;
    }
    std::vector<E_StuffTypeId> candidates;
    if (ship_->IsCreated()) {
        candidates = ship_->PriceExtra().Keys();
    } else if (const std::shared_ptr<Stuff> draft = ship_->PriceCreateExtra()) {
        candidates.push_back(draft->StuffTypeId);
    }
    // Types missing from the catalogue sort as 0, and equal values keep their order. Sort values
    // 30, missing, 10 come out as missing, 10, 30.
    std::stable_sort(candidates.begin(), candidates.end(), [](E_StuffTypeId a, E_StuffTypeId b) {
        const std::shared_ptr<StuffType> left = CatalogueOf(a);
        const std::shared_ptr<StuffType> right = CatalogueOf(b);
        return (left != nullptr ? left->Sort : 0) < (right != nullptr ? right->Sort : 0);
    });
    Engine::RectTransform* group = extraStuffGroup_.Get();
    if (group == nullptr || extraStuffViewPrefab_ == nullptr) {
        return;
    }
    for (const E_StuffTypeId stuffTypeId : candidates) {
        auto* view = extraStuffViewPrefab_->Instantiate<ExtraStuffView>(group->GetGameObject());
        if (view == nullptr) {
            continue;
        }
        view->Set(stuffTypeId);
        // The type id doubles as the tab index; `View_OnClick` casts it back.
        view->SetIndex(static_cast<int>(stuffTypeId));
        view->onClick.Subscribe(this, &ExtraStuffSelectView::View_OnClick);
        view->onAddButtonClicked.Subscribe(this, &ExtraStuffSelectView::AddButton_OnClick);
        extraStuffTabViews_.Set(stuffTypeId, Engine::Ref<ExtraStuffView>(view));
    }
}

// Turns on the view whose key matches and turns off the others, so at most one is marked.
void ExtraStuffSelectView::SelectStuff(E_StuffTypeId stuffTypeId) {
    for (const auto& [key, ref] : extraStuffTabViews_) {
        if (ExtraStuffView* view = ref.Get()) {
            view->SetIsOn(key == stuffTypeId);
        }
    }
    // Must come before the event, whose argument is the flag computed in this call.
    SetExtraStuffTypeId(stuffTypeId);
    onStuffSelected.Raise(isEnoughSelectedStuff_);
}

void ExtraStuffSelectView::SetExtraStuffTypeId(E_StuffTypeId value) {
    if (ship_ == nullptr) {
        return;
    }
    const StuffMap& extras = ship_->PriceExtra();
    extraStuffTypeId_ = value == E_StuffTypeId::None ? FirstKey(extras) : value;
    DataManager* data = DataManager::Instance();
    if (Engine::Text* text = descriptionText_.Get()) {
        text->SetText(extraStuffTypeId_ != E_StuffTypeId::None
                          ? StuffTypeResources::GetDescription(extraStuffTypeId_)
                          : std::string());
    }
    const auto* owned = data->Stuffs().Get(extraStuffTypeId_);
    const auto* line = extras.Get(extraStuffTypeId_);
    // Both an owned entry and a price line are required. With a price of 5, owning 5 is enough and
    // 4 is not; a missing entry on either side gives false.
    isEnoughSelectedStuff_ = owned != nullptr && *owned != nullptr && line != nullptr && *line != nullptr &&
                             (*owned)->Count >= (*line)->Count;
    // The flag is already set at this point, so a view without a chance text still reports
    // sufficiency correctly.
    Engine::Text* chance = chanceText_.Get();
    if (chance == nullptr) {
        return;
    }
    if (!ship_->IsCreated() || extraStuffTypeId_ == E_StuffTypeId::None) {
        chance->GetGameObject()->SetActive(false);
        return;
    }
    const std::shared_ptr<StuffType> type = CatalogueOf(extraStuffTypeId_);
    // A perfect draft is displayed with a chance of 1 instead of the ship's own upgrade chance.
    const bool perfect = type != nullptr && type->Subgroup == static_cast<int>(E_DraftRarity::Perfect);
    const float shown = perfect ? 1.0f : ship_->ChanceUpgrade();
    chance->SetText(Core::Localization::Instance()->Get("ship_upgrade_chance", shown));
    // An earlier selection or an unbuilt ship may have hidden the text, so it is switched on
    // again.
    chance->GetGameObject()->SetActive(true);
}

// Selecting first means that listeners of the add event already read this extra from
// `ExtraStuffTypeId`, and that `onStuffSelected` is raised before `onAddButtonClick`.
void ExtraStuffSelectView::AddButton_OnClick(E_StuffTypeId stuffTypeId) {
    SelectStuff(stuffTypeId);
    onAddButtonClick.Raise(stuffTypeId);
}

void ExtraStuffSelectView::View_OnClick(int index) {
    SelectStuff(static_cast<E_StuffTypeId>(index));
}

ExtraStuffSelectView* ExtraStuffSelectView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ExtraStuffSelectView", {1000.0f, 420.0f}, {0.0f, -180.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<ExtraStuffSelectView>();
    // A card under the title and the drafts to choose from, over the page's backdrop.
    auto* card = root->AddComponent<Engine::Image>();
    // The card is only a backdrop, so it is kept from catching pointer input.
    card->SetRaycastTarget(false);
    UI::Look::SetSliced(card, UI::Look::kPanelSprite);
    view->titleText_ = MenuTemplate::CreateLabel(root, "TitleText", {900.0f, 50.0f}, {0.0f, 180.0f}, 34);
    Engine::RectTransform* group =
        Engine::UiBuilder::CreateRect(root, "ExtraStuffGroup", {1000.0f, 200.0f}, {0.0f, 50.0f});
    // The layout group arranges the views that `UpdateStuffs` puts here, which is why they are
    // given no positions of their own.
    group->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    view->extraStuffGroup_ = group;
    view->extraStuffViewPrefab_ = std::make_shared<const Engine::Template>(
        "Menu/ShipUpgrade/ExtraStuffView", Ornavel::UI::Look::Dressed(&ExtraStuffView::CreateTemplate));
    view->descriptionText_ =
        MenuTemplate::CreateLabel(root, "DescriptionText", {900.0f, 80.0f}, {0.0f, -110.0f}, 28);
    view->chanceText_ = MenuTemplate::CreateLabel(root, "ChanceText", {900.0f, 50.0f}, {0.0f, -180.0f}, 30);
    return view;
}

}  // namespace Ornavel::Menu::ShipUpgrade
