#pragma once
// The named sorting layers world renderers are ordered by, bottom first; "Default" is always one
// of them (at the bottom unless the list places it). A name that is not a layer sorts as
// "Default". Set once by the composition before scenes are built; main thread only.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
public:
    static constexpr std::string_view kDefault = "Default";

    // The layers bottom first; "Default" is added at the bottom when the list lacks it.
    static void SetLayers(std::vector<std::string> bottomFirst);
    static const std::vector<std::string>& Layers();
    // The layer's place from the bottom (0 is the lowest); "Default"'s place for an unknown name.
    static int Order(std::string_view name);
};

}  // namespace Engine
