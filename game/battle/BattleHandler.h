#pragma once
// The battle above the board: builds the two ships of the match, and after each round shows the
// round's verdict as their exchange of fire. It decides nothing: every number it starts from and
// ends on comes from the round's two PlayerRoundResult records. One per Game scene.
//
// ShowBattle and ShowAfterBattle are routines the HUD awaits; they read the ships through handles
// and end early if a ship is gone. The draws (who fires first, shot pauses, music, decorations)
// come from the injectable random source, the device's by default.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "data/match/PlayerRoundResult.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Match;
}

namespace Ornavel::Game {
class IRandomSource;
}

namespace Ornavel::Game::Battle {

class BaseShip;

class BattleHandler : public Engine::Behaviour {
public:
    struct Design {
        Engine::Transform* locationContainer = nullptr;
        Engine::Transform* playerShipContainer = nullptr;
        Engine::Transform* opponentShipContainer = nullptr;
        Engine::GameObject* bird = nullptr;
        Engine::GameObject* fog = nullptr;
    };

    static constexpr float kDecorationChance = 0.3f;
    static constexpr float kNormalShootingStep = 0.09f;
    static constexpr float kFastShootingStep = 0.06f;
    static constexpr float kHeartStep = 0.06f;

    void SetDesign(const Design& design);
    // Must outlive the handler and the ships it makes.
    void SetRandomSource(IRandomSource& random) { random_ = &random; }

    // Once per match, before any round: the player's ship on the left, the opponent's (the
    // event's boss in battle-event matches) on the right, the location and the decorations.
    void Init(std::shared_ptr<Match> match);

    Engine::Routine ShowBattle(PlayerRoundResult playerRoundResult, PlayerRoundResult opponentRoundResult);
    Engine::Routine ShowAfterBattle(PlayerRoundResult playerRoundResult,
                                    PlayerRoundResult opponentRoundResult);

    BaseShip* PlayerShip() const { return playerShip_.Get(); }
    void SetPlayerShip(BaseShip* ship) { playerShip_ = ship; }
    BaseShip* OpponentShip() const { return opponentShip_.Get(); }
    void SetOpponentShip(BaseShip* ship) { opponentShip_ = ship; }
    const std::shared_ptr<Match>& GetMatch() const { return match_; }

    // The steps of ShowBattle, each awaited to its end.
    Engine::Routine ShowShipBonus(PlayerRoundResult player, PlayerRoundResult opponent);
    Engine::Routine ShowHeartBuff(PlayerRoundResult player, PlayerRoundResult opponent);
    Engine::Routine ShowShooting();
    Engine::Routine ShowAfkShooting();

private:
    IRandomSource& Random() const;
    float Uniform(float min, float max) const;
    bool ShipsAlive() const { return playerShip_ && opponentShip_; }
    BaseShip* MakeOpponentShip(const Match& match) const;

    Engine::Ref<Engine::Transform> locationContainer_;
    Engine::Ref<Engine::Transform> playerShipContainer_;
    Engine::Ref<Engine::Transform> opponentShipContainer_;
    Engine::Ref<Engine::GameObject> bird_;
    Engine::Ref<Engine::GameObject> fog_;
    std::shared_ptr<Match> match_;
    Engine::Ref<BaseShip> playerShip_;
    Engine::Ref<BaseShip> opponentShip_;
    IRandomSource* random_ = nullptr;
};

}  // namespace Ornavel::Game::Battle
