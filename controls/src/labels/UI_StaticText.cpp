/*
 * Shows a text on one line or wrapped over several, and measures it for layout and hit tests.
 * UI_Draw captures the label in a DrawStaticTextParameters, and the static Draw paints from that.
 * Multi-line text is kept with CRLF endings, which the setters see to. Sizes come by two paths:
 * the recommended sizes use the limner they are given, while measure and GetTextWidth use the draw
 * supplier and give up when there is none.
 */
#include <qelui/controls/labels/UI_StaticText.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr TextControlFlags kStaticTextFlags{0x3B};
/// How far the shadow lies below the text, or above it where the theme's icons are light.
constexpr float kShadowOffset = 1;
/// A measured line is this much higher than the font's ascent and descent.
constexpr float kMeasureExtraHeight = 1;
/// In font sizes: wrapping takes a little more room than a line measures on its own.
constexpr float kWrappingAllowance = 1.5f;

// The getter and the custom colour setters share this choice, so an override lands on the entry
// that GetTextColor reads.
UI_Color TextColorID(bool disabled)
{
    return disabled ? kColorTextDisabled : kColorText;
}

FontP MakeFont(const SupplierInterface* supplier, const UTF16String& name, const UTF16String& style, float size)
{
    return {supplier, name.c_str(), style.empty() ? nullptr : style.c_str(), size};
}

} // namespace

UI_StaticText::UI_StaticText() : UI_TextControlBase(kStaticTextFlags)
{
    UI_SetNodeID("UI_StaticText");
}

void UI_StaticText::SetValue(const UTF16String& text)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mValue, text);
    // Works on the stored text, so it comes last; in a multi-line label a bare LF becomes CRLF,
    // and the value can then differ from what was set.
    NormalizeLineEndings();
}

void UI_StaticText::SetIsMultiline(bool multiline)
{
    // Text set while the label was single-line still has its own endings, so they are converted
    // now. Switching back leaves the CRLF in place.
    if (SetAndInvalidate(mMultiline, multiline))
        NormalizeLineEndings();
}

void UI_StaticText::NormalizeLineEndings()
{
    if (mMultiline)
        qelcore::utility::ConvertLineEndings(qelcore::utility::LineEnding::CRLF, mValue);
}

void UI_StaticText::SetFontStyleName(const UTF16String& name)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mFontStyleName, name);
}

void UI_StaticText::RegisterMnemonicForDisplay(std::size_t index)
{
    // Leaves before BecomeKeyboardFilter, so a label without a usable mnemonic does not start
    // filtering keys.
    if (!AllowMnemonics() || index == kNoMnemonic)
        return;
    SetMnemonicLocation(index);
    BecomeKeyboardFilter();
}

// Drawing

const ColorRGBA& UI_StaticText::GetTextColor() const
{
    return GetThemeColor(TextColorID(IsDisabled()));
}

const ColorRGBA& UI_StaticText::GetTextShadowColor() const
{
    return GetThemeColor(IsDisabled() ? kColorTextShadowDisabled : kColorTextShadow);
}

void UI_StaticText::SetCustomTextColor(const ColorRGBA& color, bool disabled)
{
    SetCustomThemeColor(TextColorID(disabled), color);
}

void UI_StaticText::ClearCustomTextColor(bool disabled)
{
    ClearCustomThemeColor(TextColorID(disabled));
}

void UI_StaticText::UI_Draw(Limner* limner) const
{
    if (!mValue.empty())
        Draw(DrawStaticTextParameters(this), limner);
    UI_Node::UI_Draw(limner);
}

void UI_StaticText::Draw(const DrawStaticTextParameters& parameters, Limner* limner)
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    if (parameters.GetTextString().empty() || !supplier)
        return;

    SurfaceInterface* const surface = limner->GetSurface();
    const RectF& rect = parameters.GetRectF();
    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
    UI_ClipToRect(rect, limner);

    const Theme& theme = *parameters.GetTheme();
    const FontP font =
        MakeFont(supplier, theme.GetFontName(kFontUI), parameters.GetFontStyleName(), parameters.GetFontSize());
    const wchar_t* const text = parameters.GetTextString().c_str();
    PointF anchor;
    const TextAlignment alignment = UI_GetLimnerTextAlignment(parameters.GetControlAlignment(), rect, &anchor);
    // Overrides whatever y the alignment call has put in the anchor, so it must follow that call;
    // x is kept.
    anchor.y = GetFontBaseline(font, rect);

    // Draws the whole text in one colour, moved down by drop; a negative drop moves it up. Wrapped
    // text is moved by its rectangle's top, single lines by their origin.
    const auto drawLowered = [&](float drop, const ColorRGBA& color) {
        const BrushP brush(supplier, color);
        const PointF origin = anchor + PointF(0, drop);
        // Wrapped text is tested first, so neither the mnemonic nor the truncation setting is
        // passed on for it.
        if (parameters.GetIsMultiline())
            surface->DrawMultiLineString(brush, font, text, rect.Deflated(0, drop, 0, 0), alignment);
        else if (UI_NodeManager::GetConst()->IsMnemonicEnabled())
            limner->DrawMnemonicString(brush, font, PenP(supplier, color), text, origin, alignment,
                                       parameters.GetTextTruncation(), rect.width, parameters.GetDisplayMnemonics(),
                                       parameters.GetMnemonicLocation());
        else
            surface->DrawString(brush, font, text, origin, alignment, parameters.GetTextTruncation(), rect.width);
    };

    // The shadow goes first so that the text covers it.
    if (parameters.GetHasShadow())
        drawLowered(theme.GetIconType() == kIconTypeDark ? kShadowOffset : -kShadowOffset,
                    parameters.GetTextShadowColor());
    drawLowered(0, parameters.GetTextColor());
}

