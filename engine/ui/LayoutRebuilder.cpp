#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct QueuedRoot {
    Ref<RectTransform> rect;
    int depth = 0;
};

struct RebuildState {
    std::vector<QueuedRoot> queue;
    std::vector<QueuedRoot> working;
    // Children of the objects being controlled, one stretch per level of the descent: a
    // controller is layout code, but nothing stops it from destroying or reordering children.
    std::vector<GameObject*> children;
    // The root whose subtree is being laid out, and whether that changed a size or a place in it.
    RectTransform* current = nullptr;
    bool changed = false;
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

void LayoutRebuilder::Enqueue(RectTransform* rect) {
    // Up through every parent whose group reads this object's sizes and place.
    RectTransform* root = rect;
    for (RectTransform* parent = root->ParentRect();
         parent != nullptr && !parent->IsDestroyed() && parent->HasActiveLayoutGroup();
         parent = parent->ParentRect()) {
        root = parent;
    }
    if (root->layoutQueued_) {
        return;
    }
    root->layoutQueued_ = true;
    State().queue.push_back({Ref<RectTransform>(root), Depth(root->GetGameObject())});
}

void LayoutRebuilder::CalculateInputs(GameObject* object, int axis) {
    if (!object->IsActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < object->GetChildCount(); ++i) {
        CalculateInputs(object->GetChild(i), axis);
    }
    RectTransform* rect = RectTransform::Of(object);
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

void Control(GameObject* object, int axis) {
    RectTransform* rect = RectTransform::Of(object);
    if (!object->IsActiveInHierarchy() || rect == nullptr) {
        return;
    }
    // Self controllers size the object before the others lay out its children inside that size.
    RunControllers(rect, axis, true);
    RunControllers(rect, axis, false);
    std::vector<GameObject*>& children = State().children;
    const std::size_t first = children.size();
    for (int i = 0; i < object->GetChildCount(); ++i) {
        children.push_back(object->GetChild(i));
    }
    const std::size_t last = children.size();
    for (std::size_t i = first; i < last; ++i) {
        // Destroyed objects keep their memory until the end of the frame.
        if (GameObject* child = State().children[i]; !child->IsDestroyed()) {
            Control(child, axis);
        }
    }
    State().children.resize(first);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
    RebuildState& state = State();
    RectTransform* outer = std::exchange(state.current, root);
    const bool outerChanged = std::exchange(state.changed, false);
    ++state.rebuilds;
    GameObject* object = root->GetGameObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis);
        Control(object, axis);
    }
    if (!root->IsDestroyed()) {
        root->SyncSubtree();
    }
    const bool changed = state.changed;
    state.current = outer;
    state.changed = outerChanged;
    if (changed && !root->IsDestroyed()) {
        Enqueue(root);
    }
}

namespace {

bool InCurrentRebuild(const RectTransform* rect) {
    const RectTransform* current = State().current;
    return current != nullptr && rect->GetGameObject()->IsChildOf(current->GetGameObject());
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (rect == nullptr || rect->IsDestroyed() || rect->GetGameObject() == nullptr ||
        rect->GetGameObject()->IsDestroyed()) {
        return;
    }
    if (InCurrentRebuild(rect)) {
        State().changed = true;
        return;
    }
    Enqueue(rect);
}

void LayoutRebuilder::MarkPlacementForRebuild(RectTransform* rect) {
    if (rect == nullptr || rect->IsDestroyed() || rect->GetGameObject() == nullptr ||
        rect->GetGameObject()->IsDestroyed() || InCurrentRebuild(rect)) {
        return;
    }
    RectTransform* parent = rect->ParentRect();
    if (parent != nullptr && !parent->IsDestroyed() && parent->HasActiveLayoutGroup()) {
        Enqueue(parent);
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
            Rebuild(rect);
        }
    }
    working.clear();
    state.working = std::move(working);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || root->IsDestroyed() || root->GetGameObject() == nullptr) {
        return;
    }
    Rebuild(root);
}

long long LayoutRebuilder::RebuildCount() {
    return State().rebuilds;
}

}  // namespace Engine
