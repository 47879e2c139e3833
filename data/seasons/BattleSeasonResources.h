#pragma once
// Pictures and texts of a battle pass by pass id. Every pass has its own content bundle
// "battle_seasons2/battle_season_" + id; a picture is null while that bundle is not loaded or
// lacks it.
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"

namespace Ornavel {

class BattleSeasonResources {
public:
    static constexpr const char* BUNDLE_NAME = "battle_seasons2/battle_season_";

    static std::string GetBundleName(int id);

    static std::shared_ptr<const Engine::Sprite> GetBgSprite(int id);
    static std::shared_ptr<const Engine::Sprite> GetBannerSprite(int id);
    static std::shared_ptr<const Engine::Sprite> GetBannerHomeSprite(int id);
    static std::shared_ptr<const Engine::Sprite> GetBannerStoreSprite(int id);
    static std::shared_ptr<const Engine::Sprite> GetBannerWindowSprite(int id);
    // "InfoRewardIcon_" + index.
    static std::shared_ptr<const Engine::Sprite> GetInfoRewardIconSprite(int id, int index);

    // Localized "battle_season_name_" + id.
    static std::string GetName(int id);
    // Localized "battle_season_number" with the id as {0}.
    static std::string GetNumber(int id);
};

}  // namespace Ornavel
