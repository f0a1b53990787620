// The evaluator's index of the names of one evaluation: every slot it
// gives is the table's own element for that name, through the table's
// growth, and it holds no more names than its bound.
#include "engine/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/functions.h"
#include "tests/support/case_name.h"

namespace {

using lex::Name_index;

std::vector<std::string> numbered(const std::string& prefix, std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// `count` names whose hashes agree in every bit the index masks with, at
// any size it grows to: each after the first is found by probing past the
// others.
std::vector<std::string> sharing_a_place(std::size_t count) {
    constexpr std::uint32_t mask = Name_index::max_places - 1;
    const std::uint32_t place = lex::name_hash("s0") & mask;
    std::vector<std::string> names;
    for (int i = 0; names.size() < count; ++i)
        if (const std::string name = "s" + std::to_string(i);
            (lex::name_hash(name) & mask) == place)
            names.push_back(name);
    return names;
}

// Two names of one hash: the first v<i> whose hash an earlier one has.
std::vector<std::string> of_one_hash() {
    std::unordered_map<std::uint32_t, std::string> seen;
    for (int i = 0;; ++i) {
        std::string name = "v" + std::to_string(i);
        const auto [earlier, fresh] = seen.try_emplace(lex::name_hash(name), name);
        if (!fresh) return {earlier->second, name};
    }
}
const std::vector<std::string> colliding = of_one_hash();

template <typename... Lists>
std::vector<std::string> joined(const Lists&... lists) {
    std::vector<std::string> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

struct Index_case {
    const char* name;
    std::vector<std::string> before;  // in the table before the index is made
    std::vector<std::string> asked;   // of the index, in this order

    friend void PrintTo(const Index_case& c, std::ostream* out) { *out << c.name; }
};

const std::vector<std::string> many = numbered("n", Name_index::max_names + 100);
const std::vector<std::string> forty = numbered("f", 40);
const std::vector<std::string> one_place = sharing_a_place(6);

const Index_case index_cases[] = {
    {"one name", {}, {"x"}},
    {"the last name again, and another between", {}, {"x", "x", "y", "x", "y"}},
    {"names one byte or one length apart", {}, {"a", "ab", "b", "ba", "", "a", "ab", ""}},
    {"one hash, two names", {}, joined(colliding, colliding)},
    {"one place, several names", {}, joined(one_place, one_place)},
    {"names the table already holds", {"a", "b", "old"}, {"b", "c", "a", "b"}},
    {"the index grows", {}, joined(forty, forty)},
    {"more names than the index holds", {}, joined(many, colliding, many, colliding)},
};

class Index_table : public testing::TestWithParam<Index_case> {};

// Every slot is the table's element, the same one each time however the
// table and the index have grown meanwhile; the first max_names names
// asked for are held, and no more; and the table's order is that of plain
// insertions of the same names in the same order.
TEST_P(Index_table, FindsTheTablesSlots) {
    const Index_case& c = GetParam();
    lex::Variable_table table;
    lex::Variable_table plain;
    for (const std::string& name : c.before) table[name] = plain[name] = -1;
    Name_index index(table);
    std::unordered_map<std::string, double*> first_slot;
    std::vector<std::string> distinct;
    for (const std::string& name : c.asked) {
        if (!first_slot.contains(name)) {
            EXPECT_FALSE(index.holds(name)) << name;
            distinct.push_back(name);
        }
        double& slot = index.slot(name);
        EXPECT_EQ(&slot, &table.find(name)->second) << name;
        first_slot.try_emplace(name, &slot);
        EXPECT_EQ(&slot, first_slot.at(name)) << name;
        slot += 1;
        plain.try_emplace(name).first->second += 1;
    }
    table.rehash(table.bucket_count() * 4);  // the elements stay where they are
    for (const std::string& name : distinct) EXPECT_EQ(&index.slot(name), first_slot.at(name));

    for (std::size_t i = 0; i < distinct.size(); ++i)
        EXPECT_EQ(index.holds(distinct[i]), i < Name_index::max_names) << distinct[i];
    EXPECT_EQ(index.size(), std::min(distinct.size(), Name_index::max_names));
    EXPECT_FALSE(index.holds("never asked"));
    plain.rehash(plain.bucket_count() * 4);
    std::vector<std::pair<std::string, double>> got(table.begin(), table.end());
    std::vector<std::pair<std::string, double>> want(plain.begin(), plain.end());
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Names, Index_table, testing::ValuesIn(index_cases),
                         semicalc::test::Case_name());

TEST(Name_index, CollidingNamesShareTheirHash) {
    EXPECT_EQ(lex::name_hash(colliding[0]), lex::name_hash(colliding[1]));
}

// The word-wise comparison against the byte-wise one, on names of every
// length up to three words and then some, one byte changed at each place
// (to a neighbour and to a byte with its high bit set), one byte longer
// and shorter (and, where the key holds the name, NUL bytes that a
// zero-padded word would not tell apart); a short name's key is its own;
// and equal names hash alike whatever lies past their end.
TEST(Name_index, NamesCompareAndHashAsTheirBytes) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789_ABCDEFGH";
    for (std::size_t size = 0; size <= 30; ++size) {
        const std::string name = text.substr(0, size);
        std::vector<std::string> others = {text.substr(0, size + 1),
                                           size > 0 ? text.substr(0, size - 1) : "x", name};
        for (std::size_t i = 0; i < size; ++i)
            for (const char changed : {static_cast<char>(name[i] + 1), '\xe9'}) {
                others.push_back(name);
                others.back()[i] = changed;
            }
        if (size <= lex::longest_keyed_name) {
            others.push_back(name + std::string(1, '\0'));
            if (size > 0) others.push_back(std::string(size - 1, '\0') + name.back());
        }
        for (const std::string& other : others) {
            ASSERT_EQ(lex::same_name(name, other), name == other) << name << " / " << other;
            if (lex::names_its_key(lex::name_key(name)) &&
                other.size() <= lex::longest_keyed_name) {
                ASSERT_EQ(lex::name_key(name) == lex::name_key(other), name == other)
                    << name << " / " << other;
            }
        }
        const std::string padded = name + "!?";
        ASSERT_EQ(lex::name_hash(name), lex::name_hash(std::string_view(padded).substr(0, size)))
            << name;
    }
}

}  // namespace
