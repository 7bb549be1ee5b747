// How hot text is laid out and painted.

#include <qelui/controls/text/UI_HotText.h>

#include <qelui/controls/text/TextColors.h>
#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>

#include <array>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// LayOut takes this off the left and right of the bounds before it aligns anything; the height is
// left alone.
constexpr float kSideMargin = 2;
constexpr float kDefaultSpacingPerFontSize = 0.25f;
constexpr float kUnderlineBelowBaseline = 2.5f;
constexpr float kHighlightLeftOverhang = 2;
constexpr float kHighlightRightOverhang = 1;

/// Both make dots of one pixel, a pixel apart: other back ends add the line's caps to each dash.
constexpr std::array kGdiPlusDots{1.0f, 1.0f};
constexpr std::array kCappedDots{0.5f, 1.5f};

// The ids for one state of the control, in the order that the brace lists of GetColorIDs and the
// lookups rely on.
struct HotTextColors {
    UI_Color text, underline, label;
};

// The order of the tests ranks the states: disabled beats focused, and focused beats rollover. The
// label has no focused or rollover id, so it changes only when the control is disabled.
HotTextColors GetColorIDs(const DrawParameters& parameters)
{
    if (parameters.IsDisabled())
        return {kHotTextDisabled, kHotTextUnderlineDisabled, kColorTextDisabled};
    if (parameters.IsFocused())
        return {kHotTextFocused, kHotTextUnderlineFocused, kColorText};
    if (parameters.IsRollover())
        return {kHotTextRollover, kHotTextUnderlineRollover, kColorText};
    return {kHotText, kHotTextUnderline, kColorText};
}

// A null pointer and an empty string count alike as no text.
bool HasText(const wchar_t* text)
{
    return text && *text;
}

// An empty style name is handed on as null, so a caller may pass the characters of an unset
// string.
FontP MakeFont(const SupplierInterface* supplier, const ThemePtr& theme, const wchar_t* style, float size)
{
    return {supplier, theme->GetFontName(kFontUI).c_str(), HasText(style) ? style : nullptr, size};
}

struct TextLayout {
    RectF block, text, label;
};

// Needs a text that is not null, which both callers check with HasText first. With a text 40 wide,
// a label 20 wide, font size 12 and spacing 0, the gap is 3 and the block asked for is 63 wide.
TextLayout LayOut(const RectF& bounds, ControlAlignment alignment, const wchar_t* text, const wchar_t* label,
                  const FontP& font, float fontSize, float labelSpacing)
{
    const float textWidth = font->MeasureStringWidth(text);
    const float labelWidth = HasText(label) ? font->MeasureStringWidth(label) : 0;
    // A spacing of 0 asks for the default, a quarter of the font size, but only if a label takes
    // up width. Any other spacing is used as given.
    const float gap = labelSpacing == 0 && labelWidth != 0 ? fontSize * kDefaultSpacingPerFontSize : labelSpacing;

    const RectF block =
        AlignTextRectInRect(alignment, bounds.Deflated(kSideMargin, 0), textWidth + labelWidth + gap, bounds.height);
    // The text hangs on the block's left edge and the label on its right edge, so the gap is
    // simply what remains between them.
    return {block,
            {block.x, block.y, textWidth, block.height},
            {block.Right() - labelWidth, block.y, labelWidth, block.height}};
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
// Positions so keep the same spacing on both sides of the origin.
float Rounded(float value)
{
    return std::floor(value + 0.5f);
}

/// The line starts at the aligned side, so that its dots stand still while the text grows.
std::pair<float, float> GetUnderlineEnds(const RectF& text, ControlAlignment alignment)
{
    // The edges are put on whole units first, so that the half units added below land in the
    // middle of a pixel when nothing is scaled.
    const float left = Rounded(text.Left());
    const float right = Rounded(text.Right());
    // For a text from 10.2 to 50.4 the rounded edges are 10 and 50. End runs backwards from 49.5
    // to 8.5, Center runs from 9.5 to 51.5, and the default from 10.5 to 51.5. Swapping the two
    // ends would move the fixed dot to the other side.
    switch (alignment) {
    case ControlAlignment::End:
        return {right - 0.5f, left - 1.5f};
    case ControlAlignment::Center:
        return {left - 0.5f, right + 1.5f};
    default:
        return {left + 0.5f, right + 1.5f};
    }
}

// Compares the squared length of each matrix row with 1, so a plain rotation still counts as
// unscaled. A scale of 1.5 gives 2.25 and fails.
bool IsUnscaled(const MatrixF& matrix)
{
    // Leaves room for the rounding error in the sines and cosines of a rotation.
    constexpr double kRelativeTolerance = 1e-12;
    const auto isUnit = [](double x, double y) { return std::abs(x * x + y * y - 1) <= kRelativeTolerance; };
    return isUnit(matrix.m11, matrix.m12) && isUnit(matrix.m21, matrix.m22);
}

// Does not put the surface's anti-alias policy back after changing it, so Draw calls this last.
void DrawUnderline(Limner* limner, const RectF& text, float baseline, ControlAlignment alignment,
                   const ColorRGBA& color)
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface& surface = *limner->GetSurface();
    if (IsUnscaled(surface.GetTransform()))
        surface.SetAntiAliasPolicy(AntiAliasPolicy::None);

    // A baseline of 14.3 gives 14 + 2.5 = 16.5, the middle of a pixel row, so an unscaled line one
    // unit thick fills that row and no other.
    const float y = Rounded(baseline) + kUnderlineBelowBaseline;
    const auto [start, end] = GetUnderlineEnds(text, alignment);
    PathP path(supplier);
    path->MoveTo(PointF(start, y));
    path->LineTo(PointF(end, y));

    const auto& dots = dynamic_cast<const OSSupplier*>(supplier) ? kGdiPlusDots : kCappedDots;
    PenP pen(supplier, color);
    pen->SetDashArray(dots.data(), static_cast<int>(dots.size()));
    surface.StrokePath(pen, path);
}

} // namespace

