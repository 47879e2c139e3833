/*
 * Checks how an event treats its listeners, above all when the list changes while a raise is
 * running. A raise works through the list as it stood at its start, but skips targets destroyed
 * since then and stops if a listener deletes the event itself. Listeners are callables removed by
 * token, object and method pairs removed by the same pair, or engine behaviours that drop out once
 * destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Probe.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"

namespace EngineTest {
namespace {

using Engine::Event;
using Engine::EventToken;

TEST(Event, ListenersRunInSubscriptionOrderAndChangesDuringARaiseWaitForTheNext) {
    Event<int> event;
    Log log;
    // Declared ahead of the first listener, which captures it by reference; it is filled in by the
    // second Subscribe, before any raise.
    EventToken second;
    event.Subscribe([&](int value) {
        log.push_back("first " + std::to_string(value));
        // Limited to the first raise. There the removed listener still runs and the new one
        // doesn't; raise 2 shows both changes.
        if (value == 1) {
            event.Unsubscribe(second);
            event.Subscribe([&](int v) { log.push_back("late " + std::to_string(v)); });
        }
    });
    second = event.Subscribe([&](int value) { log.push_back("second " + std::to_string(value)); });

    event.Raise(1);
    EXPECT_EQ(log, (Log{"first 1", "second 1"}));
    log.clear();
    event.Raise(2);
    EXPECT_EQ(log, (Log{"first 2", "late 2"}));
}

TEST(Event, AOneShotClearAfterRaisingDropsASubscriptionMadeDuringThatRaise) {
    Event<> onShowed;
    int calls = 0;
    // Declared before it is assigned so that the lambda can refer to itself and subscribe again
    // from inside its own call.
    std::function<void()> resubscribe;
    resubscribe = [&] {
        ++calls;
        onShowed.Subscribe(resubscribe);
    };
    onShowed.Subscribe(resubscribe);
    // The clearing comes after the listeners have run, so it also removes the subscription just
    // made, and the plain Raise below calls nobody.
    onShowed.RaiseAndClear();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onShowed.HasListeners());
    onShowed.Raise();
    EXPECT_EQ(calls, 1);

    // The same with Clear() called by the listener itself during the raise.
    Event<> once;
    Log log;
    once.Subscribe([&] {
        log.push_back("a");
        // Clearing during the raise doesn't cut it short: "b" still runs this time, and the second
        // raise finds no listeners.
        once.Clear();
    });
    once.Subscribe([&] { log.push_back("b"); });
    once.Raise();
    once.Raise();
    EXPECT_EQ(log, (Log{"a", "b"}));
}

struct Listener {
    Log* log;
    void OnValue(int value) { log->push_back("value " + std::to_string(value)); }
    void OnOther(int value) { log->push_back("other " + std::to_string(value)); }
};

TEST(Event, AMemberSubscriptionIsRemovedByTheSamePairMostRecentFirst) {
    Event<int> event;
    Log log;
    Listener a{&log};
    Listener b{&log};
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&a, &Listener::OnValue);

    // Both b and OnOther are subscribed, but not with each other, so nothing matches and the call
    // returns false.
    EXPECT_FALSE(event.Unsubscribe(&b, &Listener::OnOther));
    // Removes the fourth subscription and not the first, leaving a, b, then a's OnOther. Had the
    // oldest gone, "other 1" would stand in the middle of the log.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    event.Raise(1);
    EXPECT_EQ(log, (Log{"value 1", "value 1", "other 1"}));
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnOther));
    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

class Target : public Engine::Behaviour {
public:
    int calls = 0;
    void OnEvent(const std::string&) { ++calls; }
    void OnEvent2(int) { ++calls; }
};

TEST(Event, AnEngineObjectTargetIsHeldWeaklyAndDroppedOnceDestroyed) {
    Engine::HeadlessRunner runner;
    Event<std::string> event;
    Target* kept = Engine::GameObject::Create("Kept")->AddComponent<Target>();
    Target* doomed = Engine::GameObject::Create("Doomed")->AddComponent<Target>();
    event.Subscribe(kept, &Target::OnEvent);
    event.Subscribe(doomed, &Target::OnEvent);
    event.Raise("one");

    // The target stops counting as soon as Destroy is called, before the next Step frees its
    // memory.
    Engine::Destroy(doomed->GetGameObject());
    EXPECT_EQ(event.ListenerCount(), 1u);
    // The listener is skipped both before and after the memory is freed.
    event.Raise("two");
    runner.Step();
    event.Raise("three");
    EXPECT_EQ(kept->calls, 3);
    EXPECT_EQ(event.ListenerCount(), 1u);

    Engine::Destroy(kept);
    runner.Step();
    EXPECT_FALSE(event.HasListeners());
    event.Raise("four");
}

TEST(Event, ADestroyedTargetLaterInTheSameRaiseIsNotCalled) {
    Engine::HeadlessRunner runner;
    Event<std::string> event;
    Target* victim = Engine::GameObject::Create("Victim")->AddComponent<Target>();
    // The victim is still in the list this raise works through, so it must be checked again just
    // before its turn.
    event.Subscribe([victim](const std::string&) { Engine::Destroy(victim); });
    event.Subscribe(victim, &Target::OnEvent);
    event.Raise("x");
    // The component can still be read here because no frame has run since Destroy.
    EXPECT_EQ(victim->calls, 0);
}

TEST(Event, NestedRaisesSeeTheListAsItStoodWhenEachBegan) {
    Event<int> event;
    Log log;
    event.Subscribe([&](int depth) {
        log.push_back("outer " + std::to_string(depth));
        if (depth == 0) {
            // Added during the outer raise but before the inner one begins, so the inner raise
            // calls it and the outer doesn't: "added 1" appears and "added 0" does not. The depth
            // check also ends the recursion.
            event.Subscribe([&](int d) { log.push_back("added " + std::to_string(d)); });
            event.Raise(1);
        }
    });
    event.Raise(0);
    EXPECT_EQ(log, (Log{"outer 0", "outer 1", "added 1"}));
}

// A plain object owning an event, deleted by one of its listeners during a raise.
struct EventOwner {
    Event<int> changed;
};

TEST(Event, AListenerThatDeletesTheEventsOwnerEndsTheRaiseThere) {
    // Both forms are tried because each has work left after the listeners: tidying the list, and
    // for RaiseAndClear clearing it. Neither may touch the event once its owner is deleted.
    for (const bool andClear : {false, true}) {
        SCOPED_TRACE(andClear ? "RaiseAndClear" : "Raise");
        Engine::HeadlessRunner runner;
        Log log;
        auto* owner = new EventOwner;
        // A destroyed target makes the raise tidy the list after calling the others.
        Target* doomed = Engine::GameObject::Create("Doomed")->AddComponent<Target>();
        owner->changed.Subscribe(doomed, &Target::OnEvent2);
        owner->changed.Subscribe([&](int value) {
            log.push_back("deletes at " + std::to_string(value));
            delete owner;
        });
        // Still in line when the owner goes, so a line from it would mean that the raise carried
        // on past the deletion.
        owner->changed.Subscribe([&](int) { log.push_back("after the owner is gone"); });
        Engine::Destroy(doomed);
        if (andClear) {
            owner->changed.RaiseAndClear(1);
        } else {
            owner->changed.Raise(1);
        }
        EXPECT_EQ(log, (Log{"deletes at 1"}));
    }
}

}  // namespace
}  // namespace EngineTest
