#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/Files.h"
#include "support/TempFolder.h"

namespace {

using Platform::PreferenceStore;

class PreferenceStoreTest : public testing::Test {
protected:
    PreferenceStoreTest() {
        file_ = folder_ / PreferenceStore::kFileName;
        Base::Log::SetSink([this](Base::LogLevel level, std::string_view line) {
            if (level >= Base::LogLevel::Warning) {
                warnings_.emplace_back(line);
            }
        });
    }
    ~PreferenceStoreTest() override { Base::Log::SetSink({}); }

    std::vector<std::string> Names() const { return temp_.FileNames(); }

    // A store as the previous run left it: a user key and a counter.
    void WriteAccount() {
        PreferenceStore store(file_);
        store.SetString("user_key", "k-123");
        store.SetInt("settings_start_count", 4);
    }

    // Runs `body` in a forked child, where process limits and privileges can change without
    // touching this process, and returns what it reports: empty when every check held.
    static std::string InChild(const std::function<std::string()>& body) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return "cannot make a pipe";
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            const std::string report = body();
            const ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
            ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
        }
        ::close(pipeEnds[1]);
        std::string report;
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            report.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            report += "[the child ended with status " + std::to_string(status) + "]";
        }
        return report;
    }

    TestSupport::TempFolder temp_{"ornavel-prefs"};
    const std::filesystem::path& folder_ = temp_.Path();
    std::filesystem::path file_;
    std::vector<std::string> warnings_;
};

TEST_F(PreferenceStoreTest, EveryKindRoundTripsAcrossAReopen) {
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.5f, 0.1f, -3.25e-20f, std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
    const std::vector<std::string> texts = {"", "EN", "Русский", std::string("nul\0inside", 10),
                                            std::string(5000, 'x')};
    const std::vector<std::int64_t> longs = {0, 63'000'000'000LL, INT64_MAX, INT64_MIN};
    {
        PreferenceStore store(file_);
        ASSERT_TRUE(store.IsPersistent());
        for (std::size_t i = 0; i < ints.size(); ++i)
            store.SetInt("int_" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i)
            store.SetFloat("float_" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < texts.size(); ++i)
            store.SetString("text_" + std::to_string(i), texts[i]);
        for (std::size_t i = 0; i < longs.size(); ++i)
            store.SetInt64("long_" + std::to_string(i), longs[i]);
        store.SetInt("replaced", 1);
        store.SetInt("replaced", 2);
    }
    PreferenceStore store(file_);
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store.GetInt("int_" + std::to_string(i), 99), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(store.GetFloat("float_" + std::to_string(i), 9.f), floats[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store.GetString("text_" + std::to_string(i), "d"), texts[i]);
    for (std::size_t i = 0; i < longs.size(); ++i)
        EXPECT_EQ(store.GetInt64("long_" + std::to_string(i), 9), longs[i]);
    EXPECT_EQ(store.GetInt("replaced"), 2);
    EXPECT_TRUE(warnings_.empty());
}

// What another connection reads from the file: the first column of the statement's first row.
std::string QueryFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    } else {
        answer = std::string("cannot open: ") + sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    return answer;
}

// Runs SQL on the file through a connection of its own (in rollback-journal mode unless the
// SQL says otherwise), as another program or an older build would have left it.
void ExecOnFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The store runs in WAL mode whether it made the file or found one in rollback-journal mode,
// and the values of such a file are kept.
TEST_F(PreferenceStoreTest, TheStoreRunsInWalMode) {
    {
        PreferenceStore store(file_);
        ASSERT_TRUE(store.IsWritable());
        EXPECT_EQ(QueryFile(file_, "PRAGMA journal_mode"), "wal") << "a fresh folder";
        store.SetString("user_key", "k-1");
    }
    ExecOnFile(file_, "PRAGMA journal_mode=DELETE");
    ASSERT_EQ(QueryFile(file_, "PRAGMA journal_mode"), "delete");
    PreferenceStore store(file_);
    EXPECT_EQ(QueryFile(file_, "PRAGMA journal_mode"), "wal") << "a file in rollback-journal mode";
    EXPECT_EQ(store.GetString("user_key"), "k-1");
    store.SetInt("settings_start_count", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, KindsAreKeptAndMissingKeysGiveTheDefault) {
    PreferenceStore store(file_);
    store.SetInt("count", 5);
    store.SetString("name", "5");
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt64("count", 7), 7);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 42), 42);
    EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");

    // Writing another kind replaces the value and its kind.
    store.SetFloat("count", 2.5f);
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetFloat("count"), 2.5f);
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAllLastAcrossAReopen) {
    {
        PreferenceStore store(file_);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.SetInt64("c", 3);
        EXPECT_TRUE(store.HasKey("a"));
        store.DeleteKey("a");
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        store.Save();
    }
    {
        PreferenceStore store(file_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "x");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
    }
    PreferenceStore store(file_);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, KeysFromOutsideTextAreOnlyText) {
    const std::vector<std::string> keys = {
        "stuff_is_new_'; DROP TABLE preferences; --",
        "alias_\"quoted\"",
        "../../outside",
        "a/b\\c",
        "prefs.db",
        "",
        "key with ? and ?1 and %s",
    };
    {
        PreferenceStore store(file_);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], static_cast<int>(i) + 100);
        }
    }
    PreferenceStore store(file_);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    }
    for (const auto& name : Names()) {
        EXPECT_EQ(name.rfind(PreferenceStore::kFileName, 0), 0u) << "unexpected file " << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "outside"));
}

