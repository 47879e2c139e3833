/*
 * Plays the server's part on the device: when a round ends it computes the result of both sides
 * and keeps it by round number. SendingEndMatchRound does the computing and storing, and
 * ReceivingGetMatchRound only looks the result up, so sending must come first. Each result starts
 * from the hit points left in the one before, which chains the rounds together. The same stored
 * results feed GetRoundSettings and the weakening of the bot by the player's collected buffs.
 */
#include "game/match/TrainingMatchBehavior.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "game/rules/DeviceRandomSource.h"
#include "data/match/Match.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/Round.h"
#include "game/battle/SkinPropertyHandler.h"

namespace Ornavel::Game::MatchBehavior {

namespace {

constexpr std::string_view kLogPrefix = "TrainingMatchBehavior";
constexpr float kSingleHintDelay = 4.0f;
constexpr float kBotHeartShare = 0.2f;
constexpr float kRoundWait = 1.0f;

// Hit points, attack and defence are whole numbers taken from single-precision products.
int FloorProduct(float a, float b) {
    // The named float rounds the product to single precision before the floor. 100 times 0.95f is
    // slightly under 95 in higher precision and would floor to 94; rounded to a float it is 95.
    const float product = a * b;
    return static_cast<int>(std::floor(product));
}

// Null when there is no ship info or its type is unknown; the modifier helpers below then return
// 1, which leaves the totals unscaled.
std::unique_ptr<Ship> ShipOf(const std::shared_ptr<PlayerInfo>& info) {
    if (!info || !info->ShipInfo) {
        return nullptr;
    }
    const auto* type = DataManager::Instance()->ShipTypes().Get(info->ShipInfo->TypeId);
    // Both the lookup and the entry it finds can be null, so both are tested before the type is
    // used.
    if (!type || !*type) {
        Base::Log::Error(kLogPrefix, "No ship type " + std::to_string(info->ShipInfo->TypeId) +
                                         ": the ship's modifiers count as 1");
        return nullptr;
    }
    auto ship = std::make_unique<Ship>(*type);
    ship->SetShipInfo(info->ShipInfo);
    return ship;
}

float AttackModifier(const Ship* ship, int level) {
    return ship ? ship->GetAttackModifier(level) : 1.0f;
}
float DefenseModifier(const Ship* ship, int level) {
    return ship ? ship->GetDefenseModifier(level) : 1.0f;
}

}  // namespace

TrainingMatchBehavior::TrainingMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                                             std::shared_ptr<const MatchSettings> matchSettings)
    : TrainingMatchBehavior(std::move(match), std::move(matchSettings), DeviceRandomSource::Shared()) {}

// Members are initialised in the order the class declares them, so match_ must stay declared ahead
// of the player, opponent and bot members that are read from it. botInfo_ points into the match
// object, which match_ keeps alive; it is null for a match without a bot.
TrainingMatchBehavior::TrainingMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                                             std::shared_ptr<const MatchSettings> matchSettings,
                                             IRandomSource& deviceRandom)
    : deviceRandom_(&deviceRandom),
      match_(std::move(match)),
      matchSettings_(std::move(matchSettings)),
      playerInfo_(match_->PlayerInfo),
      opponentInfo_(match_->OpponentInfo),
      botInfo_(match_->BotInfo ? &*match_->BotInfo : nullptr),
      playerShip_(ShipOf(playerInfo_)),
      opponentShip_(ShipOf(opponentInfo_)),
      skinPropertyHandler_(std::make_unique<SkinPropertyHandler>(
          playerInfo_ && playerInfo_->ShipInfo ? playerInfo_->ShipInfo->SkinPropertyTypes
                                               : std::vector<E_SkinPropertyType>(),
          kSingleHintDelay)) {}

TrainingMatchBehavior::~TrainingMatchBehavior() = default;

RoundSettings TrainingMatchBehavior::GetRoundSettings(const Round& round) {
    return BuffRoundSettings(round.Number(), matchSettings_->RoundMax(), matchRoundResults_);
}

