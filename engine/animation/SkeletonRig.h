#pragma once
// The drawable side of a 2D skeleton, read from the same JSON as its SkeletonData (all keys
// optional; a skeleton without them has nothing to pose and draws as a placeholder):
//
//   "bones": [{"name": "root"},
//             {"name": "arm", "parent": "root", "x": 40, "y": 10, "rotation": 15,
//              "scaleX": 1, "scaleY": 1}],                  parents before their children
//   "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "#ffffffff"}],
//                                                            the draw order, bottom first
//   "attachments": {"default": {"body": {"body": {"path": "Skeletons/Boss/body",
//                   "x": 0, "y": 0, "rotation": 0, "width": 120, "height": 80}}}},
//                                                            skin -> slot -> attachment name -> region
//   and in an animation:
//   "bones": {"arm": {"rotate": [[0, 0], [1, 30]], "translate": [[0, 0, 0], [1, 5, 0]],
//                     "scale": [[0, 1, 1]]}},   [time, values...], blended linearly and added to
//                                               the setup pose (scales multiply it)
//   "slots": {"body": {"color": [[0, "#ffffffff"], [0.5, "#ff8080ff"]],
//                      "attachment": [[0, "body"], [1, null]]}}   stepped; null hides
//
// Units are the skeleton's own (y up, degrees anticlockwise); an attachment's region is its
// picture (looked for by path like any sprite) over width by height centred on (x, y) of its
// bone. A region's sprite is made once at load. Shared and immutable once loaded.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

struct SkeletonBone {
    std::string name;
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment;
    Color color = Color::White();
};

struct SkeletonRegion {
    std::string slot;
    std::string name;
    std::shared_ptr<const Sprite> sprite;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct SkeletonBoneTimeline {
    int bone = 0;
    // [time, angle], [time, x, y], [time, scaleX, scaleY]; sorted by time.
    std::vector<std::array<float, 2>> rotate;
    std::vector<std::array<float, 3>> translate;
    std::vector<std::array<float, 3>> scale;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<std::pair<float, Color>> color;
    // An empty name hides the slot from that time on.
    std::vector<std::pair<float, std::string>> attachment;
};

struct SkeletonRigAnimation {
    std::string name;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
};

// One region as posed: its corners (lower left, upper left, upper right, lower right) in the
// skeleton's space and the colour it is drawn in.
struct PosedRegion {
    std::array<Vector2, 4> corners{};
    Color color = Color::White();
    std::shared_ptr<const Sprite> sprite;
    std::string name;
};

class SkeletonRig {
public:
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    // Regions by skin name.
    std::vector<std::pair<std::string, std::vector<SkeletonRegion>>> skins;
    std::vector<SkeletonRigAnimation> animations;

    bool IsEmpty() const { return bones.empty() || slots.empty(); }

    // Reads the keys above; throws std::invalid_argument (or a JSON error) for a malformed rig.
    static SkeletonRig FromJson(const nlohmann::json& json);

    // The regions to draw, in draw order, for a skin (falling back to "default") and an
    // animation at a time (the setup pose when the animation is empty or unknown).
    std::vector<PosedRegion> Pose(std::string_view skin, std::string_view animation, float time) const;
    // The rectangle that holds the posed regions; nothing when none shows.
    static std::optional<Rect> BoundsOf(const std::vector<PosedRegion>& regions);

private:
    const SkeletonRegion* FindRegion(std::string_view skin, std::string_view slot, std::string_view name) const;
};

}  // namespace Engine
