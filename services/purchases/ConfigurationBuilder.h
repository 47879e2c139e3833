#pragma once
// The catalogue handed to the platform store when it starts: one entry per real-money product,
// by the decimal text of its id, consumable or not, with its id in each store.
#include <string>
#include <utility>
#include <vector>

#include "platform/sdks/DesktopStore.h"

namespace Ornavel::Services {

class ConfigurationBuilder {
public:
    using ProductType = Platform::DesktopStore::ProductType;

    ConfigurationBuilder& AddProduct(std::string id, ProductType type, std::string googlePlayId,
                                     std::string appStoreId) {
        products_.push_back({std::move(id), type, std::move(googlePlayId), std::move(appStoreId)});
        return *this;
    }

    const std::vector<Platform::DesktopStore::CatalogueEntry>& Products() const { return products_; }

private:
    std::vector<Platform::DesktopStore::CatalogueEntry> products_;
};

}  // namespace Ornavel::Services
