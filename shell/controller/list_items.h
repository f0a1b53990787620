// One row of the variable table: a variable's name and its value as text.
#pragma once

#include <string>
#include <utility>

namespace semicalc {

class ListItems {
public:
    const std::string& variable_value() const noexcept { return variable_value_; }
    void setVariable_value(std::string value) { variable_value_ = std::move(value); }
    const std::string& variable_name() const noexcept { return variable_name_; }
    void setVariable_name(std::string name) { variable_name_ = std::move(name); }
    // The value itself, for copying and sorting beyond the six decimals.
    double value() const noexcept { return value_; }
    void setValue(double value) noexcept { value_ = value; }

private:
    std::string variable_name_;
    std::string variable_value_;  // fixed notation with six decimals
    double value_ = 0;
};

}  // namespace semicalc
