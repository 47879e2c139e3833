#include "server/core/Store.h"

#include <chrono>

#include <sqlite3.h>

namespace Ornavel::Server {

const StoreValue& Row::At(std::size_t column) const {
    if (column >= values_.size())
        throw StoreError("column " + std::to_string(column) + " out of range");
    return values_[column];
}

bool Row::IsNull(std::size_t column) const {
    return std::holds_alternative<std::monostate>(At(column));
}

std::int64_t Row::Int(std::size_t column) const {
    const StoreValue& value = At(column);
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    if (const auto* real = std::get_if<double>(&value))
        return static_cast<std::int64_t>(*real);
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    throw StoreError("column " + std::to_string(column) + " is not a number");
}

double Row::Real(std::size_t column) const {
    const StoreValue& value = At(column);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    throw StoreError("column " + std::to_string(column) + " is not a number");
}

std::string Row::Text(std::size_t column) const {
    const StoreValue& value = At(column);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    if (std::holds_alternative<std::monostate>(value))
        return {};
    throw StoreError("column " + std::to_string(column) + " is not a text");
}

Store::Store(const std::filesystem::path& file) : file_(file) {
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open the database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    // The log is checkpointed by the store's own thread (Checkpoints), not by the request that
    // happens to fill it.
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
               "PRAGMA wal_autocheckpoint=0;");
    ExecScript("CREATE TABLE IF NOT EXISTS migrations (name TEXT PRIMARY KEY, applied_at TEXT NOT NULL)");
    checkpointer_ = std::thread([this] { Checkpoints(); });
}

void Store::Checkpoints() {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file_.string().c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // Without its own connection the log is checkpointed when the store closes.
        sqlite3_close(connection);
        return;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWake_.wait_for(lock, std::chrono::seconds(1));
        if (stopping_)
            break;
        lock.unlock();
        // A passive checkpoint copies what it can without waiting for or blocking any request.
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    sqlite3_close(connection);
}

Store::~Store() {
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable())
        checkpointer_.join();
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void Store::Fail(std::string_view what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Store::ExecScript(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("database script failed: " + message);
    }
}

sqlite3_stmt* Store::Prepared(std::string_view sql) {
    if (auto found = statements_.find(sql); found != statements_.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, &tail) != SQLITE_OK)
        Fail("cannot prepare a statement");
    if (statement == nullptr)
        throw StoreError("empty statement");
    statements_.emplace(std::string(sql), statement);
    return statement;
}

void Store::Run(std::string_view sql, const std::vector<StoreValue>& binds, std::vector<Row>* rows,
                std::size_t limit) {
    sqlite3_stmt* statement = Prepared(sql);
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{statement};
    if (static_cast<int>(binds.size()) != sqlite3_bind_parameter_count(statement))
        throw StoreError("statement takes " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                         " values, given " + std::to_string(binds.size()));
    for (std::size_t i = 0; i < binds.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        int result = SQLITE_OK;
        if (const auto* integer = std::get_if<std::int64_t>(&binds[i]))
            result = sqlite3_bind_int64(statement, index, *integer);
        else if (const auto* real = std::get_if<double>(&binds[i]))
            result = sqlite3_bind_double(statement, index, *real);
        else if (const auto* text = std::get_if<std::string>(&binds[i]))
            result = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                       SQLITE_TRANSIENT);
        else
            result = sqlite3_bind_null(statement, index);
        if (result != SQLITE_OK)
            Fail("cannot bind a value");
    }
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            return;
        if (step != SQLITE_ROW)
            Fail("statement failed");
        if (rows == nullptr)
            continue;
        std::vector<StoreValue> values;
        const int columns = sqlite3_column_count(statement);
        values.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                values.emplace_back(std::monostate{});
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                values.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
            }
        }
        rows->emplace_back(std::move(values));
        if (limit != 0 && rows->size() >= limit)
            return;
    }
}

std::int64_t Store::LastInsertId() {
    std::lock_guard lock(mutex_);
    return sqlite3_last_insert_rowid(db_);
}

int Store::Changes() {
    std::lock_guard lock(mutex_);
    return sqlite3_changes(db_);
}

void Store::Migrate(std::string_view name, std::string_view sql) {
    Transaction transaction(*this);
    if (QueryInt("SELECT 1 FROM migrations WHERE name = ?", name))
        return;
    ExecScript(sql);
    Exec("INSERT INTO migrations (name, applied_at) VALUES (?, datetime('now'))", name);
    transaction.Commit();
}

Store::Transaction::Transaction(Store& store) : store_(store), lock_(store.mutex_) {
    depth_ = store_.depth_;
    store_.ExecScript(depth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    ++store_.depth_;
}

void Store::Transaction::Commit() {
    if (!open_)
        return;
    store_.ExecScript(depth_ == 0 ? "COMMIT" : "RELEASE nested");
    open_ = false;
    --store_.depth_;
}

Store::Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        if (depth_ == 0)
            store_.ExecScript("ROLLBACK");
        else
            store_.ExecScript("ROLLBACK TO nested; RELEASE nested");
    } catch (...) {
        // A rollback that fails leaves nothing to do: SQLite rolls an open transaction back
        // when the connection is next used or closed.
    }
    --store_.depth_;
}

}  // namespace Ornavel::Server
