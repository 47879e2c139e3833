#pragma once
// A loaded bundle: the assets of one checked bundle file, held in memory and handed out by name
// and type. Immutable once loaded and shared by whoever holds it; what it hands out is shared
// too, so unloading a bundle never leaves a holder with a dangling asset. Main thread only (a
// template asset builds through the engine's resources).
//
// `LoadAsset<T>` gives nothing when the bundle has no asset of that name or the asset is of
// another kind than T asks for:
// - Engine::TextAsset from a text asset;
// - Engine::Sprite from a sprite asset (its size read from the PNG header; its path is
//   "<bundle>/<asset>"), Engine::Texture2D from the same asset (with the PNG bytes);
// - Engine::Template from a template asset: the built-in template it names (a path the
//   resources refuse, or one nobody registered, gives nothing);
// - any other T from a data asset, mapped with T::FromAssetJson when T has one, else with
//   nlohmann's from_json for T; a document that does not map gives nothing and a warning.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "core/bundles/BundleAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Ornavel::Core {

class MissingBundleAssetObserver;

class AssetBundle {
public:
    struct Loaded {
        std::shared_ptr<const AssetBundle> bundle;
        // Why the bytes were refused; empty on success.
        std::string error;
    };

    // Decodes and checks a bundle file; it must carry `expectedName` as its own name, so a file
    // served in place of another is refused.
    static Loaded Load(std::string_view expectedName, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return name_; }
    bool Contains(std::string_view assetName) const { return Find(assetName) != nullptr; }
    // In the order of the bundle file.
    std::vector<std::string> GetAllAssetNames() const;
    // The asset as stored, or null.
    const BundleAsset* Find(std::string_view assetName) const;

    template <class T>
    std::shared_ptr<const T> LoadAsset(std::string_view assetName) const {
        std::shared_ptr<const T> loaded = LoadAssetOfKind<T>(assetName);
        if (!loaded) {
            TellMissingAsset(name_, assetName);
        }
        return loaded;
    }

    // Listeners told of every asset a bundle was asked for and does not hold as that kind, and of
    // every asset asked of a bundle that is not loaded (MissingBundleAssetObserver.h). Adding one
    // twice tells it once. Main thread only.
    static void AddMissingAssetObserver(MissingBundleAssetObserver* observer);
    static void RemoveMissingAssetObserver(MissingBundleAssetObserver* observer);
    static void TellMissingAsset(std::string_view bundleName, std::string_view assetName);

private:
    template <class T>
    std::shared_ptr<const T> LoadAssetOfKind(std::string_view assetName) const {
        const BundleAsset* asset = Find(assetName);
        if constexpr (std::is_same_v<T, Engine::TextAsset>) {
            return asset != nullptr && asset->kind == AssetKind::Text ? LoadText(*asset) : nullptr;
        } else if constexpr (std::is_same_v<T, Engine::Sprite>) {
            return asset != nullptr && asset->kind == AssetKind::Sprite ? LoadSprite(*asset) : nullptr;
        } else if constexpr (std::is_same_v<T, Engine::Texture2D>) {
            return asset != nullptr && asset->kind == AssetKind::Sprite ? LoadTexture(*asset) : nullptr;
        } else if constexpr (std::is_same_v<T, Engine::Template>) {
            return asset != nullptr && asset->kind == AssetKind::Template ? LoadTemplate(*asset) : nullptr;
        } else {
            if (asset == nullptr || asset->kind != AssetKind::Data) {
                return nullptr;
            }
            return LoadData<T>(*asset);
        }
    }

    AssetBundle(std::string name, std::vector<BundleAsset> assets);

    std::shared_ptr<const Engine::TextAsset> LoadText(const BundleAsset& asset) const;
    std::shared_ptr<const Engine::Sprite> LoadSprite(const BundleAsset& asset) const;
    std::shared_ptr<const Engine::Texture2D> LoadTexture(const BundleAsset& asset) const;
    std::shared_ptr<const Engine::Template> LoadTemplate(const BundleAsset& asset) const;
    void WarnUnmapped(const BundleAsset& asset, std::string_view reason) const;

    template <class T>
    std::shared_ptr<const T> LoadData(const BundleAsset& asset) const {
        // The document was checked when the bundle loaded, so it parses; mapping may still fail.
        const auto json = nlohmann::json::parse(asset.data.begin(), asset.data.end(), nullptr, false);
        try {
            std::optional<T> value;
            if constexpr (requires(const nlohmann::json& j) {
                              { T::FromAssetJson(j) } -> std::same_as<std::optional<T>>;
                          }) {
                value = T::FromAssetJson(json);
            } else {
                value = json.get<T>();
            }
            if (!value) {
                WarnUnmapped(asset, "the mapping gave nothing");
                return nullptr;
            }
            return std::make_shared<const T>(std::move(*value));
        } catch (const nlohmann::json::exception& e) {
            WarnUnmapped(asset, e.what());
            return nullptr;
        }
    }

    std::string name_;
    std::vector<BundleAsset> assets_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace Ornavel::Core
