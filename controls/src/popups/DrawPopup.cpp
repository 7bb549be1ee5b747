#include <qelui/controls/popups/DrawPopup.h>

#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/popups/PopupColors.h>
#include <qelui/controls/text/TextColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// The room around the text, left, top, right and bottom; the right one leaves the arrow column free.
constexpr float kMarginLeft = 5;
constexpr float kMarginTop = 4;
constexpr float kMarginRight = 22;
constexpr float kMarginBottom = 4;
constexpr float kTightMarginLeft = 1;
constexpr float kTightMarginRight = 19;
/// A plain popup's text, which has no field around it, starts further in and sits a unit higher.
constexpr float kPlainExtraLeft = 3;
constexpr float kPlainMarginBottom = 5;

/// The icon column leaves this much above and below it, and this much after it.
constexpr float kIconColumnInset = 2;
constexpr float kIconGap = 3;

/// Centred text is laid out in the width as it is; other alignments get a pixel more, so nothing is cut.
constexpr auto kCentredText = TextAlignment::Center;

/// The field of an editable popup: its gradient border and the fill inside it.
constexpr float kFieldGradientMiddle = 0.39f;
constexpr float kFieldBorderInset = 2;
constexpr float kFieldFillInset = 3;

/// The divider lines run this far from the top and the bottom.
constexpr float kPlainDividerTop = 4;
constexpr float kPlainDividerBottom = 5;
constexpr float kEditableDividerInset = 2;

constexpr float kArrowWidth = 7;
constexpr float kArrowHeight = 5;
/// Under dark marks the shadow falls below the arrow; under light ones it glows above.
constexpr float kArrowShadowDark = 2;
constexpr float kArrowShadowLight = -1;
constexpr float kTextShadowDark = 1;
constexpr float kTextShadowLight = -1;

struct TextColors {
    UI_Color text, shadow;
};
constexpr TextColors kNormalText{kColorLabel, kColorLabelShadow};
constexpr TextColors kRolloverText{kColorLabelRollover, kColorLabelShadow};
constexpr TextColors kDownText{kColorLabelRolloverPressed, kColorLabelShadow};
constexpr TextColors kDisabledText{kColorLabelDisabled, kColorLabelShadowDisabled};

struct FieldColors {
    UI_Color gradientStart, gradientEnd, fill, text;
};
constexpr FieldColors kEnabledField{kTextEditInnerStart, kTextEditInnerEnd, kColorFieldBackground, kColorFieldText};
constexpr FieldColors kDisabledField{kTextEditInnerStartDisabled, kTextEditInnerEndDisabled,
                                     kColorFieldBackgroundDisabled, kColorFieldTextDisabled};

struct DividerColors {
    UI_Color middle, outer;
};
constexpr DividerColors kNormalDivider{kPopupDividerMiddle, kPopupDividerOuter};
constexpr DividerColors kRolloverDivider{kPopupDividerMiddleRollover, kPopupDividerOuterRollover};
constexpr DividerColors kDownDivider{kPopupDividerMiddlePressed, kPopupDividerOuterPressed};
constexpr DividerColors kDisabledDivider{kPopupDividerMiddleDisabled, kPopupDividerOuterDisabled};

struct ArrowColors {
    UI_Color shadow, start, end;
};
constexpr ArrowColors kNormalArrow{kStepperArrowShadow, kStepperArrowApex, kStepperArrowBase};
constexpr ArrowColors kRolloverArrow{kStepperArrowShadowRollover, kStepperArrowApexRollover, kStepperArrowBaseRollover};
constexpr ArrowColors kDownArrow{kStepperArrowShadowPressed, kStepperArrowApexPressed, kStepperArrowBasePressed};
constexpr ArrowColors kDisabledArrow{kStepperArrowShadowDisabled, kStepperArrowApexDisabled, kStepperArrowBaseDisabled};

/// The first state that matches wins: disabled, down, rollover, else normal.
template <class Colors>
const Colors& ByState(ControlState state, const Colors& normal, const Colors& rollover, const Colors& down,
                      const Colors& disabled)
{
    if (state.Test(kControlDisabled))
        return disabled;
    if (state.Test(kControlDown))
        return down;
    if (state.Test(kControlRollover))
        return rollover;
    return normal;
}

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

bool HasArea(const RectF& rect)
{
    return rect.width > 0 && rect.height > 0;
}

