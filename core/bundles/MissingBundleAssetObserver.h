#pragma once
// A listener on the bundle lookups: told of every asset that `AssetBundle::LoadAsset` (or the
// bundle manager's `GetAsset`) was asked for and the bundle does not hold as the kind asked, or
// that was asked of a bundle not loaded. Content checks attach one to list the bundle assets the
// game asks for and the bundles do not carry. `MissingBundleAssetRecorder` keeps what it heard
// as "<bundle>/<asset>", attached for its lifetime. Main thread only, like the bundles.
#include <set>
#include <string>
#include <string_view>

namespace Ornavel::Core {

class MissingBundleAssetObserver {
public:
    virtual ~MissingBundleAssetObserver() = default;
    virtual void OnMissingBundleAsset(std::string_view bundleName, std::string_view assetName) = 0;
};

class MissingBundleAssetRecorder : public MissingBundleAssetObserver {
public:
    MissingBundleAssetRecorder();
    ~MissingBundleAssetRecorder() override;
    MissingBundleAssetRecorder(const MissingBundleAssetRecorder&) = delete;
    MissingBundleAssetRecorder& operator=(const MissingBundleAssetRecorder&) = delete;

    void OnMissingBundleAsset(std::string_view bundleName, std::string_view assetName) override;

    // Each missing "<bundle>/<asset>" once, sorted.
    const std::set<std::string>& Assets() const { return assets_; }
    void Clear() { assets_.clear(); }

private:
    std::set<std::string> assets_;
};

}  // namespace Ornavel::Core
