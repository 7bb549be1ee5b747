/*
 * Redirects the debug output into a list that tests can search, and puts the previous output back
 * at the end. The list is static and shared, and a new capture empties it, so captures should not
 * overlap.
 */
#pragma once

#include <qelui/core/debug/Trace.h>

#include <algorithm>
#include <vector>

namespace qelui::automateui {

/// Keeps what DebugTrace writes while it lives.
class TraceCapture {
public:
    TraceCapture() : mPrevious(qelcore::debug::SetDebuggerOutput(&Keep)) { Lines().clear(); }
    ~TraceCapture() { qelcore::debug::SetDebuggerOutput(mPrevious); }
    // A copy would put the previous output back a second time, perhaps while another capture is
    // running.
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    static std::vector<StdString>& Lines()
    {
        static std::vector<StdString> lines;
        return lines;
    }
    /// The lines that hold `text`.
    static std::vector<StdString> LinesWith(std::string_view text)
    {
        std::vector<StdString> found;
        std::copy_if(Lines().begin(), Lines().end(), std::back_inserter(found),
                     [&](const StdString& line) { return line.find(text) != StdString::npos; });
        return found;
    }

private:
    static void Keep(const StdString& text) { Lines().push_back(text); }
    qelcore::debug::DebuggerOutput mPrevious;
};

} // namespace qelui::automateui
