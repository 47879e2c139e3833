// The rank season: the player's standing, the season's ranks, the reward of an ended season, and
// the world rating.
#include <algorithm>

#include "network/response/UserPlace.h"
#include "server/progress/Internal.h"

namespace Ornavel::Server::Progress {

namespace {

constexpr int kTopPlaces = 100;
constexpr int kBesidePlaces = 5;

Response::Season SeasonRecord(Call& call, const Standing& standing) {
    Response::Season season;
    season.id = standing.seasonId;
    season.rank_points = standing.rankPoints;
    season.world_rating = WorldPlace(call, standing.seasonId, standing.rankPoints);
    season.win_streak = standing.winStreak;
    return season;
}

Standing RunningStanding(Call& call) {
    auto standing = CurrentStanding(call, UserOf(call));
    if (!standing) Refuse(Code::ABSENCE_USER_SEASON, "no rank season is running");
    return *standing;
}

nlohmann::json SeasonCurrent(Call& call) {
    Response::SeasonData data;
    data.season = SeasonRecord(call, RunningStanding(call));
    return ToJson(data);
}

nlohmann::json SeasonInfo(Call& call) {
    const int seasonId = call.params.Int("season_id");
    const auto& world = WorldOf(call);
    const auto period = world.seasonTimeline.ById(seasonId);
    if (!period || period->start > call.clock.Now()) {
        Refuse(Code::SOMETHING_NOT_FOUND, "no rank season " + std::to_string(seasonId));
    }
    Response::SeasonInfoData data;
    data.season_info.id = seasonId;
    data.season_info.ranks = world.seasons.ranks;
    data.season_info.date_start = FormatDate(period->start);
    data.season_info.date_end = FormatDate(period->end);
    return ToJson(data);
}

// The rewards of every ended season the player took part in and was not yet rewarded for, in one
// reply; the rank the player ended each in decides its reward.
nlohmann::json SeasonReward(Call& call) {
    const auto userId = UserOf(call);
    const auto& world = WorldOf(call);
    const auto now = call.clock.Now();
    std::vector<Response::ReceivedItem> items;
    bool any = false;
    for (const auto& row : call.store.QueryRows(
             "SELECT season_id, rank_points FROM progress_season WHERE user_id = ? AND rewarded = 0 ORDER BY season_id",
             userId)) {
        const int seasonId = static_cast<int>(row.Int(0));
        const auto period = world.seasonTimeline.ById(seasonId);
        if (period && period->end > now) continue;  // still running
        any = true;
        if (const auto* rank = world.RankOf(static_cast<int>(row.Int(1)))) {
            items.insert(items.end(), rank->received_items.begin(), rank->received_items.end());
        }
        call.store.Exec("UPDATE progress_season SET rewarded = 1 WHERE user_id = ? AND season_id = ?", userId,
                        seasonId);
    }
    if (!any) Refuse(Code::ABSENCE_SEASON_WITHOUT_GETTING_REWARD, "no ended season waits for its reward");
    if (items.empty()) Refuse(Code::ABSENCE_SEASON_REWARD, "the ended season's rank has no reward");

    Response::SeasonRewardData data;
    data.season = SeasonRecord(call, RunningStanding(call));
    auto json = ToJson(data);
    json["received_items"] = GrantItems(call, items);
    return json;
}

Response::UserPlace PlaceRow(Call& call, const Row& row, int place) {
    Response::UserPlace out;
    out.place = place;
    out.alias = row.Text(1);
    out.nickname = row.Text(2);
    out.level = static_cast<int>(row.Int(3));
    out.rank_points = static_cast<int>(row.Int(4));
    // The player asking is online, whenever their last request before this one was.
    out.online = row.Int(0) == UserOf(call) || IsOnline(call, row.Int(0));
    out.premium_available = row.Int(5) != 0;
    return out;
}

// Every account of the server stands in the running season's rating, one that has not played in
// it yet at 0 points. Places count from 1 in descending points; players with equal points share
// the place of the first, and are listed oldest account first.
nlohmann::json WorldUserPlaces(Call& call) {
    const auto userId = UserOf(call);
    const auto standing = RunningStanding(call);
    const auto pass = WorldOf(call).battleSeasonTimeline.At(call.clock.Now());
    const int passId = pass ? pass->id : 0;
    constexpr const char* kSelect =
        "SELECT id, alias, nickname, level, points, premium FROM ("
        "SELECT a.id AS id, a.alias AS alias, a.nickname AS nickname, a.level AS level, "
        "COALESCE(s.rank_points, 0) AS points, COALESCE(p.premium, 0) AS premium "
        "FROM accounts a LEFT JOIN progress_season s ON s.user_id = a.id AND s.season_id = ? "
        "LEFT JOIN progress_pass p ON p.user_id = a.id AND p.season_id = ?) ";

    Response::UserPlacesData data;
    const auto top = call.store.QueryRows(std::string(kSelect) + "ORDER BY points DESC, id LIMIT ?", standing.seasonId,
                                          passId, kTopPlaces);
    for (const auto& row : top) {
        data.places.push_back(PlaceRow(call, row, WorldPlace(call, standing.seasonId, static_cast<int>(row.Int(4)))));
    }
    // The rows around the player: those just above and just below, the player among them.
    const auto above = call.store.QueryRows(
        std::string(kSelect) +
            "WHERE points > ? OR (points = ? AND id < ?) ORDER BY points ASC, id DESC LIMIT ?",
        standing.seasonId, passId, standing.rankPoints, standing.rankPoints, userId, kBesidePlaces);
    const auto self = call.store.QueryRows(std::string(kSelect) + "WHERE id = ?", standing.seasonId, passId, userId);
    const auto below = call.store.QueryRows(
        std::string(kSelect) +
            "WHERE points < ? OR (points = ? AND id > ?) ORDER BY points DESC, id ASC LIMIT ?",
        standing.seasonId, passId, standing.rankPoints, standing.rankPoints, userId, kBesidePlaces);
    std::vector<Row> beside(above.rbegin(), above.rend());
    beside.insert(beside.end(), self.begin(), self.end());
    beside.insert(beside.end(), below.begin(), below.end());
    for (const auto& row : beside) {
        data.beside_places.push_back(
            PlaceRow(call, row, WorldPlace(call, standing.seasonId, static_cast<int>(row.Int(4)))));
    }
    return ToJson(data);
}

}  // namespace

void RegisterSeasonRoutes(Router& router) {
    router.Add(SignedRoute(Method::Get, "season/current", {}, SeasonCurrent));
    router.Add(SignedRoute(Method::Get, "season/info", {"season_id"}, SeasonInfo));
    router.Add(SignedRoute(Method::Get, "season/reward", {}, SeasonReward));
    router.Add(SignedRoute(Method::Get, "ranking/world_user_places", {}, WorldUserPlaces));
}

}  // namespace Ornavel::Server::Progress
