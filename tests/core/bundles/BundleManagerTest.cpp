// The bundle manager against a real HTTP(S) bundle server on loopback, through the real HTTP
// client pumped by the frame loop, with the download cache in a temporary data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/BundleBuilder.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "core/http/HttpService.h"
#include "platform/Files.h"
#include "support/FakeBundleServer.h"
#include "support/TestCertificates.h"

namespace BundleTest {
namespace {

using namespace std::chrono_literals;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleBuilder;
using Ornavel::Core::BundleManager;
using Ornavel::Core::Hash128;
using TestSupport::FakeBundleServer;
using TestSupport::LoopbackAnswer;
using TestSupport::LoopbackServer;
using RequestPtr = BundleManager::RequestPtr;

// The data type the tests ask GetAsset for. Its default speed of 0 differs from the speeds the
// tests publish (3, 7 and 9), so an object that was never filled cannot pass for one read from a
// bundle.
struct ShipData {
    int speed = 0;
};
// The JSON library finds this function by argument-dependent lookup, so it has to stay in the
// namespace of ShipData. A missing "speed" or a value of the wrong type throws here instead of
// leaving the 0 in place.
void from_json(const nlohmann::json& json, ShipData& data) {
    json.at("speed").get_to(data.speed);
}

// The content of one published version: texts, ship pictures and data, location pictures.
BundleBuilder::Output Publishable(int speed = 3) {
    // Speed is the only input, and it changes nothing but the bytes of ShipType_1_ShipData. Calls
    // with different speeds therefore give ship_types another hash while the bundle names stay the
    // same, which is how tests get a newer or a mismatching build.
    BundleBuilder builder;
    // In the EN text the doubled backslash puts a backslash and the letter n into the file, while
    // the last \n is a real line end. TextAssetFromABundleReachesLocalization expects the two
    // characters to come out as a line break.
    EXPECT_EQ(
        builder.AddBundle("localization/texts", {{"EN", AssetKind::Text, Bytes("hello ~ Hello\\nsailor\n")},
                                                 {"RU", AssetKind::Text, Bytes("hello ~ Privet\n")}}),
        std::nullopt);
    // The outline is 40 by 20, with unequal sides, so a swap of width and height would show up in
    // the test that reads both.
    EXPECT_EQ(builder.AddBundle("ship_types",
                                {{"ShipType_1_Outline", AssetKind::Sprite, Png(40, 20)},
                                 {"ShipType_1_ShipData", AssetKind::Data,
                                  Bytes("{\"speed\":" + std::to_string(speed) + "}")}},
                                {"localization/texts"}),
              std::nullopt);
    EXPECT_EQ(builder.AddBundle("location_types", {{"LocationType_1_Icon", AssetKind::Sprite, Png(8, 8)}}),
              std::nullopt);
    auto built = builder.Build();
    EXPECT_TRUE(built.output) << built.error;
    return std::move(*built.output);
}

// Every test gets its own data folder and server, so cached files and download counts start from
// nothing each time. The manager is reached through its Instance() and pointed at this test's
// server again in SetUp.
class BundleManagerTest : public ::testing::Test {
protected:
    // The scheme is a constructor argument because server_ is a member and already exists when
    // SetUp runs; a derived fixture can choose HTTPS only here.
    explicit BundleManagerTest(LoopbackServer::Scheme scheme = LoopbackServer::Scheme::Http)
        : server_(scheme) {}

    // The data path and the platform are set before the manager is first used, so that its cache
    // lands in the temporary folder and its platform folder is the "Android" one the tests ask the
    // server about.
    void SetUp() override {
        Engine::Application::SetPersistentDataPath(data_.Path().string());
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Publish(content_);
        manager_ = BundleManager::Instance();
        // The 3 is the content version. The manifest has no hash of its own to be asked for by, so
        // it is cached under Hash128::FromVersion(3), which the tests use to find its file.
        manager_->Init(server_.PlatformUrl(), 3, 10);
    }

