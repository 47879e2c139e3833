/*
 * Implements the object tree: creation, components, activation, reparenting, lookup and
 * destruction. Each object is owned by its parent's child list or, for a root, by its scene's root
 * list, and moving it means taking the unique_ptr out of one list and putting it into another.
 * Active state is cached per object and refreshed by PropagateActive, which settles the flags
 * before it runs any hook. Hooks can re-enter nearly all of this, so code that continues after one
 * checks the state again or works on a copied list. Destroyed objects and components are handed to
 * World instead of being freed on the spot.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// Empty parts are kept: "a/b" gives {"a", "b"}, "a/" gives {"a", ""} and an empty path gives {""},
// so the result always has a first element. The parts are views into `path` and must not outlive
// its text.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// Depth-first along the path: when siblings share a name, the next one is tried if the first
// does not lead to the end of the path.
GameObject* Descend(GameObject* from, const std::vector<std::string_view>& parts, std::size_t index) {
    if (index == parts.size()) {
        return from;
    }
    for (int i = 0; i < from->GetChildCount(); ++i) {
        GameObject* child = from->GetChild(i);
        if (child->Name() == parts[index]) {
            if (GameObject* found = Descend(child, parts, index + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The persistent scene comes last, so a single-result search prefers a match in a loaded scene.
std::vector<Scene*> SearchedScenes() {
    std::vector<Scene*> scenes;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) {
        scenes.push_back(SceneManager::GetSceneAt(i));
    }
    scenes.push_back(SceneManager::PersistentScene());
    return scenes;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // The range matches the 32 bits of a camera's culling mask; Camera::Culls hides any layer
    // outside it.
    if (layer < 0 || layer > 31) {
        Base::Log::Warning("GameObject", "SetLayer: refused " + std::to_string(layer) + " on " + name_);
        return;
    }
    layer_ = layer;
}

// A refused layer is refused again for each object below, with one warning apiece, and changes
// none of them.
void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (const auto& child : children_) {
        child->SetLayerRecursively(layer);
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Create(std::move(name), parent != nullptr ? parent->GetGameObject() : nullptr);
}

// Wires the transform by hand instead of through Attach, so its OnAttached is not called. It
// becomes component 0, and its own transform_ points to itself.
GameObject* GameObject::CreateWithTransform(std::string name, GameObject* parent,
                                            std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    transform->gameObject_ = object.get();
    transform->transform_ = transform.get();
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    return Place(std::move(object), parent);
}

GameObject* GameObject::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    // Tested before the parent is used: a child added to a destroyed parent would miss the
    // destruction already under way there.
    if (parent != nullptr && parent->IsDestroyed()) {
        Base::Log::Warning("GameObject",
                           "Create: the parent of " + raw->name_ + " is destroyed; it becomes a root");
        parent = nullptr;
    }
    if (parent != nullptr) {
        // The layer is inherited only here, at creation; SetParent leaves it alone.
        raw->layer_ = parent->layer_;
    }
    if (parent != nullptr) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        parent->transform_->OnChildrenChanged();
    } else {
        Scene* scene = SceneManager::CreationScene();
        // Only a root has scene_ set; a child finds its scene through its root. Keeping one of
        // parent_ and scene_ null is what lets Siblings choose the owning list.
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    // Runs once the object is in its list, because the active state is worked out from the parent
    // or the scene.
    raw->PropagateActive();
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Both back pointers and the list entry must be in place before OnAttached, which can run
    // Awake and OnEnable at once, and those may look up the object or its components.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(component));
    transform_->OnComponentsChanged();
    raw->OnAttached();
}

// Swaps the transform within its slot, so component indices do not shift. The placement is copied
// while the old transform is still current, and no disable or destroy hook runs for the retired
// one.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    Transform* old = transform_;
    transform->gameObject_ = this;
    transform->CopyPlacementFrom(*old);
    for (auto& slot : components_) {
        if (slot.get() == old) {
            std::unique_ptr<Component> retired = std::exchange(slot, std::move(transform));
            transform_ = static_cast<Transform*>(slot.get());
            // Every component caches the transform pointer, so all of them, the new transform
            // included, must be updated before the old one is retired.
            for (auto& component : components_) {
                component->transform_ = transform_;
            }
            retired->MarkDestroyed();
            retired->ReleaseId();
            World::Get().Retire(std::move(retired));
            return;
        }
    }
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= static_cast<int>(components_.size())) {
        return nullptr;
    }
    return components_[static_cast<std::size_t>(index)].get();
}

// Climbs to the root, since scene_ is null on children. The result is null for a tree that is in
// no scene.
Scene* GameObject::GetScene() const {
    const GameObject* object = this;
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return object->scene_;
}

GameObject* GameObject::Root() {
    GameObject* object = this;
    while (object->parent_ != nullptr) {
        object = object->parent_;
    }
    return object;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    PropagateActive();
    // A hook run by PropagateActive may have destroyed this object. Otherwise the transform is
    // told even when an inactive parent meant that no hierarchy flag changed.
    if (!IsDestroyed()) {
        transform_->OnActiveSelfChanged();
    }
}

// Reads the parent's cached flag instead of climbing the tree, so parents must be updated before
// their children. A root counts as active only while its scene is loaded.
bool GameObject::ComputeActiveInHierarchy() const {
    if (IsDestroyed() || !activeSelf_) {
        return false;
    }
    if (parent_ != nullptr) {
        return parent_->activeInHierarchy_;
    }
    return scene_ != nullptr && scene_->loaded_;
}

namespace {

// The lists of one activation pass. Hooks may activate other objects, which nests a pass, so
// there is one per nesting depth; they are kept, so steady play (pooled objects switched on and
// off every frame) allocates nothing here.
struct ActivationScratch {
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<Component*> components;
};
// Held by pointer, so the reference an outer pass keeps to its scratch stays valid when a nested
// pass makes this vector grow.
std::vector<std::unique_ptr<ActivationScratch>> activationScratch;
std::size_t activationDepth = 0;

}  // namespace

void GameObject::PropagateActive() {
    GameObject* self = this;
    PropagateActive(std::span<GameObject* const>(&self, 1));
}

void GameObject::PropagateActive(std::span<GameObject* const> starts) {
    // A pass at a new depth adds one entry. An Awake that activates another object runs at depth 1
    // and leaves the lists of depth 0 untouched.
    if (activationDepth == activationScratch.size()) {
        activationScratch.push_back(std::make_unique<ActivationScratch>());
    }
    ActivationScratch& scratch = *activationScratch[activationDepth];
    ++activationDepth;
    struct Leave {
        // Done in a destructor so the depth is restored even when a hook throws.
        ~Leave() { --activationDepth; }
    } leave;
    // First every flag of every affected object, so that each hook below sees the final state of
    // the whole tree (an Awake can find its later siblings); then the hooks, parents first.
    std::vector<std::pair<GameObject*, bool>>& changed = scratch.changed;
    changed.clear();
    for (GameObject* start : starts) {
        start->CollectActiveChanges(changed);
    }
    for (const auto& [object, active] : changed) {
        // A hook may already have changed this object again; that change ran its own hooks.
        if (object->IsDestroyed() || object->activeInHierarchy_ != active) {
            continue;
        }
        std::vector<Component*>& components = scratch.components;
        components.clear();
        // Copied because a hook may add or remove components, which would break a walk over
        // components_ itself. The raw pointers are still read after such a removal, so World must
        // keep retired components alive until the pass ends.
        for (const auto& component : object->components_) {
            components.push_back(component.get());
        }
        for (Component* component : components) {
            // Checked before each component: once a hook has flipped or destroyed the object, the
            // remaining calls of this pass are out of date.
            if (object->activeInHierarchy_ != active || object->IsDestroyed()) {
                break;
            }
            if (!component->IsDestroyed()) {
                component->OnHierarchyActiveChanged();
            }
        }
    }
}

void GameObject::CollectActiveChanges(std::vector<std::pair<GameObject*, bool>>& changed) {
    if (IsDestroyed()) {
        return;
    }
    const bool active = ComputeActiveInHierarchy();
    // A child's state depends on its ancestors only through its parent's flag, so an unchanged
    // object means an unchanged subtree. Deactivating a parent thus stops at a child that was
    // already switched off by itself.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // Added before the children are visited, which gives the parents-first order of the hooks.
    changed.emplace_back(this, active);
    for (const auto& child : children_) {
        child->CollectActiveChanges(changed);
    }
}

// Needs a parent or a scene; callers that may hold a detached object test for both being null
// first.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

// The returned pointer is the sole owner, so dropping it would delete the object and its subtree.
// Until the caller places it again, the object has neither parent nor scene.
std::unique_ptr<GameObject> GameObject::TakeFromContainer() {
    auto& siblings = Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (IsDestroyed() || parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsDestroyed()) {
        Base::Log::Warning("GameObject", "SetParent: refused, the new parent of " + name_ + " is destroyed");
        return;
    }
    // IsChildOf counts the object itself, so this also refuses making an object its own parent.
    // Either case would form a cycle of owners cut off from the scene.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Base::Log::Warning("GameObject",
                           "SetParent: refused, " + name_ + " cannot move into its own subtree");
        return;
    }
    // World placement and scene are read before detaching, since TakeFromContainer clears the
    // links they are found through.
    const Vector3 position = transform_->Position();
    const float rotation = transform_->Rotation();
    const Vector3 scale = transform_->LossyScale();
    Scene* scene = GetScene();
    GameObject* oldParent = parent_;

    std::unique_ptr<GameObject> owned = TakeFromContainer();
    if (oldParent != nullptr) {
        oldParent->transform_->OnChildrenChanged();
    }
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(std::move(owned));
        parent->transform_->OnChildrenChanged();
    } else {
        // An object leaving its parent becomes a root of the scene it was already in; the creation
        // scene is only the fallback.
        scene_ = scene != nullptr ? scene : SceneManager::CreationScene();
        scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        // LossyScale is divided per axis: a world scale of 6 under a parent scaled by 2 becomes a
        // local 3. Where the parent's scale is 0 there is nothing to divide by, and the 6 itself
        // becomes the local value.
        const Vector3 parentScale = parent != nullptr ? parent->transform_->LossyScale() : Vector3::One();
        transform_->SetLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                                   parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                                   parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z});
    }
    transform_->Touch();
    transform_->OnParentChanged(worldPositionStays);
    // Last, so that hooks see the finished move. If the new parent is as active as the old one, no
    // flag changes and no hook runs.
    PropagateActive();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

// A linear search. A detached object reports 0, the same as a first sibling.
int GameObject::GetSiblingIndex() const {
    if (parent_ == nullptr && scene_ == nullptr) {
        return 0;
    }
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (IsDestroyed() || (parent_ == nullptr && scene_ == nullptr)) {
        return;
    }
    auto& siblings = Siblings();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range values are clamped, so with four siblings an index of 10 means 3 and -1 means
    // 0.
    const int target = std::clamp(index, 0, last);
    const int current = GetSiblingIndex();
    if (target == current) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<std::size_t>(current)]);
    // Erasing first makes `target` the final index: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
    if (parent_ != nullptr) {
        parent_->transform_->OnChildrenChanged();
    }
}

void GameObject::SetAsLastSibling() {
    if (parent_ == nullptr && scene_ == nullptr) {
        return;
    }
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

// Includes the object itself, and is false for a null ancestor.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

// The path starts at this object's children, not at its own name, and inactive objects are found
// too.
GameObject* GameObject::FindChild(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    return Descend(const_cast<GameObject*>(this), SplitPath(path), 0);
}

// A bare name matches at any depth, while a path with a slash must start at a root: "Door" finds a
// Door anywhere, "/Door" only a root called Door.
GameObject* GameObject::Find(std::string_view path, bool includeInactive) {
    if (path.empty()) {
        return nullptr;
    }
    if (path.find('/') == std::string_view::npos) {
        GameObject* result = nullptr;
        ForEachObject(
            [&](GameObject* object) {
                if (object->name_ == path) {
                    result = object;
                }
                // Returning false ends the whole walk, so the first match in visiting order wins.
                return result == nullptr;
            },
            includeInactive);
        return result;
    }
    if (path.front() == '/') {
        path.remove_prefix(1);
    }
    const std::vector<std::string_view> parts = SplitPath(path);
    for (Scene* scene : SearchedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name_ != parts.front()) {
                continue;
            }
            // Starts at part 1 because the root has already matched part 0. If this root does not
            // lead to the end of the path, a later root of the same name is tried.
            GameObject* found = Descend(root, parts, 1);
            // Only the end of the path is tested, because an object active in the hierarchy has
            // active ancestors.
            if (found != nullptr && (includeInactive || found->activeInHierarchy_)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Results follow the walk: scene by scene, each parent before its children.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> result;
    ForEachObject(
        [&](GameObject* object) {
            if (object->tag_ == tag) {
                result.push_back(object);
            }
            return true;
        },
        includeInactive);
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag, bool includeInactive) {
    GameObject* result = nullptr;
    ForEachObject(
        [&](GameObject* object) {
            if (object->tag_ == tag) {
                result = object;
            }
            return result == nullptr;
        },
        includeInactive);
    return result;
}

// `visit` returns false to stop everything. It must not add, remove or reorder objects, as Visit
// iterates the live child lists.
void GameObject::ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
    for (Scene* scene : SearchedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (!root->Visit(visit, includeInactive)) {
                return;
            }
        }
    }
}

bool GameObject::Visit(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
    // True here means "carry on with the next object". Skipping the subtree loses nothing, since
    // everything below an inactive object is inactive as well.
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) {
        return true;
    }
    if (!visit(this)) {
        return false;
    }
    for (const auto& child : children_) {
        if (!child->Visit(visit, includeInactive)) {
            return false;
        }
    }
    return true;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    if (IsDestroyed()) {
        return;
    }
    out.push_back(this);
    for (const auto& child : children_) {
        child->CollectSubtree(out);
    }
}

void GameObject::DestroyTree() {
    if (IsDestroyed()) {
        return;
    }
    // The subtree and its components are listed up front, so the later stages do not depend on
    // lists that hooks may change.
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    std::vector<Component*> components;
    for (GameObject* object : subtree) {
        // The whole tree is marked before any hook runs. From then on, a hook that destroys,
        // activates or reparents one of these objects has no effect on it.
        object->MarkDestroyed();
        // Cleared directly, without PropagateActive; the disable hooks come from
        // RunDisableForDestroy below.
        object->activeInHierarchy_ = false;
        for (const auto& component : object->components_) {
            component->MarkDestroyed();
            components.push_back(component.get());
        }
    }
    for (Component* component : components) {
        component->RunDisableForDestroy();
    }
    for (Component* component : components) {
        component->RunDestroyHook();
    }
    // Ids are released only after both rounds of hooks, so they are still held while the hooks
    // run.
    for (Component* component : components) {
        component->ReleaseId();
    }
    for (GameObject* object : subtree) {
        object->ReleaseId();
    }
    if (parent_ != nullptr || scene_ != nullptr) {
        // Saved because TakeFromContainer clears parent_. Only the top object is detached; its
        // descendants stay in its child lists and are retired with it.
        GameObject* parent = parent_;
        World::Get().Retire(TakeFromContainer());
        // A hook above may have destroyed the parent in the meantime.
        if (parent != nullptr && !parent->IsDestroyed()) {
            parent->transform_->OnChildrenChanged();
        }
    }
}

void GameObject::DestroyComponent(Component* component) {
    if (component->IsDestroyed()) {
        return;
    }
    if (component == transform_) {
        Base::Log::Warning("GameObject", "Destroy: the Transform of " + name_ + " goes only with its object");
        return;
    }
    // Marked first, so a hook that destroys the same component again returns at the top of this
    // method.
    component->MarkDestroyed();
    component->RunDisableForDestroy();
    component->RunDestroyHook();
    component->ReleaseId();
    // Searched for only after the hooks, which may have shifted its place in the list.
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> retired = std::move(*it);
            components_.erase(it);
            World::Get().Retire(std::move(retired));
            transform_->OnComponentsChanged();
            return;
        }
    }
}

}  // namespace Engine
