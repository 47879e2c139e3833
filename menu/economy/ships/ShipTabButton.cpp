/*
 * Draws one ship tab from two inputs: the ship's data, applied in `UpdateContent`, and the on and
 * select flags, applied in `ApplyState`. `Init` has to store the ship first, because both drawing
 * methods stop early without one. They split the background between them: `ApplyState` sets it for
 * a built ship, `UpdateContent` for an unbuilt one. A press on the select button only raises an
 * event with the type id; the select flag changes when `SetIsSelect` is called from outside.
 */
#include "menu/economy/ships/ShipTabButton.h"

#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/notices/NoticeView.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::Ships {

namespace {

constexpr float kNoticeInset = 24.0f;

// A null object is skipped, so a tab with some of its parts unset can still be drawn.
void SetShown(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

// Switches the component's whole game object rather than the component alone, so children such as
// the select button's caption go with it.
template <class T>
void SetShown(const Engine::Ref<T>& component, bool value) {
    if (T* target = component.Get()) {
        target->GetGameObject()->SetActive(value);
    }
}

// The sprite is assigned before the native size is applied, so the size follows the new sprite and
// replaces the one given in the template.
void SetIcon(Engine::Image* image, std::shared_ptr<const Engine::Sprite> sprite) {
    if (image != nullptr) {
        image->SetSprite(std::move(sprite));
        image->SetNativeSize();
    }
}

}  // namespace

// The name and the level requirement are written only here, not on later redraws; what changes
// with play is left to `UpdateContent`. A null ship is stored too and ends the call, leaving the
// template's texts as they were.
void ShipTabButton::Init(std::shared_ptr<Ship> ship) {
    ship_ = std::move(ship);
    if (ship_ == nullptr) {
        return;
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(ShipTypeResources::GetName(ship_->TypeId()));
    }
    if (Engine::Text* text = lockText_.Get()) {
        text->SetText(
            Core::Localization::Instance()->Get("ship_max_user_level_alert", ship_->MinUserLevel()));
    }
    UpdateContent();
}

void ShipTabButton::Start() {
    TabButton::Start();
    if (Engine::Button* button = selectButton_.Get()) {
        button->onClick.Subscribe(this, &ShipTabButton::SelectButton_OnClick);
    }
}

void ShipTabButton::SetIsSelect(bool value) {
    isSelect_ = value;
    ApplyState();
}

// An unbuilt ship loses both the select mark and the select button. A built ship that is current
// gets the select background and mark and a fully opaque icon. Any other built ship gets the
// normal background, and its button depends on whether the tab is viewed.
void ShipTabButton::ApplyState() {
    if (ship_ == nullptr) {
        return;
    }
    const bool active = IsOn();
    // Background and icon colour are left alone here, since `UpdateContent` picks the background
    // of an unbuilt ship by the player's level.
    if (!ship_->IsCreated()) {
        SetShown(selectGO_.Get(), false);
        SetShown(selectButton_, false);
    } else if (isSelect_) {
        if (Engine::Image* image = bgImage_.Get()) {
            image->SetSprite(bgSelectSprite_);
        }
        SetShown(selectGO_.Get(), true);
        SetShown(selectButton_, false);
        if (Engine::Image* image = iconImage_.Get()) {
            image->SetColor(kIconNormalColor);
        }
    } else {
        if (Engine::Image* image = bgImage_.Get()) {
            image->SetSprite(bgNormalSprite_);
        }
        SetShown(selectGO_.Get(), false);
        SetShown(selectButton_, active);
        if (Engine::Image* image = iconImage_.Get()) {
            // Alpha 120 of 255 is about 47 percent, so the icon is dimmed exactly while the select
            // button is shown over this tab.
            image->SetColor(active ? kIconActiveColor : kIconNormalColor);
        }
    }
    // The select mark takes precedence: a tab that is both viewed and selected does not show the
    // active mark.
    SetShown(activeGO_.Get(), active && !isSelect_);
}

// Redraws whatever depends on the ship and player data. The level, lock and create texts sit at
// the same place in the template, so each branch must set all three and leave exactly one visible.
void ShipTabButton::UpdateContent() {
    TabButton::UpdateContent();
    if (ship_ == nullptr) {
        return;
    }
    DataManager* data = DataManager::Instance();
    const int typeId = ship_->TypeId();
    if (ship_->IsCreated()) {
        // With no current skin the icon falls back to the ship's default skin type.
        const std::shared_ptr<Skin>& skin = ship_->CurrSkin();
        SetIcon(iconImage_.Get(), SkinTypeResources::GetSmallSprite(
                                      skin != nullptr ? skin->TypeId() : ship_->DefaultSkinTypeId()));
        if (Engine::Text* text = levelText_.Get()) {
            text->SetText(Core::Localization::Instance()->Get("ship_lvl", ship_->Level()));
        }
        SetShown(levelText_, true);
        SetShown(lockText_, false);
        SetShown(createText_, false);
        SetShown(upgradeNoticeGO_.Get(), data->CanUpgradeShip(typeId));
    } else {
        const std::shared_ptr<UserInfo>& user = data->UserInfo();
        // A missing user counts as a level not reached. The bound is inclusive: with a requirement
        // of 5, level 4 keeps the lock and level 5 removes it.
        const bool levelReached = user != nullptr && user->Level >= ship_->MinUserLevel();
        if (Engine::Image* image = bgImage_.Get()) {
            // This is the only place an unbuilt ship gets its background, so it changes from
            // locked to normal on the first `UpdateContent` after the level is reached.
            image->SetSprite(levelReached ? bgNormalSprite_ : bgLockSprite_);
        }
        SetIcon(iconImage_.Get(), ShipTypeResources::GetOutlineMiniIcon(typeId));
        SetShown(levelText_, false);
        SetShown(lockText_, !levelReached);
        SetShown(createText_, levelReached);
        // The level is tested first, so `CanCreateShip` is not asked while the ship is still
        // locked, and the notice stays hidden.
        SetShown(upgradeNoticeGO_.Get(), levelReached && data->CanCreateShip(typeId));
    }
    // Skins can be granted to a class not built yet, so every tab counts its new ones.
    if (UI::NumericNoticeView* notice = numericNoticeView_.Get()) {
        notice->SetState(ship_->ContainsNewSkinCount());
    }
}

// The tab does not mark itself as selected. `ShipTabsView` receives the type id and passes it to
// the tab group, which owns the choice among tabs.
void ShipTabButton::SelectButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (ship_ != nullptr) {
        onSelectButtonClicked.Raise(ship_->TypeId());
    }
}

