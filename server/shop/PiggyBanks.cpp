/*
 * Keeps each player's piggy banks as rows, of which the one with the highest id is the current
 * one. CurrentPiggyBank is the only place that opens a bank, AddPiggyBankProgress fills it, and
 * BreakPiggyBank marks it bought. Times are stored as Unix seconds, so the checks are plain
 * integer comparisons.
 */
#include "server/shop/PiggyBanks.h"

#include <algorithm>
#include <chrono>

#include "server/core/Clock.h"
#include "server/core/Refusal.h"
#include "server/inventory/Inventory.h"

namespace Ornavel::Server::Shop {
namespace {

using Seconds = std::chrono::seconds;

std::int64_t UnixSeconds(Clock::TimePoint at) {
    return std::chrono::duration_cast<Seconds>(at.time_since_epoch()).count();
}

Clock::TimePoint FromUnix(std::int64_t seconds) { return Clock::TimePoint(Seconds(seconds)); }

// Fractions of an hour count: 1.5 gives 5400 seconds. Anything below a whole second is dropped.
std::int64_t Hours(double hours) { return static_cast<std::int64_t>(hours * 3600.0); }

struct Bank {
    std::int64_t id = 0;
    int typeId = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    int value = 0;
    bool bought = false;
};

// Bought and expired banks stay in the table, so callers must check the state of the row they get.
std::optional<Bank> Latest(Call& call) {
    auto row = call.store.QueryRow(
        "SELECT id, type_id, date_start, date_end, current_value, is_buy FROM shop_piggy_banks "
        "WHERE user_id = ? ORDER BY id DESC LIMIT 1",
        call.userId);
    if (!row)
        return std::nullopt;
    return Bank{row->Int(0), static_cast<int>(row->Int(1)), row->Int(2), row->Int(3), static_cast<int>(row->Int(4)),
                row->Int(5) != 0};
}

Response::PiggyBank ToRecord(const Bank& bank) {
    return {.id = static_cast<int>(bank.id),
            .type_id = bank.typeId,
            .date_start = Clock::Text(FromUnix(bank.start)),
            .date_end = Clock::Text(FromUnix(bank.end)),
            .current_value = bank.value,
            .is_buy = bank.bought};
}

Bank Open(Call& call, int typeId) {
    const ShopWorld& world = Inventory::Catalogue(call);
    const std::int64_t now = UnixSeconds(call.clock.Now());
    Bank bank{0, typeId, now, now + Hours(world.piggyBankDurationHours), 0, false};
    call.store.Exec(
        "INSERT INTO shop_piggy_banks(user_id, type_id, date_start, date_end, current_value, is_buy) "
        "VALUES (?, ?, ?, ?, 0, 0)",
        call.userId, bank.typeId, bank.start, bank.end);
    // Read straight after the insert, before another insert on the store can change it.
    bank.id = call.store.LastInsertId();
    return bank;
}

// The type after `typeId` in the world's order; the last one repeats.
int NextType(const ShopWorld& world, int typeId) {
    const auto& types = world.piggyBankTypes;
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].id == typeId)
            return types[std::min(i + 1, types.size() - 1)].id;
    return types.front().id;
}

}  // namespace

void MigratePiggyBanks(Store& store) {
    // The index on user and id matches the lookup in Latest, which takes a player's highest id.
    store.Migrate("shop-piggy-banks-1", R"sql(
CREATE TABLE shop_piggy_banks (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    date_start INTEGER NOT NULL,
    date_end INTEGER NOT NULL,
    current_value INTEGER NOT NULL,
    is_buy INTEGER NOT NULL
);
CREATE INDEX shop_piggy_banks_user ON shop_piggy_banks(user_id, id);
)sql");
}

// Asking can write: a missing, bought or expired bank is replaced by a new row before the reply is
// built.
std::optional<Response::PiggyBank> CurrentPiggyBank(Call& call) {
    const ShopWorld& world = Inventory::Catalogue(call);
    if (world.piggyBankTypes.empty())
        return std::nullopt;
    const std::int64_t now = UnixSeconds(call.clock.Now());
    auto latest = Latest(call);
    if (!latest)
        return ToRecord(Open(call, world.piggyBankTypes.front().id));
    if (latest->bought)
        return ToRecord(Open(call, NextType(world, latest->typeId)));
    // With a duration of 48 hours and a last chance of 24, the bank is replaced from 72 hours
    // after its start. Between its end and that moment it is still returned, though it no longer
    // fills.
    if (now >= latest->end + Hours(world.piggyBankLastChanceHours))
        // The last chance passed unbought: the player starts again with a bank of the same type.
        return ToRecord(Open(call, latest->typeId));
    return ToRecord(*latest);
}

void AddPiggyBankProgress(Call& call, int steps) {
    auto bank = Latest(call);
    if (!bank || bank->bought)
        return;
    const std::int64_t now = UnixSeconds(call.clock.Now());
    // The end is exclusive: progress arriving exactly at the end second is dropped.
    if (now < bank->start || now >= bank->end)
        return;
    const auto* type = Inventory::Catalogue(call).PiggyBankType(bank->typeId);
    if (type == nullptr)
        return;
    // Computed in 64 bits and capped at the type's maximum: 90 plus one step of 20 with a maximum
    // of 100 gives 100.
    const std::int64_t value =
        std::min<std::int64_t>(bank->value + static_cast<std::int64_t>(type->step_task_value) * steps,
                               type->max_task_value);
    call.store.Exec("UPDATE shop_piggy_banks SET current_value = ? WHERE id = ?", value, bank->id);
}

// Looks at the world's types only, not at the player; BreakPiggyBank then checks the player's own
// bank.
bool IsPiggyBankProduct(const Call& call, int productId) {
    for (const auto& type : Inventory::Catalogue(call).piggyBankTypes)
        if (type.product_id == productId)
            return true;
    return false;
}

int BreakPiggyBank(Call& call, int productId) {
    auto bank = Latest(call);
    const auto* type = bank ? Inventory::Catalogue(call).PiggyBankType(bank->typeId) : nullptr;
    // The order of the tests matters: the bank and the type are each checked before being read.
    if (!bank || bank->bought || type == nullptr || type->product_id != productId)
        throw Refused(Code::ABSENCE_PIGGY_BANK, "no piggy bank of that product to buy");
    if (bank->value < type->min_task_value)
        throw Refused(Code::DISABLE_FOR_BUY, "the piggy bank is not filled to its minimum");
    // Marking the row blocks a second purchase and makes CurrentPiggyBank open the next type. The
    // value is only returned here, so crediting it is left to the caller.
    call.store.Exec("UPDATE shop_piggy_banks SET is_buy = 1 WHERE id = ?", bank->id);
    return bank->value;
}

}  // namespace Ornavel::Server::Shop
