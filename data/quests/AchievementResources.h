#pragma once
// Presentation lookups of achievements: the kind's built-in icon, the tier's localised name and
// the kind's additional text.
#include <memory>
#include <string>

#include "data/quests/E_AchievementTypeId.h"
#include "engine/assets/Sprite.h"

namespace Ornavel {

struct AchievementTask;

class AchievementResources {
public:
    static constexpr const char* kIconPathPrefix = "AchievementIcons/AchievementIcon_";
    static constexpr const char* kNameKeyPrefix = "achievement_name_";
    static constexpr const char* kAdditionKeyPrefix = "achievement_addition_";

    // Null when the picture is missing.
    static std::shared_ptr<const Engine::Sprite> GetSprite(E_AchievementTypeId type);
    // The kind's text with one argument {0}: for REACH_RANK_POINTS the name of the rank the
    // tier's points reach, for CREATE_SHIP the name of the tier's ship type, otherwise the tier's
    // value. Without a rank definition the rank kind shows the points.
    static std::string GetName(E_AchievementTypeId type, const AchievementTask& task);
    static std::string GetAddition(E_AchievementTypeId type);
};

}  // namespace Ornavel
