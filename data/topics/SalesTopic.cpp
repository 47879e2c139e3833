/*
 * Works out which hard-currency discount applies now and starts the personal sales that run on
 * this device. A personal sale is a type and an end time in the preference store, and the
 * battle-pass sale is an end time kept per pass. CheckAndActivateLimitedHardCurrencySale writes a
 * personal sale, GetHardCurrencyDiscount weighs it against the holiday and the purchase history,
 * and UpdateHardCurrencyDiscount keeps the result in hardCurrencyDiscount_. Activating or clearing
 * a sale leaves that kept result as it was, so an update has to follow before readers of it see
 * the change.
 */
#include "data/topics/SalesTopic.h"

#include <optional>

#include "core/boot/AppSettings.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/events/HolidayEvent.h"
#include "data/topics/DataPreferenceKeys.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

using Keys = DataPreferenceKeys;

constexpr E_HardCurrencyDiscountType kNoDiscount = E_HardCurrencyDiscountType::NoDiscount;

// All sale times are compared with and built from this clock, so start and end stay on one time
// base.
Base::DateTime ServerNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

// The purchase figures of the statistics mirror, which lives in Main; without it no purchase is
// known.
struct Purchases {
    bool any = false;
    bool hard = false;
    float total = 0.0f;
};

// The all-false default makes a player without the mirror look like one who never bought: the
// first-purchase offer applies and personal sales are open to them.
Purchases ReadPurchases() {
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    if (statistics == nullptr) {
        return {};
    }
    return {statistics->IsInappBuying(), statistics->IsHardInappBuying(), statistics->TotalInappPrice()};
}

// The account's creation date; none before the player's record arrived, and then no rule of
// account age applies (an unset date would make every account look ancient).
std::optional<Base::DateTime> AccountCreated() {
    const auto& statistics = DataManager::Instance()->BaseStatisticsData();
    if (statistics == nullptr || statistics->CreateDate == Base::DateTime::MinValue()) {
        return std::nullopt;
    }
    return statistics->CreateDate;
}

// The server's timing rules; without the settings record every threshold would read 0 and grant
// at once, so nothing is granted.
const SaleSettings* Settings() {
    const auto& settings = DataManager::Instance()->SettingsInfo();
    return settings != nullptr ? &settings->SaleSettings : nullptr;
}

// The id of the held battle-pass state; none gives the empty id part that the key uses
// whenever no pass runs.
std::optional<int> HeldBattleSeasonId() {
    const auto& season = DataManager::Instance()->BattleSeason();
    return season ? std::optional<int>(season->Id) : std::nullopt;
}

}  // namespace

E_HardCurrencyDiscountType SalesTopic::LimitedHardCurrencySale() const {
    return static_cast<E_HardCurrencyDiscountType>(
        Core::Preferences::Store().GetInt(Keys::kLimitedHardCurrencySale, 0));
}

// The enumerator's number is what is stored, so renumbering the enum would change the meaning of
// sales already saved on a device.
void SalesTopic::SetLimitedHardCurrencySale(E_HardCurrencyDiscountType value) {
    Core::Preferences::Store().SetInt(Keys::kLimitedHardCurrencySale, static_cast<int>(value));
}

Base::DateTime SalesTopic::LimitedHardCurrencySaleEndTime() const {
    return Base::DateTime::FromStoredSeconds(
        Core::Preferences::Store().GetInt64(Keys::kLimitedHardCurrencySaleEndTime, 0));
}

void SalesTopic::SetLimitedHardCurrencySaleEndTime(Base::DateTime value) {
    Core::Preferences::Store().SetInt64(Keys::kLimitedHardCurrencySaleEndTime, value.ToStoredSeconds());
}

// The key carries the id of the held pass, so each pass has its own end time and a new one starts
// without any.
Base::DateTime SalesTopic::BattleSeasonPassSaleEndTime() const {
    return Base::DateTime::FromStoredSeconds(
        Core::Preferences::Store().GetInt64(Keys::BattleSeasonSaleEndTime(HeldBattleSeasonId()), 0));
}

void SalesTopic::SetBattleSeasonPassSaleEndTime(Base::DateTime value) {
    Core::Preferences::Store().SetInt64(Keys::BattleSeasonSaleEndTime(HeldBattleSeasonId()),
                                        value.ToStoredSeconds());
}

