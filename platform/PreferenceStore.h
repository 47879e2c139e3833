#pragma once
// The preference store on this machine: one SQLite file, "prefs.db" in the data folder.
//
// Every set is its own transaction with synchronous=FULL in WAL mode, so a value is on disk
// when the setter returns and a crash mid-write loses at most that one write. Keys and values
// are bound as parameters; they never become SQL or a path. The file is created owner-only
// (0600); SQLite's journal files follow the file's mode.
//
// A file that SQLite cannot open, or that fails its quick check, is renamed aside to
// "prefs.db.corrupt-<n>" (with its journal files) and a fresh store starts, with one log line.
// If even a fresh file cannot be made (a read-only folder), the store lives in memory for this
// run, so the game still plays. Main thread only.
#include <filesystem>
#include <memory>

#include "platform/IPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class PreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens (or creates) the store file at `file`.
    explicit PreferenceStore(std::filesystem::path file);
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
    void Save() override;

    const std::filesystem::path& File() const { return file_; }
    // False when the store fell back to memory because no file could be opened.
    bool IsPersistent() const { return persistent_; }

private:
    enum class Kind : int { Int = 1, Float = 2, Text = 3, Int64 = 4 };
    struct Statements;

    bool Open();
    bool OpenFile();
    void SetAside();
    void OpenInMemory();
    void Close();
    void Write(std::string_view key, Kind kind, const void* value);
    sqlite3_stmt* Find(std::string_view key, Kind kind) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    bool persistent_ = false;
};

}  // namespace Platform
