/*
 * Joins the tab buttons to the scroll view that holds the pages, and builds the bar itself. A tap
 * only asks the scroll view for a page; the lit button changes when the scroll view reports its
 * page, so taps and swipes end in the same SelectButton call. The highlight takes its x from a
 * curve over the scroll position, which CreateTemplate builds from the button layout. Buttons,
 * scroll view, highlight and curve have to be set before Start, which subscribes to what it finds
 * then.
 */
#include "menu/bars/BottomMenu.h"

#include <string>
#include <string_view>

#include "core/AudioManager.h"
#include "core/localization/LocalizedText.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/bars/BottomMenuTabButton.h"
#include "menu/pages/MainPage.h"
#include "ui/notices/NoticeView.h"
#include "ui/pages/PaginalScrollRect.h"
#include "ui/pages/TabButton.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu {

void BottomMenu::SetPaginalScrollRect(UI::PaginalScrollRect* scroll) {
    paginalScrollRect_ = Engine::Ref<UI::PaginalScrollRect>(scroll);
}

void BottomMenu::SetSelectBgRT(Engine::RectTransform* rect) {
    selectBgRT_ = Engine::Ref<Engine::RectTransform>(rect);
}

// Each button gets its place in the list as its index, and the click handler uses that number as
// the page index, so list order and page order must agree. Empty references are skipped but still
// use up their index.
void BottomMenu::Start() {
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) {
        if (UI::TabButton* button = tabButtons_[i].Get()) {
            button->SetIndex(static_cast<int>(i));
            button->onClick.Subscribe(this, &BottomMenu::TabButton_OnClick);
        }
    }
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->onPageChanged.Subscribe(this, &BottomMenu::PaginalScrollRect_OnPageChanged);
        scroll->onValueChanged.Subscribe(this, &BottomMenu::PaginalScrollRect_OnValueChanged);
    }
    // The laid-out position is copied before the first move, because the scroll handler replaces
    // only x. Without this step the highlight would jump to whatever y and z the member held
    // before.
    if (Engine::RectTransform* rect = selectBgRT_.Get()) {
        selectBgPosition_ = rect->LocalPosition();
    }
    // Puts the highlight in place for the current scroll position without waiting for the first
    // scroll event.
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        PaginalScrollRect_OnValueChanged(scroll->NormalizedPosition());
    }
}

void BottomMenu::PaginalScrollRect_OnValueChanged(Engine::Vector2 value) {
    // Only the horizontal part counts: the curve has its keys between 0, the first page, and 1,
    // the last.
    selectBgPosition_.x = selectAnimationCurve_.Evaluate(value.x);
    if (Engine::RectTransform* rect = selectBgRT_.Get()) {
        rect->SetLocalPosition(selectBgPosition_);
    }
}

// The other buttons go off before the chosen one goes on. An index outside the list, such as -1,
// leaves all of them off.
void BottomMenu::SelectButton(int index) {
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) {
        if (UI::TabButton* button = tabButtons_[i].Get(); button != nullptr && static_cast<int>(i) != index) {
            button->SetIsOn(false);
        }
    }
    if (index >= 0 && index < static_cast<int>(tabButtons_.size())) {
        if (UI::TabButton* button = tabButtons_[static_cast<std::size_t>(index)].Get()) {
            button->SetIsOn(true);
        }
    }
}

void BottomMenu::Show() {
    GetGameObject()->SetActive(true);
}

void BottomMenu::Hide() {
    GetGameObject()->SetActive(false);
}

void BottomMenu::TabButton_OnClick(int index) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Listeners hear of the tap before the scroll starts. The lit button is left alone here, since
    // it changes through PaginalScrollRect_OnPageChanged.
    onTabButtonClicked.Raise(index);
    if (UI::PaginalScrollRect* scroll = paginalScrollRect_.Get()) {
        scroll->ShowPage(index, true);
    }
}

void BottomMenu::PaginalScrollRect_OnPageChanged(int pageIndex) {
    SelectButton(pageIndex);
}

namespace {

// The badge kinds of a bottom button; the home button has none, its menu button carries them.
std::vector<E_NoticeType> ButtonNoticeTypes(std::string_view buttonName) {
    // These names have to match the entries of MainPage::kButtonNames. A name that matches none
    // falls through to the empty list, and its button is then built without a badge.
    if (buttonName == "StoreButton") {
        return {E_NoticeType::AdsProductAvailable};
    }
    if (buttonName == "ShipsButton") {
        return {E_NoticeType::AllShipsSkinNew, E_NoticeType::SelectShipCanCreate,
                E_NoticeType::SelectShipCanUpgrade};
    }
    if (buttonName == "InventoryButton") {
        return {E_NoticeType::ChestAvailable, E_NoticeType::StuffNew, E_NoticeType::ChestNew};
    }
    if (buttonName == "QuestsButton") {
        return {E_NoticeType::DailyQuestComplete, E_NoticeType::AchievementComplete};
    }
    return {};
}

}  // namespace

