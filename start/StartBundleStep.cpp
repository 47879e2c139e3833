// The content bundle step of the boot: the manifest, then the bundles this player needs.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/bundles/BundleManager.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "engine/loop/Waits.h"
#include "start/StartController.h"

namespace Ornavel::Start {
namespace {

constexpr std::string_view kSpecialProductPrefix = "products/special_product_";

// The cast to `unsigned char` is needed because `std::tolower` is undefined for negative values,
// which a plain `char` can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Only the current language's texts, the shared texts and the current special offers' bundles.
std::vector<std::string> NeededBundles(std::vector<std::string> names) {
    // Only the language is lowered; bundle names are compared as they come, so a match relies on
    // lowercase names.
    const std::string language = Lower(Core::AppSettings::Language());
    // Walking from the back makes erasing simple: `erase` returns the position after the removed
    // name, and the next `--it` lands on the one before it, so no name is skipped.
    for (auto it = names.end(); it != names.begin();) {
        --it;
        if (Contains(*it, "localization") && !Contains(*it, language) && !Contains(*it, "texts")) {
            it = names.erase(it);
        }
    }
    const DataManager& data = *DataManager::Instance();
    std::vector<std::string> offers;
    // Either offer may be absent; a present one with Id 12 adds "products/special_product_12".
    for (const auto* product : {&data.SpecialProduct(), &data.LastChanceSpecialProduct()}) {
        if (*product) {
            offers.push_back(std::string(kSpecialProductPrefix) + std::to_string((*product)->Id));
        }
    }
    for (auto it = names.end(); it != names.begin();) {
        --it;
        // The whole name has to equal an offer's, so Id 1 does not keep the bundle of Id 12. With
        // no current offer, every special product bundle is dropped.
        if (Contains(*it, "products/special_product") &&
            std::find(offers.begin(), offers.end(), *it) == offers.end()) {
            it = names.erase(it);
        }
    }
    return names;
}

}  // namespace

// Repeats the manifest request, then each bundle request, until it succeeds, so `success` comes
// once at the end while `error` may come many times before it.
Engine::Routine StartController::LoadAssetBundles(bool forceClearCachedManifest, SuccessAction success,
                                                  ErrorAction error) {
    Engine::Routine step;
    Core::BundleManager* bundles = Core::BundleManager::Instance();
    const auto failed = [&error](const Network::Request& request) {
        const int code = request.ResponseCode();
        if (error) {
            error(code, Base::Format("{0} {1}", code, request.ResponseMessage()));
        }
    };

    for (;;) {
        const Core::BundleManager::RequestPtr request =
            bundles->DownloadAssetBundleManifest(forceClearCachedManifest);
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        // A request that ends without an error but leaves no manifest is handled as a failure too.
        if (!request->IsError() && bundles->AssetBundleManifest()) {
            break;
        }
        failed(*request);
        step = ShowErrorWindow(request->ResponseCode(), request->ResponseMessage(),
                               Core::AppConfig::TIMEOUT_REPEAT_REQUEST);
        co_await std::move(step);
    }

    const std::shared_ptr<const Core::AssetBundleManifest> manifest = bundles->AssetBundleManifest();
    const std::vector<std::string> names = NeededBundles(manifest->GetAllAssetBundles());
    // Runs parallel to `names`: the same index must give a bundle and its hash.
    std::vector<Core::Hash128> hashes;
    for (const std::string& name : names) {
        hashes.push_back(manifest->GetAssetBundleHash(name));
    }
    // The count is taken after filtering, and before the first progress call, which divides by it.
    SetBundleCount(static_cast<int>(names.size()));

    for (std::size_t loop = 0; loop < names.size();) {
        const Core::BundleManager::RequestPtr request =
            bundles->DownloadAssetBundle(names[loop], hashes[loop]);
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (request->IsError()) {
            failed(*request);
            step = ShowErrorWindow(request->ResponseCode(), request->ResponseMessage(),
                                   Core::AppConfig::TIMEOUT_REPEAT_REQUEST);
            co_await std::move(step);
            // `loop` has not moved, so the same bundle is requested again and the ones already
            // loaded are not.
            continue;
        }
        ++loop;
        // Reports finished bundles, so the last of them brings the index up to the count and the
        // bar's target to 1.
        SetBundleProgress(static_cast<int>(loop));
    }
    if (success) {
        success();
    }
}

}  // namespace Ornavel::Start
