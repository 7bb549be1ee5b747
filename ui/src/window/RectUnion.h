#pragma once

#include <qelui/platform/Api.h>
#include <qelui/platform/win32/Handles.h>

#include <vector>

namespace qelui::ui {

/// The region that the rectangles cover together within the area, made with one call to the system: the union is
/// worked out here, as bands of disjoint rectangles, which is what a region holds anyway. Empty rectangles add nothing.
/// Of more than a few rectangles it takes time that grows with the rectangles' widths and the area's height, and memory
/// that grows with the area.
QELUI_API utility::UniqueRegion MakeRegionOfUnion(const std::vector<RECT>& rects, const RECT& area);

} // namespace qelui::ui
