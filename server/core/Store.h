#pragma once
// The server's database: one SQLite file in write-ahead-log mode. A commit is written to the log
// before it returns (synchronous=NORMAL), so a change that was committed survives a killed or
// crashed process; only a power loss may take the last commits. Every statement is prepared and
// takes its values through bindings; no SQL text is ever built from a request.
//
// A request runs inside one `Transaction`: its changes are committed when the handler returns and
// rolled back when it throws. Writing transactions share one connection and hold the store's writer
// lock from their start (BEGIN IMMEDIATE) to their end, so writers are applied one after another,
// never meet SQLite's busy state, and find the pages of the last one in their cache. A reading
// transaction runs on a connection of its thread's own, takes no lock and sees the last commit
// made before it began, while writers go on.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Ornavel::Server {

// A database failure other than a refusal: the request is answered with 500.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using StoreValue = std::variant<std::monostate, std::int64_t, double, std::string>;

class Row {
public:
    Row() = default;
    explicit Row(std::vector<StoreValue> values) : values_(std::move(values)) {}

    std::size_t Size() const { return values_.size(); }
    bool IsNull(std::size_t column) const;
    // An integer column; a null reads as 0.
    std::int64_t Int(std::size_t column) const;
    double Real(std::size_t column) const;
    // A text column; a null reads as the empty text.
    std::string Text(std::size_t column) const;

private:
    const StoreValue& At(std::size_t column) const;
    std::vector<StoreValue> values_;
};

class Store {
    // A connection with its prepared statements (defined in Store.cpp), and a thread's share.
    struct Connection;
    struct Thread;

public:
    // Settings of SQLite for the whole process; called by a server process first thing, while it
    // has one thread and before SQLite is used (later calls change nothing).
    static void PrepareProcess();

    // Opens (creating when needed) the database file; throws StoreError when it cannot.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Statements outside a transaction run one by one on the writing connection, under its lock.
    template <class... Binds>
    void Exec(std::string_view sql, const Binds&... binds) {
        Statement statement(*this);
        Run(statement.connection, sql, Values(binds...), nullptr);
    }

    // The first column of the first row, or nothing when there is no row or it is null.
    template <class... Binds>
    std::optional<std::int64_t> QueryInt(std::string_view sql, const Binds&... binds) {
        auto row = QueryRow(sql, binds...);
        if (!row || row->Size() == 0 || row->IsNull(0))
            return std::nullopt;
        return row->Int(0);
    }

    template <class... Binds>
    std::optional<Row> QueryRow(std::string_view sql, const Binds&... binds) {
        Statement statement(*this);
        std::vector<Row> rows;
        Run(statement.connection, sql, Values(binds...), &rows, 1);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }

    template <class... Binds>
    std::vector<Row> QueryRows(std::string_view sql, const Binds&... binds) {
        Statement statement(*this);
        std::vector<Row> rows;
        Run(statement.connection, sql, Values(binds...), &rows);
        return rows;
    }

    // The row id of the last insert and the rows changed by the last statement, of this thread.
    std::int64_t LastInsertId();
    int Changes();

    // Runs `sql` (one or more statements, no values) once in the life of the database: the names
    // of applied migrations are kept in a table. A module calls it at registration for its tables.
    void Migrate(std::string_view name, std::string_view sql);

    enum class Access {
        Write,  // may change the store; holds the writer lock
        Read,   // reads only (a change is refused); takes no lock
    };

    // One unit of work: begun on construction, rolled back on destruction unless committed.
    // Nested transactions of the same thread are savepoints of the outer one (a reading one
    // nested in a writing one reads inside it); a writing one cannot be nested in a reading one.
    class Transaction {
    public:
        explicit Transaction(Store& store, Access access = Access::Write);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        void End(bool commit);

        Thread& thread_;
        Connection* connection_ = nullptr;
        std::unique_lock<std::mutex> writer_;
        bool open_ = true;
        int depth_ = 0;
    };

    const std::filesystem::path& File() const { return file_; }

    // Runs `work` (which opens its own writing transaction) and returns when it is done; an
    // exception it throws is thrown here. While no other work runs, it runs at once on the
    // caller's thread. Otherwise it is queued, and the store's writing thread runs the queue's
    // works one after another, so under load the writing connection goes from one request's work
    // to the next without waiting each time for the next request's thread to wake. Queued works
    // are committed together, a batch at a time, each in a savepoint of its own; the call
    // returns once its batch is committed.
    void Queued(const std::function<void()>& work);

private:
    // A value bound to a statement: texts are the caller's own, viewed and not copied, since a
    // statement runs and is reset before the call that was given them returns.
    using BindValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;
    using BindList = std::span<const BindValue>;

    static BindValue Value(std::nullptr_t) { return std::monostate{}; }
    static BindValue Value(bool value) { return static_cast<std::int64_t>(value ? 1 : 0); }
    static BindValue Value(const std::string& value) { return std::string_view(value); }
    static BindValue Value(std::string_view value) { return value; }
    static BindValue Value(const char* value) { return std::string_view(value); }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    static BindValue Value(T value) {
        return static_cast<std::int64_t>(value);
    }
    template <class T>
        requires std::is_floating_point_v<T>
    static BindValue Value(T value) {
        return static_cast<double>(value);
    }
    template <class T>
        requires std::is_enum_v<T>
    static BindValue Value(T value) {
        return static_cast<std::int64_t>(value);
    }
    template <class T>
    static BindValue Value(const std::optional<T>& value) {
        return value ? Value(*value) : BindValue(std::monostate{});
    }
    template <class... T>
    static std::array<BindValue, sizeof...(T)> Values(const T&... binds) {
        return {Value(binds)...};
    }

    // What a thread has of the store: the connection of its open transaction, its reading one.
    struct Thread {
        Connection* active = nullptr;
        Connection* reader = nullptr;
    };

    // A statement of the calling thread: inside its transaction, or alone under the writer lock.
    struct Statement {
        explicit Statement(Store& store);
        std::unique_lock<std::mutex> writer;
        Connection& connection;
    };

    Thread& OfThisThread();
    // The connection a statement of this thread runs on (the caller holds the writer lock when
    // the thread has no transaction open).
    Connection& Current();
    Connection& Open();

    static void Run(Connection& connection, std::string_view sql, BindList binds,
                    std::vector<Row>* rows, std::size_t limit = 0);
    static sqlite3_stmt* Prepared(Connection& connection, std::string_view sql);
    static void ExecScript(Connection& connection, std::string_view sql);
    // One statement without values, prepared once (the transaction statements).
    static void Step(Connection& connection, std::string_view sql);
    [[noreturn]] static void Fail(Connection& connection, std::string_view what);

    // Copies the write-ahead log into the database file on a connection of its own, once a
    // second, so that no request waits for the disk while a checkpoint syncs it.
    void Checkpoints();

    std::filesystem::path file_;
    // Tells this store's connections apart from those of an earlier store in a thread's table.
    std::uint64_t serial_ = 0;
    std::mutex connectionsMutex_;
    std::vector<std::unique_ptr<Connection>> connections_;
    Connection* writing_ = nullptr;
    std::mutex writer_;
    // The queue of works, whether a work is running, and the writing thread that runs the queue.
    struct Job;
    void RunQueue();
    // Runs the works at the queue's head as one batch (`lock` is held on entry and on return).
    void RunBatch(std::unique_lock<std::mutex>& lock);
    std::mutex jobsMutex_;
    std::condition_variable jobsWaiting_;
    std::deque<Job*> jobs_;
    bool running_ = false;
    bool closing_ = false;
    std::thread queueRunner_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace Ornavel::Server
