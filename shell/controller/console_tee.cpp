// The console tee: std::cout's and std::cerr's buffers replaced, for as
// long as an evaluation runs, by buffers that pass every write on to the
// console and to the window's console listener alike; and the silenced
// console, whose buffer passes nothing on.
#include "shell/controller/console_tee.h"

#include <iostream>

namespace semicalc {

Console_tee::Console_tee(platform::Console_listener* listener)
    : listener_(listener),
      out_(std::cout.rdbuf(), listener, platform::Console_listener::Stream::output),
      err_(std::cerr.rdbuf(), listener, platform::Console_listener::Stream::error) {
    if (listener_ == nullptr) return;
    listener_->beginEvaluation();
    std::cout.rdbuf(&out_);
    std::cerr.rdbuf(&err_);
}

Console_tee::~Console_tee() {
    if (listener_ == nullptr) return;
    std::cout.rdbuf(out_.target());
    std::cerr.rdbuf(err_.target());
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

int Console_tee::Buffer::overflow(int c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    listener_->write(stream_, {&ch, 1});
    return target_ != nullptr ? target_->sputc(ch) : c;
}

std::streamsize Console_tee::Buffer::xsputn(const char* text, std::streamsize size) {
    listener_->write(stream_, {text, static_cast<std::size_t>(size)});
    return target_ != nullptr ? target_->sputn(text, size) : size;
}

int Console_tee::Buffer::sync() {
    return target_ != nullptr ? target_->pubsync() : 0;
}

}  // namespace semicalc
