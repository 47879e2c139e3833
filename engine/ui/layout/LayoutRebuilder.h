#pragma once
// Runs the layout of a UI subtree: the horizontal sizes bottom-up (children before parents),
// the horizontal controllers top-down (size fitters before layout groups on each object), then
// the same two passes vertically, so a label's height follows the width its group gave it.
// Inactive objects and disabled components are skipped. Main thread; any phase.
//
// Layout is laid out where it changed, not every frame. A change marks its rectangle dirty
// (`MarkLayoutForRebuild`): the rectangle's setters, reparenting, children added, removed or
// reordered under a group, the active flag, and the setters of every layout property (a group's
// padding, spacing, alignment and child controls, a layout element's sizes, a fitter's modes, a
// label's text and font size, an image's sprite) and the enabling and disabling of layout
// components. The dirty root is the highest ancestor reached through parents whose layout group
// reads their children; the layout phase (`RebuildDirty`, run by the canvases) lays out each
// dirty root once, shallowest first, if it is on an active, enabled canvas. Inside the root only
// the marked objects and their chains of grouped parents are laid out (each computes its sizes
// and places its children again), and the whole subtree of an object that was resized,
// activated or reparented; the others keep the sizes they computed and the places they were
// given, which is what a full rebuild would compute again. A size that a rebuild itself changed
// is laid out once more, with its chain, in the next layout phase, so layouts whose inputs read
// the sizes they set (a fitter inside a group) settle as they did when every frame was laid out. Code that
// needs sizes at once (a tooltip that sizes its panel to its text) calls `ForceRebuildLayoutImmediate`.
namespace Engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    // The layout of the subtree and the derived positions of all its objects, at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // The layout of `rect` may have changed (its size or layout inputs, or its children): its
    // dirty root is laid out in the next layout phase. Null and destroyed rectangles are ignored.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // As MarkLayoutForRebuild, and everything below `rect` is laid out too: its size changed (so
    // the sizes of stretched children may have), or it became active or joined a new parent.
    static void MarkSubtreeForRebuild(RectTransform* rect);
    // Only the place of `rect` changed: the layout group of its parent, if any, places it again.
    static void MarkPlacementForRebuild(RectTransform* rect);
    // Lays out every dirty subtree that is on an active, enabled canvas and forgets the rest.
    static void RebuildDirty();
    // How many subtrees have been laid out since the program started; grows by one per subtree
    // rebuild, forced or dirty (tests and benchmarks read the difference).
    static long long RebuildCount();

private:
    static void Mark(RectTransform* rect, bool subtree);
    // Flags `rect` and its chain of grouped parents dirty; returns the top of the chain.
    static RectTransform* Flag(RectTransform* rect, bool subtree);
    static void Enqueue(RectTransform* rect, bool subtree);
    // The passes of a rebuild visit only flagged objects, and every object below one flagged as
    // a whole subtree; `all` lays out every object (a forced rebuild).
    static void CalculateInputs(GameObject* object, int axis, bool all);
    static void Control(GameObject* object, int axis, bool all);
    static void Finish(GameObject* object, bool all);
    static void Rebuild(RectTransform* root, bool all);
};

}  // namespace Engine
