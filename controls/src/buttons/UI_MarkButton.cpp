/*
 * Shared layout, measuring and hit testing for buttons that show a mark with a label to its right.
 */
#include <qelui/controls/buttons/UI_MarkButton.h>

#include <qelui/drawing/limner/Limner.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;

std::pair<RectF, RectF> UI_MarkButton::GetButtonTextRects(float markSize, const RectF& rect)
{
    // A negative size counts as no width, and a mark wider than the control is cut to fit. With a
    // mark of 14 in a width of 100, the label starts at 14 + kLabelGap.
    const float markWidth = markSize < 0 ? 0 : std::min(markSize, rect.width);
    return {RectF(rect.x, rect.y, markWidth, markSize), rect.Deflated(markWidth + kLabelGap, 0, 0, 0)};
}

FontP UI_MarkButton::MakeLabelFont(const SupplierInterface* supplier) const
{
    return {supplier, GetThemeFontName(ui::kFontUI).c_str(), /*style=*/nullptr, GetFontSize()};
}

PointF UI_MarkButton::UI_GetRecommendedSize(Limner* limner) const
{
    // A zero size here means that there is no text to measure, not that the button is empty;
    // UI_RadioButton tests for it.
    if (mText.empty() || GetFontSize() == 0)
        return {};
    Require(limner != nullptr);
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const float textWidth =
        limner->GetSurface()->MeasureStringWidth(MakeLabelFont(limner->GetSupplier()), mText.c_str());
    return {mMarkSize + kLabelGap + textWidth, UI_GetLocalRectF().height};
}

bool UI_MarkButton::UI_HitTest(const PointF& point) const
{
    if (!UI_Node::UI_HitTest(point))
        return false;
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    // Without a supplier the text cannot be measured, so the whole node counts as hit.
    if (!supplier)
        return true;
    const bool showsText = HasText() && GetFontSize() != 0;
    const float textWidth = showsText ? MakeLabelFont(supplier)->MeasureStringWidth(mText.c_str()) : 0;
    // The blank space after the text does not react: a label at x = 20 with text 50 wide is hit
    // only below x = 70.
    return point.x < UI_MarkButton::GetLabelTextRect().x + textWidth;
}

DrawMarkButtonParameters::DrawMarkButtonParameters(const UI_MarkButton* button)
    : DrawButtonParameters(button),
      DrawTextControlBaseParameters(button ? DrawTextControlBaseParameters(button) : DrawTextControlBaseParameters()),
      mText(button ? button->GetText() : UTF16String())
{}

} // namespace qelui::controls
