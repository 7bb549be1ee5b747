/*
 * Shows a text that can be scrubbed with the mouse, with an optional label laid out beside it.
 * Drawing aside, the size, the hit test and the cursor all rest on the block that LayOutText
 * measures, so they agree on where the text is.
 */
#include <qelui/controls/text/UI_HotText.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr TextControlFlags kHotTextFlags{0x0B};

} // namespace

UI_HotText::UI_HotText() : UI_TextControlBase(kHotTextFlags)
{
    UI_SetNodeID("UI_HotText");
}

void UI_HotText::SetText(const wchar_t* text, bool makeKnown)
{
    SetHotTextStringAndInvalidate(this, text ? text : L"", mText, makeKnown);
}

// Returns true when the text was stored and a redraw asked for. A known value with the same text
// returns false and does nothing.
bool SetHotTextStringAndInvalidate(UI_ControlView* control, const UTF16String& text, UTF16String& stored,
                                   bool makeKnown)
{
    Require(control != nullptr);
    const KeepAlive alive(control);
    // Read before SetValueKnown changes it. Otherwise an unknown control given the text it already
    // stores would return early and keep its old look.
    const bool wasUnknown = control->IsValueUnknown();
    if (wasUnknown && makeKnown)
        control->SetValueKnown();
    if (!wasUnknown && stored == text)
        return false;
    stored = text;
    control->UI_Invalidate();
    return true;
}

void UI_HotText::UI_Draw(Limner* limner) const
{
    if (!mText.empty()) {
        DrawHotTextParameters parameters(this);
        parameters.SetAllowMnemonics(false);
        parameters.SetDisplayMnemonics(false);
        parameters.SetMnemonicLocation(kNoMnemonic);
        Draw(parameters, limner);
    }
    UI_Node::UI_Draw(limner);
}

RectF UI_HotText::LayOutText(const SupplierInterface* supplier, RectF* textRect, RectF* labelRect) const
{
    return UI_TextRectStatic(GetTextDrawableRect(), mAlignment, mText.c_str(), mLabel.c_str(), GetFontSize(), supplier,
                             UI_GetCurrentTheme(), textRect, labelRect, mFontStyle.c_str());
}

RectF UI_HotText::UI_TextRect(RectF* textRect, RectF* labelRect) const
{
    return LayOutText(UI_GetDrawSupplier(), textRect, labelRect);
}

PointF UI_HotText::UI_GetRecommendedSize(Limner* limner) const
{
    // The lower right corner is used and not the block's own size, so any offset of the block from
    // the origin is included.
    return LayOutText(limner ? limner->GetSupplier() : nullptr, nullptr, nullptr).BottomRight();
}

bool UI_HotText::UI_HitTest(const PointF& point) const
{
    if (!UI_Node::UI_HitTest(point))
        return false;
    const RectF block = UI_TextRect();
    // An empty block accepts the whole node, so a control without text can still be hit.
    return block.IsEmpty() || block.Contains(point);
}

bool UI_HotText::UI_DoCursor(UI_Node* target, const PointF& point, ModKeys)
{
    // No scrub cursor is set while a mouse button is down, so a drag under way keeps its own.
    if (IsDisabled() || target != this || utility::GetCurrentMouseButtonState() != MouseButton::None ||
        !UI_TextRect().Contains(point))
        return false;
    ShowControlCursor(utility::kCursorScrub);
    return true;
}

} // namespace qelui::controls
