/*
 * The handlers here all work on the one struct `c_`: an account record rebuilds it, a record
 * without a player wipes it, and the other events raise single fields. Integer increments go
 * through Add, which stops at the limits of int; maxima only move upwards between records, and
 * prices are summed as float. The derived figures are computed from `c_` at each call, so no event
 * has to refresh them. A static initialiser registers the object with PlayerStatistics, through
 * which the data store reads it.
 */
#include "services/statistics/StatisticsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/Log.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "data/seasons/Season.h"
#include "data/match/Match.h"
#include "data/match/MatchEvents.h"
#include "services/statistics/AnalyticsManager.h"
#include "windows/account/CaptchaWindow.h"

namespace Ornavel::Services {

namespace {

constexpr const char* kLogTag = "StatisticsManager";

int Clamped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum in 64 bits, stopped at the limits of int.
void Add(int& counter, std::int64_t amount) {
    // The counter is widened before the sum: 2147483647 + 1 is 2147483648 in 64 bits and is cut
    // back to 2147483647, where an int addition would overflow.
    counter = Clamped(static_cast<std::int64_t>(counter) + amount);
}

Base::DateTime ServerNow() {
    // The tick hub lives in Main with the mirror; outside a built Main there is no server clock.
    const Core::TimeManager* time = Core::TimeManager::Existing();
    return time != nullptr ? time->NetworkDateTime() : Base::DateTime::MinValue();
}

// The data store's rules read the mirror through PlayerStatistics; this names it as the source
// in every program the mirror is linked into.
[[maybe_unused]] const bool kIsStatisticsSource = [] {
    // Lookups are handed over rather than a pointer, so the component is searched for at each read
    // and need not exist yet when this initialiser runs.
    PlayerStatistics::SetSource({[]() -> const PlayerStatistics* { return StatisticsManager::Existing(); },
                                 []() -> const PlayerStatistics* { return StatisticsManager::Instance(); }});
    return true;
}();

}  // namespace

int StatisticsManager::MatchesEnded() const {
    // Widening the first operand is enough: the additions run from left to right, so both are done
    // in 64 bits before the clamp.
    return Clamped(static_cast<std::int64_t>(c_.matchesWon) + c_.matchesLost + c_.matchesDraw);
}

float StatisticsManager::WinRate() const {
    const int ended = MatchesEnded();
    // Divided as double, because an integer division would give 0 for any rate below 1: 3 won of 4
    // ended yields 0.75.
    return ended < 1 ? 0.0f : static_cast<float>(static_cast<double>(c_.matchesWon) / ended);
}

Base::TimeSpan StatisticsManager::TotalSessionDuration() const {
    return ServerNow() - c_.createDate;
}

float StatisticsManager::AverageInappPrice() const {
    // The test keeps 0 / 0, which would be NaN, out of the readers' comparisons. With 15.0 spent
    // in 2 purchases the result is 7.5.
    return c_.totalInapp == 0 ? 0.0f : c_.totalInappPrice / static_cast<float>(c_.totalInapp);
}

std::shared_ptr<BaseStatisticsData> StatisticsManager::CreateNowBaseStatisticsData() const {
    // A snapshot: later events advance `c_` but not a record already handed out.
    return std::make_shared<BaseStatisticsData>(c_.matchesWon, c_.matchesLost, c_.matchesDraw, c_.attackMax,
                                                c_.defenseMax);
}

void StatisticsManager::Wipe() {
    // Assigning a fresh struct relies on the default initialisers in Counters, so a field added
    // there needs one to be wiped as well.
    c_ = Counters{};
    c_.createDate = ServerNow();
}

void StatisticsManager::OnEnable() {
    // Each subscription here has its counterpart in OnDisable. An event added to one list must be
    // added to the other, or a disabled component would still be called.
    DataManager::onUserInfoChanged.Subscribe(this, &StatisticsManager::DataManager_OnUserInfoChanged);
    DataManager::onProductBuy.Subscribe(this, &StatisticsManager::DataManager_OnProductBuy);
    DataManager::onStuffChanged.Subscribe(this, &StatisticsManager::DataManager_OnStuffChanged);
    DataManager::onMatchEnded.Subscribe(this, &StatisticsManager::DataManager_OnMatchEnded);
    DataManager::onSeasonChenged.Subscribe(this, &StatisticsManager::DataManager_OnSeasonChenged);
    MatchEvents::onResultRoundReceived.Subscribe(
        this, &StatisticsManager::GameController_OnResultRoundReceived);
    AnalyticsManager::onSessionStarted.Subscribe(this, &StatisticsManager::AnalyticsManager_OnSessionStarted);
    UI::Window::CaptchaWindow::onCaptchaLoaded.Subscribe(this,
                                                         &StatisticsManager::CaptchaWindow_OnCaptchaLoaded);
    UI::Window::CaptchaWindow::onCaptchaDone.Subscribe(this, &StatisticsManager::CaptchaWindow_OnCaptchaDone);
}

void StatisticsManager::OnDisable() {
    DataManager::onUserInfoChanged.Unsubscribe(this, &StatisticsManager::DataManager_OnUserInfoChanged);
    DataManager::onProductBuy.Unsubscribe(this, &StatisticsManager::DataManager_OnProductBuy);
    DataManager::onStuffChanged.Unsubscribe(this, &StatisticsManager::DataManager_OnStuffChanged);
    DataManager::onMatchEnded.Unsubscribe(this, &StatisticsManager::DataManager_OnMatchEnded);
    DataManager::onSeasonChenged.Unsubscribe(this, &StatisticsManager::DataManager_OnSeasonChenged);
    MatchEvents::onResultRoundReceived.Unsubscribe(
        this, &StatisticsManager::GameController_OnResultRoundReceived);
    AnalyticsManager::onSessionStarted.Unsubscribe(this,
                                                   &StatisticsManager::AnalyticsManager_OnSessionStarted);
    UI::Window::CaptchaWindow::onCaptchaLoaded.Unsubscribe(this,
                                                           &StatisticsManager::CaptchaWindow_OnCaptchaLoaded);
    UI::Window::CaptchaWindow::onCaptchaDone.Unsubscribe(this,
                                                         &StatisticsManager::CaptchaWindow_OnCaptchaDone);
}

void StatisticsManager::DataManager_OnUserInfoChanged(std::shared_ptr<UserInfo> userInfo,
                                                      std::shared_ptr<BaseStatisticsData> statistics) {
    if (!userInfo) {
        Wipe();
        return;
    }
    if (!statistics) {
        // Every account record carries its statistics; without them there is nothing to seed
        // from, and the counters already held are better than zeros.
        Base::Log::Warning(kLogTag, "user info without statistics: counters kept");
        return;
    }
    const BaseStatisticsData& s = *statistics;
    // This run's count is not taken from the record, so it is saved before the whole struct is
    // replaced and put back in its place.
    const int currentMatchesEnded = c_.currentMatchesEnded;
    // The values meet the fields of Counters by position alone. Swapping two neighbours of the
    // same type, or inserting an int among the ints of the struct, can compile and still put
    // figures into the wrong counters, so both lists must change together.
    c_ = Counters{s.TotalWon,
                  s.TotalLost,
                  s.TotalDraw,
                  currentMatchesEnded,
                  s.CurrentSeasonMatches,
                  s.CreateDate,
                  s.TotalSession,
                  s.TotalSessionToday,
                  s.SpentGold,
                  s.SpentWood,
                  s.SpentCotton,
                  s.SpentIron,
                  s.TotalInappPrice,
                  s.TotalInapp,
                  s.TotalHardInappPrice,
                  s.TotalHardInapp,
                  s.AttackMax,
                  s.DefenseMax,
                  s.RankPointsMax,
                  s.ShowedCaptcha,
                  s.ShowedCaptchaToday,
                  s.DoneCaptcha,
                  s.DoneCaptchaToday};
}

void StatisticsManager::DataManager_OnProductBuy(std::shared_ptr<Product> product, int count,
                                                 const std::vector<std::shared_ptr<ReceivedItem>>& /*items*/,
                                                 std::shared_ptr<StorePurchase> /*purchase*/) {
    if (!product) {
        return;
    }
    // One real-money purchase is one unit: its price counts once whatever `count` says.
    if (product->IsDonate) {
        c_.totalInappPrice += product->DonatePrice;
        Add(c_.totalInapp, 1);
    }
    if (product->Group != E_ProductGroup::HardCurrency &&
        product->Group != E_ProductGroup::ReplacableHardCurrency) {
        return;
    }
    // A real-money product of these groups raises both purchase counts, but its price goes only
    // into totalInappPrice above; the price sum below is for products paid with game resources.
    Add(c_.totalHardInapp, 1);
    if (!product->IsDonate) {
        if (product->StuffPrice.empty() || !product->StuffPrice.front()) {
            Base::Log::Warning(kLogTag, "hard-currency product without a price line: price not counted");
            return;
        }
        // Here `count` does multiply the price, while the purchase counter rose by 1: three units
        // at 50 add 150. Only the first price line is read, and the product is formed in 64 bits
        // so that a large count cannot overflow int.
        c_.totalHardInappPrice +=
            static_cast<float>(static_cast<std::int64_t>(count) * product->StuffPrice.front()->Count);
    }
}

void StatisticsManager::DataManager_OnStuffChanged(E_StuffTypeId kind, int delta) {
    if (delta >= 0) {
        return;
    }
    // Only a loss is spending: a delta of -30 adds 30, while gains and 0 have already returned.
    // The widening comes before the minus because the negative of the smallest int does not fit an
    // int.
    const std::int64_t spent = -static_cast<std::int64_t>(delta);
    switch (kind) {
        case E_StuffTypeId::Gold:
            Add(c_.spentGold, spent);
            break;
        case E_StuffTypeId::Wood:
            Add(c_.spentWood, spent);
            break;
        case E_StuffTypeId::Cotton:
            Add(c_.spentCotton, spent);
            break;
        case E_StuffTypeId::Iron:
            Add(c_.spentIron, spent);
            break;
        // Other kinds of stuff have no spending counter and are passed over.
        default:
            break;
    }
}

void StatisticsManager::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    if (!match || !match->IsDailyQuestEnabled()) {
        return;
    }
    // A match that ended before any round was decided has no outcome, like a Live status; it
    // still counts as ended.
    if (const MatchRoundResult* result = match->LastMatchRoundResult()) {
        switch (result->PlayerRoundResult.PlayerStatus) {
            case E_PlayerStatus::Win:
                Add(c_.matchesWon, 1);
                break;
            case E_PlayerStatus::Loss:
                Add(c_.matchesLost, 1);
                break;
            case E_PlayerStatus::Draw:
                Add(c_.matchesDraw, 1);
                break;
            default:
                break;
        }
    }
    // Raised outside the switch, so this count can run ahead of MatchesEnded, which is the sum of
    // the three outcomes.
    Add(c_.currentMatchesEnded, 1);
    Add(c_.currentSeasonMatches, 1);
}

