#pragma once

#include "records/large_array.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Hands out room without clearing it: resize() and a size alone leave new
// elements unset, and whoever makes room fills it. A record file's arrays
// are sized to the records expected and then filled record by record, so
// clearing them first would only pass over every byte once more.
// Large arrays get mappings of their own (see allocateLargeArray).
template <typename T> struct UnclearedAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = UnclearedAllocator<U>;
    };

    UnclearedAllocator() = default;
    template <typename U> UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) >= largeArrayBytes())
            return static_cast<T*>(allocateLargeArray(n * sizeof(T)));
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* data, std::size_t n) noexcept
    {
        if (n * sizeof(T) >= largeArrayBytes())
            freeLargeArray(data, n * sizeof(T));
        else
            std::allocator<T>::deallocate(data, n);
    }

    // Room made by resize() or a size alone is left as it was.
    template <typename U> void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
