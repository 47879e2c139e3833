#pragma once
// Replaces the global allocation functions of the program that includes it with counting ones,
// so a test or benchmark can show that a hot path allocates nothing. Include it in exactly one
// source file of a program: the replacements are definitions, not declarations.
#include <atomic>
#include <cstdlib>
#include <new>

namespace TestSupport {

inline std::atomic<long> g_allocations{0};

// Allocations made by the program so far.
inline long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline void* CountedAllocateOrNull(std::size_t size) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

inline void* CountedAllocate(std::size_t size) {
    if (void* p = CountedAllocateOrNull(size))
        return p;
    throw std::bad_alloc();
}

}  // namespace TestSupport

void* operator new(std::size_t size) {
    return TestSupport::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return TestSupport::CountedAllocate(size);
}
// The nothrow forms are replaced too: left to the library (or a sanitizer's own allocator), their
// memory would reach the free() below from another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::CountedAllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TestSupport::CountedAllocateOrNull(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
