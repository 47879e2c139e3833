/*
 * Runs a match from its start to its doubled reward, with the whole state kept in the store and
 * loaded afresh by each request that names a match. NewMatch opens, joins or starts a match,
 * MatchOpponent seats a bot when nobody came, and SendRound stores a side's figures and has the
 * round judged once both sides are in. Verdicts are stored from seat 0's view and mirrored for
 * seat 1. The verdict that ends the match, played or forfeited, goes through Close, which pays the
 * players; RoundResult and DoubleReward then read what Close wrote. Rounds are judged in order,
 * and `judged` holds the last one.
 */
#include "server/match/Matches.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/response/MatchRoundResult.h"
#include "platform/JsonRecord.h"
#include "server/core/Json.h"
#include "server/core/Accounts.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "server/inventory/Grant.h"
#include "server/inventory/Inventory.h"
#include "server/match/Bot.h"
#include "server/match/Captcha.h"
#include "server/match/Cards.h"
#include "server/match/Judge.h"
#include "server/match/MatchWorld.h"
#include "server/progress/Progress.h"
#include "server/shop/PiggyBanks.h"
#include "server/progress/ProgressWorld.h"

namespace Ornavel::Server::Match {

using Network::Response::MatchOpponentData;
using Network::Response::MatchRoundResult;
using Network::Response::PlayerInfo;
using Network::Response::ReceivedItem;

namespace {

// These values are stored in matches.type, and the SQL in NewMatch writes them as plain 1 and 2,
// so the numbers must change together.
constexpr int kPvp = 1;
constexpr int kBattleEvent = 2;

// Times come from the call's clock and are stored in milliseconds, while the rules give their
// waits in seconds, hence the factor of 1000 at each comparison.
std::int64_t NowMs(const Call& call) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(call.clock.Now().time_since_epoch()).count();
}

template <class T>
std::string Write(const T& value) {
    return Platform::Json::Write(value);
}

template <class T>
T Read(const std::string& text) {
    T value{};
    // Text that does not read is an error of the store and not of the request, so it throws
    // StoreError instead of a refusal.
    if (auto error = Platform::Json::Read(text, value))
        throw StoreError("a stored match record does not read: " + *error);
    return value;
}

// What a stored text of a match reads as, kept by the text itself: a match's seats and verdicts
// never change once written and are read by every request of the match, so a text read before is
// not parsed again. A pure reading of the text is kept, never a row, so a change rolled back
// leaves nothing wrong behind. At most `kMost` texts; the whole memory is dropped when it is full.
template <class T>
class Remembered {
public:
    // The lock is released while the text is parsed, so two threads may parse the same text at
    // once; both reach the same value, and the second Put changes nothing. The value is returned
    // as a copy, so a later clearing of the memory cannot leave a caller with a dangling
    // reference. A parse that throws leaves nothing behind.
    template <class Parse>
    T Get(const std::string& text, Parse parse) {
        {
            std::lock_guard lock(mutex_);
            if (auto found = values_.find(text); found != values_.end()) return found->second;
        }
        T value = parse(text);
        Put(text, value);
        return value;
    }

    // Keeps what `text` reads as, known without reading it (the record the text was written from).
    void Put(const std::string& text, const T& value) {
        std::lock_guard lock(mutex_);
        // Dropping everything at 4096 texts costs some repeated parsing but needs no record of
        // which text was used last.
        if (values_.size() >= kMost) values_.clear();
        values_.emplace(text, value);
    }

private:
    static constexpr std::size_t kMost = 4096;
    std::mutex mutex_;
    std::unordered_map<std::string, T> values_;
};

// The side is stored with the match when its seat is taken, so the rounds are judged with those
// modifiers even if the ship changes meanwhile. The names here must match those in ParseSide,
// where a missing name silently takes the default of Side.
nlohmann::json SideJson(const Side& s) {
    return {{"max_hp", s.maxHp}, {"attack_modifier", s.attackModifier}, {"defense_modifier", s.defenseModifier},
            {"heart_hp_percent", s.heartHpPercent}, {"is_bot", s.isBot}};
}

Side ParseSide(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so falls into the StoreError below.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) throw StoreError("a stored match side does not read");
    Side s;
    s.maxHp = j.value("max_hp", s.maxHp);
    s.attackModifier = j.value("attack_modifier", s.attackModifier);
    s.defenseModifier = j.value("defense_modifier", s.defenseModifier);
    s.heartHpPercent = j.value("heart_hp_percent", s.heartHpPercent);
    s.isBot = j.value("is_bot", s.isBot);
    return s;
}

Side SideFromJson(const std::string& text) {
    // One memory serves the whole process, shared by the request threads and guarded by its own
    // mutex.
    static Remembered<Side> sides;
    return sides.Get(text, ParseSide);
}

BotStrength BotFromJson(const std::string& text) {
    static Remembered<BotStrength> bots;
    return bots.Get(text, [](const std::string& stored) {
        const auto j = nlohmann::json::parse(stored, nullptr, false);
        if (!j.is_object()) throw StoreError("a stored bot does not read");
        return BotStrengthFromJson(j);
    });
}

// One row of match_seats. Seat 0 is the player who opened the match, and seat 1 is the one who
// joined or the bot.
struct SeatRow {
    int seat = 0;
    std::int64_t userId = 0;  // 0: a bot
    std::string card;
    Side side;
    std::optional<BotStrength> bot;
    // NewMatch compares this time with the join window to tell whether a search is recent enough
    // to join.
    std::int64_t lastSeenMs = 0;
    // Close writes at least "[]", so an empty text means the match has not been closed, and not
    // that it paid nothing.
    std::string rewards;  // JSON array, empty until the match ended
    // Stays 0 until Close copies the multiplier from the rules. DoubleReward refuses a multiplier
    // of 0 or less.
    double multiplier = 0;
    std::string extra;    // JSON array of the extra rewards at stake
    bool doubled = false;
};

