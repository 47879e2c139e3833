/*
 * Gives each test a store without leftover progress, lets it fill in the records it needs, and
 * turns the store's events into text lines that can be compared as a list. The fixture clears the
 * progress state before and after a test, since the store outlives both. Tests then store quests
 * or achievements through the store's own setters and attach a log afterwards, so the log holds
 * what the tested action raised and not what the setup did.
 */
#pragma once
// Shared pieces of the daily-quest, achievement and daily-win tests: putting those topics of the
// store's one instance back between tests, small record builders, and event logs that name each
// raise by kind and value.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataManagerFixture.h"
#include "RewardTestSupport.h"
#include "data/quests/Achievement.h"
#include "data/quests/DailyQuest.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "network/response/ReceivedItem.h"

namespace DataTest {

// Derives from the three topics so that it may name their protected fields; it is used for its
// static function and not as an object. A pointer such as &ProgressAccess::dailyQuests_ has the
// type of a member of the base topic, so it can be applied to the store seen as that topic.
struct ProgressAccess : Ornavel::DailyQuestsTopic, Ornavel::AchievementsTopic, Ornavel::DailyWinsTopic {
    // Writes the fields directly instead of going through the store's setters. End dates return to
    // a default DateTime, and the daily login data is cleared along with the daily wins. A
    // progress field added to one of these topics has to be cleared here too, or its value carries
    // over into the next test.
    static void Forget(Ornavel::DataManager& store) {
        auto& quests = static_cast<Ornavel::DailyQuestsTopic&>(store);
        (quests.*(&ProgressAccess::dailyQuests_)).Clear();
        quests.*(&ProgressAccess::dailyQuestEndDate_) = Base::DateTime();
        auto& achievements = static_cast<Ornavel::AchievementsTopic&>(store);
        (achievements.*(&ProgressAccess::achievements_)).Clear();
        (achievements.*(&ProgressAccess::achievementTypes_)).Clear();
        auto& wins = static_cast<Ornavel::DailyWinsTopic&>(store);
        (wins.*(&ProgressAccess::dailyWinTypes_)).clear();
        (wins.*(&ProgressAccess::dailyWin_)).reset();
        (wins.*(&ProgressAccess::dailyWinReward_)).clear();
        wins.*(&ProgressAccess::dailyWinEndDate_) = Base::DateTime();
        (wins.*(&ProgressAccess::dailyLogin_)).reset();
        (wins.*(&ProgressAccess::dailyLoginTypes_)).clear();
    }
};

class ProgressStoreFixture : public RewardStoreFixture {
protected:
    void SetUp() override {
        RewardStoreFixture::SetUp();
        ProgressAccess::Forget(Store());
    }
    // Undoes the setup in reverse order, progress first and the base fixture's part last.
    void TearDown() override {
        ProgressAccess::Forget(Store());
        RewardStoreFixture::TearDown();
    }

    // Stores the quests keyed by their groups, in the order given.
    static void SetQuests(const std::vector<std::shared_ptr<Ornavel::DailyQuest>>& quests) {
        Ornavel::DailyQuestsTopic::DailyQuestMap map;
        for (const auto& quest : quests) {
            // The group is the key, so quests stored together need different groups.
            map.Set(quest->Group, quest);
        }
        Store().SetDailyQuests(map);
    }

    // Stores one achievement per kind given, each with its tiers and value, catalogue first.
    static void SetAchievements(
        const std::vector<std::pair<Ornavel::E_AchievementTypeId, std::vector<int>>>& tiersOfKinds,
        int currentValue = 0) {
        Ornavel::AchievementsTopic::AchievementTypeMap types;
        Ornavel::AchievementsTopic::AchievementMap achievements;
        // Appending, not "g" + text: GCC 12 at -O3 reports a false overlap for the latter.
        const auto Label = [](char prefix, int value) {
            std::string text(1, prefix);
            text += std::to_string(value);
            return text;
        };
        int id = 100;
        for (const auto& [kind, tiers] : tiersOfKinds) {
            std::vector<std::shared_ptr<Ornavel::AchievementTask>> tasks;
            for (int target : tiers) {
                // A tier's place in the given list becomes its index in the tier events, so the
                // order of the targets matters.
                tasks.push_back(std::make_shared<Ornavel::AchievementTask>(
                    target, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, Label('g', target),
                    Label('a', target)));
            }
            auto type = std::make_shared<Ornavel::AchievementType>(kind, std::move(tasks));
            types.Set(kind, type);
            // The achievement shares its type object with the catalogue entry. Ids count up from
            // 101.
            achievements.Set(kind, std::make_shared<Ornavel::Achievement>(++id, currentValue, 0, type));
        }
        Store().SetAchievementTypes(std::move(types));
        Store().SetAchievements(std::move(achievements));
    }
};

// The record holds its type and type id as plain integers, hence the casts from the enums.
inline Ornavel::Network::Response::ReceivedItem GoldRecord(int count) {
    Ornavel::Network::Response::ReceivedItem record;
    record.type = static_cast<int>(Ornavel::E_ReceivedItemType::Stuff);
    record.type_id = static_cast<int>(E_StuffTypeId::Gold);
    record.count = count;
    return record;
}

// The id is ten times the group, so group 14 has id 140 and the two cannot be mistaken for each
// other. Passing a current value equal to the task value gives a quest that is already complete.
inline std::shared_ptr<Ornavel::DailyQuest> Quest(Ornavel::E_DailyQuestType type, int group, int taskValue,
                                                  int currentValue = 0, bool isPremium = false) {
    return std::make_shared<Ornavel::DailyQuest>(group * 10, type, group, taskValue, currentValue,
                                                 std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{},
                                                 isPremium, isPremium, false, true);
}

// "quest <kind> <group> <current>/<task>" and "completed <kind> <group>".
inline void ListenToQuests(EventLog& log) {
    // The text is made while the event is raised. The quest object is shared and keeps changing,
    // so this is what lets one log show 4/5 and later 5/5 for the same quest.
    log.Listen(Ornavel::DataManager::onDailyQuestProgressChanged, [](std::shared_ptr<Ornavel::DailyQuest> q) {
        return "quest " + Ornavel::ToString(q->Type) + " " + std::to_string(q->Group) + " " +
               std::to_string(q->CurrentValue) + "/" + std::to_string(q->TaskValue);
    });
    log.Listen(Ornavel::DataManager::onDailyQuestCompleted, [](std::shared_ptr<Ornavel::DailyQuest> q) {
        return "completed " + Ornavel::ToString(q->Type) + " " + std::to_string(q->Group);
    });
}

// "achievement <kind> <value>" and "tier <kind> <index>".
inline void ListenToAchievements(EventLog& log) {
    // Uses the same log as the quest lines if a test asks for both, which keeps the order between
    // the two kinds of event.
    log.Listen(
        Ornavel::DataManager::onAchievementProgressChanged, [](std::shared_ptr<Ornavel::Achievement> a) {
            return "achievement " + Ornavel::ToString(a->TypeId()) + " " + std::to_string(a->CurrentValue());
        });
    log.Listen(Ornavel::DataManager::onAchievementTaskCompleted,
               [](std::shared_ptr<Ornavel::Achievement> a, int index) {
                   return "tier " + Ornavel::ToString(a->TypeId()) + " " + std::to_string(index);
               });
}

}  // namespace DataTest
