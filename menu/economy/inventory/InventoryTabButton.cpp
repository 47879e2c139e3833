/*
 * Builds the tabs of the inventory grid and its filter row and repaints them from the store's
 * objects. A static builder creates a tab's child objects and hands them over as refs; `Set` then
 * ties an item tab to its stuff or chest and picks icon and filters, and `UpdateContent` reads the
 * count to choose between shown, dimmed and hidden. `Set` draws neither count nor marks and leaves
 * `CanFilter` as it was, so `UpdateContent` has to follow it. `ApplyState` paints what depends on
 * the tab being on; being virtual, it gives the potion tab its own say on the icon colour.
 */
#include "menu/economy/inventory/InventoryTabButton.h"

#include <algorithm>
#include <string>

#include "core/behaviours/Scale.h"
#include "data/stuff/Chest.h"
#include "data/stuff/ChestTypeResources.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/StuffTypeResources.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/notices/NoticeView.h"

namespace Ornavel::Menu::Inventory {

namespace {

// The offsets of the item tabs' marks are fitted to this size: half of it is 110, so a new mark 50
// wide and centred at 85 ends right at the edge (85 + 25).
constexpr Engine::Vector2 kTabSize{220.0f, 220.0f};
constexpr float kNoticeInset = 24.0f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetIconColor(Engine::Image* image, Engine::Color color) {
    if (image != nullptr) {
        image->SetColor(color);
    }
}

// Creates a plain white panel that is no raycast target, so that a mark lying over the tab does
// not take the taps meant for its button.
Engine::GameObject* CreateMark(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                               Engine::Vector2 position) {
    Engine::Image* mark =
        Engine::UiBuilder::CreatePanel(parent, name, size, Engine::Color::White(), position);
    mark->SetRaycastTarget(false);
    return mark->GetGameObject();
}

}  // namespace

void InventoryTabButton::SetParts(Engine::Image* iconImage, Engine::Text* countText,
                                  Engine::GameObject* onGO) {
    iconImage_ = Engine::Ref<Engine::Image>(iconImage);
    countText_ = Engine::Ref<Engine::Text>(countText);
    onGO_ = Engine::Ref<Engine::GameObject>(onGO);
}

// Looks only at the filter list, not at the stock; a caller that decides on visibility has to ask
// `CanFilter` as well.
bool InventoryTabButton::HasFilter(E_FilterType filterType) const {
    return std::find(filterTypes_.begin(), filterTypes_.end(), filterType) != filterTypes_.end();
}

void InventoryTabButton::ApplyState() {
    SetShown(onGO_.Get(), IsOn());
}

// Fills `root` around a tab component the caller has already added to it, which lets each template
// pass its own subclass and get the same base parts.
InventoryTabButton* InventoryTabButton::Build(Engine::GameObject* root, InventoryTabButton* tab) {
    auto* button = root->AddComponent<Engine::Button>();
    // At 232 by 232 the highlight is 12 units larger than the tab each way, so it shows as a rim
    // around it.
    Engine::GameObject* on = CreateMark(root, "OnGO", {kTabSize.x + 12.0f, kTabSize.y + 12.0f}, {});
    Engine::RectTransform* iconRect = Engine::UiBuilder::CreateRect(root, "IconImage", {160.0f, 160.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "CountText", "", {200.0f, 50.0f}, 32);
    count->GetRectTransform()->SetAnchoredPosition({0.0f, -85.0f});
    count->SetRaycastTarget(false);
    tab->SetButton(button);
    tab->SetParts(icon, count, on);
    return tab;
}

// Keeps the shared stuff object rather than its count, so later changes to that object are seen by
// the next `UpdateContent`. `stuff` must not be null.
void StuffTabButton::Set(const std::shared_ptr<Ornavel::Stuff>& stuff) {
    stuff_ = stuff;
    const Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
    const std::shared_ptr<Ornavel::StuffType>* type = store.StuffTypes().Get(stuff->StuffTypeId);
    stuffType_ = type != nullptr ? *type : nullptr;
    if (Engine::Image* icon = IconImage()) {
        icon->SetSprite(StuffTypeResources::GetIconSprite(stuff->StuffTypeId));
        // Has to come after the sprite is set, as the size is taken from it; it replaces the 160
        // by 160 given in `Build`.
        icon->SetNativeSize();
    }
    std::vector<E_FilterType> filters{E_FilterType::All};
    // A kind without a catalogue entry is handled like a resource here and appears under `All`
    // alone. `UpdateContent` does not treat it so: at 0 such a tab is hidden, not dimmed.
    switch (stuffType_ ? stuffType_->Group : E_StuffGroup::Resources) {
        case E_StuffGroup::Boosters:
        case E_StuffGroup::Potions:
            filters.push_back(E_FilterType::BoostersPotions);
            break;
        case E_StuffGroup::Drafts:
        case E_StuffGroup::DraftsChoice:
            filters.push_back(E_FilterType::Drafts);
            break;
        case E_StuffGroup::Folios:
        case E_StuffGroup::FolioChoice:
            filters.push_back(E_FilterType::Folios);
            break;
        // A choice of chests is stuff, yet it is listed under the same filter as the real chests.
        case E_StuffGroup::ChestChoice:
            filters.push_back(E_FilterType::Chests);
            break;
        case E_StuffGroup::Resources:
        case E_StuffGroup::Keys:
            break;
    }
    SetFilterTypes(std::move(filters));
}

void StuffTabButton::UpdateContent() {
    if (!stuff_) {
        return;
    }
    const int count = stuff_->Count;
    if (Engine::Text* text = CountText()) {
        text->SetText(std::to_string(count));
    }
    Engine::GameObject* self = GetGameObject();
    if (count > 0) {
        self->SetActive(true);
        SetCanFilter(true);
        SetIconColor(IconImage(), normalIconColor);
        // Needed when a resource comes back from 0, because the branch below has switched its
        // count off.
        SetShown(CountText() != nullptr ? CountText()->GetGameObject() : nullptr, true);
        SetShown(newGO_.Get(), stuff_->IsNew());
    } else {
        SetShown(newGO_.Get(), false);
        if (stuffType_ && stuffType_->Group == E_StuffGroup::Resources) {
            self->SetActive(true);
            SetCanFilter(true);
            SetIconColor(IconImage(), deficitIconColor);
            SetShown(CountText() != nullptr ? CountText()->GetGameObject() : nullptr, false);
        } else {
            self->SetActive(false);
            SetCanFilter(false);
        }
    }
    // Runs last because it settles the icon colour: a resource at 0 was just dimmed above, but
    // gets its full colour back while its tab is on.
    ApplyState();
}

void StuffTabButton::ApplyState() {
    InventoryTabButton::ApplyState();
    // Dimmed only with a stuff at 0 on a tab that is off. Selecting an empty resource therefore
    // brightens its icon, and leaving it dims the icon again.
    const bool full = !stuff_ || stuff_->Count != 0 || IsOn();
    SetIconColor(IconImage(), full ? normalIconColor : deficitIconColor);
}

void StuffTabButton::BuildStuffTab(Engine::GameObject* root, StuffTabButton* tab) {
    Build(root, tab);
    tab->newGO_ = Engine::Ref<Engine::GameObject>(CreateMark(root, "NewGO", {50.0f, 50.0f}, {85.0f, 85.0f}));
}

Engine::GameObject* StuffTabButton::CreateTemplate() {
    Engine::GameObject* root =
        Engine::UiBuilder::CreatePanel(nullptr, "StuffTabButton", kTabSize)->GetGameObject();
    BuildStuffTab(root, root->AddComponent<StuffTabButton>());
    return root;
}

// Draws the effects of a running potion around the plain stuff tab's update, then overrules that
// update where it would hide a potion that is still running.
void PotionStuffTabButton::UpdateContent() {
    const std::shared_ptr<Ornavel::Stuff>& stuff = Stuff();
    if (!stuff) {
        return;
    }
    // Leaves before the base update can show the tab. `CanFilter` is not raised on this path, so a
    // tab that has only held this kind keeps its initial false.
    if (stuff->StuffTypeId == E_StuffTypeId::PotionNewbie) {
        GetGameObject()->SetActive(false);
        return;
    }
    const std::shared_ptr<UsedStuff>* used =
        Ornavel::DataManager::Instance()->UsedStuffs().Get(stuff->StuffTypeId);
    // Looked up afresh on each update; a missing entry means no potion of this kind is running and
    // clears the one held before.
    usedStuff_ = used != nullptr ? *used : nullptr;
    const bool active = usedStuff_ != nullptr;
    if (UI::NumericNoticeView* notice = numericNoticeView_.Get()) {
        notice->SetState(active ? usedStuff_->LeftCount : 0);
    }
    SetShown(particle1GO_.Get(), active);
    SetShown(particle2GO_.Get(), active);
    // Switching the pulse puts the icon back at scale one.
    if (Core::Scale* scale = iconScale_.Get()) {
        scale->SetEnabled(active);
    }
    StuffTabButton::UpdateContent();
    // The base update hides a potion at 0 and takes it out of the filters. With 0 held and one
    // running, both are undone here, so this check must stay after that call.
    if (active && !GetGameObject()->IsActiveSelf()) {
        GetGameObject()->SetActive(true);
        SetCanFilter(true);
    }
    if (active) {
        SetIconColor(IconImage(), normalIconColor);
    }
}

// The stuff tab dims the icon at 0 when the tab is off; a potion tab puts the full colour back
// each time, since it may be on show at 0 while its potion runs.
void PotionStuffTabButton::ApplyState() {
    StuffTabButton::ApplyState();
    SetIconColor(IconImage(), normalIconColor);
}

Engine::GameObject* PotionStuffTabButton::CreateTemplate() {
    Engine::GameObject* root =
        Engine::UiBuilder::CreatePanel(nullptr, "PotionStuffTabButton", kTabSize)->GetGameObject();
    auto* tab = root->AddComponent<PotionStuffTabButton>();
    tab->particle1GO_ = Engine::Ref<Engine::GameObject>(CreateMark(root, "Particle1", kTabSize, {}));
    tab->particle2GO_ = Engine::Ref<Engine::GameObject>(CreateMark(root, "Particle2", kTabSize, {}));
    BuildStuffTab(root, tab);
    // The icon exists only once `BuildStuffTab` has run, so the pulse has to be added after it.
    Engine::GameObject* icon = tab->IconImage()->GetGameObject();
    auto* scale = icon->AddComponent<Core::Scale>();
    // The icon grows by a tenth up to the middle of the curve and ends at the scale it began with,
    // so one pulse joins the next without a jump.
    scale->SetScaleCurve(Engine::AnimationCurve::Linear({{0.0f, 1.0f}, {0.5f, 1.1f}, {1.0f, 1.0f}}));
    // Off until `UpdateContent` finds a running potion.
    scale->SetEnabled(false);
    tab->iconScale_ = Engine::Ref<Core::Scale>(scale);
    // The matches left sit at the top left, clear of the new mark at the top right.
    UI::NumericNoticeView* notice = UI::NumericNoticeView::Create(root, {});
    if (auto* rect = notice->GetGameObject()->GetComponent<Engine::RectTransform>()) {
        // Both anchors are at the top left corner, so the position counts from there: 24 to the
        // right and, with y pointing up, 24 down.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetAnchoredPosition({kNoticeInset, -kNoticeInset});
    }
    tab->numericNoticeView_ = notice;
    return root;
}

void ChestTabButton::Set(const std::shared_ptr<Ornavel::Chest>& chest) {
    chest_ = chest;
    if (Engine::Image* icon = IconImage()) {
        icon->SetSprite(ChestTypeResources::GetIconSprite(chest->Key()));
        icon->SetNativeSize();
    }
    SetFilterTypes({E_FilterType::All, E_FilterType::Chests});
}

void ChestTabButton::UpdateContent() {
    if (!chest_) {
        return;
    }
    if (Engine::Text* text = CountText()) {
        text->SetText(std::to_string(chest_->Count));
    }
    // The new mark is not touched at 0: it goes out of sight with the tab and is set afresh once
    // the count is positive again.
    if (chest_->Count <= 0) {
        GetGameObject()->SetActive(false);
        SetCanFilter(false);
    } else {
        GetGameObject()->SetActive(true);
        SetCanFilter(true);
        SetShown(newGO_.Get(), chest_->IsNew());
    }
    InventoryTabButton::UpdateContent();
}

Engine::GameObject* ChestTabButton::CreateTemplate() {
    Engine::GameObject* root =
        Engine::UiBuilder::CreatePanel(nullptr, "ChestTabButton", kTabSize)->GetGameObject();
    auto* tab = root->AddComponent<ChestTabButton>();
    Build(root, tab);
    tab->newGO_ = Engine::Ref<Engine::GameObject>(CreateMark(root, "NewGO", {50.0f, 50.0f}, {85.0f, 85.0f}));
    return root;
}

// An off tab gets both signs at once, the faded icon and the overlay on top.
void FilterTabButton::ApplyState() {
    SetIconColor(iconImage_.Get(), IsOn() ? onIconColor : offIconColor);
    SetShown(overlayGO_.Get(), !IsOn());
}

FilterTabButton* FilterTabButton::Create(Engine::GameObject* parent, const std::string& name,
                                         Engine::Vector2 position) {
    constexpr Engine::Vector2 kSize{190.0f, 130.0f};
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(parent, name, kSize, Engine::Color::White(), position);
    Engine::GameObject* root = bg->GetGameObject();
    auto* button = root->AddComponent<Engine::Button>();
    auto* tab = root->AddComponent<FilterTabButton>();
    Engine::RectTransform* iconRect = Engine::UiBuilder::CreateRect(root, "IconImage", {100.0f, 100.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    tab->SetButton(button);
    tab->iconImage_ = Engine::Ref<Engine::Image>(icon);
    tab->overlayGO_ = Engine::Ref<Engine::GameObject>(CreateMark(root, "OverlayGO", kSize, {}));
    // Paints the starting look. It has to wait for the icon and overlay refs, because the helpers
    // silently skip a null target.
    tab->ApplyState();
    return tab;
}

}  // namespace Ornavel::Menu::Inventory
