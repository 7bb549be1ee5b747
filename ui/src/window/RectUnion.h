#pragma once

#include <qelui/platform/win32/Handles.h>

#include <vector>

namespace qelui::ui {

/// The region that the rectangles cover together, made with one call to the system: the union is worked out here,
/// as bands of disjoint rectangles, which is what a region holds anyway. Empty rectangles add nothing.
utility::UniqueRegion MakeRegionOfUnion(const std::vector<RECT>& rects);

} // namespace qelui::ui