    // The manifest is served under the platform name, next to the bundles. Publishing again
    // replaces what the server answers, but the manager keeps the manifest it holds until it
    // downloads one.
    void Publish(const BundleBuilder::Output& output) {
        server_.Serve(output.platform, output.manifest);
        for (const auto& bundle : output.bundles) {
            server_.Serve(bundle.name, bundle.bytes);
        }
    }

    // Steps frames, as the game would, until the request completes (real transfers take real
    // time, so the wait is by the wall clock, with a generous limit).
    void Await(const RequestPtr& request) {
        // The steady clock does not jump when the system time is set, so the 20 seconds are really
        // 20 seconds.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // The stepping is what makes progress: the HTTP client is pumped by the frame loop, so a
        // loop that only slept would run into the deadline. The short sleep leaves time to the
        // server and the transfer.
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            runner_.Step();
            std::this_thread::sleep_for(1ms);
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_TRUE(request->IsDone()) << "the download did not complete";
    }

    // A 200 is expected of a cached manifest too: the unload test comes through here a second time
    // while the manifest is still on the device.
    void DownloadManifest(bool force = false) {
        const RequestPtr request = manager_->DownloadAssetBundleManifest(force);
        Await(request);
        ASSERT_FALSE(request->IsError()) << request->ResponseMessage();
        ASSERT_EQ(request->ResponseCode(), 200);
        ASSERT_TRUE(manager_->AssetBundleManifest());
    }

    // The start-up's road: the manifest, then every bundle in manifest order by its hash.
    void DownloadEverything() {
        DownloadManifest();
        const auto manifest = manager_->AssetBundleManifest();
        // The names come in the order localization/texts, location_types, ship_types. Each
        // download is awaited before the next starts, so a failure is reported with the name of
        // its bundle.
        for (const std::string& name : manifest->GetAllAssetBundles()) {
            const RequestPtr request =
                manager_->DownloadAssetBundle(name, manifest->GetAssetBundleHash(name));
            Await(request);
            ASSERT_FALSE(request->IsError()) << name << ": " << request->ResponseMessage();
        }
    }

    // Looks at the folder itself and not through the manager, so it also sees stray files the
    // cache would not list, and it still works once the manager is destroyed.
    std::vector<std::string> CachedFiles() const { return FilesBelow(data_.Path() / "bundles"); }

    // Members are built in this order and destroyed in reverse, so the runner is there before the
    // server and the folder and outlives them both.
    Engine::HeadlessRunner runner_;
    TemporaryFolder data_;
    FakeBundleServer server_;
    // Built with speed 3 before SetUp publishes it. Tests take the expected hashes and bytes from
    // here, so it must stay what the server was first given.
    BundleBuilder::Output content_ = Publishable();
    // Not owned by the fixture, which never deletes it. Once a test has destroyed the manager's
    // game object, this pointer must not be used again.
    BundleManager* manager_ = nullptr;
    LogLines log_;
};

TEST_F(BundleManagerTest, ManifestComesFromTheCacheWhileTheVersionIsUnchanged) {
    EXPECT_EQ(manager_->BaseURL(), server_.PlatformUrl());
    DownloadManifest();
    // The server's counts are never reset within a test, so they add up: 1 here, still 1 after the
    // cached answer, 2 after the forced one and 3 after the version change.
    EXPECT_EQ(server_.DownloadsOf("Android"), 1u);
    EXPECT_EQ(manager_->AssetBundleManifest()->GetAllAssetBundles(),
              (std::vector<std::string>{"localization/texts", "location_types", "ship_types"}));
    EXPECT_EQ(manager_->AssetBundleManifest()->GetAssetBundleHash("ship_types"),
              content_.Find("ship_types")->hash);

    // Unchanged version: served from the device cache at once, no transfer.
    const RequestPtr cached = manager_->DownloadAssetBundleManifest(false);
    // Checked without Await on purpose: a cache hit has to be complete when the call returns,
    // before any frame has run.
    EXPECT_TRUE(cached->IsDone());
    EXPECT_FALSE(cached->IsError());
    EXPECT_EQ(server_.DownloadsOf("Android"), 1u);

    // Forced: every cached manifest is dropped and it is fetched again.
    DownloadManifest(true);
    EXPECT_EQ(server_.DownloadsOf("Android"), 2u);

    // A new content version moves the manifest to a new cache place and drops the old one.
    manager_->Init(server_.PlatformUrl(), 4, 10);
    DownloadManifest();
    EXPECT_EQ(server_.DownloadsOf("Android"), 3u);
    const auto versions = manager_->Cache().CachedVersions("Android");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0], Hash128::FromVersion(4));
}

