#include "frame/Widgets.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace gallery {
namespace {

constexpr float kCornerRadius = 3;
constexpr float kRowIndent = 12;
constexpr float kFocusRingWidth = 2;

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

/// Puts on the screen what the window has painted so far. Under Wine a window paints into memory of its own, which
/// reaches the screen only when its thread waits for messages; a native child shown before then keeps, until it paints
/// itself, what the screen held under it, and later paints of the window do not reach that area.
void PutPaintOnScreen(UI_Node& node)
{
    node.UI_UpdateNow();
    GdiFlush();
    // A wait that ends at once takes no message, but hands the window's paint to the screen.
    MsgWaitForMultipleObjects(0, nullptr, /*fWaitAll=*/FALSE, /*dwMilliseconds=*/0, QS_ALLINPUT);
    // Reading the screen answers only once what was sent to it before is drawn, so that the child, shown after, finds
    // the window's paint there.
    const Point32 corner = node.UI_LocalToGlobal(Point32());
    const HDC screen = GetDC(nullptr);
    const ScExit releaseScreen([&] { ReleaseDC(nullptr, screen); });
    GetPixel(screen, corner.x, corner.y);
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

UTF16String Quoted(const UTF16String& text)
{
    UTF16String quoted = L"\"";
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == L'\t')
            quoted += L"\\t";
        else if (text[index] == L'\r' || text[index] == L'\n') {
            quoted += L"\\n";
            if (text[index] == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n')
                ++index;
        } else
            quoted += text[index];
    }
    return quoted + L"\"";
}

void HostNativeView(UI_OSSubViewAdapter& adapter, const OS_WindowPtr& view)
{
    // What lies under the view shows until the view paints, which one that renders with OpenGL may never do on the
    // screen.
    PutPaintOnScreen(adapter);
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

    if (UI_HasKeyboardFocus(/*leafOnly=*/true))
        utils::DrawOutline(limner, bounds, mSelected ? kOnAccent : kAccent, kCornerRadius, utils::kAllCorners,
                           kFocusRingWidth);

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
    const KeepAlive keepAlive(this);
    UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    Press();
    return true;
}

bool Action::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (UI_IsDisabled() || !event.IsActionKeyDown())
        return UI_SubView::UI_DoKeyboardEvent(target, event);
    if (event.IsKeyDown(Key::Space) || event.IsKeyDown(Key::Return) || event.IsKeyDown(Key::KeypadEnter)) {
        Press();
        return true;
    }
    return (mInList && MoveInList(event)) || UI_SubView::UI_DoKeyboardEvent(target, event);
}

void Action::Press()
{
    if (!IsCallable(mAction))
        return;
    const KeepAlive keepAlive(this);
    const auto action = *mAction; // It may close the page, which empties the original.
    action();
}

bool Action::MoveInList(const KeyboardEvent& event)
{
    const UI_Node* const parent = UI_GetParentNode();
    if (!parent || event.GetModKey() != kNoModKeys)
        return false;
    std::vector<boost::intrusive_ptr<Action>> rows;
    for (const UI_NodePtr& child : parent->Children())
        if (auto* const row = dynamic_cast<Action*>(child.get()); row && row->mInList && row->UI_WantsKeyboardFocus())
            rows.emplace_back(row);
    const auto here = std::ranges::find(rows, this);
    if (here == rows.end())
        return false;

    // As in a radio group, either arrow of a pair steps, whichever way the list runs.
    const bool back = event.CompareCode(Key::Up) || event.CompareCode(Key::Left);
    const bool forward = event.CompareCode(Key::Down) || event.CompareCode(Key::Right);
    auto next = here;
    if (back && here != rows.begin())
        --next;
    else if (forward && here + 1 != rows.end())
        ++next;
    else if (event.CompareCode(Key::Home))
        next = rows.begin();
    else if (event.CompareCode(Key::End))
        next = rows.end() - 1;
    else
        return back || forward; // At either end the list keeps the key.
    if (next != here && (*next)->UI_GainKeyboardFocus(FocusChangeReason::Programmatic))
        (*next)->Press();
    return true;
}

} // namespace gallery