TEST_F(PreferenceStoreTest, BooleansAreOneForTrueAndAnythingElseFalse) {
    PreferenceStore store(file_);
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        store.SetInt("settings_sound_mute", c.stored);
        EXPECT_EQ(store.GetBool("settings_sound_mute"), c.expected) << c.stored;
        EXPECT_EQ(store.GetBool("settings_sound_mute", true), c.expected) << c.stored;
    }
    EXPECT_FALSE(store.GetBool("settings_voice_mute"));
    EXPECT_TRUE(store.GetBool("settings_notification", true));
    store.SetBool("flag", true);
    EXPECT_EQ(store.GetInt("flag"), 1);
    store.SetBool("flag", false);
    EXPECT_EQ(store.GetInt("flag", 9), 0);
}

TEST_F(PreferenceStoreTest, FilesAreOwnerOnly) {
    PreferenceStore store(file_);
    store.SetString("user_key", "secret");
    for (const auto& name : Names()) {
        struct stat info {};
        ASSERT_EQ(::stat((folder_ / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndAFreshStoreWorks) {
    const std::string garbage =
        "this is not a database, just bytes \x01\x02\x03 repeated" + std::string(3000, '\x7f');
    ASSERT_TRUE(Platform::Files::WriteAtomically(file_, garbage));
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("settings_start_count", 1);
    }
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("prefs.db.corrupt-1"), std::string::npos) << warnings_[0];
    EXPECT_EQ(Platform::Files::ReadText(folder_ / "prefs.db.corrupt-1"), garbage);
    EXPECT_EQ(PreferenceStore(file_).GetInt("settings_start_count"), 1);

    // A second damaged file does not overwrite the first one set aside.
    ASSERT_TRUE(
        Platform::Files::WriteAtomically(file_, "garbage again, long enough to look like a header......"));
    PreferenceStore again(file_);
    EXPECT_FALSE(again.HasKey("settings_start_count"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "prefs.db.corrupt-2"));
    EXPECT_EQ(Platform::Files::ReadText(folder_ / "prefs.db.corrupt-1"), garbage);
}

TEST_F(PreferenceStoreTest, ADamagedPageFailsTheCheckAndIsSetAside) {
    {
        PreferenceStore store(file_);
        for (int i = 0; i < 300; ++i) {
            store.SetString("key_" + std::to_string(i), std::string(200, 'v'));
        }
    }
    // Overwrite the second page (a b-tree page of the table) with noise; the first page and
    // the file header stay intact, so only the integrity check can notice.
    {
        std::fstream file(file_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096 + 8);
        for (int i = 0; i < 2000; ++i) {
            file.put(static_cast<char>((i * 37) & 0xff));
        }
    }
    PreferenceStore store(file_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "prefs.db.corrupt-1"));
    EXPECT_FALSE(store.HasKey("key_1"));
    store.SetInt("works", 1);
    EXPECT_EQ(store.GetInt("works"), 1);
    EXPECT_EQ(warnings_.size(), 1u);
}

// A connection of another program that holds the store's file locked until it ends.
class LockHolder {
public:
    // `exclusive` also keeps readers out (a rollback-journal writer, or a connection in
    // exclusive locking mode); otherwise only other writers wait.
    LockHolder(const std::filesystem::path& file, bool exclusive) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                      "INSERT OR REPLACE INTO preferences VALUES ('other', 1, 1); COMMIT"
                                    : "BEGIN IMMEDIATE";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    ~LockHolder() { sqlite3_close(db_); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// While another program holds the lock, a frame's flush gives up at once and keeps its values
// queued and readable; a later flush writes them without waiting for another change, once the
// lock is gone. The spell is logged once, with its reason.
TEST_F(PreferenceStoreTest, ALockedStoreIsWrittenOnALaterFlushOnceTheLockIsGone) {
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "locked for readers too, from before the store opens" : "locked for writers");
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        warnings_.clear();
        WriteAccount();
        std::optional<LockHolder> lock;
        if (exclusive) {
            lock.emplace(file_, true);
        }
        PreferenceStore store(file_);
        EXPECT_EQ(store.GetString("user_key"), "k-123");
        if (!exclusive) {
            ASSERT_TRUE(store.IsWritable());
            lock.emplace(file_, false);
        }
        for (int frame = 0; frame < 3; ++frame) {
            store.SetInt("settings_start_count", 10 + frame);
            EXPECT_FALSE(store.Flush());
        }
        EXPECT_FALSE(store.Flush()) << "a frame with no new value";
        EXPECT_EQ(store.GetInt("settings_start_count"), 12);
        EXPECT_TRUE(store.HasPendingWrites());
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_.back().find("locked"), std::string::npos) << warnings_.back();

        lock.reset();
        EXPECT_TRUE(store.Flush()) << "the next frame after the lock is gone";
        EXPECT_FALSE(store.HasPendingWrites());
        EXPECT_EQ(PreferenceStore(file_).GetInt("settings_start_count"), 12);
    }
}

