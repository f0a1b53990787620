// The name index past its common case: a name it does not hold, and its
// growth.
#include "engine/name_index.h"

#include <string>

namespace lex {

// slot for a name the index does not hold: the table's own lookup, and
// the element indexed while there is room.
double& Name_index::slot_in_table(std::string_view name, std::uint64_t key) {
    last_ = &*table_.try_emplace(std::string(name)).first;
    last_key_ = key;
    if (2 * (indexed_ + 1) > places_.size()) grow();
    if (2 * (indexed_ + 1) <= places_.size()) {
        place({last_, key});
        ++indexed_;
    }
    return last_->second;
}

void Name_index::grow() {
    if (places_.size() >= max_places) return;
    std::vector<Entry> entries(places_.empty() ? 64 : 2 * places_.size());
    entries.swap(places_);
    for (const Entry& entry : entries)
        if (entry.element != nullptr) place(entry);
}

// `entry` in the first free place from its hash on; the index is never
// full.
void Name_index::place(const Entry& entry) noexcept {
    const std::size_t mask = places_.size() - 1;
    std::size_t i = key_hash(entry.key) & mask;
    while (places_[i].element != nullptr) i = (i + 1) & mask;
    places_[i] = entry;
}

}  // namespace lex
