// The variable table's allocator: the table's order is that of a map on
// the standard allocator, large blocks reach the platform's advice whole,
// and the element pool hands out separate blocks again after it empties.
#include "engine/table_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/functions.h"

namespace {

using Standard_table = std::unordered_map<std::string, double>;
using Listing = std::vector<std::pair<std::string, double>>;

template <class Table>
Listing listing(const Table& table) {
    return {table.begin(), table.end()};
}

// Names short enough for the string to hold them and too long for it.
std::string name(int i) {
    return i % 3 == 0 ? "a_variable_with_a_name_this_long_" + std::to_string(i)
                      : "x" + std::to_string(i);
}

// Insertions (the parser's), a clear (forgetting the variables) and
// insertions again, with enough names for the bucket array and the
// element chunks to become large blocks; and a copy of each.
TEST(Table_memory, SameOrderAsTheStandardAllocator) {
    struct Case {
        int first, then;
    };
    for (const Case c : {Case{0, 0}, Case{1, 5}, Case{1000, 10}, Case{150'000, 2000}}) {
        SCOPED_TRACE(c.first);
        lex::Variable_table table;
        Standard_table expected;
        for (int i = 0; i < c.first; ++i) {
            table.try_emplace(name(i)).first->second = i;
            expected.try_emplace(name(i)).first->second = i;
        }
        EXPECT_EQ(listing(table), listing(expected));
        const lex::Variable_table copy = table;
        const Standard_table expected_copy = expected;
        EXPECT_EQ(listing(copy), listing(expected_copy));
        table.clear();
        expected.clear();
        for (int i = 0; i < c.then; ++i) {
            table.try_emplace(name(c.then - i)).first->second = -i;
            expected.try_emplace(name(c.then - i)).first->second = -i;
        }
        EXPECT_EQ(listing(table), listing(expected));
    }
}

struct Advised {
    std::uintptr_t start;
    std::size_t bytes;
};
std::vector<Advised> advised;

TEST(Table_memory, LargeBlocksAreAdvisedWhole) {
    advised.clear();
    lex::table_memory::set_large_block_advice([](void* start, std::size_t bytes) noexcept {
        advised.push_back({reinterpret_cast<std::uintptr_t>(start), bytes});
    });
    {
        lex::Variable_table table;
        for (int i = 0; i < 200'000; ++i) table.try_emplace(name(i));
        EXPECT_EQ(table.size(), 200'000u);
    }
    lex::table_memory::set_large_block_advice(nullptr);
    // The bucket array and the element chunks, at least one each.
    EXPECT_GE(advised.size(), 2u);
    for (const Advised& block : advised) {
        EXPECT_EQ(block.start % lex::table_memory::large_block, 0u);
        EXPECT_GT(block.bytes, 0u);
        EXPECT_EQ(block.bytes % lex::table_memory::large_block, 0u);
    }
}

// Every block handed out at once is separate from the others and aligned,
// after some were given back and taken again too; once all are back, the
// pool starts over and does the same.
void fill_and_check(std::vector<unsigned char*>& blocks, std::size_t size) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % alignof(void*), 0u);
        std::memset(blocks[i], static_cast<int>(i & 0xff), size);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t b = 0; b < size; ++b)
            ASSERT_EQ(blocks[i][b], i & 0xff) << "block " << i << " overlaps another";
}

TEST(Table_memory, PoolBlocksAreSeparateAndReusable) {
    constexpr std::size_t size = 40;
    lex::table_memory::Block_pool pool{size};
    for (int round = 0; round < 2; ++round) {
        std::vector<unsigned char*> blocks(5000);
        for (unsigned char*& block : blocks) block = static_cast<unsigned char*>(pool.allocate());
        fill_and_check(blocks, size);
        for (std::size_t i = 0; i < blocks.size(); i += 2) pool.deallocate(blocks[i]);
        for (std::size_t i = 0; i < blocks.size(); i += 2)
            blocks[i] = static_cast<unsigned char*>(pool.allocate());
        fill_and_check(blocks, size);
        for (unsigned char* block : blocks) pool.deallocate(block);
    }
}

}  // namespace
