/*
 * Keeps one shared list of layer names, bottom first, and turns a name into its index by linear
 * search.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<std::string>& Table() {
    static std::vector<std::string> layers{std::string(SortingLayer::kDefault)};
    return layers;
}

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> bottomFirst) {
    if (std::find(bottomFirst.begin(), bottomFirst.end(), kDefault) == bottomFirst.end()) {
        bottomFirst.insert(bottomFirst.begin(), std::string(kDefault));
    }
    Table() = std::move(bottomFirst);
}

const std::vector<std::string>& SortingLayer::Layers() {
    return Table();
}

// With {"Back", "Default", "Front"}, "Front" gives 2 and an unknown "Fog" gives 1. The second
// search cannot fail, because SetLayers never stores a list without kDefault.
int SortingLayer::Order(std::string_view name) {
    const std::vector<std::string>& layers = Table();
    auto found = std::find(layers.begin(), layers.end(), name);
    if (found == layers.end()) {
        found = std::find(layers.begin(), layers.end(), kDefault);
    }
    return static_cast<int>(found - layers.begin());
}

}  // namespace Engine
