/*
 * Builds folio tabs for one ship type from the data store and buys the selected folio through the
 * server. Show creates the tabs and ends in SelectStuff, which tab clicks also use; that switches
 * the tabs and hands on to ShowStuffPrice, which rebuilds the ingredient views, moves the tooltip
 * and sets the craft button. The tooltip texts, the refresh and the craft click share
 * selectedStuffTypeId_. After a successful request the store is changed first, and UpdateContent
 * then rereads it without rebuilding the views.
 */
#include "windows/inventory/CraftFolioWindow.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/behaviours/RectTransformExtensions.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectOffset.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/widgets/Button.h"
#include "network/NetworkController.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/look/Look.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/inventory/PriceStuffView.h"
#include "windows/rewards/CraftStuffTabButton.h"

namespace Ornavel::UI::Window {

using CraftFolio::PriceStuffView;
using SelectDraft::CraftStuffTabButton;

namespace {

// Counts as zero both when the store has no entry for the id and when the entry holds a null
// pointer.
int OwnedCount(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<Stuff>* entry = DataManager::Instance()->Stuffs().Get(stuffTypeId);
    return entry != nullptr && *entry != nullptr ? (*entry)->Count : 0;
}

// Returns a shared pointer of its own, or null for an id the catalogue does not have; callers test
// for null.
std::shared_ptr<StuffType> FindType(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<StuffType>* type = DataManager::Instance()->StuffTypes().Get(stuffTypeId);
    return type != nullptr ? *type : nullptr;
}

// With size control and forced expansion off, the children keep their own sizes and sit centred in
// the row.
Engine::HorizontalLayoutGroup* AddRow(Engine::GameObject* object, float spacing) {
    auto* layout = object->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    return layout;
}

}  // namespace

// Constructor and destructor are defined here, where the view classes that the header only
// forward-declares are complete types.
CraftFolioWindow::CraftFolioWindow() = default;
CraftFolioWindow::~CraftFolioWindow() = default;

void CraftFolioWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = craftButton_.Get()) {
        button->onClick.Subscribe(this, &CraftFolioWindow::CraftButton_OnClick);
    }
}

void CraftFolioWindow::Show(bool /*animation*/) {
    Base::Log::Warning("CraftFolioWindow", "Use another Show");
}

void CraftFolioWindow::Show(int shipTypeId, E_StuffTypeId selectedStuffTypeId, bool animation) {
    BaseWindow::Show(animation);
    std::vector<std::shared_ptr<FolioStuffType>> folios;
    for (const auto& [id, type] : DataManager::Instance()->StuffTypes()) {
        // The cast gives null for catalogue entries that are not folio types, so the null test
        // below has to come before the fields are read.
        auto folio = std::dynamic_pointer_cast<FolioStuffType>(type);
        if (folio != nullptr && folio->Group == E_StuffGroup::Folios &&
            std::find(folio->ShipTypeIds.begin(), folio->ShipTypeIds.end(), shipTypeId) !=
                folio->ShipTypeIds.end()) {
            folios.push_back(std::move(folio));
        }
    }
    // The stable sort keeps catalogue order among folios with equal Sort values.
    std::stable_sort(folios.begin(), folios.end(),
                     [](const auto& a, const auto& b) { return a->Sort < b->Sort; });
    Engine::RectTransform* group = stuffGroup_.Get();
    if (group != nullptr && stuffTabButtonTemplate_ != nullptr) {
        for (const std::shared_ptr<FolioStuffType>& folio : folios) {
            const E_StuffTypeId id = folio->StuffTypeId;
            auto* tab = stuffTabButtonTemplate_->Instantiate<CraftStuffTabButton>(group->GetGameObject());
            if (tab == nullptr) {
                continue;
            }
            const std::shared_ptr<Stuff>* owned = DataManager::Instance()->Stuffs().Get(id);
            // A folio with no store entry still gets a tab, fed with a fresh record of count 0.
            tab->Set(owned != nullptr ? *owned : std::make_shared<Stuff>(id, 0));
            // The index is the stuff id, not the tab's position in the row, because the click
            // handler below casts it straight back to an id.
            tab->SetIndex(static_cast<int>(id));
            tab->onClick.Subscribe([this](int index) { SelectStuff(static_cast<E_StuffTypeId>(index)); });
            craftStuffTabButtons_.Set(id, Engine::Ref<CraftStuffTabButton>(tab));
        }
        // The layout is forced now because SelectStuff below leads to the tooltip being placed
        // from a tab's position, which the row must have settled first.
        Core::RectTransformExtensions::ForceUpdateLayout(group);
    }
    // Until a folio is on show there is nothing to craft.
    if (Engine::Button* button = craftButton_.Get()) {
        button->SetInteractable(false);
    }
    // On a first opening with None, ShowStuffPrice returns at once because None is already the
    // selection, so the lock set just above is what keeps the craft button off.
    SelectStuff(selectedStuffTypeId);
}