// A valid database whose "preferences" is not the store's table (another program's file, or a
// layout this build cannot read or write) is set aside like a damaged one, so the next values,
// the user key among them, last across launches.
// A failure's line carries SQLite's text for what failed, never the "no error" of a later call.
bool NamesAReason(const std::string& line) {
    const auto open = line.find(" (");
    const auto close = line.find(')', open);
    if (open == std::string::npos || close == std::string::npos) {
        return false;
    }
    const std::string reason = line.substr(open + 2, close - open - 2);
    return !reason.empty() && reason != "not an error";
}

// A write refused inside its transaction (here by a rule of the file's table) is rolled back;
// the line names what refused it, not the rollback's success.
TEST_F(PreferenceStoreTest, AFailedWriteLogsWhatFailed) {
    ExecOnFile(file_,
               "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value "
               "CHECK (length(value) < 10))");
    PreferenceStore store(file_);
    ASSERT_TRUE(store.IsWritable());
    store.SetString("user_key", std::string(20, 'k'));
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(NamesAReason(warnings_[0])) << warnings_[0];
    EXPECT_NE(warnings_[0].find("CHECK constraint failed"), std::string::npos) << warnings_[0];
}

TEST_F(PreferenceStoreTest, AFileOfAnotherLayoutIsSetAsideAndAFreshStoreLasts) {
    const char* layouts[] = {
        "CREATE TABLE preferences (name TEXT PRIMARY KEY, data BLOB); INSERT INTO preferences VALUES ('a', 'b')",
        "CREATE TABLE preferences (key TEXT, kind INTEGER, value); INSERT INTO preferences VALUES ('a', 1, 2)",
        "CREATE TABLE preferences (key TEXT PRIMARY KEY, kind INTEGER, value, owner TEXT NOT NULL)",
        "CREATE TABLE other (x); CREATE VIEW preferences AS SELECT x AS key, 1 AS kind, x AS value FROM other",
        "CREATE TABLE other (x); CREATE INDEX Preferences ON other (x)",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        warnings_.clear();
        ExecOnFile(file_, layout);
        {
            PreferenceStore store(file_);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.IsWritable());
            store.SetString("user_key", "k-9");
            EXPECT_TRUE(store.Flush());
        }
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("prefs.db.corrupt-1"), std::string::npos) << warnings_[0];
        EXPECT_TRUE(std::filesystem::exists(folder_ / "prefs.db.corrupt-1"));
        PreferenceStore store(file_);
        EXPECT_EQ(store.GetString("user_key"), "k-9");
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

