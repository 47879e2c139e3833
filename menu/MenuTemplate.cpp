/*
 * Shared building blocks from which menu pages put together their templates: an unparented
 * stretched root, buttons without a caption, and a tab group. The tab group does the most: it lays
 * out a row of buttons, moves pages that are already built under its own node, and hands both to
 * the group as maps keyed by the same index. That common index is what ties a button to its page.
 */
#include "menu/MenuTemplate.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/Page.h"
#include "ui/PageTabGroup.h"
#include "ui/TabButton.h"

namespace Ornavel::Menu::MenuTemplate {

Engine::GameObject* CreatePageRoot(const std::string& name) {
    return Engine::UiBuilder::CreateStretched(nullptr, name)->GetGameObject();
}

Engine::Button* CreateButton(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                             Engine::Vector2 position) {
    return Engine::UiBuilder::CreateButton(parent, name, "", size, position);
}

Engine::Button* CreateBackButton(Engine::GameObject* page) {
    return CreateButton(page, "BackButton", {140.0f, 140.0f}, {-440.0f, 820.0f});
}

UI::PageTabGroup* CreatePageTabGroup(Engine::GameObject* page,
                                     const std::vector<std::pair<std::string, Engine::GameObject*>>& tabs,
                                     int defaultTabIndex) {
    Engine::GameObject* root = Engine::UiBuilder::CreateStretched(page, "Tabs")->GetGameObject();
    auto* group = root->AddComponent<UI::PageTabGroup>();
    group->SetIsAutoInit(false);
    group->SetDefaultTabIndex(defaultTabIndex);
    Engine::GameObject* buttons =
        Engine::UiBuilder::CreateRect(root, "TabButtons", {1080.0f, 120.0f}, {0.0f, 740.0f})->GetGameObject();
    Engine::GameObject* pages = Engine::UiBuilder::CreateStretched(root, "TabPages")->GetGameObject();
    UI::TabGroup::TabButtonMap buttonMap;
    UI::PageTabGroup::PageMap pageMap;
    // The row's 1080 units are shared equally. Three tabs give a width of 360 and centres at -360,
    // 0 and 360. An empty list divides by 1 instead of 0 and leaves both maps empty.
    const float width = 1080.0f / static_cast<float>(tabs.empty() ? 1 : tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const int index = static_cast<int>(i);
        Engine::Button* button = CreateButton(buttons, tabs[i].first, {width, 120.0f},
                                              {-540.0f + width * (static_cast<float>(i) + 0.5f), 0.0f});
        auto* tab = button->GetGameObject()->AddComponent<UI::TabButton>();
        tab->SetButton(button);
        buttonMap.Set(index, Engine::Ref<UI::TabButton>(tab));
        // The page leaves its former parent here, so each entry must hold an existing object; it
        // is dereferenced without a check.
        tabs[i].second->SetParent(pages, false);
        pageMap.Set(index, Engine::Ref<UI::Page>(tabs[i].second->GetComponent<UI::Page>()));
    }
    group->SetTabButtons(buttonMap);
    group->SetPages(pageMap);
    return group;
}

}  // namespace Ornavel::Menu::MenuTemplate