// Each tab is told whether it is the chosen one, so the previous tab goes off in the same pass,
// and an id without a tab, such as None, turns them all off. Tapping the shown tab again sets it
// on again but rebuilds nothing.
void CraftFolioWindow::SelectStuff(E_StuffTypeId stuffTypeId) {
    for (const auto& [id, tab] : craftStuffTabButtons_) {
        if (CraftStuffTabButton* button = tab.Get()) {
            button->SetIsOn(id == stuffTypeId);
        }
    }
    ShowStuffPrice(stuffTypeId);
}

// Replaces the ingredient lines and the tooltip for a newly chosen folio. An unchanged id returns
// early, so changed stock for the same folio has to go through UpdateContent instead.
void CraftFolioWindow::ShowStuffPrice(E_StuffTypeId stuffTypeId) {
    if (stuffTypeId == selectedStuffTypeId_) {
        return;
    }
    priceStuffViews_.clear();
    Engine::RectTransform* lines = priceStuffGroup_.Get();
    if (lines != nullptr) {
        // Walking from the last child down keeps the remaining indices valid even if a destroyed
        // child leaves the list at once.
        for (int i = lines->GetGameObject()->GetChildCount() - 1; i >= 0; --i) {
            Engine::Destroy(lines->GetGameObject()->GetChild(i));
        }
    }
    // Stored before UpdateTooltip runs, because the tooltip takes its title and description from
    // this field and would otherwise describe the previous folio.
    selectedStuffTypeId_ = stuffTypeId;
    if (const Engine::Ref<CraftStuffTabButton>* tab = craftStuffTabButtons_.Get(stuffTypeId);
        tab != nullptr && *tab) {
        auto* rect = (*tab)->GetGameObject()->GetComponent<Engine::RectTransform>();
        UpdateTooltip((*tab)->GetTransform()->Position(), rect != nullptr ? rect->Size() : Engine::Vector2{});
    }
    const std::shared_ptr<StuffType> folio = FindType(stuffTypeId);
    bool shortage = false;
    if (folio != nullptr && lines != nullptr && priceStuffViewTemplate_ != nullptr) {
        // A copy is sorted, so the order of the catalogue's own price list stays untouched. Ids 7,
        // 30 and 12 come out as 30, 12, 7.
        std::vector<std::shared_ptr<Stuff>> price = folio->PriceBuy;
        std::stable_sort(price.begin(), price.end(), [](const auto& a, const auto& b) {
            return static_cast<int>(a->StuffTypeId) > static_cast<int>(b->StuffTypeId);
        });
        for (const std::shared_ptr<Stuff>& line : price) {
            const int owned = OwnedCount(line->StuffTypeId);
            // Checked before the view is created, so an ingredient counts even if its view cannot
            // be made. Owning 3 of 5 is a shortage, owning exactly 5 is not, and one short
            // ingredient is enough to lock crafting.
            shortage = shortage || owned < line->Count;
            auto* view = priceStuffViewTemplate_->Instantiate<PriceStuffView>(lines->GetGameObject());
            if (view == nullptr) {
                continue;
            }
            view->Init(line->StuffTypeId);
            view->UpdateContent(line->Count, owned);
            priceStuffViews_.emplace_back(view);
        }
    }
    if (Engine::Button* button = craftButton_.Get()) {
        button->SetInteractable(folio != nullptr && !shortage);
    }
}

// Places the tooltip under the given tab, with the arrow's height as the gap between them. The
// vertical sum works with centres: a tab at y 400 and 200 high, a tooltip 220 high and an arrow of
// 30 give 400 - (100 + 110 + 30) = 160, so the tooltip's top is at 270 and the tab's bottom at
// 300.
void CraftFolioWindow::UpdateTooltip(Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    Engine::RectTransform* tooltip = tooltipTransform_.Get();
    if (tooltip == nullptr) {
        return;
    }
    if (Engine::Text* text = tooltipTitleText_.Get()) {
        text->SetText(StuffTypeResources::GetGroupWithSubgroupName(selectedStuffTypeId_));
    }
    if (Engine::Text* text = tooltipDescriptionText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(
            "stuff_description_" + std::to_string(static_cast<int>(selectedStuffTypeId_))));
    }
    // The tooltip's height is read below, so the layout has to be brought up to date after the new
    // texts are in.
    Core::RectTransformExtensions::ForceUpdateLayout(tooltip);
    float arrowHeight = 0.0f;
    if (Engine::RectTransform* arrow = arrowTransform_.Get()) {
        arrow->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        arrow->SetPivot({0.5f, 0.0f});
        // The tooltip itself stays at x 0; the arrow alone follows the tab sideways.
        arrow->SetAnchoredPosition({targetPosition.x, ARROW_OFFSET_Y});
        arrowHeight = arrow->Size().y;
    }
    tooltip->SetPosition(
        {0.0f, targetPosition.y - (targetSize.y / 2.0f + tooltip->Size().y / 2.0f + arrowHeight), 0.0f});
}

