/*
 * Turns a pass id into the pictures and texts of that battle pass. The picture getters differ just
 * in the asset name they hand to one helper, which pairs it with the bundle name built from the
 * id. Names and numbers come from the localization singleton instead, and nothing is cached here.
 */
#include "data/seasons/BattleSeasonResources.h"

#include "core/localization/Localization.h"
#include "data/cosmetics/CosmeticTypeLookup.h"

namespace Ornavel {
namespace {

std::shared_ptr<const Engine::Sprite> PassSprite(int id, const std::string& asset) {
    return CosmeticTypeLookup::BundleSprite(BattleSeasonResources::GetBundleName(id), asset);
}

}  // namespace

std::string BattleSeasonResources::GetBundleName(int id) {
    // The id is appended unpadded and unchecked: 7 gives "battle_seasons2/battle_season_7".
    return BUNDLE_NAME + std::to_string(id);
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetBgSprite(int id) {
    return PassSprite(id, "Bg");
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetBannerSprite(int id) {
    return PassSprite(id, "Banner");
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetBannerHomeSprite(int id) {
    return PassSprite(id, "BannerHome");
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetBannerStoreSprite(int id) {
    return PassSprite(id, "BannerStore");
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetBannerWindowSprite(int id) {
    return PassSprite(id, "BannerWindow");
}

std::shared_ptr<const Engine::Sprite> BattleSeasonResources::GetInfoRewardIconSprite(int id, int index) {
    return PassSprite(id, "InfoRewardIcon_" + std::to_string(index));
}

std::string BattleSeasonResources::GetName(int id) {
    return Core::Localization::Instance()->Get("battle_season_name_" + std::to_string(id));
}

std::string BattleSeasonResources::GetNumber(int id) {
    // The id is a format argument, not part of the key as in GetName, so one text serves all
    // passes.
    return Core::Localization::Instance()->Get("battle_season_number", id);
}

}  // namespace Ornavel
