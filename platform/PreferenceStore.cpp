#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/Log.h"

namespace Platform {
namespace {

constexpr const char* kLogPrefix = "PreferenceStore";

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_OK
                                                                         : sqlite3_extended_errcode(db);
}

// A sound database whose "preferences" is not this store's table: the code SQLite itself no
// longer uses, so it cannot come from a call.
constexpr int kOtherLayout = SQLITE_FORMAT;

// Only damage SQLite itself reports, or a layout the store can neither read nor write, sets a
// file aside. A full disk, a read-only folder, missing permissions or another process's lock say
// nothing about the file, which must then be kept: it holds the user key, and with it the
// account on this device.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == kOtherLayout;
}

// What went wrong, for the log: the connection's message while it still describes `code` (a
// later call, a rollback say, replaces it with "not an error"), else SQLite's text of the code.
std::string Reason(sqlite3* db, int code) {
    if (code == kOtherLayout) {
        return "its preferences table is of another layout";
    }
    if (db != nullptr && sqlite3_extended_errcode(db) == code) {
        return sqlite3_errmsg(db);
    }
    return sqlite3_errstr(code);
}

// How long a call waits for another program's lock on the file. Opening at launch and the
// last write at close may wait a while; a flush at the end of a frame gives up almost at once
// and tries again at the next one, so a locked store never stalls the frames.
constexpr int kOpenWaitMs = 1000;
constexpr int kFrameWaitMs = 3;

// Another connection holds the file: nothing is wrong with it or with the disk, and the next
// frame may find it free.
bool IsLock(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A "file:" address for SQLite's URI form of a path.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) == SQLITE_OK
                    ? SQLITE_OK
                    : sqlite3_extended_errcode(db);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Code() const { return code_; }
    sqlite3_stmt* Get() const { return statement_; }
    // SQLITE_ROW, SQLITE_DONE, or the extended code of a failure.
    int Step() {
        const int result = sqlite3_step(statement_);
        return result == SQLITE_ROW || result == SQLITE_DONE ? result : sqlite3_extended_errcode(db_);
    }
    // Runs a statement that returns no rows, then readies it for the next binding.
    int Run() {
        const int result = Step();
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int code_;
};

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)), waitMs_(kOpenWaitMs) {
    // The store never leaves an empty file (WAL mode is written into the header at the first
    // open), so an empty one was cut short elsewhere, and what it held is lost.
    std::error_code sizeError;
    if (std::filesystem::is_regular_file(file_, sizeError) && std::filesystem::file_size(file_, sizeError) == 0 &&
        !sizeError) {
        Base::Log::Warning(kLogPrefix, file_.string() +
                                           " is empty: no stored preferences (and no user key) to read; "
                                           "starting with none");
    }
    int code = OpenWritable();
    if (code == SQLITE_OK) {
        code = Load();
    }
    if (IsDamage(code)) {
        Close();
        SetAside(code);
        code = OpenWritable();
        if (code == SQLITE_OK) {
            code = Load();
        }
    }
    waitMs_ = kFrameWaitMs;
    if (code == SQLITE_OK) {
        persistent_ = true;
        writable_ = true;
        sqlite3_busy_timeout(db_, waitMs_);
        return;
    }
    const std::string reason = Reason(db_, code);
    Close();
    std::error_code error;
    if (std::filesystem::exists(file_, error) && OpenReadOnly() == SQLITE_OK) {
        persistent_ = true;
        Base::Log::Warning(kLogPrefix, "cannot write " + file_.string() + " (" + reason +
                                           "); reading it as it is, and values set in this run are "
                                           "written when it can be");
    } else {
        Close();
        values_.clear();
        Base::Log::Error(kLogPrefix, "cannot open " + file_.string() + " (" + reason +
                                         "); keeping preferences in memory until it can be written");
    }
    // The failure is reported; a write that fails for the same reason adds nothing.
    failureLogged_ = true;
}

PreferenceStore::~PreferenceStore() {
    // The last chance to write: this one may wait for a lock.
    waitMs_ = kOpenWaitMs;
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_, waitMs_);
    }
    if (HasPendingWrites()) {
        dirty_ = true;
        Flush();
    }
    Close();
}

