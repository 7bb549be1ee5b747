#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kHalfPixel = 0.5f;
constexpr float kInnerFrameInset = 1.5f;

void StrokeRect(Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    PathP frame(limner->GetSupplier());
    frame->AddRect(rect);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color), frame);
}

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
        const RectF r = UI_GetLocalRectF();
        utils::ClipToRect({r.x + kHalfPixel, r.y + kHalfPixel, r.width - 1, r.height - 1}, limner);
        UI_SubView::UI_Draw(limner);
    }
    if (mShowBorder)
        DrawFrame(limner);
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
    const RectF frame(r.x + kHalfPixel, r.y + kHalfPixel, r.width - 1, r.height - 1);
    if (mShowDragFeedback) {
        StrokeRect(limner, frame, ThemeColor(kTreeDragFeedbackFrame));
        StrokeRect(limner, {r.x + kInnerFrameInset, r.y + kInnerFrameInset, r.width - 3, r.height - 3},
                   ThemeColor(kTreeDragFeedbackInnerFrame));
        return;
    }
    const bool focused = mIndicateFocus && UI_HasKeyboardFocus(/*leafOnly=*/false);
    StrokeRect(limner, frame, ThemeColor(focused ? kTreeFrameFocused : kTreeFrame));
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

void UI_MultiColumnTree::DrawCellString(Limner* limner, const boost::intrusive_ptr<ui::Theme>& theme, RectF rect,
                                        const UTF16String& text, ui::UI_Color color, const UTF16String& fontStyle)
{
    const ScSurfaceState state(*limner->GetSurface());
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

void UI_MultiColumnTreeInnerView::UI_Draw(Limner* limner) const
{
    if (!mTree)
        return;
    const ScSurfaceState state(*limner->GetSurface());
    const RectF local = UI_GetLocalRectF();
    if (local.height < mTree->UI_GetLocalRectF().height)
        utils::ClipToRect(local, limner);
    const IterateOpenedRows paint(UI_MultiColumnTreeInnerViewPtr(const_cast<UI_MultiColumnTreeInnerView*>(this)),
                                  limner);
    UI_SubView::UI_Draw(limner);
    if (mMarqueeShown)
        DrawMarqueeRect(limner);
}

} // namespace qelui::controls
