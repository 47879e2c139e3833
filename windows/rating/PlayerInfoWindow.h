#pragma once
// The profile card of one player: level, rank and points, nickname, world place, flag, premium
// mark, the ship with its skin and four stat bars against the catalogue's top ship at level 30,
// match statistics and the frame cosmetic. Another player can be reported once from this
// device: the report goes to the server ("user/complain"), and success, an absent player (662)
// or an earlier report by the account (664) mark him reported for good. A card without an alias
// (a bot) offers no report; a card without season or statistics (a local bot) shows 0 there.
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class PlayerInfo;
}

namespace Ornavel::Menu {
class SkinView;
}

namespace Ornavel::UI {
class ShipStatView;
}

namespace Ornavel::UI::Window {

class PlayerInfoWindow : public DefaultAnimationWindow {
public:
    static constexpr int kStatShipLevel = 30;

    // Refused with the warning "Use another Show": the window needs its card.
    void Show(bool animation) override;
    void Show(std::shared_ptr<PlayerInfo> playerInfo, bool animation);

    const std::shared_ptr<PlayerInfo>& GetPlayerInfo() const { return playerInfo_; }
    Engine::Button* ComplainButton() const { return complainButton_.Get(); }
    Engine::RectTransform* FrameContainer() const { return frameContainer_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Text* RankPointsText() const { return rankPointsText_.Get(); }
    Engine::Image* FlagIcon() const { return flagIcon_.Get(); }
    Engine::Text* NicknameText() const { return nicknameText_.Get(); }
    Engine::GameObject* PremiumGO() const { return premiumGO_.Get(); }
    Engine::Text* RatingText() const { return ratingText_.Get(); }
    Engine::Image* CoupImage() const { return coupImage_.Get(); }
    Menu::SkinView* GetSkinView() const { return skinView_.Get(); }
    Engine::Text* ShipNameText() const { return shipNameText_.Get(); }
    ShipStatView* HpShipStatView() const { return hpShipStatView_.Get(); }
    ShipStatView* AttackShipStatView() const { return attackShipStatView_.Get(); }
    ShipStatView* DefenseShipStatView() const { return defenseShipStatView_.Get(); }
    ShipStatView* SeatsShipStatView() const { return seatsShipStatView_.Get(); }
    Engine::Text* TotalWonText() const { return totalWonText_.Get(); }
    Engine::Text* TotalLostText() const { return totalLostText_.Get(); }
    Engine::Text* TotalDrawText() const { return totalDrawText_.Get(); }
    Engine::Text* AttackMaxNumText() const { return attackMaxNumText_.Get(); }
    Engine::Text* DefenseMaxNumText() const { return defenseMaxNumText_.Get(); }

    // The template "Windows/PlayerInfoWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ShowShip();
    void ComplainButton_OnClick();
    Engine::Routine Complaining(std::string alias);

    Engine::Ref<Engine::Button> complainButton_;
    Engine::Ref<Engine::RectTransform> frameContainer_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Text> rankPointsText_;
    Engine::Ref<Engine::Image> flagIcon_;
    Engine::Ref<Engine::Text> nicknameText_;
    Engine::Ref<Engine::GameObject> premiumGO_;
    Engine::Ref<Engine::Text> ratingText_;
    Engine::Ref<Engine::Image> coupImage_;
    Engine::Ref<Menu::SkinView> skinView_;
    Engine::Ref<Engine::Text> shipNameText_;
    Engine::Ref<ShipStatView> hpShipStatView_;
    Engine::Ref<ShipStatView> attackShipStatView_;
    Engine::Ref<ShipStatView> defenseShipStatView_;
    Engine::Ref<ShipStatView> seatsShipStatView_;
    Engine::Ref<Engine::Text> totalWonText_;
    Engine::Ref<Engine::Text> totalLostText_;
    Engine::Ref<Engine::Text> totalDrawText_;
    Engine::Ref<Engine::Text> attackMaxNumText_;
    Engine::Ref<Engine::Text> defenseMaxNumText_;
    std::shared_ptr<PlayerInfo> playerInfo_;
};

}  // namespace Ornavel::UI::Window