struct MatchRow {
    std::int64_t id = 0;
    int type = 0;
    int status = 0;
    std::int64_t createdMs = 0;
    std::uint64_t seed = 0;
    // Taken from the rules when the match is created, so a later change of the rules does not
    // lengthen or shorten a running match.
    int roundMax = 3;
    int locationTypeId = 0;
    int eventId = 0;
    int botId = 0;
    int judged = 0;  // rounds with a verdict
    std::vector<SeatRow> seats;

    // Gives null for a seat nobody has taken, as seat 1 is during a search. The pointer leads into
    // `seats` and goes stale when the row is assigned anew.
    const SeatRow* Seat(int n) const {
        for (const auto& s : seats)
            if (s.seat == n) return &s;
        return nullptr;
    }
};

std::optional<MatchRow> LoadMatch(Store& store, std::int64_t id) {
    auto row = store.QueryRow(
        "SELECT id, type, status, created_ms, seed, round_max, location_type_id, event_id, bot_id, judged "
        "FROM matches WHERE id = ?", id);
    if (!row) return std::nullopt;
    MatchRow m;
    m.id = row->Int(0);
    m.type = static_cast<int>(row->Int(1));
    m.status = static_cast<int>(row->Int(2));
    m.createdMs = row->Int(3);
    // The cast undoes the one made when the seed was stored; NewSeed keeps the value within the
    // positive signed range.
    m.seed = static_cast<std::uint64_t>(row->Int(4));
    m.roundMax = static_cast<int>(row->Int(5));
    m.locationTypeId = static_cast<int>(row->Int(6));
    m.eventId = static_cast<int>(row->Int(7));
    m.botId = static_cast<int>(row->Int(8));
    m.judged = static_cast<int>(row->Int(9));
    for (const auto& s : store.QueryRows(
             "SELECT seat, user_id, card, side, bot, last_seen_ms, rewards, multiplier, extra, doubled "
             "FROM match_seats WHERE match_id = ? ORDER BY seat", id)) {
        SeatRow seat;
        seat.seat = static_cast<int>(s.Int(0));
        seat.userId = s.Int(1);
        seat.card = s.Text(2);
        seat.side = SideFromJson(s.Text(3));
        // An empty text marks a seat without a bot and leaves the optional empty, which is what
        // JudgeIfReady tests to decide whether it has to play the seat's round.
        if (!s.Text(4).empty()) seat.bot = BotFromJson(s.Text(4));
        seat.lastSeenMs = s.Int(5);
        seat.rewards = s.Text(6);
        seat.multiplier = s.Real(7);
        seat.extra = s.Text(8);
        seat.doubled = s.Int(9) != 0;
        m.seats.push_back(std::move(seat));
    }
    return m;
}

// The match and the caller's seat in it; a match of someone else reads as no match at all.
std::pair<MatchRow, int> OwnMatch(Call& call, std::int64_t matchId) {
    // An id of 0 or less is refused without a query. The seat returned is one found in the match,
    // which is why callers use match.Seat(mySeat) without testing for null.
    if (matchId > 0) {
        if (auto m = LoadMatch(call.store, matchId)) {
            // Moving the match hands the vector's elements over without destroying them, so
            // seat.seat can still be read as the pair is built.
            for (const auto& seat : m->seats)
                if (seat.userId == call.userId) return {std::move(*m), seat.seat};
        }
    }
    throw Refused(Code::SOMETHING_NOT_FOUND, "no match " + std::to_string(matchId) + " of this player");
}

// Rewards, multiplier and doubled are left to the table's defaults until the match ends. The
// primary key of match and seat keeps two players from holding the same seat.
void InsertSeat(Call& call, std::int64_t matchId, int seat, std::int64_t userId, const PlayerInfo& card,
                const Side& side, const std::optional<BotStrength>& bot, const std::string& extra) {
    call.store.Exec(
        "INSERT INTO match_seats(match_id, seat, user_id, card, side, bot, last_seen_ms, extra) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
        matchId, seat, userId, Write(card), SideJson(side).dump(), bot ? ToJson(*bot).dump() : std::string(),
        NowMs(call), extra);
}

std::uint64_t NewSeed() {
    // Each thread has its own engine, so drawing a seed needs no lock.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    // The shift clears the top bit: the largest draw, 2^64 - 1, becomes 2^63 - 1, which still
    // fits.
    return engine() >> 1;  // stored as a signed 64-bit integer
}

const MatchWorld& Rules(const Call& call) { return call.world.Get<MatchWorld>(); }

std::optional<MatchRoundResult> Verdict(Store& store, std::int64_t matchId, int round) {
    auto text = store.QueryRow("SELECT result FROM match_results WHERE match_id = ? AND round_number = ?",
                               matchId, round);
    if (!text) return std::nullopt;
    static Remembered<MatchRoundResult> verdicts;
    // The memory is keyed by the text and not by match and round, so a verdict that Forfeit
    // replaces is read anew under its new text.
    return verdicts.Get(text->Text(0), Read<MatchRoundResult>);
}

// One side's figures of a round as sent (or as the bot played them), as the judge and the
// progress read them. The damage dealt depends on the verdict and is filled in by
// `ProgressFigures`.
Progress::RoundFigures FiguresOfJson(const nlohmann::json& f) {
    // Absent names read as 0. The buffs arrive as counts and are kept as yes or no, so a
    // buff_heart of 3 means the same as 1.
    Progress::RoundFigures r;
    r.roundNumber = f.value("round_number", 0);
    r.attack = f.value("attack", 0);
    r.defense = f.value("defense", 0);
    r.buffHeart = f.value("buff_heart", 0) != 0;
    r.buffOctopus = f.value("buff_octopus", 0) != 0;
    r.buffParrot = f.value("buff_parrot", 0) != 0;
    r.buffScatter = f.value("buff_scatter", 0) != 0;
    r.buffSpyglass = f.value("buff_spyglass", 0) != 0;
    r.boostCatch = f.value("boost_catch", 0);
    r.boostClean = f.value("boost_clean", 0);
    r.boostShuffle = f.value("boost_shuffle", 0);
    r.boostHint = f.value("boost_hint", 0);
    r.comboMax = f.value("combo_max", 0);
    r.combo5x = f.value("combo_5x", 0);
    r.combo7x = f.value("combo_7x", 0);
    r.collectFourInRow = f.value("collect_four_in_row", 0);
    r.collectFiveInRow = f.value("collect_five_in_row", 0);
    static const char* chips[] = {"chip_wheel", "chip_bomb", "chip_blades", "chip_cannon",
                                  "chip_barrel", "chip_revolver", "chip_shield", "chip_parrot"};
    // The position in `chips` is the index the progress sees, with chip_wheel at 0 and chip_parrot
    // at 7, so the order of the names must not change.
    for (std::size_t i = 0; i < 8; ++i) r.chips[i] = f.value(chips[i], 0);
    return r;
}

