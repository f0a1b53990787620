// The evaluator's way from a name to its variable's slot.
//
// Nearly every statement looks up a name, and the variable table's own
// lookup divides by its prime bucket count.  So the table's elements named
// so far are also kept by the name's key (name_key: a short name's bytes
// in one word, compared without looking at the element), open-addressed
// in a power-of-two array at most half full, and the element found last is
// tried first, since a statement often names its variable twice ("x = x +
// 1").  Elements stay where they are while the table grows, and nothing
// erases them while an index lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/functions.h"

namespace lex {

// Names are a few bytes long: they are keyed, hashed and compared a word
// at a time, in line, without a call of memcmp and without reading a byte
// past the name.

// The name's bytes `p[0, n)`, n from 1 to 8, as one word: for a given n a
// different word for different bytes (the first and last four, which
// overlap, or the first, middle and last byte).
inline std::uint64_t short_name_word(const char* p, std::size_t n) noexcept {
    if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        return std::uint64_t{first} << 32 | last;
    }
    return std::uint64_t{static_cast<unsigned char>(p[0])} << 16 |
           std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
           static_cast<unsigned char>(p[n - 1]);
}

// The eight bytes at `p`.
inline std::uint64_t name_word(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline constexpr std::uint64_t name_mix = 0x9e3779b97f4a7c15;

// A name's key, one word: for a name of at most seven bytes, its bytes in
// order (as a little-endian load would give them) and its length in the top
// byte, which no other name has; for a longer one a hash of its length and
// words, with the top byte 0xff, which other long names may share.
inline constexpr std::size_t longest_keyed_name = 7;
inline constexpr std::uint64_t long_name_mark = std::uint64_t{0xff} << 56;

inline bool names_its_key(std::uint64_t key) noexcept {
    return key < long_name_mark;
}

inline std::uint64_t name_key(std::string_view name) noexcept {
    const char* p = name.data();
    std::size_t n = name.size();
    if (n > longest_keyed_name) {
        std::uint64_t h = (n + 1) * name_mix;
        for (; n > 8; n -= 8, p += 8) h = (h ^ name_word(p)) * name_mix;
        return (h ^ short_name_word(p, n)) | long_name_mark;
    }
    std::uint64_t bytes = 0;
    if (n >= 4) {
        // Two loads that overlap where n < 8: the same bytes or'ed twice.
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        bytes = first | std::uint64_t{last} << (8 * (n - 4));
    } else if (n > 0) {
        bytes = std::uint64_t{static_cast<unsigned char>(p[0])} |
                std::uint64_t{static_cast<unsigned char>(p[n / 2])} << (8 * (n / 2)) |
                std::uint64_t{static_cast<unsigned char>(p[n - 1])} << (8 * (n - 1));
    }
    return bytes | std::uint64_t{n} << 56;
}

// The hash the index places a key by, folded to 32 bits: the fold brings
// the high bits' mixing down to the low bits the index masks with.
inline std::uint32_t key_hash(std::uint64_t key) noexcept {
    const std::uint64_t h = key * name_mix;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

inline std::uint32_t name_hash(std::string_view name) noexcept {
    return key_hash(name_key(name));
}

inline bool same_name(std::string_view a, std::string_view b) noexcept {
    std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    for (; n > 8; n -= 8, p += 8, q += 8)
        if (name_word(p) != name_word(q)) return false;
    return n == 0 || short_name_word(p, n) == short_name_word(q, n);
}

class Name_index {
public:
    // The index stops growing at this many places, 2,048 names in 64 KB,
    // which stays in the cache beside the table: past a script's working
    // set of names the table's own lookup serves.
    static constexpr std::size_t max_places = std::size_t{1} << 12;
    static constexpr std::size_t max_names = max_places / 2;

    // Over `table`, which must outlive the index.
    explicit Name_index(Variable_table& table) noexcept : table_(table) {}

    // The table's slot for `name`, inserted if new.  The table sees the
    // same insertions in the same order as without the index, so its
    // order, the listing's, is the same.
    // In line in the evaluator, whose every name comes here: as a call it
    // costs a frame of its own, more than the lookup.
    [[gnu::always_inline]] double& slot(std::string_view name) {
        const std::uint64_t key = name_key(name);
        if (key == last_key_ && (names_its_key(key) || same_name(last_->first, name)))
            return last_->second;
        Element* const found = find(name, key);
        if (found == nullptr) return slot_in_table(name, key);
        last_ = found;
        last_key_ = key;
        return found->second;
    }
    // Whether the index itself holds `name`: one of the first max_names
    // names that slot was asked for.
    bool holds(std::string_view name) const noexcept {
        return find(name, name_key(name)) != nullptr;
    }
    std::size_t size() const noexcept { return indexed_; }

private:
    using Element = Variable_table::value_type;
    struct Entry {
        Element* element = nullptr;
        std::uint64_t key = 0;
    };

    Element* find(std::string_view name, std::uint64_t key) const noexcept {
        if (places_.empty()) return nullptr;
        const std::size_t mask = places_.size() - 1;
        for (std::size_t i = key_hash(key) & mask; places_[i].element != nullptr;
             i = (i + 1) & mask)
            if (places_[i].key == key &&
                (names_its_key(key) || same_name(places_[i].element->first, name)))
                return places_[i].element;
        return nullptr;
    }
    double& slot_in_table(std::string_view name, std::uint64_t key);
    void grow();
    void place(const Entry& entry) noexcept;

    // No name has this key: its top byte is neither a length nor the mark.
    static constexpr std::uint64_t no_key = std::uint64_t{0xfe} << 56;

    Variable_table& table_;
    Element* last_ = nullptr;  // the element found last
    std::uint64_t last_key_ = no_key;
    std::vector<Entry> places_;
    std::size_t indexed_ = 0;
};

}  // namespace lex
