// Animation data: the first byte picks animator controllers or skeleton data, the rest is the
// JSON text, read as the resources read it.
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return 0;
    std::string error;
    if (data[0] % 2 == 0) {
        const auto controller = Engine::AnimatorController::FromJson(json, &error);
        FUZZ_CHECK(controller.has_value() == error.empty());
    } else {
        const auto skeleton = Engine::SkeletonData::FromJson(json, &error);
        FUZZ_CHECK(skeleton.has_value() == error.empty());
    }
    return 0;
}
