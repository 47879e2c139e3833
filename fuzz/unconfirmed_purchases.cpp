// The store stand-in's file of purchases the game has not confirmed yet, read when the store
// starts: whatever it holds, the store starts, and what it keeps writes back to a file that
// reads again to the same purchases.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "platform/Files.h"
#include "platform/sdks/DesktopStore.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ornavel-fuzz-store-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        std::filesystem::create_directories(std::filesystem::path(pattern) /
                                            Platform::DesktopStore::kTransactionFolderName);
        return std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        Folder() / Platform::DesktopStore::kTransactionFolderName / Platform::DesktopStore::kPendingFileName;
    FUZZ_CHECK(Platform::Files::WriteAtomically(file, Fuzz::Text(data, size)));
    std::vector<std::string> kept;
    {
        Platform::DesktopStore store(Folder());
        kept = store.Unconfirmed();
        if (kept.empty())
            return 0;
        // Confirming one writes the rest back.
        store.ConfirmPendingPurchase(kept.front());
    }
    std::error_code ignored;
    std::filesystem::remove(Folder() / Platform::DesktopStore::kLogFileName, ignored);
    const Platform::DesktopStore again(Folder());
    auto rest = again.Unconfirmed();
    std::erase(kept, kept.front());
    FUZZ_CHECK(rest == kept);
    return 0;
}
