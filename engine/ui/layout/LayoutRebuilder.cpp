#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

struct QueuedRoot {
    Ref<RectTransform> rect;
    int depth = 0;
};

// A mark made while the subtree it is in was being laid out, made again once that rebuild ends.
struct PendingMark {
    Ref<RectTransform> rect;
    bool subtree = false;
};

struct RebuildState {
    std::vector<QueuedRoot> queue;
    std::vector<QueuedRoot> working;
    // Children of the objects being controlled, one stretch per level of the descent: a
    // controller is layout code, but nothing stops it from destroying or reordering children.
    std::vector<GameObject*> children;
    // The root whose subtree is being laid out, and the marks made inside it meanwhile.
    RectTransform* current = nullptr;
    std::vector<PendingMark> pending;
    long long rebuilds = 0;
};

RebuildState& State() {
    static RebuildState state;
    return state;
}

int Depth(const GameObject* object) {
    int depth = 0;
    for (const GameObject* above = object->GetParent(); above != nullptr; above = above->GetParent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

RectTransform* LayoutRebuilder::Flag(RectTransform* rect, bool subtree) {
    rect->layoutAll_ = rect->layoutAll_ || subtree;
    rect->layoutDirty_ = true;
    // Up through every parent whose group reads this object's sizes and place: each of them
    // computes its sizes and places its children again, and nothing else in the root does.
    RectTransform* root = rect;
    for (RectTransform* parent = root->ParentRect();
         parent != nullptr && !parent->IsDestroyed() && parent->HasActiveLayoutGroup();
         parent = parent->ParentRect()) {
        parent->layoutDirty_ = true;
        root = parent;
    }
    return root;
}

void LayoutRebuilder::Enqueue(RectTransform* rect, bool subtree) {
    RectTransform* root = Flag(rect, subtree);
    if (root->layoutQueued_) {
        return;
    }
    root->layoutQueued_ = true;
    State().queue.push_back({Ref<RectTransform>(root), Depth(root->GetGameObject())});
}

void LayoutRebuilder::CalculateInputs(GameObject* object, int axis, bool all) {
    if (!object->IsActiveInHierarchy()) {
        return;
    }
    RectTransform* rect = RectTransform::Of(object);
    // A clean subtree keeps the sizes it reported last time: nothing they are made of changed.
    if (!all && (rect == nullptr || !(rect->layoutDirty_ || rect->layoutAll_))) {
        return;
    }
    const bool below = all || (rect != nullptr && rect->layoutAll_);
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CalculateInputs(object->GetChild(i), axis, below);
    }
    if (rect == nullptr) {
        return;
    }
    // Laid out here with the rest of the subtree: a queued entry for it has nothing left to do.
    rect->layoutQueued_ = false;
    for (std::size_t i = 0; i < rect->LayoutParts().size(); ++i) {
        const LayoutPart part = rect->LayoutParts()[i];
        if (part.element != nullptr && part.Counts()) {
            axis == 0 ? part.element->CalculateLayoutInputHorizontal()
                      : part.element->CalculateLayoutInputVertical();
        }
    }
}

namespace {

void RunControllers(RectTransform* rect, int axis, bool selfControllers) {
    for (std::size_t i = 0; i < rect->LayoutParts().size(); ++i) {
        const LayoutPart part = rect->LayoutParts()[i];
        if (part.controller != nullptr && part.selfController == selfControllers && part.Counts()) {
            axis == 0 ? part.controller->SetLayoutHorizontal() : part.controller->SetLayoutVertical();
        }
    }
}

}  // namespace

void LayoutRebuilder::Control(GameObject* object, int axis, bool all) {
    RectTransform* rect = RectTransform::Of(object);
    if (!object->IsActiveInHierarchy() || rect == nullptr) {
        return;
    }
    // A clean object's controllers would set what they set last time; its children are laid out
    // only when they are dirty or were resized (which marks them).
    if (!all && !rect->layoutDirty_ && !rect->layoutAll_) {
        return;
    }
    // Self controllers size the object before the others lay out its children inside that size.
    RunControllers(rect, axis, true);
    RunControllers(rect, axis, false);
    // Read after the controllers ran: a fitter that resized its own object lays out all below it.
    const bool below = all || rect->layoutAll_;
    std::vector<GameObject*>& children = State().children;
    const std::size_t first = children.size();
    for (int i = 0; i < object->GetChildCount(); ++i) {
        children.push_back(object->GetChild(i));
    }
    const std::size_t last = children.size();
    for (std::size_t i = first; i < last; ++i) {
        // Destroyed objects keep their memory until the end of the frame.
        if (GameObject* child = State().children[i]; !child->IsDestroyed()) {
            Control(child, axis, below);
        }
    }
    State().children.resize(first);
}

void LayoutRebuilder::Finish(GameObject* object, bool all) {
    if (!object->IsActiveInHierarchy()) {
        return;
    }
    RectTransform* rect = RectTransform::Of(object);
    if (!all && (rect == nullptr || !(rect->layoutDirty_ || rect->layoutAll_))) {
        return;
    }
    const bool below = all || (rect != nullptr && rect->layoutAll_);
    if (rect != nullptr) {
        rect->layoutDirty_ = false;
        rect->layoutAll_ = false;
    }
    for (int i = 0; i < object->GetChildCount(); ++i) {
        Finish(object->GetChild(i), below);
    }
}

void LayoutRebuilder::Rebuild(RectTransform* root, bool all) {
    RebuildState& state = State();
    RectTransform* outer = std::exchange(state.current, root);
    std::vector<PendingMark> outerPending = std::exchange(state.pending, {});
    ++state.rebuilds;
    GameObject* object = root->GetGameObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis, all);
        Control(object, axis, all);
    }
    if (!root->IsDestroyed()) {
        Finish(object, all);
        if (all) {
            root->SyncSubtree();
        }
    }
    std::vector<PendingMark> pending = std::exchange(state.pending, std::move(outerPending));
    state.current = outer;
    // What this rebuild itself changed (a size that a size it had already computed read, as a
    // fitter inside a group) is laid out once more in the next layout phase, so the layout
    // settles as it did when every frame was laid out; only those objects and their chains.
    for (const PendingMark& mark : pending) {
        RectTransform* rect = mark.rect.Get();
        if (rect != nullptr && !rect->IsDestroyed() && rect->GetGameObject() != nullptr &&
            !rect->GetGameObject()->IsDestroyed()) {
            Enqueue(rect, mark.subtree);
        }
    }
}

