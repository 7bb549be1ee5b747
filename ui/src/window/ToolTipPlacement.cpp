/*
 * Works out tooltip corners from points and rectangles alone, without reading or changing any
 * state.
 */
#include "window/ToolTipPlacement.h"

namespace qelui::ui {

Point32 PlaceTipByPointer(const Point32& pointer, const Point32& offset, const Point32& tipSize, const Rect32& monitor)
{
    constexpr long kGapAbovePointer = 6;

    Rect32 tip(pointer + offset, tipSize);
    if (tip.Right() > monitor.Right())
        tip.x = monitor.Right() - tip.width;
    // With the pointer at y 1070, a tip 30 high and a monitor ending at 1080, the tip goes to 1070
    // - 30 - 6 = 1034.
    if (tip.Bottom() > monitor.Bottom())
        tip.y = pointer.y - tip.height - kGapAbovePointer;
    return tip.Origin();
}

Point32 MoveTipFromUnderCursor(const Point32& location, const Rect32& cursor)
{
    return {location.x, cursor.Contains(location) ? cursor.Bottom() : location.y};
}

Point32 AvoidOwnerBounds(const Point32& offset, const Point32& pointer, const Rect32& owner)
{
    const Point32 corner = pointer + offset;
    if (!owner.Contains(corner))
        return offset;
    const Point32 toEdges = owner.BottomRight() - corner;
    // With 40 left to the right edge and 10 to the bottom, the offset grows by 10 downwards.
    return toEdges.x >= toEdges.y ? Point32(offset.x, offset.y + toEdges.y) : Point32(offset.x + toEdges.x, offset.y);
}

} // namespace qelui::ui
