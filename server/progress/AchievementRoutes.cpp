// Achievements: the catalogue, the player's progress in each kind, and the reward of the next
// reached tier.
#include <algorithm>

#include "network/response/Achievement.h"
#include "server/progress/Internal.h"

namespace Ornavel::Server::Progress {

namespace {

struct AchievementRow {
    int id = 0;
    int typeId = 0;
    int value = 0;
    int received = 0;
};

// The player's achievement of every kind of the catalogue, made on first look.
std::vector<AchievementRow> AchievementsOf(Call& call, std::int64_t userId) {
    auto read = [&] {
        std::vector<AchievementRow> rows;
        for (const auto& row : call.store.QueryRows(
                 "SELECT id, type_id, current_value, received_count FROM progress_achievement WHERE user_id = ? "
                 "ORDER BY id",
                 userId)) {
            rows.push_back({static_cast<int>(row.Int(0)), static_cast<int>(row.Int(1)), static_cast<int>(row.Int(2)),
                            static_cast<int>(row.Int(3))});
        }
        return rows;
    };
    // Every match's end looks here, so the rows are made only for the kinds that have none yet,
    // in the catalogue's order and by one statement.
    std::vector<AchievementRow> rows = read();
    nlohmann::json missing = nlohmann::json::array();
    for (const auto& type : WorldOf(call).achievements.types) {
        const bool has =
            std::any_of(rows.begin(), rows.end(), [&](const AchievementRow& row) { return row.typeId == type.id; });
        if (!has) missing.push_back(type.id);
    }
    if (missing.empty()) return rows;
    call.store.Exec("INSERT OR IGNORE INTO progress_achievement (user_id, type_id) "
                    "SELECT ?, value FROM json_each(?) ORDER BY key",
                    userId, missing.dump());
    return read();
}

nlohmann::json AchievementTypes(Call& call) {
    Response::AchievementTypesData data;
    data.achievement_types = WorldOf(call).achievements.types;
    return ToJson(data);
}

nlohmann::json UserAchievements(Call& call) {
    Response::AchievementsData data;
    const auto& world = WorldOf(call);
    for (const auto& row : AchievementsOf(call, UserOf(call))) {
        if (world.Achievement(row.typeId) == nullptr) continue;  // a kind the world no longer has
        data.achievements.push_back({row.id, row.typeId, row.value, row.received});
    }
    return ToJson(data);
}

// Tiers are rewarded in order: the claim takes the first reached tier not yet rewarded.
nlohmann::json AchievementReward(Call& call) {
    const auto userId = UserOf(call);
    const int achievementId = call.params.Int("achievement_id");
    auto row = call.store.QueryRow(
        "SELECT type_id, current_value, received_count FROM progress_achievement WHERE id = ? AND user_id = ?",
        achievementId, userId);
    const auto* type = row ? WorldOf(call).Achievement(static_cast<int>(row->Int(0))) : nullptr;
    if (type == nullptr) Refuse(Code::SOMETHING_NOT_FOUND, "no achievement " + std::to_string(achievementId));
    const int received = static_cast<int>(row->Int(2));
    if (received >= static_cast<int>(type->tasks.size())) {
        Refuse(Code::REWARD_ALREADY_ISSUED, "every level of this achievement was rewarded");
    }
    if (received >= TiersReached(*type, static_cast<int>(row->Int(1)))) {
        Refuse(Code::REWARD_IS_NOT_AVAILABLE, "the next level is not reached");
    }
    call.store.Exec("UPDATE progress_achievement SET received_count = received_count + 1 WHERE id = ?", achievementId);
    const auto& task = type->tasks[static_cast<std::size_t>(received)];
    return nlohmann::json{{"received_items", GrantItems(call, task.received_items)}};
}

}  // namespace

void AdvanceAchievements(Call& call, std::int64_t userId, const std::vector<ProgressStep>& steps) {
    if (steps.empty()) return;
    // Only the rows of the kinds the steps move are read: a match's end comes here several times.
    const auto& world = WorldOf(call);
    std::vector<int> kinds;
    for (const auto& step : steps) {
        if (world.Achievement(step.kind) != nullptr && std::find(kinds.begin(), kinds.end(), step.kind) == kinds.end())
            kinds.push_back(step.kind);
    }
    if (kinds.empty()) return;
    std::vector<AchievementRow> rows;
    for (const int kind : kinds) {
        if (auto row = call.store.QueryRow(
                "SELECT id, current_value FROM progress_achievement WHERE user_id = ? AND type_id = ?", userId, kind))
            rows.push_back({static_cast<int>(row->Int(0)), kind, static_cast<int>(row->Int(1)), 0});
    }
    if (rows.size() < kinds.size()) {
        // The player's first look: every kind's row is made, in the catalogue's order.
        rows = AchievementsOf(call, userId);
        std::erase_if(rows, [&](const AchievementRow& row) {
            return std::find(kinds.begin(), kinds.end(), row.typeId) == kinds.end();
        });
    }
    for (const auto& row : rows) {
        int value = row.value;
        for (const auto& step : steps) {
            if (step.kind == row.typeId) value = AchievementValueAfter(value, step);
        }
        if (value != row.value) {
            call.store.Exec("UPDATE progress_achievement SET current_value = ? WHERE id = ?", value, row.id);
        }
    }
}

void RegisterAchievementRoutes(Router& router) {
    router.Add(SignedRoute(Method::Get, "achievements/type_list", {}, AchievementTypes));
    router.Add(SignedRoute(Method::Get, "user/achievements", {}, UserAchievements));
    router.Add(SignedRoute(Method::Get, "user/achievements/reward", {"achievement_id"}, AchievementReward));
}

}  // namespace Ornavel::Server::Progress
