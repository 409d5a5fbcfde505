#pragma once
// Memory for scene objects and their life blocks. A level makes and drops thousands of GameObjects and
// components at once; taking them from per-size free lists keeps that off the general heap, whose cost
// after such a mass free is most of the time spent building a level. Freed memory goes back to the
// freeing thread's lists and is kept for reuse (never handed back to the system). Under the address
// sanitizer it is plain new/delete, so use-after-free stays visible.

#include <cstddef>
#include <new>
#include <vector>

namespace engine::pool {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size) noexcept;

// For std::allocate_shared and other allocator-aware containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const Allocator&, const Allocator<U>&) {
        return true;
    }
};

// A vector whose storage comes from the pool: for the small lists every scene object has.
template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace engine::pool