Engine::Routine TrainingMatchBehavior::SendingEndMatchRound(int, const Round& round, DataAction success,
                                                            EndAction) {
    co_await Engine::WaitSeconds(kRoundWait);
    // Computed exactly once per call and stored, since the bot's draws are random: computing it
    // again on receipt could give a different result. The call is virtual, so a derived match can
    // replace the result and still use this storage.
    matchRoundResults_.Set(round.Number(), GetMatchRoundResult(round));
    if (success) {
        success(round.MatchRoundData());
    }
}

Engine::Routine TrainingMatchBehavior::ReceivingGetMatchRound(int, const Round& round, ResultAction success,
                                                              EndAction endMatch) {
    co_await Engine::WaitSeconds(kRoundWait);
    const int number = round.Number();
    // A missing entry means the round was never sent, and the match is ended instead of inventing
    // a result.
    if (const MatchRoundResult* result = matchRoundResults_.Get(number)) {
        if (success) {
            success(*result);
        }
        co_return;
    }
    Base::Log::Warning(kLogPrefix, "Not sent round results number: " + std::to_string(number));
    if (endMatch) {
        endMatch();
    }
}

int TrainingMatchBehavior::PlayerAttack(const Round& round) const {
    return FloorProduct(AttackModifier(playerShip_.get(), playerInfo_->ShipInfo->Level),
                        static_cast<float>(round.Attack()));
}

int TrainingMatchBehavior::PlayerDefense(const Round& round) const {
    return FloorProduct(DefenseModifier(playerShip_.get(), playerInfo_->ShipInfo->Level),
                        static_cast<float>(round.Defense()));
}

