#pragma once
// Memory for the engine's objects: game objects, their transforms and components, scenes.
//
// A big scene holds many objects of which a frame reaches few: the behaviours of the pages on
// show among those of the hidden ones. From the general heap, the few live ones each sit on a
// page of their own, and a frame that comes after an idle wait pays a page-table walk and a
// cache miss for each. Here objects made one after another lie side by side (a game object, its
// transform, then its components), in blocks of 2 MiB that the system is asked to back with huge
// pages, so the live objects of a scene share a handful of address translations and the lines
// one object's hook reads are neighbours.
//
// Freed memory is kept, by size, for the next object of that size; blocks are never handed back
// to the system, so the scene memory a process holds is that of its largest scene. Sizes above
// `kLargest` come from the general heap. Any thread may allocate and free.
//
// Under AddressSanitizer objects come from the general heap instead (`Enabled()` is false), so
// that it sees each object's lifetime; the pool itself stays testable there.
#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Engine {

class ObjectMemory {
public:
    // Sizes are rounded up to a multiple of the grain, which is also every block's alignment.
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;

    // Chunks of `chunkBytes`, rounded up to a power of two of at least `kLargest` (tests use
    // small ones).
    explicit ObjectMemory(std::size_t chunkBytes = kChunkBytes);
    ~ObjectMemory();
    ObjectMemory(const ObjectMemory&) = delete;
    ObjectMemory& operator=(const ObjectMemory&) = delete;

    void* Allocate(std::size_t size);
    // `size` is the one the block was allocated with.
    void Free(void* block, std::size_t size) noexcept;

    std::size_t ChunkCount() const;

    // The pool engine objects come from. It lives to the end of the process, as objects may be
    // freed by other statics' destructors.
    static ObjectMemory& Objects();
    static constexpr bool Enabled() {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        return false;
#else
        return true;
#endif
#else
        return true;
#endif
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t ClassOf(std::size_t size) { return (size == 0 ? 0 : (size - 1) / kGrain); }
    void AddChunk();

    mutable std::mutex mutex_;
    const std::size_t chunkBytes_;
    std::array<FreeBlock*, kLargest / kGrain> free_{};
    std::vector<char*> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace Engine
