// The built-in functions (the single-precision ones rounding as a float
// computation does), their registration, and the two process-wide symbol
// tables; "print" reaches the front end's panel through the print hook.
#include "engine/functions.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "engine/alert.h"
#include "engine/numbers.h"
#include "engine/random.h"

// Constructed in this order during static initialisation, destroyed in the
// reverse order at exit.
lex::Variable_table variables;
lex::Function_table functions;

namespace {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

// x rounded to the nearest single-precision value, as an IEEE conversion
// does, without leaving float's range: a magnitude at or above the midpoint
// between the greatest float and 2^128 becomes an infinity of its sign.
float to_single(double x) {
    constexpr double max = std::numeric_limits<float>::max();
    constexpr double midpoint = 0x1.ffffffp127;  // max + half an ulp
    if (std::fabs(x) > max) {
        const float rounded = std::fabs(x) >= midpoint ? std::numeric_limits<float>::infinity()
                                                       : std::numeric_limits<float>::max();
        return std::signbit(x) ? -rounded : rounded;
    }
    return static_cast<float>(x);
}

// trunc(x) as a 32-bit integer, clamped to +-2147483647; x is not NaN.
std::int32_t to_int32_clamped(double x) {
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    const double t = std::trunc(x);
    if (t >= limit) return std::numeric_limits<std::int32_t>::max();
    if (t <= -limit) return -std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

}  // namespace

void add_func(std::initializer_list<lex::Func> list) {
    for (const lex::Func& func : list) {
        lex::Func& entry = functions[func.name];
        entry.name = func.name;
        entry.callback = func.callback;
    }
}

// The built-ins in the order they are registered.
constexpr std::pair<const char*, double (*)(double)> builtins[] = {
    {"sqrt", val_sqrt}, {"abs", val_abs},   {"print", val_print}, {"cos", val_cosf},
    {"sin", val_sinf},  {"tan", val_tan},   {"log", val_log},     {"acos", val_acos},
    {"asin", val_asin}, {"atan", val_atan}, {"floor", val_floor}, {"rand", val_rand},
};
static_assert(std::size(builtins) == lex::builtin_count);

// The system's own name, misspelt: kept as it is.
void initalize_functions() {
    lex::random_generator().seed(static_cast<std::uint32_t>(std::time(nullptr)));
    for (const auto& [name, callback] : builtins) add_func({{name, callback}});
}

double val_sqrt(double x) {
    return std::sqrt(to_single(x));
}
double val_cosf(double x) {
    return std::cos(to_single(x));
}
double val_sinf(double x) {
    return std::sin(to_single(x));
}
double val_tan(double x) {
    return std::tan(to_single(x));
}
double val_log(double x) {
    return std::log(to_single(x));
}
double val_acos(double x) {
    return std::acos(x);
}
double val_asin(double x) {
    return std::asin(x);
}
double val_atan(double x) {
    return std::atan(x);
}
double val_floor(double x) {
    return std::floor(x);
}

// |trunc(x)|: the absolute value of x truncated to an integer.  For every x
// that fits a 32-bit integer this is that integer's absolute value; beyond
// it, NaN stays NaN and the infinities give +infinity.
double val_abs(double x) {
    return std::fabs(std::trunc(x));
}

// A draw of rand()'s generator modulo trunc(x), so 0 .. |n|-1 for either
// sign of n.  n is clamped to the 32-bit range; n = 0 (|x| < 1) and NaN
// give 0.
double val_rand(double x) {
    const std::int32_t r = lex::random_generator().next();
    if (std::isnan(x)) return 0;
    const std::int32_t n = to_int32_clamped(x);
    if (n == 0) return 0;
    return r % n;
}

double val_print(double x) {
    std::string message = "Print Message: ";
    message += lex::format_general(x).view();
    message += '\n';
    lex::run_print_hook("Print function", message, "Ok");
    return x;
}

double val_exit(double) {
    throw lex::Exit_Exception{};
}
