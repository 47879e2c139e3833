#pragma once
// The card of one side in the match HUD: flag, nickname, ship (or boss) name, hit-point bar,
// attack and defence figures with their icons, buff and debuff icons, active potions and the
// emotion bubble. The HUD and the battle ships drive it; it keeps nothing of its own.
#include <memory>
#include <string>
#include <vector>

#include "data/cosmetics/E_EmotionItemType.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"
#include "data/match/E_ChipType.h"

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class PlayerInfo;
}

namespace Ornavel::Game::UI {

class BattleTextFly;
class Buff;
class HpBar;
class StatIcon;
class UsedStuffView;

class PlayerView : public Engine::Behaviour {
public:
    struct Parts {
        BattleTextFly* battleTextFlyTemplate = nullptr;
        Engine::Transform* emotionContainer = nullptr;
        Engine::Image* flagIcon = nullptr;
        Engine::Text* nicknameText = nullptr;
        Engine::Text* shipText = nullptr;
        UsedStuffView* usedStuffTemplate = nullptr;
        Engine::Transform* usedStuffContainer = nullptr;
        Buff* heartBuff = nullptr;
        Buff* octopusBuff = nullptr;
        Buff* parrotBuff = nullptr;
        HpBar* hpBar = nullptr;
        Engine::Text* attackText = nullptr;
        Engine::Text* defenseText = nullptr;
        StatIcon* attackStatIcon = nullptr;
        StatIcon* defenseStatIcon = nullptr;
    };

    // usedStuffs may be null: no potion views.
    void Init(const PlayerInfo& playerInfo, bool isBoss, const UsedStuffMap* usedStuffs);
    void SetHp(int hp);
    void SetAttack(int value);
    void SetAttack(const std::string& value);
    void SetDefense(int value);
    void SetDefense(const std::string& value);
    // Heart, octopus and parrot only; the heart also makes the bar blink.
    void ShowBuff(E_ChipType type);
    void HideBuff(E_ChipType type);
    void HideBuffs();
    // The two values are not shown.
    void ShipBonus(int attack, int defense);
    // Emotion type 1 is none.
    void ShowEmotion(int emotionTypeId, E_EmotionItemType kind);

    StatIcon* AttackStatIcon() const { return attackStatIcon_.Get(); }
    StatIcon* DefenseStatIcon() const { return defenseStatIcon_.Get(); }
    HpBar* GetHpBar() const { return hpBar_.Get(); }
    Buff* HeartBuffIcon() const { return heartBuff_.Get(); }
    Buff* OctopusBuffIcon() const { return octopusBuff_.Get(); }
    Buff* ParrotBuffIcon() const { return parrotBuff_.Get(); }
    Engine::Text* AttackText() const { return attackText_.Get(); }
    Engine::Text* DefenseText() const { return defenseText_.Get(); }
    Engine::Text* NicknameText() const { return nicknameText_.Get(); }
    Engine::Text* ShipText() const { return shipText_.Get(); }
    Engine::Transform* UsedStuffContainer() const { return usedStuffContainer_.Get(); }
    Engine::Transform* EmotionContainer() const { return emotionContainer_.Get(); }
    BattleTextFly* BattleTextFlyTemplate() const { return battleTextFlyTemplate_.Get(); }
    void SetParts(const Parts& parts);
    // The pooled ship-bonus text and the potion view are templates, not parts of the card.
    void SetTemplates(BattleTextFly* battleTextFlyTemplate, UsedStuffView* usedStuffTemplate);

    Engine::Vector3 battleTextFlyPosition{0.0f, 120.0f, 0.0f};
    Engine::Vector3 dodgeTextFlyPosition;
    Engine::Color shipBonusTextColor = Engine::Color::FromBytes(0, 152, 3, 255);
    Engine::Vector3 emotionWinScale{0.9f, 0.9f, 0.9f};
    Engine::Vector3 emotionLossScale{0.75f, 0.75f, 0.75f};

    static constexpr int kNoEmotion = 1;

    // A card with all its parts under `parent`.
    static PlayerView* Create(Engine::GameObject* parent, std::string name);

private:
    Buff* BuffOf(E_ChipType type) const;

    Engine::Ref<BattleTextFly> battleTextFlyTemplate_;
    Engine::Ref<Engine::Transform> emotionContainer_;
    Engine::Ref<Engine::Image> flagIcon_;
    Engine::Ref<Engine::Text> nicknameText_;
    Engine::Ref<Engine::Text> shipText_;
    Engine::Ref<UsedStuffView> usedStuffTemplate_;
    Engine::Ref<Engine::Transform> usedStuffContainer_;
    Engine::Ref<Buff> heartBuff_;
    Engine::Ref<Buff> octopusBuff_;
    Engine::Ref<Buff> parrotBuff_;
    Engine::Ref<HpBar> hpBar_;
    Engine::Ref<Engine::Text> attackText_;
    Engine::Ref<Engine::Text> defenseText_;
    Engine::Ref<StatIcon> attackStatIcon_;
    Engine::Ref<StatIcon> defenseStatIcon_;
};

}  // namespace Ornavel::Game::UI
