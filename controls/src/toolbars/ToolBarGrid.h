#pragma once

#include <qelui/controls/toolbars/ToolBarItemInfo.h>

namespace qelui::controls {

/// Sorts records by row and column; records at one place keep their order in the list.
void SortByGrid(ToolBarItemInfoList& records);

} // namespace qelui::controls
