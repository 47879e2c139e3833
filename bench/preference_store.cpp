// Cost of the preference store's flush at the end of a frame that set a value: on a free file
// (one WAL commit with a full sync), and while another program holds the file's write lock or
// keeps readers out as well, where a frame's flush must give up within a few milliseconds and
// leave the value for a later frame. One iteration is one frame's set and flush.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "platform/PreferenceStore.h"

namespace {

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ornavel-bench-prefs-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File() const { return path_ / Platform::PreferenceStore::kFileName; }

private:
    std::filesystem::path path_;
};

enum class Lock { None, Writers, Everyone };

void FrameFlush(benchmark::State& state) {
    const auto lock = static_cast<Lock>(state.range(0));
    Base::Log::SetEnabled(false);
    Folder folder;
    {
        Platform::PreferenceStore seed(folder.File());
        seed.SetString("user_key", "k-1");
    }
    sqlite3* other = nullptr;
    if (lock != Lock::None) {
        sqlite3_open(folder.File().c_str(), &other);
    }
    if (lock == Lock::Everyone) {
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                            "INSERT OR REPLACE INTO preferences VALUES ('other', 1, 1); COMMIT",
                     nullptr, nullptr, nullptr);
    }
    {
        Platform::PreferenceStore store(folder.File());
        if (lock == Lock::Writers) {
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
        int frame = 0;
        for (auto _ : state) {
            store.SetInt("settings_start_count", ++frame);
            benchmark::DoNotOptimize(store.Flush());
        }
        sqlite3_close(other);
    }
    Base::Log::SetEnabled(true);
}
BENCHMARK(FrameFlush)->ArgName("lock")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
