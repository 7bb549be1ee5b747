#pragma once

#include <functional>

namespace qelui::testing {

/// How many GDI objects (device contexts, bitmaps, regions, brushes, pens, fonts) the process holds.
int CountGdiObjects();

/// How many GDI objects a run of `work` leaves behind. It runs twice: the first time GDI+ and the system fill their
/// caches.
int CountLeakedGdiObjects(const std::function<void()>& work);

} // namespace qelui::testing
