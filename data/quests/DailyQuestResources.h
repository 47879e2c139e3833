#pragma once
// Presentation lookups of daily quests: the kind's built-in icon and the quest's localised name.
#include <memory>
#include <string>

#include "data/quests/E_DailyQuestType.h"
#include "engine/assets/Sprite.h"

namespace Ornavel {

class DailyQuest;

class DailyQuestResources {
public:
    static constexpr const char* kIconPathPrefix = "DailyQuestIcons/DailyQuestIcon_";
    static constexpr const char* kNameKeyPrefix = "daily_quest_type_";

    // Null when the picture is missing.
    static std::shared_ptr<const Engine::Sprite> GetSprite(E_DailyQuestType type);
    // The kind's text with the task value as {0}.
    static std::string GetName(const DailyQuest& dailyQuest);
};

}  // namespace Ornavel
