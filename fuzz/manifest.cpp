// The bundle manifest: a manifest that reads must write a text that reads to the same entries,
// and the dependency walks must end on any graph, cycles included.
#include "FuzzCheck.h"
#include "core/bundles/AssetBundleManifest.h"

using Ornavel::Core::AssetBundleManifest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = AssetBundleManifest::Parse(Fuzz::Text(data, size));
    FUZZ_CHECK((parsed.manifest != nullptr) == parsed.error.empty());
    if (!parsed.manifest)
        return 0;
    const auto again = AssetBundleManifest::Parse(parsed.manifest->ToJson());
    FUZZ_CHECK(again.manifest != nullptr);
    FUZZ_CHECK(again.manifest->Entries() == parsed.manifest->Entries());
    for (const auto& entry : parsed.manifest->Entries()) {
        for (const auto& dependency : parsed.manifest->GetAllDependencies(entry.name))
            FUZZ_CHECK(dependency != entry.name);
    }
    return 0;
}
