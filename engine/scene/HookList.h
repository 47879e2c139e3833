#pragma once
// An ordered list of callables run once per pass, removable by the token `Add` returned. Used by
// `Loop` for the frame-start hooks and the layout passes. A hook added during a pass first runs in
// the next pass; a hook removed during a pass is not called again, even later in that pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

struct HookToken {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const HookToken&) const = default;
};

class HookList {
public:
    HookToken Add(std::function<void()> hook);
    bool Remove(HookToken token);
    void Run();
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        // Shared so a pass can hold the hook while it runs, even if the vector moves.
        std::shared_ptr<const std::function<void()>> hook;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace Engine