// An empty file is a valid empty database, but one the store did not leave so: its values,
// the user key among them, are gone, and the log says so. A store that was never written
// leaves a file that opens without a word.
TEST_F(PreferenceStoreTest, AnEmptyFileIsReportedAndAFreshOneIsNot) {
    { PreferenceStore store(file_); }
    { PreferenceStore store(file_); }
    EXPECT_TRUE(warnings_.empty());

    std::filesystem::resize_file(file_, 0);
    PreferenceStore store(file_);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("empty"), std::string::npos) << warnings_[0];
    store.SetString("user_key", "k-2");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(file_).GetString("user_key"), "k-2");
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeCreatedLivesInMemory) {
    PreferenceStore store(folder_ / "no-such-folder" / PreferenceStore::kFileName);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("settings_start_count", 3);
    EXPECT_EQ(store.GetInt("settings_start_count"), 3);
    EXPECT_FALSE(warnings_.empty());
}

// Checks made in a child process, collected as text.
class Checks {
public:
    void Expect(bool held, const std::string& what) {
        if (!held) {
            failures_ += what + "; ";
        }
    }
    std::string Report() const { return failures_; }

private:
    std::string failures_;
};

bool SetFileSizeLimit(rlim_t bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return false;
    }
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// A disk with no room, as a file-size limit: SQLite cannot size its shared-memory index nor grow
// its log. Whether the disk is full when the store opens or fills during the run, the file is
// kept as it is, the values stay readable, one line is logged, and what was set goes out with
// the first write after room is back.
TEST_F(PreferenceStoreTest, AFullDiskKeepsTheFileAndWritesTheValuesOnceThereIsRoom) {
    for (const bool fullAtOpen : {true, false}) {
        SCOPED_TRACE(fullAtOpen ? "full when the store opens" : "fills during the run");
        WriteAccount();
        const std::optional<std::string> before = Platform::Files::ReadText(file_);
        ASSERT_TRUE(before);
        const std::string report = InChild([&] {
            Checks checks;
            ::signal(SIGXFSZ, SIG_IGN);
            warnings_.clear();
            if (fullAtOpen) {
                checks.Expect(SetFileSizeLimit(1024), "the limit is set");
            }
            PreferenceStore store(file_);
            if (!fullAtOpen) {
                checks.Expect(SetFileSizeLimit(1024), "the limit is set");
            }
            checks.Expect(store.GetString("user_key") == "k-123", "the user key is read");
            store.SetInt("settings_start_count", 5);
            store.SetString("big", std::string(20000, 'b'));
            checks.Expect(!store.Flush(), "a write with no room fails");
            store.SetString("settings_language", "EN");
            checks.Expect(!store.Flush(), "the next write with no room fails too");
            checks.Expect(
                store.GetInt("settings_start_count") == 5 && store.GetString("settings_language") == "EN",
                "values set while writes fail are read back");
            checks.Expect(warnings_.size() == 1,
                          "one line is logged, not " + std::to_string(warnings_.size()));
            checks.Expect(!warnings_.empty() && NamesAReason(warnings_[0]),
                          "the line names the reason: " + (warnings_.empty() ? "" : warnings_[0]));
            checks.Expect(Platform::Files::ReadText(file_) == before, "the file is untouched");

            checks.Expect(SetFileSizeLimit(RLIM_INFINITY), "the limit is lifted");
            store.SetInt64("user_last_closed_game_time", 7);
            checks.Expect(store.Flush(), "the first write with room succeeds");
            checks.Expect(!store.HasPendingWrites(), "nothing is left queued");
            return checks.Report();
        });
        EXPECT_EQ(report, "");
        EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.db.corrupt-1"));
        PreferenceStore store(file_);
        EXPECT_EQ(store.GetString("user_key"), "k-123");
        EXPECT_EQ(store.GetInt("settings_start_count"), 5);
        EXPECT_EQ(store.GetString("settings_language"), "EN");
        EXPECT_EQ(store.GetString("big").size(), 20000u);
        EXPECT_EQ(store.GetInt64("user_last_closed_game_time"), 7);
    }
}

