/*
 * Forms an achievement's icon path and text keys from a fixed prefix and the kind's number, then
 * passes them to the resource loader or the localisation. The name lookup also needs the tier,
 * since its text takes one argument that is a rank name, a ship type name or the plain value.
 */
#include "data/quests/AchievementResources.h"

#include "core/localization/Localization.h"
#include "data/quests/Achievement.h"
#include "data/DataManager.h"
#include "data/seasons/RankResources.h"
#include "data/seasons/Season.h"
#include "data/ships/ShipTypeResources.h"
#include "engine/assets/Resources.h"

namespace Ornavel {
namespace {

std::string Key(const char* prefix, E_AchievementTypeId type) {
    // The number goes into the key, not the enumerator's name: CREATE_SHIP is 4, so its name key
    // is "achievement_name_4". Renumbering a kind changes its texts and icon.
    return prefix + std::to_string(static_cast<int>(type));
}

}  // namespace

std::shared_ptr<const Engine::Sprite> AchievementResources::GetSprite(E_AchievementTypeId type) {
    return Engine::Resources::Load<Engine::Sprite>(Key(kIconPathPrefix, type));
}

std::string AchievementResources::GetName(E_AchievementTypeId type, const AchievementTask& task) {
    const Core::Localization& texts = *Core::Localization::Instance();
    const std::string key = Key(kNameKeyPrefix, type);
    if (type == E_AchievementTypeId::REACH_RANK_POINTS) {
        // A null rank does not return here; control drops to the last return, which passes the raw
        // points.
        if (const std::shared_ptr<Rank> rank = DataManager::Instance()->GetRank(task.TaskValue)) {
            return texts.Get(key, RankResources::GetName(*rank));
        }
    } else if (type == E_AchievementTypeId::CREATE_SHIP) {
        return texts.Get(key, ShipTypeResources::GetName(task.TaskValue));
    }
    return texts.Get(key, task.TaskValue);
}

std::string AchievementResources::GetAddition(E_AchievementTypeId type) {
    return Core::Localization::Instance()->Get(Key(kAdditionKeyPrefix, type));
}

}  // namespace Ornavel
