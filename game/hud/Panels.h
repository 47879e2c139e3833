#pragma once
// The panels the match HUD swaps in and out and the banners it flies across the screen, with the
// HUD's waiting dots. A panel's or banner's animating flag is its animator's enabled state: the
// panel switches the animator on when it starts a clip and off in the method the clip's end
// event calls, and the HUD's routines poll the flag once per frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "data/match/E_ChipType.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Match;
}

namespace Ornavel::UI {
class PreloaderView;
}

namespace Ornavel::Game::UI {

class StatIcon;

class BasePanel : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr const char* kShowAnimation = "ShowAnimation";
    static constexpr const char* kHideAnimation = "HideAnimation";

    Engine::Event<> onShowed;
    Engine::Event<> onHided;

    BasePanel();
    virtual void Show();
    virtual void Hide();
    virtual void OnEndShowAnimation();
    virtual void OnEndHideAnimation();
    bool IsAnimated() const;

    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);

private:
    Engine::Ref<Engine::Animator> animator_;
};

// The board screen: its background, chips, bottom panel and bottom background. While it
// animates the chips and the bottom panel follow the background's x, so all three slide as one.
class PlayPanel : public BasePanel {
public:
    void Show() override;
    void Hide() override;
    void OnEndHideAnimation() override;

    void SetParts(Engine::Transform* background, Engine::Transform* chips, Engine::Transform* bottomPanel,
                  Engine::Transform* bottomBackground);
    Engine::Transform* Background() const { return background_.Get(); }
    Engine::Transform* Chips() const { return chips_.Get(); }
    Engine::Transform* BottomPanel() const { return bottomPanel_.Get(); }
    Engine::Transform* BottomBackground() const { return bottomBackground_.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void SetPartsActive(bool background, bool chips, bool bottomPanel, bool bottomBackground);

    Engine::Ref<Engine::Transform> background_;
    Engine::Ref<Engine::Transform> chips_;
    Engine::Ref<Engine::Transform> bottomPanel_;
    Engine::Ref<Engine::Transform> bottomBackground_;
    Engine::Vector3 workPosition_;
};

// The round's totals while the server decides: attack and defence with their record badges, the
// ship's bonus percentages and the bonus the battle's count-up has added so far.
class BattlePanel : public BasePanel {
public:
    struct Parts {
        Engine::Text* attackText = nullptr;
        Engine::Text* defenseText = nullptr;
        Engine::GameObject* attackRecord = nullptr;
        Engine::GameObject* defenseRecord = nullptr;
        Engine::Text* attackShipBonusText = nullptr;
        Engine::Text* attackShipBonusPercentText = nullptr;
        Engine::Text* defenseShipBonusText = nullptr;
        Engine::Text* defenseShipBonusPercentText = nullptr;
        StatIcon* attackStatIcon = nullptr;
        StatIcon* defenseStatIcon = nullptr;
        Ornavel::UI::PreloaderView* preloader = nullptr;
    };

    // Only logs "Use another Show".
    void Show() override;
    void Show(int attack, bool isAttackRecord, int defense, bool isDefenseRecord,
              float attackShipBonusPercent, float defenseShipBonusPercent);
    void SetAttack(int value);
    void SetDefense(int value);
    void SetAttackShipBonus(int value);
    void SetDefenseShipBonus(int value);
    // The values are not used.
    void ShipBonus(int attack, int defense);
    void HidePreloader();

    void SetParts(const Parts& parts);
    Parts GetParts() const;
    int ShipBonusAttack() const { return shipBonusAttack_; }
    int ShipBonusDefense() const { return shipBonusDefense_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnResultRoundReceived(std::shared_ptr<Match> match);

    Engine::Ref<Engine::Text> attackText_;
    Engine::Ref<Engine::Text> defenseText_;
    Engine::Ref<Engine::GameObject> attackRecord_;
    Engine::Ref<Engine::GameObject> defenseRecord_;
    Engine::Ref<Engine::Text> attackShipBonusText_;
    Engine::Ref<Engine::Text> attackShipBonusPercentText_;
    Engine::Ref<Engine::Text> defenseShipBonusText_;
    Engine::Ref<Engine::Text> defenseShipBonusPercentText_;
    Engine::Ref<StatIcon> attackStatIcon_;
    Engine::Ref<StatIcon> defenseStatIcon_;
    Engine::Ref<Ornavel::UI::PreloaderView> preloader_;
    int baseAttack_ = 0;
    int baseDefense_ = 0;
    int shipBonusAttack_ = 0;
    int shipBonusDefense_ = 0;
};

class FlyPanel : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    FlyPanel();
    virtual void Show();
    // Flies in, stands `wait` seconds once in, then flies out.
    virtual void ShowAndHide(float wait);
    virtual void Hide();
    virtual void OnEndShowAnimation();
    virtual void OnEndHideAnimation();
    bool IsShow() const;
    bool IsAnimation() const;

    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);
    Engine::RectTransform* Rect() const { return rect_.Get(); }
    void SetRect(Engine::RectTransform* rect);
    // The anchored position the banner keeps once it has flown in.
    Engine::Vector2 position;

private:
    Engine::Routine WaitAndHide(float wait);

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::RectTransform> rect_;
    Engine::RoutineHandle hideRoutine_;
};

class RoundNumberFlyPanel : public FlyPanel {
public:
    // Only log "Use another Show" and "Use another ShowAndHide".
    void Show() override;
    void ShowAndHide(float wait) override;
    void Show(int roundNumber, bool isFinal, E_ChipType luckyChipType);
    void ShowAndHide(int roundNumber, bool isFinal, std::shared_ptr<const Engine::Sprite> sprite, float wait);

    void SetParts(Engine::Text* numberText, Engine::Image* iconImage, Engine::GameObject* luckyChipPanel,
                  Engine::GameObject* noChipPanel);
    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::GameObject* LuckyChipPanel() const { return luckyChipPanel_.Get(); }
    Engine::GameObject* NoChipPanel() const { return noChipPanel_.Get(); }

private:
    void SetNumber(int roundNumber, bool isFinal);

    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::GameObject> luckyChipPanel_;
    Engine::Ref<Engine::GameObject> noChipPanel_;
};

class NoMoreStepsFlyPanel : public FlyPanel {
public:
    // Both only log "Use another ShowAndHide".
    void Show() override;
    void ShowAndHide(float wait) override;
    void ShowAndHide(int attack, int defense, float wait);

    void SetParts(Engine::Text* attackText, Engine::Text* defenseText);
    Engine::Text* AttackText() const { return attackText_.Get(); }
    Engine::Text* DefenseText() const { return defenseText_.Get(); }

private:
    Engine::Ref<Engine::Text> attackText_;
    Engine::Ref<Engine::Text> defenseText_;
};

// Waiting dots: one more comes on every 1 / speed seconds, then all are off for one period and
// the cycle begins again.
class DotPreloader : public Engine::Behaviour {
public:
    float speed = 2.0f;

    void SetDots(std::vector<Engine::GameObject*> dots);
    const std::vector<Engine::Ref<Engine::GameObject>>& Dots() const { return dots_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Animation();
    void SetDotsActive(bool active);

    std::vector<Engine::Ref<Engine::GameObject>> dots_;
    Engine::RoutineHandle animation_;
};

}  // namespace Ornavel::Game::UI