namespace {

bool InCurrentRebuild(const RectTransform* rect) {
    const RectTransform* current = State().current;
    return current != nullptr && rect->GetGameObject()->IsChildOf(current->GetGameObject());
}

}  // namespace

void LayoutRebuilder::Mark(RectTransform* rect, bool subtree) {
    if (rect == nullptr || rect->IsDestroyed() || rect->GetGameObject() == nullptr ||
        rect->GetGameObject()->IsDestroyed()) {
        return;
    }
    if (InCurrentRebuild(rect)) {
        // Flagged now so the passes still to run in this rebuild lay it out, and kept for the next.
        Flag(rect, subtree);
        State().pending.push_back({Ref<RectTransform>(rect), subtree});
        return;
    }
    Enqueue(rect, subtree);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    Mark(rect, false);
}

void LayoutRebuilder::MarkSubtreeForRebuild(RectTransform* rect) {
    Mark(rect, true);
}

void LayoutRebuilder::MarkPlacementForRebuild(RectTransform* rect) {
    if (rect == nullptr || rect->IsDestroyed() || rect->GetGameObject() == nullptr ||
        rect->GetGameObject()->IsDestroyed() || InCurrentRebuild(rect)) {
        return;
    }
    RectTransform* parent = rect->ParentRect();
    if (parent != nullptr && !parent->IsDestroyed() && parent->HasActiveLayoutGroup()) {
        Enqueue(parent, false);
    }
}

void LayoutRebuilder::RebuildDirty() {
    RebuildState& state = State();
    if (state.queue.empty()) {
        return;
    }
    std::vector<QueuedRoot> working = std::move(state.working);
    working.clear();
    std::swap(working, state.queue);
    // Outer roots first: laying one out covers every root queued inside it.
    std::stable_sort(working.begin(), working.end(),
                     [](const QueuedRoot& a, const QueuedRoot& b) { return a.depth < b.depth; });
    for (const QueuedRoot& entry : working) {
        RectTransform* rect = entry.rect.Get();
        if (rect == nullptr || !rect->layoutQueued_) {
            continue;
        }
        rect->layoutQueued_ = false;
        GameObject* object = rect->GetGameObject();
        if (object->IsActiveInHierarchy() && Canvas::Of(object) != nullptr) {
            Rebuild(rect, false);
        }
    }
    working.clear();
    state.working = std::move(working);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || root->IsDestroyed() || root->GetGameObject() == nullptr) {
        return;
    }
    Rebuild(root, true);
}

long long LayoutRebuilder::RebuildCount() {
    return State().rebuilds;
}

}  // namespace Engine
