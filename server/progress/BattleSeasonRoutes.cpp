// The battle season (reward pass): the player's pass, the pass's steps, claiming a step, closing an
// ended pass and the last-chance offer after it.
#include <algorithm>

#include "server/progress/Internal.h"

namespace Ornavel::Server::Progress {

namespace {

// Loads the caller's pass for the season running now and turns a missing one into a refusal, so
// handlers that need a live pass can use the result unchecked. Refuse must not return, because the
// optional is dereferenced straight after it; the same holds for the other guards here.
Pass RunningPass(Call& call) {
    auto pass = CurrentPass(call, UserOf(call));
    if (!pass) Refuse(Code::ABSENCE_BATTLE_SEASON, "no battle season is running");
    return *pass;
}

// A linear search by step id. The pointer refers to an element of the world's own list, so it must
// not outlive that list, and null means that no step has the id.
const Response::BattleSeasonReward* FindStep(const ProgressWorld& world, int rewardId) {
    for (const auto& step : world.battleSeasons.rewards) {
        if (step.id == rewardId) return &step;
    }
    return nullptr;
}

nlohmann::json BattleSeasonCurrent(Call& call) {
    const auto pass = RunningPass(call);
    Response::BattleSeasonData data;
    data.battle_season.id = pass.seasonId;
    data.battle_season.premium_available = pass.premium;
    data.battle_season.points = pass.points;
    data.battle_season.received_reward_ids = pass.received;
    return ToJson(data);
}

// Describes a season by id for any player, without reading a pass. The dates come from the
// timeline, while the steps come from the one list in the world data, which is the same whatever
// id was asked for.
nlohmann::json BattleSeasonInfo(Call& call) {
    const int seasonId = call.params.Int("battle_season_id");
    const auto& world = WorldOf(call);
    const auto period = world.battleSeasonTimeline.ById(seasonId);
    // A season that has not begun is refused exactly like an unknown one, so a coming season stays
    // hidden until its start. An ended season still answers, because only the start is compared.
    if (!period || period->start > call.clock.Now()) {
        Refuse(Code::ABSENCE_BATTLE_SEASON, "no battle season " + std::to_string(seasonId));
    }
    Response::BattleSeasonInfoData data;
    data.battle_season_info.id = seasonId;
    data.battle_season_info.rewards = world.battleSeasons.rewards;
    data.battle_season_info.date_start = FormatDate(period->start);
    data.battle_season_info.date_end = FormatDate(period->end);
    return ToJson(data);
}

// Claims a single step of the running pass. All checks come before the first change, so a refused
// claim leaves the pass as it was.
nlohmann::json BattleSeasonReward(Call& call) {
    const int seasonId = call.params.Int("battle_season_id");
    const int rewardId = call.params.Int("reward_id");
    auto pass = RunningPass(call);
    // The client names the season it believes is running. If the seasons turned over in between,
    // the claim is refused rather than applied to the new pass.
    if (seasonId != pass.seasonId) {
        Refuse(Code::ABSENCE_BATTLE_SEASON, "battle season " + std::to_string(seasonId) + " is not running");
    }
    const auto* step = FindStep(WorldOf(call), rewardId);
    if (step == nullptr) Refuse(Code::SOMETHING_NOT_FOUND, "no reward step " + std::to_string(rewardId));
    if (std::find(pass.received.begin(), pass.received.end(), rewardId) != pass.received.end()) {
        Refuse(Code::REWARD_ALREADY_ISSUED, "this step's reward was already taken");
    }
    // Premium is tested before points, so a player without it gets the premium refusal even when
    // the points are short as well.
    if (step->is_premium && !pass.premium) Refuse(Code::NOT_AVAILABLE_BATTLE_PASS, "the step needs the premium pass");
    // Reaching the target exactly is enough: with a target of 300, 299 points are refused and 300
    // pass.
    if (pass.points < step->target_points) {
        Refuse(Code::BATTLE_SEASON_NOT_ENOUGH_POINTS, "the step needs " + std::to_string(step->target_points) + " points");
    }
    // The id goes into the saved pass before the items are granted, and this list is what the
    // duplicate check above reads on the next request.
    pass.received.push_back(rewardId);
    SavePass(call, UserOf(call), pass);
    Response::ReceivedItemsData data;
    auto json = ToJson(data);
    // GrantItems returns the JSON of what was given, which replaces the empty list serialised from
    // the blank data object.
    json["received_items"] = GrantItems(call, step->received_items);
    return json;
}

// The oldest ended pass the player has not closed yet.
std::optional<Pass> EndedOpenPass(Call& call, std::int64_t userId, bool requireOpen) {
    const auto& world = WorldOf(call);
    const auto now = call.clock.Now();
    // The two orders serve two callers. Closing takes open passes from the lowest season id up, so
    // several missed seasons are closed one request at a time; the last-chance offer takes the
    // highest id first and ignores whether the pass was closed.
    const char* sql = requireOpen
                          ? "SELECT season_id FROM progress_pass WHERE user_id = ? AND finished = 0 ORDER BY season_id"
                          : "SELECT season_id FROM progress_pass WHERE user_id = ? ORDER BY season_id DESC";
    for (const auto& row : call.store.QueryRows(sql, userId)) {
        const int seasonId = static_cast<int>(row.Int(0));
        const auto period = world.battleSeasonTimeline.ById(seasonId);
        // A pass whose season is still running is skipped. A season counts as ended from the very
        // moment of its end, since only a later end is skipped.
        if (period && period->end > now) continue;
        return PassOf(call, userId, seasonId);
    }
    return std::nullopt;
}

// Closes an ended pass: every step the player could take and did not is granted now, and the
// points beyond the last target are paid one gold each (the client shows that bonus itself from
// `over_points`, so it is not part of `received_items`).
nlohmann::json BattleSeasonFinish(Call& call) {
    const auto userId = UserOf(call);
    auto pass = EndedOpenPass(call, userId, true);
    if (!pass) Refuse(Code::ABSENCE_BATTLE_SEASON, "no ended battle season to close");
    const auto& world = WorldOf(call);
    // The summary has to be taken before the loop below adds ids to the received list, because it
    // is worked out from what the player had claimed so far.
    const auto summary = SummarisePass(world.battleSeasons.rewards, pass->points, pass->premium, pass->received);
    std::vector<Response::ReceivedItem> items;
    // The ids are looked up in the same step list that the summary was given. Their items are
    // gathered into one vector so that a single grant covers them all.
    for (int id : summary.unclaimed) {
        const auto* step = FindStep(world, id);
        items.insert(items.end(), step->received_items.begin(), step->received_items.end());
        pass->received.push_back(id);
    }
    // This flag takes the pass out of the open-pass query, so a second finish request moves on to
    // the next ended pass or is refused.
    pass->finished = true;
    SavePass(call, userId, *pass);

    Response::BattleSeasonFinish finish;
    finish.id = pass->seasonId;
    finish.points = pass->points;
    finish.over_points = summary.overPoints;
    finish.rewards_count = summary.rewardsCount;
    // Counts what was claimed before closing, not after it: with 10 rewards counted and 3
    // unclaimed the client gets 7, although those 3 are granted here too.
    finish.received_rewards_count = summary.rewardsCount - static_cast<int>(summary.unclaimed.size());
    auto json = ToJson(finish);
    json["received_items"] = GrantItems(call, items);
    if (summary.overPoints > 0) {
        Response::ReceivedItem gold;
        gold.type = 1;
        gold.type_id = 1;
        gold.count = summary.overPoints;
        GrantItems(call, {gold});
    }
    return nlohmann::json{{"battle_season_finish", json}};
}

// Carries an offer from its checks to its users. The period's end is the end of the offer rather
// than that of the season, and the pass is a copy that must be saved to keep any change.
struct PassOffer {
    Pass pass;
    Period period;
    std::vector<Response::BattleSeasonReward> steps;
};

// The last-chance offer of the latest ended pass: its premium steps the player reached without the
// premium pass, for `last_chance.hours` after the pass's end.
PassOffer OpenLastChance(Call& call, std::int64_t userId) {
    const auto& world = WorldOf(call);
    auto pass = EndedOpenPass(call, userId, false);
    if (!pass) Refuse(Code::ABSENCE_BATTLE_SEASON, "no ended battle season");
    const auto period = *world.battleSeasonTimeline.ById(pass->seasonId);
    if (pass->lastChanceBought) Refuse(Code::REWARD_ALREADY_ISSUED, "the last chance was already taken");
    // The window opens when the season ends and shuts on the exact hour: with 48 hours and an end
    // at noon on the 1st, a request at noon on the 3rd is refused.
    const auto offerEnd = period.end + std::chrono::hours(world.battleSeasons.last_chance.hours);
    if (call.clock.Now() >= offerEnd) Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the last chance has ended");
    auto steps = LastChanceSteps(world.battleSeasons.rewards, pass->points, pass->premium, pass->received);
    if (steps.empty()) Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the ended pass holds nothing more for the player");
    Period offer = period;
    offer.end = offerEnd;
    return PassOffer{*pass, offer, std::move(steps)};
}

// Shows the offer without changing anything. It goes through the same checks as the grant, so an
// offer that is expired, empty or already taken is refused here as well.
nlohmann::json BattleSeasonLastChance(Call& call) {
    const auto offer = OpenLastChance(call, UserOf(call));
    Response::BattleSeasonLastChanceData data;
    data.battle_season_last_chance.battle_season_id = offer.pass.seasonId;
    data.battle_season_last_chance.rewards = offer.steps;
    data.battle_season_last_chance.product_id = WorldOf(call).battleSeasons.last_chance.product_id;
    data.battle_season_last_chance.date_end = FormatDate(offer.period.end);
    return ToJson(data);
}

}  // namespace

// Lies outside the anonymous namespace so that other code can call it, and takes the user id as an
// argument instead of reading it from the call. The offer is checked again at this moment, so one
// that was shown earlier may be refused by now.
nlohmann::json GrantBattleSeasonLastChance(Call& call, std::int64_t userId) {
    if (call.world.Find<ProgressWorld>() == nullptr) Refuse(Code::ABSENCE_BATTLE_SEASON, "no battle seasons");
    auto offer = OpenLastChance(call, userId);
    std::vector<Response::ReceivedItem> items;
    for (const auto& step : offer.steps) {
        items.insert(items.end(), step.received_items.begin(), step.received_items.end());
        offer.pass.received.push_back(step.id);
    }
    // With the flag saved, OpenLastChance refuses this pass from then on, which stops both a
    // second grant and further display of the offer.
    offer.pass.lastChanceBought = true;
    SavePass(call, userId, offer.pass);
    return GrantItems(call, items);
}

// The names in braces are the parameters the handlers read from the call, so a change to one side
// needs the same change on the other.
void RegisterBattleSeasonRoutes(Router& router) {
    router.Add(SignedRoute(Method::Get, "user/battle_season/current", {}, BattleSeasonCurrent));
    router.Add(SignedRoute(Method::Get, "battle_season/info", {"battle_season_id"}, BattleSeasonInfo));
    router.Add(SignedRoute(Method::Get, "user/battle_season/reward", {"battle_season_id", "reward_id"},
                           BattleSeasonReward));
    router.Add(SignedRoute(Method::Post, "user/battle_season/finish", {}, BattleSeasonFinish));
    router.Add(SignedRoute(Method::Get, "user/battle_season/last_chance", {}, BattleSeasonLastChance));
}

}  // namespace Ornavel::Server::Progress
