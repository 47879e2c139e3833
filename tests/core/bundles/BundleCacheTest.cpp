// The on-device layout of the bundle download cache: hashed names only, one file per version,
// and clearing that spares the kept version and downloads in progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bundles/BundleCache.h"
#include "core/bundles/BundleFixture.h"
#include "core/bundles/Hash128.h"
#include "platform/Files.h"

namespace BundleTest {
namespace {

using Ornavel::Core::BundleCache;
using Ornavel::Core::Hash128;

// Both texts must stay 32 lower-case hex digits, because Parse returns an empty optional for other
// forms and the result is dereferenced here without a check.
const Hash128 kOld = *Hash128::Parse("0123456789abcdef0123456789abcdef");
const Hash128 kNew = *Hash128::Parse("fedcba9876543210fedcba9876543210");

// Stores a bundle the way a download does: the bytes go to a path of their own first, and Commit
// then makes them the cached file of that name and version.
void Put(BundleCache& cache, std::string_view name, const Hash128& version, std::string_view text) {
    const auto download = cache.NewDownloadPath(name, version);
    ASSERT_TRUE(Platform::Files::WriteAtomically(download, text));
    ASSERT_TRUE(cache.Commit(download, name, version));
}

TEST(BundleCacheLayout, FilesAreNamedByHashesNeverByTheBundleName) {
    TemporaryFolder root;
    BundleCache cache(root.Path());
    // SHA-256("ship_types"), computed independently.
    EXPECT_EQ(cache.FolderFor("ship_types"),
              root.Path() / "463a0bdb27d94a06ffbca3ee48bc4f2ec406d2bb3b4e20a8e0b1c44c12951b2a");
    EXPECT_EQ(cache.PathFor("ship_types", kOld), cache.FolderFor("ship_types") / kOld.ToString());

    // Whatever a name holds, its files stay directly below the cache root.
    for (const char* name : {"../../etc/passwd", "/abs", "a/b/c", "Android", ""}) {
        // The path is root, then the 64-digit hash of the name, then the version, so two steps up
        // must give the root. Joining the raw name instead would let "../../etc/passwd" climb out,
        // and "/abs" would replace the root altogether.
        const auto path = cache.PathFor(name, kNew);
        EXPECT_EQ(path.parent_path().parent_path(), root.Path()) << name;
        EXPECT_EQ(path.parent_path().filename().string().size(), 64u) << name;
    }

    Put(cache, "ship_types", kOld, "old");
    EXPECT_TRUE(cache.Contains("ship_types", kOld));
    EXPECT_FALSE(cache.Contains("ship_types", kNew));
    EXPECT_FALSE(cache.Contains("location_types", kOld));
    EXPECT_EQ(cache.Read("ship_types", kOld), Bytes("old"));
}

TEST(BundleCacheLayout, ClearingKeepsTheChosenVersionAndDownloadsInProgress) {
    TemporaryFolder root;
    BundleCache cache(root.Path());
    Put(cache, "ship_types", kOld, "old");
    Put(cache, "ship_types", kNew, "new");
    Put(cache, "location_types", kOld, "other bundle");
    // The unfinished download belongs to kOld, the version about to be cleared, so it survives for
    // being in progress and not for belonging to the kept version.
    const auto inProgress = cache.NewDownloadPath("ship_types", kOld);
    ASSERT_TRUE(Platform::Files::WriteAtomically(inProgress, std::string_view("partial")));
    EXPECT_NE(inProgress, cache.NewDownloadPath("ship_types", kOld)) << "every download gets its own name";

    // Of the two committed versions only kNew may remain, and location_types keeps its file
    // although that has the same version as the one removed here.
    cache.ClearOtherVersions("ship_types", kNew);
    EXPECT_EQ(cache.CachedVersions("ship_types"), std::vector<Hash128>{kNew});
    EXPECT_TRUE(Platform::Files::Exists(inProgress));
    EXPECT_TRUE(cache.Contains("location_types", kOld)) << "other bundles are untouched";

    cache.ClearAllVersions("ship_types");
    EXPECT_TRUE(cache.CachedVersions("ship_types").empty());
    EXPECT_TRUE(cache.Contains("location_types", kOld));

    EXPECT_TRUE(cache.Remove("location_types", kOld));
    EXPECT_TRUE(cache.Remove("location_types", kOld)) << "nothing left counts as removed";
    // Clearing a bundle that has no files must simply return.
    cache.ClearAllVersions("never_cached");
}

}  // namespace
}  // namespace BundleTest
