#pragma once
// The result of an ended battle event: win, draw or loss of the player's team, the tug bar of
// both teams, the player's points, and the first team-win reward when the team earned one (get
// button), else the OK button over the no-reward or the loss panel. A team missing from the
// standings counts 0; the other team is the first entry that is not the player's. OK and get are
// both close buttons: the opener hides the window and hands out the rewards.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEventFinish;
}
namespace Ornavel::Menu::BattleEvents {
class TeamProgressView;
}

namespace Ornavel::UI::Window {

class BattleEventFinishWindow : public DefaultAnimationWindow {
public:
    // Refused with the warning "Use another Show": the window needs the result.
    void Show(bool animation) override;
    void Show(const BattleEventFinish& battleEventFinish, bool animation);
    void OnEndShowAnimation() override;

    Engine::Image* PanelImage() const { return panelImage_.Get(); }
    Engine::Image* TitleImage() const { return titleImage_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Image* BannerImage() const { return bannerImage_.Get(); }
    Engine::GameObject* GlowGO() const { return glowGO_.Get(); }
    Engine::Image* TeamBgImage() const { return teamBgImage_.Get(); }
    Engine::RectTransform* TeamIconContainer() const { return teamIconContainer_.Get(); }
    Menu::BattleEvents::TeamProgressView* GetTeamProgressView() const { return teamProgressView_.Get(); }
    Engine::Text* PointText() const { return pointText_.Get(); }
    Engine::GameObject* ExtraRewardPanelGO() const { return extraRewardPanelGO_.Get(); }
    Engine::RectTransform* RewardContainer() const { return rewardContainer_.Get(); }
    Engine::GameObject* LossPanelGO() const { return lossPanelGO_.Get(); }
    Engine::GameObject* NoExtraRewardPanelGO() const { return noExtraRewardPanelGO_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }
    Engine::Button* GetButton() const { return getButton_.Get(); }
    Engine::GameObject* ParticleGO() const { return particleGO_.Get(); }
    bool NeadShowParticle() const { return neadShowParticle_; }

    std::shared_ptr<const Engine::Sprite> winPanelSprite;
    std::shared_ptr<const Engine::Sprite> lossPanelSprite;
    std::shared_ptr<const Engine::Sprite> winTitleImage;
    std::shared_ptr<const Engine::Sprite> lossTitleImage;
    std::shared_ptr<const Engine::Sprite> winTeamBgSprite;
    std::shared_ptr<const Engine::Sprite> lossTeamBgSprite;

    // The template "Windows/BattleEventFinishWindow".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> panelImage_;
    Engine::Ref<Engine::Image> titleImage_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Image> bannerImage_;
    Engine::Ref<Engine::GameObject> glowGO_;
    Engine::Ref<Engine::Image> teamBgImage_;
    Engine::Ref<Engine::RectTransform> teamIconContainer_;
    Engine::Ref<Menu::BattleEvents::TeamProgressView> teamProgressView_;
    Engine::Ref<Engine::Text> pointText_;
    Engine::Ref<Engine::GameObject> extraRewardPanelGO_;
    Engine::Ref<Engine::RectTransform> rewardContainer_;
    Engine::Ref<Engine::GameObject> lossPanelGO_;
    Engine::Ref<Engine::GameObject> noExtraRewardPanelGO_;
    Engine::Ref<Engine::Button> okButton_;
    Engine::Ref<Engine::Button> getButton_;
    Engine::Ref<Engine::GameObject> particleGO_;
    bool neadShowParticle_ = false;
};

}  // namespace Ornavel::UI::Window
