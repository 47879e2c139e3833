#include "server/core/Store.h"

#include <atomic>
#include <chrono>
#include <unordered_map>

#include <sqlite3.h>
#include <pthread.h>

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

namespace {

// Statements by their text, looked up with the text the caller holds (no copy).
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

struct Store::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements;
    // Transactions open on it: 0 outside one; the outermost one's access.
    int depth = 0;
    Access access = Access::Write;
};

namespace {

std::atomic<std::uint64_t> nextSerial{1};

// Settings of every connection; the log mode is the file's and stays once set.
constexpr const char* kConnectionSettings =
    "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA wal_autocheckpoint=0; PRAGMA temp_store=MEMORY; ";

}  // namespace

void Store::PrepareProcess() {
    // SQLite counts every allocation of every connection under one lock of the process unless
    // told not to; the server reads no such figure. Taken only before SQLite's first use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

Store::Store(const std::filesystem::path& file) : file_(file), serial_(nextSerial.fetch_add(1)) {
    writing_ = &Open();
    // The log is checkpointed by the store's own thread (Checkpoints), not by the request that
    // happens to fill it.
    ExecScript(*writing_, "PRAGMA journal_mode=WAL;");
    ExecScript(*writing_, "CREATE TABLE IF NOT EXISTS migrations (name TEXT PRIMARY KEY, applied_at TEXT NOT NULL)");
    checkpointer_ = std::thread([this] { Checkpoints(); });
    queueRunner_ = std::thread([this] { RunQueue(); });
}

struct Store::Job {
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
    bool done = false;
    std::condition_variable finished;
};

void Store::Queued(const std::function<void()>& work) {
    // Inside a transaction of this thread the work belongs to it.
    if (OfThisThread().active != nullptr) {
        work();
        return;
    }
    std::unique_lock lock(jobsMutex_);
    if (!running_ && jobs_.empty()) {
        running_ = true;
        lock.unlock();
        struct Done {
            Store& store;
            ~Done() {
                std::lock_guard lock(store.jobsMutex_);
                store.running_ = false;
                if (!store.jobs_.empty())
                    store.jobsWaiting_.notify_all();
            }
        } done{*this};
        work();
        return;
    }
    Job job;
    job.work = &work;
    jobs_.push_back(&job);
    jobsWaiting_.notify_all();
    job.finished.wait(lock, [&job] { return job.done; });
    lock.unlock();
    if (job.failure)
        std::rethrow_exception(job.failure);
}

void Store::RunQueue() {
    pthread_setname_np(pthread_self(), "storequeue");
    std::unique_lock lock(jobsMutex_);
    for (;;) {
        jobsWaiting_.wait(lock, [this] { return closing_ || (!running_ && !jobs_.empty()); });
        if (closing_ && jobs_.empty())
            return;
        if (running_)
            continue;
        running_ = true;
        while (!jobs_.empty())
            RunBatch(lock);
        running_ = false;
    }
}

namespace {

// A batch ends at this many works or after this long, so the first work of a batch is not kept
// waiting for its commit by many others behind it.
constexpr std::size_t kBatchMost = 64;
constexpr auto kBatchSpan = std::chrono::milliseconds(4);

}  // namespace

void Store::RunBatch(std::unique_lock<std::mutex>& lock) {
    std::vector<Job*> batch;
    batch.reserve(kBatchMost);
    std::exception_ptr batchFailure;
    lock.unlock();
    try {
        // The works of a batch share one transaction and one commit: the commit, not the works,
        // was the larger part of the store's time under load. Each work runs in a savepoint of its
        // own, so one that fails loses only its own changes.
        Transaction shared(*this);
        const auto start = std::chrono::steady_clock::now();
        for (;;) {
            Job* next = nullptr;
            {
                std::lock_guard guard(jobsMutex_);
                if (jobs_.empty() || batch.size() >= kBatchMost ||
                    std::chrono::steady_clock::now() - start >= kBatchSpan)
                    break;
                next = jobs_.front();
                jobs_.pop_front();
            }
            batch.push_back(next);
            try {
                Transaction own(*this);
                (*next->work)();
                own.Commit();
            } catch (...) {
                next->failure = std::current_exception();
            }
            // Some failures (a full disk, an I/O error) make SQLite roll the whole transaction
            // back: the works before this one are lost with it, and none after may run outside it.
            if (sqlite3_get_autocommit(writing_->db) != 0) {
                batchFailure = std::make_exception_ptr(
                    StoreError("the database rolled back a transaction: " + std::string(sqlite3_errmsg(writing_->db))));
                break;
            }
        }
        if (!batchFailure)
            shared.Commit();
    } catch (...) {
        batchFailure = std::current_exception();
    }
    lock.lock();
    // A batch that could not even begin fails the work at the head, so a broken store answers
    // every caller with its failure instead of trying the same batch again and again.
    if (batch.empty() && !jobs_.empty()) {
        batch.push_back(jobs_.front());
        jobs_.pop_front();
    }
    // A caller learns its work is done only once the batch is committed: a reply never goes out
    // for a change that could still be lost.
    for (Job* job : batch) {
        if (batchFailure && !job->failure)
            job->failure = batchFailure;
        job->done = true;
        // Under the lock: a job lives on its caller's stack, which goes once it sees `done`.
        job->finished.notify_one();
    }
}

Store::Connection& Store::Open() {
    auto connection = std::make_unique<Connection>();
    // A connection is used by one thread at a time (the writing one under the writer lock), so
    // SQLite's own locking of it is left out.
    if (sqlite3_open_v2(file_.string().c_str(), &connection->db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const std::string message = connection->db ? sqlite3_errmsg(connection->db) : "out of memory";
        sqlite3_close(connection->db);
        throw StoreError("cannot open the database " + file_.string() + ": " + message);
    }
    // Writers of this process wait for each other on the writer lock; the busy wait is for what
    // lies outside it (the checkpointer, another process on the same file).
    sqlite3_busy_timeout(connection->db, 5000);
    try {
        ExecScript(*connection, kConnectionSettings);
    } catch (...) {
        sqlite3_close(connection->db);
        throw;
    }
    std::lock_guard lock(connectionsMutex_);
    connections_.push_back(std::move(connection));
    return *connections_.back();
}

Store::Thread& Store::OfThisThread() {
    // Each thread's share of the stores it used, by their serials: a store that is gone leaves an
    // entry that no later store matches.
    thread_local std::unordered_map<std::uint64_t, Thread> mine;
    return mine[serial_];
}

Store::Connection& Store::Current() {
    Thread& thread = OfThisThread();
    return thread.active != nullptr ? *thread.active : *writing_;
}

Store::Statement::Statement(Store& store)
    : writer(store.OfThisThread().active == nullptr ? std::unique_lock(store.writer_) : std::unique_lock<std::mutex>()),
      connection(store.Current()) {}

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
        std::lock_guard lock(jobsMutex_);
        closing_ = true;
    }
    jobsWaiting_.notify_all();
    if (queueRunner_.joinable())
        queueRunner_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable())
        checkpointer_.join();
    std::lock_guard lock(connectionsMutex_);
    for (auto& connection : connections_) {
        for (auto& [sql, statement] : connection->statements)
            sqlite3_finalize(statement);
        sqlite3_close(connection->db);
    }
}

