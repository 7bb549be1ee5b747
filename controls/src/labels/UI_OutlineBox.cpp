/*
 * Frames an area and leaves a gap in the frame for a header, to which it also passes mouse events.
 * SetClipRectForHeaderView works out the gap, UI_Draw gathers it with the insets and radius into a
 * parameters object, and DrawOutlineBoxFrame strokes the result.
 */
#include <qelui/controls/labels/UI_OutlineBox.h>

#include <qelui/controls/labels/OutlineBoxFrame.h>

namespace qelui::controls {

using namespace ui;

namespace {

/// Between the header and each end of the frame.
constexpr float kHeaderMargin = 3;

} // namespace

UI_OutlineBox::UI_OutlineBox()
{
    UI_SetNodeID("UI_OutlineBox");
}

bool UI_OutlineBox::SetClipRectForHeaderView(UI_SubViewPtr header)
{
    const UI_Container* const parent = header ? header->UI_GetParentContainer() : nullptr;
    const bool isSibling = parent == UI_GetParentContainer();
    // Without a parent isSibling can be true as well, when the box has none either, so the null
    // test is needed.
    if (!parent || (!isSibling && parent != this))
        return false;

    // Both rectangles must be in one space: the shared parent's for a sibling, the box's own for a
    // child. The gap is then stored by the setter for that space.
    const RectF overlap =
        header->UI_GetLocalRectF(/*inParent=*/true).Intersection(UI_GetLocalRectF(/*inParent=*/isSibling));
    if (overlap.IsEmpty())
        return false;
    // A header from 10 to 60 gives a gap from 7 to 63.
    const RectF gap = overlap.Inflated(kHeaderMargin, 0);
    if (isSibling)
        SetClipRect(gap);
    else
        SetLocalClipRect(gap);
    return true;
}

bool UI_OutlineBox::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const UI_SubViewPtr header = mHeader;
    const UI_Node* const parent = header ? header->UI_GetParentNode() : nullptr;
    if (!parent || (target && target != this))
        return false;

    // Global coordinates link the box to a header that may have another parent; the copied event
    // then carries the position in the header's own space.
    const PointF position = UI_LocalToGlobalF(event.GetPosition());
    if (!parent->UI_LocalToGlobalF(header->UI_GetLocalRectF(/*inParent=*/true)).Contains(position))
        return false;
    MouseEvent headerEvent = event;
    headerEvent.SetPosition(header->UI_GlobalToLocalF(position));
    return header->UI_DoMouseEvent(header.get(), headerEvent);
}

void UI_OutlineBox::UI_Draw(limner::Limner* limner) const
{
    Draw(DrawOutlineBoxParameters(this), limner);
    UI_Node::UI_Draw(limner);
}

void UI_OutlineBox::Draw(const DrawOutlineBoxParameters& parameters, limner::Limner* limner)
{
    DrawOutlineBoxFrame(parameters.GetRectF(), parameters.GetLeftInset(), parameters.GetTopInset(),
                        parameters.GetRightInset(), parameters.GetBottomInset(), parameters.GetClipRect(),
                        parameters.GetCornerRadius(), limner, parameters.GetTheme());
}

DrawOutlineBoxParameters::DrawOutlineBoxParameters(const UI_OutlineBox* box) : DrawParameters(box)
{
    if (box)
        mLook = {.insets = box->mInsets, .gap = box->mGap, .cornerRadius = box->mCornerRadius};
}

} // namespace qelui::controls
