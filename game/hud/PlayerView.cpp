/*
 * Fills and animates the card of one side in the match HUD. Create builds the objects, gathers
 * them in a Parts and hands them to SetParts, while the two templates come later through
 * SetTemplates. Init then writes what stays fixed for the match and adds the potion views, and the
 * setters and buff methods change the rest as the battle goes on. Templates have to be in place
 * before the calls that copy them: Init for potions, ShipBonus for the flying text. Init, the
 * number setters and the buff methods skip a part that is not set.
 */
#include "game/hud/PlayerView.h"

#include <algorithm>
#include <vector>

#include "core/ObjectPool.h"
#include "core/UserResources.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "game/hud/HudWidgets.h"
#include "ui/views/UsedStuffView.h"
#include "ui/views/EmotionView.h"
#include "ui/look/Look.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/text/TextAnchor.h"

namespace Ornavel::Game::UI {

namespace {

// A potion's view is as tall as this.
constexpr float kUsedStuffRowHeight = 160.0f;

}  // namespace

// Replaces every reference, so a field left null in Parts clears what was there before. That
// includes both templates: Create passes them as null, and SetTemplates therefore has to come
// after this call, not before it.
void PlayerView::SetParts(const Parts& parts) {
    battleTextFlyTemplate_ = parts.battleTextFlyTemplate;
    emotionContainer_ = parts.emotionContainer;
    flagIcon_ = parts.flagIcon;
    nicknameText_ = parts.nicknameText;
    shipText_ = parts.shipText;
    usedStuffTemplate_ = parts.usedStuffTemplate;
    usedStuffContainer_ = parts.usedStuffContainer;
    heartBuff_ = parts.heartBuff;
    octopusBuff_ = parts.octopusBuff;
    parrotBuff_ = parts.parrotBuff;
    hpBar_ = parts.hpBar;
    attackText_ = parts.attackText;
    defenseText_ = parts.defenseText;
    attackStatIcon_ = parts.attackStatIcon;
    defenseStatIcon_ = parts.defenseStatIcon;
}

void PlayerView::SetTemplates(BattleTextFly* battleTextFlyTemplate, UsedStuffView* usedStuffTemplate) {
    battleTextFlyTemplate_ = battleTextFlyTemplate;
    usedStuffTemplate_ = usedStuffTemplate;
}

void PlayerView::Init(const PlayerInfo& playerInfo, bool isBoss, const UsedStuffMap* usedStuffs) {
    if (HpBar* bar = hpBar_.Get()) {
        bar->Init(playerInfo.MaxHp);
    }
    if (Engine::Image* flag = flagIcon_.Get()) {
        flag->SetSprite(Core::UserResources::GetFlagSprite(playerInfo.Country));
        // The native size is taken from the sprite, so this has to follow SetSprite. It replaces
        // the 48 by 32 that Create gives the flag.
        flag->SetNativeSize();
    }
    if (Engine::Text* text = nicknameText_.Get()) {
        text->SetText(playerInfo.Nickname);
    }
    if (Engine::Text* text = shipText_.Get()) {
        // The boss test comes first, so a boss is named by its level even when the player info
        // carries a ship. With neither a boss nor a ship, the text and its colour stay as they
        // were.
        if (isBoss) {
            text->SetText(ShipTypeResources::GetBossNameWithLevel(playerInfo.Level));
            text->SetColor(ShipTypeResources::BOSS_COLOR);
        } else if (playerInfo.ShipInfo) {
            const ShipInfo& ship = *playerInfo.ShipInfo;
            text->SetText(ShipTypeResources::GetNameSkin(ship.SkinTypeId, ship.Level));
            std::shared_ptr<SkinType> skinType;
            // A skin type missing from the data costs only the colour: the name is already written
            // and keeps the colour the text had.
            if (DataManager::Instance()->SkinTypes().TryGetValue(ship.SkinTypeId, skinType) && skinType) {
                // The card is dark: the rarity colours made for dark backgrounds.
                text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skinType->Rarity));
            }
        }
    }
    // Runs before the early return below, so the buff icons start hidden even on a card that gets
    // no potions.
    HideBuffs();
    if (usedStuffs == nullptr || !usedStuffTemplate_ || !usedStuffContainer_) {
        return;
    }
    // Null entries are dropped while copying, which lets the comparison below dereference both
    // sides without a test.
    std::vector<std::shared_ptr<UsedStuff>> potions;
    for (const auto& [type, usedStuff] : *usedStuffs) {
        if (usedStuff) {
            potions.push_back(usedStuff);
        }
    }
    // The row follows the numeric value of the type id, whatever order the map yields: ids 7, 3
    // and 5 are shown as 3, 5, 7. Changing those enum values would reorder the potions on the
    // card.
    std::stable_sort(potions.begin(), potions.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->StuffTypeId) < static_cast<int>(b->StuffTypeId);
    });
    for (const std::shared_ptr<UsedStuff>& usedStuff : potions) {
        if (UsedStuffView* view = Engine::Instantiate(usedStuffTemplate_.Get(), usedStuffContainer_.Get())) {
            view->Init(*usedStuff);
        }
    }
}

