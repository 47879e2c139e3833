/*
 * Runs hooks in the order they were added and lets a running hook add, remove or clear entries.
 * While a pass runs, removal only marks an entry; the outermost pass erases the marked ones when
 * it ends.
 */
#include "engine/scene/HookList.h"

#include <algorithm>
#include <utility>

#include "engine/loop/EveryFrame.h"

namespace Engine {

HookToken HookList::Add(std::function<void()> hook) {
    entries_.push_back(Entry{nextId_, std::make_shared<const std::function<void()>>(std::move(hook)), false});
    return HookToken{nextId_++};
}

// False for a token already removed, and for a default one: its id 0 matches no entry, as ids
// start at 1.
bool HookList::Remove(HookToken token) {
    for (Entry& entry : entries_) {
        if (entry.id == token.id && !entry.removed) {
            entry.removed = true;
            if (running_ == 0) {
                std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            }
            return true;
        }
    }
    return false;
}

ENGINE_EVERY_FRAME void HookList::Run() {
    ++running_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) {
            continue;
        }
        const auto hook = entries_[i].hook;
        if (*hook) {
            (*hook)();
        }
    }
    --running_;
    // A hook may call Run again; erasing in that inner pass would shift the indexes the outer loop
    // still walks.
    if (running_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

void HookList::Clear() {
    if (running_ == 0) {
        entries_.clear();
        return;
    }
    for (Entry& entry : entries_) {
        entry.removed = true;
    }
}

std::size_t HookList::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace Engine
