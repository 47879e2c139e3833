/*
 * Checks that callbacks posted to a NextFrameQueue wait for the runner's next Step and then run in
 * posting order on the thread that calls it. Each test makes the runner before the queue, so the
 * queue is destroyed first.
 */
#include "platform/NextFrameQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Loop.h"

namespace {

TEST(NextFrameQueueTest, AnswersFromAnyThreadRunOnTheMainThreadInTheNextFrameInOrder) {
    Engine::HeadlessRunner runner;
    Platform::NextFrameQueue queue;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == main;
                ran.push_back(i);
            });
        }
    });
    // Joining first means all 100 posts are queued before the frame runs. The callbacks use ran
    // and allOnMain without a lock, which relies on their running on the main thread.
    worker.join();
    EXPECT_TRUE(ran.empty());
    runner.Step();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
    EXPECT_TRUE(allOnMain);
}

TEST(NextFrameQueueTest, AnAnswerPostedWhileAnswersRunWaitsForTheNextFrame) {
    Engine::HeadlessRunner runner;
    Platform::NextFrameQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        // Run in the same frame, a callback that reposts itself would never let the frame end.
        queue.Post([&] { ran.push_back(2); });
    });
    runner.Step();
    EXPECT_EQ(ran, std::vector<int>{1});
    runner.Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(NextFrameQueueTest, NothingRunsOnceTheQueueIsGoneEvenWhenAnAnswerDestroysIt) {
    Engine::HeadlessRunner runner;
    std::vector<int> ran;
    {
        Platform::NextFrameQueue queue;
        queue.Post([&] { ran.push_back(1); });
    }
    runner.Step();
    EXPECT_TRUE(ran.empty());

    auto owner = std::make_unique<Platform::NextFrameQueue>();
    owner->Post([&] {
        ran.push_back(2);
        // Destroys the queue from inside its own callback. The one posted after it, which would
        // add 3, must then be dropped.
        owner.reset();
    });
    owner->Post([&] { ran.push_back(3); });
    runner.Step();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST(NextFrameQueueTest, AnswersStillArriveAfterAnEngineReset) {
    Engine::HeadlessRunner runner;
    Platform::NextFrameQueue queue;
    // The reset comes after the queue is built, so a queue that already exists must keep
    // delivering afterwards.
    Engine::Loop::Reset();
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(1); });
    runner.Step();
    EXPECT_EQ(ran, std::vector<int>{1});
}

}  // namespace
