#pragma once
// The catalogue handed to the platform store when it starts: one entry per real-money product,
// by the decimal text of its id, consumable or not, with its id in each store and its reference
// price in US dollars (none when the game's catalogue gives it no price).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Decimal.h"
#include "platform/sdks/DesktopStore.h"

namespace Ornavel::Services {

class ConfigurationBuilder {
public:
    using ProductType = Platform::DesktopStore::ProductType;

    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::string googlePlayId,
                                     std::string appStoreId, std::optional<Base::Decimal> referencePrice) {
        products_.push_back(
            {std::move(id), type, std::move(googlePlayId), std::move(appStoreId), referencePrice});
        return *this;
    }

    const std::vector<Platform::DesktopStore::CatalogueEntry>& Products() const { return products_; }

private:
    std::vector<Platform::DesktopStore::CatalogueEntry> products_;
};

}  // namespace Ornavel::Services
