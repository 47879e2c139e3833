// The typed reads of a loaded bundle: every asset of a bundle file that loads, asked for as a
// text, a sprite, a texture and a template. Each read gives an asset only for its own kind, and
// a text holds the stored bytes.
#include <string>

#include "FuzzCheck.h"
#include "core/bundles/AssetBundle.h"
#include "core/bundles/AssetBundleFile.h"

using Ornavel::Core::AssetBundle;
using Ornavel::Core::AssetBundleFile;
using Ornavel::Core::AssetKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = AssetBundleFile::Decode(Fuzz::Bytes(data, size));
    if (!decoded.contents)
        return 0;
    const auto loaded = AssetBundle::Load(decoded.contents->bundleName, Fuzz::Bytes(data, size));
    if (!loaded.bundle)
        return 0;
    for (const std::string& name : loaded.bundle->GetAllAssetNames()) {
        const auto* asset = loaded.bundle->Find(name);
        FUZZ_CHECK(asset != nullptr);
        const auto text = loaded.bundle->LoadAsset<Engine::TextAsset>(name);
        const auto sprite = loaded.bundle->LoadAsset<Engine::Sprite>(name);
        const auto texture = loaded.bundle->LoadAsset<Engine::Texture2D>(name);
        const auto view = loaded.bundle->LoadAsset<Engine::Template>(name);
        FUZZ_CHECK(!text || asset->kind == AssetKind::Text);
        FUZZ_CHECK(!sprite || asset->kind == AssetKind::Sprite);
        FUZZ_CHECK(!texture || asset->kind == AssetKind::Sprite);
        FUZZ_CHECK(!view || asset->kind == AssetKind::Template);
        if (text)
            FUZZ_CHECK(text->Text() == std::string(asset->data.begin(), asset->data.end()));
        if (sprite)
            FUZZ_CHECK(sprite->Width() >= 0 && sprite->Height() >= 0);
    }
    return 0;
}
