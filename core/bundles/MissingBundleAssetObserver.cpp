/*
 * Keeps the process-wide list of observers behind AssetBundle's missing-asset calls, and the
 * recorder that joins that list when constructed and leaves it when destroyed. The list holds
 * plain pointers and owns none of them.
 */
#include "core/bundles/MissingBundleAssetObserver.h"

#include <algorithm>
#include <vector>

#include "core/bundles/AssetBundle.h"

namespace Ornavel::Core {

namespace {

std::vector<MissingBundleAssetObserver*>& Observers() {
    static std::vector<MissingBundleAssetObserver*> observers;
    return observers;
}

}  // namespace

void AssetBundle::AddMissingAssetObserver(MissingBundleAssetObserver* observer) {
    auto& observers = Observers();
    // Null and repeated observers are ignored, so one removal is enough to detach.
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void AssetBundle::RemoveMissingAssetObserver(MissingBundleAssetObserver* observer) {
    auto& observers = Observers();
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void AssetBundle::TellMissingAsset(std::string_view bundleName, std::string_view assetName) {
    // A copy: an observer may detach while it is told.
    const std::vector<MissingBundleAssetObserver*> observers = Observers();
    // An observer removed by another during this loop is still called from the copy, so it has to
    // exist until the loop ends.
    for (MissingBundleAssetObserver* observer : observers) {
        observer->OnMissingBundleAsset(bundleName, assetName);
    }
}

MissingBundleAssetRecorder::MissingBundleAssetRecorder() {
    AssetBundle::AddMissingAssetObserver(this);
}

MissingBundleAssetRecorder::~MissingBundleAssetRecorder() {
    AssetBundle::RemoveMissingAssetObserver(this);
}

void MissingBundleAssetRecorder::OnMissingBundleAsset(std::string_view bundleName, std::string_view assetName) {
    std::string name(bundleName);
    name.push_back('/');
    name.append(assetName);
    // The set absorbs repeats: asking twice for "icon" of "ui" leaves one "ui/icon".
    assets_.emplace(std::move(name));
}

}  // namespace Ornavel::Core
