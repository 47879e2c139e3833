// Team battle events: the running event and the player's part in it, its type, live standings,
// registration into a team, step rewards, extra attacks, closing an ended event, and its rating.
#include <algorithm>
#include <set>

#include "network/response/BattleEvent.h"
#include "network/response/UserPlace.h"
#include "server/account/AccountWorld.h"
#include "server/core/Accounts.h"
#include "server/inventory/Inventory.h"
#include "server/progress/Internal.h"

namespace Ornavel::Server::Progress {

namespace {

// Runs the team events on membership rows that hold a player's team, points, attacks left and
// steps taken. A handler checks the event's period against the clock, loads the row as a copy,
// changes it and writes it back with SaveMember; a change without that call is lost. Registration
// makes the row, UseBattleEventAttack spends its attacks, AddBattleEventPoints moves its points,
// and the reward and finish handlers turn points into items. Places and team points are worked out
// at the time of the request. Every handler leaves through Refuse when a rule is not met, and
// Refuse does not return.
constexpr int kTopPlaces = 100;
// Counted on each side of the asking player, so the list around them has at most 11 rows: 5 above,
// their own, 5 below.
constexpr int kBesidePlaces = 5;

// The switches of `settings/info` that events obey; all off when the settings have none.
Network::Response::BattleEventSettings EventSettings(const Call& call) {
    if (const auto* settings = call.world.Find<SettingsWorld>()) return settings->info.battle_event_settings;
    return {};
}

// Callers get a period that contains the present moment, so they need no time check of their own.
Period RunningEvent(Call& call) {
    const auto period = WorldOf(call).battleEventTimeline.At(call.clock.Now());
    if (!period) Refuse(Code::ABSENCE_BATTLE_EVENT, "no battle event is running");
    return *period;
}

// The event an operation names: it must be the running one.
Period NamedEvent(Call& call, int eventId) {
    const auto& world = WorldOf(call);
    const auto period = world.battleEventTimeline.ById(eventId);
    // An event that has not started is answered like an unknown one, while an ended one gets its
    // own code. The start is inclusive and the end exclusive: for a period from 100 to 200, 99 is
    // absent, 100 and 199 pass, and 200 is completed.
    if (!period || period->start > call.clock.Now()) {
        Refuse(Code::ABSENCE_BATTLE_EVENT, "no battle event " + std::to_string(eventId));
    }
    if (period->end <= call.clock.Now()) Refuse(Code::COMPLETED_BATTLE_EVENT, "the battle event has ended");
    return *period;
}

// The returned member is a copy. Handlers that change it must pass it to SaveMember, or the stored
// row keeps its old values.
Member NamedMember(Call& call, int eventId) {
    auto member = MemberOf(call, UserOf(call), eventId);
    if (!member) Refuse(Code::BATTLE_EVENT_IS_NOT_AVAILABLE, "the player is not registered for this event");
    return *member;
}

nlohmann::json BattleEventCurrent(Call& call) {
    const auto period = RunningEvent(call);
    // EventType is asked with the id of the event, not of the type; the type's own id is then read
    // from the result.
    const auto* type = WorldOf(call).EventType(period.id);
    Response::BattleEvent event;
    event.id = period.id;
    event.type_id = type->id;
    event.recommended_bot_id = RecommendedBot(*type);
    event.date_start = FormatDate(period.start);
    event.date_end = FormatDate(period.end);
    if (auto member = MemberOf(call, UserOf(call), period.id)) {
        event.is_member = true;
        event.team = member->team;
        event.points = member->points;
        event.available_attack_free = member->freeLeft;
        event.available_attack_ads = member->adsLeft;
        event.received_reward_ids = member->received;
    } else {
        // Someone not yet registered sees the daily allowance of the type, the same numbers that
        // registration writes into a new row.
        event.available_attack_free = type->attack_free_per_day;
        event.available_attack_ads = type->attack_ads_per_day;
    }
    return nlohmann::json{{"battle_event", ToJson(event)}};
}

nlohmann::json BattleEventType(Call& call) {
    const int typeId = call.params.Int("battle_event_type_id");
    // The request carries a type id here, so the catalogue is searched directly instead of through
    // EventType, which takes an event id.
    for (const auto& type : WorldOf(call).battleEvents.types) {
        if (type.id == typeId) return nlohmann::json{{"battle_event_type", ToJson(type)}};
    }
    Refuse(Code::SOMETHING_NOT_FOUND, "no battle event type " + std::to_string(typeId));
}

// Place in an event's rating: 1 + the members with more points.
int EventPlace(Call& call, int eventId, int points) {
    // Equal points share a place and the places after them are skipped: points 50, 30, 30, 10 give
    // places 1, 2, 2, 4.
    return static_cast<int>(call.store
                                .QueryInt("SELECT COUNT(*) FROM progress_event_member WHERE event_id = ? AND points > ?",
                                          eventId, points)
                                .value_or(0)) +
           1;
}

nlohmann::json BattleEventInfo(Call& call) {
    const int eventId = call.params.Int("battle_event_id");
    const auto& world = WorldOf(call);
    const auto period = world.battleEventTimeline.ById(eventId);
    // Only the start is checked, so the standings of an ended event can still be read.
    if (!period || period->start > call.clock.Now()) {
        Refuse(Code::ABSENCE_BATTLE_EVENT, "no battle event " + std::to_string(eventId));
    }
    const auto points = TeamPoints(call, eventId, world.battleEvents.teams);
    nlohmann::json info;
    info["team_points"] = nlohmann::json::array();
    for (std::size_t team = 0; team < points.size(); ++team) {
        // Team ids start at 1 while the vector starts at 0: points[0] belongs to team 1.
        info["team_points"].push_back({{"id", static_cast<int>(team) + 1}, {"points", points[team]}});
    }
    // The route takes unsigned calls, so there may be no user. The id is tested for 0 here instead
    // of going through UserOf, and the place is then 0, which no real place can be because
    // EventPlace starts at 1.
    const auto member = call.userId == 0 ? std::nullopt : MemberOf(call, call.userId, eventId);
    info["user_place"] = member ? EventPlace(call, eventId, member->points) : 0;
    return nlohmann::json{{"battle_event_info", info}};
}

nlohmann::json BattleEventRegistration(Call& call) {
    const auto userId = UserOf(call);
    const int eventId = call.params.Int("battle_event_id");
    const auto period = NamedEvent(call, eventId);
    const auto& world = WorldOf(call);
    if (MemberOf(call, userId, eventId)) Refuse(Code::ALREADY_REGISTERED_BATTLE_EVENT, "already registered");
    const auto settings = EventSettings(call);
    // Matches played are the sum of won, lost and drawn ones; 3 won, 4 lost and 1 drawn count as 8
    // against the required minimum.
    const auto ended = Accounts::Get(call.store, userId, "total_won") + Accounts::Get(call.store, userId, "total_lost") +
                       Accounts::Get(call.store, userId, "total_draw");
    if (!settings.enable || ended < settings.min_matches_before_registration) {
        Refuse(Code::BATTLE_EVENT_IS_NOT_AVAILABLE, "battle events are not open to the player yet");
    }
    const auto members = call.store.QueryInt("SELECT COUNT(*) FROM progress_event_member WHERE event_id = ?", eventId);
    // A limit of 0 or less means no limit. With a limit of 100, the player who finds 99 members
    // gets in and the one who finds 100 is refused.
    if (world.battleEvents.max_members > 0 && members.value_or(0) >= world.battleEvents.max_members) {
        Refuse(Code::LIMIT_EXCEEDED_REGISTRATION_BATTLE_EVENT, "the event takes no more members");
    }
    const int teams = world.battleEvents.teams;
    if (teams < 1) Refuse(Code::TEAM_NOT_FOUND_BATTLE_EVENT, "the event has no teams");
    // GROUP BY gives no row for a team without members, so each count starts at 0 and empty teams
    // still take part in the choice.
    std::vector<int> counts(static_cast<std::size_t>(teams), 0);
    for (const auto& row : call.store.QueryRows(
             "SELECT team, COUNT(*) FROM progress_event_member WHERE event_id = ? GROUP BY team", eventId)) {
        const auto team = row.Int(0);
        // A stored team outside the configured range is left out of the counts, which also keeps
        // the index within the vector.
        if (team >= 1 && team <= teams) counts[static_cast<std::size_t>(team - 1)] = static_cast<int>(row.Int(1));
    }
    // Both lists must have the same order, team 1 at index 0, since member counts and points are
    // weighed together per team.
    const int team = PickTeam(counts, TeamPoints(call, eventId, teams));
    const auto* type = world.EventType(period.id);
    // The last value, joined, is the member's order of entry: with 41 members already there the
    // new one gets 42. The rating uses it to put the earlier member first when points are equal.
    call.store.Exec(
        "INSERT INTO progress_event_member (user_id, event_id, team, day, free_left, ads_left, joined) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        userId, eventId, team, DayNumber(call.clock.Now()), type->attack_free_per_day, type->attack_ads_per_day,
        members.value_or(0) + 1);
    return nlohmann::json{{"team", team}};
}

nlohmann::json BattleEventReward(Call& call) {
    const int eventId = call.params.Int("battle_event_id");
    const auto ids = call.params.IntArray("reward_ids");
    // Called for its refusals alone. An ended event stops here; its untaken steps are granted by
    // BattleEventFinish.
    NamedEvent(call, eventId);
    auto member = NamedMember(call, eventId);
    const auto* type = WorldOf(call).EventType(eventId);
    if (ids.empty()) Refuse(Code::SOMETHING_NOT_FOUND, "no reward step named");
    std::set<int> seen;
    std::vector<Response::ReceivedItem> items;
    // The request is all or nothing: items are gathered and steps marked on the copy, so one bad
    // id refuses the whole call before the row is saved or an item granted.
    for (int id : ids) {
        const auto step = EventStep(*type, id);
        if (!step) Refuse(Code::SOMETHING_NOT_FOUND, "no reward step " + std::to_string(id));
        // The set catches an id named twice in one request, such as 3, 3; the stored list catches
        // steps taken by earlier requests.
        if (!seen.insert(id).second ||
            std::find(member.received.begin(), member.received.end(), id) != member.received.end()) {
            Refuse(Code::REWARD_ALREADY_ISSUED, "step " + std::to_string(id) + " was already taken");
        }
        // Reaching the target exactly is enough: 500 points open a step with a target of 500.
        if (member.points < step->target_points) {
            Refuse(Code::REWARD_IS_NOT_AVAILABLE, "step " + std::to_string(id) + " needs " +
                                                      std::to_string(step->target_points) + " points");
        }
        items.insert(items.end(), step->received_items.begin(), step->received_items.end());
        member.received.push_back(id);
    }
    SaveMember(call, UserOf(call), member);
    return nlohmann::json{{"received_items", GrantItems(call, items)}};
}

nlohmann::json BattleEventAttackBuy(Call& call) {
    const int eventId = call.params.Int("battle_event_id");
    NamedEvent(call, eventId);
    auto member = NamedMember(call, eventId);
    const auto* type = WorldOf(call).EventType(eventId);
    // Payment follows the membership check, so an unregistered player is refused before being
    // charged. If Pay leaves by an exception, no attack is added.
    Inventory::Pay(call, type->attack_price);
    // Bought attacks go into the same counter as the free ones, because UseBattleEventAttack
    // spends from that counter alone.
    member.freeLeft += 1;
    SaveMember(call, UserOf(call), member);
    return nullptr;
}

nlohmann::json BattleEventAttackAds(Call& call) {
    const int eventId = call.params.Int("battle_event_id");
    NamedEvent(call, eventId);
    auto member = NamedMember(call, eventId);
    if (member.adsLeft <= 0) Refuse(Code::ADS_WATCHED_LIMIT_EXCEEDED, "no more attacks for advertisements today");
    // An advertisement turns one ad attack into a spendable one: 2 ad and 0 free attacks become 1
    // and 1.
    member.adsLeft -= 1;
    member.freeLeft += 1;
    SaveMember(call, UserOf(call), member);
    return nullptr;
}

// Closes the oldest ended event the player was a member of: the personal steps reached and not
// taken are granted, and the winning team's members get the team-win step their own points reach.
// Equal team points make no winner.
nlohmann::json BattleEventFinish(Call& call) {
    const auto userId = UserOf(call);
    const auto& world = WorldOf(call);
    const auto now = call.clock.Now();
    // One call closes one event and returns from inside the loop. A player with two ended events
    // has to call twice; the saved finished mark makes the second call move on to the next.
    for (const auto& row : call.store.QueryRows(
             "SELECT event_id FROM progress_event_member WHERE user_id = ? AND finished = 0 ORDER BY event_id", userId)) {
        const int eventId = static_cast<int>(row.Int(0));
        const auto period = world.battleEventTimeline.ById(eventId);
        if (period && period->end > now) continue;
        auto member = *MemberOf(call, userId, eventId);
        const auto* type = world.EventType(eventId);
        std::vector<Response::ReceivedItem> personal;
        // Own steps, then extra steps past the last one, while the points reach them.
        for (int id = type->rewards.empty() ? 1 : type->rewards.front().id;; ++id) {
            const auto step = EventStep(*type, id);
            if (!step) {
                // A gap in the step ids is passed over, while a missing id beyond the last listed
                // step ends the walk. With steps 1, 2 and 4, id 3 is skipped, and id 5 stops the
                // loop unless EventStep yields an extra step for it.
                if (id <= (type->rewards.empty() ? 0 : type->rewards.back().id)) continue;
                break;
            }
            // Stopping at the first unreached step relies on targets that rise with the id. It
            // also ends the walk through the extra steps, which have no last id in this loop.
            if (member.points < step->target_points) break;
            if (std::find(member.received.begin(), member.received.end(), id) != member.received.end()) continue;
            personal.insert(personal.end(), step->received_items.begin(), step->received_items.end());
            member.received.push_back(id);
        }
        const auto points = TeamPoints(call, eventId, world.battleEvents.teams);
        const auto best = std::max_element(points.begin(), points.end());
        // The end check guards the dereference when there are no teams. Points 120, 300, 50 make
        // team 2 the winner (index 1 plus 1); 300, 300, 120 have their maximum twice, so nobody
        // wins.
        const bool winner = best != points.end() && std::count(points.begin(), points.end(), *best) == 1 &&
                            static_cast<int>(best - points.begin()) + 1 == member.team;
        std::vector<Response::ReceivedItem> teamWin;
        if (winner) {
            if (const auto* step = TeamWinStep(*type, member.points)) teamWin = step->received_items;
        }
        // Saved before the grants below, and the query above selects unfinished rows, so a later
        // call does not pick this event again.
        member.finished = true;
        SaveMember(call, userId, member);

        nlohmann::json finish;
        finish["id"] = eventId;
        finish["type_id"] = type->id;
        finish["category"] = type->category;
        finish["theme"] = type->theme;
        finish["points"] = member.points;
        finish["team"] = member.team;
        finish["team_points"] = nlohmann::json::array();
        for (std::size_t team = 0; team < points.size(); ++team) {
            finish["team_points"].push_back({{"id", static_cast<int>(team) + 1}, {"points", points[team]}});
        }
        // The two rewards are granted by separate calls so that the answer can list the team's win
        // apart from the personal steps.
        finish["team_win_rewards"] = GrantItems(call, teamWin);
        finish["received_items"] = GrantItems(call, personal);
        return nlohmann::json{{"battle_event_finish", finish}};
    }
    Refuse(Code::ABSENCE_BATTLE_EVENT, "no ended battle event to close");
}

// Columns are read by position, so the indexes here must follow the order of the select text in
// BattleEventUserPlaces. Each row also costs one more count query for its place, and members with
// equal points show the same place.
Response::BattleEventUserPlace EventPlaceRow(Call& call, int eventId, const Row& row) {
    Response::BattleEventUserPlace out;
    out.points = static_cast<int>(row.Int(4));
    out.place = EventPlace(call, eventId, out.points);
    out.alias = row.Text(1);
    out.nickname = row.Text(2);
    out.level = static_cast<int>(row.Int(3));
    out.team = static_cast<int>(row.Int(5));
    // The player asking is online, whenever their last request before this one was.
    out.online = row.Int(0) == UserOf(call) || IsOnline(call, row.Int(0));
    out.premium_available = row.Int(6) != 0;
    return out;
}

nlohmann::json BattleEventUserPlaces(Call& call) {
    const auto userId = UserOf(call);
    const int eventId = call.params.Int("battle_event_id");
    const auto& world = WorldOf(call);
    const auto period = world.battleEventTimeline.ById(eventId);
    if (!period || period->start > call.clock.Now()) {
        Refuse(Code::ABSENCE_BATTLE_EVENT, "no battle event " + std::to_string(eventId));
    }
    const auto pass = world.battleSeasonTimeline.At(call.clock.Now());
    // With no season running the pass is looked up under id 0; a member without a matching pass
    // row stays in the list and counts as not premium.
    const int passId = pass ? pass->id : 0;
    // The first two placeholders are the season and the event, so every query built on this text
    // must pass passId and eventId first, then its own values.
    const std::string select =
        "SELECT m.user_id, a.alias, a.nickname, a.level, m.points, m.team, COALESCE(p.premium, 0) "
        "FROM progress_event_member m JOIN accounts a ON a.id = m.user_id "
        "LEFT JOIN progress_pass p ON p.user_id = m.user_id AND p.season_id = ? "
        "WHERE m.event_id = ? ";
    Response::BattleEventWorldUserPlacesData data;
    for (const auto& row : call.store.QueryRows(select + "ORDER BY m.points DESC, m.joined LIMIT ?", passId, eventId,
                                                kTopPlaces)) {
        data.places.push_back(EventPlaceRow(call, eventId, row));
    }
    if (const auto self = call.store.QueryRow(
            "SELECT points, joined FROM progress_event_member WHERE user_id = ? AND event_id = ?", userId, eventId)) {
        const auto points = self->Int(0);
        const auto joined = self->Int(1);
        // Sorted from the nearest member outwards, so that LIMIT keeps the closest ones. For
        // points 50 and joined 7, a member with 50 and joined 3 is above and one with 50 and
        // joined 9 is below, the same tie rule as in the top list.
        const auto above = call.store.QueryRows(
            select + "AND (m.points > ? OR (m.points = ? AND m.joined < ?)) ORDER BY m.points ASC, m.joined DESC LIMIT ?",
            passId, eventId, points, points, joined, kBesidePlaces);
        const auto mine = call.store.QueryRows(select + "AND m.user_id = ?", passId, eventId, userId);
        const auto below = call.store.QueryRows(
            select + "AND (m.points < ? OR (m.points = ? AND m.joined > ?)) ORDER BY m.points DESC, m.joined ASC LIMIT ?",
            passId, eventId, points, points, joined, kBesidePlaces);
        // Walked backwards to restore the rating order: rows fetched as 52, 55, 60 are listed as
        // 60, 55, 52, followed by the player and those below.
        for (auto it = above.rbegin(); it != above.rend(); ++it) data.beside_places.push_back(EventPlaceRow(call, eventId, *it));
        for (const auto& row : mine) data.beside_places.push_back(EventPlaceRow(call, eventId, row));
        for (const auto& row : below) data.beside_places.push_back(EventPlaceRow(call, eventId, row));
    }
    return ToJson(data);
}

}  // namespace

// Spends one attack of the member and returns the settings of the chosen bot as JSON. All checks
// come before the attack is taken, so a refused call costs the player nothing.
nlohmann::json UseBattleEventAttack(Call& call, std::int64_t userId, int battleEventId, int botId) {
    if (call.world.Find<ProgressWorld>() == nullptr) Refuse(Code::ABSENCE_BATTLE_EVENT, "no battle events");
    const auto& world = WorldOf(call);
    const auto period = world.battleEventTimeline.ById(battleEventId);
    const auto now = call.clock.Now();
    // Unlike NamedEvent, an ended event gets the same absence code here as an unknown or future
    // one.
    if (!period || period->start > now || period->end <= now) {
        Refuse(Code::ABSENCE_BATTLE_EVENT, "battle event " + std::to_string(battleEventId) + " is not running");
    }
    auto member = MemberOf(call, userId, battleEventId);
    if (!member) Refuse(Code::BATTLE_EVENT_IS_NOT_AVAILABLE, "the player is not registered for this event");
    // No new match in the last moments of an event: a match must be able to end before it does.
    const Response::BattleEventBotSetting* bot = nullptr;
    for (const auto& candidate : world.EventType(battleEventId)->bot_settings) {
        if (candidate.id == botId) bot = &candidate;
    }
    if (bot == nullptr) Refuse(Code::SOMETHING_NOT_FOUND, "no bot " + std::to_string(botId) + " in this event");
    // The bound itself is still open: with a setting of 300 seconds, a match may start when
    // exactly 300 remain and is refused at 299.
    if (period->end - now < std::chrono::seconds(EventSettings(call).time_before_matches_end)) {
        Refuse(Code::BATTLE_EVENT_IS_NOT_AVAILABLE, "the event takes no new matches before its end");
    }
    if (member->freeLeft <= 0) Refuse(Code::BATTLE_EVENT_IS_NOT_AVAILABLE, "no attack left");
    member->freeLeft -= 1;
    SaveMember(call, userId, *member);
    return ToJson(*bot);
}

// Credits the event running now, so points that arrive after an event's end do not reach it. Where
// the other operations refuse, this one returns silently when there is no event or membership, and
// the caller can go on.
void AddBattleEventPoints(Call& call, std::int64_t userId, int count) {
    if (call.world.Find<ProgressWorld>() == nullptr) return;
    const auto period = WorldOf(call).battleEventTimeline.At(call.clock.Now());
    if (!period || count == 0) return;
    auto member = MemberOf(call, userId, period->id);
    if (!member) return;
    // A negative count takes points away but the total stops at 0: 10 points and a count of -25
    // leave 0.
    member->points = std::max(0, member->points + count);
    SaveMember(call, userId, *member);
}

void RegisterBattleEventRoutes(Router& router) {
    router.Add(SignedRoute(Method::Get, "user/battle_event/current", {}, BattleEventCurrent));
    router.Add(SignedRoute(Method::Get, "battle_event/type", {"battle_event_type_id"}, BattleEventType));
    // The standings can be asked for without a signature, so the signed form and the salt are
    // switched off on this route before it is added; its handler must therefore cope with a user
    // id of 0.
    Route info = SignedRoute(Method::Get, "battle_event/info", {}, BattleEventInfo);
    info.form = Form::Unsigned;
    info.takesSalt = false;
    router.Add(std::move(info));
    router.Add(SignedRoute(Method::Post, "user/battle_event/registration", {"battle_event_id"}, BattleEventRegistration));
    router.Add(SignedRoute(Method::Get, "user/battle_event/reward", {"battle_event_id", "reward_ids"}, BattleEventReward));
    router.Add(SignedRoute(Method::Post, "user/battle_event/attack_buy", {"battle_event_id"}, BattleEventAttackBuy));
    router.Add(SignedRoute(Method::Post, "user/battle_event/attack_ads", {"battle_event_id"}, BattleEventAttackAds));
    // No event id is required, because the handler finds the event to close from the player's own
    // unfinished memberships.
    router.Add(SignedRoute(Method::Post, "user/battle_event/finish", {}, BattleEventFinish));
    router.Add(SignedRoute(Method::Get, "battle_event/world_user_places", {"battle_event_id"}, BattleEventUserPlaces));
}

}  // namespace Ornavel::Server::Progress
