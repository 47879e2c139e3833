/*
 * Parses a skeleton's bones, slots, attachments and keys, and computes where its regions stand at
 * a given time. FromJson resolves bone and slot names to indexes once, and throws on names or
 * numbers it cannot use. Pose then places each bone from its setup values and keys, picks each
 * slot's attachment and colour, and finds the matching region through FindRegion. The result is a
 * list of quads in skeleton space, which BoundsOf can enclose in a rectangle. Pose keeps no state
 * between calls, so any time can be asked for in any order.
 */
#include "engine/animation/SkeletonRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/ui/text/TextMarkup.h"

namespace Engine {

namespace {

// Returns -1 when nothing matches, which callers must check before using the result as an index.
// With duplicate names the first bone is found.
int IndexOf(const std::vector<SkeletonBone>& bones, std::string_view name) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SlotIndex(const std::vector<SkeletonSlot>& slots, std::string_view name) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// One infinite or NaN value would spread through the matrix products into every region below its
// bone, so it is refused while parsing.
float Finite(const nlohmann::json& value, const std::string& what) {
    const float number = value.get<float>();
    if (!std::isfinite(number)) {
        throw std::invalid_argument(what + " is not a finite number");
    }
    return number;
}

// The fallback serves only a missing key. A key that is present with null or text makes the
// conversion throw.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    return object.contains(key) ? Finite(object.at(key), key) : fallback;
}

Color ParseColor(const nlohmann::json& value) {
    const std::optional<Color> color = TextMarkup::ParseHexColor(value.get<std::string>());
    if (!color) {
        throw std::invalid_argument("a colour is not #rrggbb or #rrggbbaa");
    }
    return *color;
}

// N counts the time as well as the values: 2 for a time and an angle, 3 for a time and an x and y
// pair. Sample relies on the ascending order made here, and keys with equal times stay in file
// order.
template <std::size_t N>
std::vector<std::array<float, N>> Keys(const nlohmann::json& list) {
    std::vector<std::array<float, N>> keys;
    for (const nlohmann::json& key : list) {
        if (!key.is_array() || key.size() != N) {
            throw std::invalid_argument("a bone key needs " + std::to_string(N) + " numbers");
        }
        std::array<float, N> values{};
        for (std::size_t i = 0; i < N; ++i) {
            values[i] = Finite(key.at(i), "a bone key");
        }
        keys.push_back(values);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    return keys;
}

// The keys' values at a time: held before the first and after the last, blended between.
template <std::size_t N>
std::array<float, N> Sample(const std::vector<std::array<float, N>>& keys, float time) {
    // Reads the first key unchecked, so the list must not be empty; Pose tests that before each
    // call.
    if (time <= keys.front()[0]) {
        return keys.front();
    }
    // Finds the first key later than `time` and blends from the one before it. With keys (0, 0)
    // and (1, 90), time 0.25 gives 22.5. Two keys at the same time make a step: values blend
    // towards the first of them, and from that time on the blend starts at the second.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i][0]) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b[0] - a[0];
            const float t = span > 0.0f ? (time - a[0]) / span : 1.0f;
            std::array<float, N> out{};
            for (std::size_t c = 0; c < N; ++c) {
                out[c] = a[c] + (b[c] - a[c]) * t;
            }
            return out;
        }
    }
    return keys.back();
}

