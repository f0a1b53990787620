// The console tee: std::cout's and std::cerr's buffers replaced, for as
// long as an evaluation runs, by buffers that pass every write on to the
// console and to the window's console listener alike; and the silenced
// console, whose buffer passes nothing on.
#include "shell/controller/console_tee.h"

#include <cstring>
#include <iostream>
#include <utility>

namespace semicalc {

// The engine writes its lines into the tee's buffer in place, and print's
// panel is shown over everything written before it.
Console_tee::Console_tee(platform::Console_listener* listener)
    : listener_(listener),
      out_(std::cout.rdbuf(), listener, Buffer::Stream::output, space_, nullptr),
      err_(std::cerr.rdbuf(), listener, Buffer::Stream::error, {}, &out_) {
    if (listener_ == nullptr) return;
    listener_->beginEvaluation();
    std::cout.rdbuf(&out_);
    std::cerr.rdbuf(&err_);
    standard_output_ = lex::standard_output();
    lex::set_standard_output(&out_);
    print_hook_ = lex::set_print_hook({});
    lex::set_print_hook(
        [this](std::string_view title, std::string_view message, std::string_view button) {
            pass_on();
            if (print_hook_) print_hook_(title, message, button);
        });
}

Console_tee::~Console_tee() {
    if (listener_ == nullptr) return;
    lex::set_print_hook(std::move(print_hook_));
    lex::set_standard_output(standard_output_);
    std::cout.rdbuf(out_.target());
    std::cerr.rdbuf(err_.target());
    out_.pass_on();
    listener_->endEvaluation();
}

Silenced_console::Silenced_console()
    : out_state_(std::cout.rdstate()), err_state_(std::cerr.rdstate()) {
    out_ = std::cout.rdbuf(&sink_);
    err_ = std::cerr.rdbuf(&sink_);
}

Silenced_console::~Silenced_console() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    std::cout.clear(out_state_);
    std::cerr.clear(err_state_);
}

Console_tee::Buffer::Buffer(std::streambuf* target, platform::Console_listener* listener,
                            Stream stream, std::span<char> space, Buffer* before)
    : target_(target), listener_(listener), stream_(stream), before_(before) {
    setp(space.data(), space.data() + space.size());
}

// The bytes to the listener and the console.
void Console_tee::Buffer::tell(const char* text, std::size_t size) {
    if (size == 0) return;
    if (before_ != nullptr) before_->pass_on();
    listener_->write(stream_, {text, size});
    if (target_ != nullptr) target_->sputn(text, static_cast<std::streamsize>(size));
}

void Console_tee::Buffer::pass_on() {
    char* const first = pbase();
    tell(first, static_cast<std::size_t>(pptr() - first));
    setp(first, epptr());
}

int Console_tee::Buffer::overflow(int c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pass_on();
    const char ch = traits_type::to_char_type(c);
    if (pptr() == epptr()) {
        tell(&ch, 1);
        return c;
    }
    *pptr() = ch;
    pbump(1);
    return c;
}

// What fits waits in the buffer; a longer text is told at once.
std::streamsize Console_tee::Buffer::xsputn(const char* text, std::streamsize size) {
    const auto length = static_cast<std::size_t>(size);
    if (!has_room(length)) pass_on();
    if (!has_room(length)) {
        tell(text, length);
        return size;
    }
    std::memcpy(pptr(), text, length);
    pbump(static_cast<int>(size));
    return size;
}

int Console_tee::Buffer::sync() {
    pass_on();
    return target_ != nullptr ? target_->pubsync() : 0;
}

}  // namespace semicalc
