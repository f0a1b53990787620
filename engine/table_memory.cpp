#include "engine/table_memory.h"

#include <limits>
#include <new>

#include "engine/sanitizers.h"

// Under AddressSanitizer a freed block is poisoned and never handed out
// again while the pool lives, so that a stale pointer into the table is
// still caught; the chunks go back as usual once every block is free.
#ifdef SEMICALC_ADDRESS_SANITIZER
extern "C" void __asan_poison_memory_region(void const volatile* start, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* start, std::size_t size);
#endif

namespace lex::table_memory {
namespace {

constinit Advice large_block_advice = nullptr;

// Chunks double with the pool, from a few pages to two large blocks; from
// a large block on they are large-block aligned and advised.
constexpr std::size_t first_chunk = std::size_t{16} << 10;
constexpr std::size_t last_chunk = 2 * large_block;
// An array this large is given whole large blocks.
constexpr std::size_t large_array = large_block / 2;

// `bytes`, a multiple of large_block, aligned to it and advised.
void* allocate_large(std::size_t bytes) {
    void* start = ::operator new (bytes, std::align_val_t{large_block});
    if (large_block_advice != nullptr) large_block_advice(start, bytes);
    return start;
}

void deallocate_large(void* start) noexcept {
    ::operator delete (start, std::align_val_t{large_block});
}

}  // namespace

void set_large_block_advice(Advice advice) noexcept {
    large_block_advice = advice;
}

void* Block_pool::allocate() {
    void* block;
#ifndef SEMICALC_ADDRESS_SANITIZER
    if (free_ != nullptr) {
        block = free_;
        free_ = free_->next;
        ++in_use_;
        return block;
    }
#endif
    if (static_cast<std::size_t>(end_ - cursor_) < size_) add_chunk();
    block = cursor_;
    cursor_ += size_;
    ++in_use_;
#ifdef SEMICALC_ADDRESS_SANITIZER
    __asan_unpoison_memory_region(block, size_);
#endif
    return block;
}

void Block_pool::deallocate(void* block) noexcept {
#ifdef SEMICALC_ADDRESS_SANITIZER
    __asan_poison_memory_region(block, size_);
#else
    free_ = ::new (block) Free_block{free_};
#endif
    if (--in_use_ == 0) release();
}

void Block_pool::add_chunk() {
    std::size_t bytes = reserved_ < first_chunk ? first_chunk : reserved_;
    if (bytes > last_chunk) bytes = last_chunk;
    void* start = bytes >= large_block ? allocate_large(bytes) : ::operator new(bytes);
    // The chunk's record at its start, the blocks after it, each aligned
    // as any object.
    chunks_ = ::new (start) Chunk{chunks_, bytes};
    constexpr std::size_t header = round_up(sizeof(Chunk), alignof(std::max_align_t));
    cursor_ = static_cast<std::byte*>(start) + header;
    end_ = static_cast<std::byte*>(start) + bytes;
    reserved_ += bytes;
#ifdef SEMICALC_ADDRESS_SANITIZER
    __asan_poison_memory_region(cursor_, bytes - header);
#endif
}

void Block_pool::release() noexcept {
    while (chunks_ != nullptr) {
        Chunk* chunk = chunks_;
        chunks_ = chunk->next;
        const std::size_t bytes = chunk->bytes;
#ifdef SEMICALC_ADDRESS_SANITIZER
        __asan_unpoison_memory_region(chunk, bytes);
#endif
        if (bytes >= large_block)
            deallocate_large(chunk);
        else
            ::operator delete(chunk);
    }
    free_ = nullptr;
    cursor_ = end_ = nullptr;
    reserved_ = 0;
}

void* allocate_array(std::size_t count, std::size_t size) {
    if (count > std::numeric_limits<std::size_t>::max() / size) throw std::bad_array_new_length();
    const std::size_t bytes = count * size;
    if (bytes >= large_array) return allocate_large(round_up(bytes, large_block));
    return ::operator new(bytes);
}

void deallocate_array(void* array, std::size_t count, std::size_t size) noexcept {
    if (count * size >= large_array)
        deallocate_large(array);
    else
        ::operator delete(array);
}

}  // namespace lex::table_memory