PathP Triangle(const SupplierInterface* supplier, const PointF& a, const PointF& b, const PointF& c, float dy)
{
    PathP path(supplier);
    path->MoveTo(a.x, a.y + dy);
    path->LineTo(b.x, b.y + dy);
    path->LineTo(c.x, c.y + dy);
    path->ClosePath();
    return path;
}

void StrokeVerticalLine(Limner* limner, float x, float top, float bottom, const ColorRGBA& color)
{
    PathP path(limner->GetSupplier());
    path->MoveTo(x, top);
    path->LineTo(x, bottom);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color), path);
}

} // namespace

std::pair<RectF, RectF> GetPopupRectPair(const RectF& face)
{
    const float right = face.x + face.width;
    const float split = right - kPopupArrowColumnWidth;
    if (split < face.x)
        return {RectF(face.x, face.y, 0, face.height), face};
    return {RectF(face.x, face.y, split - face.x, face.height),
            RectF(split, face.y, std::max(right - split, 0.0f), face.height)};
}

DrawPopup::DrawPopup(bool valueUnknown, bool editable, bool drawContainer, bool drawDivider, const wchar_t* text,
                     const ImageInterface* image, long iconColumnWidth, float fontSize, TextAlignment alignment,
                     TextTruncation truncation, bool arrowRight, bool itemHasColor, const ColorRGBA& itemColor,
                     const PointF& swatchSize, bool tightMargins)
    : valueUnknown(valueUnknown),
      editable(editable),
      drawContainer(drawContainer),
      drawDivider(drawDivider),
      text(text),
      fontSize(fontSize),
      truncation(truncation),
      alignment(alignment),
      image(image),
      iconColumnWidth(static_cast<float>(iconColumnWidth)),
      arrowRight(arrowRight),
      itemHasColor(itemHasColor),
      itemColor(itemColor),
      swatchSize(swatchSize),
      tightMargins(tightMargins)
{}

DrawPopup::~DrawPopup() = default;

void DrawPopup::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                         const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    const auto [textArea, arrowColumn] = GetPopupRectPair(rect);
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };

    Margins margins{kMarginLeft, kMarginTop, kMarginRight, kMarginBottom};
    if (tightMargins) {
        margins.left = kTightMarginLeft;
        margins.right = kTightMarginRight;
    }
    if (!editable) {
        margins.left += kPlainExtraLeft;
        margins.bottom = kPlainMarginBottom;
    }

    const RectF iconColumn(rect.x + margins.left, rect.y + kIconColumnInset, iconColumnWidth,
                           rect.height - 2 * kIconColumnInset);
    bool drewIcon = false;
    if (itemHasColor) {
        const RectF swatch =
            AlignSizeInRect(iconColumn, swatchSize, 0, IconHorizontalAlignment::Left, IconVerticalAlignment::Center);
        utils::DrawOutline(limner, swatch, color(kPopupSwatchOutline), 0, utils::kAllCorners, 1.0f);
        utils::DrawRect(limner, swatch.Deflated(1), itemColor);
        drewIcon = true;
    } else if (image) {
        const PointF size(static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()));
        const RectF place =
            AlignSizeInRect(iconColumn, size, 0, IconHorizontalAlignment::Left, IconVerticalAlignment::Center);
        const ScSurfaceState saved(limner->GetSurface());
        limner->GetSurface()->SetInterpolationPolicy(InterpolationPolicy::LowQuality);
        limner->GetSurface()->DrawImage(*image, place.Origin(), 1.0f);
        drewIcon = true;
    }
    if (drewIcon)
        margins.left += iconColumnWidth + kIconGap;

    const ScSurfaceState saved(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    if (HasArea(textArea))
        DrawPopupText(state, rect, offset, limner, theme, colorChanges, textArea, margins);
    if (HasArea(arrowColumn))
        DrawPopupDecoration(state, rect, limner, theme, colorChanges, arrowColumn);
}

