#pragma once
// Runs the layout of a UI subtree: the horizontal sizes bottom-up (children before parents),
// the horizontal controllers top-down (size fitters before layout groups on each object), then
// the same two passes vertically, so a label's height follows the width its group gave it. The
// layout phase of every frame runs it for each root canvas; code that needs sizes at once (a
// tooltip that sizes its panel to its text) calls `ForceRebuildLayoutImmediate`. Inactive
// objects and disabled components are skipped. Main thread; any phase.
namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    // The layout of the subtree and the derived positions of all its objects, at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The four layout passes over the subtree, without re-syncing positions afterwards.
    static void RebuildSubtree(RectTransform* root);
};

}  // namespace Engine
