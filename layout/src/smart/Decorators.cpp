/*
 * Wraps one layout object in another and passes size queries and locations through to it.
 * SetLocation travels inwards, and each decorator may narrow the rectangle, split it with its own
 * area or announce it before handing it on. The base class keeps mDecoratedObject non-null, which
 * the other methods rely on when they use it unchecked.
 */
#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/LayoutNotifier.h>
#include <qelui/layout/smart/StrategicLayoutDecorator.h>

namespace qelui::layout {
namespace {

RectF Centered(RectF location, const PointF& size, Axis axis)
{
    const float length = Along(size, axis);
    if (Length(location, axis) > length) {
        // The start is computed while Length still holds the old value, so these two lines cannot
        // be swapped. Start 10, length 100 and a size of 33 give floor(50 + 10 - 16.5) = 43. A
        // location no longer than the size is left as it is.
        Start(location, axis) = std::floor(Length(location, axis) * 0.5f + Start(location, axis) - length * 0.5f);
        Length(location, axis) = std::ceil(length);
    }
    return location;
}

} // namespace

LayoutDecorator::LayoutDecorator(const PointF& initialSize, SmartLayoutPtr decorated) : SmartLayout(initialSize)
{
    LayoutDecorator::SetDecoratedObject(std::move(decorated));
}

void LayoutDecorator::SetLocation(const RectF& location)
{
    // Moving a node runs the host's callbacks, which may rebuild this tree.
    const KeepAlive keepAlive(mDecoratedObject);
    mDecoratedObject->SetLocation(location);
}

PointF LayoutDecorator::GetInitialSize()
{
    // The decorator's own mInitialSize is not counted here.
    return mDecoratedObject->GetInitialSize();
}

void LayoutDecorator::SetDecoratedObject(SmartLayoutPtr decorated)
{
    // Null stands for an empty layout.
    mDecoratedObject = decorated ? std::move(decorated) : EmptyLayout::GetSharedPtr();
}

void LayoutDecorator::InsertLayoutDecorator(LayoutDecoratorPtr decorator)
{
    Require(decorator != nullptr);
    // The new decorator must take over the current object before it replaces it: this -> A becomes
    // this -> decorator -> A. Whatever the decorator held before is let go.
    decorator->SetDecoratedObject(mDecoratedObject);
    SetDecoratedObject(std::move(decorator));
}

StrategicLayoutDecorator::StrategicLayoutDecorator(const PointF& ownSize, SmartLayoutPtr decorated,
                                                   LayoutPlacementAlgorithmPtr placement,
                                                   ExtraSpaceAlgorithmPtr extraSpace)
    : LayoutDecorator(ownSize, std::move(decorated)),
      mLayoutPlacementAlgorithm(std::move(placement)),
      mExtraSpaceAlgorithm(std::move(extraSpace))
{}

void StrategicLayoutDecorator::SetLocation(const RectF& location)
{
    // Either algorithm may be null until it is used, so both can be set after construction.
    Require(mLayoutPlacementAlgorithm && mExtraSpaceAlgorithm);
    const PointF decoratedSize = mDecoratedObject->GetInitialSize();
    RectF decoratedRect;
    // Fills in mLocation for this object's own area and decoratedRect for the decorated one.
    mLayoutPlacementAlgorithm->GetRects(location, mInitialSize, decoratedSize, mLocation, decoratedRect,
                                        mExtraSpaceAlgorithm);
    LayoutDecorator::SetLocation(decoratedRect);
}

PointF StrategicLayoutDecorator::GetInitialSize()
{
    Require(mLayoutPlacementAlgorithm != nullptr);
    return mLayoutPlacementAlgorithm->GetCombinedSize(mInitialSize, mDecoratedObject->GetInitialSize());
}

void StrategicLayoutDecorator::SetLayoutPlacementAlgorithm(LayoutPlacementAlgorithmPtr placement)
{
    mLayoutPlacementAlgorithm = std::move(placement);
}

void StrategicLayoutDecorator::SetExtraSpaceAlgorithm(ExtraSpaceAlgorithmPtr extraSpace)
{
    mExtraSpaceAlgorithm = std::move(extraSpace);
}

void AlignHorizontallyCentered::SetLocation(const RectF& location)
{
    LayoutDecorator::SetLocation(Centered(location, mDecoratedObject->GetInitialSize(), Axis::Horizontal));
}

void AlignVerticallyCentered::SetLocation(const RectF& location)
{
    LayoutDecorator::SetLocation(Centered(location, mDecoratedObject->GetInitialSize(), Axis::Vertical));
}

LayoutNotifier::LayoutNotifier(NotifyFunction notify, SmartLayoutPtr decorated)
    : LayoutDecorator({}, std::move(decorated)), mNotifyFunction(std::move(notify))
{}

void LayoutNotifier::SetLocation(const RectF& location)
{
    // The callback may drop the last outside reference to this notifier, whose members are still
    // needed after it.
    const KeepAlive keepAlive(this);
    // Runs before the location is passed on, so that what the callback resets is ready when the
    // decorated objects are placed.
    if (mNotifyFunction)
        mNotifyFunction(location);
    LayoutDecorator::SetLocation(location);
}

} // namespace qelui::layout
