// A front end's standard output buffer in small, for the tests of what the
// engine lays out in place.
#pragma once

#include <string>
#include <vector>

#include "engine/output_buffer.h"

namespace semicalc::test {

// A put area of `size` bytes, which goes to text() when full, as a full
// buffer is written out; registered as standard output's while it lives.
class Small_output_buffer : public lex::Output_buffer {
public:
    explicit Small_output_buffer(std::size_t size) : space_(size) {
        setp(space_.data(), space_.data() + space_.size());
        lex::set_standard_output(this);
    }
    ~Small_output_buffer() override { lex::set_standard_output(nullptr); }
    Small_output_buffer(const Small_output_buffer&) = delete;
    Small_output_buffer& operator=(const Small_output_buffer&) = delete;

    // Everything written so far.
    std::string text() {
        drain();
        return text_;
    }

protected:
    int_type overflow(int_type c) override {
        drain();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }

private:
    void drain() {
        text_.append(pbase(), pptr());
        setp(space_.data(), space_.data() + space_.size());
    }
    std::vector<char> space_;
    std::string text_;
};

}  // namespace semicalc::test
