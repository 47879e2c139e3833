/*
 * Keeps the accounts and their wallets in SQL tables and offers other modules narrow ways to
 * change them. Numeric columns go through Add, Set, Raise and Get, whose column names are checked
 * against a fixed table while the values are bound as parameters. Currency moves through Credit
 * and Debit, and Debit also feeds the spent totals through Add. Info collects an account row into
 * the reply type, narrowing the stored 64-bit numbers to its int fields.
 */
#include "server/core/Accounts.h"

#include <array>
#include <stdexcept>

#include "server/core/Crypto.h"
#include "server/core/Refusal.h"

namespace Ornavel::Server {
namespace {

// The numeric columns a module may change through Add, Set, Raise and Get. Only these names
// ever reach an SQL text, each as a fixed literal of this table.
constexpr std::array<std::string_view, 31> kCounters = {
    "level",          "exp",           "total_won",            "total_lost",          "total_draw",
    "total_session",  "total_session_today", "spent_gold",     "spent_wood",          "spent_cotton",
    "spent_iron",     "total_inapp",   "total_hard_inapp",     "attack_max",          "defense_max",
    "curr_season_matches", "rank_points_max", "showed_captcha", "showed_captcha_today", "done_captcha",
    "done_captcha_today", "test_group", "rate_app_status",     "rate_app_matches",    "is_cheat",
    "social_type",    "tutorial_status", "total_inapp_price_cents", "total_hard_inapp_price_cents",
    "session_day",    "timezone",
};

// SQL cannot bind a column name as a parameter, so the name becomes part of the text. The view
// returned is the table's own literal. An unknown name throws std::invalid_argument, which marks a
// mistake in the calling code, and not a Refused.
std::string_view Counter(std::string_view name) {
    for (std::string_view known : kCounters)
        if (known == name)
            return known;
    throw std::invalid_argument("no account counter named " + std::string(name));
}

// Currencies without a spent total give an empty view, which Debit takes as nothing to count.
std::string_view SpentCounter(int currencyType) {
    switch (currencyType) {
    case Accounts::kGold:
        return "spent_gold";
    case Accounts::kWood:
        return "spent_wood";
    case Accounts::kCotton:
        return "spent_cotton";
    case Accounts::kIron:
        return "spent_iron";
    default:
        return {};
    }
}

// A plain cast would wrap: 3000000000 would turn negative, where this gives 2147483647.
int Clamp(std::int64_t value) {
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

}  // namespace

void Accounts::Migrate(Store& store) {
    // nickname_key has no default and stays NULL until it is set; UNIQUE admits many NULLs, so
    // unnamed accounts do not collide. The partial index does the same for platform ids by leaving
    // out empty ones. The CHECK on wallet makes the database itself reject a negative balance.
    store.Migrate("accounts-1", R"sql(
        CREATE TABLE accounts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            alias TEXT NOT NULL UNIQUE,
            invite_code TEXT NOT NULL UNIQUE,
            invited_by INTEGER NOT NULL DEFAULT 0,
            nickname TEXT NOT NULL DEFAULT '',
            nickname_key TEXT UNIQUE,
            country TEXT NOT NULL DEFAULT '',
            email TEXT NOT NULL DEFAULT '',
            social_type INTEGER NOT NULL DEFAULT 0,
            social_user_id TEXT NOT NULL DEFAULT '',
            chanel TEXT NOT NULL DEFAULT '',
            date_create TEXT NOT NULL,
            language TEXT NOT NULL DEFAULT '',
            app_version TEXT NOT NULL DEFAULT '',
            bundle_version INTEGER NOT NULL DEFAULT 0,
            device_identifier TEXT NOT NULL DEFAULT '',
            os_type INTEGER NOT NULL DEFAULT 0,
            notice_token TEXT NOT NULL DEFAULT '',
            timezone INTEGER NOT NULL DEFAULT 0,
            level INTEGER NOT NULL DEFAULT 1,
            exp INTEGER NOT NULL DEFAULT 0,
            is_cheat INTEGER NOT NULL DEFAULT 0,
            tutorial_status INTEGER NOT NULL DEFAULT 0,
            total_won INTEGER NOT NULL DEFAULT 0,
            total_lost INTEGER NOT NULL DEFAULT 0,
            total_draw INTEGER NOT NULL DEFAULT 0,
            total_session INTEGER NOT NULL DEFAULT 0,
            total_session_today INTEGER NOT NULL DEFAULT 0,
            session_day INTEGER NOT NULL DEFAULT 0,
            spent_gold INTEGER NOT NULL DEFAULT 0,
            spent_wood INTEGER NOT NULL DEFAULT 0,
            spent_cotton INTEGER NOT NULL DEFAULT 0,
            spent_iron INTEGER NOT NULL DEFAULT 0,
            total_inapp_price_cents INTEGER NOT NULL DEFAULT 0,
            total_inapp INTEGER NOT NULL DEFAULT 0,
            total_hard_inapp_price_cents INTEGER NOT NULL DEFAULT 0,
            total_hard_inapp INTEGER NOT NULL DEFAULT 0,
            attack_max INTEGER NOT NULL DEFAULT 0,
            defense_max INTEGER NOT NULL DEFAULT 0,
            curr_season_matches INTEGER NOT NULL DEFAULT 0,
            rank_points_max INTEGER NOT NULL DEFAULT 0,
            showed_captcha INTEGER NOT NULL DEFAULT 0,
            showed_captcha_today INTEGER NOT NULL DEFAULT 0,
            done_captcha INTEGER NOT NULL DEFAULT 0,
            done_captcha_today INTEGER NOT NULL DEFAULT 0,
            test_group INTEGER NOT NULL DEFAULT 0,
            rate_app_status INTEGER NOT NULL DEFAULT 0,
            rate_app_matches INTEGER NOT NULL DEFAULT 0,
            rate_app_rewarded INTEGER NOT NULL DEFAULT 0
        );
        CREATE UNIQUE INDEX accounts_by_social ON accounts (social_type, social_user_id) WHERE social_user_id <> '';
        CREATE TABLE wallet (
            user_id INTEGER NOT NULL,
            currency_type INTEGER NOT NULL,
            amount INTEGER NOT NULL CHECK (amount >= 0),
            PRIMARY KEY (user_id, currency_type)
        );
    )sql");
}

// Makes the row from random texts and column defaults, so a new account has level 1 and zero
// totals. The date text is stored as given.
std::int64_t Accounts::Create(Store& store, std::string_view dateCreate) {
    for (;;) {
        // Public texts: an alias names the player in ratings and profiles; an invite code is
        // what a friend types, so it is short and free of look-alike letters.
        const std::string alias = Crypto::RandomHex(6);
        static constexpr char kInviteLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        const std::string random = Crypto::RandomHex(8);
        std::string invite;
        // Two hex digits make one byte and pick one letter: "2a" is 42, 42 % 32 is 10, and index
        // 10 is L.
        for (std::size_t i = 0; i < 8; ++i)
            invite.push_back(kInviteLetters[std::stoi(random.substr(i * 2, 2), nullptr, 16) % 32]);
        // If either text is taken, both are dropped and the loop draws a new pair.
        if (store.QueryInt("SELECT 1 FROM accounts WHERE alias = ? OR invite_code = ?", alias, invite))
            continue;
        store.Exec("INSERT INTO accounts (alias, invite_code, date_create) VALUES (?, ?, ?)", alias, invite, dateCreate);
        return store.LastInsertId();
    }
}

bool Accounts::Exists(Store& store, std::int64_t userId) {
    return store.QueryInt("SELECT 1 FROM accounts WHERE id = ?", userId).has_value();
}

std::optional<std::int64_t> Accounts::ByAlias(Store& store, std::string_view alias) {
    return store.QueryInt("SELECT id FROM accounts WHERE alias = ?", alias);
}

Network::Response::UserInfo Accounts::Info(Store& store, std::int64_t userId) {
    auto row = store.QueryRow(
        "SELECT id, country, nickname, alias, email, is_cheat, tutorial_status, social_user_id, social_type, level, "
        "exp, date_create, total_won, total_lost, total_draw, total_session, total_session_today, spent_gold, "
        "spent_wood, spent_cotton, spent_iron, total_inapp_price_cents, total_inapp, total_hard_inapp_price_cents, "
        "total_hard_inapp, attack_max, defense_max, curr_season_matches, rank_points_max, showed_captcha, "
        "showed_captcha_today, done_captcha, done_captcha_today, test_group, rate_app_status, rate_app_matches, chanel "
        "FROM accounts WHERE id = ?",
        userId);
    if (!row)
        throw Refused(Code::ABSENCE_USER, "no such account");
    Network::Response::UserInfo info;
    // `c` walks the columns in the order of the SELECT above, so a column added, removed or moved
    // there needs the same change here; a slip would shift the later values into the wrong fields.
    std::size_t c = 0;
    info.id = Clamp(row->Int(c++));
    info.country = row->Text(c++);
    info.nickname = row->Text(c++);
    info.alias = row->Text(c++);
    info.email = row->Text(c++);
    info.is_cheat = row->Int(c++) != 0;
    info.tutorial_settings.status = Clamp(row->Int(c++));
    info.social_user_id = row->Text(c++);
    info.social_type = Clamp(row->Int(c++));
    info.level = Clamp(row->Int(c++));
    info.exp = Clamp(row->Int(c++));
    info.date_create = row->Text(c++);
    for (int* field : {&info.total_won, &info.total_lost, &info.total_draw, &info.total_session,
                       &info.total_session_today, &info.spent_gold, &info.spent_wood, &info.spent_cotton,
                       &info.spent_iron})
        *field = Clamp(row->Int(c++));
    // Stored as whole cents, so sums stay exact; 1999 becomes 19.99 only for the reply.
    info.total_inapp_price = static_cast<float>(row->Int(c++)) / 100.0f;
    info.total_inapp = Clamp(row->Int(c++));
    info.total_hard_inapp_price = static_cast<float>(row->Int(c++)) / 100.0f;
    for (int* field : {&info.total_hard_inapp, &info.attack_max, &info.defense_max, &info.curr_season_matches,
                       &info.rank_points_max, &info.showed_captcha, &info.showed_captcha_today, &info.done_captcha,
                       &info.done_captcha_today, &info.test_group, &info.rate_app_status, &info.rate_app_matches})
        *field = Clamp(row->Int(c++));
    info.chanel = row->Text(c++);
    return info;
}

void Accounts::Add(Store& store, std::int64_t userId, std::string_view counter, std::int64_t delta) {
    // The name as passed in is used a second time, which holds because Counter throws before the
    // text can reach Exec. Adding inside the statement spares a separate read.
    const std::string sql = "UPDATE accounts SET " + std::string(Counter(counter)) + " = " + std::string(counter) +
                            " + ? WHERE id = ?";
    store.Exec(sql, delta, userId);
}

void Accounts::Set(Store& store, std::int64_t userId, std::string_view counter, std::int64_t value) {
    const std::string sql = "UPDATE accounts SET " + std::string(Counter(counter)) + " = ? WHERE id = ?";
    store.Exec(sql, value, userId);
}

// Keeps a record high: with 10 stored, 7 changes nothing and 12 replaces it. The two-argument max
// compares values within the row, not across rows.
void Accounts::Raise(Store& store, std::int64_t userId, std::string_view counter, std::int64_t value) {
    const std::string name(Counter(counter));
    store.Exec("UPDATE accounts SET " + name + " = max(" + name + ", ?) WHERE id = ?", value, userId);
}

// An UPDATE for an unknown id simply matches no row, but a read has no value to give back, so this
// one refuses with ABSENCE_USER. The number is returned in full, not clamped as in Info.
std::int64_t Accounts::Get(Store& store, std::int64_t userId, std::string_view counter) {
    const std::string sql = "SELECT " + std::string(Counter(counter)) + " FROM accounts WHERE id = ?";
    auto value = store.QueryInt(sql, userId);
    if (!value)
        throw Refused(Code::ABSENCE_USER, "no such account");
    return *value;
}

void Accounts::CountMatch(Store& store, std::int64_t userId, Outcome outcome, std::optional<int> attackMax,
                          std::optional<int> defenseMax) {
    // One statement moves the totals together, and rate_app_matches grows whatever the outcome.
    // For an absent maximum, coalesce swaps in the stored value so that it stays; without it max
    // would give NULL, which the NOT NULL column rejects.
    store.Exec("UPDATE accounts SET total_won = total_won + ?, total_draw = total_draw + ?, "
               "total_lost = total_lost + ?, rate_app_matches = rate_app_matches + 1, "
               "attack_max = max(attack_max, coalesce(?, attack_max)), "
               "defense_max = max(defense_max, coalesce(?, defense_max)) WHERE id = ?",
               outcome == Outcome::Won ? 1 : 0, outcome == Outcome::Draw ? 1 : 0, outcome == Outcome::Lost ? 1 : 0,
               attackMax, defenseMax, userId);
}

void Accounts::Credit(Store& store, std::int64_t userId, int currencyType, std::int64_t amount) {
    if (amount < 0)
        throw std::invalid_argument("a credit cannot be negative");
    if (amount == 0)
        return;
    // The first credit of a currency inserts the row; later ones hit the primary key and add to
    // it, so 50 and then 30 give 80. The parameters are numbered because ?3 is used in both
    // branches.
    store.Exec(
        "INSERT INTO wallet (user_id, currency_type, amount) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (user_id, currency_type) DO UPDATE SET amount = amount + ?3",
        userId, currencyType, amount);
}

// Takes the whole amount or none of it: with 100 gold, a debit of 30 leaves 70 and raises
// spent_gold by 30, while a debit of 101 is refused.
void Accounts::Debit(Store& store, std::int64_t userId, int currencyType, std::int64_t amount) {
    if (amount < 0)
        throw std::invalid_argument("a debit cannot be negative");
    if (amount == 0)
        return;
    // A debit equal to the balance passes and leaves a row of 0. Checking here gives a shortage
    // its own refusal code, ahead of the table's CHECK.
    if (Balance(store, userId, currencyType) < amount)
        throw Refused(Code::DEFICIENT_OF_RESOURCE, "not enough of currency " + std::to_string(currencyType));
    store.Exec("UPDATE wallet SET amount = amount - ? WHERE user_id = ? AND currency_type = ?", amount, userId,
               currencyType);
    if (const std::string_view spent = SpentCounter(currencyType); !spent.empty())
        Add(store, userId, spent, amount);
}

// A currency that was never credited has no row and reads as 0.
std::int64_t Accounts::Balance(Store& store, std::int64_t userId, int currencyType) {
    return store.QueryInt("SELECT amount FROM wallet WHERE user_id = ? AND currency_type = ?", userId, currencyType)
        .value_or(0);
}

std::vector<std::pair<int, std::int64_t>> Accounts::Wallet(Store& store, std::int64_t userId) {
    std::vector<std::pair<int, std::int64_t>> amounts;
    // Currencies spent down to 0 keep their row but are left out, so the caller cannot tell them
    // from ones never held. Sorting by type gives the result a fixed order.
    for (const Row& row : store.QueryRows(
             "SELECT currency_type, amount FROM wallet WHERE user_id = ? AND amount > 0 ORDER BY currency_type", userId))
        amounts.emplace_back(static_cast<int>(row.Int(0)), row.Int(1));
    return amounts;
}

}  // namespace Ornavel::Server
