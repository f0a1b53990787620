// The Help ▸ Language page: the statement syntax, and the built-ins as the
// engine's function table has them.
#pragma once

#include <QString>

namespace semicalc::qt {

// Plain text; the built-ins are those registered in `functions` now.
QString language_help_text();

}  // namespace semicalc::qt