// The first matching rule wins: themed holiday, running personal sale, plain holiday, first
// purchase, Discount30, none. A themed holiday therefore hides a personal sale, while a plain one
// waits until that sale has ended.
Ornavel::HardCurrencyDiscount SalesTopic::GetHardCurrencyDiscount() const {
    const Base::DateTime now = ServerNow();
    const std::shared_ptr<HolidayEvent>& holiday = DataManager::Instance()->HolidayEvent();
    if (holiday != nullptr && holiday->IsSaleEnable() && holiday->IsThemed) {
        return Ornavel::HardCurrencyDiscount(holiday->HardCurrencyDiscountType, false, true, holiday->EndDate,
                                             true);
    }
    const E_HardCurrencyDiscountType personal = LimitedHardCurrencySale();
    const Base::DateTime personalEnd = LimitedHardCurrencySaleEndTime();
    // The type stays stored after the sale runs out, so the end time must be tested as well.
    if (personal != kNoDiscount && now < personalEnd) {
        return Ornavel::HardCurrencyDiscount(personal, true, true, personalEnd, false);
    }
    if (holiday != nullptr && holiday->IsSaleEnable()) {
        return Ornavel::HardCurrencyDiscount(holiday->HardCurrencyDiscountType, false, true, holiday->EndDate,
                                             false);
    }
    const Purchases purchases = ReadPurchases();
    // This looks at hard-currency purchases alone; a player who bought something else still gets
    // the first-purchase offer.
    if (!purchases.hard) {
        return Ornavel::HardCurrencyDiscount(E_HardCurrencyDiscountType::FirstPurchase, false, false,
                                             Base::DateTime::MinValue(), false);
    }
    const SaleSettings* settings = Settings();
    const std::optional<Base::DateTime> created = AccountCreated();
    // With a price limit of 10 and an age limit of 86400 seconds, a two-day-old account that spent
    // 4 gets Discount30, and one that spent 10 does not.
    if (settings != nullptr && created.has_value() && purchases.total < settings->Discount30TotalInappPrice &&
        now > created->AddSeconds(settings->Discount30CreateUserTime)) {
        return Ornavel::HardCurrencyDiscount(E_HardCurrencyDiscountType::Discount30, false, false,
                                             Base::DateTime::MinValue(), false);
    }
    return Ornavel::HardCurrencyDiscount(kNoDiscount, false, false, Base::DateTime::MinValue(), false);
}

void SalesTopic::UpdateHardCurrencyDiscount() {
    hardCurrencyDiscount_ = GetHardCurrencyDiscount();
}

// Starts at most one sale per call, and none for a player with any known purchase. A long absence
// is looked at before account age.
void SalesTopic::CheckAndActivateLimitedHardCurrencySale() {
    const SaleSettings* settings = Settings();
    if (settings == nullptr || ReadPurchases().any) {
        return;
    }
    const Base::DateTime now = ServerNow();
    // A running sale is neither replaced nor extended, so calling this repeatedly does not push
    // its end back.
    if (now < LimitedHardCurrencySaleEndTime()) {
        return;
    }
    const Base::DateTime lastClosed = Core::AppSettings::UserLastClosedGameTime();
    // MinValue means no closing time is known. Without this test such a player would seem to have
    // been away for ages and get the first sale below.
    if (lastClosed != Base::DateTime::MinValue()) {
        // Tested before the Discount50ValueX2 rule, so it wins when both limits are passed. With
        // limits of 600 and 300 seconds, 700 seconds away gives Discount80ValueX2 and 400 gives
        // Discount50ValueX2.
        if (now > lastClosed.AddSeconds(settings->Discount80x2UserOutGameTime)) {
            ActivateLimitedHardCurrencySale(E_HardCurrencyDiscountType::Discount80ValueX2,
                                            now.AddSeconds(settings->Discount80x2DurationTime));
            return;
        }
        if (now > lastClosed.AddSeconds(settings->Discount50x2UserOutGameTime)) {
            ActivateLimitedHardCurrencySale(E_HardCurrencyDiscountType::Discount50ValueX2,
                                            now.AddSeconds(settings->Discount50x2DurationTime));
            return;
        }
    }
    // An expired sale still leaves its type behind, so the account-age sale goes only to a player
    // with no personal sale on record.
    if (LimitedHardCurrencySale() != kNoDiscount) {
        return;
    }
    const std::optional<Base::DateTime> created = AccountCreated();
    if (created.has_value() && now > created->AddSeconds(settings->Discount30x2UserInGameTime)) {
        ActivateLimitedHardCurrencySale(E_HardCurrencyDiscountType::Discount30ValueX2,
                                        now.AddSeconds(settings->Discount30x2DurationTime));
    }
}

void SalesTopic::ActivateLimitedHardCurrencySale(E_HardCurrencyDiscountType type, Base::DateTime endTime) {
    SetLimitedHardCurrencySale(type);
    SetLimitedHardCurrencySaleEndTime(endTime);
    // Saved at once, because a sale lost with the process could be started again later with a
    // fresh end time.
    Core::Preferences::Store().Save();
}

// An end time other than MinValue, even one long past, means the held pass has had its sale, so
// each pass gets one until the time is cleared.
bool SalesTopic::CanActivateBattleSeasonPassSale() const {
    const SaleSettings* settings = Settings();
    if (settings == nullptr || BattleSeasonPassSaleEndTime() != Base::DateTime::MinValue() ||
        ReadPurchases().any) {
        return false;
    }
    const std::optional<Base::DateTime> created = AccountCreated();
    return created.has_value() && ServerNow() > created->AddSeconds(settings->BattleSeasonPassCreateUserTime);
}

// Does not check eligibility itself; ask CanActivateBattleSeasonPassSale first, since a second
// call would overwrite the end time. Without settings the duration is 0 and the sale ends the
// moment it starts.
void SalesTopic::ActivateBattleSeasonPassSale() {
    const SaleSettings* settings = Settings();
    const int duration = settings != nullptr ? settings->BattleSeasonPassDurationTime : 0;
    SetBattleSeasonPassSaleEndTime(ServerNow().AddSeconds(duration));
    Core::Preferences::Store().Save();
}

// Resetting the type also reopens the account-age sale. Of the pass sales, just the held pass's
// end time is reset; those stored under other pass ids stay.
void SalesTopic::ClearLocalDiscount() {
    SetLimitedHardCurrencySale(kNoDiscount);
    SetLimitedHardCurrencySaleEndTime(Base::DateTime::MinValue());
    SetBattleSeasonPassSaleEndTime(Base::DateTime::MinValue());
}

}  // namespace Ornavel
