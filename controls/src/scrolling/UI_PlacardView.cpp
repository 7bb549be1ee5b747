/*
 * Lays children end to end in a strip of fixed thickness. The frame's length doubles as the
 * position for the next child, so children and gaps appear in the order in which they are added.
 */
#include <qelui/controls/scrolling/UI_PlacardView.h>

#include <qelui/core/config/Error.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace ui;

UI_PlacardView::UI_PlacardView(PlacardOrientation orientation, float spacing, UI_Color background, float thickness)
    : mOrientation(orientation), mSpacing(spacing), mBackground(background), mThickness(thickness)
{
    UI_SetNodeID("UI_PlacardView");
    UI_SetLocalRectF(IsHorizontal() ? RectF(0, 0, 0, thickness) : RectF(0, 0, thickness, 0));
    if (mSpacing > 0)
        Grow(mSpacing);
}

UI_PlacardView::~UI_PlacardView() = default;

void UI_PlacardView::Grow(float length)
{
    // Taken in the parent's coordinates, so that setting it again keeps the strip's place.
    RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    (IsHorizontal() ? frame.width : frame.height) += length;
    UI_SetLocalRectF(frame);
}

void UI_PlacardView::AddChildToPlacard(UI_NodePtr child, float length)
{
    qelcore::config::Require(child != nullptr);
    const KeepAlive alive(this);
    const RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    // The child starts at the length reached so far, so this comes before Grow. With a spacing of
    // 4, children of 20 and 30 start at 4 and 28, and the strip ends at 62.
    child->UI_SetLocalRectF(IsHorizontal() ? RectF(frame.width, 0, length, mThickness)
                                           : RectF(0, frame.height, mThickness, length));
    ChildPushBack(child);
    child->UI_Show(true);
    Grow(length);
    if (mSpacing > 0)
        Grow(mSpacing);
}

void UI_PlacardView::AddGapToPlacard(float gap)
{
    Grow(gap);
}

void UI_PlacardView::UI_Draw(limner::Limner* limner) const
{
    if (mBackground != kNoBackground)
        limner->GetSurface()->PaintRect(GetColor(mBackground), UI_GetLocalRectF());
    UI_SubView::UI_Draw(limner);
}

} // namespace qelui::controls
