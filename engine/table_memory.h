// Where the variable table keeps its elements and its bucket array.
//
// Every lookup of a new name, every rehash and the listing visit the
// table's elements in hash order, which is random in memory; with 100,000
// variables nearly each visit misses the cache and the address translation
// caches alike.  Elements packed into large chunks, rather than one heap
// block each, take fewer pages, and where the platform backs large aligned
// blocks with huge pages (set_large_block_advice) most of the translation
// misses go.  The allocator is stateless, so tables compare, copy and swap
// as with std::allocator, and a table's order, which depends only on its
// hashes and its bucket counts, is the same.  Used from one thread, as the
// tables are.
#pragma once

#include <algorithm>
#include <cstddef>

namespace lex::table_memory {

// Told of every block handed out as whole large blocks (element chunks of
// a large block and more, arrays of half of one and more), with its start
// (large_block aligned) and length (a multiple of large_block), before it
// is first written.  The default is none.
using Advice = void (*)(void* start, std::size_t bytes) noexcept;
void set_large_block_advice(Advice advice) noexcept;
inline constexpr std::size_t large_block = std::size_t{2} << 20;

// `n` rounded up to a multiple of `step`.
constexpr std::size_t round_up(std::size_t n, std::size_t step) noexcept {
    return (n + step - 1) / step * step;
}

// Blocks of one size, carved from chunks that grow with the pool; freed
// blocks are reused, and the chunks go back once no block is in use.
// Trivially destructible, so that a table destroyed at exit may still
// return its blocks, whatever the order of destruction.
class Block_pool {
public:
    explicit constexpr Block_pool(std::size_t size) noexcept : size_(size) {}
    void* allocate();
    void deallocate(void* block) noexcept;

private:
    struct Free_block {
        Free_block* next;
    };
    struct Chunk {
        Chunk* next;
        std::size_t bytes;
    };
    void add_chunk();
    void release() noexcept;

    std::size_t size_;
    Free_block* free_ = nullptr;
    std::byte* cursor_ = nullptr;  // the chunk's unused end
    std::byte* end_ = nullptr;
    Chunk* chunks_ = nullptr;
    std::size_t reserved_ = 0;  // bytes in chunks
    std::size_t in_use_ = 0;    // blocks
};

// An array of `count` objects of `size` bytes: from the heap, or as whole
// large blocks once it is large; aligned as operator new aligns.
void* allocate_array(std::size_t count, std::size_t size);
void deallocate_array(void* array, std::size_t count, std::size_t size) noexcept;

template <std::size_t Size>
Block_pool& pool() noexcept {
    static constinit Block_pool blocks{Size};
    return blocks;
}

}  // namespace lex::table_memory

namespace lex {

// One element from its pool; anything else (the bucket array) as an array.
template <class T>
struct Table_allocator {
    using value_type = T;

    Table_allocator() noexcept = default;
    template <class U>
    Table_allocator(const Table_allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        void* storage =
            n == 1 ? element_pool().allocate() : table_memory::allocate_array(n, sizeof(T));
        return static_cast<T*>(storage);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            element_pool().deallocate(p);
        else
            table_memory::deallocate_array(p, n, sizeof(T));
    }

    template <class U>
    bool operator==(const Table_allocator<U>&) const noexcept {
        return true;
    }

private:
    // Room for a free block's link, and each block aligned as T.
    static constexpr std::size_t block_alignment = std::max(alignof(T), alignof(void*));
    static constexpr std::size_t block_size =
        table_memory::round_up(std::max(sizeof(T), sizeof(void*)), block_alignment);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static table_memory::Block_pool& element_pool() noexcept {
        return table_memory::pool<block_size>();
    }
};

}  // namespace lex
