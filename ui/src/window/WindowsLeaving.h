#pragma once

namespace qelui::ui {

/// Held by a removal of nodes that may die with it. While one runs on the thread, a child window whose node leaves
/// every window node stays where it stands, shown, instead of being hidden and moved out of its old window: a window
/// that dies with its node is then destroyed there, which spares the two trips to the window server. When the
/// outermost removal ends, each such window that someone still keeps is hidden, where it was to be, and leaves its
/// old window, so that after the removal none stands in a window that its node has left.
class ScWindowsLeaving {
public:
    ScWindowsLeaving() noexcept;
    ~ScWindowsLeaving();
    ScWindowsLeaving(const ScWindowsLeaving&) = delete;
    ScWindowsLeaving& operator=(const ScWindowsLeaving&) = delete;
};

} // namespace qelui::ui
