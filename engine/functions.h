// The process-wide symbol tables and the built-in functions.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/table_memory.h"

namespace lex {

// A built-in: one double in, one double out.
struct Func {
    std::string name;  // equal to its key in `functions`
    double (*callback)(double) = nullptr;
};

// Thrown by val_exit; the controller ends the evaluation silently.
struct Exit_Exception {};

// Name to value.  std::unordered_map keeps references to its values valid
// across insertions and rehashing, which an assignment relies on: it holds
// its variable's slot while the right side creates more variables.  Its
// memory is the table allocator's; its order is that of any such map.
using Variable_table =
    std::unordered_map<std::string, double, std::hash<std::string>, std::equal_to<std::string>,
                       Table_allocator<std::pair<const std::string, double>>>;
using Function_table = std::unordered_map<std::string, Func>;

}  // namespace lex

// Every variable named since start-up or since the table was last cleared.
extern lex::Variable_table variables;
// The built-ins, filled by initalize_functions.
extern lex::Function_table functions;

namespace lex {
// How many built-ins initalize_functions registers.
inline constexpr std::size_t builtin_count = 12;
}  // namespace lex

// Seeds the pseudo-random generator (lex::random_generator) from the clock
// and registers the builtin_count built-ins; running it again leaves the
// same entries.
void initalize_functions();  // the system's own name, misspelt: kept as it is
// Registers or overwrites each record under its name, in list order.
void add_func(std::initializer_list<lex::Func> list);

double val_sqrt(double x);
double val_abs(double x);
double val_print(double x);
double val_cosf(double x);
double val_sinf(double x);
double val_log(double x);
double val_tan(double x);
double val_rand(double x);
double val_exit(double x);
double val_acos(double x);
double val_asin(double x);
double val_atan(double x);
double val_floor(double x);