Progress::RoundFigures ParseFigures(const std::string& text) {
    const auto f = nlohmann::json::parse(text, nullptr, false);
    if (!f.is_object()) throw StoreError("stored round figures do not read");
    return FiguresOfJson(f);
}

// A round's figures never change once sent, and are read at its verdict and again at the match's
// end: each stored text is read once, or not at all when it was written here.
Remembered<Progress::RoundFigures>& FiguresRead() {
    static Remembered<Progress::RoundFigures> read;
    return read;
}

// Whether the player of `seat` has sent round `round`.
bool HasFigures(Store& store, std::int64_t matchId, int seat, int round) {
    // Asks for the row alone, without loading or parsing the figures.
    return store
        .QueryInt("SELECT 1 FROM match_rounds WHERE match_id = ? AND seat = ? AND round_number = ?", matchId, seat,
                  round)
        .has_value();
}

std::optional<Progress::RoundFigures> Figures(Store& store, std::int64_t matchId, int seat, int round) {
    auto text = store.QueryRow(
        "SELECT figures FROM match_rounds WHERE match_id = ? AND seat = ? AND round_number = ?", matchId, seat, round);
    if (!text) return std::nullopt;
    return FiguresRead().Get(text->Text(0), ParseFigures);
}

// These five values are what the judge sees of a round; the boosts, combos and chips matter to the
// progress alone.
Totals TotalsOf(const Progress::RoundFigures& f) {
    Totals t;
    t.attack = f.attack;
    t.defense = f.defense;
    t.heart = f.buffHeart;
    t.octopus = f.buffOctopus;
    t.parrot = f.buffParrot;
    return t;
}

nlohmann::json FiguresOf(const Totals& t, std::int64_t matchId, int round) {
    nlohmann::json f = nlohmann::json::object();
    // Starting from RoundFields gives the bot's round the same shape as one sent by a player, with
    // 0 for whatever the bot does not report.
    for (const auto& name : RoundFields()) f[name] = 0;
    f["match_id"] = matchId;
    f["round_number"] = round;
    // Must follow the loop, because the 0 set there would read as a chip kind and not as no chip.
    f["lucky_chip_type"] = -1;
    f["attack"] = t.attack;
    f["defense"] = t.defense;
    f["buff_heart"] = t.heart ? 1 : 0;
    f["buff_octopus"] = t.octopus ? 1 : 0;
    f["buff_parrot"] = t.parrot ? 1 : 0;
    return f;
}

void PutFigures(Call& call, std::int64_t matchId, int seat, int round, const nlohmann::json& figures) {
    const std::string text = figures.dump();
    // The first sending of a round stands. A repeat with other numbers is ignored and leaves
    // sent_ms alone, so it neither changes the round nor restarts the wait that RoundResult
    // measures from it.
    call.store.Exec(
        "INSERT OR IGNORE INTO match_rounds(match_id, seat, round_number, figures, sent_ms) VALUES(?, ?, ?, ?, ?)",
        matchId, seat, round, text, NowMs(call));
    // Kept under the exact text that was stored, so a later reading finds it without parsing. If
    // the insert was ignored, the entry is still a true reading of its own text.
    FiguresRead().Put(text, FiguresOfJson(figures));
}

// A call of the same request for another player of the match (rewards go to that player).
Call For(Call& call, std::int64_t userId) {
    // Only the user and the last field differ; the store is the same one, so what is written for
    // the other player belongs to the same request.
    return Call{call.params, call.store, call.world, call.clock, userId, std::string()};
}

PlayerStatus StatusOfSeat(const MatchRoundResult& seat0View, int seat) {
    // Expects the verdict as stored. A mirrored one would swap the two players' outcomes.
    return static_cast<PlayerStatus>(seat == 0 ? seat0View.user.status : seat0View.opponent.status);
}

Progress::RoundFigures ProgressFigures(Progress::RoundFigures r, const MatchRoundResult& view) {
    // A blow that sinks the opponent counts for what it took and not for its full force. With the
    // opponent at hp 30 and defense 10, an hp_left of 0 counts 40 even if the attack was 60; with
    // hp_left above 0 the whole 60 counts. The view must belong to the seat whose figures are
    // passed.
    r.damageDealt = view.opponent.hp_left == 0 ? view.opponent.defense + view.opponent.hp : view.user.attack;
    return r;
}

