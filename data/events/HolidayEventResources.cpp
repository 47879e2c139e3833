/*
 * Places the themed views of a holiday event under a parent the caller gives. The three public
 * loaders differ just in the suffix they hand to the local Place, which finds the template in the
 * event's bundle and copies it at zero position and unit scale.
 */
#include "data/events/HolidayEventResources.h"

#include <memory>

#include "data/cosmetics/CosmeticTypeLookup.h"

namespace Ornavel {
namespace {

// The id is used twice, for the bundle and for the asset: id 5 with "_Head" looks for
// "HolidayEvent_5_Head" in "holiday_events/holiday_event_5".
Engine::GameObject* Place(int id, const char* suffix, Engine::Transform* parent) {
    const std::shared_ptr<const Engine::Template> source = CosmeticTypeLookup::BundleTemplate(
        HolidayEventResources::GetBundleName(id), "HolidayEvent_" + std::to_string(id) + suffix);
    return source ? CosmeticTypeLookup::PlaceCopy(*source, parent, Engine::Vector3(), Engine::Vector3::One())
                  : nullptr;
}

}  // namespace

std::string HolidayEventResources::GetBundleName(int id) {
    return std::string(BUNDLE_NAME) + "_" + std::to_string(id);
}

Engine::GameObject* HolidayEventResources::GetWindowBanner(int id, Engine::Transform* parent) {
    return Place(id, "_Banner", parent);
}

Engine::GameObject* HolidayEventResources::GetSaleShopHead(int id, Engine::Transform* parent) {
    return Place(id, "_Head", parent);
}

Engine::GameObject* HolidayEventResources::GetShopBackGround(int id, Engine::Transform* parent) {
    return Place(id, "_ShopBg", parent);
}

}  // namespace Ornavel