int PreferenceStore::OpenWritable() {
    // Created here rather than by SQLite so that it is owner-only from its first byte; an
    // empty file is a valid empty database.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        return SQLITE_CANTOPEN;
    }
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, waitMs_);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return SQLITE_READONLY;
    }

    {
        // The check's statement is finished before the journal mode changes: SQLite refuses
        // to leave the rollback journal while another statement of the connection is open.
        Statement check(db_, "PRAGMA quick_check");
        if (check.Code() != SQLITE_OK) {
            return check.Code();
        }
        const int step = check.Step();
        if (step != SQLITE_ROW) {
            return step == SQLITE_DONE ? SQLITE_CORRUPT : step;
        }
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0))) != "ok") {
            return SQLITE_CORRUPT;
        }
    }
    // WAL with FULL syncs every commit; if the file system cannot do WAL the rollback journal
    // with FULL is just as durable, and the store says once which one it runs in.
    std::string mode;
    int modeCode = SQLITE_OK;
    {
        Statement journal(db_, "PRAGMA journal_mode=WAL");
        modeCode = journal.Code() == SQLITE_OK ? journal.Step() : journal.Code();
        if (modeCode == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(journal.Get(), 0));
            mode = text != nullptr ? text : "";
        }
    }
    if (mode != "wal" && !journalModeLogged_) {
        journalModeLogged_ = true;
        Base::Log::Warning(kLogPrefix, file_.string() + " stays in journal mode " +
                                           (modeCode == SQLITE_ROW ? "\"" + mode + "\""
                                                                   : std::string("(") + sqlite3_errstr(modeCode) + ")") +
                                           " instead of WAL; every write is still synced in full");
    }
    return Exec(db_, "PRAGMA synchronous=FULL");
}

int PreferenceStore::OpenReadOnly() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kOpenWaitMs);
        if (Load() == SQLITE_OK) {
            return SQLITE_OK;
        }
    }
    Close();
    // A file in WAL mode is read through a shared-memory index beside it, which a read-only
    // folder or a full disk does not let SQLite make. Read the file alone instead: after a clean
    // close it holds every committed value.
    const std::string uri = FileUri(file_) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        return db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    }
    sqlite3_extended_result_codes(db_, 1);
    return Load();
}

int PreferenceStore::CheckLayout() {
    // Names of tables, views and indexes share one namespace and compare without case.
    Statement named(db_, "SELECT type FROM sqlite_master WHERE name = 'preferences' COLLATE NOCASE");
    if (named.Code() != SQLITE_OK) {
        return named.Code();
    }
    const int found = named.Step();
    if (found == SQLITE_DONE) {
        return SQLITE_DONE;
    }
    if (found != SQLITE_ROW) {
        return found;
    }
    if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(named.Get(), 0))) != "table") {
        return kOtherLayout;
    }
    // The table the store writes: `key` its one primary key (the upsert's conflict target),
    // `kind` and `value` beside it, and no other column that a row must fill.
    Statement columns(db_, "SELECT name, pk, \"notnull\", dflt_value IS NULL FROM pragma_table_info('preferences')");
    if (columns.Code() != SQLITE_OK) {
        return columns.Code();
    }
    bool key = false;
    bool kind = false;
    bool value = false;
    int keys = 0;
    int step = SQLITE_OK;
    while ((step = columns.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = columns.Get();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string name = text != nullptr ? text : "";
        const bool primary = sqlite3_column_int(row, 1) != 0;
        keys += primary ? 1 : 0;
        if (name == "key") {
            key = primary;
        } else if (name == "kind") {
            kind = true;
        } else if (name == "value") {
            value = true;
        } else if (sqlite3_column_int(row, 2) != 0 && sqlite3_column_int(row, 3) != 0) {
            return kOtherLayout;
        }
    }
    if (step != SQLITE_DONE) {
        return step;
    }
    return key && kind && value && keys == 1 ? SQLITE_ROW : kOtherLayout;
}

int PreferenceStore::Load() {
    const int found = CheckLayout();
    if (found == SQLITE_DONE) {
        loaded_ = true;
        return SQLITE_OK;
    }
    if (found != SQLITE_ROW) {
        return found;
    }
    Statement rows(db_, "SELECT key, kind, value FROM preferences");
    if (rows.Code() != SQLITE_OK) {
        return rows.Code();
    }
    std::map<std::string, Value, std::less<>> read;
    int step = SQLITE_OK;
    while ((step = rows.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.Get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key = keyText != nullptr
                              ? std::string(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)))
                              : std::string();
        Value value;
        value.kind = static_cast<Kind>(sqlite3_column_int(row, 1));
        switch (value.kind) {
            case Kind::Int:
            case Kind::Int64:
                value.integer = sqlite3_column_int64(row, 2);
                break;
            case Kind::Float:
                value.real = sqlite3_column_double(row, 2);
                break;
            case Kind::Text: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                if (text != nullptr) {
                    value.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
                }
                break;
            }
            default:
                continue;
        }
        read.insert_or_assign(std::move(key), std::move(value));
    }
    if (step != SQLITE_DONE) {
        return step;
    }
    // Read late (the file could not be read when the store opened): what this run has set or
    // deleted since stays as it is.
    if (!pendingDeleteAll_) {
        for (auto& [key, value] : read) {
            if (!pending_.contains(key)) {
                values_.insert_or_assign(key, std::move(value));
            }
        }
    }
    loaded_ = true;
    return SQLITE_OK;
}

