#pragma once

#include <qelui/platform/Api.h>

#include <functional>
#include <map>
#include <string>

namespace qelui::testing {

/// How many GDI objects (device contexts, bitmaps, regions, brushes, pens, fonts) the process holds.
int CountGdiObjects();

/// How many GDI objects a run of `work` leaves behind. It runs twice: the first time GDI+ and the system fill their
/// caches.
int CountLeakedGdiObjects(const std::function<void()>& work);

/// The GDI objects that the process holds, each with its type (OBJ_BITMAP and so on). Only Wine, whose handles are
/// small indices, lets them be listed; elsewhere the list is empty and only the count above is known.
using GdiObjectList = std::map<HGDIOBJ, DWORD>;
GdiObjectList ListGdiObjects();

/// Names the objects of `after` that `before` does not hold, one a line, with what GDI tells of each (a bitmap's size,
/// a region's bounds, a font's face and height, a brush's or pen's colour), so that a leak shows what leaks.
std::string DescribeAddedGdiObjects(const GdiObjectList& before, const GdiObjectList& after);

} // namespace qelui::testing
