#pragma once
// The players' accounts and wallets. An account is made for a key by user/create (or by a
// platform-account login); its public `alias` names it to other players. The wallet keeps an
// amount per currency type, the stuff-kind numbers of the protocol (1 gold, 2 wood, 3 cotton,
// 4 iron, 71 hard currency); it is open to any stuff kind a module chooses to keep there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/response/UserInfo.h"
#include "server/core/Store.h"

namespace Ornavel::Server {

class Accounts {
public:
    static constexpr int kGold = 1;
    static constexpr int kWood = 2;
    static constexpr int kCotton = 3;
    static constexpr int kIron = 4;
    static constexpr int kHardCurrency = 71;

    static void Migrate(Store& store);

    // A new account with a fresh alias and invite code; returns its id.
    static std::int64_t Create(Store& store, std::string_view dateCreate);
    static bool Exists(Store& store, std::int64_t userId);
    // The account of a public alias, or nothing.
    static std::optional<std::int64_t> ByAlias(Store& store, std::string_view alias);

    // The account record as `user/info` gives it; throws Refused 662 for an unknown account.
    static Network::Response::UserInfo Info(Store& store, std::int64_t userId);

    // Adds `delta` to one of the counters of the account record (`total_won`, `exp`,
    // `curr_season_matches`, ...); throws std::invalid_argument for a name that is not one.
    static void Add(Store& store, std::int64_t userId, std::string_view counter, std::int64_t delta);
    // Sets a counter (or `level`, `rate_app_status` ...) to a value.
    static void Set(Store& store, std::int64_t userId, std::string_view counter, std::int64_t value);
    // Raises a counter to `value` when it is lower (`attack_max`, `rank_points_max`).
    static void Raise(Store& store, std::int64_t userId, std::string_view counter, std::int64_t value);
    static std::int64_t Get(Store& store, std::int64_t userId, std::string_view counter);

    enum class Outcome { Won, Draw, Lost };
    // The record of a finished match in one write: the outcome's total (`total_won`, `total_draw`
    // or `total_lost`) and `rate_app_matches` rise by one, `attack_max` and `defense_max` to the
    // match's best round totals when given.
    static void CountMatch(Store& store, std::int64_t userId, Outcome outcome, std::optional<int> attackMax,
                           std::optional<int> defenseMax);

    // The wallet. Amounts are never negative: Debit throws Refused 301 (DEFICIENT_OF_RESOURCE)
    // and changes nothing when the balance is short; a negative amount is std::invalid_argument.
    static void Credit(Store& store, std::int64_t userId, int currencyType, std::int64_t amount);
    static void Debit(Store& store, std::int64_t userId, int currencyType, std::int64_t amount);
    static std::int64_t Balance(Store& store, std::int64_t userId, int currencyType);
    // Every non-zero amount of the wallet, by type in ascending order.
    static std::vector<std::pair<int, std::int64_t>> Wallet(Store& store, std::int64_t userId);
};

}  // namespace Ornavel::Server