// A folder the game may not write to: the store reads the file as it is (so the account is
// still known), keeps this run's values in memory, and leaves the file for the next launch.
// Tests run as root, where permissions do not bind, so the child drops to an unprivileged user.
TEST_F(PreferenceStoreTest, AReadOnlyFolderKeepsTheFileAndItsValuesAreStillRead) {
    constexpr uid_t kNobody = 65534;
    WriteAccount();
    const std::optional<std::string> before = Platform::Files::ReadText(file_);
    ASSERT_TRUE(before);
    const bool privileged = ::geteuid() == 0;
    if (privileged &&
        (::chown(folder_.c_str(), kNobody, kNobody) != 0 || ::chown(file_.c_str(), kNobody, kNobody) != 0)) {
        GTEST_SKIP() << "cannot hand the folder to an unprivileged user";
    }
    ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
    const std::string report = InChild([&] {
        if (privileged && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            return std::string("skip: cannot drop privileges");
        }
        if (::access(file_.c_str(), R_OK | W_OK) != 0) {
            return std::string("skip: the temporary folder is not reachable by an unprivileged user");
        }
        if (::access(folder_.c_str(), W_OK) == 0) {
            return std::string("skip: folder permissions do not bind here");
        }
        Checks checks;
        warnings_.clear();
        PreferenceStore store(file_);
        checks.Expect(store.GetString("user_key") == "k-123", "the user key is read");
        checks.Expect(store.GetInt("settings_start_count") == 4, "the counter is read");
        store.SetInt("settings_start_count", 5);
        checks.Expect(!store.Flush(), "a write fails");
        store.SetInt("menu_start_count", 1);
        store.Save();
        checks.Expect(store.GetInt("settings_start_count") == 5 && store.GetInt("menu_start_count") == 1,
                      "values set in the run are read back");
        checks.Expect(warnings_.size() == 1, "one line is logged, not " + std::to_string(warnings_.size()));
        checks.Expect(!warnings_.empty() && NamesAReason(warnings_[0]),
                      "the line names the reason: " + (warnings_.empty() ? "" : warnings_[0]));
        checks.Expect(Platform::Files::ReadText(file_) == before, "the file is untouched");
        return checks.Report();
    });
    ::chmod(folder_.c_str(), 0700);
    if (report.starts_with("skip: ")) {
        GTEST_SKIP() << report.substr(6);
    }
    EXPECT_EQ(report, "");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.db.corrupt-1"));
    PreferenceStore store(file_);
    EXPECT_TRUE(store.IsWritable());
    EXPECT_EQ(store.GetString("user_key"), "k-123");
    EXPECT_EQ(store.GetInt("settings_start_count"), 4);
}

// The values of many sets reach the file together at the flush: a second reader sees none of
// them before and all of them after.
TEST_F(PreferenceStoreTest, SetsAreReadAtOnceAndReachTheFileTogetherAtTheFlush) {
    PreferenceStore store(file_);
    store.SetInt("settings_start_count", 1);
    ASSERT_TRUE(store.Flush());
    for (int i = 0; i < 50; ++i) {
        store.SetInt("stuff_is_new_" + std::to_string(i), i);
    }
    store.DeleteKey("settings_start_count");
    EXPECT_EQ(store.GetInt("stuff_is_new_49"), 49);
    EXPECT_FALSE(store.HasKey("settings_start_count"));
    EXPECT_TRUE(store.HasPendingWrites());
    {
        PreferenceStore reader(file_);
        EXPECT_FALSE(reader.HasKey("stuff_is_new_0"));
        EXPECT_EQ(reader.GetInt("settings_start_count"), 1);
    }
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasPendingWrites());
    PreferenceStore reader(file_);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(reader.GetInt("stuff_is_new_" + std::to_string(i), -1), i);
    }
    EXPECT_FALSE(reader.HasKey("settings_start_count"));
}

}  // namespace