// Measuring

float UI_StaticText::GetTextWidth() const
{
    const FontP font = GetTextFont();
    return font ? font->MeasureStringWidth(mValue.c_str()) : 0;
}

FontP UI_StaticText::GetTextFont() const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier)
        return {};
    return MakeFont(supplier, GetThemeFontName(GetDefaultFontName()), mFontStyleName, GetFontSize());
}

bool UI_StaticText::UI_HitTest(const PointF& point) const
{
    if (!UI_Node::UI_HitTest(point))
        return false;
    const float width = GetTextWidth();
    const RectF bounds = UI_GetLocalRectF();
    // Only the text's own extent counts: in a label 200 wide with 50 of left-aligned text, the
    // right 150 miss. A width of 0, from no text or no supplier, makes the whole label count.
    return width == 0 || AlignTextRectInRect(mAlignment, bounds, width, bounds.height).Contains(point);
}

PointF UI_StaticText::UI_GetRecommendedSize(Limner* limner) const
{
    return GetRecommendedSize_Helper(limner, UI_GetCurrentTheme(), /*minimum=*/false);
}

PointF UI_StaticText::UI_GetMinimumRecommendedSize(Limner* limner) const
{
    return GetRecommendedSize_Helper(limner, UI_GetCurrentTheme(), /*minimum=*/true);
}

PointF UI_StaticText::GetRecommendedSize_Helper(Limner* limner, const ThemePtr& theme, bool minimum) const
{
    if (mValue.empty())
        return {};
    // Placed after the empty test, so an empty label can be measured without a limner.
    Require(limner != nullptr);
    SurfaceInterface* const surface = limner->GetSurface();
    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
    const FontP font = MakeFont(limner->GetSupplier(), theme->GetFontName(kFontUI), mFontStyleName, GetFontSize());
    if (!mMultiline)
        return {surface->MeasureStringWidth(font, mValue.c_str()), font->GetAscent() + font->GetDescent()};

    float width = UI_GetLocalRectF().width;
    if (minimum) {
        const float longestLine = surface->MeasureMaximumMultiLineStringWidth(font, mValue);
        // With a label 300 wide, a longest line of 100 and a font size of 12, the allowance is 18
        // and the minimum width 118.
        width = std::min(width, longestLine + std::floor(kWrappingAllowance * GetFontSize()));
    }
    // Before layout has given a width there is nothing to wrap to.
    return width == 0 ? PointF() : PointF(width, font->MeasureMultiLineStringHeight(mValue.c_str(), width));
}

void UI_StaticText::measure(tamix::extents_t& extents)
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (mValue.empty() || !supplier)
        return;
    // Measuring here is for one line, and it changes the label: a multi-line one with text stays
    // single-line afterwards.
    SetIsMultiline(false);

    const FontP font = MakeFont(supplier, ui::GetFontName(kFontUI), /*style=*/{}, GetFontSize());
    extents.horizontal().length = CeilToInt(font->MeasureStringWidth(mValue.c_str()));
    // Rounding up keeps fractions from cutting the text: 11.3 + 2.9 + 1 gives 16.
    extents.vertical().length = CeilToInt(font->GetAscent() + font->GetDescent() + kMeasureExtraHeight);
    // The baseline where the text will stand once the label has the height just measured: its present height may be
    // none at all before the first layout, which would put the guide several pixels too high.
    RectF placed = UI_GetLocalRectF();
    placed.height = static_cast<float>(extents.vertical().length);
    extents.vertical().guides.push_back(CeilToInt(GetFontBaseline(font, placed)));
    if (mEmitLabelGuide)
        extents.horizontal().guides.push_back(extents.horizontal().length);
}

// Reads through control at once, so it must not be null.
DrawStaticTextParameters::DrawStaticTextParameters(const UI_StaticText* control)
    : DrawParameters(control),
      DrawTextControlBaseParameters(control),
      mLook{.text = control->GetValue(),
            .textColor = control->GetTextColor(),
            .shadowColor = control->GetTextShadowColor(),
            .hasShadow = control->GetTextHasShadow(),
            .multiline = control->GetIsMultiline(),
            .alignment = control->GetAlignment()}
{}

} // namespace qelui::controls
