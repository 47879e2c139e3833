/*
 * Turns selected game events into AppsFlyer milestone names and drops the rest. SendEvent matches
 * the event name, pulls typed parameters out with Read, checks them against the player's
 * statistics or the season and rank data, and gives Send a fixed or numbered name. Purchases
 * bypass Send, because they are the one report that carries values. Nothing is remembered between
 * calls, so each decision rests on the arguments and the managers' state at that moment.
 */
#include "analytics/AppsFlyerAdapter.h"

#include "base/Format.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/seasons/Season.h"
#include "services/statistics/StatisticsManager.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/AdapterValues.h"

namespace Ornavel::AnalyticsSided {
namespace {

// Returns null for a null map or a value of another type, so callers test one pointer for every
// failure. The type must match exactly: an entry held as std::int64_t is not found by Read<int>.
template <class T>
const T* Read(const Parameters* parameters, const std::string& key) {
    if (!parameters) {
        return nullptr;
    }
    const Value* value = parameters->Get(key);
    return value ? std::get_if<T>(value) : nullptr;
}

// Points that match no rank give no number, which callers must tell apart from a real rank.
std::optional<int> RankNumber(int rankPoints) {
    const std::shared_ptr<Rank> rank = DataManager::Instance()->GetRank(rankPoints);
    return rank ? std::optional<int>(rank->Number) : std::nullopt;
}

}  // namespace

void AppsFlyerAdapter::Init(const std::optional<std::string>& userId, bool isDebug) {
    sdk_.SetIsDebug(isDebug);
    sdk_.InitSdk(DEV_KEY());
    // The id goes in before StartSdk, so the SDK already knows the player when it starts.
    if (userId && !userId->empty()) {
        SetUserId(*userId);
    }
    sdk_.StartSdk();
}

void AppsFlyerAdapter::SetUserId(const std::string& value) {
    sdk_.SetCustomerUserId(value);
}

void AppsFlyerAdapter::Send(const std::string& name) {
    sdk_.SendEvent(name, {});
}

void AppsFlyerAdapter::SendEvent(const std::string& eventName, const Parameters* parameters) {
    const Services::StatisticsManager& statistics = *Services::StatisticsManager::Instance();
    if (eventName == "App_first_start") {
        Send("af_app_first_start");
    } else if (eventName == "Battle_start_v2") {
        if (statistics.MatchesEnded() == 0) {
            Send("af_first_battle");
        }
    } else if (eventName == "Battle_end_v2") {
        const std::string* status = Read<std::string>(parameters, "status");
        // Relies on the statistics already counting this battle: a total of 1 means the win just
        // reported is the first.
        if (statistics.MatchesWon() == 1 && status && *status == "Win") {
            Send("af_first_win");
        }
    } else if (eventName == "Ship_upgrade") {
        const int* shipType = Read<int>(parameters, "ship_type");
        const int* shipLevel = Read<int>(parameters, "ship_level");
        const bool* success = Read<bool>(parameters, "success");
        // With a step of 5, ship type 3 reaching level 10 sends "af_levelup_ship_3_10", while
        // level 11 sends nothing.
        if (shipType && shipLevel && success && *success && *shipLevel % SEND_SHIP_LEVEL_EVERY == 0) {
            Send(Base::Format("af_levelup_ship_{0}_{1}", *shipType, *shipLevel));
        }
    } else if (eventName == "PvP_score_change") {
        const int* before = Read<int>(parameters, "before_rank_points");
        const int* after = Read<int>(parameters, "rank_points");
        const bool* increase = Read<bool>(parameters, "increase");
        if (!before || !after || !increase || !*increase) {
            return;
        }
        const std::optional<int> rank = RankNumber(*after);
        const std::optional<int> best = RankNumber(statistics.RankPointsMax());
        const std::optional<int> previous = RankNumber(*before);
        // Equality with the best rank passes, since the maximum may already include the new
        // points. Going from rank 4 to 5 with a best of 5 sends 5; with a best of 7 it sends
        // nothing, as does a gain within one rank.
        if (rank && (!best || *rank >= *best) && rank != previous) {
            Send("af_first_time_rank_" + std::to_string(*rank));
        }
    } else if (eventName == "BattleSeason_points_get") {
        const int* balance = Read<int>(parameters, "Balance");
        const int* amount = Read<int>(parameters, "Amount");
        const std::shared_ptr<BattleSeasonInfo>& info = DataManager::Instance()->BattleSeasonInfo();
        if (!balance || !amount || !info) {
            return;
        }
        const int last = info->GetRewardsLevelCompleted(*balance);
        // Balance already includes Amount, so the subtraction gives the state before the gain. If
        // 2 levels were complete before and 4 are now, levels 3 and 4 are each sent; if no level
        // was completed, the loop does not run.
        for (int level = info->GetRewardsLevelCompleted(*balance - *amount) + 1; level <= last; ++level) {
            Send("af_battlepass_progress_" + std::to_string(level));
        }
    }
}

void AppsFlyerAdapter::SendRealPayment(const Services::StorePurchase& purchase, int amount) {
    const Services::StoreProduct& product = purchase.Product;
    sdk_.SendEvent("af_purchase", {{"af_revenue", Base::ToString(RoundedPrice(purchase))},
                                   {"af_content_type", Services::ToString(product.Type)},
                                   {"af_content_id", product.StoreSpecificId},
                                   {"af_currency", product.IsoCurrencyCode},
                                   {"af_quantity", std::to_string(amount)}});
}

void AppsFlyerAdapter::SendTutorialStep(int value) {
    // Only these three codes are reported; ordinary step numbers fall through and send nothing.
    if (value == -1) {
        Send("af_tutorial_start");
    } else if (value == -2) {
        Send("af_tutorial_completion");
    } else if (value == 0) {
        Send("af_tutorial_skip");
    }
}

void AppsFlyerAdapter::SendLevelUp(int beforeLevel, int level, const Counts& /*resources*/) {
    // Only the level reached is sent, not those skipped. A jump from 29 to 32 sends the cap,
    // "af_levelup_30", once; from 30 to 31 nothing is sent, because the cap was already reached.
    if (level <= SEND_USER_LEVEL_MAX) {
        Send("af_levelup_" + std::to_string(level));
    } else if (beforeLevel < SEND_USER_LEVEL_MAX) {
        Send("af_levelup_" + std::to_string(SEND_USER_LEVEL_MAX));
    }
}

}  // namespace Ornavel::AnalyticsSided