// Children are created from back to front: the highlight comes before the group of buttons, so it
// is drawn behind them. The names and caption keys are read from MainPage by the same index, so
// both arrays there must keep the same order, with a key for each name.
Engine::GameObject* BottomMenu::CreateTemplate() {
    const std::vector<const char*> buttonNames(std::begin(MainPage::kButtonNames),
                                               std::end(MainPage::kButtonNames));
    const int lit = MainPage::kHomePageIndex;
    Engine::RectTransform* rootRect = Engine::UiBuilder::CreateRect(nullptr, "BottomMenu", {1080.0f, 190.0f});
    // The anchors span the parent's bottom edge, so a width delta of 0 means the full width. The
    // offset of 95 is half of the height of 190, which sets the bar's lower edge on that of the
    // parent when the pivot is centred.
    rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rootRect->SetSizeDelta({0.0f, 190.0f});
    rootRect->SetAnchoredPosition({0.0f, 95.0f});
    Engine::GameObject* root = rootRect->GetGameObject();
    // The main page shows it.
    root->SetActive(false);
    auto* menu = root->AddComponent<BottomMenu>();
    // The bar is one panel; the lit button's tab slides under its button.
    auto* bar = root->AddComponent<Engine::Image>();
    bar->SetRaycastTarget(false);
    UI::Look::SetSliced(bar, UI::Look::kPanelSprite);
    Engine::Image* select = Engine::UiBuilder::CreatePanel(root, "SelectBg", {280.0f, 170.0f});
    select->SetRaycastTarget(false);
    UI::Look::SetSliced(select, "UI/Tab_On");
    menu->SetSelectBgRT(select->GetGameObject()->GetComponent<Engine::RectTransform>());
    Engine::GameObject* group = Engine::UiBuilder::CreateStretched(root, "Group")->GetGameObject();
    // One equal slot per button: five names would give a step of 216 and centres from -432 to 432.
    // With no names the divisor is 1 and the loops below do nothing.
    const float step = 1080.0f / static_cast<float>(buttonNames.empty() ? 1 : buttonNames.size());
    std::vector<Engine::Ref<UI::TabButton>> buttons;
    for (std::size_t i = 0; i < buttonNames.size(); ++i) {
        const float x = -540.0f + step * (static_cast<float>(i) + 0.5f);
        Engine::Button* button =
            Engine::UiBuilder::CreateButton(group, buttonNames[i], "", {200.0f, 170.0f}, {x, 0.0f});
        // The button takes taps over its whole tab; the bar and the lit tab are what is seen.
        if (auto* target = dynamic_cast<Engine::Image*>(button->TargetGraphic())) {
            target->SetColor(Engine::Color::Clear());
        }
        auto* tab = button->GetGameObject()->AddComponent<BottomMenuTabButton>();
        tab->SetButton(button);
        Engine::Image* icon =
            Engine::UiBuilder::CreatePanel(button->GetGameObject(), "Icon", {110.0f, 110.0f}, Engine::Color::White(),
                                           {0.0f, 22.0f});
        icon->SetRaycastTarget(false);
        // "StoreButton" shows "Icons/Tab_Store".
        std::string iconName = buttonNames[i];
        // A name without this ending is used whole as the icon name.
        if (iconName.ends_with("Button")) {
            iconName.resize(iconName.size() - std::string_view("Button").size());
        }
        icon->SetSprite(Engine::Resources::Load<Engine::Sprite>("Icons/Tab_" + iconName));
        icon->SetPreserveAspect(true);
        tab->SetIconImage(icon);
        // Relies on CreateButton having made a child called "Text" with a text component; the
        // chain has no null checks.
        Engine::Text* caption = button->GetGameObject()
                                    ->GetTransform()
                                    ->Find("Text")
                                    ->GetGameObject()
                                    ->GetComponent<Engine::Text>();
        caption->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey(
            MainPage::kButtonTextKeys[i]);
        // The caption under the icon, not across it.
        if (Engine::RectTransform* captionRect = caption->GetRectTransform()) {
            // Clear of the lit tab's rim at the bottom.
            captionRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.34f});
            captionRect->SetOffsetMin({4.0f, 14.0f});
            captionRect->SetOffsetMax({-4.0f, 0.0f});
        }
        tab->SetNameText(caption);
        // This records the state; the tab's own Start reads it later and applies the matching
        // look.
        tab->SetIsOn(static_cast<int>(i) == lit);
        if (const std::vector<E_NoticeType> kinds = ButtonNoticeTypes(buttonNames[i]); !kinds.empty()) {
            UI::NumericNoticeView::Create(button->GetGameObject(), kinds);
        }
        buttons.emplace_back(tab);
    }
    menu->SetTabButtons(std::move(buttons));
    // The highlight rests under the lit button: straight segments through each button's x at
    // the scroll position of its page.
    std::vector<Engine::Keyframe> keys;
    // The slope is the distance between the first and last centre, covered while the scroll goes
    // from 0 to 1. Five buttons give 216 * 4 = 864, with keys at 0, 0.25, 0.5, 0.75 and 1. As both
    // tangents of each key equal this slope, the curve runs straight between keys. A single button
    // gets one key at 0 and no slope.
    const float slope = step * static_cast<float>(buttonNames.size() > 1 ? buttonNames.size() - 1 : 0);
    for (std::size_t i = 0; i < buttonNames.size(); ++i) {
        const float at = buttonNames.size() > 1
                             ? static_cast<float>(i) / static_cast<float>(buttonNames.size() - 1)
                             : 0.0f;
        // The x formula must stay the same as the one that places the buttons, or the highlight
        // would rest beside its button.
        keys.push_back(Engine::Keyframe{at, -540.0f + step * (static_cast<float>(i) + 0.5f), slope, slope});
    }
    Engine::AnimationCurve curve(std::move(keys));
    menu->SetSelectAnimationCurve(std::move(curve));
    return root;
}

}  // namespace Ornavel::Menu
