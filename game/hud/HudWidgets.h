#pragma once
// The small views of the match HUD: the pulsing stat icons, the buff icons, the hit-point bar,
// the floating battle text, the lucky-chip view and the boost buttons. They hold nothing beyond
// what they show. Animated ones play a named clip from its start and the clip's end event
// switches their animator off again (or hides them).
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/ui/canvas/Color.h"
#include "data/match/E_BoostType.h"
#include "data/match/E_ChipType.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class ShowAndHideTransiter;
}

namespace Ornavel::Game::UI {

class StatIcon : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr const char* kPlayAnimation = "PlayAnimation";
    static constexpr const char* kPlaySingleAnimation = "PlaySingleAnimation";

    StatIcon();
    // The ship-bonus pulse.
    void Play();
    // One short pulse.
    void PlaySingle();
    void OnEndAnimation();
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);

    static StatIcon* Create(Engine::GameObject* parent, std::string name, Engine::Vector2 position = {});

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Animator> animator_;
};

class Buff : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    Buff();
    void Show();
    // Hiding a buff that is not shown does nothing.
    void Hide();
    virtual void OnEndShowAnimation();
    void OnEndHideAnimation();
    bool IsShowed() const;
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);

    template <class T = Buff>
    static T* Create(Engine::GameObject* parent, std::string name);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Animator> animator_;
};

// The heart keeps beating once it has shown.
class HeartBuff : public Buff {
public:
    void OnEndShowAnimation() override {}
};

class HpBar : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    static constexpr float kActiveHideDelay = 0.5f;

    void Init(int maxHp);
    // The text shows the value at once; the fill follows at one whole bar a second of unscaled
    // time.
    void SetHp(int value);
    void PlayBlink();
    void StopBlink();

    int MaxHp() const { return maxHp_; }
    int Hp() const { return hp_; }
    float PercentHp() const { return percentHp_; }
    float FactorPercentHp() const { return factorPercentHp_; }
    Engine::Image* FillImage() const { return fillImage_.Get(); }
    Engine::Text* GetText() const { return text_.Get(); }
    Engine::RectTransform* Active() const { return active_.Get(); }
    Ornavel::UI::ShowAndHideTransiter* ActiveTransiter() const { return activeTransiter_.Get(); }
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetParts(Engine::Animator* animator, Engine::Image* fillImage, Engine::Text* text,
                  Engine::RectTransform* active, Ornavel::UI::ShowAndHideTransiter* activeTransiter);

    static HpBar* Create(Engine::GameObject* parent);

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Image> fillImage_;
    // The fill's colour when it does not blink, as it was given.
    Engine::Color fillRestColour_ = Engine::Color::White();
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::RectTransform> active_;
    Engine::Ref<Ornavel::UI::ShowAndHideTransiter> activeTransiter_;
    int maxHp_ = 0;
    int hp_ = 0;
    float percentHp_ = 1.0f;
    float factorPercentHp_ = 1.0f;
    Engine::Vector2 currActiveSize_;
    Engine::Vector2 fullActiveSize_;
    float activeHideDelay_ = 0.0f;
    bool started_ = false;
};

// A pooled text that rises once and goes back to the pool.
class BattleTextFly : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    BattleTextFly();
    void Show(const std::string& text, Engine::Color color);
    void OnEndAnimation();
    Engine::Text* GetText() const { return text_.Get(); }
    void SetParts(Engine::Animator* animator, Engine::Text* text);

    static BattleTextFly* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Text> text_;
};

class LuckyChipView : public Engine::Behaviour {
public:
    void Set(E_ChipType chipType);
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::GameObject* IconPanel() const { return iconPanel_.Get(); }
    Engine::GameObject* NoChipPanel() const { return noChipPanel_.Get(); }
    void SetParts(Engine::Image* iconImage, Engine::GameObject* iconPanel, Engine::GameObject* noChipPanel);

    static LuckyChipView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::GameObject> iconPanel_;
    Engine::Ref<Engine::GameObject> noChipPanel_;
};

class BoostButton : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<E_BoostType> onClicked;

    // "99+" from 100 on.
    void SetCount(int value);
    void SetActive(bool value);

    E_BoostType BoostType() const { return boostType_; }
    void SetBoostType(E_BoostType boostType) { boostType_ = boostType; }
    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Image* CountBgImage() const { return countBgImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    void SetParts(Engine::Button* button, Engine::Image* iconImage, Engine::Image* countBgImage,
                  Engine::Text* countText);
    void SetSprites(std::shared_ptr<const Engine::Sprite> onIcon,
                    std::shared_ptr<const Engine::Sprite> offIcon,
                    std::shared_ptr<const Engine::Sprite> onCountBg,
                    std::shared_ptr<const Engine::Sprite> offCountBg);

    static BoostButton* Create(Engine::GameObject* parent, std::string name, E_BoostType boostType);

protected:
    void Awake() override;

private:
    void OnTap();

    E_BoostType boostType_ = E_BoostType::Catch;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Image> countBgImage_;
    Engine::Ref<Engine::Text> countText_;
    std::shared_ptr<const Engine::Sprite> onIconSprite_;
    std::shared_ptr<const Engine::Sprite> offIconSprite_;
    std::shared_ptr<const Engine::Sprite> onCountBgSprite_;
    std::shared_ptr<const Engine::Sprite> offCountBgSprite_;
    bool connected_ = false;
};

}  // namespace Ornavel::Game::UI
