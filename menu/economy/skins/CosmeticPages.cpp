/*
 * Fills the four cosmetic tab pages from the data store and clears their new-item marks there. A
 * small struct per kind supplies the owned items, the current one and the call that handles a new
 * item, and the shared templates work through that struct. ORNAVEL_KIND_PAGE then produces the
 * methods of each page class, which wrap the base page's Show, Hide and tap handling. Show
 * rebuilds the tabs before the base refreshes them, and a tap clears the item's mark before the
 * base passes the tap on.
 */
#include "menu/economy/skins/CosmeticPages.h"

#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/pages/SelectableTabGroup.h"
#include "ui/pages/TabButton.h"

namespace Ornavel::Menu {

namespace {

// What a kind page reads and does, by kind.
struct FrameKind {
    // These three names are all the templates below ask of a kind, so a further kind has to offer
    // the same ones. Owned and Current return references, so reading them copies neither the map
    // nor the pointer.
    static const auto& Owned() { return DataManager::Instance()->Frames(); }
    static const auto& Current() { return DataManager::Instance()->CurrFrame(); }
    static void SelectNew(const std::shared_ptr<Frame>& item) {
        DataManager::Instance()->SelectNewFrame(item);
    }
};
struct ShellKind {
    static const auto& Owned() { return DataManager::Instance()->Shells(); }
    static const auto& Current() { return DataManager::Instance()->CurrShell(); }
    static void SelectNew(const std::shared_ptr<Shell>& item) {
        DataManager::Instance()->SelectNewShell(item);
    }
};
struct EmotionKind {
    static const auto& Owned() { return DataManager::Instance()->Emotions(); }
    static const auto& Current() { return DataManager::Instance()->CurrEmotion(); }
    static void SelectNew(const std::shared_ptr<Emotion>& item) {
        DataManager::Instance()->SelectNewEmotion(item);
    }
};
struct LocationKind {
    static const auto& Owned() { return DataManager::Instance()->Locations(); }
    static const auto& Current() { return DataManager::Instance()->CurrLocation(); }
    static void SelectNew(const std::shared_ptr<Location>& item) {
        DataManager::Instance()->SelectNewLocation(item);
    }
};

// Compares the number of tabs with the number of owned items: 5 owned against 3 tabs clears the 3,
// creates 5 in the map's order and selects the current one. A null group counts as 0 tabs. With
// equal counts nothing is touched, the selection included.
template <class Kind>
void RebuildIfChanged(UI::SelectableTabGroup* group, auto&& clear, auto&& create, auto&& select) {
    const auto& owned = Kind::Owned();
    const std::size_t tabs = group != nullptr ? group->TabButtons().Count() : 0;
    if (owned.Count() == tabs) {
        return;
    }
    clear();
    for (const auto& [typeId, item] : owned) {
        create(typeId);
    }
    // Has to follow the creation loop, since the tab to select must exist by then. With no current
    // item the step is skipped.
    if (const auto& current = Kind::Current()) {
        select(current->Type()->Id);
    }
}

// The marked items are copied into a list first and handled in a second loop, so whatever
// SelectNew changes in the store can't upset the walk over the owned map. Null items are passed
// over.
template <class Kind>
void ClearNewMarks() {
    // Owned() yields a const reference, which has no nested types, so decay_t strips it before
    // mapped_type is read.
    std::vector<typename std::decay_t<decltype(Kind::Owned())>::mapped_type> fresh;
    for (const auto& [typeId, item] : Kind::Owned()) {
        if (item != nullptr && item->IsNew()) {
            fresh.push_back(item);
        }
    }
    for (const auto& item : fresh) {
        Kind::SelectNew(item);
    }
}

// Returns early for a type id that isn't owned, a null item or one without the mark, so SelectNew
// is called only for an item still marked new. Only the tapped tab is redrawn, and only after that
// call.
template <class Kind>
void ClearNewMark(UI::SelectableTabGroup* group, int typeId) {
    const auto* item = Kind::Owned().Get(typeId);
    if (item == nullptr || *item == nullptr || !(*item)->IsNew()) {
        return;
    }
    Kind::SelectNew(*item);
    if (UI::TabButton* tab = group != nullptr ? group->GetTabButton(typeId) : nullptr) {
        tab->UpdateContent();
    }
}

// The page class comes in through the add function, since the rest of the tree is built alike for
// each kind. The result has a scroll view, a grid and a tab group but no tabs yet; those are made
// from the owned items in Show.
Engine::GameObject* CreateKindPage(const std::string& name,
                                   PageWithSelectableTabGroup* (*add)(Engine::GameObject*),
                                   const std::string& tabTemplate) {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot(name);
    PageWithSelectableTabGroup* page = add(root);
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "ScrollView", {560.0f, 1300.0f});
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({240.0f, -120.0f});
    if (Engine::RectTransform* content = scroll->Content()) {
        content->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    }
    page->SetScrollRect(scroll);
    auto* group = root->AddComponent<UI::SelectableTabGroup>();
    group->SetIsAutoInit(false);
    page->SetTabGroup(group);
    page->SetSelectableTabButtonPrefab(
        Engine::Resources::Load<Engine::Template>(std::string(MenuTemplate::kFolder) + "/" + tabTemplate));
    return root;
}

// Gives each page class a plain function with one common signature, so its address can be passed
// to CreateKindPage.
template <class T>
PageWithSelectableTabGroup* AddPage(Engine::GameObject* root) {
    return root->AddComponent<T>();
}

}  // namespace

// Defines the four methods PAGE declares. The order inside them matters: tabs are rebuilt before
// the base Show so that its refresh reaches them, and a tap clears the mark before the base raises
// onTabButtonClicked. The index of a tap is the type id the tab was created with. #PAGE turns the
// class name into the name of the root object.
#define ORNAVEL_KIND_PAGE(PAGE, KIND, TAB)                                                     \
    void PAGE::Show() {                                                                        \
        RebuildIfChanged<KIND>(                                                                \
            GetTabGroup(), [this] { ClearTabs(); }, [this](int typeId) { CreateTab(typeId); }, \
            [this](int typeId) { SetSelectTab(typeId); });                                     \
        PageWithSelectableTabGroup::Show();                                                    \
    }                                                                                          \
    void PAGE::Hide() {                                                                        \
        PageWithSelectableTabGroup::Hide();                                                    \
        ClearNewMarks<KIND>();                                                                 \
    }                                                                                          \
    void PAGE::TabButton_OnClick(int index) {                                                  \
        ClearNewMark<KIND>(GetTabGroup(), index);                                              \
        PageWithSelectableTabGroup::TabButton_OnClick(index);                                  \
    }                                                                                          \
    Engine::GameObject* PAGE::CreateTemplate() {                                               \
        return CreateKindPage(#PAGE, &AddPage<PAGE>, TAB);                                     \
    }

ORNAVEL_KIND_PAGE(FramePage, FrameKind, "FrameTabButton")
ORNAVEL_KIND_PAGE(ShellPage, ShellKind, "ShellTabButton")
ORNAVEL_KIND_PAGE(EmotionPage, EmotionKind, "EmotionTabButton")
ORNAVEL_KIND_PAGE(LocationPage, LocationKind, "LocationTabButton")

#undef ORNAVEL_KIND_PAGE

}  // namespace Ornavel::Menu
