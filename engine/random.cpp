// rand()'s generator, step by step as the GNU C library takes them: the
// state filled from the seed by the minimal standard generator (16807 x
// mod 2^31 - 1, in Schrage's form), then ten rounds of it drawn and
// dropped; each draw adds the word `separation` behind to the front word
// and gives that sum without its lowest bit.
#include "engine/random.h"

namespace lex {

void Random_generator::seed(std::uint32_t seed) noexcept {
    std::int32_t word = static_cast<std::int32_t>(seed);
    if (word == 0) word = 1;
    state_[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < degree; ++i) {
        const std::int64_t hi = word / 127773;
        const std::int64_t lo = word % 127773;
        word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
        if (word < 0) word += 2147483647;
        state_[i] = static_cast<std::uint32_t>(word);
    }
    front_ = separation;
    rear_ = 0;
    for (std::size_t i = 0; i < 10 * degree; ++i) next();
}

std::int32_t Random_generator::next() noexcept {
    state_[front_] += state_[rear_];
    const auto result = static_cast<std::int32_t>(state_[front_] >> 1);
    front_ = front_ + 1 == degree ? 0 : front_ + 1;
    rear_ = rear_ + 1 == degree ? 0 : rear_ + 1;
    return result;
}

Random_generator& random_generator() noexcept {
    static Random_generator generator;
    return generator;
}

}  // namespace lex
