// The bundle step of the boot against a bundle server on loopback: which bundles of the manifest
// this player needs, their download in manifest order, and a failed download retried behind its
// window while the bar holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/boot/AppSettings.h"
#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/AssetBundleManifest.h"
#include "core/bundles/BundleBuilder.h"
#include "core/bundles/BundleManager.h"
#include "data/DataExtensions.h"
#include "engine/scene/GameObject.h"
#include "network/response/Product.h"
#include "start/PreloaderView.h"
#include "start/StartStepFixture.h"
#include "support/FakeBundleServer.h"

namespace StartTest {
namespace {

using Ornavel::Core::AppSettings;
using Ornavel::Core::AssetKind;
using Ornavel::Core::BundleBuilder;
using Ornavel::Core::BundleManager;

// The bytes are copied from the string without a terminating zero, so the asset holds exactly the
// characters given.
Ornavel::Core::BundleAsset Text(std::string name, std::string text) {
    return {std::move(name), AssetKind::Text, std::vector<std::uint8_t>(text.begin(), text.end())};
}

// Adds to the boot step fixture a loopback bundle server and a preloader view, so a test can
// compare three things after a run: what was requested, what BundleManager holds and where the bar
// stands.
class StartBundles : public StartSteps {
protected:
    // The base SetUp has to run first, because steps_ is used here. BundleManager is reached
    // through a shared Instance(), so bundles left by an earlier test are unloaded before it is
    // pointed at this fixture's server; otherwise they could show up in LoadedBundleNames().
    void SetUp() override {
        StartSteps::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Preloader");
        object->SetActive(false);
        preloader_ = object->AddComponent<Ornavel::Start::PreloaderView>();
        preloader_->SetQueryCount(StartController::QUERY_COUNT);
        steps_->SetViews(nullptr, preloader_, nullptr);
        BundleManager::Instance()->UnloadAll(true);
        BundleManager::Instance()->Init(bundles_.PlatformUrl(), 1, 120);
    }

    // Publishes one small bundle per name, each new version with other content, so nothing of an
    // earlier one comes from the download cache.
    void Publish(const std::vector<std::string>& names) {
        BundleBuilder builder;
        // The number goes into the text of every bundle: ship_types holds "key ~ ship_types 1"
        // after the first call and "key ~ ship_types 2" after the second. Cases that share a
        // bundle name therefore still cause a real download.
        ++version_;
        for (const std::string& name : names) {
            ASSERT_EQ(builder.AddBundle(
                          name, {Text("EN", "key ~ " + name + " " + std::to_string(version_) + "\n")}),
                      std::nullopt);
        }
        auto built = builder.Build();
        ASSERT_TRUE(built.output) << built.error;
        // The manifest is served under the platform name, beside the bundles, which is why
        // Downloads() lists that name as well.
        bundles_.Serve(built.output->platform, built.output->manifest);
        for (const auto& bundle : built.output->bundles) {
            bundles_.Serve(bundle.name, bundle.bytes);
        }
    }

    // Special offers by id: a current one and one in its last chance (ended), or neither.
    static void SetSpecialProducts(std::optional<int> current, std::optional<int> lastChance) {
        std::vector<Ornavel::Network::Response::Product> records;
        if (current) {
            records.push_back(
                {.id = *current, .is_donate = true, .group_id = 10, .date_end = "2099-01-01 00:00:00"});
        }
        if (lastChance) {
            records.push_back(
                {.id = *lastChance, .is_donate = true, .group_id = 10, .date_end = "2001-01-01 00:00:00"});
        }
        Data().SetProducts(Ornavel::DataExtensions::ToProducts(records));
    }

    // The bundle names asked for, in order, after the manifest.
    std::vector<std::string> Downloads() const {
        std::vector<std::string> names;
        for (const auto& request : bundles_.Requests()) {
            const std::string prefix = "/" + bundles_.Platform() + "/";
            if (request.path.starts_with(prefix)) {
                names.push_back(request.path.substr(prefix.size()));
            }
        }
        return names;
    }