void PlayerView::SetHp(int hp) {
    if (HpBar* bar = hpBar_.Get()) {
        bar->SetHp(hp);
    }
}

void PlayerView::SetAttack(int value) {
    // The conversion gives a std::string, so this picks the text overload and does not call
    // itself: 12 is shown as "12". Callers with a figure already formatted use that overload
    // directly.
    SetAttack(std::to_string(value));
}

void PlayerView::SetAttack(const std::string& value) {
    if (Engine::Text* text = attackText_.Get()) {
        text->SetText(value);
    }
}

void PlayerView::SetDefense(int value) {
    SetDefense(std::to_string(value));
}

void PlayerView::SetDefense(const std::string& value) {
    if (Engine::Text* text = defenseText_.Get()) {
        text->SetText(value);
    }
}

// Null means either a type without an icon on this card or an icon that is not set. ShowBuff and
// HideBuff treat both as nothing to do, so callers may pass a chip type without sorting out the
// buffs first.
Buff* PlayerView::BuffOf(E_ChipType type) const {
    switch (type) {
        case E_ChipType::HeartBuff:
            return heartBuff_.Get();
        case E_ChipType::OctopusBuff:
            return octopusBuff_.Get();
        case E_ChipType::ParrotBuff:
            return parrotBuff_.Get();
        default:
            return nullptr;
    }
}

void PlayerView::ShowBuff(E_ChipType type) {
    Buff* buff = BuffOf(type);
    if (buff == nullptr) {
        return;
    }
    buff->Show();
    // Reached only when the heart icon exists: without it the method has returned above and the
    // bar does not blink either.
    if (type == E_ChipType::HeartBuff && hpBar_) {
        hpBar_->PlayBlink();
    }
}

void PlayerView::HideBuff(E_ChipType type) {
    Buff* buff = BuffOf(type);
    // An icon that is not showing is left alone, so hiding twice does not call Hide again. For the
    // heart this also means the bar's blink is stopped only together with a visible icon.
    if (buff == nullptr || !buff->IsShowed()) {
        return;
    }
    buff->Hide();
    if (type == E_ChipType::HeartBuff && hpBar_) {
        hpBar_->StopBlink();
    }
}

void PlayerView::HideBuffs() {
    HideBuff(E_ChipType::HeartBuff);
    HideBuff(E_ChipType::OctopusBuff);
    HideBuff(E_ChipType::ParrotBuff);
}

void PlayerView::ShipBonus(int, int) {
    if (BattleTextFly* fly = battleTextFlyTemplate_.Get()) {
        // The copy is taken from the pool and placed under the card itself, at
        // battleTextFlyPosition. If the spawn gives nothing, or the copy lacks the text component,
        // the text is skipped but both stat icons below still play.
        Engine::GameObject* copy =
            Core::ObjectPool::Spawn(fly->GetGameObject(), GetTransform(), battleTextFlyPosition);
        if (BattleTextFly* text = copy ? copy->GetComponent<BattleTextFly>() : nullptr) {
            text->Show(Core::Localization::Instance()->Get("game_ship_bonus"), shipBonusTextColor);
        }
    }
    if (StatIcon* icon = attackStatIcon_.Get()) {
        icon->Play();
    }
    if (StatIcon* icon = defenseStatIcon_.Get()) {
        icon->Play();
    }
}

// The view comes from EmotionTypeResources, placed in the emotion container with a zero offset.
// Only Loss takes the smaller scale, 0.75 by default; any other kind takes the win scale, 0.9. A
// null view means there is nothing to show.
void PlayerView::ShowEmotion(int emotionTypeId, E_EmotionItemType kind) {
    if (emotionTypeId == kNoEmotion) {
        return;
    }
    Ornavel::UI::EmotionView* view = EmotionTypeResources::GetEmotionView(
        emotionTypeId, kind, emotionContainer_.Get(), Engine::Vector3(),
        kind == E_EmotionItemType::Loss ? emotionLossScale : emotionWinScale);
    if (view != nullptr) {
        view->Show();
    }
}

