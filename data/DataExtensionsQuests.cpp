// The mappers of daily quests, daily wins, the daily login and achievements.
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/DataExtensions.h"
#include "data/seasons/ServerDates.h"

namespace Ornavel {
namespace {

namespace Response = Network::Response;

}  // namespace

// For quests of groups 1, 2 and 1 the result holds two entries, and the third quest is skipped
// without a warning.
DailyQuestsTopic::DailyQuestMap DataExtensions::ToDailyQuests(
    const std::vector<Response::DailyQuest>& values) {
    DailyQuestsTopic::DailyQuestMap quests;
    for (const Response::DailyQuest& value : values) {
        // Testing before the Add is what keeps the first quest of a group; it also means that a
        // skipped quest is never mapped.
        if (!quests.Contains(value.group_id)) {
            quests.Add(value.group_id, ToDailyQuest(value));
        }
    }
    return quests;
}

// A type number outside the enumeration still yields a quest, so code that branches on the type
// needs a path for unknown values.
std::shared_ptr<DailyQuest> DataExtensions::ToDailyQuest(const Response::DailyQuest& value) {
    return std::make_shared<DailyQuest>(value.id, static_cast<E_DailyQuestType>(value.type), value.group_id,
                                        value.task_value, value.current_value,
                                        ToReceivedItems(value.received_items), value.is_premium,
                                        value.is_locked, value.is_reward_received, value.change_available);
}

// Order matters because the list has no keys: the steps stay as sent, and neither target_wons nor
// id is used to sort them.
DailyWinsTopic::DailyWinTypeList DataExtensions::ToDailyWinTypes(
    const std::vector<Response::DailyWinType>& values) {
    DailyWinsTopic::DailyWinTypeList types;
    types.reserve(values.size());
    for (const Response::DailyWinType& value : values) {
        types.push_back(ToDailyWinType(value));
    }
    return types;
}

std::shared_ptr<DailyWinType> DataExtensions::ToDailyWinType(const Response::DailyWinType& value) {
    return std::make_shared<DailyWinType>(value.id, value.target_wons, ToReceivedItems(value.received_items));
}

// The reply brings only the two counters, so the step catalogue from ToDailyWinTypes has to be
// mapped first. An empty catalogue is accepted and gives the track no steps. The received count is
// not limited to the number of steps.
std::shared_ptr<DailyWin> DataExtensions::ToDailyWin(const Response::DailyWin& value,
                                                     const DailyWinsTopic::DailyWinTypeList& dailyWinTypes) {
    return std::make_shared<DailyWin>(value.wons, value.received_reward_count, dailyWinTypes);
}

std::vector<std::shared_ptr<DailyLoginType>> DataExtensions::ToDailyLoginTypes(
    const std::vector<Response::DailyLoginType>& values) {
    std::vector<std::shared_ptr<DailyLoginType>> types;
    types.reserve(values.size());
    for (const Response::DailyLoginType& value : values) {
        types.push_back(ToDailyLoginType(value));
    }
    return types;
}

std::shared_ptr<DailyLoginType> DataExtensions::ToDailyLoginType(const Response::DailyLoginType& value) {
    return std::make_shared<DailyLoginType>(value.id, ToDailyLoginRewards(value.rewards));
}

// The rewards stay in a list, each keeping its own id. The received_reward_ids and ads_reward_ids
// of ToDailyLogin are passed on as sent and are not matched against these ids.
std::vector<std::shared_ptr<DailyLoginReward>> DataExtensions::ToDailyLoginRewards(
    const std::vector<Response::DailyLoginReward>& values) {
    std::vector<std::shared_ptr<DailyLoginReward>> rewards;
    rewards.reserve(values.size());
    for (const Response::DailyLoginReward& value : values) {
        rewards.push_back(ToDailyLoginReward(value));
    }
    return rewards;
}

std::shared_ptr<DailyLoginReward> DataExtensions::ToDailyLoginReward(
    const Response::DailyLoginReward& value) {
    return std::make_shared<DailyLoginReward>(value.id, ToReceivedItems(value.received_items));
}

// A null calendar is passed on unchecked, unlike the null type in ToAchievement, so the caller has
// to choose the calendar before calling.
std::shared_ptr<DailyLogin> DataExtensions::ToDailyLogin(const Response::DailyLogin& value,
                                                         std::shared_ptr<DailyLoginType> dailyLoginType) {
    return std::make_shared<DailyLogin>(
        std::move(dailyLoginType), value.received_reward_ids, value.ads_reward_ids,
        ServerDates::ToRequiredDate(value.date_start, "daily login date_start"));
}

AchievementsTopic::AchievementTypeMap DataExtensions::ToAchievementTypes(
    const std::vector<Response::AchievementType>& values) {
    AchievementsTopic::AchievementTypeMap types;
    for (const Response::AchievementType& value : values) {
        // The key is cast from the number in the same way as the id inside the type, and
        // ToAchievements casts type_id likewise, so lookups match even for a number the
        // enumeration does not name.
        types.Set(static_cast<E_AchievementTypeId>(value.id), ToAchievementType(value));
    }
    return types;
}

std::shared_ptr<AchievementType> DataExtensions::ToAchievementType(const Response::AchievementType& value) {
    return std::make_shared<AchievementType>(static_cast<E_AchievementTypeId>(value.id),
                                             ToAchievementTasks(value.tasks));
}

// The tasks are the tiers of an achievement, kept as sent. They get no id and are not sorted by
// task_value, so the position alone identifies a tier.
std::vector<std::shared_ptr<AchievementTask>> DataExtensions::ToAchievementTasks(
    const std::vector<Response::AchievementTask>& values) {
    std::vector<std::shared_ptr<AchievementTask>> tasks;
    tasks.reserve(values.size());
    for (const Response::AchievementTask& value : values) {
        tasks.push_back(ToAchievementTask(value));
    }
    return tasks;
}

// Both platform ids are kept whatever the device; choosing between them is left to the reader of
// the task.
std::shared_ptr<AchievementTask> DataExtensions::ToAchievementTask(const Response::AchievementTask& value) {
    return std::make_shared<AchievementTask>(value.task_value, ToReceivedItems(value.received_items),
                                             value.google_id, value.apple_id);
}

AchievementsTopic::AchievementMap DataExtensions::ToAchievements(
    const std::vector<Response::Achievement>& values,
    const AchievementsTopic::AchievementTypeMap& achievementTypes) {
    AchievementsTopic::AchievementMap achievements;
    for (const Response::Achievement& value : values) {
        const auto type = static_cast<E_AchievementTypeId>(value.type_id);
        // Get yields a pointer to the stored shared pointer, or null when the key is absent. The
        // check below therefore tests twice: first for a missing entry, then for an entry that
        // holds null.
        const std::shared_ptr<AchievementType>* achievementType = achievementTypes.Get(type);
        // Every rule of an achievement reads its tiers, so one without its catalogue entry cannot
        // be kept.
        if (achievementType == nullptr || *achievementType == nullptr) {
            Base::Log::Warning("DataExtensions", "Achievement of type " + std::to_string(value.type_id) +
                                                     " has no catalogue entry; dropped");
            // Only this achievement is lost. With types 1 and 2 in the catalogue and records of
            // types 1, 9 and 2, the result holds 1 and 2.
            continue;
        }
        // The type is known to be non-null here, so ToAchievement cannot return null and the map
        // never receives an empty record.
        achievements.Set(type, ToAchievement(value, *achievementType));
    }
    return achievements;
}

// May return null, which a caller outside ToAchievements must check for. The type is taken as
// given and is not compared with the type_id of the record.
std::shared_ptr<Achievement> DataExtensions::ToAchievement(const Response::Achievement& value,
                                                           std::shared_ptr<AchievementType> achievementType) {
    if (achievementType == nullptr) {
        Base::Log::Warning("DataExtensions",
                           "Achievement " + std::to_string(value.id) + " without a type; dropped");
        return nullptr;
    }
    // The null test has to come before this line, since the move leaves achievementType empty.
    return std::make_shared<Achievement>(value.id, value.current_value, value.received_reward_count,
                                         std::move(achievementType));
}

}  // namespace Ornavel
