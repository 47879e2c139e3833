/*
 * Exercises three ways to have one instance of a type: a plain object made on first use, a scene
 * component and an asset loaded from a JSON file. Each keeps its instance in static state per
 * concrete type, reached through Instance. A component's instance follows the life of its game
 * object, so it goes with its scene unless it is moved out of it. An asset stays loaded until
 * Unload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ShortTypeName.h"
#include "core/scenes/Singleton.h"
#include "core/scenes/SingletonAsset.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace CoreTest {
namespace {

using Engine::GameObject;
using Engine::Scene;
using Engine::SceneManager;
using Ornavel::Core::Singleton;
using Ornavel::Core::SingletonAsset;
using Ornavel::Core::SingletonComponent;

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};
class OtherCounter : public Singleton<OtherCounter> {
public:
    int value = 0;
};

class SceneBoundManager : public SingletonComponent<SceneBoundManager> {};

// The base Awake has to run as well, since the override would otherwise replace it. The object is
// then marked to outlive the scene it was created in.
class SurvivingManager : public SingletonComponent<SurvivingManager> {
protected:
    void Awake() override {
        SingletonComponent::Awake();
        SceneManager::DontDestroyOnLoad(GetGameObject());
    }
};

template <class T>
int LiveCount() {
    return static_cast<int>(Engine::FindObjectsOfType<T>(true).size());
}

TEST(Singleton, OneInstancePerConcreteTypeCreatedOnFirstUse) {
    Counter* first = Counter::Instance();
    first->value = 7;
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::Instance()->value, 7);
    // OtherCounter still reads 0 while Counter holds 7, so the two types do not share an instance
    // through the common template.
    EXPECT_EQ(OtherCounter::Instance()->value, 0);
    EXPECT_NE(static_cast<void*>(OtherCounter::Instance()), static_cast<void*>(first));
}

TEST(Singleton, ShortTypeNameDropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(Ornavel::Core::ShortTypeNameOf<SceneBoundManager>(), "SceneBoundManager");
    // The arguments must go before the namespaces are cut: taking what follows the last "::" of
    // "Singleton<CoreTest::Counter>" would give "Counter>".
    EXPECT_EQ(Ornavel::Core::ShortTypeName(typeid(Singleton<CoreTest::Counter>)), "Singleton");
}

TEST(SingletonComponent, InstanceCreatesANamedObjectInTheActiveSceneOnce) {
    Engine::HeadlessRunner runner;
    SceneManager::RegisterScene(2, "Menu", [](Scene&) {});
    SceneManager::LoadScene(2);
    runner.Step();

    SceneBoundManager* manager = SceneBoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->Name(), "SceneBoundManager");
    EXPECT_EQ(manager->GetGameObject()->GetScene()->Name(), "Menu");
    EXPECT_EQ(SceneBoundManager::Instance(), manager);
    EXPECT_EQ(LiveCount<SceneBoundManager>(), 1);
}

TEST(SingletonComponent, TheFirstOfTwoIsRegisteredAndDestroyingTheDuplicateKeepsIt) {
    Engine::HeadlessRunner runner;
    auto* first = GameObject::Create("A")->AddComponent<SceneBoundManager>();
    auto* second = GameObject::Create("B")->AddComponent<SceneBoundManager>();
    EXPECT_EQ(SceneBoundManager::Instance(), first);

    // Only the component is destroyed here. Its end must not clear a registration that belongs to
    // the first one.
    Engine::Destroy(second);
    runner.Step();
    EXPECT_EQ(SceneBoundManager::Instance(), first);
    EXPECT_EQ(LiveCount<SceneBoundManager>(), 1);

    // This time the registered manager goes, with its whole object. Existing reports null without
    // making a new one, whereas Instance below creates a third on an object of its own, not on
    // "A".
    Engine::Destroy(first->GetGameObject());
    // Already gone for its callers while its destruction is under way and after it.
    EXPECT_EQ(SceneBoundManager::Existing(), nullptr);
    runner.Step();
    SceneBoundManager* third = SceneBoundManager::Instance();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->GetGameObject()->Name(), "A");
    EXPECT_EQ(LiveCount<SceneBoundManager>(), 1);
}

TEST(SingletonComponent, AManagerOnAnInactiveObjectIsNotRegisteredUntilItWakes) {
    Engine::HeadlessRunner runner;
    // A scene-placed manager on an inactive object has not woken, so it is not registered yet;
    // Instance then creates and registers its own, and the sleeper stays unregistered on waking.
    GameObject* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    auto* dormant = sleeper->AddComponent<SceneBoundManager>();
    SceneBoundManager* created = SceneBoundManager::Instance();
    EXPECT_NE(created, dormant);
    // The sleeper wakes while another manager is registered, and the one already there wins.
    sleeper->SetActive(true);
    EXPECT_EQ(SceneBoundManager::Instance(), created);
}

TEST(SingletonComponent, AcrossASceneUnloadOnlyTheSurvivingManagerIsKept) {
    Engine::HeadlessRunner runner;
    SceneManager::RegisterScene(2, "Menu", [](Scene&) {});
    SceneManager::RegisterScene(3, "Game", [](Scene&) {});
    SceneManager::LoadScene(2);
    runner.Step();

    SceneBoundManager* menuManager = SceneBoundManager::Instance();
    SurvivingManager* survivor = SurvivingManager::Instance();
    // The handle can be tested after its target is destroyed; the raw pointer must not be used
    // once the scene is gone.
    Engine::Ref<SceneBoundManager> menuRef(menuManager);

    SceneManager::LoadScene(3);
    runner.Step();
    SceneManager::UnloadSceneAsync(2);
    // The unload is asynchronous, so frames have to run before Menu is gone. The assertion below
    // confirms that before the managers are compared.
    runner.RunFrames(2);
    ASSERT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);

    EXPECT_FALSE(menuRef);
    // With the old manager destroyed, Instance makes a new one in Game, the scene active now. One
    // live manager in total shows that the old one left nothing behind.
    SceneBoundManager* gameManager = SceneBoundManager::Instance();
    ASSERT_NE(gameManager, nullptr);
    EXPECT_EQ(gameManager->GetGameObject()->GetScene()->Name(), "Game");
    EXPECT_EQ(LiveCount<SceneBoundManager>(), 1);

    EXPECT_EQ(SurvivingManager::Instance(), survivor);
    EXPECT_TRUE(survivor->GetGameObject()->GetScene()->IsPersistent());
}

// Its loader takes a missing label as an empty string and does not reject the file. The file name
// is the type's name with ".json".
struct SampleAsset : SingletonAsset<SampleAsset> {
    std::string label;
    static std::optional<SampleAsset> FromAssetJson(const nlohmann::json& json) {
        SampleAsset asset;
        asset.label = json.value("label", "");
        return asset;
    }
};

TEST(SingletonAsset, AnAbsentAssetIsNullEachTimeAndIsLoadedOnceItAppears) {
    Engine::HeadlessRunner runner;
    const TestSupport::TempFolder folder("ornavel-core-asset");
    const std::filesystem::path& root = folder.Path();
    Engine::Resources::SetRoot(root);
    // Drops any instance held in static state, so that the first lookup really depends on the
    // empty folder.
    SampleAsset::Unload();

    EXPECT_EQ(SampleAsset::Instance(), nullptr);
    // The second lookup repeats the first because absence is not remembered; otherwise the file
    // written next would never be found.
    EXPECT_EQ(SampleAsset::Instance(), nullptr);

    // The temporary stream is closed at the end of this statement, so the file is complete when
    // Instance reads it.
    std::ofstream(root / "SampleAsset.json") << R"({"label":"first"})";
    auto loaded = SampleAsset::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->label, "first");

    // A loaded asset is kept: the changed file is not read again, and Instance returns the same
    // object.
    std::ofstream(root / "SampleAsset.json") << R"({"label":"second"})";
    EXPECT_EQ(SampleAsset::Instance(), loaded);

    // The loaded asset and the resource root are static and would carry over into later tests.
    SampleAsset::Unload();
    Engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace CoreTest