void PreferenceStore::Close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    writable_ = false;
}

void PreferenceStore::SetAside(int code) {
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
    std::string what = code == kOtherLayout ? "store of a layout this build cannot use" : "damaged store";
    Base::Log::Warning(kLogPrefix,
                       error ? what + " " + file_.string() + " could not be set aside (" + error.message() + ")"
                             : what + " set aside as " + aside.filename().string() + "; starting a fresh one");
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key, Kind kind) const {
    const auto found = values_.find(key);
    return found != values_.end() && found->second.kind == kind ? &found->second : nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key, Kind::Int);
    return value != nullptr ? static_cast<int>(value->integer) : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key, Kind::Float);
    return value != nullptr ? static_cast<float>(value->real) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key, Kind::Text);
    return value != nullptr ? value->text : std::string(defaultValue);
}

std::int64_t PreferenceStore::GetInt64(std::string_view key, std::int64_t defaultValue) const {
    const Value* value = Find(key, Kind::Int64);
    return value != nullptr ? value->integer : defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::Set(std::string_view key, Value value) {
    pending_.insert_or_assign(std::string(key), value);
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, Value{Kind::Int, value, 0.0, {}});
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, Value{Kind::Float, 0, static_cast<double>(value), {}});
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value{Kind::Text, 0, 0.0, std::string(value)});
}
void PreferenceStore::SetInt64(std::string_view key, std::int64_t value) {
    Set(key, Value{Kind::Int64, value, 0.0, {}});
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
    }
    pending_.insert_or_assign(std::string(key), std::nullopt);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!HasPendingWrites()) {
        dirty_ = false;
        return true;
    }
    if (!dirty_) {
        return false;
    }
    dirty_ = false;
    if (!writable_) {
        // The file could only be read (or not opened) so far; space or permission may be back.
        Close();
        int code = OpenWritable();
        if (code == SQLITE_OK && !loaded_) {
            code = Load();
        }
        if (code != SQLITE_OK) {
            ReportFailure("cannot open " + file_.string() + " for writing", Reason(db_, code));
            Close();
            // A lock ends without a change of ours: try again at the next flush.
            dirty_ = IsLock(code);
            return false;
        }
        writable_ = true;
        persistent_ = true;
    }
    const int code = Write();
    if (code != SQLITE_OK) {
        // Taken before the rollback, which clears the connection's message.
        const std::string reason = Reason(db_, code);
        if (sqlite3_get_autocommit(db_) == 0) {
            Exec(db_, "ROLLBACK");
        }
        ReportFailure("cannot store " + std::to_string(pending_.size()) + " preference value(s)", reason);
        dirty_ = IsLock(code);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    if (failureLogged_) {
        failureLogged_ = false;
        Base::Log::Info(kLogPrefix, "preferences are written to " + file_.string() + " again");
    }
    return true;
}

int PreferenceStore::Write() {
    int code = Exec(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        code = Exec(db_,
                    "CREATE TABLE IF NOT EXISTS preferences ("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    }
    if (code == SQLITE_OK && pendingDeleteAll_) {
        code = Exec(db_, "DELETE FROM preferences");
    }
    if (code != SQLITE_OK) {
        return code;
    }
    Statement set(db_,
                  "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
    if (set.Code() != SQLITE_OK || remove.Code() != SQLITE_OK) {
        return set.Code() != SQLITE_OK ? set.Code() : remove.Code();
    }
    for (const auto& [key, value] : pending_) {
        if (!value) {
            sqlite3_bind_text(remove.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            code = remove.Run();
        } else {
            sqlite3_stmt* statement = set.Get();
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(statement, 2, static_cast<int>(value->kind));
            switch (value->kind) {
                case Kind::Int:
                case Kind::Int64:
                    sqlite3_bind_int64(statement, 3, value->integer);
                    break;
                case Kind::Float:
                    sqlite3_bind_double(statement, 3, value->real);
                    break;
                case Kind::Text:
                    sqlite3_bind_text(statement, 3, value->text.data(), static_cast<int>(value->text.size()),
                                      SQLITE_STATIC);
                    break;
            }
            code = set.Run();
        }
        if (code != SQLITE_OK) {
            return code;
        }
    }
    return Exec(db_, "COMMIT");
}

void PreferenceStore::ReportFailure(const std::string& what, const std::string& reason) {
    if (failureLogged_) {
        return;
    }
    failureLogged_ = true;
    Base::Log::Warning(kLogPrefix, what + " (" + reason +
                                       "); the values stay readable and are written with the next "
                                       "write that succeeds");
}

void PreferenceStore::Save() {
    if (HasPendingWrites()) {
        dirty_ = true;
        Flush();
    }
    if (writable_ && !HasPendingWrites()) {
        Exec(db_, "PRAGMA wal_checkpoint(PASSIVE)");
    }
}

}  // namespace Platform
