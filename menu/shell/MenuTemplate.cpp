/*
 * Small builders from which the menu's templates are put together: page roots, buttons, labels,
 * images, stat rows and tab groups. Each creates its objects through UiBuilder, wires the
 * components on them and returns a raw pointer, and the larger builders call the smaller ones.
 * Labels, images and bars are taken out of raycasting, so a tap on them reaches the button
 * beneath. Sizes and positions are fixed numbers for a layout 1080 units wide, with x counted from
 * the centre.
 */
#include "menu/shell/MenuTemplate.h"

#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/pages/Page.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/TabButton.h"
#include "ui/views/ShipStatView.h"

namespace Ornavel::Menu::MenuTemplate {

// The root has no parent yet; it is attached later, as CreatePageTabGroup does with its pages.
Engine::GameObject* CreatePageRoot(const std::string& name) {
    return Engine::UiBuilder::CreateStretched(nullptr, name)->GetGameObject();
}

// The caption is left empty, so any text or picture has to be added by the caller.
Engine::Button* CreateButton(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                             Engine::Vector2 position) {
    return Engine::UiBuilder::CreateButton(parent, name, "", size, position);
}

Engine::Text* CreateLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                          Engine::Vector2 position, int fontSize) {
    Engine::Text* text = Engine::UiBuilder::CreateText(parent, name, "", size, fontSize);
    // CreateText takes no position, so it is set afterwards.
    text->GetRectTransform()->SetAnchoredPosition(position);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

Engine::Text* CreateLocalizedLabel(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                                   Engine::Vector2 position, int fontSize, const std::string& localizedKey) {
    Engine::Text* text = CreateLabel(parent, name, size, position, fontSize);
    text->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(localizedKey);
    return text;
}

Engine::Image* CreateImage(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                           Engine::Vector2 position) {
    // White leaves the colours of a sprite set later unchanged. Note the order here: the colour
    // comes before the position.
    Engine::Image* image =
        Engine::UiBuilder::CreatePanel(parent, name, size, Engine::Color::White(), position);
    image->SetRaycastTarget(false);
    return image;
}

namespace {

// A transparent track with a coloured fill of the same size as its child; the view receives both
// rects. In a 900 by 70 row the bar spans y from -33 to -7, just under the label, whose lower edge
// is at -6.
UI::ProgressFillView* CreateBar(Engine::GameObject* row, const char* name, Engine::Color color) {
    Engine::Image* back =
        Engine::UiBuilder::CreatePanel(row, name, {520.0f, 26.0f}, Engine::Color::Clear(), {100.0f, -20.0f});
    back->SetRaycastTarget(false);
    Engine::Image* fill =
        Engine::UiBuilder::CreatePanel(back->GetGameObject(), "Fill", {520.0f, 26.0f}, color);
    fill->SetRaycastTarget(false);
    auto* bar = back->GetGameObject()->AddComponent<UI::ProgressFillView>();
    bar->SetParts(back->GetRectTransform(), fill->GetRectTransform(), false);
    return bar;
}

}  // namespace

UI::ShipStatView* CreateStatRow(Engine::GameObject* parent, const std::string& name,
                                Engine::Vector2 position) {
    Engine::GameObject* row =
        Engine::UiBuilder::CreateRect(parent, name, {900.0f, 70.0f}, position)->GetGameObject();
    UI::ProgressFillView* bar = CreateBar(row, "Bar", Engine::Color::FromBytes(255, 200, 40, 255));
    auto* view = row->AddComponent<UI::ShipStatView>();
    view->SetParts(CreateLabel(row, "StatText", {300.0f, 40.0f}, {-300.0f, 14.0f}, 30), bar);
    return view;
}

UI::ShipChangeStatView* CreateChangeStatRow(Engine::GameObject* parent, const std::string& name,
                                            Engine::Vector2 position) {
    Engine::GameObject* row =
        Engine::UiBuilder::CreateRect(parent, name, {900.0f, 70.0f}, position)->GetGameObject();
    // Made before the yellow bar, at the same place, so it lies beneath and shows only where it
    // reaches further. With 0.4 before and 0.6 after, the green part is 0.2 of 520, or 104 units.
    // Swapping the two calls would hide the yellow bar whenever the new value is higher.
    UI::ProgressFillView* after = CreateBar(row, "AfterBar", Engine::Color::FromBytes(0, 255, 0, 255));
    UI::ProgressFillView* before = CreateBar(row, "Bar", Engine::Color::FromBytes(255, 200, 40, 255));
    auto* view = row->AddComponent<UI::ShipChangeStatView>();
    view->SetParts(CreateLabel(row, "StatText", {300.0f, 40.0f}, {-300.0f, 14.0f}, 30), before);
    view->SetChangeParts(CreateLabel(row, "AddText", {200.0f, 40.0f}, {300.0f, 14.0f}, 30), after);
    return view;
}

Engine::Button* CreateBackButton(Engine::GameObject* page) {
    return CreateButton(page, "BackButton", {140.0f, 140.0f}, {-440.0f, 820.0f});
}

// Each tab pairs a button name with a page object, which must not be null and should carry a Page
// component. The objects are moved out of their current parent into TabPages.
UI::PageTabGroup* CreatePageTabGroup(Engine::GameObject* page,
                                     const std::vector<std::pair<std::string, Engine::GameObject*>>& tabs,
                                     int defaultTabIndex) {
    Engine::GameObject* root = Engine::UiBuilder::CreateStretched(page, "Tabs")->GetGameObject();
    auto* group = root->AddComponent<UI::PageTabGroup>();
    // Switched off because the group has no buttons or pages until the end of this function.
    group->SetIsAutoInit(false);
    group->SetDefaultTabIndex(defaultTabIndex);
    Engine::GameObject* buttons =
        Engine::UiBuilder::CreateRect(root, "TabButtons", {1080.0f, 120.0f}, {0.0f, 740.0f})->GetGameObject();
    Engine::GameObject* pages = Engine::UiBuilder::CreateStretched(root, "TabPages")->GetGameObject();
    UI::TabGroup::TabButtonMap buttonMap;
    UI::PageTabGroup::PageMap pageMap;
    // An empty list counts as one tab, which avoids dividing by zero.
    const float width = 1080.0f / static_cast<float>(tabs.empty() ? 1 : tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const int index = static_cast<int>(i);
        // The half step centres each button in its share of the row: three tabs are 360 wide, with
        // centres at -360, 0 and 360.
        Engine::Button* button = CreateButton(buttons, tabs[i].first, {width, 120.0f},
                                              {-540.0f + width * (static_cast<float>(i) + 0.5f), 0.0f});
        auto* tab = button->GetGameObject()->AddComponent<UI::TabButton>();
        tab->SetButton(button);
        buttonMap.Set(index, Engine::Ref<UI::TabButton>(tab));
        tabs[i].second->SetParent(pages, false);
        // The same index is the key in both maps, and that is what ties a button to its page.
        pageMap.Set(index, Engine::Ref<UI::Page>(tabs[i].second->GetComponent<UI::Page>()));
    }
    group->SetTabButtons(buttonMap);
    group->SetPages(pageMap);
    return group;
}

}  // namespace Ornavel::Menu::MenuTemplate
