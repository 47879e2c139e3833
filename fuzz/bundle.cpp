// Bundle files: whatever decodes must hold assets that encode and decode to the same contents.
#include "FuzzCheck.h"
#include "core/bundles/AssetBundleFile.h"

using Ornavel::Core::AssetBundleFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = AssetBundleFile::Decode(Fuzz::Bytes(data, size));
    // Exactly one side is set: contents with an empty error, or no contents and a reason.
    FUZZ_CHECK(decoded.contents.has_value() == decoded.error.empty());
    if (!decoded.contents)
        return 0;
    for (const auto& asset : decoded.contents->assets)
        FUZZ_CHECK(!AssetBundleFile::CheckAsset(asset));
    const auto again = AssetBundleFile::Decode(
        AssetBundleFile::Encode(decoded.contents->bundleName, decoded.contents->assets));
    // Checked before the next lines dereference it. The comparison is of names and assets, not of
    // bytes, so the input itself need not equal what Encode writes.
    FUZZ_CHECK(again.contents.has_value());
    FUZZ_CHECK(again.contents->bundleName == decoded.contents->bundleName);
    FUZZ_CHECK(again.contents->assets == decoded.contents->assets);
    return 0;
}
