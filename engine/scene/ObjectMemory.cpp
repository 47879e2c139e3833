#include "engine/scene/ObjectMemory.h"

#include <algorithm>
#include <bit>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {

namespace {

// Chunks are aligned to their size up to a huge page, so a 2 MiB chunk is one huge page.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::align_val_t ChunkAlignment(std::size_t chunkBytes) {
    return std::align_val_t{std::min(chunkBytes, kHugePage)};
}

}  // namespace

ObjectMemory::ObjectMemory(std::size_t chunkBytes) : chunkBytes_(std::bit_ceil(std::max(chunkBytes, kLargest))) {}

ObjectMemory::~ObjectMemory() {
    for (char* chunk : chunks_) {
        ::operator delete(chunk, ChunkAlignment(chunkBytes_));
    }
}

ObjectMemory& ObjectMemory::Objects() {
    static ObjectMemory* const objects = new ObjectMemory();
    return *objects;
}

void ObjectMemory::AddChunk() {
    char* chunk = static_cast<char*>(::operator new(chunkBytes_, ChunkAlignment(chunkBytes_)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: where huge pages are off or scarce the chunk is ordinary pages.
    if (chunkBytes_ % kHugePage == 0) {
        madvise(chunk, chunkBytes_, MADV_HUGEPAGE);
    }
#endif
    chunks_.push_back(chunk);
    next_ = chunk;
    end_ = chunk + chunkBytes_;
}

void* ObjectMemory::Allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    const std::scoped_lock lock(mutex_);
    if (FreeBlock* block = free_[sizeClass]) {
        free_[sizeClass] = block->next;
        return block;
    }
    const std::size_t bytes = (sizeClass + 1) * kGrain;
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        // The few bytes left at the end of the last chunk stay unused.
        AddChunk();
    }
    void* block = next_;
    next_ += bytes;
    return block;
}

void ObjectMemory::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    const std::scoped_lock lock(mutex_);
    auto* freed = ::new (block) FreeBlock{free_[sizeClass]};
    free_[sizeClass] = freed;
}

std::size_t ObjectMemory::ChunkCount() const {
    const std::scoped_lock lock(mutex_);
    return chunks_.size();
}

}  // namespace Engine
