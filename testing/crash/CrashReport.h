#pragma once

namespace qelui::testing {

/// Installs a function that says, after the stack of a crash, what the program was doing.
void SetCrashContextPrinter(void (*print)());

} // namespace qelui::testing
