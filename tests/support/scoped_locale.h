// A locale in force for as long as an object lives: the C library's (what
// printf and strtod follow) and the C++ global one (what new streams
// follow), both set to the first of the names given that is installed.
// The locales in force before come back at the end.  Tests of text that
// must not follow the locale skip where none of the names is installed.
#pragma once

#include <clocale>
#include <initializer_list>
#include <locale>
#include <stdexcept>
#include <string>

namespace semicalc::test {

class Scoped_locale {
public:
    explicit Scoped_locale(std::initializer_list<const char*> names) {
        const char* before = std::setlocale(LC_ALL, nullptr);
        c_before_ = before != nullptr ? before : "C";
        for (const char* name : names) {
            if (std::setlocale(LC_ALL, name) == nullptr) continue;
            try {
                cpp_before_ = std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {  // known to C, not to C++
                std::setlocale(LC_ALL, c_before_.c_str());
                continue;
            }
            name_ = name;
            return;
        }
    }
    Scoped_locale(const Scoped_locale&) = delete;
    Scoped_locale& operator=(const Scoped_locale&) = delete;
    ~Scoped_locale() {
        if (name_.empty()) return;
        std::locale::global(cpp_before_);
        std::setlocale(LC_ALL, c_before_.c_str());
    }

    // Whether one of the names is installed and in force.
    explicit operator bool() const noexcept { return !name_.empty(); }
    // That name; empty if none.
    const std::string& name() const noexcept { return name_; }

private:
    std::string name_;
    std::string c_before_;
    std::locale cpp_before_;
};

}  // namespace semicalc::test
