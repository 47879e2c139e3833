#pragma once
// Shared by the progress module's files: its tables, its world section and the small helpers its
// handlers use. Not for other modules (they use Progress.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/response/ReceivedItem.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/progress/ProgressWorld.h"
#include "server/progress/Rules.h"

namespace Ornavel::Server::Progress {

// Creates the module's tables once.
void MigrateTables(Store& store);

const ProgressWorld& WorldOf(const Call& call);

// Grants items through the shared reward path; returns the `received_items` JSON array.
nlohmann::json GrantItems(Call& call, const std::vector<Response::ReceivedItem>& items);

// A JSON value of a record, for a reply's data.
template <class T>
nlohmann::json ToJson(const T& record) {
    return nlohmann::json(Platform::Json::ToValue(record));
}
std::vector<int> ReadIds(const std::string& text);
std::string WriteIds(const std::vector<int>& ids);
std::vector<Response::ReceivedItem> ReadItems(const std::string& text);
std::string WriteItems(const std::vector<Response::ReceivedItem>& items);

[[noreturn]] void Refuse(Code code, std::string message);

// The user the call acts for; a route that needs one never runs without it.
std::int64_t UserOf(const Call& call);

// Whether the player is online now: a request of theirs was accepted in the last
// kOnlineSeconds (every accepted signed request issues a second salt for the player's key).
bool IsOnline(Call& call, std::int64_t userId);

// ---- rank season ----
struct Standing {
    int seasonId = 0;
    int rankPoints = 0;
    int winStreak = 0;
    int matches = 0;
};
// The player's standing in the running season, created on first use (the points a previous
// season's rank carries over); nothing when no season runs.
std::optional<Standing> CurrentStanding(Call& call, std::int64_t userId);
// Place in the season's rating: 1 + the players with more points (ties share a place).
int WorldPlace(Call& call, int seasonId, int rankPoints);
void ChangeRankPoints(Call& call, std::int64_t userId, int delta);
// A ranked match played from `standing`: its rank points change by `delta` (as ChangeRankPoints
// does), the streak and the season's match count move on, in one write. Returns the new standing.
Standing CountSeasonMatch(Call& call, std::int64_t userId, const Standing& standing, int delta, bool won, bool lost);

// ---- battle pass ----
struct Pass {
    int seasonId = 0;
    bool premium = false;
    int points = 0;
    std::vector<int> received{};
    bool finished = false;
    bool lastChanceBought = false;
};
// The player's pass in the running battle season, created on first use.
std::optional<Pass> CurrentPass(Call& call, std::int64_t userId);
std::optional<Pass> PassOf(Call& call, std::int64_t userId, int seasonId);
void SavePass(Call& call, std::int64_t userId, const Pass& pass);
bool PremiumActive(Call& call, std::int64_t userId);

// ---- battle events ----
struct Member {
    int eventId = 0;
    int team = 0;
    int points = 0;
    std::vector<int> received{};
    int day = 0;
    int freeLeft = 0;
    int adsLeft = 0;
    bool finished = false;
};
// The player's membership of an event, with the day's attacks renewed; nothing when not a member.
std::optional<Member> MemberOf(Call& call, std::int64_t userId, int eventId);
void SaveMember(Call& call, std::int64_t userId, const Member& member);
std::vector<int> TeamPoints(Call& call, int eventId, int teams);

// ---- quests and achievements ----
void AdvanceQuests(Call& call, std::int64_t userId, const std::vector<ProgressStep>& steps);
void AdvanceAchievements(Call& call, std::int64_t userId, const std::vector<ProgressStep>& steps);
void AddDailyWin(Call& call, std::int64_t userId);

// Route registration of each topic.
void RegisterSeasonRoutes(Router& router);
void RegisterBattleSeasonRoutes(Router& router);
void RegisterBattleEventRoutes(Router& router);
void RegisterDailyRoutes(Router& router);
void RegisterAchievementRoutes(Router& router);

// A GET or POST route of the usual signed shape that needs the player's account.
Route SignedRoute(Method method, std::string path, std::vector<std::string> fields, Handler handler);

}  // namespace Ornavel::Server::Progress
