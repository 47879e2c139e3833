// The server's database: one transaction per unit of work, savepoints inside it, migrations
// applied once, and committed changes that survive a killed process.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
