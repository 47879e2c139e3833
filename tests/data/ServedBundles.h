#pragma once
// Content bundles built in the test, served on loopback and downloaded by the bundle manager as
// start-up does, so the lookups read real loaded bundles. The persistent data folder and the
// platform are switched for the test and put back, with every bundle unloaded, on destruction.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/bundles/BundleBuilder.h"
#include "core/bundles/BundleManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "support/FakeBundleServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TempFolder.h"

namespace DataTest {

class ServedBundles {
public:
    explicit ServedBundles(Engine::HeadlessRunner& runner)
        : runner_(runner),
          previousDataPath_(Engine::Application::PersistentDataPath()),
          previousPlatform_(Engine::Application::Platform()) {
        Engine::Application::SetPersistentDataPath(data_.Path().string());
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    }
    ~ServedBundles() {
        Ornavel::Core::BundleManager::Instance()->UnloadAll(true);
        Engine::Application::SetPersistentDataPath(previousDataPath_);
        Engine::Application::SetPlatform(previousPlatform_);
    }
    ServedBundles(const ServedBundles&) = delete;
    ServedBundles& operator=(const ServedBundles&) = delete;

    void Add(std::string name, std::vector<Ornavel::Core::BundleAsset> assets) {
        const auto error = builder_.AddBundle(std::move(name), std::move(assets));
        ASSERT_EQ(error, std::nullopt) << *error;
    }

    // Builds and serves every added bundle, then downloads the manifest and all bundles.
    void Load() {
        auto built = builder_.Build();
        ASSERT_TRUE(built.output) << built.error;
        server_.Serve(built.output->platform, built.output->manifest);
        for (const auto& bundle : built.output->bundles) {
            server_.Serve(bundle.name, bundle.bytes);
        }
        Ornavel::Core::BundleManager* bundles = Ornavel::Core::BundleManager::Instance();
        bundles->Init(server_.PlatformUrl(), 1, 10);
        Await(bundles->DownloadAssetBundleManifest(true));
        const auto manifest = bundles->AssetBundleManifest();
        ASSERT_TRUE(manifest);
        for (const std::string& name : manifest->GetAllAssetBundles()) {
            Await(bundles->DownloadAssetBundle(name, manifest->GetAssetBundleHash(name)));
        }
    }

private:
    void Await(const Ornavel::Core::BundleManager::RequestPtr& request) {
        TestSupport::RunUntilTransferred(runner_, [&] { return request->IsDone(); }, std::chrono::seconds(20));
        ASSERT_TRUE(request->IsDone());
        ASSERT_FALSE(request->IsError()) << request->ResponseMessage();
    }

    Engine::HeadlessRunner& runner_;
    TestSupport::TempFolder data_;
    std::string previousDataPath_;
    Engine::RuntimePlatform previousPlatform_;
    Ornavel::Core::BundleBuilder builder_;
    TestSupport::FakeBundleServer server_;
};

}  // namespace DataTest
