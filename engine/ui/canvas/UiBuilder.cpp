/*
 * Builds the larger controls out of the smaller ones: CreateRect and CreateStretched make an
 * object with a RectTransform, CreatePanel puts an image on such an object, and buttons, input
 * fields and scroll views start from a panel and add stretched children. Object creation,
 * parenting and component wiring happen at once, and nothing is kept here between calls. What
 * comes back is the main component, through which the caller reaches the object and its children.
 */
#include "engine/ui/canvas/UiBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace Engine {

namespace {

// The cast is unchecked, so the object must have been made with CreateWith<RectTransform>, as in
// the calls below; an object with a plain transform must not be passed in.
RectTransform* RectOf(GameObject* object) {
    return static_cast<RectTransform*>(object->GetTransform());
}

}  // namespace

Canvas* UiBuilder::CreateCanvas(std::string name, int sortingOrder) {
    GameObject* object = GameObject::CreateWith<RectTransform>(std::move(name));
    object->AddComponent<CanvasScaler>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<GraphicRaycaster>();
    return canvas;
}

EventSystem* UiBuilder::CreateEventSystem(std::string name) {
    return GameObject::Create(std::move(name))->AddComponent<EventSystem>();
}

RectTransform* UiBuilder::CreateRect(GameObject* parent, std::string name, Vector2 size, Vector2 position) {
    RectTransform* rect = RectOf(GameObject::CreateWith<RectTransform>(std::move(name), parent));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* UiBuilder::CreateStretched(GameObject* parent, std::string name) {
    RectTransform* rect = RectOf(GameObject::CreateWith<RectTransform>(std::move(name), parent));
    // With the anchors on the parent's opposite corners, the size delta counts as the difference
    // from the parent's size, so zero fills the parent and keeps filling it when it is resized.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Image* UiBuilder::CreatePanel(GameObject* parent, std::string name, Vector2 size, Color color,
                              Vector2 position) {
    Image* image =
        CreateRect(parent, std::move(name), size, position)->GetGameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UiBuilder::CreateText(GameObject* parent, std::string name, std::string text, Vector2 size,
                            int fontSize) {
    Text* label = CreateRect(parent, std::move(name), size)->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetText(std::move(text));
    // The label opts out of raycasts, so a press on it goes to whatever graphic lies beneath.
    label->SetRaycastTarget(false);
    return label;
}

Button* UiBuilder::CreateButton(GameObject* parent, std::string name, std::string label, Vector2 size,
                                Vector2 position) {
    Image* image = CreatePanel(parent, std::move(name), size, Color::White(), position);
    GameObject* object = image->GetGameObject();
    auto* button = object->AddComponent<Button>();
    // The panel's image does two jobs: it is the button's background and the graphic the button
    // acts on.
    button->SetTargetGraphic(image);
    Text* text = CreateStretched(object, "Text")->GetGameObject()->AddComponent<Text>();
    text->SetText(std::move(label));
    text->SetFontSize(30);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::Black());
    text->SetRaycastTarget(false);
    return button;
}

InputField* UiBuilder::CreateInputField(GameObject* parent, std::string name, Vector2 size,
                                        std::string placeholder) {
    Image* image = CreatePanel(parent, std::move(name), size);
    GameObject* object = image->GetGameObject();
    auto* field = object->AddComponent<InputField>();
    field->SetTargetGraphic(image);
    // Both labels stretch over the same area of the field, and they are handed to it once both
    // exist. Font size and alignment keep the defaults of Text, unlike in CreateButton.
    Text* text = CreateStretched(object, "Text")->GetGameObject()->AddComponent<Text>();
    text->SetColor(Color::Black());
    text->SetRaycastTarget(false);
    Text* hint = CreateStretched(object, "Placeholder")->GetGameObject()->AddComponent<Text>();
    hint->SetText(std::move(placeholder));
    hint->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    hint->SetRaycastTarget(false);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    return field;
}

ScrollRect* UiBuilder::CreateScrollView(GameObject* parent, std::string name, Vector2 size, bool vertical) {
    Image* background = CreatePanel(parent, std::move(name), size, Color(1, 1, 1, 0.1f));
    GameObject* object = background->GetGameObject();
    auto* scroll = object->AddComponent<ScrollRect>();
    // Exactly one axis scrolls, and the content below is anchored to match it.
    scroll->SetHorizontal(!vertical);
    scroll->SetVertical(vertical);

    RectTransform* viewport = CreateStretched(object, "Viewport");
    viewport->GetGameObject()->AddComponent<Image>();
    // UiRenderer skips the graphics of a mask that hides its own, yet still brackets the children
    // with it, so the viewport clips without showing its image.
    viewport->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);

    RectTransform* content =
        RectOf(GameObject::CreateWith<RectTransform>("Content", viewport->GetGameObject()));
    auto* fitter = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    if (vertical) {
        // Anchored along the viewport's top edge with the pivot in the middle of its own top edge:
        // the width follows the viewport and extra height extends downwards. Three rows 100 tall,
        // with no spacing or padding, make the content 300 tall.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        // Rows keep the height they were given instead of being stretched to share the content's
        // height, which itself has to follow from the rows.
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    } else {
        // The same arrangement turned on its side: anchored along the left edge, as tall as the
        // viewport, growing to the right.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        auto* group = content->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetChildControlWidth(false);
        group->SetChildForceExpandWidth(false);
        fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    return scroll;
}

// A null component or one without a RectTransform ends in ScreenCenter's null case and yields (0,
// 0), which a caller can't tell from a rectangle centred on that point.
Vector2 UiBuilder::ScreenPointOf(const Component* component) {
    const auto* rect =
        component != nullptr ? dynamic_cast<const RectTransform*>(component->GetTransform()) : nullptr;
    return RectTransformUtility::ScreenCenter(rect);
}

}  // namespace Engine
