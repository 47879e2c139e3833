#pragma once
// `Event<Args...>`: a list of listeners called in subscription order. Owned by the class that
// raises it (static events are static members of that class). Any phase may raise it.
//
// A raise walks the list as it stood when the raise began: listeners added, removed or cleared
// during a raise take effect from the next raise, and a nested raise is safe. For a one-shot
// event the owner calls `Clear()` right after raising (or `RaiseAndClear`), so a listener that
// subscribes again during that raise is dropped with the rest.
//
// A member-function subscription whose target is an engine object holds that object weakly:
// once the object is destroyed the listener is skipped and dropped, never called on freed
// memory. A callable that needs an object should capture a `Ref` to it, not a raw pointer.
// A listener may destroy the event itself (delete its owner): that raise ends after the
// listener returns. An Event never raises itself from its destructor.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectRegistry.h"

namespace Engine {

struct EventToken {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Moves the listeners; raises running on the source stay with the source.
    Event(Event&& other) noexcept : list_(std::move(other.list_)), nextId_(other.nextId_) {}
    Event& operator=(Event&& other) noexcept {
        list_ = std::move(other.list_);
        nextId_ = other.nextId_;
        return *this;
    }
    ~Event() {
        for (RaiseFrame* frame = raising_; frame != nullptr; frame = frame->outer) {
            frame->eventGone = true;
        }
    }

    // Subscribes a callable; the token removes it again.
    template <class F>
    requires std::is_invocable_v<F&, Args&...> EventToken Subscribe(F&& callable) {
        Listener listener;
        listener.id = nextId_++;
        listener.call = std::function<void(Args...)>(std::forward<F>(callable));
        Writable().push_back(std::move(listener));
        return EventToken{nextId_ - 1};
    }

    // Subscribes `target->*method`; the same pair removes it, as with a delegate.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args&...>
    void Subscribe(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
        Listener listener;
        listener.id = nextId_++;
        listener.call = [target, method](Args... args) { (target->*method)(args...); };
        listener.target = target;
        listener.methodType = &typeid(M);
        std::memcpy(listener.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            listener.weak = true;
            listener.targetId = static_cast<const Object*>(target)->GetId();
        }
        Writable().push_back(std::move(listener));
    }

    // Removes the most recent subscription of that pair; false when there is none.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(T* target, M method) {
        if (!list_) {
            return false;
        }
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        for (std::size_t i = list_->size(); i-- > 0;) {
            const Listener& l = (*list_)[i];
            if (l.target == static_cast<const void*>(target) && l.methodType != nullptr &&
                *l.methodType == typeid(M) && l.method == bytes) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    bool Unsubscribe(EventToken token) {
        if (!list_ || !token) {
            return false;
        }
        for (std::size_t i = 0; i < list_->size(); ++i) {
            if ((*list_)[i].id == token.id) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) { RaiseUnlessGone(args...); }
    void operator()(Args... args) { RaiseUnlessGone(args...); }

    // Raises, then drops every listener, including those subscribed during this raise.
    void RaiseAndClear(Args... args) {
        if (RaiseUnlessGone(args...)) {
            Clear();
        }
    }

    // Listeners whose engine target is destroyed do not count.
    bool HasListeners() const { return ListenerCount() != 0; }
    std::size_t ListenerCount() const {
        if (!list_) {
            return 0;
        }
        std::size_t count = 0;
        for (const Listener& listener : *list_) {
            if (!listener.weak || ObjectRegistry::IsAlive(listener.targetId)) {
                ++count;
            }
        }
        return count;
    }

    void Clear() { list_.reset(); }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        std::uint64_t id = 0;
        std::function<void(Args...)> call;
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        MethodBytes method{};
        bool weak = false;
        ObjectId targetId;
    };
    using List = std::vector<Listener>;

    // One per raise running on this event, innermost first, so the destructor can tell each of
    // them that the event is gone.
    struct RaiseFrame {
        RaiseFrame* outer = nullptr;
        bool eventGone = false;
    };

    // False when a listener destroyed the event (say, by deleting the object that owns it): the
    // raise then stops at once without touching it, and calls no further listener, whose
    // arguments may have belonged to that object.
    bool RaiseUnlessGone(Args&... args) {
        // Holding the list keeps it unchanged for this raise: changes made by listeners copy it.
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) {
            return true;
        }
        // Unlinked also when a listener throws.
        struct Scope {
            Event* event;
            RaiseFrame frame;
            ~Scope() {
                if (!frame.eventGone) {
                    event->raising_ = frame.outer;
                }
            }
        } scope{this, RaiseFrame{raising_}};
        raising_ = &scope.frame;
        bool sawDestroyedTarget = false;
        for (const Listener& listener : *snapshot) {
            if (listener.weak && !ObjectRegistry::IsAlive(listener.targetId)) {
                sawDestroyedTarget = true;
                continue;
            }
            listener.call(args...);
            if (scope.frame.eventGone) {
                return false;
            }
        }
        if (sawDestroyedTarget) {
            DropDestroyedTargets();
        }
        return true;
    }

    // The list to change: copied first while a raise is walking the current one.
    List& Writable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    void DropDestroyedTargets() {
        if (!list_) {
            return;
        }
        List& list = Writable();
        std::erase_if(list, [](const Listener& l) { return l.weak && !ObjectRegistry::IsAlive(l.targetId); });
    }

    std::shared_ptr<List> list_;
    std::uint64_t nextId_ = 1;
    RaiseFrame* raising_ = nullptr;
};

}  // namespace Engine
