/*
 * Builds a skin card and fills it in two separate steps. `Create` makes the objects and hands them
 * to `SetParts`; a later `Set` writes sprites, name and colour into whichever parts are wired. The
 * `Skin` overload unpacks its three values and forwards them, so both overloads take the same
 * path. The card keeps references to its parts but nothing about the skin, so calling `Set` again
 * simply overwrites the previous skin.
 */
#include "ui/views/SkinView.h"

#include "data/ships/Skin.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "ui/views/SkinPropertiesView.h"

namespace Ornavel::Menu {

void SkinView::SetParts(Engine::Image* bgImage, Engine::Text* nameText, Engine::Image* iconImage,
                        SkinPropertiesView* skinPropertiesView) {
    bgImage_ = bgImage;
    nameText_ = nameText;
    iconImage_ = iconImage;
    skinPropertiesView_ = skinPropertiesView;
}

void SkinView::Set(int skinTypeId, E_SkinRarity skinRarity,
                   const std::vector<E_SkinPropertyType>& skinPropertyTypes) {
    // Each part is looked up and skipped on its own, so a card wired with only some of them still
    // draws the rest.
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetBg(skinRarity));
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(SkinTypeResources::GetName(skinTypeId));
        text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skinRarity));
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetSmallSprite(skinTypeId));
        // Has to follow `SetSprite`, because the native size is that of the sprite being shown;
        // the 300 by 300 from `Create` is only a starting size.
        image->SetNativeSize();
    }
    // On a card without the list the property types are dropped silently.
    if (SkinPropertiesView* properties = skinPropertiesView_.Get()) {
        properties->Set(skinPropertyTypes);
    }
}

void SkinView::Set(const Skin& skin) {
    Set(skin.TypeId(), skin.Rarity(), skin.PropertyTypes());
}

SkinView* SkinView::Create(Engine::GameObject* parent, bool withProperties) {
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(parent, "SkinView", {420.0f, 560.0f});
    bg->SetRaycastTarget(false);
    Engine::GameObject* card = bg->GetGameObject();
    auto* view = card->AddComponent<SkinView>();
    Engine::Text* name = Engine::UiBuilder::CreateText(card, "NameText", "", {400.0f, 70.0f}, 36);
    name->GetRectTransform()->SetAnchoredPosition({0.0f, 230.0f});
    name->SetRaycastTarget(false);
    Engine::RectTransform* iconRect =
        Engine::UiBuilder::CreateRect(card, "IconImage", {300.0f, 300.0f}, {0.0f, 40.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    SkinPropertiesView* properties = nullptr;
    if (withProperties) {
        Engine::RectTransform* propertiesRect =
            Engine::UiBuilder::CreateRect(card, "SkinPropertiesView", {400.0f, 160.0f}, {0.0f, -190.0f});
        properties = propertiesRect->GetGameObject()->AddComponent<SkinPropertiesView>();
        // The list and the no-properties text are siblings, so remaking the badges under the list
        // leaves the text alone.
        Engine::RectTransform* listRect =
            Engine::UiBuilder::CreateStretched(propertiesRect->GetGameObject(), "List");
        auto* list = listRect->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        Engine::Text* none = Engine::UiBuilder::CreateText(propertiesRect->GetGameObject(),
                                                           "NonePropertiesText", "", {400.0f, 60.0f}, 28);
        none->SetRaycastTarget(false);
        properties->SetParts(list, none->GetGameObject());
    }
    view->SetParts(bg, name, icon, properties);
    return view;
}

}  // namespace Ornavel::Menu