void Store::Fail(Connection& connection, std::string_view what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(connection.db));
}

void Store::ExecScript(Connection& connection, std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(connection.db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("database script failed: " + message);
    }
}

sqlite3_stmt* Store::Prepared(Connection& connection, std::string_view sql) {
    if (auto found = connection.statements.find(sql); found != connection.statements.end())
        return found->second;
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(connection.db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, &tail) != SQLITE_OK)
        Fail(connection, "cannot prepare a statement");
    if (statement == nullptr)
        throw StoreError("empty statement");
    connection.statements.emplace(std::string(sql), statement);
    return statement;
}

void Store::Run(Connection& connection, std::string_view sql, BindList binds,
                std::vector<Row>* rows, std::size_t limit) {
    sqlite3_stmt* statement = Prepared(connection, sql);
    if (connection.depth > 0 && connection.access == Access::Read && !sqlite3_stmt_readonly(statement))
        throw StoreError("a change inside a reading transaction");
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
        else if (const auto* text = std::get_if<std::string_view>(&binds[i]))
            result = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                       SQLITE_STATIC);
        else
            result = sqlite3_bind_null(statement, index);
        if (result != SQLITE_OK)
            Fail(connection, "cannot bind a value");
    }
    for (;;) {
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE)
            return;
        if (step != SQLITE_ROW)
            Fail(connection, "statement failed");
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
    Statement statement(*this);
    return sqlite3_last_insert_rowid(statement.connection.db);
}