void CraftFolioWindow::UpdateContent() {
    for (const auto& [id, tab] : craftStuffTabButtons_) {
        if (CraftStuffTabButton* button = tab.Get()) {
            button->UpdateContent();
        }
    }
    const std::shared_ptr<StuffType> folio = FindType(selectedStuffTypeId_);
    bool shortage = false;
    for (const Engine::Ref<PriceStuffView>& ref : priceStuffViews_) {
        PriceStuffView* view = ref.Get();
        if (view == nullptr || folio == nullptr || !folio->PriceBuyDictionary) {
            continue;
        }
        const std::shared_ptr<Stuff>* line = folio->PriceBuyDictionary->Get(view->GetStuffTypeId());
        // An ingredient missing from the dictionary counts as needing 0, so it cannot cause a
        // shortage.
        const int needed = line != nullptr && *line != nullptr ? (*line)->Count : 0;
        const int owned = OwnedCount(view->GetStuffTypeId());
        shortage = shortage || owned < needed;
        view->UpdateContent(needed, owned);
    }
    if (Engine::Button* button = craftButton_.Get()) {
        button->SetInteractable(folio != nullptr && !shortage);
    }
}

void CraftFolioWindow::CraftButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The click sound plays either way, but with no folio selected no request is started.
    if (selectedStuffTypeId_ == E_StuffTypeId::None) {
        return;
    }
    StartRoutine(Crafting(selectedStuffTypeId_));
}

// The id is taken by value, so the request and the later booking concern the same folio even if
// another tab is chosen during the wait.
Engine::Routine CraftFolioWindow::Crafting(E_StuffTypeId stuffTypeId) {
    const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request = Network::NetworkController::Instance()->BuyStuff(stuffTypeId, 1);
    co_await request;
    // The reference is tested again because the loading window may have gone while the routine was
    // suspended.
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        const Engine::Ref<ErrorWindow> error = WindowManager::Instance()->LoadWindow<ErrorWindow>();
        if (error) {
            // The close handler is attached before the error window is shown, and it holds a
            // reference so that it can check the window still exists.
            error->SubscribeCloseButtonClicked([error] {
                if (error) {
                    error->Hide(false);
                }
            });
            error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        }
        co_return;
    }
    DataManager::Instance()->BuyStuff(stuffTypeId, 1);
    // Has to follow the booking, since the tabs, the figures and the shortage test read the store.
    UpdateContent();
}

Engine::GameObject* CraftFolioWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("CraftFolioWindow");
    auto* window = root->AddComponent<CraftFolioWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1100.0f});
    window->stuffTabButtonTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/SelectDraft/CraftStuffTabButton",
        Ornavel::UI::Look::Dressed(&CraftStuffTabButton::CreateTemplate));
    window->priceStuffViewTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/CraftFolio/PriceStuffView", Ornavel::UI::Look::Dressed(&PriceStuffView::CreateTemplate));

    Engine::RectTransform* tabs =
        Engine::UiBuilder::CreateRect(panel, "StuffGroup", {940.0f, 240.0f}, {0.0f, 380.0f});
    AddRow(tabs->GetGameObject(), 10.0f);
    window->stuffGroup_ = tabs;

    Engine::RectTransform* lines =
        Engine::UiBuilder::CreateRect(panel, "PriceStuffGroup", {940.0f, 240.0f}, {0.0f, -220.0f});
    AddRow(lines->GetGameObject(), 20.0f);
    window->priceStuffGroup_ = lines;

    window->craftButton_ =
        WindowTemplate::CreateButton(panel, "CraftButton", "button_craft", {420.0f, 130.0f}, {0.0f, -450.0f});

    // The height starts at 0 and is left to the size fitter: padding 20 + 20, title 50, spacing 10
    // and description 120 make 220.
    Engine::Image* tooltip = Engine::UiBuilder::CreatePanel(
        panel, "Tooltip", {900.0f, 0.0f}, Engine::Color::FromBytes(30, 40, 60), {0.0f, 100.0f});
    tooltip->SetRaycastTarget(false);
    Engine::GameObject* tooltipObject = tooltip->GetGameObject();
    auto* layout = tooltipObject->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetPadding(Engine::RectOffset{20, 20, 20, 20});
    layout->SetSpacing(10.0f);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandHeight(false);
    tooltipObject->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    window->tooltipTransform_ = tooltip->GetRectTransform();
    Engine::Text* title =
        WindowTemplate::CreateLabel(tooltipObject, "TooltipTitleText", {860.0f, 50.0f}, {}, 36);
    title->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(50.0f);
    title->SetColor(Engine::Color::White());
    window->tooltipTitleText_ = title;
    Engine::Text* description =
        WindowTemplate::CreateLabel(tooltipObject, "TooltipDescriptionText", {860.0f, 120.0f}, {}, 28);
    description->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(120.0f);
    description->SetColor(Engine::Color::White());
    window->tooltipDescriptionText_ = description;
    Engine::Image* arrow = Engine::UiBuilder::CreatePanel(tooltipObject, "Arrow", {50.0f, 30.0f},
                                                          Engine::Color::FromBytes(30, 40, 60));
    arrow->SetRaycastTarget(false);
    // Kept out of the vertical layout, so the arrow takes up no line in the tooltip and
    // UpdateTooltip can position it freely.
    arrow->GetGameObject()->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    window->arrowTransform_ = arrow->GetRectTransform();

    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {440.0f, 490.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