TEST_F(BundleManagerTest, CachedCopyThatFailsItsCheckIsDeletedAndFetchedAgain) {
    DownloadEverything();
    ASSERT_EQ(server_.DownloadsOf("ship_types"), 1u);
    // Paths are asked from the cache because the file names on disk are hashed and cannot be
    // spelled out here.
    const auto shipFile = manager_->Cache().PathFor("ship_types", content_.Find("ship_types")->hash);
    const auto manifestFile = manager_->Cache().PathFor("Android", Hash128::FromVersion(3));
    ASSERT_TRUE(Platform::Files::WriteAtomically(shipFile, std::string_view("damaged on the device")));
    ASSERT_TRUE(Platform::Files::WriteAtomically(manifestFile, std::string_view("damaged on the device")));
    // With the bundles and the manifest gone from memory, the second round has to go back to the
    // damaged files.
    manager_->UnloadAll(true);

    DownloadEverything();
    EXPECT_EQ(server_.DownloadsOf("Android"), 2u);
    EXPECT_EQ(server_.DownloadsOf("ship_types"), 2u);
    EXPECT_EQ(server_.DownloadsOf("location_types"), 1u) << "an intact copy is still used";
    // The path depends on the bundle name and hash, and neither has changed, so the fresh copy
    // must sit in the same place as the damaged one.
    EXPECT_EQ(Platform::Files::ReadBytes(shipFile), content_.Find("ship_types")->bytes);
    ASSERT_TRUE(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData"));
}

TEST_F(BundleManagerTest, LoadedBundlesHandOutTheirAssets) {
    DownloadEverything();
    EXPECT_EQ(manager_->LoadedBundleNames(),
              (std::vector<std::string>{"localization/texts", "location_types", "ship_types"}));
    const auto outline = manager_->GetAsset<Engine::Sprite>("ship_types", "ShipType_1_Outline");
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->Width(), 40);
    EXPECT_EQ(outline->Height(), 20);
    // The same asset name is asked for as another type. Comparing with the original PNG shows that
    // the encoded bytes come through the bundle unchanged.
    const auto texture = manager_->GetAsset<Engine::Texture2D>("ship_types", "ShipType_1_Outline");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Encoded(), Png(40, 20));
    ASSERT_TRUE(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData"));
    EXPECT_EQ(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData")->speed, 3);
    // An unknown asset in a loaded bundle and any asset of a bundle that was never loaded both
    // give an empty result; callers have to test it before use.
    EXPECT_FALSE(manager_->GetAsset<Engine::Sprite>("ship_types", "ShipType_2_Outline"));
    EXPECT_FALSE(manager_->GetAsset<Engine::Sprite>("skin_types/group_0", "SkinType_1_Skin"));

    // The cache holds one file per bundle, under hashed names only.
    const auto files = CachedFiles();
    // Three bundles and the manifest make four files.
    EXPECT_EQ(files.size(), 4u);
    for (const std::string& file : files) {
        EXPECT_EQ(file.find("ship"), std::string::npos) << file;
        EXPECT_EQ(file.find("Android"), std::string::npos) << file;
    }
}

TEST_F(BundleManagerTest, SameBundleDownloadedTwiceKeepsTheFirst) {
    DownloadEverything();
    const auto first = manager_->GetAssetBundle("ship_types");
    ASSERT_TRUE(first);

    // The same hash again: served from the cache, the loaded bundle unchanged.
    const RequestPtr again = manager_->DownloadAssetBundle("ship_types", content_.Find("ship_types")->hash);
    Await(again);
    EXPECT_FALSE(again->IsError());
    EXPECT_EQ(server_.DownloadsOf("ship_types"), 1u);
    EXPECT_EQ(manager_->GetAssetBundle("ship_types"), first);

    // A newer build of it under its new hash: fetched and cached, yet the first stays loaded.
    const BundleBuilder::Output newer = Publishable(9);
    Publish(newer);
    const RequestPtr update = manager_->DownloadAssetBundle("ship_types", newer.Find("ship_types")->hash);
    Await(update);
    EXPECT_FALSE(update->IsError()) << update->ResponseMessage();
    EXPECT_EQ(server_.DownloadsOf("ship_types"), 2u);
    // The request succeeds although its content is not put to use: memory keeps speed 3 while the
    // disk now holds only the build with speed 9. The two differ until the bundle is unloaded.
    EXPECT_EQ(manager_->GetAssetBundle("ship_types"), first);
    EXPECT_EQ(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData")->speed, 3);
    const auto versions = manager_->Cache().CachedVersions("ship_types");
    ASSERT_EQ(versions.size(), 1u) << "the older cached version is dropped";
    EXPECT_EQ(versions[0], newer.Find("ship_types")->hash);
}

TEST_F(BundleManagerTest, UnloadAllThenGetAssetGivesNothingUntilDownloadedAgain) {
    DownloadEverything();
    // Held across both unload calls below, the single one with false and the full one with true,
    // and read again after them.
    const auto held = manager_->GetAsset<Engine::Sprite>("location_types", "LocationType_1_Icon");
    ASSERT_TRUE(held);

    manager_->Unload("location_types", false);
    EXPECT_FALSE(manager_->GetAsset<Engine::Sprite>("location_types", "LocationType_1_Icon"));
    EXPECT_TRUE(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData"));

    manager_->UnloadAll(true);
    EXPECT_FALSE(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData"));
    EXPECT_FALSE(manager_->GetAsset<Engine::TextAsset>("localization/texts", "EN"));
    EXPECT_FALSE(manager_->GetAssetBundle("ship_types"));
    EXPECT_TRUE(manager_->LoadedBundleNames().empty());
    // The manifest goes together with the bundles, so a reload has to start from the manifest
    // again, as DownloadEverything does.
    EXPECT_FALSE(manager_->AssetBundleManifest());
    EXPECT_EQ(held->Width(), 8) << "an asset already taken stays valid";

    DownloadEverything();
    EXPECT_TRUE(manager_->GetAsset<ShipData>("ship_types", "ShipType_1_ShipData"));
    EXPECT_EQ(server_.DownloadsOf("ship_types"), 1u) << "downloaded again from the device cache";
}

TEST_F(BundleManagerTest, FailedDownloadFailsWithTheHttpStatusAndCachesNothing) {
    // Fetched first so that exactly one file is cached, which the count after the loop relies on.
    DownloadManifest();
    const Hash128 hash = content_.Find("ship_types")->hash;
    // The 5000 bytes announce a good reply that is then cut off. The expected code is 0 and not
    // 200: a status line without its whole body does not count as an answer.
    LoopbackAnswer dropped = LoopbackAnswer::Reply(200, std::string(5000, 'x'));
    dropped.dropConnection = true;
    struct Case {
        const char* what;
        LoopbackAnswer answer;
        int code;
    };
    const Case cases[] = {
        {"not found", LoopbackAnswer::Reply(404, "missing"), 404},
        {"server error", LoopbackAnswer::Reply(500, "oops"), 500},
        {"unavailable", LoopbackAnswer::Reply(503, "later"), 503},
        {"forbidden", LoopbackAnswer::Reply(403, "no"), 403},
        {"connection dropped after a 200 status line", dropped, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A queued answer is used for one request only. The bundle published in SetUp stays behind
        // it, so the retry after the loop gets the real bytes without publishing again.
        server_.QueueAnswer("ship_types", c.answer);
        const RequestPtr request = manager_->DownloadAssetBundle("ship_types", hash);
        Await(request);
        EXPECT_TRUE(request->IsError());
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_FALSE(request->ResponseMessage().empty());
        EXPECT_FALSE(manager_->GetAssetBundle("ship_types"));
        EXPECT_TRUE(manager_->Cache().CachedVersions("ship_types").empty());
    }
    EXPECT_EQ(CachedFiles().size(), 1u) << "only the manifest is cached";

    // Retrying, as the start-up does after its error window, succeeds once the server answers.
    const RequestPtr retry = manager_->DownloadAssetBundle("ship_types", hash);
    Await(retry);
    EXPECT_FALSE(retry->IsError());
    EXPECT_TRUE(manager_->GetAssetBundle("ship_types"));
}

TEST_F(BundleManagerTest, TransferWithoutAnyReplyFailsWithZero) {
    // Nothing listens on this server's port once it is gone; no reply, so no status.
    std::string url;
    {
        // The server lives only for this block. It gives a real loopback address, and its port is
        // closed by the time the manager is pointed at it.
        FakeBundleServer gone;
        url = gone.PlatformUrl();
    }
    manager_->Init(url, 3, 10);
    const RequestPtr refused = manager_->DownloadAssetBundleManifest(false);
    Await(refused);
    EXPECT_TRUE(refused->IsError());
    EXPECT_EQ(refused->ResponseCode(), 0);
    EXPECT_FALSE(refused->ResponseMessage().empty());

    // A name that never resolves (a reserved .invalid name, looked up once).
    manager_->Init("http://bundles.ornavel.invalid/Android/", 3, 10);
    // No manifest was ever downloaded in this test. The hash comes from the caller, so a bundle
    // request gets as far as the name lookup without one.
    const RequestPtr unresolved =
        manager_->DownloadAssetBundle("ship_types", content_.Find("ship_types")->hash);
    Await(unresolved);
    EXPECT_TRUE(unresolved->IsError());
    EXPECT_EQ(unresolved->ResponseCode(), 0);
    EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(BundleManagerTest, HashMismatchIsRefusedAndNothingIsCached) {
    DownloadManifest();
    // The server hands out another well-formed build of the bundle than the manifest names.
    const BundleBuilder::Output other = Publishable(7);
    // Only the bundle is replaced, not the manifest: the bytes have speed 7 while the hash asked
    // for belongs to the build with speed 3.
    server_.Serve("ship_types", other.Find("ship_types")->bytes);
    const RequestPtr request = manager_->DownloadAssetBundle("ship_types", content_.Find("ship_types")->hash);
    Await(request);
    EXPECT_TRUE(request->IsError());
    // The server did answer, but a failure found after the transfer is reported with code 0, so
    // the message is what tells it from a lost connection.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->ResponseMessage().find("hash mismatch"), std::string::npos)
        << request->ResponseMessage();
    EXPECT_FALSE(manager_->GetAssetBundle("ship_types"));
    EXPECT_TRUE(manager_->Cache().CachedVersions("ship_types").empty());
    EXPECT_EQ(CachedFiles().size(), 1u) << "no download is left behind";

    // Bytes whose hash the manifest names but that are no bundle, or another bundle's file.
    const std::vector<std::uint8_t> junk = Bytes("<html>maintenance</html>");
    const auto locations = content_.Find("location_types")->bytes;
    for (const auto* bytes : {&junk, &locations}) {
        server_.Serve("ship_types", *bytes);
        // The hash is taken from the very bytes being served, so the hash check passes and the
        // refusal has to come from reading the file or from the bundle name inside it.
        const RequestPtr unreadable = manager_->DownloadAssetBundle("ship_types", Hash128::Of(*bytes));
        Await(unreadable);
        EXPECT_TRUE(unreadable->IsError());
        EXPECT_EQ(unreadable->ResponseCode(), 0);
        EXPECT_FALSE(manager_->GetAssetBundle("ship_types"));
        EXPECT_TRUE(manager_->Cache().CachedVersions("ship_types").empty());
    }
}

TEST_F(BundleManagerTest, BadNamesAreRefusedAtOnceWithoutATransfer) {
    DownloadManifest();
    // Forgets the manifest request, so that the empty list at the end speaks only of the names
    // below.
    server_.ClearRequests();
    const Hash128 hash = content_.Find("ship_types")->hash;
    // The names cover climbing out of the folder, absolute paths, a whole URL, a query, a
    // fragment, capitals, an empty name, an empty path part and a space. None of them may reach a
    // URL or a file path.
    for (const char* name :
         {"../Android", "/etc/passwd", "ship_types/../../x", "https://elsewhere.invalid/b",
          "ship_types?download=1", "ship_types#top", "Ship_Types", "", "a//b", "ship types"}) {
        SCOPED_TRACE(name);
        const RequestPtr request = manager_->DownloadAssetBundle(name, hash);
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsError());
        EXPECT_EQ(request->ResponseCode(), 0);
    }
    // A good name is not enough: a default-constructed hash is refused as well, since there would
    // be nothing to check the download against.
    const RequestPtr noHash = manager_->DownloadAssetBundle("ship_types", Hash128{});
    EXPECT_TRUE(noHash->IsError());
    // Gives a request sent by mistake a few frames to leave before the server's list is checked.
    runner_.RunFrames(3);
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_EQ(CachedFiles().size(), 1u);
    EXPECT_TRUE(manager_->LoadedBundleNames().empty());
}

TEST_F(BundleManagerTest, ManifestWithABadNameKeepsTheOtherBundles) {
    const Hash128 shipTypes = content_.Find("ship_types")->hash;
    // The nested braces follow the JSON library's rule: a list of pairs that each start with a
    // string becomes an object, other lists become arrays. Here "bundles" becomes an array of two
    // objects, the first with a name that climbs out of the folder.
    nlohmann::json manifest = {{"format", 1},
                               {"bundles",
                                {{{"name", "../../outside"}, {"hash", "0123456789abcdef0123456789abcdef"}},
                                 {{"name", "ship_types"}, {"hash", shipTypes.ToString()}}}}};
    const std::string text = manifest.dump();
    // The manifest travels as a bundle file itself: it is named after the platform and holds one
    // data asset, "assetbundlemanifest", with the JSON text.
    server_.Serve("Android", Ornavel::Core::AssetBundleFile::Encode(
                                 "Android", {{"assetbundlemanifest", AssetKind::Data, Bytes(text)}}));
    const RequestPtr request = manager_->DownloadAssetBundleManifest(false);
    Await(request);
    ASSERT_FALSE(request->IsError()) << request->ResponseMessage();
    ASSERT_TRUE(manager_->AssetBundleManifest());
    EXPECT_EQ(manager_->AssetBundleManifest()->GetAllAssetBundles(),
              (std::vector<std::string>{"ship_types"}));
    EXPECT_EQ(log_.Containing("dropped"), 1u);
    EXPECT_EQ(log_.Containing("outside"), 0u) << "the refused name is not logged";

    // The entry that was kept must still be usable, so its bundle is downloaded by the hash from
    // the handmade manifest.
    const RequestPtr bundle = manager_->DownloadAssetBundle("ship_types", shipTypes);
    Await(bundle);
    EXPECT_FALSE(bundle->IsError()) << bundle->ResponseMessage();
    EXPECT_TRUE(manager_->GetAssetBundle("ship_types"));
}

TEST_F(BundleManagerTest, TextAssetFromABundleReachesLocalization) {
    DownloadEverything();
    const auto texts = manager_->GetAsset<Engine::TextAsset>("localization/texts", "EN");
    ASSERT_TRUE(texts);
    auto* localization = Ornavel::Core::Localization::Instance();
    // The EN line is "hello ~ Hello\nsailor" with the line break still written as two characters.
    // Localization takes "hello" as the key and turns the two characters into a real break.
    localization->SetLanguage("EN", texts->Text());
    EXPECT_EQ(localization->Language(), "EN");
    EXPECT_EQ(localization->Get("hello"), "Hello\nsailor");
}

TEST_F(BundleManagerTest, DownloadInFlightWhenTheManagerGoesFailsAndLeavesNoFile) {
    DownloadManifest();
    // The delayed body is the genuine bundle, so nothing but the loss of the manager can make this
    // request fail.
    LoopbackAnswer slow = LoopbackAnswer::Reply(200, std::string(content_.Find("ship_types")->bytes.begin(),
                                                                 content_.Find("ship_types")->bytes.end()));
    // Three seconds are far longer than the two frames run below, which keeps the transfer open
    // when the manager is destroyed.
    slow.delay = 3s;
    server_.QueueAnswer("ship_types", slow);
    const RequestPtr request = manager_->DownloadAssetBundle("ship_types", content_.Find("ship_types")->hash);
    runner_.RunFrames(2);
    ASSERT_FALSE(request->IsDone());
    Engine::Object::Destroy(manager_->GetGameObject());
    // The frame after Destroy lets the destruction take place. The test's own pointer keeps the
    // request alive beyond the manager, so whoever waits on it sees a failure instead of waiting
    // forever.
    runner_.RunFrames(1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(CachedFiles().size(), 1u);
}

// A finished download is read when the pump delivers it, at the start of the frame its transfer
// finished in, so the routines of that frame (the boot's bundle step) already see it done.
TEST_F(BundleManagerTest, ADownloadIsDoneWhenThePumpDeliversItsTransfer) {
    const RequestPtr request = manager_->DownloadAssetBundleManifest(false);
    // The handle of the transfer beneath the request. Watching both separately shows whether the
    // request is finished in the same frame as its transfer.
    const Platform::HttpHandle transfer = request->Transfer();
    ASSERT_NE(transfer, nullptr);
    bool delivered = false;
    bool doneThen = false;
    // Runs after the HTTP pump, which the download's send registered.
    const auto hook = Engine::Loop::AddFrameStartHook([&] {
        // Only the first frame with a finished transfer is recorded. Later frames would see the
        // request done in any case and would hide a delay.
        if (!delivered && transfer->IsDone()) {
            delivered = true;
            doneThen = request->IsDone();
        }
    });
    Await(request);
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    Engine::Loop::RemoveFrameStartHook(hook);
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(doneThen);
    EXPECT_FALSE(request->IsError()) << request->ResponseMessage();
    EXPECT_TRUE(manager_->AssetBundleManifest());
}

TEST_F(BundleManagerTest, InfoCollectionListsBundleSizes) {
    // The list is a plain JSON file and not a bundle, so its answer is set by path on the
    // underlying server.
    server_.Server().SetAnswer(
        "/Android/info.json",
        LoopbackAnswer::Reply(200, R"({"items":[{"name":"ship_types","size":1234},{"name":"x","size":5}]})",
                              {{"Connection", "close"}}));
    const RequestPtr request = manager_->DownloadBundleInfoCollection();
    Await(request);
    ASSERT_FALSE(request->IsError()) << request->ResponseMessage();
    ASSERT_TRUE(manager_->BundleInfoCollection());
    ASSERT_EQ(manager_->BundleInfoCollection()->items.size(), 2u);
    EXPECT_EQ(manager_->BundleInfoCollection()->items[0].name, "ship_types");
    EXPECT_EQ(manager_->BundleInfoCollection()->items[0].size, 1234);

    // This entry has no name, and its size is text instead of a number. The server still says 200,
    // so the code 0 below comes from reading the list.
    server_.Server().SetAnswer(
        "/Android/info.json",
        LoopbackAnswer::Reply(200, R"({"items":[{"size":"big"}]})", {{"Connection", "close"}}));
    const RequestPtr broken = manager_->DownloadBundleInfoCollection();
    Await(broken);
    EXPECT_TRUE(broken->IsError());
    EXPECT_EQ(broken->ResponseCode(), 0);
    EXPECT_EQ(manager_->BundleInfoCollection()->items.size(), 2u) << "a broken list keeps the last good one";
}

TEST_F(BundleManagerTest, PlatformFoldersVariantNamesAndCacheHashKeys) {
    // An empty folder marks a platform for which no bundles are published.
    struct Case {
        Engine::RuntimePlatform platform;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {Engine::RuntimePlatform::Android, "Android"},
        {Engine::RuntimePlatform::IPhonePlayer, "iOS"},
        {Engine::RuntimePlatform::OSXPlayer, "OSX"},
        {Engine::RuntimePlatform::WindowsPlayer, "Windows"},
        {Engine::RuntimePlatform::LinuxPlayer, std::nullopt},
    };
    for (const Case& c : cases) {
        Engine::Application::SetPlatform(c.platform);
        EXPECT_EQ(BundleManager::GetPlatformName(), c.folder);
    }
    // Of the five platforms only Linux has no folder, hence one line. The loop ends on Linux, and
    // the request below depends on that platform still being set.
    EXPECT_EQ(log_.Containing("not processed"), 1u);
    const RequestPtr noFolder = manager_->DownloadAssetBundleManifest(false);
    EXPECT_TRUE(noFolder->IsDone());
    EXPECT_TRUE(noFolder->IsError());
    // The platform is a global setting, so it is put back before the rest of the test goes on.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);

    manager_->SetAssetBundleVariantName("ship_types", "hd");
    // This name already contains a dot, so the variant is not appended: "ship_types" becomes
    // "ship_types.hd", but "a.b" stays "a.b". A bundle without a variant keeps its plain name.
    manager_->SetAssetBundleVariantName("a.b", "hd");
    EXPECT_EQ(manager_->GetAssetBundleVariantName("ship_types"), "ship_types.hd");
    EXPECT_EQ(manager_->GetAssetBundleVariantName("a.b"), "a.b");
    EXPECT_EQ(manager_->GetAssetBundleVariantName("location_types"), "location_types");

    TemporaryFolder preferences;
    ASSERT_TRUE(Ornavel::Core::Preferences::Open(preferences.Path()));
    EXPECT_FALSE(manager_->GetAssetBundleCacheHash("ship_types").IsValid());
    manager_->SetAssetBundleCacheHash("ship_types", content_.Find("ship_types")->hash);
    // The key is the prefix followed by the bundle name, and the hash is stored as text. The
    // spelling "cash" is part of the key: with another spelling, hashes already stored would no
    // longer be found.
    EXPECT_EQ(Ornavel::Core::Preferences::Store().GetString("asset_bundle_cash_hash_ship_types"),
              content_.Find("ship_types")->hash.ToString());
    EXPECT_EQ(manager_->GetAssetBundleCacheHash("ship_types"), content_.Find("ship_types")->hash);
    // Detaches the store before its temporary folder is removed at the end of the test, so later
    // code does not go on using it.
    Ornavel::Core::Preferences::SetStore(nullptr);
}

// Runs the same fixture against an HTTPS server that uses the shared test certificates.
class BundleManagerHttpsTest : public BundleManagerTest {
protected:
    BundleManagerHttpsTest() : BundleManagerTest(LoopbackServer::Scheme::Https) {}
    void SetUp() override {
        // The test authority has to be known to the client before any transfer starts. If this
        // fails, the ASSERT leaves SetUp and the test body is not run.
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        BundleManagerTest::SetUp();
    }
};

TEST_F(BundleManagerHttpsTest, WholeRoadOverHttpsWithCertificateValidation) {
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(server_.BundleUrl().rfind("https://", 0), 0u);
    DownloadEverything();
    EXPECT_TRUE(manager_->GetAsset<Engine::TextAsset>("localization/texts", "RU"));

    // A server whose certificate no trusted authority signed is refused; no status arrives.
    TestSupport::TestCertificates stranger;
    LoopbackServer untrusted(LoopbackServer::Scheme::Https, stranger);
    // Version 5 has not been cached here. A version already on the device could be answered from
    // there, and the certificate would never be looked at.
    manager_->Init(untrusted.BaseUrl() + "/Android/", 5, 10);
    const RequestPtr refused = manager_->DownloadAssetBundleManifest(false);
    Await(refused);
    EXPECT_TRUE(refused->IsError());
    EXPECT_EQ(refused->ResponseCode(), 0);
    // The handshake fails before any HTTP request is sent, so the server has none to count.
    EXPECT_EQ(untrusted.RequestCount(), 0u);
}

}  // namespace
}  // namespace BundleTest
