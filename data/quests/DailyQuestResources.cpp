/*
 * Joins a fixed prefix and the type's number into an icon path or text key, such as
 * "daily_quest_type_16" for PLAY_MATCHES, so renumbering a type changes its picture and text.
 */
#include "data/quests/DailyQuestResources.h"

#include "core/localization/Localization.h"
#include "data/quests/DailyQuest.h"
#include "engine/assets/Resources.h"

namespace Ornavel {

std::shared_ptr<const Engine::Sprite> DailyQuestResources::GetSprite(E_DailyQuestType type) {
    return Engine::Resources::Load<Engine::Sprite>(kIconPathPrefix + std::to_string(static_cast<int>(type)));
}

std::string DailyQuestResources::GetName(const DailyQuest& dailyQuest) {
    return Core::Localization::Instance()->Get(
        kNameKeyPrefix + std::to_string(static_cast<int>(dailyQuest.Type)), dailyQuest.TaskValue);
}

}  // namespace Ornavel
