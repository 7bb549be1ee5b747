#pragma once

#include <qelui/platform/Api.h>

namespace qelui::limner {

/// Turns off, on the calling thread and while it lives, the back end's caches of what it has painted and measured:
/// the widths and the ink of lines, fills kept as images or as the rectangles of their pixels, and blends copied by
/// GDI. Each drawing then costs what GDI+ asks for it every time, which is what the caches are measured against. Fonts
/// stay cached. What the caches kept stays, and serves again once the last such scope of the thread ends.
class QELUI_API ScBackEndCachesOff {
public:
    /// Turns the caches off for the calling thread; scopes nest.
    ScBackEndCachesOff();
    ~ScBackEndCachesOff();
    ScBackEndCachesOff(const ScBackEndCachesOff&) = delete;
    ScBackEndCachesOff& operator=(const ScBackEndCachesOff&) = delete;

private:
    bool mWereOn;
};

} // namespace qelui::limner