void DrawPopup::DrawPopupText(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                              const ThemePtr& theme, const ColorChangeMap* colorChanges, const RectF& textArea,
                              const Margins& margins) const
{
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };
    const TextColors& textColors = ByState(state, kNormalText, kRolloverText, kDownText, kDisabledText);

    const ScSurfaceState saved(limner->GetSurface());
    utils::ClipToRect(textArea, limner);

    RectF box(offset.x + margins.left + rect.x, offset.y + margins.top + rect.y,
              rect.width - margins.left - margins.right, rect.height - margins.top - margins.bottom);
    if (alignment != kCentredText)
        box.width = std::ceil(box.width) + 1;

    const wchar_t* fontName = theme->GetFontName(kFontUI).c_str();
    if (editable && drawContainer) {
        const FieldColors& field = state.Test(kControlDisabled) ? kDisabledField : kEnabledField;
        const float borderLeft = iconColumnWidth > 0 ? iconColumnWidth : kFieldBorderInset;
        const float fillLeft = iconColumnWidth > 0 ? iconColumnWidth + 1 : kFieldFillInset;
        const RectF border(textArea.x + borderLeft, textArea.y + kFieldBorderInset, textArea.width - borderLeft,
                           textArea.height - 2 * kFieldBorderInset);
        utils::DrawGradient(limner, border, color(field.gradientStart), color(field.gradientEnd), kFieldGradientMiddle,
                            utils::kGradientTopToBottom);
        const RectF fill(textArea.x + fillLeft, textArea.y + kFieldFillInset, textArea.width - fillLeft - 1,
                         textArea.height - 2 * kFieldFillInset);
        limner->GetSurface()->PaintRect(color(field.fill), fill);
        if (!valueUnknown)
            utils::DrawString(limner, fontName, color(field.text), text, box, fontSize, alignment, truncation,
                              /*showUnderline=*/false, /*mnemonic=*/false);
    } else if (!valueUnknown) {
        const float shadowOffset = GetIconType() == kIconTypeDark ? kTextShadowDark : kTextShadowLight;
        utils::DrawTextWithShadow(limner, fontName, color(textColors.text), color(textColors.shadow), text, box,
                                  fontSize, shadowOffset, alignment, truncation, /*mnemonic=*/false,
                                  /*showUnderline=*/false);
    }
}

void DrawPopup::DrawPopupDecoration(ControlState state, const RectF& rect, Limner* limner, const ThemePtr& theme,
                                    const ColorChangeMap* colorChanges, const RectF& arrowColumn) const
{
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };
    const float topInset = editable ? kEditableDividerInset : kPlainDividerTop;
    const float bottomInset = editable ? kEditableDividerInset : kPlainDividerBottom;

    if (drawDivider && drawContainer) {
        const DividerColors& ids = ByState(state, kNormalDivider, kRolloverDivider, kDownDivider, kDisabledDivider);
        const float x0 = arrowColumn.x - 0.5f;
        const float top = rect.y + topInset;
        const float bottom = rect.y + rect.height - bottomInset;
        StrokeVerticalLine(limner, x0, top, bottom, color(ids.outer));
        StrokeVerticalLine(limner, x0 + 1, top, bottom, color(ids.middle));
        if (!(editable && state.Test(kControlDown)))
            StrokeVerticalLine(limner, x0 + 2, top, bottom, color(ids.outer));
    }
    DrawPopupArrow(arrowColumn, state, limner, theme, colorChanges, arrowRight);
}

void DrawPopup::DrawPopupArrow(const RectF& rect, ControlState state, Limner* limner, const ThemePtr& theme,
                               const ColorChangeMap* colorChanges, bool right)
{
    const ScSurfaceState saved(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };
    const ArrowColors& ids = ByState(state, kNormalArrow, kRolloverArrow, kDownArrow, kDisabledArrow);
    const float shadow = GetIconType() == kIconTypeDark ? kArrowShadowDark : kArrowShadowLight;

    const float xR = rect.x + rect.width - (rect.width - kArrowWidth) / 2;
    PointF a, b, c;
    if (right) {
        const float y0 = RoundHalfUp((rect.height - kArrowWidth) / 2 + rect.y);
        a = PointF(xR, rect.y + rect.height / 2);
        b = PointF(xR - kArrowHeight, y0);
        c = PointF(xR - kArrowHeight, y0 + kArrowWidth);
    } else {
        const float y0 = RoundHalfUp((rect.height - kArrowHeight) / 2 + rect.y);
        a = PointF(xR, y0);
        b = PointF(xR - kArrowWidth, y0);
        c = PointF(xR - kArrowWidth / 2, y0 + kArrowHeight);
    }
    const SupplierInterface* supplier = limner->GetSupplier();
    limner->GetSurface()->FillPath(BrushP(supplier, color(ids.shadow)), Triangle(supplier, a, b, c, shadow),
                                   FillType::Winding);
    utils::HandleGradient(limner, Triangle(supplier, a, b, c, 0), c, PointF(c.x, a.y), color(ids.start),
                          color(ids.end));
}

} // namespace qelui::controls
