/*
 * Builds the item tabs and keeps their look in step with ownership, the on state and the current
 * selection. Each kind's CreateTemplate assembles the objects and stores the item type, so Init
 * needs only a type id to load the picture. UpdateContent of a kind tab looks that id up in the
 * DataManager, hands the result to ShowOwned and then lets the base class show or hide the whole
 * object. Init has to run before UpdateContent, because the lookup uses the stored id. A tap on
 * the select button leaves as an event with the type id.
 */
#include "menu/economy/skins/SelectableTabButton.h"

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Menu::Customization {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* target = object.Get()) {
        target->SetActive(value);
    }
}

// ShowOwned is protected, so this free function can't name it. The kind tab names it through its
// own class and passes the member pointer, which can be called from here.
template <class Map>
void ShowOwnedOf(SelectableTabButton& tab, const Map& owned, void (SelectableTabButton::*show)(bool, bool)) {
    const auto* item = owned.Get(tab.TypeId());
    // A missing entry and an entry holding a null item both count as not owned, and IsNew is read
    // only when there is an item.
    const bool present = item != nullptr && *item != nullptr;
    (tab.*show)(present, present && (*item)->IsNew());
}

// The add callback attaches the concrete tab class, so the four kinds share this layout. The root
// is created without a parent.
Engine::GameObject* CreateTab(const char* name, E_ReceivedItemType type,
                              SelectableTabButton* (*add)(Engine::GameObject*)) {
    Engine::Image* back =
        Engine::UiBuilder::CreatePanel(nullptr, name, {240.0f, 240.0f}, Engine::Color::FromBytes(40, 60, 90));
    Engine::GameObject* root = back->GetGameObject();
    auto* button = root->AddComponent<Engine::Button>();
    button->SetTargetGraphic(back);
    SelectableTabButton* tab = add(root);
    tab->SetButton(button);
    tab->SetReceivedItemType(type);
    SelectableTabButton::Parts parts;
    parts.bgContiner = Engine::UiBuilder::CreateRect(root, "BgContiner", {220.0f, 220.0f});
    // Marks lie over the tab's button, so they take no raycasts, and they start hidden until the
    // tab's state is first applied.
    auto marker = [root](const char* markName, Engine::Vector2 size, Engine::Color color,
                         Engine::Vector2 at) {
        Engine::Image* image = Engine::UiBuilder::CreatePanel(root, markName, size, color, at);
        image->SetRaycastTarget(false);
        image->GetGameObject()->SetActive(false);
        return image->GetGameObject();
    };
    parts.activeGO = marker("ActiveGO", {240.0f, 240.0f}, Engine::Color::FromBytes(255, 255, 255, 60), {});
    parts.selectGO = marker("SelectGO", {240.0f, 240.0f}, Engine::Color::FromBytes(90, 200, 90, 90), {});
    parts.noticeGO =
        marker("NoticeGO", {40.0f, 40.0f}, Engine::Color::FromBytes(230, 40, 40), {100.0f, 100.0f});
    Engine::Button* select =
        Engine::UiBuilder::CreateButton(root, "SelectButton", "", {200.0f, 70.0f}, {0.0f, -90.0f});
    select->GetGameObject()->SetActive(false);
    parts.selectButton = select;
    tab->SetParts(parts);
    return root;
}

// Each instantiation is a plain function whose address fits the add parameter of CreateTab.
template <class T>
SelectableTabButton* AddTab(Engine::GameObject* root) {
    return root->AddComponent<T>();
}

}  // namespace

void SelectableTabButton::SetParts(const Parts& parts) {
    bgContiner_ = parts.bgContiner;
    selectButton_ = parts.selectButton;
    noticeGO_ = parts.noticeGO;
    activeGO_ = parts.activeGO;
    selectGO_ = parts.selectGO;
}

