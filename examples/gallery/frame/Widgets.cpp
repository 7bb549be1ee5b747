#include "frame/Widgets.h"

#include <cmath>
#include <sstream>

namespace gallery {
namespace {

constexpr float kCornerRadius = 3;
constexpr float kRowIndent = 12;

struct Typeface {
    float size;
    const wchar_t* style;
    float shade;
};

constexpr Typeface TypefaceOf(TextStyle style)
{
    switch (style) {
    case TextStyle::Caption:
        return {11, nullptr, 0.72f};
    case TextStyle::Heading:
        return {12, L"Bold", 1};
    case TextStyle::Title:
        return {18, L"Bold", 1};
    default:
        return {12, nullptr, 1};
    }
}

} // namespace

ColorRGBA Shade(const UI_Node& node, float amount)
{
    return MixColors(node.GetThemeColor(kColorBackground), node.GetThemeColor(kColorText), amount);
}

void PaintText(const UI_Node& node, Limner* limner, const UTF16String& text, const RectF& rect, TextStyle style,
               TextAlignment alignment)
{
    const Typeface face = TypefaceOf(style);
    utils::DrawString(limner, GetFontName(kFontUI).c_str(),
                      style == TextStyle::OnAccent ? kOnAccent : Shade(node, face.shade), text.c_str(), rect, face.size,
                      alignment, TextTruncation::EndEllipsis, /*showUnderline=*/false, /*mnemonic=*/false,
                      utils::kNoUnderline, face.style);
}

float TextWidth(const UTF16String& text, TextStyle style)
{
    const Typeface face = TypefaceOf(style);
    const FontP font(UI_NodeManager::Get()->GetOSDrawSupplier(), GetFontName(kFontUI).c_str(), face.style, face.size);
    return std::ceil(font->MeasureStringWidth(text.c_str()));
}

UTF16String ToText(double number)
{
    std::wostringstream text;
    text << number;
    return text.str();
}

void HostNativeView(UI_OSSubViewAdapter& adapter, const OS_WindowPtr& view)
{
    // An adapter places its view when it is itself moved or shown.
    adapter.UI_Show(false);
    Place(*adapter.GetOSViewContainer(), view, adapter.UI_GetLocalRectF());
    adapter.UI_Show(true);
}

void Canvas::UI_Draw(Limner* limner) const
{
    mPaint(*this, limner);
    UI_SubView::UI_Draw(limner);
}

void PaintPanel(const UI_Node& node, Limner* limner)
{
    limner->GetSurface()->PaintRect(Shade(node, kLineShade), node.UI_GetLocalRectF());
    limner->GetSurface()->PaintRect(Shade(node, kPanelShade), node.UI_GetLocalRectF().Deflated(1));
}

UI_SubViewPtr MakePanel()
{
    return MakeRef<Canvas>(PaintPanel);
}

UI_SubViewPtr MakeLabel(const UTF16String& text, TextStyle style)
{
    return MakeRef<Canvas>([text, style](const UI_Node& node, Limner* limner) {
        PaintText(node, limner, text, node.UI_GetLocalRectF(), style);
    });
}

void Action::SetListStyle(bool selected)
{
    mInList = true;
    mSelected = selected;
    UI_Invalidate();
}

void Action::UI_Draw(Limner* limner) const
{
    const RectF bounds = UI_GetLocalRectF();
    if (mSelected)
        utils::DrawRoundedFill(limner, bounds, kAccent, kCornerRadius);
    else if (UI_IsMouseOver() || !mInList)
        utils::DrawRoundedFill(limner, bounds, Shade(*this, UI_IsMouseOver() ? kLineShade : kHoverShade),
                               kCornerRadius);

    const TextStyle style = mSelected ? TextStyle::OnAccent : TextStyle::Body;
    if (mInList)
        PaintText(*this, limner, mLabel, bounds.Deflated(kRowIndent, 0), style);
    else
        PaintText(*this, limner, mLabel, bounds, style, TextAlignment::Center);
}

bool Action::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!event.IsPress(MouseButton::Left) || UI_IsDisabled() || !IsCallable(mAction))
        return false;
    const auto action = *mAction; // It may close the page, which empties the original.
    action();
    return true;
}

} // namespace gallery