// The match is over with `final` (seat 0's view) as its last verdict: every player of it gets the
// rewards of the outcome, the progress the match makes, and the offer to double.
void Close(Call& call, MatchRow& match, MatchRoundResult& final, int lastRound) {
    const MatchWorld& rules = Rules(call);
    // The verdicts of the match's rounds (seat 0's view), read once for every player.
    std::vector<std::optional<MatchRoundResult>> verdicts;
    // Round r is stored at index r - 1. A missing verdict still takes its place as an empty entry,
    // so the indexes stay aligned.
    for (int round = 1; round <= lastRound; ++round) verdicts.push_back(Verdict(call.store, match.id, round));
    for (const auto& seat : match.seats) {
        // A bot has no account to pay or count.
        if (seat.userId == 0) continue;
        Call player = For(call, seat.userId);
        // The outcome is taken from the last verdict alone; earlier ones serve only the per-round
        // progress below.
        const PlayerStatus status = StatusOfSeat(final, seat.seat);
        const bool event = match.type == kBattleEvent;
        const OutcomeRewards& table = event ? rules.eventRewards : rules.rewards;
        const auto& items = status == PlayerStatus::Win ? table.win
                            : status == PlayerStatus::Draw ? table.draw : table.loss;
        // Grant is skipped for an empty list, and `granted` is then an empty array that the code
        // below can still append to.
        nlohmann::json granted = items.empty() ? nlohmann::json::array() : Grant(player, items);
        // Every active potion has one match less to run.
        Inventory::SpendUsedStuffs(player);
        // A win fills the piggy bank by a step. The client adds that item to the rewards itself,
        // so it is kept here and not answered.
        if (status == PlayerStatus::Win) Shop::AddPiggyBankProgress(player, 1);

        // Stays 0 for a battle event, which moves no rank points.
        int rankDelta = 0;
        if (!event) {
            const int wanted = status == PlayerStatus::Win ? rules.rankPointsWin
                               : status == PlayerStatus::Draw ? rules.rankPointsDraw : rules.rankPointsLoss;
            const int before = Progress::RankPoints(player, seat.userId);
            // Points cannot fall below 0, and the delta is what was really lost: at 10 points a
            // loss of 15 gives max(0, -5) - 10 = -10, at 40 it gives -15, and at 0 it gives 0.
            rankDelta = std::max(0, before + wanted) - before;
        }

        Progress::MatchOutcome outcome;
        outcome.userId = seat.userId;
        outcome.matchType = match.type;
        outcome.won = status == PlayerStatus::Win;
        outcome.lost = status == PlayerStatus::Loss;
        outcome.draw = status == PlayerStatus::Draw;
        outcome.rankPointsDelta = rankDelta;
        outcome.roundsPlayed = lastRound;
        // Left empty when no round of this player counts, so that no best total of 0 is reported.
        std::optional<int> attackMax;
        std::optional<int> defenseMax;
        for (int round = 1; round <= lastRound; ++round) {
            auto figures = Figures(call.store, match.id, seat.seat, round);
            const auto& verdict = verdicts[static_cast<std::size_t>(round - 1)];
            // A forfeited round may lack this player's figures, and such a round adds nothing to
            // the progress or to the best totals. Figures sent before the other side left do
            // count.
            if (!figures || !verdict) continue;
            outcome.rounds.push_back(ProgressFigures(*figures, seat.seat == 0 ? *verdict : Mirror(*verdict)));
            // For the first round value_or supplies the round's own attack, so the maximum starts
            // there and not at 0.
            attackMax = std::max(attackMax.value_or(figures->attack), figures->attack);
            defenseMax = std::max(defenseMax.value_or(figures->defense), figures->defense);
        }
        // The player's record: the outcome, the matches since the rate-app answer, the best round
        // totals (raised once by the best round of the match).
        Accounts::CountMatch(call.store, seat.userId,
                             status == PlayerStatus::Win    ? Accounts::Outcome::Won
                             : status == PlayerStatus::Draw ? Accounts::Outcome::Draw
                                                            : Accounts::Outcome::Lost,
                             attackMax, defenseMax);
        if (event) {
            outcome.battleEventId = match.eventId;
            outcome.botId = match.botId;
        }
        // The rank change is listed among the rewards without passing through Grant; the change
        // itself travels to OnMatchEnded in the outcome. Its count is negative after a loss, and a
        // change of 0 is not listed.
        if (rankDelta != 0) {
            ReceivedItem points;
            points.type = 6;
            points.count = rankDelta;
            granted.push_back(Server::ToJson(points));
        }
        // Items returned by the progress are added to the list the player is shown. Anything but
        // an array is ignored.
        const nlohmann::json progress = Progress::OnMatchEnded(player, outcome);
        if (progress.is_array())
            for (const auto& item : progress) granted.push_back(item);

        const double multiplier = rules.rewardMultiplier;
        // Only the stored seat is updated. The SeatRow in memory keeps its old rewards, so a
        // caller that needs them has to load the match again, as RoundResult does.
        call.store.Exec("UPDATE match_seats SET rewards = ?, multiplier = ? WHERE match_id = ? AND seat = ?",
                        granted.dump(), multiplier, match.id, seat.seat);
    }
    // Written after the loop, once both seats are settled. The status comes from the verdict, so a
    // match judged as ended and one given up share this path.
    call.store.Exec("UPDATE matches SET status = ?, ended_ms = ? WHERE id = ?", final.match_status, NowMs(call),
                    match.id);
    match.status = final.match_status;
}

// Judges round `round` when both sides' figures are in. Returns whether a verdict now exists.
bool JudgeIfReady(Call& call, MatchRow& match, int round) {
    // An existing verdict ends the call here, so a repeated request neither judges the round twice
    // nor pays the match twice.
    if (call.store.QueryInt("SELECT 1 FROM match_results WHERE match_id = ? AND round_number = ?", match.id, round))
        return true;
    const SeatRow* a = match.Seat(0);
    const SeatRow* b = match.Seat(1);
    if (a == nullptr || b == nullptr) return false;
    // The round before carries the hit points over. The first round has none, and the sides start
    // from their maximum.
    const std::optional<MatchRoundResult> previous =
        round > 1 ? Verdict(call.store, match.id, round - 1) : std::nullopt;
    // A bot plays its round as soon as the player's is in.
    for (const SeatRow* seat : {a, b}) {
        if (!seat->bot) continue;
        // Figures already stored for the bot are kept and not played again.
        if (HasFigures(call.store, match.id, seat->seat, round)) continue;
        // The verdict is in seat 0's view, so the bot's remaining hit points are under `user` for
        // seat 0 and under `opponent` for seat 1.
        const int hpBefore = previous ? (seat->seat == 0 ? previous->user.hp_left : previous->opponent.hp_left)
                                      : seat->side.maxHp;
        // The seat number is added to the match's seed, so the same match and seat present the bot
        // with the same seed in each round, and the round number is passed beside it. The last
        // argument tells the bot that this is the final round.
        const Totals t = BotRound(*seat->bot, match.seed + static_cast<std::uint64_t>(seat->seat), round, hpBefore,
                                  seat->side.maxHp, match.type == kPvp, round >= match.roundMax);
        PutFigures(call, match.id, seat->seat, round, FiguresOf(t, match.id, round));
    }
    auto fa = Figures(call.store, match.id, 0, round);
    auto fb = Figures(call.store, match.id, 1, round);
    // One side is still to come. Nothing has been judged, and the request that brings the missing
    // figures will call this again.
    if (!fa || !fb) return false;
    // Seat 0 is passed as side a, which is what makes the stored verdict seat 0's view.
    MatchRoundResult verdict = JudgeRound(a->side, b->side, TotalsOf(*fa), TotalsOf(*fb), round, match.roundMax, previous);
    call.store.Exec("INSERT INTO match_results(match_id, round_number, result) VALUES(?, ?, ?)", match.id, round,
                    Write(verdict));
    call.store.Exec("UPDATE matches SET judged = ? WHERE id = ?", round, match.id);
    match.judged = round;
    // While the status is Started the match goes on to the next round; with another status the
    // players are paid within this same request.
    if (verdict.match_status != static_cast<int>(MatchStatus::Started)) Close(call, match, verdict, round);
    return true;
}