void StatisticsManager::DataManager_OnSeasonChenged(std::shared_ptr<Season> season) {
    // A peak, not the current rank: with 1200 held, a season at 1100 changes nothing and one at
    // 1250 raises it.
    if (season && season->RankPoints > c_.rankPointsMax) {
        c_.rankPointsMax = season->RankPoints;
    }
}

void StatisticsManager::GameController_OnResultRoundReceived(std::shared_ptr<Match> match) {
    if (!match || !match->IsDailyQuestEnabled()) {
        return;
    }
    const std::shared_ptr<MatchRoundData> data = match->LastMatchRoundData();
    if (!data) {
        return;
    }
    // Attack and defence are compared separately, so the two maxima may come from different
    // rounds.
    c_.attackMax = std::max(c_.attackMax, data->Attack());
    c_.defenseMax = std::max(c_.defenseMax, data->Defense());
}

void StatisticsManager::AnalyticsManager_OnSessionStarted(int /*sessionId*/) {
    // The event is raised only after the server's reply, so an opening that failed is not counted
    // as a session.
    Add(c_.totalSession, 1);
    Add(c_.totalSessionToday, 1);
}

void StatisticsManager::CaptchaWindow_OnCaptchaLoaded() {
    Add(c_.showedCaptcha, 1);
    Add(c_.showedCaptchaToday, 1);
}

void StatisticsManager::CaptchaWindow_OnCaptchaDone(bool /*success*/) {
    // The result is ignored: the counters tell how many captchas were finished, not how many were
    // solved.
    Add(c_.doneCaptcha, 1);
    Add(c_.doneCaptchaToday, 1);
}

}  // namespace Ornavel::Services