int Store::Changes() {
    Statement statement(*this);
    return sqlite3_changes(statement.connection.db);
}

void Store::Migrate(std::string_view name, std::string_view sql) {
    Transaction transaction(*this);
    if (QueryInt("SELECT 1 FROM migrations WHERE name = ?", name))
        return;
    ExecScript(Current(), sql);
    Exec("INSERT INTO migrations (name, applied_at) VALUES (?, datetime('now'))", name);
    transaction.Commit();
}

void Store::Step(Connection& connection, std::string_view sql) {
    sqlite3_stmt* statement = Prepared(connection, sql);
    const int result = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        Fail(connection, std::string(sql) + " failed");
}

Store::Transaction::Transaction(Store& store, Access access)
    : thread_(store.OfThisThread()) {
    if (thread_.active != nullptr) {
        connection_ = thread_.active;
        if (access == Access::Write && connection_->access == Access::Read)
            throw StoreError("a writing transaction inside a reading one");
        Step(*connection_, "SAVEPOINT nested");
    } else if (access == Access::Write) {
        writer_ = std::unique_lock(store.writer_);
        connection_ = store.writing_;
        // Immediate: the write lock of the file is taken now, so a writer never finds it taken
        // half-way (the busy state that a deferred transaction runs into when it starts writing).
        Step(*connection_, "BEGIN IMMEDIATE");
        connection_->access = Access::Write;
    } else {
        if (thread_.reader == nullptr)
            thread_.reader = &store.Open();
        connection_ = thread_.reader;
        Step(*connection_, "BEGIN");
        connection_->access = Access::Read;
    }
    depth_ = connection_->depth++;
    thread_.active = connection_;
}

void Store::Transaction::End(bool commit) {
    open_ = false;
    --connection_->depth;
    if (depth_ == 0) {
        thread_.active = nullptr;
        Step(*connection_, commit ? "COMMIT" : "ROLLBACK");
    } else if (commit) {
        Step(*connection_, "RELEASE nested");
    } else {
        Step(*connection_, "ROLLBACK TO nested");
        Step(*connection_, "RELEASE nested");
    }
    if (writer_.owns_lock())
        writer_.unlock();
}

void Store::Transaction::Commit() {
    if (!open_)
        return;
    try {
        End(true);
    } catch (...) {
        // A commit that failed leaves the transaction open in SQLite: it is rolled back, and the
        // caller learns of the failure.
        if (depth_ == 0)
            sqlite3_exec(connection_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (writer_.owns_lock())
            writer_.unlock();
        throw;
    }
}

Store::Transaction::~Transaction() {
    if (!open_)
        return;
    try {
        End(false);
    } catch (...) {
        // A rollback that fails leaves nothing to do: SQLite rolls an open transaction back
        // when the connection is next used or closed.
    }
}

}  // namespace Ornavel::Server
