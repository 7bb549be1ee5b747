#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

#include <typeinfo>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kHalfPixel = 0.5f;
constexpr float kInnerFrameInset = 1.5f;
/// The width of the frame's line.
constexpr float kFrameLine = 1;

} // namespace

const ColorRGBA& UI_MultiColumnTree::ThemeColor(ui::UI_Color id) const
{
    return GetThemeColor(UI_GetColorFromChangeMap(id, &GetColorChangeMap()));
}

void UI_MultiColumnTree::UI_Draw(Limner* limner) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState outer(surface);
    DrawBackground(limner);
    {
        const ScSurfaceState inner(surface);
        // The rows show through the frame's edge pixels, in or out as the back end decides for a clip through their
        // centres.
        utils::ClipToRect(UI_GetLocalRectF().Deflated(kHalfPixel, kHalfPixel), limner);
        UI_SubView::UI_Draw(limner);
    }
    if (mShowBorder)
        DrawFrame(limner);
}

RectF UI_MultiColumnTree::UI_GetOSControlsRectF() const
{
    const RectF bounds = UI_GetLocalRectF();
    if (!mShowBorder || bounds.width <= 2 * kFrameLine || bounds.height <= 2 * kFrameLine)
        return bounds;
    return bounds.Deflated(kFrameLine, kFrameLine);
}

void UI_MultiColumnTree::DrawBackground(Limner* limner) const
{
    const RectF r = UI_GetLocalRectF();
    if (!DoRequestDrawTreeBackground(limner, r))
        limner->GetSurface()->PaintRect(ThemeColor(kTreeBackground), r);
}

void UI_MultiColumnTree::DrawFrame(Limner* limner) const
{
    const RectF r = UI_GetLocalRectF();
    if (mShowDragFeedback) {
        utils::DrawPixelFrame(limner, r, ThemeColor(kTreeDragFeedbackFrame));
        utils::DrawPixelFrame(limner, r.Deflated(kInnerFrameInset - kHalfPixel, kInnerFrameInset - kHalfPixel),
                              ThemeColor(kTreeDragFeedbackInnerFrame));
        return;
    }
    const bool focused = mIndicateFocus && UI_HasKeyboardFocus(/*leafOnly=*/false);
    utils::DrawPixelFrame(limner, r, ThemeColor(focused ? kTreeFrameFocused : kTreeFrame));
}

bool UI_MultiColumnTree::DoRequestDrawTreeBackground(Limner* limner, const RectF& rect) const
{
    if (!mDrawBackground)
        return false;
    (*mDrawBackground)(limner, rect);
    return true;
}

void UI_MultiColumnTree::DoRequestDrawCellOfRow(Limner* limner, UI_MultiColumnTreeRow* row, unsigned long column,
                                                const RectF& cell) const
{
    if (const DrawCellFunction draw = mDrawCell)
        (*draw)(limner, RowPtr(row), column, cell);
}

void UI_MultiColumnTree::UI_Invalidate(const Rect32* rect, ui::InvalidateFlags flags)
{
    if (mContentView)
        mContentView->UI_InvalidateLimnerCache(/*keepOwn=*/false);
    if (mHeaderRow)
        mHeaderRow->UI_InvalidateLimnerCache(/*keepOwn=*/false);
    UI_SubView::UI_Invalidate(rect, flags);
}

bool UI_MultiColumnTree::UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset)
{
    // A host's background need not move with the rows, nor does the wider frame of the drag feedback.
    if (mDrawBackground || mShowDragFeedback || ThemeColor(kTreeBackground).alpha < 1)
        return false;
    if (!mShowBorder)
        return UI_SubView::UI_MoveChildPixels(child, area, offset);
    // The rows show through the frame, whose colour may be see-through. Its sides along the way that the rows go
    // look alike all along, so that they move with the rows; the sides across it are painted anew.
    constexpr long kFrameWidth = 1;
    const Rect32 bounds = UI_GetLocalRect();
    const Rect32 movable = bounds.Deflated(offset.x != 0 ? kFrameWidth : 0, offset.y != 0 ? kFrameWidth : 0);
    const Rect32 moved = area.Intersection(movable);
    if (!UI_SubView::UI_MoveChildPixels(child, moved, offset))
        return false;
    const Rect32 across[] = {
        {bounds.x, bounds.y, bounds.width, offset.y != 0 ? kFrameWidth : 0},
        {bounds.x, bounds.Bottom() - kFrameWidth, bounds.width, offset.y != 0 ? kFrameWidth : 0},
        {bounds.x, bounds.y, offset.x != 0 ? kFrameWidth : 0, bounds.height},
        {bounds.Right() - kFrameWidth, bounds.y, offset.x != 0 ? kFrameWidth : 0, bounds.height},
    };
    for (const Rect32& side : across)
        if (const Rect32 shown = side.Intersection(area); !shown.IsEmpty())
            UI_Invalidate(&shown);
    return true;
}