void SelectableTabButton::Start() {
    UI::TabButton::Start();
    if (Engine::Button* button = selectButton_.Get()) {
        button->onClick.Subscribe(this, &SelectableTabButton::SelectButton_OnClick);
    }
}

// The id is stored before the container check, so a tab without a container still reports its id
// and can look up its item.
void SelectableTabButton::Init(int typeId) {
    typeId_ = typeId;
    Engine::Transform* container = bgContiner_.Get();
    if (container == nullptr) {
        return;
    }
    const ReceivedItem item(receivedItemType_, typeId, 1);
    if (UI::ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(item, container)) {
        // The loaded view may bring a name label; the tab shows the picture without it.
        if (Engine::Text* name = view->NameText()) {
            name->GetGameObject()->SetActive(false);
        }
    }
}

// An off tab that is not selected shows none of the three parts. Turning it on shows the select
// button and activeGO_; once it is selected, on or off, only selectGO_ remains. An unavailable tab
// keeps its last look.
void SelectableTabButton::ApplyState() {
    if (!IsAvailable()) {
        return;
    }
    const bool selected = IsSelect();
    if (Engine::Button* button = selectButton_.Get()) {
        button->GetGameObject()->SetActive(IsOn() && !selected);
    }
    SetActive(selectGO_, selected);
    SetActive(activeGO_, IsOn() && !selected);
}

void SelectableTabButton::SetIsSelect(bool value) {
    isSelect_ = value;
    ApplyState();
}

// Visibility follows IsAvailable, so a kind tab has to call ShowOwned before it calls this.
void SelectableTabButton::UpdateContent() {
    UI::TabButton::UpdateContent();
    GetGameObject()->SetActive(IsAvailable());
}

// The notice mark is left alone for an item not owned, since UpdateContent then hides the whole
// tab.
void SelectableTabButton::ShowOwned(bool owned, bool isNew) {
    SetIsAvailable(owned);
    if (owned) {
        SetActive(noticeGO_, isNew);
    }
}

// The tab does not mark itself as selected here; that state changes only through SetIsSelect.
void SelectableTabButton::SelectButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onSelectButtonClicked.Raise(typeId_);
}

void FrameTabButton::UpdateContent() {
    ShowOwnedOf(*this, DataManager::Instance()->Frames(), &FrameTabButton::ShowOwned);
    SelectableTabButton::UpdateContent();
}

void ShellTabButton::UpdateContent() {
    ShowOwnedOf(*this, DataManager::Instance()->Shells(), &ShellTabButton::ShowOwned);
    SelectableTabButton::UpdateContent();
}

void EmotionTabButton::UpdateContent() {
    ShowOwnedOf(*this, DataManager::Instance()->Emotions(), &EmotionTabButton::ShowOwned);
    SelectableTabButton::UpdateContent();
}

void LocationTabButton::UpdateContent() {
    ShowOwnedOf(*this, DataManager::Instance()->Locations(), &LocationTabButton::ShowOwned);
    SelectableTabButton::UpdateContent();
}

// The type and the class in each of these calls must match: the type chooses the picture in Init,
// the class chooses the owned collection in UpdateContent.
Engine::GameObject* FrameTabButton::CreateTemplate() {
    return CreateTab("FrameTabButton", E_ReceivedItemType::Frame, &AddTab<FrameTabButton>);
}

Engine::GameObject* ShellTabButton::CreateTemplate() {
    return CreateTab("ShellTabButton", E_ReceivedItemType::Shell, &AddTab<ShellTabButton>);
}

Engine::GameObject* EmotionTabButton::CreateTemplate() {
    return CreateTab("EmotionTabButton", E_ReceivedItemType::Emotion, &AddTab<EmotionTabButton>);
}

Engine::GameObject* LocationTabButton::CreateTemplate() {
    return CreateTab("LocationTabButton", E_ReceivedItemType::Location, &AddTab<LocationTabButton>);
}

}  // namespace Ornavel::Menu::Customization
