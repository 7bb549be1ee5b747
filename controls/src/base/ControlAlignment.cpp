/*
 * Places a box of known size inside a rectangle. One alignment serves both axes, so End means the
 * bottom right corner. The float and double overloads share a template, while the anchor for text
 * comes from a separate switch.
 */
#include <qelui/controls/base/ControlAlignment.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {
namespace {

// A size larger than the room overhangs it. With start 10, room 100 and size 40, Center gives
// start 40 and End gives 70; Center with size 140 gives -10.
template <class T>
void AlignAlongAxis(ControlAlignment alignment, T& start, T& room, T size)
{
    constexpr double kRelativeTolerance = 1e-12;
    // Nearly equal sizes keep the rectangle's exact numbers instead of picking up rounding errors.
    if (std::abs(size - room) < kRelativeTolerance * std::max(std::abs(size), std::abs(room)))
        return;

    if (alignment == ControlAlignment::Center)
        start = start + room / 2 - size / 2;
    else if (alignment == ControlAlignment::End)
        start = start + room - size;
    else if (alignment != ControlAlignment::Start)
        return;
    room = size;
}

template <class T>
RectT<T> Align(ControlAlignment alignment, RectT<T> rect, T width, T height)
{
    AlignAlongAxis(alignment, rect.x, rect.width, width);
    AlignAlongAxis(alignment, rect.y, rect.height, height);
    return rect;
}

} // namespace

limner::TextAlignment UI_GetLimnerTextAlignment(ControlAlignment alignment, const RectF& rect, PointF* anchor)
{
    Require(anchor != nullptr);
    switch (alignment) {
    case ControlAlignment::Center:
        *anchor = rect.Center();
        return limner::TextAlignment::Center;
    case ControlAlignment::End:
        *anchor = rect.BottomRight();
        return limner::TextAlignment::Right;
    default:
        *anchor = rect.TopLeft();
        return limner::TextAlignment::Left;
    }
}

RectF AlignTextRectInRect(ControlAlignment alignment, const RectF& rect, float width, float height)
{
    return Align(alignment, rect, width, height);
}

RectT<double> AlignTextRectInRect(ControlAlignment alignment, const RectT<double>& rect, double width, double height)
{
    return Align(alignment, rect, width, height);
}

} // namespace qelui::controls
