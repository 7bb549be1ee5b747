/*
 * Passes a layout's initial size through Bounded before storing it, and hands out one shared
 * EmptyLayout.
 */
#include <qelui/layout/smart/SmartLayout.h>

#include "SharedInstance.h"

#include <qelui/layout/geometry/Bounded.h>

namespace qelui::layout {

SmartLayout::SmartLayout(const PointF& initialSize) : mInitialSize(Bounded(initialSize)) {}

SmartLayoutPtr EmptyLayout::GetSharedPtr()
{
    return SharedInstance<EmptyLayout>();
}

} // namespace qelui::layout
