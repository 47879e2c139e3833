#pragma once
// The server's database: one SQLite file in write-ahead-log mode, fully synchronous, so a change
// that was committed survives a killed process. Every statement is prepared and takes its values
// through bindings; no SQL text is ever built from a request.
//
// A request runs inside one `Transaction`: its changes are committed when the handler returns and
// rolled back when it throws. The store is shared by the server's threads; a transaction holds the
// store for its thread until it ends, so requests are applied one after another.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
public:
    // Opens (creating when needed) the database file; throws StoreError when it cannot.
    explicit Store(const std::filesystem::path& file);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    template <class... Binds>
    void Exec(std::string_view sql, const Binds&... binds) {
        std::lock_guard lock(mutex_);
        Run(sql, Values(binds...), nullptr);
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
        std::lock_guard lock(mutex_);
        std::vector<Row> rows;
        Run(sql, Values(binds...), &rows, 1);
        if (rows.empty())
            return std::nullopt;
        return std::move(rows.front());
    }

    template <class... Binds>
    std::vector<Row> QueryRows(std::string_view sql, const Binds&... binds) {
        std::lock_guard lock(mutex_);
        std::vector<Row> rows;
        Run(sql, Values(binds...), &rows);
        return rows;
    }

    // The row id of the last insert and the rows changed by the last statement, of this store.
    std::int64_t LastInsertId();
    int Changes();

    // Runs `sql` (one or more statements, no values) once in the life of the database: the names
    // of applied migrations are kept in a table. A module calls it at registration for its tables.
    void Migrate(std::string_view name, std::string_view sql);

    // One unit of work: begun on construction, rolled back on destruction unless committed.
    // Nested transactions of the same thread are savepoints of the outer one.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Store& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = true;
        int depth_ = 0;
    };

    const std::filesystem::path& File() const { return file_; }

private:
    static StoreValue Value(std::nullptr_t) { return std::monostate{}; }
    static StoreValue Value(bool value) { return static_cast<std::int64_t>(value ? 1 : 0); }
    static StoreValue Value(const std::string& value) { return value; }
    static StoreValue Value(std::string_view value) { return std::string(value); }
    static StoreValue Value(const char* value) { return std::string(value); }
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    static StoreValue Value(T value) {
        return static_cast<std::int64_t>(value);
    }
    template <class T>
        requires std::is_floating_point_v<T>
    static StoreValue Value(T value) {
        return static_cast<double>(value);
    }
    template <class T>
        requires std::is_enum_v<T>
    static StoreValue Value(T value) {
        return static_cast<std::int64_t>(value);
    }
    template <class T>
    static StoreValue Value(const std::optional<T>& value) {
        return value ? Value(*value) : StoreValue(std::monostate{});
    }
    template <class... Binds>
    static std::vector<StoreValue> Values(const Binds&... binds) {
        return std::vector<StoreValue>{Value(binds)...};
    }

    void Run(std::string_view sql, const std::vector<StoreValue>& binds, std::vector<Row>* rows,
             std::size_t limit = 0);
    sqlite3_stmt* Prepared(std::string_view sql);
    void ExecScript(std::string_view sql);
    [[noreturn]] void Fail(std::string_view what);

    // Copies the write-ahead log into the database file on a connection of its own, once a
    // second, so that no request waits for the disk while a checkpoint syncs it.
    void Checkpoints();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    int depth_ = 0;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;
};

}  // namespace Ornavel::Server