// Measures with the same MakeFont and LayOut as Draw, so a change to either moves the measured and
// the painted rectangles together. Without text or supplier nothing is measured, even if there is
// a label. Both output pointers may be null.
RectF UI_HotText::UI_TextRectStatic(const RectF& bounds, ControlAlignment alignment, const wchar_t* text,
                                    const wchar_t* label, float fontSize, const SupplierInterface* supplier,
                                    const ThemePtr& theme, RectF* textRect, RectF* labelRect, const wchar_t* fontStyle,
                                    float labelSpacing)
{
    TextLayout layout;
    if (HasText(text) && supplier) {
        const FontP font = MakeFont(supplier, theme, fontStyle, fontSize);
        layout = LayOut(bounds, alignment, text, label, font, fontSize, labelSpacing);
    }
    if (textRect)
        *textRect = layout.text;
    if (labelRect)
        *labelRect = layout.label;
    return layout.block;
}

// Paints from back to front: the highlight, the text, the label, then the underline. The highlight
// must come first or it would cover the text.
void UI_HotText::Draw(const DrawHotTextParameters& parameters, Limner* limner)
{
    const wchar_t* const text = parameters.GetTextString().c_str();
    const wchar_t* const label = parameters.GetLabelString().c_str();
    const SupplierInterface* const supplier = limner->GetSupplier();
    if (!HasText(text) || !supplier)
        return;

    const RectF& bounds = parameters.GetRectF();
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    utils::ClipToRect(bounds, limner);

    const ControlAlignment alignment = parameters.GetControlAlignment();
    const float fontSize = parameters.GetFontSize();
    const FontP font = MakeFont(supplier, parameters.GetTheme(), parameters.GetFontStyleName().c_str(), fontSize);
    const TextLayout layout = LayOut(bounds, alignment, text, label, font, fontSize, parameters.GetLabelSpacing());
    const float baseline = GetFontBaseline(font, layout.text);

    // Text and label share one baseline. The x given is the left end of the string for the text
    // and the right end for the label, as the side says.
    const auto write = [&](const wchar_t* string, const ColorRGBA& color, float x, TextAlignment side,
                           TextTruncation truncation, float width) {
        const BrushP brush(supplier, color);
        if (parameters.GetAllowMnemonics())
            limner->DrawMnemonicString(brush, font, PenP(supplier, color), string, {x, baseline}, side, truncation,
                                       width, parameters.GetDisplayMnemonics(), parameters.GetMnemonicLocation());
        else
            limner->GetSurface()->DrawString(brush, font, string, {x, baseline}, side, truncation, width);
    };

    // Negative insets make the rectangle grow: a text from 10 to 50 gets a highlight from 8 to 51.
    if (parameters.IsFocused())
        utils::DrawRect(limner, layout.text.Deflated(-kHighlightLeftOverhang, 0, -kHighlightRightOverhang, 0),
                        parameters.GetChangedColor(kHotTextFocusHighlight));
    // The text may use the bounds' width less the label's: 100 and 20 leave 80.
    write(text, parameters.GetTextColor(), layout.text.Left(), TextAlignment::Left, parameters.GetTextTruncation(),
          bounds.width - layout.label.width);
    if (HasText(label))
        write(label, parameters.GetLabelTextColor(), layout.label.Right(), TextAlignment::Right, TextTruncation::None,
              /*width=*/0);
    if (!layout.text.IsEmpty())
        DrawUnderline(limner, layout.text, baseline, alignment, parameters.GetTextUnderlineColor());
}

// The base parts are built first, because InitializeColors asks them for the control's state.
DrawHotTextParameters::DrawHotTextParameters(const UI_HotText* hotText)
    : DrawParameters(hotText),
      DrawTextControlBaseParameters(hotText),
      mContent{.text = hotText->mText,
               .label = hotText->mLabel,
               .labelSpacing = hotText->mLabelSpacing,
               .alignment = hotText->mAlignment}
{
    SetRectF(hotText->GetTextDrawableRect());
    InitializeColors(hotText);
}

// Resolves the colors while the node is at hand and keeps them, so that GetColors needs no node
// later. The node must not be null.
void DrawHotTextParameters::InitializeColors(const UI_Node* node)
{
    Require(node != nullptr);
    // The id goes through the change map first, so a replaced color is looked up in the theme
    // under its new id.
    const auto lookUp = [&](UI_Color id) {
        return node->GetThemeColor(UI_GetColorFromChangeMap(id, GetColorChangeMap()));
    };
    const HotTextColors ids = GetColorIDs(*this);
    mColors = {lookUp(ids.text), lookUp(ids.underline), lookUp(ids.label)};
}

// Stored colors win, even if the state has changed since they were looked up. Without them the ids
// are chosen from the present state.
DrawHotTextParameters::Colors DrawHotTextParameters::GetColors() const
{
    if (mColors)
        return *mColors;
    const HotTextColors ids = GetColorIDs(*this);
    return {GetChangedColor(ids.text), GetChangedColor(ids.underline), GetChangedColor(ids.label)};
}

} // namespace qelui::controls
