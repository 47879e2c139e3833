/*
 * Builds a skeleton's clips, events, skins and rig from one JSON document and serves lookups by
 * name. Load hands Resources::LoadConfig a parser that wraps FromJson, logs the reason for a
 * refusal and fills in a missing name. FromJson reads skins, then clips, then lets
 * SkeletonRig::FromJson read the same document for its own keys. Parsing is all or nothing: one
 * bad clip, event or bone refuses the whole skeleton.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"

#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/Resources.h"

namespace Engine {

// The pointer leads into `animations`, so it holds only while this data lives and that vector is
// unchanged. Of clips with the same name, the first is found.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const SkeletonAnimationData& data : animations) {
        if (data.name == animation) {
            return &data;
        }
    }
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

// Failures inside travel as exceptions and leave as nullopt, with the reason in `error` when the
// caller gave one. On success `error` is not touched.
std::optional<SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, std::string* error) {
    try {
        if (!json.is_object()) {
            throw std::invalid_argument("not an object");
        }
        SkeletonData data;
        data.name = json.value("name", std::string());
        if (json.contains("skins")) {
            data.skins = json.at("skins").get<std::vector<std::string>>();
        }
        // A missing list and an empty one end the same way, so `skins` has at least one entry and
        // a first skin can be taken as the default.
        if (data.skins.empty()) {
            data.skins.emplace_back("default");
        }
        for (const nlohmann::json& item : json.at("animations")) {
            SkeletonAnimationData animation;
            animation.name = item.at("name").get<std::string>();
            animation.duration = item.value("duration", 0.0f);
            // 0 and 0.001 pass, while 0.0005 and -1 are refused.
            if (!std::isfinite(animation.duration) || animation.duration < 0.0f ||
                (animation.duration > 0.0f && animation.duration < kMinimumDuration)) {
                throw std::invalid_argument("animation " + animation.name + " has a duration of " +
                                            std::to_string(animation.duration) +
                                            " seconds; a clip lasts 0 or at least " +
                                            std::to_string(kMinimumDuration) + " seconds");
            }
            if (item.contains("events")) {
                for (const nlohmann::json& eventJson : item.at("events")) {
                    SkeletonEventData event;
                    event.name = eventJson.at("name").get<std::string>();
                    event.time = eventJson.value("time", 0.0f);
                    event.intValue = eventJson.value("int", 0);
                    event.floatValue = eventJson.value("float", 0.0f);
                    event.stringValue = eventJson.value("string", std::string());
                    animation.events.push_back(std::move(event));
                }
            }
            // Events at the same time keep their order in the file because the sort is stable.
            std::stable_sort(
                animation.events.begin(), animation.events.end(),
                [](const SkeletonEventData& a, const SkeletonEventData& b) { return a.time < b.time; });
            data.animations.push_back(std::move(animation));
        }
        // The rig throws for its own errors, such as a slot naming no bone, and the handlers below
        // turn those into a refusal too.
        data.rig = SkeletonRig::FromJson(json);
        return data;
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    } catch (const std::invalid_argument& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    std::shared_ptr<const SkeletonData> data = Resources::LoadConfig<SkeletonData>(
        path,
        [path](const nlohmann::json& json) {
            std::string error;
            std::optional<SkeletonData> data = FromJson(json, &error);
            if (!data) {
                Base::Log::Warning("SkeletonData", "refused " + std::string(path) + ": " + error);
            }
            if (data && data->name.empty()) {
                // Named after its path, so what its views miss says which skeleton.
                data->name = std::string(path);
            }
            return data;
        },
        Resources::Keep::Mapped);
    // Reported for a refused file as well as for an absent one, since both leave `data` null.
    if (!data) {
        Resources::TellMissingAsset(MissingAssetKind::Skeleton, path);
    }
    return data;
}

}  // namespace Engine