PlayerView* PlayerView::Create(Engine::GameObject* parent, std::string name) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, std::move(name), {420.0f, 220.0f});
    Engine::GameObject* object = rect->GetGameObject();
    auto* view = object->AddComponent<PlayerView>();
    // A dark card under the player's name, ship and numbers, whatever the sky behind.
    auto* card = object->AddComponent<Engine::Image>();
    // The card is only a background, so it must not catch pointer input meant for what lies around
    // or behind it.
    card->SetRaycastTarget(false);
    Ornavel::UI::Look::SetSliced(card, Ornavel::UI::Look::kPanelDarkSprite);
    Parts parts;
    parts.emotionContainer = Engine::UiBuilder::CreateRect(object, "EmotionContainer", {200.0f, 200.0f});
    Engine::RectTransform* flag = Engine::UiBuilder::CreateRect(object, "FlagIcon", {48.0f, 32.0f});
    parts.flagIcon = flag->GetGameObject()->AddComponent<Engine::Image>();
    flag->SetAnchoredPosition({-170.0f, 78.0f});
    // The nickname is centred at 30 and 320 wide, so it spans -130 to 190. The flag, centred at
    // -170 and 48 wide, ends at -146, which leaves a gap of 16 between them.
    parts.nicknameText = Engine::UiBuilder::CreateText(object, "NicknameText", "", {320.0f, 50.0f}, 30);
    parts.nicknameText->GetRectTransform()->SetAnchoredPosition({30.0f, 78.0f});
    parts.shipText = Engine::UiBuilder::CreateText(object, "ShipText", "", {380.0f, 40.0f}, 24);
    parts.shipText->GetRectTransform()->SetAnchoredPosition({0.0f, 34.0f});
    // The running potions stand in a row under the card, clear of its name, ship and numbers.
    Engine::RectTransform* potions =
        Engine::UiBuilder::CreateRect(object, "UsedStuffs", {400.0f, kUsedStuffRowHeight},
                                      {0.0f, -(220.0f + kUsedStuffRowHeight) / 2.0f});
    // The card is 220 high and the row 160, so the row's centre lies (220 + 160) / 2 = 190 below
    // the card's centre and its top edge meets the card's bottom edge at -110. Changing the card's
    // height means changing the 220 in that sum too.
    auto* row = potions->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    row->SetSpacing(8.0f);
    // With control and forced expansion off on both axes, the potion views keep their own size and
    // stand together in the middle, 8 apart, instead of being stretched over the 400 of the row.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    parts.usedStuffContainer = potions;
    parts.heartBuff = Buff::Create<HeartBuff>(object, "HeartBuff");
    parts.octopusBuff = Buff::Create<Buff>(object, "OctopusBuff");
    parts.parrotBuff = Buff::Create<Buff>(object, "ParrotBuff");
    parts.hpBar = HpBar::Create(object);
    // The cast is unchecked: HpBar::Create has to put the bar on an object whose transform is a
    // RectTransform.
    static_cast<Engine::RectTransform*>(parts.hpBar->GetTransform())->SetAnchoredPosition({0.0f, -18.0f});
    parts.attackText = Engine::UiBuilder::CreateText(object, "AttackText", "0", {120.0f, 60.0f});
    parts.defenseText = Engine::UiBuilder::CreateText(object, "DefenseText", "0", {120.0f, 60.0f});
    // Each figure stands 80 to the right of its icon: attack at -60 with its icon at -140, defence
    // at 140 with its icon at 60. Move the two together.
    parts.attackText->GetRectTransform()->SetAnchoredPosition({-60.0f, -80.0f});
    parts.defenseText->GetRectTransform()->SetAnchoredPosition({140.0f, -80.0f});
    parts.attackStatIcon = StatIcon::Create(object, "AttackStatIcon", {-140.0f, -80.0f});
    parts.defenseStatIcon = StatIcon::Create(object, "DefenseStatIcon", {60.0f, -80.0f});
    // Until this call the view holds none of the objects built above. Both templates are still
    // null afterwards, so the caller has to follow with SetTemplates.
    view->SetParts(parts);
    return view;
}

}  // namespace Ornavel::Game::UI
