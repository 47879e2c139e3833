/*
 * Translates two store events, an ended match and an opened chest, into progress calls on the data
 * store, and keeps no state of its own. A match is worked through in stages: played and won, the
 * figures of each round, the damage from each round's result, and last the extra reward. Figures
 * that build up go through AddDailyQuestProgress, while totals of a single round go through
 * SetDailyQuestProgress.
 */
#include "data/quests/DailyQuestHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/DataManager.h"
#include "data/quests/E_DailyQuestType.h"
#include "data/match/Match.h"

namespace Ornavel {
namespace {

using Game::E_ChipType;
using Q = E_DailyQuestType;

// The chip kinds that have a collecting quest, in the order their progress is applied.
constexpr std::pair<E_ChipType, Q> kChipQuests[] = {
    {E_ChipType::Wheel, Q::COLLECT_CHIP_WHEEL},       {E_ChipType::Barrel, Q::COLLECT_CHIP_BARREL},
    {E_ChipType::Revolver, Q::COLLECT_CHIP_REVOLVER}, {E_ChipType::Bomb, Q::COLLECT_CHIP_BOMB},
    {E_ChipType::Cannon, Q::COLLECT_CHIP_CANNON},     {E_ChipType::Blades, Q::COLLECT_CHIP_BLADES},
    {E_ChipType::Shield, Q::COLLECT_CHIP_SHIELD},     {E_ChipType::OctopusBuff, Q::USE_CHIP_OCTOPUS},
    {E_ChipType::ParrotBuff, Q::USE_CHIP_PARROT},     {E_ChipType::HeartBuff, Q::USE_CHIP_HEART},
};

}  // namespace

void DailyQuestHandler::OnEnable() {
    DataManager::onMatchEnded.Subscribe(this, &DailyQuestHandler::DataManager_OnMatchEnded);
    DataManager::onChestOpened.Subscribe(this, &DailyQuestHandler::DataManager_OnChestOpened);
}

// Must mirror OnEnable exactly, with the same object and handlers, or an event would stay
// connected after the component is disabled.
void DailyQuestHandler::OnDisable() {
    DataManager::onMatchEnded.Unsubscribe(this, &DailyQuestHandler::DataManager_OnMatchEnded);
    DataManager::onChestOpened.Unsubscribe(this, &DailyQuestHandler::DataManager_OnChestOpened);
}

void DailyQuestHandler::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    // A match that does not count adds nothing at all, not even to PLAY_MATCHES.
    if (match == nullptr || !match->IsDailyQuestEnabled()) {
        return;
    }
    DataManager& store = *DataManager::Instance();
    // Comes before the result is looked at, so lost matches count as played too.
    store.AddDailyQuestProgress(Q::PLAY_MATCHES, 1);

    const MatchRoundResult* last = match->LastMatchRoundResult();
    if (last != nullptr && last->PlayerRoundResult.PlayerStatus == E_PlayerStatus::Win) {
        store.AddDailyQuestProgress(Q::WIN_MATCHES, 1);
        // The round quests come on top of WIN_MATCHES: a win with RoundNumber 2 advances both
        // WIN_MATCHES and WIN_MATCHE_IN_2_ROUND. Any number outside 1 to 3 advances WIN_MATCHES
        // alone.
        switch (match->RoundNumber) {
            case 1:
                store.AddDailyQuestProgress(Q::WIN_MATCHE_IN_1_ROUND, 1);
                break;
            case 2:
                store.AddDailyQuestProgress(Q::WIN_MATCHE_IN_2_ROUND, 1);
                break;
            case 3:
                store.AddDailyQuestProgress(Q::WIN_MATCHE_IN_3_ROUND, 1);
                break;
            default:
                break;
        }
    }

    for (const auto& [number, round] : match->MatchRoundDatas) {
        const MatchRoundData& data = *round;
        store.AddDailyQuestProgress(Q::USE_ANY_CHIP_BUFF, data.GetCollectedBuffChipsCount());
        // Each threshold is asked for separately, so one round can advance both combo quests, and
        // likewise both row quests below.
        store.AddDailyQuestProgress(Q::MAKE_5X_COMBO, data.GetComboCountOrMore(5));
        store.AddDailyQuestProgress(Q::MAKE_7X_COMBO, data.GetComboCountOrMore(7));
        store.AddDailyQuestProgress(Q::COLLECT_FOUR_IN_ROW, data.GetChipsInRowCountOrMore(4));
        store.AddDailyQuestProgress(Q::COLLECT_FIVE_IN_ROW, data.GetChipsInRowCountOrMore(5));
        store.AddDailyQuestProgress(Q::USE_ANY_BOOST, data.GetUsedBoostCount());
        // Passed as this round's own total, because the quest asks for one round. Defense is used
        // twice: as a single-round total here and as an amount added up over the rounds for
        // COLLECT_DEFENSE.
        store.SetDailyQuestProgress(Q::COLLECT_ATTACK_IN_ONE_ROUND, data.Attack());
        store.SetDailyQuestProgress(Q::COLLECT_DEFENSE_IN_ONE_ROUND, data.Defense());
        store.AddDailyQuestProgress(Q::COLLECT_DEFENSE, data.Defense());
        for (const auto& [chip, quest] : kChipQuests) {
            // A null count means the round has no entry for this chip kind, and its quest is left
            // alone.
            if (const int* count = data.CollectedChips().Get(chip)) {
                store.AddDailyQuestProgress(quest, *count);
            }
        }
    }

    for (const auto& [number, result] : match->MatchRoundResults) {
        const PlayerRoundResult& opponent = result.OpponentRoundResult;
        // A sinking opponent took only what it had left: its hit points and its shield.
        const std::int64_t damage = opponent.HpLeft <= 0
                                        ? static_cast<std::int64_t>(opponent.Defense) + opponent.Hp
                                        : result.PlayerRoundResult.Attack;
        // With Hp 30, Defense 20 and HpLeft 0, an Attack of 80 adds only 50; with HpLeft above 0
        // the Attack is added as it is. The sum is formed in 64 bits so that it cannot wrap, then
        // clamped to what an int holds.
        store.AddDailyQuestProgress(
            Q::DEAL_DAMAGE, static_cast<int>(std::clamp<std::int64_t>(damage, std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max())));
    }

    // Does not depend on the win check above, and adds one per match however many extra rewards
    // there are.
    if (match->IsDoubleReward && match->ExtraRewards.has_value()) {
        store.AddDailyQuestProgress(Q::COLLECT_MATCHE_EXTRA_REWARD, 1);
    }
}

// The chest's kind and contents are ignored: every opening counts as one.
void DailyQuestHandler::DataManager_OnChestOpened(int, const std::vector<std::shared_ptr<ReceivedItem>>&) {
    DataManager::Instance()->AddDailyQuestProgress(Q::OPEN_ANY_CHEST, 1);
}

}  // namespace Ornavel
