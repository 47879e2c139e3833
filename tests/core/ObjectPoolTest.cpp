/*
 * Drives the object pool through its static calls: copies of registered templates are spawned,
 * parked, counted, prefilled and destroyed. The template's root object is the key to its pool, and
 * a counting behaviour on one template tells a reused copy from a new one. Copies in use sit under
 * the parent the caller gave, while parked ones are inactive children of the pool's own object, so
 * the lifetime of that object decides theirs. Tests that depend on start-up, elapsed time or the
 * end of the pool step the headless runner by hand.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/behaviours/AutoDestroyer.h"
#include "core/CoreFixture.h"
#include "core/behaviours/ParticleSystemHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/animation/ParticleSystem.h"

namespace {

using Engine::GameObject;
using Engine::Ref;
using Engine::Vector3;
using Ornavel::Core::ObjectPool;

// Counts the hooks of a copy, so a test sees whether and how often it woke.
class Hooks : public Engine::Behaviour {
public:
    // Stays 1 however often a copy is reused, and 0 on a prefilled copy that has not been spawned
    // yet.
    int awakes = 0;
    // Rises with each spawn: 1 after the first, 2 once the parked copy has been taken again.
    int enables = 0;
    int disables = 0;

protected:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

// Gives the template's own object, not a copy of it. The path must be registered beforehand, since
// the loaded template is dereferenced unchecked.
GameObject* TemplateRoot(const std::string& path) {
    return Engine::Resources::Load<Engine::Template>(path)->GetRoot();
}

class ObjectPoolTest : public ::testing::Test {
protected:
    // Constructed with the fixture, so it already exists when SetUp creates the first objects.
    Engine::HeadlessRunner runner;
    // These pointers are borrowed. The two template roots double as the keys for the spawn, count
    // and recycle calls.
    GameObject* chip = nullptr;
    GameObject* shot = nullptr;
    // An ordinary object: a parent for copies, and the example of something the pool refuses to
    // copy.
    GameObject* board = nullptr;

    void SetUp() override {
        Engine::Resources::RegisterTemplate("Test/Chip", [] {
            GameObject* root = GameObject::Create("Chip");
            root->AddComponent<Hooks>();
            GameObject::Create("Icon", root);
            return root;
        });
        Engine::Resources::RegisterTemplate("Test/Shot", [] { return GameObject::Create("Shot"); });
        chip = TemplateRoot("Test/Chip");
        shot = TemplateRoot("Test/Shot");
        board = GameObject::Create("Board");
    }

    // Goes through instance(), which starts a new pool when the former one is gone, so even asking
    // for the object can create it.
    static GameObject* PoolObject() { return ObjectPool::instance()->GetGameObject(); }
    // Meant for copies of chip; the shot template carries no Hooks, and callers use the result
    // without a check.
    static const Hooks* HooksOf(const GameObject* object) { return object->GetComponent<Hooks>(); }
};

TEST_F(ObjectPoolTest, SpawnWithoutAPoolMakesACopyThatIsReusedAfterRecycle) {
    // After the parent come local position, local scale and rotation. Each value differs from its
    // default, so the second spawn below can show that nothing of them is left over.
    GameObject* copy = ObjectPool::Spawn(chip, board->GetTransform(), {10, 20, 0}, {2, 2, 1}, 45);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, chip);
    EXPECT_EQ(copy->GetParent(), board);
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Vector3(2, 2, 1));
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalRotation(), 45.0f);
    EXPECT_TRUE(copy->IsActiveSelf()) << "as active as its template";
    EXPECT_EQ(HooksOf(copy)->awakes, 1);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    EXPECT_FALSE(ObjectPool::IsSpawned(chip));
    EXPECT_EQ(ObjectPool::CountSpawned(chip), 1);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 0) << "a pool is registered, empty";
    EXPECT_EQ(PoolObject()->Name(), "ObjectPool");

    // No template is named here: the pool finds the right one from its record of copies in use.
    ObjectPool::Recycle(copy);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 1);
    EXPECT_EQ(ObjectPool::CountSpawned(chip), 0);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(copy->GetParent(), PoolObject());
    EXPECT_EQ(HooksOf(copy)->disables, 1);

    GameObject* other = GameObject::Create("Hud");
    // Scale and rotation are left out and must return to one and zero; without that reset the copy
    // would still carry 2, 2, 1 and 45 from its first use.
    GameObject* again = ObjectPool::Spawn(chip, other->GetTransform(), {5, 0, 0});
    EXPECT_EQ(again, copy) << "the parked copy is taken again";
    EXPECT_TRUE(again->IsActiveSelf());
    EXPECT_EQ(again->GetParent(), other);
    EXPECT_EQ(again->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(again->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(again->GetTransform()->LocalRotation(), 0.0f);
    EXPECT_EQ(HooksOf(again)->awakes, 1);
    // Spawn, recycle, spawn gives two enables around one disable, while waking happened once in
    // the first spawn.
    EXPECT_EQ(HooksOf(again)->enables, 2);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 0);
}

TEST_F(ObjectPoolTest, CreatePoolPrefillsParkedCopiesThatNeverWake) {
    ObjectPool::CreatePool(chip, 5);
    EXPECT_TRUE(chip->IsActiveSelf()) << "the template keeps its state";
    EXPECT_EQ(ObjectPool::CountPooled(chip), 5);
    std::vector<GameObject*> parked;
    ObjectPool::GetPooled(chip, parked);
    ASSERT_EQ(parked.size(), 5u);
    for (const GameObject* copy : parked) {
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->GetParent(), PoolObject());
        // Copies have to be inactive from the moment they are made, or a prefill would run Awake
        // on objects nobody has asked for.
        EXPECT_EQ(HooksOf(copy)->awakes, 0);
    }

    ObjectPool::CreatePool(chip, 10);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 5) << "an existing pool is not grown";

    ObjectPool::CreatePool(shot, 2);
    // Counts over both templates: 5 chips and 2 shots.
    EXPECT_EQ(ObjectPool::CountAllPooled(), 7);
    GameObject* copy = ObjectPool::Spawn(chip, board->GetTransform());
    EXPECT_EQ(copy, parked.front()) << "taken from the front";
    EXPECT_EQ(HooksOf(copy)->awakes, 1);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 4);
    // With the last argument true the list is not cleared. It still holds the 5 chips listed
    // earlier, including the one now in use, and gains 2 shots.
    ObjectPool::GetPooled(shot, parked, true);
    EXPECT_EQ(parked.size(), 7u) << "appended to the list";
}

TEST_F(ObjectPoolTest, SecondRecycleDestroysTheCopyAndSpawnSkipsIt) {
    GameObject* copy = ObjectPool::Spawn(chip);
    // The handle turns false once its object is destroyed, which the raw pointer cannot show.
    const Ref<GameObject> handle(copy);
    ObjectPool::Recycle(copy);
    ASSERT_TRUE(handle);
    // The first recycle took the copy off the record of those in use, so this one treats it like a
    // stranger and destroys it although it is parked. The count must then leave it out.
    ObjectPool::Recycle(copy);
    EXPECT_FALSE(handle) << "no longer in use, so destroyed";
    EXPECT_EQ(ObjectPool::CountPooled(chip), 0);

    GameObject* fresh = ObjectPool::Spawn(chip, board->GetTransform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_TRUE(fresh->IsActiveSelf());
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));

    // A parked copy destroyed by someone else is skipped as well.
    ObjectPool::CreatePool(shot, 2);
    std::vector<GameObject*> parked;
    ObjectPool::GetPooled(shot, parked);
    // The pool is not told of this, so Spawn has to check each parked entry and move on from the
    // dead first one to the second.
    Engine::Destroy(parked[0]);
    EXPECT_EQ(ObjectPool::Spawn(shot), parked[1]);
}

TEST_F(ObjectPoolTest, ObjectsThatDidNotComeFromAPoolAreDestroyed) {
    // Must exist before the calls below, whose warnings it collects.
    CoreTest::LogCapture capture;
    const Ref<GameObject> stranger(GameObject::Create("Stranger"));
    ObjectPool::Recycle(stranger.Get());
    EXPECT_FALSE(stranger);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 0);

    // Handed to the pool of a template that has none: destroyed, with a warning.
    const Ref<GameObject> copy(ObjectPool::Spawn(chip));
    // No shot was spawned or prefilled in this test, so shot has no pool. The copy's own chip pool
    // is not used as a fallback, yet the copy still leaves the chip count of those in use.
    ObjectPool::Recycle(copy.Get(), shot);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(capture.Contains("has no pool of that template"));
    EXPECT_EQ(ObjectPool::CountSpawned(chip), 0);

    // Only templates can be copied.
    EXPECT_EQ(ObjectPool::Spawn(board), nullptr);
    EXPECT_TRUE(capture.Contains("is not a template"));
    EXPECT_EQ(ObjectPool::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    // The refusal leaves no pool behind, so the count is 0 and not 3.
    ObjectPool::CreatePool(board, 3);
    EXPECT_EQ(ObjectPool::CountPooled(board), 0);
    // Null is ignored; the test passes if this call simply returns.
    ObjectPool::Recycle(static_cast<GameObject*>(nullptr));
}

TEST_F(ObjectPoolTest, BulkRecycleAndDestroy) {
    std::vector<Ref<GameObject>> chips;
    for (int i = 0; i < 3; ++i) {
        // Kept as handles because DestroyAll ends these objects later and the final loop must
        // still be able to ask about them.
        chips.emplace_back(ObjectPool::Spawn(chip, board->GetTransform()));
    }
    ObjectPool::Spawn(shot);
    ObjectPool::Spawn(shot);
    ObjectPool::RecycleAll(chip);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 3);
    EXPECT_EQ(ObjectPool::CountSpawned(chip), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(shot), 2) << "other templates stay in use";
    std::vector<GameObject*> inUse;
    EXPECT_EQ(ObjectPool::GetSpawned(shot, inUse).size(), 2u);

    // Without a template every pool is covered: the 2 shots join the 3 chips already parked, which
    // makes 5.
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::CountPooled(shot), 2);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 5);

    // Takes one of the three parked chips out again, so DestroyAll meets two parked copies and one
    // in use and has to remove both kinds.
    ObjectPool::Spawn(chip);
    ObjectPool::DestroyAll(chip);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(chip), 0);
    for (const Ref<GameObject>& copy : chips) {
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(ObjectPool::CountPooled(shot), 2);
    EXPECT_NE(ObjectPool::Spawn(chip), nullptr) << "the pool itself stays registered";
}

TEST_F(ObjectPoolTest, GenericFormsHandBackTheCopysComponent) {
    // The component on the template root stands for the template; the pool is still kept per
    // object.
    Hooks* source = chip->GetComponent<Hooks>();
    ObjectPool::CreatePool(source, 2);
    Hooks* copy = ObjectPool::Spawn(source, board->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->GetGameObject()->GetParent(), board);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    std::vector<Hooks*> inUse;
    EXPECT_EQ(ObjectPool::GetSpawned(source, inUse), std::vector<Hooks*>{copy});
    ObjectPool::Recycle(copy);
    // Two were prefilled, one went out and came back, so no third copy was made.
    EXPECT_EQ(ObjectPool::CountPooled(source), 2);
    EXPECT_EQ(ObjectPool::CountSpawned(source), 0);
}

TEST_F(ObjectPoolTest, PoolGoesWithItsObjectAndTheNextUseStartsAnEmptyOne) {
    ObjectPool::CreatePool(chip, 2);
    // This copy hangs under the board and so outlives the pool object, unlike the parked one.
    const Ref<GameObject> inUse(ObjectPool::Spawn(chip, board->GetTransform()));
    std::vector<GameObject*> parked;
    const Ref<GameObject> parkedCopy(ObjectPool::GetPooled(chip, parked).front());
    // Watches the old pool by handle, since comparing addresses would prove nothing if the new
    // pool were placed in the same memory.
    const Ref<ObjectPool> oldPool(ObjectPool::instance());

    Engine::Destroy(PoolObject());
    runner.Step();
    EXPECT_FALSE(parkedCopy) << "parked copies are children of the pool object";
    ObjectPool* fresh = ObjectPool::instance();
    EXPECT_FALSE(oldPool);
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(ObjectPool::CountPooled(chip), 0);
    // The record of copies in use went with the old pool.
    ObjectPool::Recycle(inUse.Get());
    EXPECT_FALSE(inUse) << "unknown to the new pool, so destroyed";
}

TEST_F(ObjectPoolTest, PlacedPoolCreatesItsStartupPools) {
    for (const auto mode : {ObjectPool::StartupPoolMode::AtCreation, ObjectPool::StartupPoolMode::AtStart,
                            ObjectPool::StartupPoolMode::CallManually}) {
        GameObject* object = GameObject::Create("ScenePool");
        // Inactive while it is set up: otherwise the pool could wake on being added, before its
        // mode and list are known, and the AtCreation case would find nothing to create.
        object->SetActive(false);
        auto* pool = object->AddComponent<ObjectPool>();
        pool->SetStartupPoolMode(mode);
        pool->SetStartupPools({{4, Ref<GameObject>(chip)}, {1, Ref<GameObject>(shot)}});
        object->SetActive(true);
        EXPECT_EQ(ObjectPool::instance(), pool);
        const int atCreation = ObjectPool::CountAllPooled();
        runner.Step();
        const int afterStart = ObjectPool::CountAllPooled();
        // Called twice in each mode. Where the pools already exist both calls must change nothing;
        // in CallManually the first creates 4 + 1 copies and the second adds none.
        ObjectPool::CreateStartupPools();
        ObjectPool::CreateStartupPools();
        switch (mode) {
            case ObjectPool::StartupPoolMode::AtCreation:
                EXPECT_EQ(atCreation, 5);
                break;
            case ObjectPool::StartupPoolMode::AtStart:
                EXPECT_EQ(atCreation, 0);
                EXPECT_EQ(afterStart, 5);
                break;
            case ObjectPool::StartupPoolMode::CallManually:
                EXPECT_EQ(afterStart, 0);
                break;
        }
        EXPECT_EQ(ObjectPool::CountPooled(chip), 4) << "created once";
        // Clears the way for the next mode, whose placed pool has to become the instance itself.
        Engine::Destroy(object);
        runner.Step();
    }
}

TEST_F(ObjectPoolTest, CopiesReturnThemselvesAfterTheirDelayOrEffect) {
    Engine::Resources::RegisterTemplate("Test/Splash", [] {
        GameObject* root = GameObject::Create("Splash");
        // The delay of 0.5 is longer than the 0.25 of the effect below, so the two copies come
        // back at different moments and can be checked apart.
        root->AddComponent<Ornavel::Core::AutoDestroyer>()->SetDelay(0.5f);
        return root;
    });
    Engine::Resources::RegisterTemplate("Test/Sparks", [] {
        GameObject* root = GameObject::Create("Sparks");
        auto* particles = root->AddComponent<Engine::ParticleSystem>();
        particles->SetDuration(0.25f);
        root->AddComponent<Ornavel::Core::ParticleSystemHelper>();
        return root;
    });
    GameObject* splash = TemplateRoot("Test/Splash");
    GameObject* sparks = TemplateRoot("Test/Sparks");

    // Twice each: a reused copy starts its delay or its effect again.
    for (int round = 0; round < 2; ++round) {
        GameObject* splashCopy = ObjectPool::Spawn(splash);
        GameObject* sparksCopy = ObjectPool::Spawn(sparks);
        // Short of both times, so neither copy may have returned. In the second round this fails
        // if a reused copy kept the time of its first use.
        runner.RunSeconds(0.2f);
        EXPECT_TRUE(ObjectPool::IsSpawned(splashCopy)) << round;
        EXPECT_TRUE(ObjectPool::IsSpawned(sparksCopy)) << round;
        EXPECT_TRUE(runner.RunUntil([&] { return !ObjectPool::IsSpawned(sparksCopy); }, 10)) << round;
        EXPECT_TRUE(ObjectPool::IsSpawned(splashCopy)) << round;
        EXPECT_TRUE(runner.RunUntil([&] { return !ObjectPool::IsSpawned(splashCopy); }, 20)) << round;
        // Still 1 after the second round, which shows the parked copy was taken again and not
        // joined by another.
        EXPECT_EQ(ObjectPool::CountPooled(splash), 1);
        EXPECT_EQ(ObjectPool::CountPooled(sparks), 1);
        EXPECT_FALSE(splashCopy->IsActiveSelf());
    }
}

}  // namespace
