// The server's database: one transaction per unit of work, savepoints inside it, reading
// transactions beside a writer, migrations applied once (the salts of an earlier store kept through
// the change of their table), and committed changes that survive a killed process.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "server/core/Keys.h"
#include "server/core/Refusal.h"
#include "server/core/Store.h"
#include "support/TempFolder.h"

namespace ServerTest {
namespace {

using Ornavel::Server::Store;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { store_->Exec("CREATE TABLE t (k TEXT PRIMARY KEY, v INTEGER)"); }
    std::int64_t Count() { return store_->QueryInt("SELECT count(*) FROM t").value_or(-1); }

    TestSupport::TempFolder folder_{"ornavel-store"};
    std::unique_ptr<Store> store_ = std::make_unique<Store>(folder_.Path() / "server.sqlite3");
};

// Keeps the store busy with a queued work of its own, which writes `row` when given one, until
// released, so that the works queued meanwhile wait behind it.
class QueueHolder {
public:
    QueueHolder(Store& store, std::optional<std::string> row = std::nullopt) {
        thread_ = std::thread([this, &store, row] {
            store.Queued([&] {
                Store::Transaction transaction(store);
                holding_ = true;
                released_.wait();
                if (row)
                    store.Exec("INSERT INTO t VALUES (?, ?)", *row, -1);
                transaction.Commit();
            });
        });
        while (!holding_)
            std::this_thread::yield();
    }
    ~QueueHolder() { Release(); }
    void Release() {
        if (!thread_.joinable())
            return;
        release_.set_value();
        thread_.join();
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::atomic<bool> holding_{false};
    std::thread thread_;
};

TEST_F(StoreTest, AnUncommittedTransactionLeavesNothingAndANestedOneRollsBackAlone) {
    {
        Store::Transaction outer(*store_);
        store_->Exec("INSERT INTO t VALUES (?, ?)", "kept", 1);
        {
            Store::Transaction inner(*store_);
            store_->Exec("INSERT INTO t VALUES (?, ?)", "dropped", 2);
        }
        EXPECT_EQ(Count(), 1);
        outer.Commit();
    }
    EXPECT_EQ(Count(), 1);
    try {
        Store::Transaction transaction(*store_);
        store_->Exec("INSERT INTO t VALUES (?, ?)", "refused", 3);
        throw Ornavel::Server::Refused(301, "short");
    } catch (const Ornavel::Server::Refused&) {
    }
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(store_->QueryRow("SELECT v FROM t WHERE k = ?", "refused"));
}

TEST_F(StoreTest, ValuesAreBoundNeverSpliced) {
    const std::string hostile = "x'); DROP TABLE t; --";
    store_->Exec("INSERT INTO t VALUES (?, ?)", hostile, std::optional<int>());
    const auto row = store_->QueryRow("SELECT k, v FROM t");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(0), hostile);
    EXPECT_TRUE(row->IsNull(1));
    EXPECT_THROW(store_->Exec("INSERT INTO t VALUES (?, ?)", "one"), Ornavel::Server::StoreError);
    EXPECT_THROW(store_->Exec("INSERT INTO nothing VALUES (1)"), Ornavel::Server::StoreError);
}

TEST_F(StoreTest, AMigrationRunsOnceEvenAcrossReopening) {
    store_->Migrate("add-u", "CREATE TABLE u (x INTEGER); INSERT INTO u VALUES (1);");
    store_->Migrate("add-u", "CREATE TABLE u (x INTEGER); INSERT INTO u VALUES (1);");
    store_.reset();
    store_ = std::make_unique<Store>(folder_.Path() / "server.sqlite3");
    store_->Migrate("add-u", "CREATE TABLE u (x INTEGER); INSERT INTO u VALUES (1);");
    EXPECT_EQ(store_->QueryInt("SELECT count(*) FROM u"), 1);
    // A broken migration is not recorded, so a corrected one runs later.
    EXPECT_THROW(store_->Migrate("broken", "CREATE TABLE v (; "), Ornavel::Server::StoreError);
    store_->Migrate("broken", "CREATE TABLE v (x INTEGER)");
    EXPECT_EQ(store_->QueryInt("SELECT count(*) FROM migrations WHERE name = 'broken'"), 1);
}

TEST_F(StoreTest, AReadingTransactionSeesTheLastCommitAndChangesNothing) {
    store_->Exec("INSERT INTO t VALUES (?, ?)", "before", 1);
    Store::Transaction reading(*store_, Store::Access::Read);
    EXPECT_EQ(Count(), 1);
    EXPECT_THROW(store_->Exec("INSERT INTO t VALUES (?, ?)", "inside", 2), Ornavel::Server::StoreError);
    EXPECT_THROW(Store::Transaction nested(*store_), Ornavel::Server::StoreError);
    // A writer of another thread goes on meanwhile; this snapshot does not see its commit.
    std::thread writer([&] {
        Store::Transaction transaction(*store_);
        store_->Exec("INSERT INTO t VALUES (?, ?)", "beside", 3);
        transaction.Commit();
    });
    writer.join();
    EXPECT_EQ(Count(), 1);
    reading.Commit();
    EXPECT_EQ(Count(), 2);
}

TEST_F(StoreTest, WritersOfManyThreadsLoseNoUpdateAndNeverFindTheStoreBusy) {
    store_->Exec("INSERT INTO t VALUES (?, ?)", "counter", 0);
    constexpr int kThreads = 8;
    constexpr int kEach = 50;
    std::atomic<int> failures{0};
    // Read, then write what was read plus one: a lost update shows in the total.
    auto increment = [&] {
        Store::Transaction transaction(*store_);
        const auto value = store_->QueryInt("SELECT v FROM t WHERE k = ?", "counter").value_or(-1);
        store_->Exec("UPDATE t SET v = ? WHERE k = ?", value + 1, "counter");
        transaction.Commit();
        return value;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        // Half of the threads open their transactions themselves, half queue their works as the
        // requests do.
        threads.emplace_back([&, queued = i % 2 == 1] {
            for (int n = 0; n < kEach; ++n) {
                try {
                    std::int64_t before = 0;
                    if (queued)
                        store_->Queued([&] { before = increment(); });
                    else
                        before = increment();
                    Store::Transaction reading(*store_, Store::Access::Read);
                    if (store_->QueryInt("SELECT v FROM t WHERE k = ?", "counter").value_or(-1) <= before)
                        ++failures;
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(store_->QueryInt("SELECT v FROM t WHERE k = ?", "counter"), kThreads * kEach);

    // A queued work that fails reaches its caller, and what it changed is gone.
    EXPECT_THROW(store_->Queued([&] {
        Store::Transaction transaction(*store_);
        store_->Exec("UPDATE t SET v = 0 WHERE k = ?", "counter");
        throw Ornavel::Server::Refused(301, "short");
    }), Ornavel::Server::Refused);
    EXPECT_EQ(store_->QueryInt("SELECT v FROM t WHERE k = ?", "counter"), kThreads * kEach);
}

// Works queued behind a busy store: each keeps its own changes, one that fails loses only its
// own, and each caller returns once its change is committed (a reading transaction of its own
// thread sees it).
TEST_F(StoreTest, QueuedWorksKeepTheirOwnChangesAndLoseOnlyAFailingOnes) {
    QueueHolder holder(*store_, "holder");

    constexpr int kWorks = 20;
    std::atomic<int> refused{0};
    std::atomic<int> unseen{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorks; ++i)
        threads.emplace_back([&, i] {
            const std::string key = "work" + std::to_string(i);
            try {
                store_->Queued([&] {
                    Store::Transaction transaction(*store_);
                    store_->Exec("INSERT INTO t VALUES (?, ?)", key, i);
                    if (i % 5 == 0)
                        throw Ornavel::Server::Refused(301, "short");
                    transaction.Commit();
                });
            } catch (const Ornavel::Server::Refused&) {
                ++refused;
                return;
            }
            Store::Transaction reading(*store_, Store::Access::Read);
            if (store_->QueryInt("SELECT v FROM t WHERE k = ?", key) != i)
                ++unseen;
        });
    // Time for the works to queue up behind the holder.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.Release();
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(refused.load(), kWorks / 5);
    EXPECT_EQ(unseen.load(), 0) << "a caller returns only after its change is committed";
    EXPECT_EQ(Count(), 1 + kWorks - kWorks / 5);
    for (int i = 0; i < kWorks; ++i)
        EXPECT_EQ(store_->QueryInt("SELECT count(*) FROM t WHERE k = ?", "work" + std::to_string(i)),
                  i % 5 == 0 ? 0 : 1)
            << i;
}

// Queued works share a commit. When SQLite gives up the whole transaction under one of them (as it
// does on a full disk or an I/O error; here the work ends it itself), the works committed with it
// are lost too: each caller learns its work failed exactly when its change is not in the store, and
// no work runs outside a transaction after it.
TEST_F(StoreTest, AQueuedWorkSucceedsExactlyWhenItsChangeIsKeptEvenIfItsBatchIsRolledBack) {
    QueueHolder holder(*store_);

    constexpr int kWorks = 12;
    constexpr int kBreaker = kWorks / 2;
    std::vector<int> succeeded(kWorks, -1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWorks; ++i) {
        threads.emplace_back([&, i] {
            try {
                store_->Queued([&] {
                    Store::Transaction transaction(*store_);
                    if (i == kBreaker)
                        store_->Exec("ROLLBACK");
                    else
                        store_->Exec("INSERT INTO t VALUES (?, ?)", "work" + std::to_string(i), i);
                    transaction.Commit();
                });
                succeeded[i] = 1;
            } catch (const std::exception&) {
                succeeded[i] = 0;
            }
        });
        // The works queue up in this order behind the holder.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    holder.Release();
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(succeeded[kBreaker], 0);
    int kept = 0;
    for (int i = 0; i < kWorks; ++i) {
        if (i == kBreaker)
            continue;
        const bool present = store_->QueryInt("SELECT count(*) FROM t WHERE k = ?", "work" + std::to_string(i)) == 1;
        EXPECT_EQ(succeeded[i] == 1, present) << "work " << i << (present ? " kept but reported failed" : " lost but reported done");
        kept += present ? 1 : 0;
    }
    EXPECT_GT(kept, 0) << "the works after the one that failed run in a batch of their own";
    // The store is whole afterwards: a new work commits.
    store_->Queued([&] {
        Store::Transaction transaction(*store_);
        store_->Exec("INSERT INTO t VALUES (?, ?)", "after", 0);
        transaction.Commit();
    });
    EXPECT_EQ(store_->QueryInt("SELECT count(*) FROM t WHERE k = ?", "after"), 1);
}

TEST_F(StoreTest, TheSaltsOfAnEarlierStoreAreKeptThroughTheChangeOfTheirTable) {
    // The tables of keys and salts as the first versions of the server made them.
    store_->Migrate("keys-1", R"sql(
        CREATE TABLE user_keys (ukey TEXT PRIMARY KEY, user_id INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
        CREATE INDEX user_keys_by_user ON user_keys (user_id);
        CREATE TABLE salts (id INTEGER PRIMARY KEY AUTOINCREMENT, ukey TEXT NOT NULL, salt TEXT NOT NULL,
                            issued_at INTEGER NOT NULL);
        CREATE INDEX salts_by_key ON salts (ukey, id);
        CREATE INDEX salts_by_time ON salts (issued_at);
        CREATE TABLE used_codes (salt_id INTEGER NOT NULL, code TEXT NOT NULL, path TEXT NOT NULL,
                                 PRIMARY KEY (salt_id, code, path));
    )sql");
    store_->Exec("INSERT INTO user_keys VALUES ('k', 7, 0)");
    store_->Exec("INSERT INTO salts (ukey, salt, issued_at) VALUES ('k', 'older', 10), ('k', 'newer', 20)");
    store_->Exec("INSERT INTO used_codes VALUES (2, 'abc', 'user/nickname')");

    Ornavel::Server::Keys::Migrate(*store_);
    const auto salts = Ornavel::Server::Keys::RecentSalts(*store_, "k");
    ASSERT_EQ(salts.size(), 2u);
    EXPECT_EQ(salts[0].id, 2);
    EXPECT_EQ(salts[0].text, "newer");
    EXPECT_EQ(salts[1].text, "older");
    const auto handled = Ornavel::Server::Keys::FindHandled(*store_, "k", 2, "abc", "user/nickname");
    ASSERT_TRUE(handled);
    EXPECT_FALSE(handled->reply) << "a request carried out before replies were kept has none to give";
    EXPECT_TRUE(Ornavel::Server::Keys::SaltIsKept(*store_, "k", 1));
    Ornavel::Server::Keys::IssueSalt(*store_, "k", 30);
    EXPECT_EQ(Ornavel::Server::Keys::RecentSalts(*store_, "k").front().id, 3);
    EXPECT_EQ(Ornavel::Server::Keys::SaltsSince(*store_, 20, 10).size(), 2u);

    // The window moves on from the salts it was given: the oldest ones and the request they
    // signed leave it, the last eight stay.
    for (int i = 0; i < Ornavel::Server::Keys::kSaltWindow; ++i)
        Ornavel::Server::Keys::IssueSalt(*store_, "k", 40 + i);
    const auto window = Ornavel::Server::Keys::RecentSalts(*store_, "k");
    ASSERT_EQ(window.size(), static_cast<std::size_t>(Ornavel::Server::Keys::kSaltWindow));
    EXPECT_EQ(window.front().id, 3 + Ornavel::Server::Keys::kSaltWindow);
    EXPECT_EQ(window.back().id, 4);
    EXPECT_FALSE(Ornavel::Server::Keys::SaltIsKept(*store_, "k", 2));
    EXPECT_FALSE(Ornavel::Server::Keys::FindHandled(*store_, "k", 2, "abc", "user/nickname"));
    EXPECT_EQ(store_->QueryInt("SELECT count(*) FROM salts"), Ornavel::Server::Keys::kSaltWindow);
}

TEST_F(StoreTest, SaltIdsRisePerKeySoAKeptReplyIsFoundAndForgottenOnlyWithItsOwnKey) {
    using Ornavel::Server::Keys;
    Keys::Migrate(*store_);
    // Two keys hold salts of the same ids, and a reply kept under the same code and path.
    for (const char* key : {"a", "b"}) {
        Keys::IssueSalt(*store_, key, 10);
        Keys::RememberHandled(*store_, key, 1, "code", "user/nickname", "digest", std::string("reply of ") + key);
    }
    ASSERT_EQ(Keys::RecentSalts(*store_, "a").front().id, 1);
    ASSERT_EQ(Keys::RecentSalts(*store_, "b").front().id, 1);
    EXPECT_EQ(Keys::FindHandled(*store_, "b", 1, "code", "user/nickname")->reply, "reply of b");

    // Key a moves its window past its first salt: its own kept reply goes, b's stays.
    for (int i = 0; i < Keys::kSaltWindow; ++i)
        Keys::IssueSalt(*store_, "a", 20 + i);
    EXPECT_FALSE(Keys::SaltIsKept(*store_, "a", 1));
    EXPECT_FALSE(Keys::FindHandled(*store_, "a", 1, "code", "user/nickname"));
    EXPECT_TRUE(Keys::SaltIsKept(*store_, "b", 1));
    EXPECT_EQ(Keys::FindHandled(*store_, "b", 1, "code", "user/nickname")->reply, "reply of b");
    EXPECT_EQ(Keys::RecentSalts(*store_, "b").size(), 1u);

    // The search by time names each salt's key, newest first.
    const auto recent = Keys::SaltsSince(*store_, 20, 100);
    ASSERT_EQ(recent.size(), static_cast<std::size_t>(Keys::kSaltWindow));
    EXPECT_EQ(recent.front().first, "a");
    EXPECT_EQ(recent.front().second.id, 1 + Keys::kSaltWindow);
}

TEST_F(StoreTest, ACommittedChangeSurvivesAKilledProcess) {
    store_.reset();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Store store(folder_.Path() / "server.sqlite3");
        {
            Store::Transaction transaction(store);
            store.Exec("INSERT INTO t VALUES (?, ?)", "committed", 1);
            transaction.Commit();
        }
        Store::Transaction open(store);
        store.Exec("INSERT INTO t VALUES (?, ?)", "in flight", 2);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    store_ = std::make_unique<Store>(folder_.Path() / "server.sqlite3");
    EXPECT_EQ(store_->QueryInt("SELECT v FROM t WHERE k = ?", "committed"), 1);
    EXPECT_FALSE(store_->QueryRow("SELECT v FROM t WHERE k = ?", "in flight"));
}

}  // namespace
}  // namespace ServerTest
