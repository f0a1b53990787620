// The engine reads UTF-8; Qt holds UTF-16.  The two conversions between
// them that the window makes everywhere, in one place.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QTextDocument;

namespace semicalc::qt {

QString to_qstring(std::string_view utf8);

// A document's text as UTF-8, as the engine gets it: the raw text keeps
// every character as typed (toPlainText would turn non-breaking spaces
// into spaces); paragraph and line separators become line feeds.
std::string utf8_text(const QTextDocument& document);

}  // namespace semicalc::qt
