/*
 * Makes empty space beside a layout: a spacer is a decorator whose own part has the given amount
 * along one axis and 0 across it, with a placement that puts it on the chosen side. KeepOrPass
 * picks the algorithm for leftover space.
 */
#include <qelui/layout/smart/Spacers.h>

namespace qelui::layout {
namespace {

ExtraSpaceAlgorithmPtr KeepOrPass(bool keepExtraSpace)
{
    return keepExtraSpace ? ExtraSpace_Keep::GetSharedPtr() : ExtraSpace_Pass::GetSharedPtr();
}

} // namespace

SpacerOnTheLeft::SpacerOnTheLeft(SmartLayoutPtr decorated, float amount, bool keepExtraSpace)
    : StrategicLayoutDecorator({amount, 0}, std::move(decorated), LayoutPlacement_LeftOfDO::GetSharedPtr(),
                               KeepOrPass(keepExtraSpace))
{}

SpacerOnTheRight::SpacerOnTheRight(SmartLayoutPtr decorated, float amount, bool keepExtraSpace)
    : StrategicLayoutDecorator({amount, 0}, std::move(decorated), LayoutPlacement_RightOfDO::GetSharedPtr(),
                               KeepOrPass(keepExtraSpace))
{}

SpacerOnTheTop::SpacerOnTheTop(SmartLayoutPtr decorated, float amount, bool keepExtraSpace)
    : StrategicLayoutDecorator({0, amount}, std::move(decorated), LayoutPlacement_AboveDO::GetSharedPtr(),
                               KeepOrPass(keepExtraSpace))
{}

SpacerOnTheBottom::SpacerOnTheBottom(SmartLayoutPtr decorated, float amount, bool keepExtraSpace)
    : StrategicLayoutDecorator({0, amount}, std::move(decorated), LayoutPlacement_BelowDO::GetSharedPtr(),
                               KeepOrPass(keepExtraSpace))
{}

// The base class is the left spacer and the other three are nested inside it, so from the outside
// come left, bottom, top, right and then the content. With amount 5, content of 20 by 10 needs 30
// by 20.
SpacerOnAllSides::SpacerOnAllSides(SmartLayoutPtr decorated, float amount)
    : SpacerOnTheLeft(std::move(decorated), amount, /*keepExtraSpace=*/false)
{
    mDecoratedObject = MakeRef<SpacerOnTheRight>(mDecoratedObject, amount, /*keepExtraSpace=*/false);
    mDecoratedObject = MakeRef<SpacerOnTheTop>(mDecoratedObject, amount, /*keepExtraSpace=*/false);
    mDecoratedObject = MakeRef<SpacerOnTheBottom>(mDecoratedObject, amount, /*keepExtraSpace=*/false);
}

} // namespace qelui::layout