void UI_MultiColumnTree::DrawCellString(Limner* limner, const boost::intrusive_ptr<ui::Theme>& theme, RectF rect,
                                        const UTF16String& text, ui::UI_Color color, const UTF16String& fontStyle)
{
    // The drawing of the string keeps the surface's state itself.
    const UTF16String& fontName = theme ? theme->GetFontName(ui::kFontUI) : ui::GetFontName(ui::kFontUI);
    const ColorRGBA& ink = theme ? theme->GetColor(color) : ui::GetColor(color);
    rect.x += kCellTextLeftInset;
    rect.width -= kCellTextLeftInset;
    utils::DrawString(limner, fontName.c_str(), ink, text.c_str(), rect, kCellTextFontSize, TextAlignment::Left,
                      TextTruncation::EndEllipsis, /*showUnderline=*/false,
                      /*mnemonic=*/false, utils::kNoUnderline, fontStyle.empty() ? nullptr : fontStyle.c_str());
}

void UI_MultiColumnTree::DrawCellString(Limner* limner, RectF rect, const UTF16String& text, const ColorRGBA& color,
                                        float fontSize, float leftInset, const UTF16String& fontName,
                                        const UTF16String& fontStyle, TextAlignment alignment,
                                        TextTruncation truncation)
{
    const ScSurfaceState state(*limner->GetSurface());
    if (truncation == TextTruncation::None)
        utils::ClipToRect(rect, limner);
    rect.x += leftInset;
    rect.width -= leftInset;
    utils::DrawString(limner, fontName.c_str(), color, text.c_str(), rect, fontSize, alignment, truncation,
                      /*showUnderline=*/false, /*mnemonic=*/false, utils::kNoUnderline,
                      fontStyle.empty() ? nullptr : fontStyle.c_str());
}

UI_MultiColumnTreeInnerView::ContentPoint UI_MultiColumnTreeInnerView::MoveSurfaceToViewedOrigin(Limner* limner) const
{
    if (!mScrollView || mScrollView->GetContentView() != this)
        return {};
    return mScrollView->MoveSurfaceToViewedOrigin(limner);
}

void UI_MultiColumnTreeInnerView::UI_Draw(Limner* limner) const
{
    if (!mTree)
        return;
    const ScSurfaceState state(*limner->GetSurface());
    const RectF local = UI_GetLocalRectF();
    if (local.height < mTree->UI_GetLocalRectF().height)
        utils::ClipToRect(local, limner);
    {
        const ScSurfaceState rows(*limner->GetSurface());
        struct ScDrawingOrigin {
            ContentPoint& origin;
            ~ScDrawingOrigin() { origin = {}; }
        } drawing{mDrawingOrigin};
        mDrawingOrigin = MoveSurfaceToViewedOrigin(limner);
        const IterateOpenedRows paint(UI_MultiColumnTreeInnerViewPtr(const_cast<UI_MultiColumnTreeInnerView*>(this)),
                                      limner);
    }
    // A cell view that holds no view of the host's draws nothing, and each of the rows in view has one a column:
    // handing each to the drawing of children would save, move and restore the surface's state for nothing. Those
    // views are the walk's own kind, which the count of children rules out before the kind is asked.
    ui::UI_NodeList drawn;
    for (const ui::UI_NodePtr& child : Children())
        if (const ui::UI_Node& node = *child; node.ChildSize() != 0 || typeid(node) != typeid(CellView))
            drawn.push_back(child);
    const KeepAlive alive(this);
    for (const ui::UI_NodePtr& child : drawn)
        if (child->UI_GetParentNode() == this)
            UI_DispatchDrawToChild(child.get(), limner);
    if (mMarqueeShown)
        DrawMarqueeRect(limner);
}

} // namespace qelui::controls