// Ends a started match because the player of `leaver` left it: the verdict of the next round
// gives it to the other side.
void Forfeit(Call& call, MatchRow& match, int leaver) {
    // The forfeit takes the place of the next unjudged round: with 1 round judged it becomes the
    // verdict of round 2.
    const int round = match.judged + 1;
    const auto previous = match.judged > 0 ? Verdict(call.store, match.id, match.judged) : std::nullopt;
    const SeatRow* a = match.Seat(0);
    const SeatRow* b = match.Seat(1);
    MatchRoundResult last = previous.value_or(MatchRoundResult{});
    // Before the first verdict both sides still have full hit points, and an empty seat counts as
    // 0.
    const int hpA = previous ? previous->user.hp_left : (a ? a->side.maxHp : 0);
    const int hpB = previous ? previous->opponent.hp_left : (b ? b->side.maxHp : 0);
    // The second argument tells whether seat 0 stayed: a leaver of 1 gives true, and seat 0 wins.
    // The qualified name reaches the function of Judge.h, since a bare Forfeit would find the one
    // being defined here.
    MatchRoundResult verdict = Match::Forfeit(last, leaver != 0, hpA, hpB);
    call.store.Exec("INSERT OR REPLACE INTO match_results(match_id, round_number, result) VALUES(?, ?, ?)", match.id,
                    round, Write(verdict));
    call.store.Exec("UPDATE matches SET judged = ? WHERE id = ?", round, match.id);
    match.judged = round;
    // Both seats go through the ordinary closing, so the player who left receives the rewards and
    // rank change of a loss and the other those of a win.
    Close(call, match, verdict, round);
}

// Leaves every unfinished match of the player (all but `keep`): a search is cancelled, a started
// match is lost by forfeit. Returns the started matches given up.
int Abandon(Call& call, std::int64_t keep) {
    int forfeited = 0;
    // Statuses 1 and 2 are the search and the started match. Ids start at 1, so a `keep` of 0
    // spares nothing.
    for (const auto& row : call.store.QueryRows(
             "SELECT m.id FROM matches m JOIN match_seats s ON s.match_id = m.id "
             "WHERE s.user_id = ? AND m.status IN (1, 2) AND m.id <> ?", call.userId, keep)) {
        auto m = LoadMatch(call.store, row.Int(0));
        if (!m) continue;
        if (m->status == static_cast<int>(MatchStatus::SearchOpponent)) {
            call.store.Exec("UPDATE matches SET status = 5, ended_ms = ? WHERE id = ?", NowMs(call), m->id);
            // Skips the count below, because a cancelled search is not a match given up.
            continue;
        }
        for (const auto& seat : m->seats)
            if (seat.userId == call.userId) Forfeit(call, *m, seat.seat);
        ++forfeited;
    }
    return forfeited;
}

std::string ExtraRewardsText(const MatchWorld& rules, int type) {
    // A battle event puts no extra rewards at stake. The text is stored on the seat, so
    // DoubleReward pays what was offered at the start even if the rules change in between.
    if (type != kPvp) return "[]";
    return Write(rules.extraRewards);
}

// Without a location above 0 on the card the match is placed at location 1.
int Location(const PlayerInfo& card) { return card.location_type_id > 0 ? card.location_type_id : 1; }

void Seen(Call& call, std::int64_t matchId) {
    // Matching by user as well as by match touches the caller's seat and leaves the opponent's
    // time as it was.
    call.store.Exec("UPDATE match_seats SET last_seen_ms = ? WHERE match_id = ? AND user_id = ?", NowMs(call), matchId,
                    call.userId);
}

}  // namespace

const std::vector<std::string>& RoundFields() {
    // The one list of what a round consists of: the route declares it, SendRound checks each name
    // on it and a bot's round is filled from it. A new name is stored at once, but reaches the
    // progress only when FiguresOfJson reads it too.
    static const std::vector<std::string> fields = {
        "match_id", "lucky_chip_type", "no_more_steps", "round_number", "attack", "defense", "buff_heart",
        "buff_octopus", "buff_parrot", "buff_scatter", "buff_spyglass", "boost_catch", "boost_clean",
        "boost_shuffle", "boost_hint", "combo_max", "combo_5x", "combo_7x", "collect_four_in_row",
        "collect_five_in_row", "chip_wheel", "chip_bomb", "chip_blades", "chip_cannon", "chip_barrel",
        "chip_revolver", "chip_shield", "chip_parrot"};
    return fields;
}