    TestSupport::FakeBundleServer bundles_;
    Ornavel::Start::PreloaderView* preloader_ = nullptr;
    int version_ = 0;
};

TEST_F(StartBundles, OnlyTheLanguageTextsAndCurrentOffersOfTheManifestAreLoaded) {
    struct Case {
        const char* name;
        const char* language;
        std::optional<int> special, lastChance;
        std::vector<std::string> manifest;
        // The expected subset of manifest, in the same order; it is compared with both the
        // downloads and the loaded names.
        std::vector<std::string> loaded;
    };
    // The ids 12 and 120 share a beginning, so a match by prefix would wrongly load
    // special_product_120 for offer 12.
    const std::vector<std::string> offers = {"products/special_product_12", "products/special_product_120",
                                             "products/special_product_7", "ship_types"};
    const Case cases[] = {
        {"RU",
         "RU",
         std::nullopt,
         std::nullopt,
         {"localization/en", "localization/ru", "localization/texts", "ship_types"},
         {"localization/ru", "localization/texts", "ship_types"}},
        {"special 12", "EN", 12, std::nullopt, offers, {"products/special_product_12", "ship_types"}},
        {"last chance 7", "EN", std::nullopt, 7, offers, {"products/special_product_7", "ship_types"}},
        {"no offer current", "EN", std::nullopt, std::nullopt, offers, {"ship_types"}},
        {"nothing needed",
         "EN",
         std::nullopt,
         std::nullopt,
         {"localization/ru", "products/special_product_3"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BundleManager::Instance()->UnloadAll(true);
        Publish(c.manifest);
        AppSettings::SetLanguage(c.language);
        SetSpecialProducts(c.special, c.lastChance);
        bundles_.ClearRequests();
        // No finished load can leave -1 here, so the count of 0 in the last case shows that the
        // step set it itself.
        preloader_->SetBundleCount(-1);
        // Puts the query part of the bar at its full count again, since the case before may have
        // left the bar at 1.0.
        preloader_->SetQueryProgress(StartController::QUERY_COUNT);
        calls_.clear();

        ASSERT_TRUE(Run(steps_->LoadAssetBundles(true, Success(), Error())));

        EXPECT_EQ(calls_, std::vector<std::string>{"success"});
        std::vector<std::string> expected = {bundles_.Platform()};
        expected.insert(expected.end(), c.loaded.begin(), c.loaded.end());
        EXPECT_EQ(Downloads(), expected);
        EXPECT_EQ(BundleManager::Instance()->LoadedBundleNames(), c.loaded);
        EXPECT_EQ(preloader_->BundleCount(), static_cast<int>(c.loaded.size()));
        // With nothing to download the bar stays at the half that the queries fill; otherwise the
        // bundles fill the other half.
        EXPECT_FLOAT_EQ(preloader_->CurrProgress(), c.loaded.empty() ? 0.5f : 1.0f);
    }
}

TEST_F(StartBundles, AFailedBundleIsRetriedBehindItsWindowAndTheBarHolds) {
    const std::vector<std::string> names = {"b1", "b2", "b3", "b4", "b5"};
    Publish(names);
    // One 503 is queued, so the first request for b3 fails and the repeat gets the bundle
    // published above.
    bundles_.QueueAnswer("b3", TestSupport::LoopbackAnswer::Reply(503, "busy"));
    AppSettings::SetLanguage("EN");
    SetSpecialProducts(std::nullopt, std::nullopt);
    caller_->done = false;
    // Started without waiting for its end, because the step cannot finish until the button of the
    // error window is clicked below.
    caller_->Run(steps_->LoadAssetBundles(false, Success(), Error()));

    ASSERT_TRUE(RunUntil([&] { return AnyActive(ErrorWindow()); }));
    EXPECT_EQ(BundleManager::Instance()->LoadedBundleNames(), (std::vector<std::string>{"b1", "b2"}));
    // Two of five bundles are in: 0.5 + 0.5 * 2 / 5 = 0.7.
    EXPECT_FLOAT_EQ(preloader_->CurrProgress(), 0.7f);
    ASSERT_EQ(calls_.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message is left open.
    EXPECT_EQ(calls_[0].rfind("error 503 503 ", 0), 0u) << calls_[0];
    EXPECT_FALSE(ErrorWindow()->OkButton()->IsInteractable()) << "the repeat is locked at first";
    ASSERT_TRUE(RunUntil([&] { return ErrorWindow()->OkButton()->IsInteractable(); }));
    // Still one request after the lock has run out: the repeat waits for the click and does not
    // start by itself.
    EXPECT_EQ(bundles_.DownloadsOf("b3"), 1u);
    EXPECT_FLOAT_EQ(preloader_->CurrProgress(), 0.7f);
    ErrorWindow()->OkButton()->Click();

    ASSERT_TRUE(RunUntil([&] { return caller_->done; }));
    EXPECT_EQ(calls_.back(), "success");
    // The retry resumes at b3. The manifest, b1 and b2 are not fetched a second time.
    EXPECT_EQ(Downloads(),
              (std::vector<std::string>{bundles_.Platform(), "b1", "b2", "b3", "b3", "b4", "b5"}));
    EXPECT_EQ(BundleManager::Instance()->LoadedBundleNames(), names);
    EXPECT_FLOAT_EQ(preloader_->CurrProgress(), 1.0f);
}

// A damaged entry in the published manifest costs only that bundle: the boot loads the others
// and goes on, where a refused manifest would be fetched again behind its error window for ever.
TEST_F(StartBundles, AManifestWithOneBadEntryLoadsTheRestWithoutAnError) {
    BundleBuilder builder;
    for (const char* name : {"b1", "b2", "b3"}) {
        ASSERT_EQ(builder.AddBundle(name, {Text("EN", std::string("key ~ ") + name + "\n")}), std::nullopt);
    }
    auto built = builder.Build();
    ASSERT_TRUE(built.output) << built.error;
    // The bytes of b2 are served too, so its absence from the downloads below comes from its
    // manifest entry and not from a missing file.
    for (const auto& bundle : built.output->bundles) {
        bundles_.Serve(bundle.name, bundle.bytes);
    }
    // Starts from a valid manifest with the real hashes, so that the one field changed next is the
    // only difference.
    nlohmann::json manifest = nlohmann::json::parse(
        Ornavel::Core::AssetBundleManifest::FromEntries(
            {{"b1", built.output->Find("b1")->hash, {}},
             {"b2", built.output->Find("b2")->hash, {}},
             {"b3", built.output->Find("b3")->hash, {}}})
            .manifest->ToJson());
    // Index 1 is b2, the middle entry, so the test also shows that reading goes on past the
    // damaged one.
    manifest["bundles"][1]["hash"] = "not a hash";
    const std::string text = manifest.dump();
    // The changed JSON is packed as a data asset under the manifest's own asset name and served at
    // the platform name, where the step looks for it.
    bundles_.Serve(built.output->platform,
                   Ornavel::Core::AssetBundleFile::Encode(
                       built.output->platform,
                       {{std::string(Ornavel::Core::AssetBundleManifest::kAssetName), AssetKind::Data,
                         std::vector<std::uint8_t>(text.begin(), text.end())}}));
    AppSettings::SetLanguage("EN");
    SetSpecialProducts(std::nullopt, std::nullopt);

    ASSERT_TRUE(Run(steps_->LoadAssetBundles(true, Success(), Error())));

    EXPECT_EQ(calls_, std::vector<std::string>{"success"});
    EXPECT_EQ(Downloads(), (std::vector<std::string>{bundles_.Platform(), "b1", "b3"}));
    EXPECT_EQ(BundleManager::Instance()->LoadedBundleNames(), (std::vector<std::string>{"b1", "b3"}));
    // The bad entry is left out of the count as well; with 3 the bar would wait for a bundle that
    // is not requested.
    EXPECT_EQ(preloader_->BundleCount(), 2);
}

}  // namespace
}  // namespace StartTest
