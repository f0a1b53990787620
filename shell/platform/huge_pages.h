// Huge pages for the variable table's large blocks, where the system
// offers them: a table of many variables is walked at random, and huge
// pages spare most of the address translation misses.  Both front ends
// call it once at start-up.
#pragma once

namespace semicalc::platform {

void use_huge_pages_for_tables() noexcept;

}  // namespace semicalc::platform