MatchRoundResult TrainingMatchBehavior::GetMatchRoundResult(const Round& round) {
    // In round 1 this looks up number 0, finds nothing, and both sides start with full hit points.
    const MatchRoundResult* previous = matchRoundResults_.Get(round.Number() - 1);
    const int maxHp = playerInfo_->MaxHp;
    const int maxHp2 = opponentInfo_->MaxHp;

    const int hp = previous ? previous->PlayerRoundResult.HpLeft : maxHp;
    const int attack = PlayerAttack(round);
    const int defense = PlayerDefense(round);
    const bool heart = round.IsBuffCollected(E_ChipType::HeartBuff);
    const bool parrot = round.IsBuffCollected(E_ChipType::ParrotBuff);
    const bool octopus = round.IsBuffCollected(E_ChipType::OctopusBuff);
    // The points really gained, capped at the maximum. With 90 of 100 left and a share of 0.2, 90
    // + 20 is cut to 100, so the gain is 10; at full hit points it is 0.
    const int hpAdd = heart ? std::min(hp + FloorProduct(skinPropertyHandler_->GetBuffHeartHpPercent(),
                                                         static_cast<float>(maxHp)),
                                       maxHp) -
                                  hp
                            : 0;

    const int hp2 = previous ? previous->OpponentRoundResult.HpLeft : maxHp2;
    const int botShipLevel = botInfo_ ? botInfo_->ShipLevel : 1;
    int attack2 = 0;
    int defense2 = 0;
    bool heart2 = false;
    bool parrot2 = false;
    bool octopus2 = false;
    if (botInfo_) {
        // The upper bound is excluded: a range of 10 to 20 draws 10 to 19, before the ship's
        // modifier is applied. A scripted source must supply its draws in the order used here:
        // attack, defence, Heart if drawn, Parrot, Octopus.
        attack2 =
            FloorProduct(AttackModifier(opponentShip_.get(), botShipLevel),
                         static_cast<float>(deviceRandom_->Range(botInfo_->AttackMin, botInfo_->AttackMax)));
        defense2 = FloorProduct(
            DefenseModifier(opponentShip_.get(), botShipLevel),
            static_cast<float>(deviceRandom_->Range(botInfo_->DefenseMin, botInfo_->DefenseMax)));
        // No Heart is drawn for an undamaged bot, so such a round takes one random value fewer.
        if (hp2 < maxHp2) {
            heart2 = deviceRandom_->Value() <= botInfo_->BuffChance;
        }
        parrot2 = deviceRandom_->Value() <= botInfo_->BuffChance;
        octopus2 = deviceRandom_->Value() <= botInfo_->BuffChance;
    } else {
        Base::Log::Error(kLogPrefix, "A local match without its bot: the bot neither attacks nor defends");
    }
    // What the player collected last round weakens the bot now. Each step floors, so both together
    // turn 50 into 47 and then 44, where a single combined product would give 45.
    if (previous) {
        if (previous->PlayerRoundResult.IsParrotBuff) {
            attack2 = FloorProduct(static_cast<float>(attack2), DEBUF_PARROT_MULTIPLIER);
            defense2 = FloorProduct(static_cast<float>(defense2), DEBUF_PARROT_MULTIPLIER);
        }
        if (previous->PlayerRoundResult.IsOctopusBuff) {
            attack2 = FloorProduct(static_cast<float>(attack2), DEBUF_OCTOPUS_MULTIPLIER);
            defense2 = FloorProduct(static_cast<float>(defense2), DEBUF_OCTOPUS_MULTIPLIER);
        }
    }
    // The same capped gain as the player's, but with a fixed share: a bot at 190 of 200 is due 40
    // and gets 10.
    const int hpAdd2 =
        heart2 ? std::min(hp2 + FloorProduct(static_cast<float>(maxHp2), kBotHeartShare), maxHp2) - hp2 : 0;

    const int h = hp + hpAdd;
    // Healing comes first, then only the attack that exceeds the defence hurts. With 100 points,
    // defence 30 and attack 50, 80 are left; a defence above the attack adds nothing.
    const int hpLeft = attack2 - defense <= 0 ? h : std::max(h + defense - attack2, 0);
    const int l = hp2 + hpAdd2;
    const int hpLeft2 = attack - defense2 <= 0 ? l : std::max(l + defense2 - attack, 0);

    E_PlayerStatus status = E_PlayerStatus::Live;
    E_PlayerStatus status2 = E_PlayerStatus::Live;
    E_MatchStatus matchStatus = E_MatchStatus::Started;
    // The last round ends the match even with both ships afloat, and then the hit points left
    // decide: 40 against 30 wins. If only one side is sunk, its 0 loses to the other's remainder.
    if (hpLeft <= 0 || hpLeft2 <= 0 || round.Number() >= matchSettings_->RoundMax()) {
        matchStatus = E_MatchStatus::Ended;
        // Both sunk: the healed starting hit points plus defence decide.
        const int mine = hpLeft <= 0 && hpLeft2 <= 0 ? h + defense : hpLeft;
        const int theirs = hpLeft <= 0 && hpLeft2 <= 0 ? l + defense2 : hpLeft2;
        if (mine > theirs) {
            status = E_PlayerStatus::Win;
            status2 = E_PlayerStatus::Loss;
        } else if (mine < theirs) {
            status = E_PlayerStatus::Loss;
            status2 = E_PlayerStatus::Win;
        } else {
            status = E_PlayerStatus::Draw;
            status2 = E_PlayerStatus::Draw;
        }
    }
    // The starting hit points are recorded before healing and the gain separately, while the
    // points left include both healing and damage. The next round continues from the points left.
    return MatchRoundResult(PlayerRoundResult(status, attack, 0, 0, defense, 0, 0, heart, octopus, parrot, hp,
                                              hpLeft, hpAdd, 0.0f),
                            PlayerRoundResult(status2, attack2, 0, 0, defense2, 0, 0, heart2, octopus2,
                                              parrot2, hp2, hpLeft2, hpAdd2, 0.0f),
                            matchStatus, {});
}

}  // namespace Ornavel::Game::MatchBehavior
