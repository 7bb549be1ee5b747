/*
 * Decides who gets the gap between an object's own rectangle and the decorated one, along one
 * axis. ExtraSpace_Pass gives it to the decorated side, ExtraSpace_Keep to the own side, and
 * SharedExtraSpace splits it among several users through a counter they have in common. The
 * rectangles are edited in place, and either may come first.
 */
#include <qelui/layout/smart/LayoutNotifier.h>
#include <qelui/layout/smart/SharedExtraSpace.h>

#include "SharedInstance.h"

namespace qelui::layout {
namespace {

/// Moves the leading edge and leaves the trailing one.
void MoveStart(RectF& rect, Axis axis, float start)
{
    // The length has to be set first, since the trailing edge is worked out from the old start.
    // Moving the start from 10 to 15 turns a length of 30 into 25.
    Length(rect, axis) = End(rect, axis) - start;
    Start(rect, axis) = start;
}

void MoveEnd(RectF& rect, Axis axis, float end)
{
    Length(rect, axis) = end - Start(rect, axis);
}

bool ComesFirst(const RectF& own, const RectF& decorated, Axis axis)
{
    // With equal starts the decorated rectangle counts as first.
    return Start(decorated, axis) > Start(own, axis);
}

void GrowDecorated(Axis axis, const RectF& own, RectF& decorated)
{
    // With own at 0 to 20 and decorated at 50 to 80, decorated becomes 20 to 80; GrowOwn would
    // make own 0 to 50 instead.
    if (ComesFirst(own, decorated, axis))
        MoveStart(decorated, axis, End(own, axis));
    else
        MoveEnd(decorated, axis, Start(own, axis));
}

void GrowOwn(Axis axis, RectF& own, const RectF& decorated)
{
    if (ComesFirst(own, decorated, axis))
        MoveEnd(own, axis, Start(decorated, axis));
    else
        MoveStart(own, axis, End(decorated, axis));
}

} // namespace

ExtraSpaceAlgorithmPtr ExtraSpace_Pass::GetSharedPtr()
{
    return SharedInstance<ExtraSpace_Pass>();
}

void ExtraSpace_Pass::AdjustRectsVertically(RectF& own, RectF& decorated)
{
    GrowDecorated(Axis::Vertical, own, decorated);
}

void ExtraSpace_Pass::AdjustRectsHorizontally(RectF& own, RectF& decorated)
{
    GrowDecorated(Axis::Horizontal, own, decorated);
}

ExtraSpaceAlgorithmPtr ExtraSpace_Keep::GetSharedPtr()
{
    return SharedInstance<ExtraSpace_Keep>();
}

void ExtraSpace_Keep::AdjustRectsVertically(RectF& own, RectF& decorated)
{
    GrowOwn(Axis::Vertical, own, decorated);
}

void ExtraSpace_Keep::AdjustRectsHorizontally(RectF& own, RectF& decorated)
{
    GrowOwn(Axis::Horizontal, own, decorated);
}

LayoutDecoratorPtr SharedExtraSpace::CreateNotifierLayout()
{
    // The callback holds a counted reference, so this object lives at least as long as the
    // notifier.
    const boost::intrusive_ptr<SharedExtraSpace> self(this);
    return MakeRef<LayoutNotifier>([self](const RectF&) { self->ResetAdjustCount(); }, nullptr);
}

void SharedExtraSpace::Share(Axis axis, RectF& own, RectF& decorated)
{
    // Without sharers the decorated side takes the whole gap, and the modulo below never divides
    // by zero.
    if (mShareCount == 0) {
        GrowDecorated(axis, own, decorated);
        return;
    }

    // The modulo starts the next pass even where no notifier does.
    const auto sharersLeft = static_cast<float>(mShareCount - mAdjustCount++ % mShareCount);
    if (ComesFirst(own, decorated, axis)) {
        // Own at 0 to 20, decorated at 50 to 80 and three sharers left give a share of 30 / 3 =
        // 10: decorated starts at 30 and own ends there. The last sharer divides by 1 and so
        // closes its gap, apart from the fraction that floor cuts off.
        const float share = std::floor((Start(decorated, axis) - End(own, axis)) / sharersLeft);
        MoveStart(decorated, axis, End(own, axis) + share);
        MoveEnd(own, axis, Start(decorated, axis));
    } else {
        const float share = std::floor((Start(own, axis) - End(decorated, axis)) / sharersLeft);
        // Decorated moves first, as own is then drawn up to its new edge. In the other order own
        // would take the whole gap.
        MoveEnd(decorated, axis, Start(own, axis) - share);
        MoveStart(own, axis, End(decorated, axis));
    }
}

} // namespace qelui::layout
