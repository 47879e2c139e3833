/*
 * Fills one selectable bot tab and builds the object it is copied from. CreateTemplate makes the
 * button, hangs the parts under it and stores references to them in the component; Set later
 * writes a bot's data through those references, and ApplyState switches the mark and the
 * background. Set and ApplyState touch separate parts, so neither needs the other to have run
 * first. A part whose reference is empty is skipped.
 */
#include "windows/events/BotTabButton.h"

#include <string>

#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::SelectBot {

void BotTabButton::Set(int battleEventTypeId, const BattleEventBotSetting& botSetting) {
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(BattleEventResources::GetBotLevelIconSprite(battleEventTypeId, botSetting.Level));
        // The native size comes from the sprite, so this has to follow SetSprite; it also replaces
        // the 160 by 160 size the template gives the icon.
        icon->SetNativeSize();
    }
    if (Engine::Text* text = levelText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get("bot_level", botSetting.Level));
    }
    if (Engine::Text* text = hpText_.Get()) {
        text->SetText(std::to_string(botSetting.Hp));
    }
    if (Engine::Text* text = pointsText_.Get()) {
        text->SetText(std::to_string(botSetting.RewardPoints));
    }
}

void BotTabButton::ApplyState() {
    TabButton::ApplyState();
    if (Engine::GameObject* mark = onGO_.Get()) {
        mark->SetActive(IsOn());
    }
    if (Engine::Image* bg = bgImage_.Get()) {
        bg->SetSprite(IsOn() ? onBgSprite : offBgSprite);
    }
}

Engine::GameObject* BotTabButton::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "BotTabButton", "", {260.0f, 360.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* element = root->AddComponent<Engine::LayoutElement>();
    // The preferred size repeats the button's own 260 by 360, so a layout group that sizes its
    // children by preference keeps the tab's proportions.
    element->SetPreferredWidth(260.0f);
    element->SetPreferredHeight(360.0f);
    auto* tab = root->AddComponent<BotTabButton>();
    tab->SetButton(button);
    tab->bgImage_ = root->GetComponent<Engine::Image>();
    tab->onBgSprite =
        std::make_shared<const Engine::Sprite>("BotTabOnBg", "Windows/BattleEvent/BotTabOnBg", 260, 360);
    tab->offBgSprite =
        std::make_shared<const Engine::Sprite>("BotTabOffBg", "Windows/BattleEvent/BotTabOffBg", 260, 360);
    // The chosen tab's mark is a tick in its top corner (the look's tick for a small mark): a
    // wash over the whole tab would pale the backing under its level, hit points and points.
    Engine::Image* mark = Engine::UiBuilder::CreatePanel(root, "OnGO", {64.0f, 64.0f}, Engine::Color::White(),
                                                         {-86.0f, 138.0f});
    // Mark and icon take no raycasts, so a tap on them still reaches the button beneath.
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    tab->onGO_ = mark->GetGameObject();
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "IconImage", {160.0f, 160.0f},
                                                         Engine::Color::White(), {0.0f, 70.0f});
    icon->SetRaycastTarget(false);
    tab->iconImage_ = icon;
    // The three labels are 50 high and 55 apart, which leaves a gap of 5 between neighbours; a
    // taller label needs wider steps.
    tab->levelText_ = WindowTemplate::CreateLabel(root, "LevelText", {240.0f, 50.0f}, {0.0f, -40.0f}, 30);
    tab->hpText_ = WindowTemplate::CreateLabel(root, "HpText", {240.0f, 50.0f}, {0.0f, -95.0f}, 28);
    tab->pointsText_ = WindowTemplate::CreateLabel(root, "PointsText", {240.0f, 50.0f}, {0.0f, -150.0f}, 28);
    return root;
}

}  // namespace Ornavel::UI::Window::SelectBot
