#include "shell/qt/hint_text.h"

#include <QCoreApplication>

namespace semicalc::qt {

namespace {

// The engine's texts and their context are string literals, so their
// views end where a C string does.
QString translated(std::string_view text) {
    return QCoreApplication::translate(lex::hint_context.data(), text.data());
}

}  // namespace

QString hint_message(lex::Hint_kind kind) {
    return translated(lex::hint_text(kind).message);
}

QString hint_explanation(lex::Hint_kind kind) {
    return translated(lex::hint_text(kind).explanation);
}

}  // namespace semicalc::qt