void MigrateMatches(Store& store) {
    // The text defaults carry meaning: an empty `bot` is a seat without a bot and empty `rewards`
    // are a match not yet closed. The primary keys of match_rounds and match_results allow one set
    // of figures per seat and round and one verdict per round.
    store.Migrate("matches-1", R"SQL(
CREATE TABLE matches(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  type INTEGER NOT NULL,
  status INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  ended_ms INTEGER NOT NULL DEFAULT 0,
  seed INTEGER NOT NULL,
  round_max INTEGER NOT NULL,
  location_type_id INTEGER NOT NULL DEFAULT 1,
  event_id INTEGER NOT NULL DEFAULT 0,
  bot_id INTEGER NOT NULL DEFAULT 0,
  judged INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX matches_searching ON matches(type, status);
CREATE TABLE match_seats(
  match_id INTEGER NOT NULL REFERENCES matches(id),
  seat INTEGER NOT NULL,
  user_id INTEGER NOT NULL,
  card TEXT NOT NULL,
  side TEXT NOT NULL,
  bot TEXT NOT NULL DEFAULT '',
  last_seen_ms INTEGER NOT NULL DEFAULT 0,
  rewards TEXT NOT NULL DEFAULT '',
  multiplier REAL NOT NULL DEFAULT 0,
  extra TEXT NOT NULL DEFAULT '[]',
  doubled INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(match_id, seat)
);
CREATE INDEX match_seats_user ON match_seats(user_id);
CREATE TABLE match_rounds(
  match_id INTEGER NOT NULL,
  seat INTEGER NOT NULL,
  round_number INTEGER NOT NULL,
  figures TEXT NOT NULL,
  sent_ms INTEGER NOT NULL,
  PRIMARY KEY(match_id, seat, round_number)
);
CREATE TABLE match_results(
  match_id INTEGER NOT NULL,
  round_number INTEGER NOT NULL,
  result TEXT NOT NULL,
  PRIMARY KEY(match_id, round_number)
);
CREATE TABLE match_players(
  user_id INTEGER PRIMARY KEY,
  matches_since_captcha INTEGER NOT NULL DEFAULT 0
);
)SQL");
    MigrateCaptchas(store);
}

nlohmann::json NewMatch(Call& call) {
    const MatchWorld& rules = Rules(call);
    const int type = call.params.Int("type");
    if (type != kPvp && type != kBattleEvent)
        throw Refused(Code::SOMETHING_NOT_FOUND, "no match type " + std::to_string(type) + " on this server");

    // A limit of 0 turns the captcha off. With a limit of 5 a count of 4 still passes and a count
    // of 5 is refused, before any unfinished match is given up.
    if (rules.captchaEveryMatches > 0) {
        const auto since = call.store.QueryInt("SELECT matches_since_captcha FROM match_players WHERE user_id = ?",
                                               call.userId).value_or(0);
        if (since >= rules.captchaEveryMatches) throw Refused(Code::NEED_ENTER_CAPTCHA, "enter the captcha first");
    }

    // A player has one unfinished match at most, so starting another forfeits or cancels what was
    // left open. The card is read afterwards and so follows whatever the forfeit changed.
    Abandon(call, 0);
    const PlayerInfo me = UserCard(call, call.userId);
    const Side mySide = SideOf(call.world, me);
    const std::int64_t now = NowMs(call);
    std::int64_t matchId = 0;

    if (type == kPvp) {
        // Join a player who is searching right now, else open a search of one's own. A join
        // window of 0 pairs every player with a bot.
        std::optional<std::int64_t> open;
        // A search can be joined if it belongs to someone else, has seat 1 free and its host was
        // seen within the window: at 10 seconds, last_seen_ms must be at least now - 10000. The
        // lowest id is taken, so the longest open search is served first.
        if (rules.searchJoinSeconds > 0)
            open = call.store.QueryInt(
                "SELECT m.id FROM matches m JOIN match_seats s ON s.match_id = m.id AND s.seat = 0 "
                "WHERE m.type = 1 AND m.status = 1 AND s.user_id <> ? AND s.last_seen_ms >= ? "
                "AND NOT EXISTS(SELECT 1 FROM match_seats o WHERE o.match_id = m.id AND o.seat = 1) "
                "ORDER BY m.id LIMIT 1",
                call.userId, now - static_cast<std::int64_t>(rules.searchJoinSeconds) * 1000);
        if (open) {
            matchId = *open;
            // The joining player takes seat 1, and the match keeps the seed, round count and
            // location set by the player who opened it.
            InsertSeat(call, matchId, 1, call.userId, me, mySide, std::nullopt, ExtraRewardsText(rules, type));
            call.store.Exec("UPDATE matches SET status = 2 WHERE id = ?", matchId);
        } else {
            call.store.Exec(
                "INSERT INTO matches(type, status, created_ms, seed, round_max, location_type_id) VALUES(1, 1, ?, ?, ?, ?)",
                now, static_cast<std::int64_t>(NewSeed()), rules.roundMax, Location(me));
            // Read before the seat is inserted, since that insert would replace the last id.
            matchId = call.store.LastInsertId();
            InsertSeat(call, matchId, 0, call.userId, me, mySide, std::nullopt, ExtraRewardsText(rules, type));
        }
    } else {
        const nlohmann::json params = call.params.Json("params");
        // The checks run in this order because `params` is const, and indexing a const object by a
        // missing name is not allowed.
        if (!params.is_object() || !params.contains("bot_id") || !params["bot_id"].is_number_integer())
            throw Refused(Code::RECIPE_IS_NOT_VALID, "params: a bot_id is needed");
        const int botId = params["bot_id"].get<int>();
        // The running event is found by the call's clock, and its id is stored on the match so
        // that Close can credit the result to it.
        const auto running = call.world.Get<Progress::ProgressWorld>().battleEventTimeline.At(call.clock.Now());
        if (!running) throw Refused(Code::ABSENCE_BATTLE_EVENT, "no battle event is running");
        const int eventId = running->id;
        const nlohmann::json botSetting = Progress::UseBattleEventAttack(call, call.userId, eventId, botId);
        const SeatedBot bot = EventBot(call.world, botSetting, me.ship.level);
        // The opponent is known from the start, so the match is created as started (status 2) and
        // both seats are filled at once, with no search in between.
        call.store.Exec(
            "INSERT INTO matches(type, status, created_ms, seed, round_max, location_type_id, event_id, bot_id) "
            "VALUES(2, 2, ?, ?, ?, ?, ?, ?)",
            now, static_cast<std::int64_t>(NewSeed()), rules.eventRoundMax, Location(me), eventId, botId);
        matchId = call.store.LastInsertId();
        InsertSeat(call, matchId, 0, call.userId, me, mySide, std::nullopt, "[]");
        InsertSeat(call, matchId, 1, 0, bot.card, SideOf(call.world, bot.card), bot.strength, "[]");
    }
    // Matches are counted as they start, both kinds alike: the first inserts a row with 1, later
    // ones add 1.
    call.store.Exec(
        "INSERT INTO match_players(user_id, matches_since_captcha) VALUES(?, 1) "
        "ON CONFLICT(user_id) DO UPDATE SET matches_since_captcha = matches_since_captcha + 1",
        call.userId);
    return {{"match_id", matchId}};
}

nlohmann::json MatchOpponent(Call& call) {
    auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
    Seen(call, match.id);
    if (match.status == static_cast<int>(MatchStatus::Canceled))
        throw Refused(Code::SOMETHING_NOT_FOUND, "the match was cancelled");
    if (match.status == static_cast<int>(MatchStatus::SearchOpponent)) {
        const MatchWorld& rules = Rules(call);
        // With a wait of 3 seconds, 2999 ms after the creation is still refused and 3000 ms seats
        // the bot.
        if (NowMs(call) - match.createdMs < static_cast<std::int64_t>(rules.botWaitSeconds) * 1000)
            throw Refused(Code::OPPONENT_DOES_NOT_FIND, "no opponent yet");
        // Nobody came: a bot takes the other seat.
        const PlayerInfo me = Read<PlayerInfo>(match.Seat(mySeat)->card);
        const SeatedBot bot = PvpBot(call.world, me, match.seed);
        // The searching player holds seat 0, because seat 1 is filled in the same step that ends a
        // search. The bot can therefore take seat 1 without a check.
        InsertSeat(call, match.id, 1, 0, bot.card, SideOf(call.world, bot.card), bot.strength, "[]");
        call.store.Exec("UPDATE matches SET status = 2 WHERE id = ?", match.id);
        // The row loaded above still has one seat and the old status, so it is read again before
        // the seats are looked up.
        match = *LoadMatch(call.store, match.id);
    }
    const SeatRow* mine = match.Seat(mySeat);
    // Seats are 0 and 1, so 1 - mySeat is the other one.
    const SeatRow* theirs = match.Seat(1 - mySeat);
    if (mine == nullptr || theirs == nullptr) throw Refused(Code::OPPONENT_DOES_NOT_FIND, "no opponent yet");
    MatchOpponentData data;
    data.user = Read<PlayerInfo>(mine->card);
    data.opponent = Read<PlayerInfo>(theirs->card);
    data.curr_location_type_id = match.locationTypeId;
    // The extras come from the caller's own seat. An empty text is not valid JSON, so it is
    // replaced by an empty list.
    data.extra_rewards = Read<std::vector<ReceivedItem>>(mine->extra.empty() ? "[]" : mine->extra);
    return Server::ToJson(data);
}

nlohmann::json CancelMatch(Call& call) {
    auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
    (void)mySeat;
    // Cancelling twice gives the same answer as cancelling once.
    if (match.status == static_cast<int>(MatchStatus::Canceled)) return nullptr;
    if (match.status != static_cast<int>(MatchStatus::SearchOpponent))
        throw Refused(Code::MATCH_CANNOT_BE_CANCELED, "the opponent is already found");
    call.store.Exec("UPDATE matches SET status = 5, ended_ms = ? WHERE id = ?", NowMs(call), match.id);
    return nullptr;
}

// The client tells the player about a match it closed, so a start without a started match to
// close is answered 627 (a search left open is closed all the same).
nlohmann::json FinishMatch(Call& call) {
    int forfeited = 0;
    // With a match_id just that match is closed; without one Abandon goes through whatever the
    // player left unfinished.
    if (call.params.Find("match_id")) {
        auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
        if (match.status == static_cast<int>(MatchStatus::SearchOpponent)) {
            call.store.Exec("UPDATE matches SET status = 5, ended_ms = ? WHERE id = ?", NowMs(call), match.id);
        } else if (match.status == static_cast<int>(MatchStatus::Started)) {
            Forfeit(call, match, mySeat);
            ++forfeited;
        }
    } else {
        forfeited = Abandon(call, 0);
    }
    if (forfeited == 0) {
        // A refusal rolls the request back: the searches are closed by the next new match.
        throw Refused(Code::ABSENCE_NOT_COMPLETED_MATCHES, "no unfinished match");
    }
    return nullptr;
}

nlohmann::json SendRound(Call& call) {
    // Counts of one round of a minute: never negative, and far below what would overflow the
    // judge's arithmetic. The lucky chip is a chip kind, or -1 for none.
    constexpr int kMostInARound = 1'000'000;
    // The figures are gathered and checked before the match is loaded, so a value out of range is
    // refused without touching the store.
    nlohmann::json figures = nlohmann::json::object();
    for (const auto& name : RoundFields()) {
        const int value = call.params.Int(name);
        const int least = name == "lucky_chip_type" ? -1 : 0;
        const int most = name == "lucky_chip_type" ? 12 : kMostInARound;
        if (value < least || value > most)
            throw Refused(Code::RECIPE_IS_NOT_VALID, name + " must lie between " + std::to_string(least) + " and " +
                                                         std::to_string(most));
        figures[name] = value;
    }
    const int round = figures["round_number"].get<int>();
    auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
    Seen(call, match.id);
    if (round < 1 || round > match.roundMax)
        throw Refused(Code::SOMETHING_NOT_FOUND, "the match has no round " + std::to_string(round));
    // A round already judged (sent twice, or the match ended under it) is taken as it stands.
    if (round <= match.judged) return nullptr;
    // Comes after the check for judged rounds, so a repeat of the last round of an ended match is
    // accepted quietly and not refused.
    if (match.status != static_cast<int>(MatchStatus::Started))
        throw Refused(Code::SOMETHING_NOT_FOUND, "the match is not being played");
    // With 1 round judged, only round 2 is taken. If round 3 is sent, the refusal depends on
    // whether the player's own round 2 is stored: if not, it is the player who is behind,
    // otherwise the opponent.
    if (round != match.judged + 1) {
        // A round ahead of the match: the player's own round before it is missing, or the
        // opponent's.
        if (!HasFigures(call.store, match.id, mySeat, match.judged + 1))
            throw Refused(Code::YOU_DID_NOT_PASS_ROUND_RESULTS,
                          "round " + std::to_string(match.judged + 1) + " comes first");
        throw Refused(Code::OPPONENT_DID_NOT_PASS_ROUND_RESULTS, "the opponent has not sent the round before");
    }
    PutFigures(call, match.id, mySeat, round, figures);
    // The result is not needed here: when the opponent is still to play, the verdict waits for the
    // opponent's own sending. The client learns the verdict through RoundResult.
    JudgeIfReady(call, match, round);
    return nullptr;
}

nlohmann::json RoundResult(Call& call) {
    auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
    const int round = call.params.Int("round_number");
    Seen(call, match.id);
    if (round < 1 || round > match.roundMax)
        throw Refused(Code::SOMETHING_NOT_FOUND, "the match has no round " + std::to_string(round));
    auto verdict = Verdict(call.store, match.id, round);
    if (!verdict) {
        // A player cannot see or wait for a round before sending it, and the wait below is
        // measured from that sending.
        if (!HasFigures(call.store, match.id, mySeat, round))
            throw Refused(Code::YOU_DID_NOT_PASS_ROUND_RESULTS, "send the round first");
        if (!JudgeIfReady(call, match, round)) {
            // The other player has not sent the round: after the round's wait the match is theirs to lose.
            const auto sent = call.store.QueryInt(
                "SELECT sent_ms FROM match_rounds WHERE match_id = ? AND seat = ? AND round_number = ?", match.id,
                mySeat, round).value_or(0);
            // With a wait of 90 seconds, 89999 ms after the caller's figures arrived is still
            // refused; from 90000 ms on the opponent forfeits.
            if (NowMs(call) - sent < static_cast<std::int64_t>(Rules(call).roundWaitSeconds) * 1000)
                throw Refused(Code::OPPONENT_DID_NOT_PASS_ROUND_RESULTS, "the opponent has not sent the round yet");
            Forfeit(call, match, 1 - mySeat);
        }
        // Now the verdict is there, either from the judge or from the forfeit. The forfeit writes
        // round judged + 1, which is this round, because SendRound accepts no figures further
        // ahead.
        verdict = Verdict(call.store, match.id, round);
        // Close writes the rewards to the store alone, so the seat has to be loaded again before
        // they are read below.
        match = *LoadMatch(call.store, match.id);
    }
    MatchRoundResult mine = mySeat == 0 ? *verdict : Mirror(*verdict);
    // Rewards go with the verdict that ended the match. Asking again for an earlier round gives
    // its hit points without them.
    if (mine.match_status != static_cast<int>(MatchStatus::Started)) {
        const SeatRow* seat = match.Seat(mySeat);
        if (!seat->rewards.empty()) mine.received_items = Read<std::vector<ReceivedItem>>(seat->rewards);
        mine.user.reward_multiplier = static_cast<float>(seat->multiplier);
    }
    return Server::ToJson(mine);
}

nlohmann::json DoubleReward(Call& call) {
    auto [match, mySeat] = OwnMatch(call, call.params.Int64("match_id"));
    const SeatRow* seat = match.Seat(mySeat);
    // Both conditions hold until Close has run, so an unfinished match is refused here, and so is
    // a multiplier of 0 in the rules.
    if (seat->rewards.empty() || seat->multiplier <= 0)
        throw Refused(Code::REWARD_IS_NOT_AVAILABLE, "the match has no reward to double");
    if (seat->doubled) throw Refused(Code::DOUBLE_REWARD_ALREADY_BEEN, "the reward was already doubled");
    // After the end `judged` is the last round, so its verdict holds the outcome of the match, a
    // forfeit included.
    auto last = Verdict(call.store, match.id, match.judged);
    const bool won = last && StatusOfSeat(*last, mySeat) == PlayerStatus::Win;
    std::vector<ReceivedItem> more;
    for (const auto& item : Read<std::vector<ReceivedItem>>(seat->rewards)) {
        // Only items of type 5 are multiplied; the other rewards stay as they were paid.
        if (item.type != 5) continue;
        // The product is rounded to the nearest whole, halves upward for positive counts: 15 at
        // 1.5 is 22.5 and becomes 23.
        const auto doubled = static_cast<int>(std::lround(static_cast<double>(static_cast<float>(seat->multiplier) *
                                                                              static_cast<float>(item.count))));
        if (doubled > item.count) {
            ReceivedItem add = item;
            // The original count was paid when the match closed, so only the difference is
            // granted: 40 at a multiplier of 2 gives 80 and adds 40. A multiplier of 1 or less
            // adds nothing.
            add.count = doubled - item.count;
            more.push_back(add);
        }
    }
    const auto extra = Read<std::vector<ReceivedItem>>(seat->extra.empty() ? "[]" : seat->extra);
    // The extra rewards are for the winner, and they are added as they are, without the
    // multiplier.
    if (won) more.insert(more.end(), extra.begin(), extra.end());
    if (!more.empty()) Grant(call, more);
    // Marked even when nothing was added, so the offer is used up by the first successful call and
    // a later one is refused above.
    call.store.Exec("UPDATE match_seats SET doubled = 1 WHERE match_id = ? AND seat = ?", match.id, mySeat);
    if (won && !extra.empty()) Progress::OnExtraRewardsCollected(call, call.userId, won);
    return nullptr;
}

}  // namespace Ornavel::Server::Match