// Builds the object tree without a parent and returns its root. The button comes first because its
// object is the root that carries the tab component and the other parts.
Engine::GameObject* ShipTabButton::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "ShipTabButton", "", {240.0f, 300.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* tab = root->AddComponent<ShipTabButton>();
    tab->SetButton(button);
    // The background is the image on the button's own object; `CreateButton` has to supply it, as
    // it is dereferenced unchecked below.
    tab->bgImage_ = root->GetComponent<Engine::Image>();
    tab->bgNormalSprite_ = Engine::Resources::Load<Engine::Sprite>("ShipTab/BgNormal");
    tab->bgSelectSprite_ = Engine::Resources::Load<Engine::Sprite>("ShipTab/BgSelect");
    tab->bgLockSprite_ = Engine::Resources::Load<Engine::Sprite>("ShipTab/BgLock");
    tab->bgImage_->SetSprite(tab->bgNormalSprite_);
    tab->activeGO_ = MenuTemplate::CreateImage(root, "ActiveGO", {240.0f, 300.0f}, {})->GetGameObject();
    // The chosen tab's mark: a faint gold over its blue backing, which keeps its texts readable.
    Engine::Image* select = MenuTemplate::CreateImage(root, "SelectGO", {240.0f, 300.0f}, {});
    select->SetColor(UI::Look::kGold.WithAlpha(0.12f));
    tab->selectGO_ = select->GetGameObject();
    tab->iconImage_ = MenuTemplate::CreateImage(root, "IconImage", {200.0f, 140.0f}, {0.0f, 30.0f});
    // The name lies on the backing's light bevel along its top edge: it reads on a plate.
    tab->nameText_ = MenuTemplate::CreateLabel(root, "NameText", {200.0f, 40.0f}, {0.0f, 118.0f}, 28);
    UI::Look::AddPlate(tab->nameText_.Get(), 2.0f);
    tab->levelText_ = MenuTemplate::CreateLabel(root, "LevelText", {220.0f, 40.0f}, {0.0f, -60.0f}, 28);
    tab->lockText_ = MenuTemplate::CreateLabel(root, "LockText", {220.0f, 40.0f}, {0.0f, -60.0f}, 24);
    tab->createText_ = MenuTemplate::CreateLocalizedLabel(root, "CreateText", {220.0f, 40.0f}, {0.0f, -60.0f},
                                                          28, "ship_create");
    // The upgrade mark: the level-up arrow.
    Engine::Image* upgradeNotice =
        MenuTemplate::CreateImage(root, "UpgradeNoticeGO", {50.0f, 50.0f}, {95.0f, 125.0f});
    upgradeNotice->SetSprite(Engine::Resources::Load<Engine::Sprite>("UpgradeShipWindow/SuccessLevelIcon"));
    upgradeNotice->SetPreserveAspect(true);
    tab->upgradeNoticeGO_ = upgradeNotice->GetGameObject();
    // The new-skin count sits at the top left, clear of the upgrade mark at the top right.
    UI::NumericNoticeView* notice = UI::NumericNoticeView::Create(root, {});
    if (auto* rect = notice->GetGameObject()->GetComponent<Engine::RectTransform>()) {
        // Both anchors are the parent's top left corner, so the offset (24, -24) moves the badge
        // 24 to the right and 24 down.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetAnchoredPosition({kNoticeInset, -kNoticeInset});
    }
    tab->numericNoticeView_ = notice;
    tab->selectButton_ = MenuTemplate::CreateButton(root, "SelectButton", {200.0f, 70.0f}, {0.0f, -120.0f});
    // The caption is a child of the select button, so hiding the button's object hides the caption
    // as well.
    MenuTemplate::CreateLocalizedLabel(tab->selectButton_->GetGameObject(), "Caption", {200.0f, 70.0f}, {},
                                       28, "ship_select");
    return root;
}

}  // namespace Ornavel::Menu::Ships
