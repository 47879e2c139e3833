#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "base/Log.h"

namespace Platform {
namespace {

constexpr const char* kLogPrefix = "PreferenceStore";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Another running copy of the game holding the file is not damage: such a file must never be
// set aside.
bool IsLockError(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

struct PreferenceStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
    }
};

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    if (OpenFile()) {
        persistent_ = true;
        return;
    }
    const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "cannot open";
    Close();
    if (IsLockError(code)) {
        Base::Log::Warning(kLogPrefix, "store is in use by another process (" + reason +
                                           "); keeping preferences in memory for this run");
        OpenInMemory();
        return;
    }
    SetAside();
    if (OpenFile()) {
        persistent_ = true;
        return;
    }
    Close();
    Base::Log::Error(kLogPrefix,
                     "cannot create " + file_.string() + "; keeping preferences in memory for this run");
    OpenInMemory();
}

PreferenceStore::~PreferenceStore() {
    Close();
}

bool PreferenceStore::OpenFile() {
    // Created here rather than by SQLite so that it is owner-only from its first byte; an
    // empty file is a valid empty database.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return false;
    }
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        return false;
    }
    // WAL with FULL syncs every commit; if the file system cannot do WAL the rollback journal
    // with FULL is just as durable.
    Exec(db_, "PRAGMA journal_mode=WAL");
    return Exec(db_, "PRAGMA synchronous=FULL") && Open();
}

void PreferenceStore::OpenInMemory() {
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !Open()) {
        Base::Log::Error(kLogPrefix, "cannot open an in-memory store");
        Close();
    }
}

bool PreferenceStore::Open() {
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS preferences ("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        return false;
    }
    auto statements = std::make_unique<Statements>();
    const bool prepared =
        sqlite3_prepare_v2(db_, "SELECT kind, value FROM preferences WHERE key = ?1", -1, &statements->get,
                           nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_,
                           "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, &statements->set, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &statements->remove, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db_, "DELETE FROM preferences", -1, &statements->removeAll, nullptr) == SQLITE_OK;
    if (!prepared) {
        return false;
    }
    statements_ = std::move(statements);
    return true;
}

void PreferenceStore::Close() {
    statements_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void PreferenceStore::SetAside() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error)) {
            break;
        }
    }
    std::filesystem::rename(file_, aside, error);
    // A stale journal left beside a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        auto journal = file_;
        journal += suffix;
        auto journalAside = aside;
        journalAside += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(journal, ignored)) {
            std::filesystem::rename(journal, journalAside, ignored);
        }
    }
    Base::Log::Warning(
        kLogPrefix,
        error ? "unreadable store " + file_.string() + " could not be set aside (" + error.message() + ")"
              : "unreadable store set aside as " + aside.filename().string() + "; starting a fresh one");
}

sqlite3_stmt* PreferenceStore::Find(std::string_view key, Kind kind) const {
    if (!statements_) {
        return nullptr;
    }
    sqlite3_stmt* get = statements_->get;
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(get) != SQLITE_ROW || sqlite3_column_int(get, 0) != static_cast<int>(kind)) {
        sqlite3_reset(get);
        return nullptr;
    }
    return get;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    sqlite3_stmt* row = Find(key, Kind::Int);
    if (row == nullptr) {
        return defaultValue;
    }
    const int value = sqlite3_column_int(row, 1);
    sqlite3_reset(row);
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    sqlite3_stmt* row = Find(key, Kind::Float);
    if (row == nullptr) {
        return defaultValue;
    }
    const auto value = static_cast<float>(sqlite3_column_double(row, 1));
    sqlite3_reset(row);
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* row = Find(key, Kind::Text);
    if (row == nullptr) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    std::string value = text != nullptr
                            ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)))
                            : std::string();
    sqlite3_reset(row);
    return value;
}

std::int64_t PreferenceStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    sqlite3_stmt* row = Find(key, Kind::Int64);
    if (row == nullptr) {
        return defaultValue;
    }
    const std::int64_t value = sqlite3_column_int64(row, 1);
    sqlite3_reset(row);
    return value;
}

void PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
    if (!statements_) {
        return;
    }
    sqlite3_stmt* set = statements_->set;
    sqlite3_reset(set);
    sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(set, 2, static_cast<int>(kind));
    switch (kind) {
        case Kind::Int:
            sqlite3_bind_int(set, 3, *static_cast<const int*>(value));
            break;
        case Kind::Float:
            sqlite3_bind_double(set, 3, static_cast<double>(*static_cast<const float*>(value)));
            break;
        case Kind::Int64:
            sqlite3_bind_int64(set, 3, *static_cast<const std::int64_t*>(value));
            break;
        case Kind::Text: {
            const auto* text = static_cast<const std::string_view*>(value);
            sqlite3_bind_text(set, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            break;
        }
    }
    // The statement alone is a transaction, committed (and synced) when it finishes.
    if (sqlite3_step(set) != SQLITE_DONE) {
        Base::Log::Warning(kLogPrefix, std::string("cannot store a value: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(set);
    sqlite3_clear_bindings(set);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, Kind::Int, &value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, &value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::Text, &value);
}
void PreferenceStore::SetInt64(std::string_view key, std::int64_t value) {
    Write(key, Kind::Int64, &value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!statements_) {
        return false;
    }
    sqlite3_stmt* get = statements_->get;
    sqlite3_reset(get);
    sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(get) == SQLITE_ROW;
    sqlite3_reset(get);
    return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!statements_) {
        return;
    }
    sqlite3_stmt* remove = statements_->remove;
    sqlite3_reset(remove);
    sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove) != SQLITE_DONE) {
        Base::Log::Warning(kLogPrefix, std::string("cannot delete a value: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(remove);
}

void PreferenceStore::DeleteAll() {
    if (!statements_) {
        return;
    }
    sqlite3_reset(statements_->removeAll);
    if (sqlite3_step(statements_->removeAll) != SQLITE_DONE) {
        Base::Log::Warning(kLogPrefix, std::string("cannot delete all values: ") + sqlite3_errmsg(db_));
    }
    sqlite3_reset(statements_->removeAll);
}

void PreferenceStore::Save() {
    if (db_ != nullptr && persistent_) {
        Exec(db_, "PRAGMA wal_checkpoint(PASSIVE)");
    }
}

}  // namespace Platform
