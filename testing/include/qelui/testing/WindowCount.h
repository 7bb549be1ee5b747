#pragma once

namespace qelui::testing {

/// How many windows without a parent the calling thread has, shown or hidden, for tests that count what is left.
int CountThreadWindows();

} // namespace qelui::testing
