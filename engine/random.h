// The pseudo-random generator that the built-in rand draws from: the
// GNU C library's rand() (random()'s additive feedback generator, 31 words
// of state) as a value of its own, so that a copy draws exactly the numbers
// the original would draw next.
#pragma once

#include <array>
#include <cstdint>

namespace lex {

class Random_generator {
public:
    // The largest number drawn, RAND_MAX of the GNU C library.
    static constexpr std::int32_t max = 2147483647;

    // Seeded as srand(seed) seeds rand().
    explicit Random_generator(std::uint32_t seed = 1) noexcept { this->seed(seed); }
    void seed(std::uint32_t seed) noexcept;
    // The next number, 0 .. max, as rand() draws it.
    std::int32_t next() noexcept;

private:
    static constexpr std::size_t degree = 31;
    static constexpr std::size_t separation = 3;
    std::array<std::uint32_t, degree> state_{};
    std::size_t front_ = separation;
    std::size_t rear_ = 0;
};

// The generator of every evaluation; initalize_functions seeds it.
Random_generator& random_generator() noexcept;

// Puts `own` in the place of the evaluations' generator for as long as it
// lives, and keeps in `own` what the draws meanwhile left of it.
class Scoped_random_generator {
public:
    explicit Scoped_random_generator(Random_generator& own) noexcept
        : own_(own), saved_(random_generator()) {
        random_generator() = own_;
    }
    ~Scoped_random_generator() {
        own_ = random_generator();
        random_generator() = saved_;
    }
    Scoped_random_generator(const Scoped_random_generator&) = delete;
    Scoped_random_generator& operator=(const Scoped_random_generator&) = delete;

private:
    Random_generator& own_;
    Random_generator saved_;
};

}  // namespace lex
