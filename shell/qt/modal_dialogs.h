// What every modal panel and dialog of the window does: standard output is
// flushed before it shows, so that whoever reads it sees what led to it,
// the window gets its focus back after it, and a message box titled with
// the application's name shows its texts as plain text.
#pragma once

class QDialog;
class QMessageBox;
class QString;

namespace semicalc::qt {

// Hands what was written to standard output on to whoever reads it: at the
// end of every evaluation and before every modal dialog.
void flush_standard_output();

// Flushes standard output, then runs `dialog` modally; returns its result.
// The window that had the focus is active again afterwards, with the focus
// where it was.
int run_modal(QDialog& dialog);

// Titles `box` with the application's name and gives it `text` and, as
// its informative text, `detail`, both plain text.
void prepare_panel(QMessageBox& box, const QString& text, const QString& detail);

}  // namespace semicalc::qt
