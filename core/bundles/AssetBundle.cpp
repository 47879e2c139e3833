/*
 * Turns a decoded bundle file into an object that finds assets by name and builds engine objects
 * from their bytes. Load decodes, compares the bundle name and only then constructs, so a refused
 * file never becomes a bundle. LoadAsset matches the stored kind before it calls one of the
 * loaders here, and they return null when the bytes do not give the wanted type. A template draws
 * on the rest: its pictures are loaded as sprites of the same bundle and set on each instance of
 * the built-in recipe.
 */
#include "core/bundles/AssetBundle.h"

#include "core/bundles/AssetBundleFile.h"
#include "core/bundles/PictureHeader.h"
#include "engine/assets/SpritePictures.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Image.h"

namespace Ornavel::Core {

// The index stores positions in `assets_`, which stay right because the list does not change
// afterwards. Of two equal names emplace would keep the first, but Decode has already refused
// repeats.
AssetBundle::AssetBundle(std::string name, std::vector<BundleAsset> assets)
    : name_(std::move(name)), assets_(std::move(assets)) {
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        index_.emplace(assets_[i].name, i);
    }
}

AssetBundle::Loaded AssetBundle::Load(std::string_view expectedName, std::span<const std::uint8_t> bytes) {
    AssetBundleFile::Decoded decoded = AssetBundleFile::Decode(bytes);
    if (!decoded.contents) {
        return Loaded{nullptr, std::move(decoded.error)};
    }
    if (decoded.contents->bundleName != expectedName) {
        return Loaded{nullptr, "the file holds another bundle"};
    }
    // The constructor is private and std::make_shared could not call it, hence the plain new.
    std::shared_ptr<const AssetBundle> bundle(
        new AssetBundle(std::move(decoded.contents->bundleName), std::move(decoded.contents->assets)));
    return Loaded{std::move(bundle), {}};
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(assets_.size());
    for (const BundleAsset& asset : assets_) {
        names.push_back(asset.name);
    }
    return names;
}

// The map's std::less<> lets a string_view be looked up without building a string. The result
// points into `assets_`, so it is good only while the bundle lives.
const BundleAsset* AssetBundle::Find(std::string_view assetName) const {
    const auto found = index_.find(assetName);
    return found == index_.end() ? nullptr : &assets_[found->second];
}

std::shared_ptr<const Engine::TextAsset> AssetBundle::LoadText(const BundleAsset& asset) const {
    return std::make_shared<const Engine::TextAsset>(asset.name,
                                                     std::string(asset.data.begin(), asset.data.end()));
}

std::shared_ptr<const Engine::Sprite> AssetBundle::LoadSprite(const BundleAsset& asset) const {
    // Checked when the bundle loaded.
    const auto header = PictureHeader::Read(asset.data);
    if (!header) {
        return nullptr;
    }
    auto sprite = std::make_shared<const Engine::Sprite>(asset.name, name_ + "/" + asset.name, header->width,
                                                         header->height);
    // No file holds the picture: the renderer draws it from the bundle's bytes.
    Engine::SpritePictures::Attach(sprite, asset.data);
    return sprite;
}

std::shared_ptr<const Engine::Texture2D> AssetBundle::LoadTexture(const BundleAsset& asset) const {
    const auto header = PictureHeader::Read(asset.data);
    if (!header) {
        return nullptr;
    }
    return std::make_shared<const Engine::Texture2D>(asset.name, header->width, header->height, asset.data);
}

std::shared_ptr<const Engine::Template> AssetBundle::LoadTemplate(const BundleAsset& asset) const {
    // With the last argument false, a parse failure gives a discarded value instead of an
    // exception; that is not an object, so it ends in the null return below.
    const auto json = nlohmann::json::parse(asset.data.begin(), asset.data.end(), nullptr, false);
    const auto path = json.is_object() ? json.find("template") : json.end();
    if (path == json.end() || !path->is_string()) {
        return nullptr;
    }
    std::shared_ptr<const Engine::Template> recipe =
        Engine::Resources::Load<Engine::Template>(path->get_ref<const std::string&>());
    const auto pictures = json.find("pictures");
    // Without a picture map the built-in recipe itself is handed out, with no wrapper around it.
    if (!recipe || pictures == json.end()) {
        return recipe;
    }
    if (!pictures->is_object()) {
        WarnUnmapped(asset, "\"pictures\" is not an object");
        return recipe;
    }
    // Each object path of the recipe's tree with the sprite of this bundle its Image shows. A
    // picture the bundle lacks is reported and leaves the recipe's own.
    std::vector<std::pair<std::string, std::shared_ptr<const Engine::Sprite>>> sprites;
    for (const auto& [objectPath, picture] : pictures->items()) {
        if (!picture.is_string()) {
            WarnUnmapped(asset, "the picture of \"" + objectPath + "\" is not a name");
            continue;
        }
        // LoadAsset itself calls TellMissingAsset for a name that is absent or not a sprite, so
        // this loop only has to skip the null.
        std::shared_ptr<const Engine::Sprite> sprite =
            LoadAsset<Engine::Sprite>(picture.get_ref<const std::string&>());
        if (sprite) {
            sprites.emplace_back(objectPath, std::move(sprite));
        }
    }
    if (sprites.empty()) {
        return recipe;
    }
    const std::string where = name_ + "/" + asset.name;
    // The lambda holds the recipe and the sprites by shared pointer and does not capture `this`,
    // so running it does not need the bundle object to be alive.
    return std::make_shared<const Engine::Template>(
        recipe->Path(), [recipe, sprites = std::move(sprites), where]() -> Engine::GameObject* {
            Engine::GameObject* root = recipe->Instantiate();
            if (root == nullptr) {
                return nullptr;
            }
            for (const auto& [objectPath, sprite] : sprites) {
                // An empty object path means the root: {"": "logo"} sets the sprite "logo" on the
                // root's own Image, while other paths are looked up from the root's transform.
                Engine::Transform* target =
                    objectPath.empty() ? root->GetTransform() : root->GetTransform()->Find(objectPath);
                Engine::Image* image = target != nullptr ? target->GetGameObject()->GetComponent<Engine::Image>()
                                                         : nullptr;
                // A path that leads nowhere and an object without an Image both end here; the view
                // is still returned with its other pictures set.
                if (image == nullptr) {
                    Base::Log::Warning("AssetBundle", "view " + where + ": no Image at \"" + objectPath +
                                                          "\" of " + recipe->Path());
                    continue;
                }
                image->SetSprite(sprite);
            }
            return root;
        });
}

void AssetBundle::WarnUnmapped(const BundleAsset& asset, std::string_view reason) const {
    Base::Log::Warning("AssetBundle", "asset " + asset.name + " of bundle " + name_ +
                                          " does not map to the requested type: " + std::string(reason));
}

}  // namespace Ornavel::Core