// A 2D affine map: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    // The defaults form the identity map, which leaves a point where it is.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    // Scales first, then turns, then moves. With x 10, y 0, 90 degrees and scales 2 and 1, the
    // point (1, 0) stretches to (2, 0), turns to (0, 2) and lands on (10, 2).
    static Affine Local(float x, float y, float degrees, float sx, float sy) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine * sx, -sine * sy, sine * sx, cosine * sy, x, y};
    }
    // The child's map is applied to a point first and this one second, so the call reads
    // parent.Then(child). A parent at (10, 0) turned by 90 degrees puts a child at (5, 0) on (10,
    // 5). Swapping the two would turn the parent's offset by the child's angle.
    Affine Then(const Affine& child) const {
        return {a * child.a + b * child.c, a * child.b + b * child.d, c * child.a + d * child.c,
                c * child.b + d * child.d, a * child.tx + b * child.ty + tx, c * child.tx + d * child.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

}  // namespace

// The sections must be read in this order, because slots look up bones, attachments look up slots,
// and animations look up both. Each section may be absent. Errors leave as exceptions, which
// SkeletonData::FromJson catches.
SkeletonRig SkeletonRig::FromJson(const nlohmann::json& json) {
    SkeletonRig rig;
    if (json.contains("bones")) {
        for (const nlohmann::json& item : json.at("bones")) {
            SkeletonBone bone;
            bone.name = item.at("name").get<std::string>();
            if (item.contains("parent")) {
                // Only the bones read so far are searched, so a parent's index is always lower
                // than its child's. Pose depends on this to place all bones in one pass. A parent
                // that does not exist, or a bone naming itself, fails here with the same message.
                bone.parent = IndexOf(rig.bones, item.at("parent").get<std::string>());
                if (bone.parent < 0) {
                    throw std::invalid_argument("bone " + bone.name + " comes before its parent");
                }
            }
            bone.x = Number(item, "x", 0.0f);
            bone.y = Number(item, "y", 0.0f);
            bone.rotation = Number(item, "rotation", 0.0f);
            bone.scaleX = Number(item, "scaleX", 1.0f);
            bone.scaleY = Number(item, "scaleY", 1.0f);
            rig.bones.push_back(std::move(bone));
        }
    }
    if (json.contains("slots")) {
        for (const nlohmann::json& item : json.at("slots")) {
            SkeletonSlot slot;
            slot.name = item.at("name").get<std::string>();
            slot.bone = IndexOf(rig.bones, item.at("bone").get<std::string>());
            if (slot.bone < 0) {
                throw std::invalid_argument("slot " + slot.name + " names no bone");
            }
            // An empty name leaves the slot hidden in the setup pose until an attachment key names
            // something to show.
            slot.attachment = item.value("attachment", std::string());
            if (item.contains("color")) {
                slot.color = ParseColor(item.at("color"));
            }
            rig.slots.push_back(std::move(slot));
        }
    }
    if (json.contains("attachments")) {
        // Skins are stored under the names used here, with no check against the "skins" list that
        // SkeletonData reads.
        for (const auto& [skin, bySlot] : json.at("attachments").items()) {
            std::vector<SkeletonRegion> regions;
            for (const auto& [slot, byName] : bySlot.items()) {
                // Only the check uses the index. The region keeps the slot's name, and FindRegion
                // compares it as text.
                if (SlotIndex(rig.slots, slot) < 0) {
                    throw std::invalid_argument("attachments name the unknown slot " + slot);
                }
                for (const auto& [name, item] : byName.items()) {
                    SkeletonRegion region;
                    region.slot = slot;
                    region.name = name;
                    region.x = Number(item, "x", 0.0f);
                    region.y = Number(item, "y", 0.0f);
                    region.rotation = Number(item, "rotation", 0.0f);
                    region.width = Number(item, "width", 0.0f);
                    region.height = Number(item, "height", 0.0f);
                    if (region.width < 0.0f || region.height < 0.0f) {
                        throw std::invalid_argument("attachment " + name + " has a negative size");
                    }
                    // A region without a path keeps a null sprite but is still posed with its name
                    // and corners, so it can serve as a point to follow.
                    const std::string path = item.value("path", std::string());
                    if (!path.empty()) {
                        const std::size_t slash = path.rfind('/');
                        // The sprite is named after the last part of its path: "ui/bubble/icon"
                        // gives the name "icon" with the full path beside it. Its size drops
                        // fractions, so a width of 64.5 becomes 64, while the region keeps 64.5
                        // for posing.
                        region.sprite = std::make_shared<const Sprite>(
                            slash == std::string::npos ? path : path.substr(slash + 1), path,
                            static_cast<int>(region.width), static_cast<int>(region.height));
                    }
                    regions.push_back(std::move(region));
                }
            }
            rig.skins.emplace_back(skin, std::move(regions));
        }
    }
    // This is the same list from which SkeletonData takes durations and events; here only the keys
    // are used. Key times are not compared with the clip's duration.
    if (json.contains("animations")) {
        for (const nlohmann::json& item : json.at("animations")) {
            SkeletonRigAnimation animation;
            animation.name = item.at("name").get<std::string>();
            if (item.contains("bones")) {
                for (const auto& [name, timelines] : item.at("bones").items()) {
                    SkeletonBoneTimeline timeline;
                    timeline.bone = IndexOf(rig.bones, name);
                    if (timeline.bone < 0) {
                        throw std::invalid_argument("animation " + animation.name + " names the unknown bone " + name);
                    }
                    // A timeline that is absent or an empty list stays empty, and Pose then leaves
                    // that property at its setup value.
                    if (timelines.contains("rotate"))
                        timeline.rotate = Keys<2>(timelines.at("rotate"));
                    if (timelines.contains("translate"))
                        timeline.translate = Keys<3>(timelines.at("translate"));
                    if (timelines.contains("scale"))
                        timeline.scale = Keys<3>(timelines.at("scale"));
                    animation.bones.push_back(std::move(timeline));
                }
            }
            if (item.contains("slots")) {
                for (const auto& [name, timelines] : item.at("slots").items()) {
                    SkeletonSlotTimeline timeline;
                    timeline.slot = SlotIndex(rig.slots, name);
                    if (timeline.slot < 0) {
                        throw std::invalid_argument("animation " + animation.name + " names the unknown slot " + name);
                    }
                    if (timelines.contains("color")) {
                        for (const nlohmann::json& key : timelines.at("color")) {
                            timeline.color.emplace_back(Finite(key.at(0), "a colour key's time"), ParseColor(key.at(1)));
                        }
                    }
                    if (timelines.contains("attachment")) {
                        for (const nlohmann::json& key : timelines.at("attachment")) {
                            // A null name is stored as an empty string, which hides the slot from
                            // that key's time on.
                            timeline.attachment.emplace_back(
                                Finite(key.at(0), "an attachment key's time"),
                                key.at(1).is_null() ? std::string() : key.at(1).get<std::string>());
                        }
                    }
                    const auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
                    // Pose takes the last key it has reached, so both lists must ascend. Of two
                    // keys at the same time, the one later in the file wins.
                    std::stable_sort(timeline.color.begin(), timeline.color.end(), byTime);
                    std::stable_sort(timeline.attachment.begin(), timeline.attachment.end(), byTime);
                    animation.slots.push_back(std::move(timeline));
                }
            }
            rig.animations.push_back(std::move(animation));
        }
    }
    return rig;
}

// Searches the wanted skin first and "default" second, so a skin needs to hold only the regions in
// which it differs. The pointer leads into `skins` and lasts only while they are unchanged. Null
// means that neither skin has this name for this slot.
const SkeletonRegion* SkeletonRig::FindRegion(std::string_view skin, std::string_view slot,
                                              std::string_view name) const {
    for (const std::string_view wanted : {skin, std::string_view("default")}) {
        for (const auto& [skinName, regions] : skins) {
            if (skinName != wanted) {
                continue;
            }
            for (const SkeletonRegion& region : regions) {
                if (region.slot == slot && region.name == name) {
                    return &region;
                }
            }
        }
    }
    return nullptr;
}

// Returns at most one region per slot, in slot order. `time` is used as given, without wrapping at
// the clip's end, so beyond the last key the pose simply holds. An empty or unknown animation name
// gives the setup pose.
std::vector<PosedRegion> SkeletonRig::Pose(std::string_view skin, std::string_view animationName, float time) const {
    std::vector<PosedRegion> posed;
    if (IsEmpty()) {
        return posed;
    }
    const SkeletonRigAnimation* animation = nullptr;
    for (const SkeletonRigAnimation& each : animations) {
        if (!animationName.empty() && each.name == animationName) {
            animation = &each;
        }
    }
    // Bone placements: the setup pose moved by the animation's keys (angles and offsets added,
    // scales multiplied), parents before children.
    std::vector<Affine> world(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        // A copy, so keys change this pose and not the rig. A setup rotation of 30 with a key of
        // 15 gives 45, and a setup scale of 2 with a key of 0.5 gives 1.
        SkeletonBone bone = bones[i];
        if (animation != nullptr) {
            for (const SkeletonBoneTimeline& timeline : animation->bones) {
                if (timeline.bone != static_cast<int>(i)) {
                    continue;
                }
                if (!timeline.rotate.empty())
                    bone.rotation += Sample(timeline.rotate, time)[1];
                if (!timeline.translate.empty()) {
                    const auto moved = Sample(timeline.translate, time);
                    bone.x += moved[1];
                    bone.y += moved[2];
                }
                if (!timeline.scale.empty()) {
                    const auto scaled = Sample(timeline.scale, time);
                    bone.scaleX *= scaled[1];
                    bone.scaleY *= scaled[2];
                }
            }
        }
        const Affine local = Affine::Local(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        // The parent's entry is already final because its index is lower. A bone without a parent
        // is placed directly in skeleton space.
        world[i] = bone.parent >= 0 ? world[static_cast<std::size_t>(bone.parent)].Then(local) : local;
    }
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const SkeletonSlot& slot = slots[s];
        std::string attachment = slot.attachment;
        Color color = slot.color;
        if (animation != nullptr) {
            for (const SkeletonSlotTimeline& timeline : animation->slots) {
                if (timeline.slot != static_cast<int>(s)) {
                    continue;
                }
                // Attachments switch without blending, and the last key at or before `time`
                // decides. With "open" at 0.2 and an empty name at 0.6, the slot shows its setup
                // attachment at 0.1, "open" at 0.5 and nothing at 0.7.
                for (const auto& [at, name] : timeline.attachment) {
                    if (at <= time)
                        attachment = name;
                }
                if (!timeline.color.empty()) {
                    // Colour keys replace the slot's colour instead of tinting it. The first key's
                    // colour also holds before its time, unlike attachments, which keep the setup
                    // value until their first key.
                    color = timeline.color.front().second;
                    // Each key already reached overwrites the one before, so the last of them
                    // stands, blended towards its successor if there is one. With keys at 0 and 2,
                    // time 0.5 lies a quarter of the way between their colours.
                    for (std::size_t k = 0; k < timeline.color.size(); ++k) {
                        if (timeline.color[k].first <= time) {
                            color = timeline.color[k].second;
                            if (k + 1 < timeline.color.size() && time < timeline.color[k + 1].first) {
                                const float span = timeline.color[k + 1].first - timeline.color[k].first;
                                color = Color::Lerp(timeline.color[k].second, timeline.color[k + 1].second,
                                                    span > 0.0f ? (time - timeline.color[k].first) / span : 1.0f);
                            }
                        }
                    }
                }
            }
        }
        if (attachment.empty()) {
            continue;
        }
        const SkeletonRegion* region = FindRegion(skin, slot.name, attachment);
        // An attachment that neither the skin nor "default" holds is left out without an error, so
        // a slot can be filled in some skins only.
        if (region == nullptr) {
            continue;
        }
        // The region's own offset and turn apply inside its bone's space. Its scale is 1 because
        // the size enters through the half extents below.
        const Affine place =
            world[static_cast<std::size_t>(slot.bone)].Then(Affine::Local(region->x, region->y, region->rotation, 1.0f, 1.0f));
        const float halfWidth = region->width * 0.5f;
        const float halfHeight = region->height * 0.5f;
        PosedRegion out;
        // Corners surround the region's centre: a 10 by 4 region spans -5 to 5 and -2 to 2 before
        // placing. Their order, lower left, upper left, upper right, lower right, must stay, since
        // SkeletonRegionFollower measures width from corner 0 to 3 and height from corner 0 to 1.
        out.corners = {place.Apply({-halfWidth, -halfHeight}), place.Apply({-halfWidth, halfHeight}),
                       place.Apply({halfWidth, halfHeight}), place.Apply({halfWidth, -halfHeight})};
        out.color = color;
        out.sprite = region->sprite;
        out.name = region->name;
        posed.push_back(std::move(out));
    }
    return posed;
}

// Gives the upright rectangle around all corners, also for turned regions, or nullopt when nothing
// is posed.
std::optional<Rect> SkeletonRig::BoundsOf(const std::vector<PosedRegion>& regions) {
    if (regions.empty()) {
        return std::nullopt;
    }
    // Starting from a real corner rather than from 0 keeps the origin out of the bounds. Corners
    // between x 10 and x 14 give a width of 4, not 14.
    float minX = regions.front().corners[0].x, maxX = minX;
    float minY = regions.front().corners[0].y, maxY = minY;
    for (const PosedRegion& region : regions) {
        for (const Vector2 corner : region.corners) {
            minX = std::min(minX, corner.x);
            maxX = std::max(maxX, corner.x);
            minY = std::min(minY, corner.y);
            maxY = std::max(maxY, corner.y);
        }
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
