// The name a parameterised test shows for each case of a table whose rows
// have a `name`: the name with every byte but letters and digits made "_",
// as GoogleTest wants it.
#pragma once

#include <cctype>
#include <string>

namespace semicalc::test {

struct Case_name {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    }
};

}  // namespace semicalc::test
