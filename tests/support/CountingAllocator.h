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

inline void* CountedAllocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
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
// The nothrow forms too (the standard library's temporary buffers use them): left to the
// runtime, they would come from an allocator that the replaced delete does not match.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    TestSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    TestSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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
