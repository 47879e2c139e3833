#pragma once
// The outcome of building a ship or of an attempt to raise its level: the ship in its current
// skin, a title and colours for success or failure, the level reached and four stat rows against
// the last ship of the catalogue at ship level 30. Shown after the data model has been updated;
// it reports nothing back. An after-level of 1 always reads as a creation.
#include "data/ships/Ship.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class ShipChangeStatView;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window {

class UpgradeShipWindow : public OpaqueAnimationWindow {
public:
    enum class Outcome { Created, Raised, Kept, Lost };

    static constexpr const char* kSuccessSound = "Sounds/UpgradeShipSuccess";
    static constexpr const char* kFailSound = "Sounds/UpgradeShipFail";

    UpgradeShipWindow();

    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    void Show(const Ship& ship, int afterLevel, int beforeLevel, bool animation);
    // At the show animation's event: the reward particles and "Sounds/Reward" on success only.
    void OnPlaySound();

    static Outcome OutcomeOf(int afterLevel, int beforeLevel);

    bool Success() const { return success_; }
    Engine::Image* TitleImage() const { return titleImage_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* ShipNameText() const { return shipNameText_.Get(); }
    Engine::Image* ShipImage() const { return shipImage_.Get(); }
    Engine::GameObject* GlowGO() const { return glowGO_.Get(); }
    Engine::GameObject* StarsParticleGO() const { return starsParticleGO_.Get(); }
    Engine::GameObject* RewardParticleGO() const { return rewardParticleGO_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Image* LevelIconImage() const { return levelIconImage_.Get(); }
    UI::ShipChangeStatView* HpShipChangeStatView() const { return hpShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* AttackShipChangeStatView() const { return attackShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* DefenseShipChangeStatView() const { return defenseShipChangeStatView_.Get(); }
    UI::ShipChangeStatView* SeatsShipChangeStatView() const { return seatsShipChangeStatView_.Get(); }
    Engine::Color SuccessLevelColor() const { return successLevelColor_; }
    Engine::Color UnsuccessLevelColor() const { return unsuccessLevelColor_; }

    struct Sprites {
        std::shared_ptr<const Engine::Sprite> successBg, successTitle, successLevelIcon;
        std::shared_ptr<const Engine::Sprite> unsuccessBg, unsuccessTitle, unsuccessLevelIcon;
    };
    const Sprites& GetSprites() const { return sprites_; }
    void SetSprites(Sprites sprites) { sprites_ = std::move(sprites); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> titleImage_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> shipNameText_;
    Engine::Ref<Engine::Image> shipImage_;
    Engine::Ref<Engine::GameObject> glowGO_;
    Engine::Ref<Engine::GameObject> starsParticleGO_;
    Engine::Ref<Engine::GameObject> rewardParticleGO_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Image> levelIconImage_;
    Engine::Ref<UI::ShipChangeStatView> hpShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> attackShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> defenseShipChangeStatView_;
    Engine::Ref<UI::ShipChangeStatView> seatsShipChangeStatView_;
    Sprites sprites_;
    Engine::Color successLevelColor_ = Engine::Color::FromBytes(0, 255, 0, 255);
    Engine::Color unsuccessLevelColor_ = Engine::Color::FromBytes(255, 85, 84, 255);
    bool success_ = false;
};

}  // namespace Ornavel::UI::Window
