/*
 * Checks that objects can be looked up by path, name, tag and component type across several loaded
 * scenes. The fixture registers two scenes whose callbacks build object chains with MakePath,
 * loads both and runs a frame, keeping pointers to the two buttons the path tests look for. The
 * tests then switch objects off or move them to see which lookups still find them and in what
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::SceneManager;

// Creates the chain of objects named by the path under `parent` (or as a new root) and returns the
// last one.
GameObject* MakePath(const std::string& path, GameObject* parent = nullptr) {
    // For "A/B" the first pass takes "A" and moves start to 2; the second finds no slash, takes
    // "B" and stops. Using <= lets a path that ends in a slash yield a last, empty name.
    std::size_t start = 0;
    GameObject* current = parent;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An existing child is reused, so paths with a common beginning share objects. Without a
        // parent there is nothing to search, and a new root is created.
        GameObject* existing = current != nullptr ? current->FindChild(name) : nullptr;
        current = existing != nullptr ? existing : GameObject::Create(name, current);
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return current;
}

class Find : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene(2, "Menu", [this](Engine::Scene&) {
            shipsButton = MakePath("Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton");
        });
        SceneManager::RegisterScene(3, "Game", [this](Engine::Scene&) {
            menuButton = MakePath("BackCanvas/EndPanel/ButtonGroup/MenuButton");
            // A sibling with the same name that does not lead on: the search must try the next.
            GameObject::Create("Group", GameObject::Find("Canvas/AdaptivePanel/BottomMenu", true))
                ->SetAsFirstSibling();
        });
        // The order matters: the callback of scene 3 adds an object under BottomMenu, which the
        // callback of scene 2 creates. Loading scene 3 leaves scene 2 loaded.
        SceneManager::LoadScene(2);
        SceneManager::LoadScene(3);
        runner.Step();
    }

    // Constructed with the fixture, so the engine is running before SetUp registers and loads the
    // scenes.
    Engine::HeadlessRunner runner;
    GameObject* shipsButton = nullptr;
    GameObject* menuButton = nullptr;
};

TEST_F(Find, ScenePathsReachObjectsInEveryLoadedSceneAndInactiveOnesOnlyWithTheFlag) {
    EXPECT_EQ(GameObject::Find("Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton"), shipsButton);
    // A leading slash is accepted and gives the same kind of search from the roots.
    EXPECT_EQ(GameObject::Find("/BackCanvas/EndPanel/ButtonGroup/MenuButton"), menuButton);
    // A bare name matches at any depth, but a path with a slash must begin at a root, so
    // "AdaptivePanel/BottomMenu" gives null.
    EXPECT_EQ(GameObject::Find("MenuButton"), menuButton);
    EXPECT_EQ(GameObject::Find("AdaptivePanel/BottomMenu"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/AdaptivePanel/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find(""), nullptr);

    // The button's own flag is untouched; an inactive ancestor is enough to hide it from a search
    // without the flag.
    GameObject::Find("Canvas/AdaptivePanel/BottomMenu")->SetActive(false);
    EXPECT_EQ(GameObject::Find("Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton"), nullptr);
    EXPECT_EQ(GameObject::Find("ShipsButton"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/AdaptivePanel/BottomMenu/Group/ShipsButton", true), shipsButton);
    EXPECT_EQ(GameObject::Find("ShipsButton", true), shipsButton);
    // The search from a transform reaches the inactive button without being given a flag.
    EXPECT_EQ(
        GameObject::Find("Canvas", true)->GetTransform()->Find("AdaptivePanel/BottomMenu/Group/ShipsButton"),
        shipsButton->GetTransform());
}

TEST_F(Find, TagsAndTypesAreFoundAcrossScenesInOrder) {
    GameObject* board = GameObject::Create("Board");
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(GameObject::Create("Cell" + std::to_string(i), board));
        cells.back()->SetTag("Cell");
    }
    cells[1]->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cell"), (std::vector<GameObject*>{cells[0], cells[2]}));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Cell", true), cells);
    EXPECT_EQ(GameObject::FindWithTag("Cell"), cells[0]);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nothing").empty());

    auto* menuCamera = shipsButton->AddComponent<Engine::Camera>();
    auto* keptCamera = GameObject::Create("Kept")->AddComponent<Engine::Camera>();
    SceneManager::DontDestroyOnLoad(keptCamera->GetGameObject());
    // Added after the kept camera but listed before it below, so the order doesn't follow
    // component creation; the object passed to DontDestroyOnLoad comes last.
    auto* hiddenCamera = cells[1]->AddComponent<Engine::Camera>();
    menuCamera->SetDepth(5.0f);
    EXPECT_EQ(GameObject::FindObjectsOfType<Engine::Camera>(),
              (std::vector<Engine::Camera*>{menuCamera, keptCamera}));
    EXPECT_EQ(GameObject::FindObjectsOfType<Engine::Camera>(true),
              (std::vector<Engine::Camera*>{menuCamera, hiddenCamera, keptCamera}));
    // Asking for the base class also finds derived components, and the first in search order is
    // returned.
    EXPECT_EQ(Engine::FindObjectOfType<Engine::Behaviour>(), menuCamera);
    // Ordered by depth and not by search order: the menu camera, raised to 5, moves behind the
    // kept one. The camera on the inactive cell is left out, as is a disabled one below.
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{keptCamera, menuCamera}));
    keptCamera->SetEnabled(false);
    EXPECT_EQ(Engine::Camera::AllCameras(), (std::vector<Engine::Camera*>{menuCamera}));
}

}  // namespace
}  // namespace EngineTest
