#pragma once

namespace qelui::stress {

/// Remembers where the last few C++ exceptions of the main thread were raised, so that an error which leaves the run
/// can be traced to the code that raised it: by the time it is reported, the stack that raised it is gone.
void TraceRaises();

/// Prints the remembered stacks, the latest last, as "at MODULE+OFFSET" lines.
void PrintRecentRaises();

} // namespace qelui::stress
