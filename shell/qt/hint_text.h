// A hint's texts as the window shows them: in the window's language, from
// the engine's English ones (which semicalc-cli writes as they stand).
#pragma once

#include <QString>

#include "engine/hints.h"

namespace semicalc::qt {

// The short message, for a line or the status bar.
QString hint_message(lex::Hint_kind kind);
// The explanation, with the way to write what was meant.
QString hint_explanation(lex::Hint_kind kind);

}  // namespace semicalc::qt
