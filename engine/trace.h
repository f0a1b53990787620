// The trace line an evaluation writes for each statement: the label
// "Expression  Value: ", the value and a line feed, in one write.
//
// The label belongs on the console from the moment the statement starts,
// before whatever the statement itself makes the engine write (a scanner
// warning, an error, print's panel).  So it is owed from then on, and
// everything the engine writes to the console, or shows in a panel, pays
// it first; a statement that writes nothing else gets the whole line in
// one write.
#pragma once

namespace lex {

// A statement starts: its label is owed.
void owe_trace_label() noexcept;
// Writes the owed label, if any, to standard output.
void pay_trace_label();
// Ends the trace line: the value (after the label, if still owed) and a
// line feed, straight to standard output's buffer.
void write_trace_value(double value);

// Whether a label is owed, and putting that back: for a caller that saves
// the engine's process-wide state and restores it.
bool trace_label_owed() noexcept;
void set_trace_label_owed(bool owed) noexcept;

}  // namespace lex
