/*
 * Sets up the two ships of a match and plays each round as a chain of coroutines. ShowBattle loads
 * the round's numbers into the ships, then awaits the bonus count, the heart healing and one of
 * two shooting routines; ShowAfterBattle plays the outcome. The ships hold the running numbers,
 * and the routines step them through the ships' setters, whose events inform listeners. A ship can
 * be destroyed while a routine is suspended, so the handles are tested again after a wait before
 * they are used.
 */
#include "game/battle/BattleHandler.h"

#include <algorithm>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "game/rules/GameResources.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/DataManager.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "game/rules/DeviceRandomSource.h"
#include "data/match/Match.h"
#include "game/battle/BaseShip.h"
#include "game/battle/Fog.h"
#include "game/battle/Ship.h"

namespace Ornavel::Game::Battle {

namespace {

constexpr const char* kLogTag = "BattleHandler";

Core::AudioManager& Audio() {
    return *Core::AudioManager::Instance();
}

// Moves by one unit and stays put at the target, so a caller that loops until the two are equal
// cannot overshoot.
void StepToward(int& value, int target) {
    if (value < target) {
        ++value;
    } else if (value > target) {
        --value;
    }
}

}  // namespace

void BattleHandler::SetDesign(const Design& design) {
    // Has to run before Init, which instantiates the ships and the location into these containers.
    locationContainer_ = design.locationContainer;
    playerShipContainer_ = design.playerShipContainer;
    opponentShipContainer_ = design.opponentShipContainer;
    bird_ = design.bird;
    fog_ = design.fog;
}

IRandomSource& BattleHandler::Random() const {
    return random_ != nullptr ? *random_ : DeviceRandomSource::Shared();
}

// Scales a draw linearly: with 0.4 and 0.6, a draw of 0.5 gives 0.5.
float BattleHandler::Uniform(float min, float max) const {
    return min + (max - min) * Random().Value();
}

void BattleHandler::Init(std::shared_ptr<Match> match) {
    match_ = std::move(match);
    // The old match has already been replaced at this point, so GetMatch returns null after this
    // failure, while ships set earlier stay as they were.
    if (!match_) {
        Base::Log::Error(kLogTag, "Init without a match");
        return;
    }
    const PlayerInfo* player = match_->PlayerInfo.get();
    if (player != nullptr && player->ShipInfo) {
        const Ship* shipTemplate = Core::GameResources::GetShipTemplate<Ship>();
        Ship* ship =
            shipTemplate != nullptr ? Engine::Instantiate(shipTemplate, playerShipContainer_.Get()) : nullptr;
        if (ship != nullptr) {
            // Handed over before Init, so that anything the ship draws while it initialises
            // already comes from the injected source.
            if (random_ != nullptr) {
                ship->SetRandomSource(*random_);
            }
            ship->Init(player->ShipInfo->TypeId, player->ShipInfo->SkinTypeId, player->ShellTypeId,
                       player->MaxHp, true, true,
                       match_->IsBattleEvent() ? Ship::E_EndAnimationType::FastWithoutBlackout
                                               : Ship::E_EndAnimationType::Normal);
        } else {
            Base::Log::Error(kLogTag, "No battle ship template");
        }
        // May store null when no ship could be made; ShipsAlive is then false and the show
        // routines end without playing.
        playerShip_ = ship;
    } else {
        Base::Log::Error(kLogTag, "No player ship in the match");
    }
    opponentShip_ = MakeOpponentShip(*match_);
    LocationTypeResources::GetView(match_->LocationTypeId, locationContainer_.Get());
    // Both draws are made before the objects are looked at, so a scene without a bird or fog still
    // uses up the same number of random values.
    const bool withBird = Random().Value() < kDecorationChance;
    const bool withFog = Random().Value() < kDecorationChance;
    if (Engine::GameObject* bird = bird_.Get(); bird != nullptr && withBird) {
        bird->SetActive(true);
    }
    if (Engine::GameObject* fog = fog_.Get(); fog != nullptr && withFog) {
        // The fog gets its source while still inactive, so a draw made on activation already uses
        // it.
        if (Fog* drift = fog->GetComponent<Fog>(); drift != nullptr && random_ != nullptr) {
            drift->SetRandomSource(*random_);
        }
        fog->SetActive(true);
    }
}

BaseShip* BattleHandler::MakeOpponentShip(const Match& match) const {
    const PlayerInfo* opponent = match.OpponentInfo.get();
    if (opponent == nullptr || !opponent->ShipInfo) {
        Base::Log::Error(kLogTag, "No opponent ship in the match");
        return nullptr;
    }
    const BaseShip* shipTemplate = nullptr;
    // A battle event takes its ship from the event's own resources. With no current event type the
    // template stays null, which ends in the error below and a null opponent.
    if (match.IsBattleEvent()) {
        const std::shared_ptr<BattleEventType>& eventType = DataManager::Instance()->BattleEventType();
        if (eventType) {
            shipTemplate = BattleEventResources::GetShipTemplate<BaseShip>(eventType->Id);
        }
    } else {
        shipTemplate = Core::GameResources::GetShipTemplate<BaseShip>();
    }
    BaseShip* ship =
        shipTemplate != nullptr ? Engine::Instantiate(shipTemplate, opponentShipContainer_.Get()) : nullptr;
    if (ship == nullptr) {
        Base::Log::Error(kLogTag, "No opponent ship template");
        return nullptr;
    }
    // Only Ship has a random source to set; another BaseShip, such as the event boss, fails the
    // cast and goes straight to Init.
    if (auto* battleShip = dynamic_cast<Ship*>(ship); battleShip != nullptr && random_ != nullptr) {
        battleShip->SetRandomSource(*random_);
    }
    ship->Init(opponent->ShipInfo->TypeId, opponent->ShipInfo->SkinTypeId, opponent->ShellTypeId,
               opponent->MaxHp, false);
    return ship;
}

Engine::Routine BattleHandler::ShowBattle(PlayerRoundResult playerRoundResult,
                                          PlayerRoundResult opponentRoundResult) {
    if (!ShipsAlive()) {
        Base::Log::Error(kLogTag, "ShowBattle without both ships");
        co_return;
    }
    Audio().PlaySound("Sounds/BattleStart");
    // The player starts from the base values so that ShowShipBonus can count to the round totals;
    // the opponent gets its totals at once.
    playerShip_->SetAttack(playerRoundResult.BaseAttack());
    playerShip_->SetDefense(playerRoundResult.BaseDefense());
    opponentShip_->SetAttack(opponentRoundResult.Attack);
    opponentShip_->SetDefense(opponentRoundResult.Defense);

    Engine::Routine bonus = ShowShipBonus(playerRoundResult, opponentRoundResult);
    co_await std::move(bonus);
    Engine::Routine heart = ShowHeartBuff(playerRoundResult, opponentRoundResult);
    co_await std::move(heart);

    Audio().PlayMusic(Random().Range(0, 2) == 0 ? "Music/Battle1" : "Music/Battle2", true, 0.0f);
    // The ships can also be supplied through their setters without Init, so the match may be null
    // here; the ordinary shooting is then used.
    const bool isBoss = match_ && match_->MatchType == E_MatchType::BattleEvent_Category1;
    Engine::Routine shooting = isBoss ? ShowAfkShooting() : ShowShooting();
    co_await std::move(shooting);
    // The shooting routines also return here when a ship disappears, so the music stops in that
    // case too.
    Audio().StopMusic();
}

// Counts the player's attack and defence one unit per frame towards the round totals. From attack
// 3 to 5 takes two frames, and the result then holds for a second before both ships take their hit
// points for the round.
Engine::Routine BattleHandler::ShowShipBonus(PlayerRoundResult player, PlayerRoundResult opponent) {
    if (!ShipsAlive()) {
        co_return;
    }
    playerShip_->ShowShipBonus();
    opponentShip_->ShowShipBonus();
    // A bonus below zero (base above the round total) counts down, so the targets are always met.
    const int attackTarget = std::max(0, player.Attack);
    // The setters never store less than 0, so an unclamped target of -2 could not be reached and
    // the loop would not end.
    const int defenseTarget = std::max(0, player.Defense);
    while (true) {
        // Fetched anew on each pass because the ship may have gone during the last frame. The
        // opponent is not touched in this loop and is checked after it.
        BaseShip* ship = playerShip_.Get();
        if (ship == nullptr) {
            co_return;
        }
        int attack = ship->Attack();
        int defense = ship->Defense();
        if (attack == attackTarget && defense == defenseTarget) {
            // Setting the reached values again raises both events once more, even when there was
            // no bonus to count.
            ship->SetAttack(attackTarget);
            ship->SetDefense(defenseTarget);
            co_await Engine::WaitSeconds(1.0f);
            break;
        }
        if (attack != attackTarget) {
            StepToward(attack, attackTarget);
            ship->SetAttack(attack);
        }
        if (defense != defenseTarget) {
            StepToward(defense, defenseTarget);
            ship->SetDefense(defense);
        }
        co_await Engine::NextFrame();
    }
    if (!ShipsAlive()) {
        co_return;
    }
    playerShip_->SetHp(player.Hp);
    opponentShip_->SetHp(opponent.Hp);
}

Engine::Routine BattleHandler::ShowHeartBuff(PlayerRoundResult player, PlayerRoundResult opponent) {
    if (!ShipsAlive()) {
        co_return;
    }
    if (player.IsHeartBuff || opponent.IsHeartBuff) {
        Audio().PlaySound("Sounds/HeartUse");
        if (player.IsHeartBuff) {
            playerShip_->ShowBuff(E_ChipType::HeartBuff);
        }
        if (opponent.IsHeartBuff) {
            opponentShip_->ShowBuff(E_ChipType::HeartBuff);
        }
        int playerHeal = player.HpAdd;
        int opponentHeal = opponent.HpAdd;
        // Heals one point per ship and step: heals of 3 and 1 take three steps, the second ship
        // changing only in the first. The body runs at least once, so a buff with nothing to heal
        // still shows for one step.
        do {
            if (playerHeal > 0) {
                playerShip_->SetHp(playerShip_->Hp() + 1);
                --playerHeal;
            }
            if (opponentHeal > 0) {
                opponentShip_->SetHp(opponentShip_->Hp() + 1);
                --opponentHeal;
            }
            co_await Engine::WaitSeconds(kHeartStep);
            if (!ShipsAlive()) {
                co_return;
            }
        } while (playerHeal > 0 || opponentHeal > 0);
        if (player.IsHeartBuff) {
            playerShip_->HideBuff(E_ChipType::HeartBuff);
        }
        if (opponent.IsHeartBuff) {
            opponentShip_->HideBuff(E_ChipType::HeartBuff);
        }
    }
    // Also runs when no heart was played. It puts both ships on the round's exact figures,
    // whatever the steps above added up to.
    playerShip_->SetHp(player.Hp + player.HpAdd);
    opponentShip_->SetHp(opponent.Hp + opponent.HpAdd);
}

// Plays an exchange in which both ships lose a point of attack per pass while they have any. The
// numbers move on each pass, but a visible shot appears only when shotDelay has run out, so shots
// and points do not match one to one. Since a pass always spends attack, the loop ends even if
// neither ship sinks.
Engine::Routine BattleHandler::ShowShooting() {
    bool isPlayerTurn = Random().Value() < 0.5f;
    float shotDelay = 0.0f;
    while (ShipsAlive()) {
        BaseShip& player = *playerShip_;
        BaseShip& opponent = *opponentShip_;
        // Tested before the exchange, not between the two halves, so both ships can reach 0 hit
        // points in the same pass.
        if (player.Hp() <= 0 || opponent.Hp() <= 0 || (player.Attack() <= 0 && opponent.Attack() <= 0)) {
            co_return;
        }
        if (player.Attack() >= 1) {
            player.DealDamage(1);
            opponent.ReceiveDamage(1);
        }
        if (opponent.Attack() >= 1) {
            opponent.DealDamage(1);
            player.ReceiveDamage(1);
        }
        shotDelay -= Engine::Time::UnscaledDeltaTime();
        if (shotDelay < 0.0f) {
            BaseShip& shooter = isPlayerTurn ? player : opponent;
            const BaseShip& target = isPlayerTurn ? opponent : player;
            // Read after this pass's point was spent, so a ship that has just used its last point
            // shows no shot.
            if (shooter.Attack() >= 1) {
                // The target can only dodge while it still fires back.
                shooter.ShowShoot(target.Attack() > 0);
            }
            // The turn changes even if the shooter had nothing left to fire, so a ship firing
            // alone uses every second slot.
            isPlayerTurn = !isPlayerTurn;
            shotDelay = Uniform(0.07f, 0.12f);
        }
        const bool bothFire = player.Attack() > 0 && opponent.Attack() > 0;
        co_await Engine::WaitSeconds(bothFire ? kNormalShootingStep : kFastShootingStep);
    }
}

// Plays the boss round: the player's whole volley first, then a single blow from the boss if it is
// still afloat.
Engine::Routine BattleHandler::ShowAfkShooting() {
    if (!ShipsAlive()) {
        co_return;
    }
    // The listener keeps a handle instead of a raw pointer, so a shot that lands after the boss is
    // gone finds null and does nothing.
    const Engine::Ref<BaseShip> boss = opponentShip_;
    const Engine::EventToken hitReaction = playerShip_->onShootAnimationEnded.Subscribe([boss](bool isMiss) {
        if (BaseShip* ship = boss.Get(); ship != nullptr && !isMiss) {
            ship->ShowReceiveDamage();
        }
    });
    // Splits the volley into about ten shots, the first also carrying the remainder. A volley of
    // 37 gives a first shot of 3 + 7 = 10 and nine of 3; a volley of 7 is one shot of 7. The
    // boss's defence is not counted in, so if it absorbs damage the loop goes on with further
    // steps while attack is left.
    const int volley = std::min(playerShip_->Attack(), opponentShip_->Hp());
    const int step = std::max(1, volley / 10);
    int shot = volley / 10 + volley % 10;
    while (ShipsAlive() && opponentShip_->Hp() > 0 && playerShip_->Attack() > 0) {
        // A shot never fires more than the attack that is left.
        const int damage = std::min(shot, playerShip_->Attack());
        playerShip_->DealDamage(damage);
        opponentShip_->ReceiveDamage(damage);
        playerShip_->ShowShoot(true);
        shot = step;
        co_await Engine::WaitSeconds(Uniform(0.4f, 0.6f));
    }
    // The player's ship outlives this routine, so a listener left on it would add another flinch
    // per hit in the next round.
    if (BaseShip* player = playerShip_.Get()) {
        player->onShootAnimationEnded.Unsubscribe(hitReaction);
    }
    if (!ShipsAlive() || opponentShip_->Hp() <= 0) {
        co_return;
    }
    co_await Engine::WaitSeconds(2.0f);
    if (!ShipsAlive()) {
        co_return;
    }
    // Shared with the listener, so the flag outlives either side.
    const auto blowLanded = std::make_shared<bool>(false);
    // Subscribed before ShowShoot, because the boss may report the blow from inside that call when
    // its attack animation cannot play.
    const Engine::EventToken blow =
        opponentShip_->onShootAnimationEnded.Subscribe([blowLanded](bool) { *blowLanded = true; });
    opponentShip_->ShowShoot(false);
    // There is no time limit: the wait ends only with the report or the loss of a ship, so any
    // opponent used here has to raise onShootAnimationEnded after ShowShoot.
    while (!*blowLanded && ShipsAlive()) {
        co_await Engine::NextFrame();
    }
    if (!ShipsAlive()) {
        co_return;
    }
    opponentShip_->onShootAnimationEnded.Unsubscribe(blow);
    // The blow lands with the full remaining attack in one go, which is then spent to 0.
    const int bossAttack = opponentShip_->Attack();
    playerShip_->ReceiveDamage(bossAttack);
    opponentShip_->DealDamage(bossAttack);
}

Engine::Routine BattleHandler::ShowAfterBattle(PlayerRoundResult playerRoundResult,
                                               PlayerRoundResult opponentRoundResult) {
    if (!ShipsAlive()) {
        co_return;
    }
    const E_PlayerStatus player = playerRoundResult.PlayerStatus;
    const E_PlayerStatus opponent = opponentRoundResult.PlayerStatus;
    if (player == E_PlayerStatus::Loss) {
        // A ship sinks only when its hit points are used up; a loss with some left skips the
        // sinking but still plays the rest.
        if (playerRoundResult.HpLeft <= 0) {
            playerShip_->ShowLose();
        }
        if (opponent == E_PlayerStatus::Loss && opponentRoundResult.HpLeft <= 0) {
            opponentShip_->ShowLose();
        }
    } else if (player == E_PlayerStatus::Live && opponent == E_PlayerStatus::Live) {
        // What the player collected weighs on the opponent in the next round, and the other way round.
        if (playerRoundResult.IsParrotBuff) {
            opponentShip_->ShowBuff(E_ChipType::ParrotBuff);
        }
        if (playerRoundResult.IsOctopusBuff) {
            opponentShip_->ShowBuff(E_ChipType::OctopusBuff);
        }
        // Only the buffs that land on the player have a sound. When both apply, the octopus
        // follows a second after the parrot, so they are seen and heard one after the other.
        if (opponentRoundResult.IsParrotBuff) {
            Audio().PlaySound("Sounds/ParrotUse");
            playerShip_->ShowBuff(E_ChipType::ParrotBuff);
            co_await Engine::WaitSeconds(1.0f);
            if (ShipsAlive() && opponentRoundResult.IsOctopusBuff) {
                Audio().PlaySound("Sounds/OctopusUse");
                playerShip_->ShowBuff(E_ChipType::OctopusBuff);
            }
        } else if (opponentRoundResult.IsOctopusBuff) {
            Audio().PlaySound("Sounds/OctopusUse");
            playerShip_->ShowBuff(E_ChipType::OctopusBuff);
        }
        // The match goes on, so the closing pauses and the win display are skipped.
        co_return;
    } else if (opponent == E_PlayerStatus::Loss) {
        if (opponentRoundResult.HpLeft <= 0) {
            opponentShip_->ShowLose();
        }
    } else {
        // Any other pair of statuses, such as a win against an opponent who is still live, shows
        // nothing.
        co_return;
    }
    // Leaves the sinking half a second before the winner celebrates; the last wait keeps the
    // caller from moving on until that has been seen.
    co_await Engine::WaitSeconds(0.5f);
    if (!ShipsAlive()) {
        co_return;
    }
    if (player == E_PlayerStatus::Win) {
        playerShip_->ShowWin();
    }
    if (opponent == E_PlayerStatus::Win) {
        opponentShip_->ShowWin();
    }
    co_await Engine::WaitSeconds(2.0f);
}

}  // namespace Ornavel::Game::Battle
