/*
 * Checks the two stages of destruction: handles read empty as soon as an object or component is
 * destroyed, while its memory lasts until the end of the frame. Tests take handles, destroy
 * something, look at what is still readable and then step the runner to see it freed. The later
 * tests cover the object tree itself: replacing a transform, sibling order, moving between parents
 * and searching for components.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;

// Sets a flag of the test when its memory is released. The flag must outlive the component, so the
// tests using it destroy the component and step before the flag leaves scope.
class Tracked : public Engine::Component {
public:
    explicit Tracked(bool* freed) : freed_(freed) {}
    ~Tracked() override { *freed_ = true; }
    int value = 7;

private:
    bool* freed_;
};

TEST(ObjectLifetime, DestroyEmptiesHandlesAtOnceAndFreesMemoryAtTheEndOfTheFrame) {
    Engine::HeadlessRunner runner;
    bool parentFreed = false;
    bool childFreed = false;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    Tracked* onParent = parent->AddComponent<Tracked>(&parentFreed);
    child->AddComponent<Tracked>(&childFreed);
    const Ref<GameObject> parentRef(parent);
    const Ref<GameObject> childRef(child);
    const Ref<Tracked> componentRef(onParent);
    const Ref<Engine::Transform> transformRef(child->GetTransform());

    // Destroying the parent takes its child, their components and the child's transform along, so
    // all four handles empty at once.
    Engine::Destroy(parent);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(parentRef == nullptr);
    // The memory is still there for code that is running.
    EXPECT_FALSE(parentFreed);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(onParent->value, 7);
    EXPECT_EQ(parent->Name(), "Parent");
    // A destroyed object can no longer be found by name, although its name is still readable
    // through the pointer.
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);

    runner.Step();
    EXPECT_TRUE(parentFreed);
    EXPECT_TRUE(childFreed);
}

TEST(ObjectLifetime, DestroyingOneComponentLeavesItsObjectAlive) {
    Engine::HeadlessRunner runner;
    bool freed = false;
    GameObject* object = GameObject::Create("Holder");
    Tracked* tracked = object->AddComponent<Tracked>(&freed);
    const Ref<Tracked> ref(tracked);

    Engine::Destroy(tracked);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Tracked>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(object->GetComponentCount(), 1);

    runner.Step();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(Ref<GameObject>(object));
}

TEST(ObjectLifetime, AStaleHandleStaysEmptyWhenItsSlotIsReused) {
    Engine::HeadlessRunner runner;
    const Ref<GameObject> first(GameObject::Create("First"));
    Engine::Destroy(first.Get());
    runner.Step();
    // New objects recycle the freed slot; the old handle's generation no longer matches.
    std::vector<Ref<GameObject>> later;
    // Several objects are created so that the freed slot is likely to be among those they take.
    for (int i = 0; i < 8; ++i) {
        later.emplace_back(GameObject::Create("Later"));
    }
    EXPECT_FALSE(first);
    EXPECT_EQ(first.Get(), nullptr);
    for (const auto& ref : later) {
        EXPECT_TRUE(ref);
        EXPECT_FALSE(ref == first);
    }
}

TEST(ObjectLifetime, HandlesFromAnEarlierEngineResetReadEmpty) {
    // Declared outside the block so that it outlives the engine state it points into. An object
    // created under the second runner must not make it valid again.
    Ref<GameObject> survivor;
    {
        Engine::HeadlessRunner runner;
        survivor = Ref<GameObject>(GameObject::Create("Old"));
        EXPECT_TRUE(survivor);
    }
    Engine::HeadlessRunner runner;
    GameObject::Create("New");
    EXPECT_FALSE(survivor);
}

TEST(ObjectLifetime, ABehaviourThatDestroysItsObjectInUpdateKeepsRunningAndOthersSkipIt) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    AddProbe(first, "A", log, [second](Probe& p) {
        p.onUpdate = [second](Probe& self) {
            // Destroying its own object runs OnDisable and OnDestroy inside this call, so both are
            // logged before the write below, which adds the entry A.First.
            Engine::Destroy(self.GetGameObject());
            Engine::Destroy(second);
            // Still valid memory until the frame ends.
            self.Write(self.Name());
        };
    });
    AddProbe(second, "B", log);
    runner.Step();
    // B was started but never updated: A's update destroyed it while it was still ahead in the
    // walk.
    EXPECT_EQ(*log, (Log{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
                         "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "A.First"}));
    runner.Step();
    // The log had 12 entries after the first frame and must not grow, since neither behaviour is
    // left to be called.
    EXPECT_EQ(log->size(), 12u);
}

class WideTransform : public Engine::Transform {
public:
    float extra = 3.0f;
};

TEST(ObjectLifetime, ADerivedTransformReplacesThePlainOneKeepingItsPlacement) {
    Engine::HeadlessRunner runner;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Panel", parent);
    GameObject::Create("Child", object);
    object->GetTransform()->SetLocalPosition({1, 2, 3});
    object->GetTransform()->SetLocalRotation(30.0f);
    object->GetTransform()->SetLocalScale({2, 2, 1});
    const Ref<Engine::Transform> old(object->GetTransform());

    // An object has one transform, so adding a derived one swaps it in. Position, rotation, scale,
    // parent and children carry over, and handles to the old transform become empty.
    WideTransform* wide = object->AddComponent<WideTransform>();

    EXPECT_EQ(object->GetTransform(), wide);
    EXPECT_FALSE(old);
    EXPECT_EQ(wide->LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(wide->LocalRotation(), 30.0f);
    EXPECT_EQ(wide->LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(wide->GetParent(), parent->GetTransform());
    EXPECT_EQ(wide->GetChildCount(), 1);
    // A second request for the same type returns the existing transform and does not replace it
    // again.
    EXPECT_EQ(object->AddComponent<WideTransform>(), wide);

    GameObject* ui = GameObject::CreateWith<WideTransform>("Ui");
    EXPECT_NE(dynamic_cast<WideTransform*>(ui->GetTransform()), nullptr);
}

TEST(ObjectLifetime, SiblingIndexOperations) {
    Engine::HeadlessRunner runner;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = GameObject::Create("A", parent);
    GameObject* b = GameObject::Create("B", parent);
    GameObject* c = GameObject::Create("C", parent);
    // Joins the children's names in sibling order, so a check can compare one short string.
    const auto order = [parent] {
        std::string names;
        for (int i = 0; i < parent->GetChildCount(); ++i) {
            names += parent->GetChild(i)->Name();
        }
        return names;
    };
    EXPECT_EQ(order(), "ABC");
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    c->SetAsLastSibling();
    EXPECT_EQ(order(), "ABC");
    // The index is the final place: with A taken out, BC remains, and inserting at 1 gives BAC. An
    // index that is too large means last, and a negative one means first.
    a->SetSiblingIndex(1);
    EXPECT_EQ(order(), "BAC");
    a->SetSiblingIndex(99);
    EXPECT_EQ(order(), "BCA");
    a->GetTransform()->SetSiblingIndex(-5);
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    // Moving under a new parent appends; a destroyed sibling leaves at once.
    GameObject* other = GameObject::Create("Other");
    GameObject::Create("Z", other)->SetParent(parent);
    EXPECT_EQ(order(), "ABCZ");
    Engine::Destroy(b);
    EXPECT_EQ(order(), "ACZ");
}

TEST(ObjectLifetime, ReparentingKeepsWorldOrLocalPlacementAndRefusesCycles) {
    Engine::HeadlessRunner runner;
    GameObject* pivot = GameObject::Create("Pivot");
    pivot->GetTransform()->SetLocalPosition({100, 0, 0});
    pivot->GetTransform()->SetLocalRotation(90.0f);
    pivot->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* item = GameObject::Create("Item", pivot);
    item->GetTransform()->SetLocalPosition({10, 0, 0});
    // Rotated by 90 degrees and doubled: (10, 0) lands at (100, 20).
    const Vector3 world = item->GetTransform()->Position();
    EXPECT_NEAR(world.x, 100.0f, 1e-4);
    EXPECT_NEAR(world.y, 20.0f, 1e-4);
    EXPECT_NEAR(item->GetTransform()->Rotation(), 90.0f, 1e-4);

    // Keeping the world placement writes the old world values into the local ones, since there is
    // no parent left: position (100, 20) and the pivot's scale of 2.
    item->SetParent(nullptr, true);
    EXPECT_NEAR(item->GetTransform()->LocalPosition().x, 100.0f, 1e-4);
    EXPECT_NEAR(item->GetTransform()->LocalPosition().y, 20.0f, 1e-4);
    EXPECT_NEAR(item->GetTransform()->LocalScale().x, 2.0f, 1e-4);

    // Keeping the local placement leaves these numbers alone and moves the item in the world:
    // (100, 20) doubled is (200, 40), turned by 90 degrees (-40, 200), and shifted by the pivot
    // (60, 200).
    item->SetParent(pivot, false);
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{100, 20, 0}));

    LogCapture capture;
    // The item is a child of the pivot, so this would close a loop. The call leaves the pivot at
    // the root and logs one message.
    pivot->SetParent(item);
    EXPECT_EQ(pivot->GetParent(), nullptr);
    EXPECT_EQ(capture.Count(), 1u);

    // A world position is converted through the parent: to reach the origin, the local position
    // has to become (0, 50), which the pivot doubles, turns to (-100, 0) and shifts by 100.
    item->GetTransform()->SetPosition({0, 0, 0});
    const Vector3 back = item->GetTransform()->Position();
    EXPECT_NEAR(back.x, 0.0f, 1e-4);
    EXPECT_NEAR(back.y, 0.0f, 1e-4);
}

TEST(ObjectLifetime, ComponentLookupsInChildrenHonourTheInactiveFlag) {
    Engine::HeadlessRunner runner;
    auto log = std::make_shared<Log>();
    GameObject* root = GameObject::Create("Root");
    GameObject* shown = GameObject::Create("Shown", root);
    GameObject* hidden = GameObject::Create("Hidden", root);
    GameObject* deep = GameObject::Create("Deep", hidden);
    Probe* onShown = AddProbe(shown, "S", log);
    Probe* onDeep = AddProbe(deep, "D", log);
    hidden->SetActive(false);

    // The deep object is itself active but sits under a hidden one, so by default it is passed
    // over.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{onShown}));
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{onShown, onDeep}));
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), onDeep);
    // The search upwards begins at the object itself, so its own transform is found first.
    EXPECT_EQ(deep->GetComponentInParent<Engine::Transform>(true), deep->GetTransform());
    EXPECT_EQ(onDeep->GetComponent<Probe>(), onDeep);
    // A disabled behaviour on an active object is still found.
    onShown->SetEnabled(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), onShown);
    // A lookup by base class matches derived components as well.
    EXPECT_EQ(root->GetComponentInChildren<Engine::Behaviour>(), onShown);
}

}  // namespace
}  // namespace EngineTest
