#pragma once
// The data of a 2D skeletal view as far as the game drives it, in our own small JSON: the skins
// by name and the animations with their duration and named events at times (seconds). Bones,
// slots, attachments and the animations' keys sit beside these keys in the same file and make
// its `rig` (SkeletonRig.h), which drawing poses.
//
// {
//   "skins": ["default", "with_ruby", "without_ruby"],
//   "animations": [
//     {"name": "show", "duration": 1.2, "events": [{"name": "show_particle", "time": 0.4}]},
//     {"name": "idle", "duration": 2.0}
//   ]
// }
//
// Shared and immutable once loaded; a malformed file does not load, and neither does one with a
// duration that is negative, not finite, or above 0 but below kMinimumDuration (such a loop would
// turn over millions of times a frame). A duration of 0 is a pose without time.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/SkeletonRig.h"

namespace Engine {

struct SkeletonEventData {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;
    // Sorted by time.
    std::vector<SkeletonEventData> events;
};

class SkeletonData {
public:
    static constexpr float kMinimumDuration = 0.001f;

    std::string name;
    std::vector<std::string> skins;
    std::vector<SkeletonAnimationData> animations;
    SkeletonRig rig;

    const SkeletonAnimationData* FindAnimation(std::string_view animation) const;
    bool HasSkin(std::string_view skin) const;

    static std::optional<SkeletonData> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    // A configuration asset by resource path; null when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
};

}  // namespace Engine
