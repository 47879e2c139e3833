/*
 * Lets the player pick one bot from a row of tabs and confirm the choice. Show settles on a
 * starting bot, creates one tab for each usable setting and then initialises the tab group with
 * that bot. Bot ids double as tab indices throughout, so the index reported by the group is stored
 * in selectBotId_ as it is. The OK button raises onOkButtonClicked without an argument, which
 * leaves the choice in that member.
 */
#include "windows/events/BattleEventSelectBotWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/look/Look.h"
#include "ui/pages/TabGroup.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/events/BotTabButton.h"

namespace Ornavel::UI::Window {

using SelectBot::BotTabButton;

void BattleEventSelectBotWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &BattleEventSelectBotWindow::OkButton_OnClick);
    }
    // Subscribed in Start, apart from the tabs themselves, which Show adds to the group later.
    if (TabGroup* group = tabGroup_.Get()) {
        group->onActiveTabChanged.Subscribe(this, &BattleEventSelectBotWindow::TabGroup_OnActiveTabChanged);
    }
}

void BattleEventSelectBotWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventSelectBotWindow", "Use another Show");
}

void BattleEventSelectBotWindow::Show(int battleEventTypeId, int defaultBotId, int recommendedBotId,
                                      const BotSettings& botSettings, bool animation) {
    BaseWindow::Show(animation);
    // The first match wins: the default bot, the recommended one, the first entry, else 0 for no
    // bots. With bots 3 and 5, default 7 and recommended 5, the default is not offered and 5 is
    // selected; with recommended 9 as well missing, the first entry's id is taken.
    if (botSettings.Contains(defaultBotId)) {
        selectBotId_ = defaultBotId;
    } else if (botSettings.Contains(recommendedBotId)) {
        selectBotId_ = recommendedBotId;
    } else if (botSettings.Count() > 0) {
        selectBotId_ = botSettings.First()->first;
    } else {
        selectBotId_ = 0;
    }
    // The label is given the recommended id even when another bot was selected above.
    if (Engine::Text* text = recommendedText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("battle_event_select_bot_window_recommended",
                                                          recommendedBotId));
    }
    TabGroup* group = tabGroup_.Get();
    // Without a group or a template no tabs are made, but the selection made above still stands.
    if (group != nullptr && tabTemplate_ != nullptr) {
        for (const auto& [id, setting] : botSettings) {
            if (setting == nullptr) {
                continue;
            }
            // The new tab is parented to the group's object, where the layout group added in
            // CreateTemplate places it.
            auto* tab = tabTemplate_->Instantiate<BotTabButton>(group->GetGameObject());
            if (tab == nullptr) {
                continue;
            }
            tab->Set(battleEventTypeId, *setting);
            // The bot id, not the position in the row, serves as the index. It must match the key
            // given to AddTabButton and the value given to Init, or the selection would point at
            // the wrong tab.
            tab->SetIndex(id);
            group->AddTabButton(id, tab);
        }
        // Runs after the loop because the tab to activate must already have been added.
        group->Init(selectBotId_);
    }
    // Nothing to attack without bots.
    if (Engine::Button* button = okButton_.Get()) {
        button->SetInteractable(botSettings.Count() > 0);
    }
}

void BattleEventSelectBotWindow::TabGroup_OnActiveTabChanged(int index) {
    selectBotId_ = index;
}

// Leaves the window open; subscribers decide what follows the confirmation.
void BattleEventSelectBotWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onOkButtonClicked.Raise();
}

Engine::GameObject* BattleEventSelectBotWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventSelectBotWindow");
    auto* window = root->AddComponent<BattleEventSelectBotWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 900.0f});
    // Held as a template and not as a finished tab, since the number of bots is known only in
    // Show, which instantiates it once per setting.
    window->tabTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/BattleEvent/BotTabButton", Ornavel::UI::Look::Dressed(&BotTabButton::CreateTemplate));
    Engine::RectTransform* tabs =
        Engine::UiBuilder::CreateRect(panel, "TabGroup", {940.0f, 380.0f}, {0.0f, 120.0f});
    auto* layout = tabs->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // With size control and expansion off, tabs keep their own size and only the gaps are added.
    // Four tabs have three gaps of 20, so 880 of the 940 width remains, or 220 for each tab.
    layout->SetSpacing(20.0f);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* group = tabs->GetGameObject()->AddComponent<TabGroup>();
    // The tabs exist only once the window is shown.
    group->SetIsAutoInit(false);
    window->tabGroup_ = group;
    window->recommendedText_ =
        WindowTemplate::CreateLabel(panel, "RecommendedText", {900.0f, 60.0f}, {0.0f, -170.0f}, 30);
    // Not registered as a close button: its click goes to OkButton_OnClick, and Show disables it
    // when there are no bots.
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -330.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {450.0f, 400.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
