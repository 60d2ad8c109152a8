#pragma once
// Counts every heap allocation of the whole program through a replaced global
// operator new (all its forms, each paired with free, so the sanitizer sees one
// allocator on both sides). Include it from exactly one source file of a test
// or benchmark program, then compare Allocations() before and after the work.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace rfalloc {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
inline void* Allocate(std::size_t n) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
inline void* AllocateAligned(std::size_t n, std::align_val_t a) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t al = static_cast<std::size_t>(a);
    std::size_t size = (n + al - 1) / al * al;
    return std::aligned_alloc(al, size ? size : al);
}
// Out of line, so the compiler does not pair free() with operator new and warn.
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
}  // namespace rfalloc

void* operator new(std::size_t n) {
    if (void* p = rfalloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = rfalloc::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return rfalloc::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return rfalloc::Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = rfalloc::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = rfalloc::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { rfalloc::Release(p); }
void operator delete[](void* p) noexcept { rfalloc::Release(p); }
void operator delete(void* p, std::size_t) noexcept { rfalloc::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { rfalloc::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { rfalloc::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { rfalloc::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { rfalloc::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { rfalloc::Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { rfalloc::Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { rfalloc::Release(p); }
