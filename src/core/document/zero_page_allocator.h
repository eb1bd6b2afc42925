#pragma once

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

// An allocator for cells whose empty state is all zero bytes (CellText).
// Its blocks come from calloc, which serves large blocks with fresh pages
// that the kernel zeroes only when they are first touched; building an
// element without arguments writes nothing, since zero bytes already are an
// empty cell. So a table of millions of empty cells costs neither time nor
// memory until its cells are written: a damaged file that declares a huge
// table opens at once.
//
// The rule that makes this sound: every slot of a block outside the
// vector's elements holds zero bytes. Fresh blocks do; destroying an element
// zeroes its bytes (but only when they are not zero already, so that pages
// never written stay untouched).
template <typename T> struct ZeroPageAllocator
{
    using value_type = T;

    ZeroPageAllocator() = default;
    template <typename U> ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        void* block = std::calloc(count, sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { std::free(block); }

    template <typename U> void construct(U*) noexcept {}
    template <typename U, typename... Args> void construct(U* slot, Args&&... args)
    {
        ::new (static_cast<void*>(slot)) U(std::forward<Args>(args)...);
    }
    template <typename U> void destroy(U* element) noexcept
    {
        element->~U();
        static constexpr unsigned char kZero[sizeof(U)] = {};
        if (std::memcmp(element, kZero, sizeof(U)) != 0)
            std::memset(static_cast<void*>(element), 0, sizeof(U));
    }

    friend bool operator==(const ZeroPageAllocator&, const ZeroPageAllocator&) { return true; }
};
