/*
 * Checks the resource loader against a throwaway folder on disk: path refusal, caching, picture
 * sizes, templates and the recorders of failed lookups. The fixture writes a small set of files
 * and points the process-wide root at them; a test then adds or rewrites files and loads them by
 * path without extension. SetRoot also drops what earlier loads cached, which keeps one test's
 * files out of the next. Window components count their awakes, so the template tests can tell a
 * cached, sleeping instance from a live copy. Warnings are counted through LogCapture, which has
 * to exist before the load it watches.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/MissingTemplateObserver.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace EngineTest {
namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Resources;
using Engine::Template;

// Target type for the typed JSON loads. It has to be default constructible, because the JSON
// library makes an empty one and then has from_json fill it.
struct ServerSettings {
    std::string apiUrl;
    int timeout = 0;
};

// Found by argument-dependent lookup, so it must stay in the namespace of ServerSettings. at()
// throws on a missing key and get_to on a wrong type; nothing is caught here, and the tests expect
// the loader to turn that into a null result with a warning.
void from_json(const nlohmann::json& json, ServerSettings& settings) {
    json.at("apiUrl").get_to(settings.apiUrl);
    json.at("timeout").get_to(settings.timeout);
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus counter gives each test its own folder, for example names ending in
        // "-4711-0" and then "-4711-1", so tests in one process and processes running side by side
        // don't share files.
        static std::atomic<int> counter{0};
        // The resources folder sits inside a private folder, so "../outside" stays in it.
        base = fs::temp_directory_path() /
               ("engine-resources-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        root = base / "resources";
        Write("Texts/EN.txt", "hello ~ Hello\n");
        Write("Texts/RU.txt", "hello ~ Privet\n");
        Write("Texts/Sub/DE.txt", "hello ~ Hallo\n");
        Write("ServerConfig.json", R"({"apiUrl": "https://127.0.0.1/", "timeout": 15})");
        Write("Broken.json", "{ not json");
        Write("WrongType.json", R"({"apiUrl": 5, "timeout": "x"})");
        // A PNG signature and IHDR chunk are all that is read: 130 by 64 pixels.
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,  13, 'I',
                                     'H',  'D', 'R', 0,   0,    0,    130,  0,    0, 0, 64, 8,  6};
        // The length is passed explicitly because the data holds zero bytes; a string built from
        // the pointer alone would end at the first of them.
        Write("ChipIcons/ChipIcon_3.png", std::string(reinterpret_cast<const char*>(png), sizeof(png)));
        Write("Sounds/Click.wav", "RIFF");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The error_code overload reports failure without throwing, so a folder that can't be
        // removed is left behind but doesn't fail the test.
        std::error_code error;
        fs::remove_all(base, error);
    }
    // Creates or overwrites a file, making its parent folders first. The path isn't checked, so
    // "../outside.txt" lands in base. The stream is a temporary that closes at the end of its
    // statement, so the next load sees the full content; binary mode keeps line ends as given.
    void Write(const std::string& relative, const std::string& content) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    Engine::HeadlessRunner runner;
    fs::path base;
    fs::path root;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefusedWithOneWarningEach) {
    // The file really exists one level above root, so a null result for "../outside" can't come
    // from a missing file, which would also give no warning.
    Write("../outside.txt", "secret");
    LogCapture capture;
    const char* refused[] = {"../outside",    "Texts/../../outside", "Texts/..", "/etc/hostname",
                             "file:Texts/EN", "C:Texts/EN",          ".."};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that a refusal that warned twice can't make up for one that
        // stayed silent.
        capture.Clear();
        EXPECT_EQ(Resources::Load<Engine::TextAsset>(path), nullptr);
        EXPECT_EQ(capture.Count(), 1u);
    }
    capture.Clear();
    // Ten characters with a zero byte after "Texts/EN". Passing the length keeps that byte; a path
    // cut there would name an existing file and load.
    EXPECT_EQ(Resources::Load<Engine::TextAsset>(std::string("Texts/EN\0x", 10)), nullptr);
    EXPECT_TRUE(Resources::LoadAll<Engine::TextAsset>("../").empty());
    EXPECT_EQ(Resources::Load<ServerSettings>("../ServerConfig"), nullptr);
    EXPECT_EQ(Resources::Load<Template>("/Windows/ErrorWindow"), nullptr);
    // One warning for each of the four refused calls, whichever asset type was asked for, and for
    // a folder listing as well.
    EXPECT_EQ(capture.Count(), 4u);

    // Names that merely contain dots are fine, and a missing resource is empty without a word.
    capture.Clear();
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/EN..old"), nullptr);
    EXPECT_EQ(Resources::Load<Engine::Sprite>("Missing/Thing"), nullptr);
    EXPECT_EQ(Resources::Load<Engine::AudioClip>(""), nullptr);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST_F(ResourcesTest, TextAssetsAndConfigurationAssets) {
    const auto english = Resources::Load<Engine::TextAsset>("Texts/EN");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Name(), "EN");
    EXPECT_EQ(english->Text(), "hello ~ Hello\n");

    std::vector<std::string> names;
    for (const auto& asset : Resources::LoadAll<Engine::TextAsset>("Texts/")) {
        names.push_back(asset->Name());
    }
    // Subfolders are included and the order follows the path, not the name: "Texts/Sub/DE" sorts
    // after "Texts/RU", so DE comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"EN", "RU", "DE"}));

    const auto settings = Resources::Load<ServerSettings>("ServerConfig");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->apiUrl, "https://127.0.0.1/");
    EXPECT_EQ(settings->timeout, 15);

    // The callback form can yield a type that is not shaped like the file, here an int: the 15 in
    // the file doubled to 30.
    const auto viaCallback = Resources::LoadConfig<int>("ServerConfig", [](const nlohmann::json& json) {
        return std::optional<int>(json.at("timeout").get<int>() * 2);
    });
    ASSERT_NE(viaCallback, nullptr);
    EXPECT_EQ(*viaCallback, 30);

    LogCapture capture;
    EXPECT_EQ(Resources::Load<ServerSettings>("Broken"), nullptr);
    EXPECT_EQ(Resources::Load<ServerSettings>("WrongType"), nullptr);
    EXPECT_EQ(Resources::Load<ServerSettings>("Missing"), nullptr);
    // Three nulls but two warnings: the unparsable file and the one with wrong types are reported,
    // while a missing file stays silent.
    EXPECT_EQ(capture.Count(), 2u);
}

// Follows one mapping counter through the cache: 1 after the first load and its twenty repeats, 2
// after a Json load, 3 after the first failed mapping and still 3 after its repeat. Files are
// rewritten along the way so that a second read would show in the values.
TEST_F(ResourcesTest, EachFileIsReadOncePerRunHoweverManyLoadIt) {
    int mappings = 0;
    auto load = [&mappings](std::string_view path, Resources::Keep keep) {
        return Resources::LoadConfig<ServerSettings>(
            path,
            [&mappings](const nlohmann::json& json) {
                // Counted before get() can throw, so failed mappings are included in the total.
                ++mappings;
                return std::optional<ServerSettings>(json.get<ServerSettings>());
            },
            keep);
    };
    // Kept mapped (as animators are): one read, one mapping, one shared object for every user.
    const auto first = load("ServerConfig", Resources::Keep::Mapped);
    ASSERT_NE(first, nullptr);
    Write("ServerConfig.json", R"({"apiUrl": "https://127.0.0.1/changed", "timeout": 1})");
    for (int user = 0; user < 20; ++user) {
        EXPECT_EQ(load("ServerConfig", Resources::Keep::Mapped), first);
    }
    EXPECT_EQ(mappings, 1);

    // Mapped on every load, from the text read the first time.
    const auto again = load("ServerConfig", Resources::Keep::Json);
    ASSERT_NE(again, nullptr);
    // A new object, but with the old 15 and not the rewritten 1, which tells a second mapping
    // apart from a second read.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->timeout, 15) << "the file was read again";
    EXPECT_EQ(mappings, 2);

    // A file that does not map is not mapped again when kept, and warns once.
    LogCapture capture;
    EXPECT_EQ(load("WrongType", Resources::Keep::Mapped), nullptr);
    EXPECT_EQ(load("WrongType", Resources::Keep::Mapped), nullptr);
    EXPECT_EQ(mappings, 3);
    EXPECT_EQ(capture.Count(), 1u);

    const auto english = Resources::Load<Engine::TextAsset>("Texts/EN");
    Write("Texts/EN.txt", "changed on disk");
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/EN"), english);

    // What no caller holds is forgotten on request, and a new root starts afresh.
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(load("ServerConfig", Resources::Keep::Mapped), first) << "still held here";
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/EN"), english);
    // Setting the same folder again still empties the cache, even though first and english are
    // held, so both files are now read with their rewritten content.
    Resources::SetRoot(root);
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/EN")->Text(), "changed on disk");
    EXPECT_EQ(load("ServerConfig", Resources::Keep::Mapped)->timeout, 1);
}

TEST_F(ResourcesTest, SpritesAndClipsByNameFromFilesOrRegistration) {
    const auto icon = Resources::Load<Engine::Sprite>("ChipIcons/ChipIcon_3");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name(), "ChipIcon_3");
    EXPECT_EQ(icon->Width(), 130);
    EXPECT_EQ(icon->Height(), 64);

    // Registration needs no file, and the given size is taken as it is. The listing below merges
    // registered and on-disk sprites in path order, so ChipIcon_1 comes before ChipIcon_3.
    Resources::RegisterSprite("ChipIcons/ChipIcon_1", 10, 20);
    const auto all = Resources::LoadAll<Engine::Sprite>("ChipIcons");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Path(), "ChipIcons/ChipIcon_1");
    EXPECT_EQ(all[0]->Size(), (Engine::Vector2{10, 20}));

    const auto click = Resources::Load<Engine::AudioClip>("Sounds/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Name(), "Click");
    Resources::RegisterAudioClip("Music/Menu", 95.5f);
    EXPECT_EQ(Resources::Load<Engine::AudioClip>("Music/Menu")->Length(), 95.5f);
}

TEST_F(ResourcesTest, SvgSpritesTakeTheirSizeFromTheRootTagAndARasterFileWins) {
    struct Case {
        const char* text;
        int width;
        int height;
    };
    // The 30.6 of the second case rounds to 31; that text also shows that single quotes, line
    // breaks inside the tag and an XML declaration are accepted. One unusable side is enough to
    // drop both: the height of 50 is not kept beside a width of 100%.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64" viewBox="0 0 96 64"></svg>)", 96, 64},
        {"<?xml version=\"1.0\"?>\n<svg\n  width='40px'\n  height='30.6px'>", 40, 31},
        // No pixel size on the root tag: the size is unknown, the sprite still loads.
        {R"(<svg viewBox="0 0 10 10"><rect stroke-width="3" width="5" height="5"/></svg>)", 0, 0},
        {R"(<svg width="100%" height="50"></svg>)", 0, 0},
        {R"(<svg width="-4" height="4"></svg>)", 0, 0},
        {R"(<svg width="12" height="9)", 0, 0},
        {"not a picture", 0, 0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = "Art/Case_" + std::to_string(i);
        // Each case gets a path of its own, since a repeated path would return the sprite cached
        // from the case before.
        Write(path + ".svg", cases[i].text);
        const auto sprite = Resources::Load<Engine::Sprite>(path);
        ASSERT_NE(sprite, nullptr) << cases[i].text;
        EXPECT_EQ(sprite->Width(), cases[i].width) << cases[i].text;
        EXPECT_EQ(sprite->Height(), cases[i].height) << cases[i].text;
    }

    // A raster file beside the source is the one measured, and the pair lists once.
    Write("ChipIcons/ChipIcon_3.svg", R"(<svg width="8" height="8"></svg>)");
    EXPECT_EQ(Resources::Load<Engine::Sprite>("ChipIcons/ChipIcon_3")->Width(), 130);
    const auto all = Resources::LoadAll<Engine::Sprite>("ChipIcons");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Width(), 130);
}

TEST_F(ResourcesTest, WithoutASettingTheRootIsTheBuildsResourcesFolder) {
    // An empty path stands for no setting. SetUp has already set a root, so this also shows that a
    // setting can be taken back.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), fs::path(ORNAVEL_DEFAULT_RESOURCES_DIR));
}

// Test component that notes, at the moment it wakes, whether its reference was already filled in
// and its panel active.
class Window : public Engine::Behaviour {
public:
    Engine::Ref<GameObject> panel;
    bool panelWiredAtAwake = false;
    int awakes = 0;

protected:
    void Awake() override {
        ++awakes;
        // The reference is tested first, so an unwired panel gives false and is not dereferenced.
        panelWiredAtAwake = panel && panel->IsActiveInHierarchy();
    }
};

// Adds nothing; it lets lookups by base type and by derived type give different answers.
class ErrorWindow : public Window {};

// A window template: root "<name>" with a Window (or ErrorWindow) and a child panel at (10, 20).
template <class T>
Template::Factory WindowFactory(const std::string& name) {
    // The name is captured by value because the factory is stored at registration and run later,
    // after the caller's string is gone.
    return [name] {
        GameObject* root = GameObject::Create(name);
        GameObject* panel = GameObject::Create("Panel", root);
        panel->GetTransform()->SetLocalPosition({10, 20, 0});
        // The reference is filled after AddComponent has returned. An Awake run inside that call
        // would find panel empty, so panelWiredAtAwake is true only if waking waits until the
        // factory has finished.
        root->AddComponent<T>()->panel = Engine::Ref<GameObject>(panel);
        return root;
    };
}

TEST_F(ResourcesTest, TemplatesBuildFreshTreesThatWakeWiredUnderTheirParent) {
    Resources::RegisterTemplate("Windows/ErrorWindow", WindowFactory<ErrorWindow>("ErrorWindow"));
    Resources::RegisterTemplate("Windows/BaseWindow", WindowFactory<Window>("BaseWindow"));
    GameObject* canvas = GameObject::Create("Canvas");
    // Offsets the parent so that the panel's world position depends on the whole chain: 100 + 0 +
    // 10 gives x = 110, and y stays 20.
    canvas->GetTransform()->SetLocalPosition({100, 0, 0});

    const auto source = Resources::Load<Template>("Windows/ErrorWindow");
    ASSERT_NE(source, nullptr);
    GameObject* first = Engine::Instantiate(*source, canvas);
    GameObject* second = source->Instantiate(canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->GetParent(), canvas);
    EXPECT_EQ(canvas->GetChild(1), second);
    const auto* window = first->GetComponent<ErrorWindow>();
    EXPECT_TRUE(window->panelWiredAtAwake);
    EXPECT_EQ(window->panel->GetParent(), first);
    EXPECT_EQ(window->panel->GetTransform()->Position(), (Engine::Vector3{110, 20, 0}));
    EXPECT_NE(second->GetComponent<ErrorWindow>()->panel.Get(), window->panel.Get());

    // The first template that is a Window, in path order: BaseWindow, then ErrorWindow.
    std::vector<std::string> found;
    for (const auto& t : Resources::LoadAll<Template>("Windows")) {
        // The two were registered in the opposite order, so the result shows sorting by path.
        // Asking for Window also matches ErrorWindow, because the lookup accepts derived types;
        // the reverse, checked last, gives null.
        if (t->GetComponent<Window>() != nullptr) {
            found.push_back(t->Name());
        }
    }
    EXPECT_EQ(found, (std::vector<std::string>{"BaseWindow", "ErrorWindow"}));
    EXPECT_EQ(Resources::Load<Template>("Windows/BaseWindow")->GetComponent<ErrorWindow>(), nullptr);
}

// A template answers component queries from one instance that it builds and keeps. That instance
// must stay asleep and hidden from searches, or its components would behave like live ones.
TEST_F(ResourcesTest, ATemplatesOwnComponentsAreReadFromOneCachedInactiveInstance) {
    Resources::RegisterTemplate("Windows/ErrorWindow", WindowFactory<ErrorWindow>("ErrorWindow"));
    const auto source = Resources::Load<Template>("Windows/ErrorWindow");
    ErrorWindow* cached = source->GetComponent<ErrorWindow>();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(source->GetComponent<ErrorWindow>(), cached);
    EXPECT_EQ(cached->awakes, 0);
    EXPECT_FALSE(cached->GetGameObject()->IsActiveInHierarchy());
    EXPECT_EQ(GameObject::FindObjectOfType<ErrorWindow>(true), nullptr);
    // Of leads from an object inside the cached tree, here the child panel and not the root, back
    // to the owning template.
    EXPECT_EQ(Template::Of(cached->panel.Get()), source.get());

    // Copying through the cached component gives the counterpart in a fresh, awake copy.
    GameObject* parent = GameObject::Create("Parent");
    ErrorWindow* copy = Engine::Instantiate(cached, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, cached);
    EXPECT_EQ(copy->awakes, 1);
    EXPECT_EQ(copy->GetGameObject()->GetParent(), parent);
    // A whole frame passes to show that the cached instance isn't woken later either.
    runner.Step();
    EXPECT_EQ(cached->awakes, 0);
}

TEST_F(ResourcesTest, InstantiatingWithoutAParentOrUnderADestroyedOneOrFromAnEmptyFactory) {
    Resources::RegisterTemplate("Windows/ErrorWindow", WindowFactory<ErrorWindow>("ErrorWindow"));
    // A factory may return null; Instantiate then gives null too, with a warning.
    Resources::RegisterTemplate("Broken/Empty", [] { return static_cast<GameObject*>(nullptr); });
    // Without a parent the copy goes into the scene being built, which the GetScene check below
    // confirms. The object is looked for only after a step, once the load has run.
    Engine::SceneManager::RegisterScene(
        1, "Start", [](Engine::Scene&) { Resources::Load<Template>("Windows/ErrorWindow")->Instantiate(); });
    Engine::SceneManager::LoadScene(1);
    runner.Step();
    GameObject* fromScene = GameObject::Find("ErrorWindow");
    ASSERT_NE(fromScene, nullptr);
    EXPECT_EQ(fromScene->GetScene()->Name(), "Start");
    EXPECT_EQ(fromScene->GetComponent<ErrorWindow>()->awakes, 1);

    LogCapture capture;
    GameObject* gone = GameObject::Create("Gone");
    // The object is destroyed, but its memory is released only at the end of a frame. No step runs
    // in between, so the pointer can still be passed as a parent, and Instantiate must refuse it.
    Engine::Destroy(gone);
    EXPECT_EQ(Resources::Load<Template>("Windows/ErrorWindow")->Instantiate(gone), nullptr);
    EXPECT_EQ(Resources::Load<Template>("Broken/Empty")->Instantiate(), nullptr);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_TRUE(Resources::UnloadUnusedAssets()->IsDone());
}

TEST_F(ResourcesTest, TemplateLookupsThatFindNothingAreToldToTheAttachedRecorders) {
    Resources::RegisterTemplate("Windows/ErrorWindow", WindowFactory<ErrorWindow>("ErrorWindow"));
    std::set<std::string> heardAfterReset;
    {
        // A recorder listens for as long as it exists. Two are alive at once here, and both must
        // hear the same misses.
        Engine::MissingTemplateRecorder recorder;
        Engine::MissingTemplateRecorder second;
        EXPECT_NE(Resources::Load<Template>("Windows/ErrorWindow"), nullptr);
        EXPECT_EQ(Resources::Load<Template>("Windows/Missing"), nullptr);
        // Asked twice on purpose: the paths form a set, so a repeated miss is held once.
        EXPECT_EQ(Resources::Load<Template>("Windows/Missing"), nullptr);
        {
            // Takes in the warning that a refused path writes. The recorders still get that path,
            // just as it was asked for.
            LogCapture capture;
            EXPECT_EQ(Resources::Load<Template>("../Windows/ErrorWindow"), nullptr);
        }
        // A folder listing is no lookup of one template.
        EXPECT_TRUE(Resources::LoadAll<Template>("Nothing").empty());
        const std::set<std::string> expected{"../Windows/ErrorWindow", "Windows/Missing"};
        EXPECT_EQ(recorder.Paths(), expected);
        EXPECT_EQ(second.Paths(), expected);
        recorder.Clear();
        EXPECT_TRUE(recorder.Paths().empty());
    }
    // Recorders that are gone hear nothing and leave nothing behind.
    EXPECT_EQ(Resources::Load<Template>("Windows/Other"), nullptr);
}

// Takes one recorder through found, missing, refused and unreadable assets, then through animation
// names that don't exist. Each kind is compared as a complete set, so a found asset reported by
// mistake would fail the test too.
TEST_F(ResourcesTest, OtherAssetsThatFindNothingAreToldToTheAttachedRecordersByKind) {
    using Kind = Engine::MissingAssetKind;
    Write("Skeletons/Chest.json", R"({"animations": [{"name": "open", "duration": 1.0}]})");
    Write("Animators/Window.json",
          R"({"layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}]}]})");
    Resources::RegisterSprite("Icons/Registered", 64, 64);
    Resources::RegisterAudioClip("Sounds/Registered", 1.0f);
    Engine::MissingAssetRecorder recorder;
    {
        LogCapture capture;
        // Found: on disk or registered.
        EXPECT_NE(Resources::Load<Engine::Sprite>("ChipIcons/ChipIcon_3"), nullptr);
        EXPECT_NE(Resources::Load<Engine::Sprite>("Icons/Registered"), nullptr);
        EXPECT_NE(Resources::Load<Engine::AudioClip>("Sounds/Click"), nullptr);
        EXPECT_NE(Resources::Load<Engine::AudioClip>("Sounds/Registered"), nullptr);
        // Missing, refused, or there but not loadable.
        EXPECT_EQ(Resources::Load<Engine::Sprite>("Icons/Gone"), nullptr);
        EXPECT_EQ(Resources::Load<Engine::Sprite>("../Icons/Gone"), nullptr);
        EXPECT_EQ(Resources::Load<Engine::AudioClip>("Sounds/Gone"), nullptr);
        EXPECT_EQ(Engine::SkeletonData::Load("Skeletons/Gone"), nullptr);
        EXPECT_EQ(Engine::SkeletonData::Load("Broken"), nullptr);
        EXPECT_EQ(Engine::AnimatorController::Load("Animators/Gone"), nullptr);

        // The object has the same name as the skeleton file, yet the expected entries differ: a
        // miss on the skeleton starts with "Skeletons/Chest", one on the animator with the
        // object's name alone.
        auto* object = GameObject::Create("Chest");
        auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
        skeleton->SetSkeletonData(Engine::SkeletonData::Load("Skeletons/Chest"));
        EXPECT_NE(skeleton->SetAnimation(0, "open", false), nullptr);
        EXPECT_EQ(skeleton->SetAnimation(0, "shake", false), nullptr);
        EXPECT_EQ(skeleton->AddAnimation(0, "glow", true, 0.0f), nullptr);

        auto* animator = object->AddComponent<Engine::Animator>();
        animator->SetController(Engine::AnimatorController::Load("Animators/Window"));
        // Idle is a state of the controller and must leave no entry; ShowAnimation is not, and is
        // recorded.
        animator->Play("Idle");
        animator->Play("ShowAnimation");
    }
    EXPECT_EQ(recorder.Names(Kind::Sprite), (std::set<std::string>{"../Icons/Gone", "Icons/Gone"}));
    EXPECT_EQ(recorder.Names(Kind::AudioClip), (std::set<std::string>{"Sounds/Gone"}));
    EXPECT_EQ(recorder.Names(Kind::Skeleton), (std::set<std::string>{"Broken", "Skeletons/Gone"}));
    // A skeleton without a name of its own is named by its path.
    EXPECT_EQ(recorder.Names(Kind::Animation),
              (std::set<std::string>{"Animators/Gone", "Chest/ShowAnimation", "Skeletons/Chest/glow",
                                     "Skeletons/Chest/shake"}));
    recorder.Clear();
    EXPECT_TRUE(recorder.Empty());
}

}  // namespace
}  // namespace EngineTest
