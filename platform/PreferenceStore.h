#pragma once
// The preference store on this machine: one SQLite file, "prefs.db" in the data folder.
//
// The values are read into memory when the store opens. A set or delete changes them at once
// (every later read sees it) and is queued; `Flush` writes the queue in one transaction with
// synchronous=FULL in WAL mode. The game flushes at the end of every frame, at `Save`, when the
// application goes to the background and when the store closes, so a frame's writes cost one
// commit, and a crash loses at most the frame it happened in. Keys and values are bound as
// parameters; they never become SQL or a path. The file is created owner-only (0600); SQLite's
// journal files follow the file's mode.
//
// Only a file that SQLite reports as damaged (corrupt, or not a database), or a database whose
// "preferences" is not a table the store can read and write, is renamed aside to
// "prefs.db.corrupt-<n>" (with its journal files) and replaced by a fresh store, with one log
// line. An empty file is read as an empty store, with one log line, since its values are lost. Any other failure to open it for writing (a full disk, a read-only folder, no
// permission, another process holding a lock) leaves the file untouched: the store reads what it
// can (read-only), so the user key is still known, and the next launch opens the file again. A
// write that fails keeps its values queued and readable; they go out with the next write that
// succeeds. Such failures are logged once until a write succeeds again. If no file can be opened
// at all, the values live in memory for this run, so the game still plays. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/IPreferenceStore.h"

struct sqlite3;

namespace Platform {

class PreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens (or creates) the store file at `file`.
    explicit PreferenceStore(std::filesystem::path file);
    // Flushes what is queued.
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt64(std::string_view key, std::int64_t value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Flushes, retrying a queue that failed before, and folds the write-ahead log into the file.
    void Save() override;
    // Writes what was set since the last flush, with anything an earlier failed flush kept; true
    // when nothing is left queued. It waits at most a few milliseconds for another program's
    // lock; a write that found the file locked is tried again at the next flush. After any other
    // failure, nothing is tried again until a value is set (or Save is called), so a full disk
    // costs one attempt per change, not one per frame.
    bool Flush() override;

    const std::filesystem::path& File() const { return file_; }
    // False when no file could be opened at all, and the values came from nowhere.
    bool IsPersistent() const { return persistent_; }
    // Whether the store holds the file open for writing (false while it could only read it).
    bool IsWritable() const { return writable_; }
    bool HasPendingWrites() const { return pendingDeleteAll_ || !pending_.empty(); }

private:
    enum class Kind : int { Int = 1, Float = 2, Text = 3, Int64 = 4 };
    struct Value {
        Kind kind = Kind::Int;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string text;
    };

    // SQLite result codes: SQLITE_OK (0) or the extended code of the failure.
    int OpenWritable();
    int OpenReadOnly();
    // SQLITE_DONE when the file has no "preferences" yet, SQLITE_ROW when it is the store's
    // table, another code when it is of another layout or cannot be read.
    int CheckLayout();
    int Load();
    int Write();
    // Moves a file that `code` shows unusable out of the way.
    void SetAside(int code);
    void Close();
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key, Kind kind) const;
    void ReportFailure(const std::string& what, const std::string& reason);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Changes not yet in the file, by key: a value to store, or none for a delete. A DeleteAll
    // clears the file before they are applied.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    // Something changed since the last attempt to write.
    bool dirty_ = false;
    bool persistent_ = false;
    bool writable_ = false;
    // The file's rows are in `values_` (they are read on the first chance if not).
    bool loaded_ = false;
    bool failureLogged_ = false;
    // How long SQLite waits for another connection's lock, in milliseconds.
    int waitMs_;
    // The store said that it could not switch the file to WAL.
    bool journalModeLogged_ = false;
};

}  // namespace Platform
