#include <qelui/ui/edit/OS_EditText_WIN.h>

#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/edit/OS_EditTextItem_WIN.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::controls {

using namespace ui;

template class OS_EditTextT<OS_Window>;

boost::intrusive_ptr<OS_EditTextT<OS_Window>> CreateOSEditText(EditTextFlags flags, EditTextAlignment alignment)
{
    return MakeRef<OS_EditText_WIN>(flags, alignment);
}

OS_EditText_WIN::OS_EditText_WIN(EditTextFlags flags, EditTextAlignment alignment) : OS_EditTextT(flags)
{
    UI_CreateWindow(L"OS_EditTextContainer", HWND_MESSAGE, {}, WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE);
    ChildPushBack(MakeRef<OS_EditTextItem_WIN>(GetPlatformWindow(), UI_GetLocalRect().Size(), flags, alignment));
}

OS_EditText_WIN::~OS_EditText_WIN()
{
    // The item reports to this class, so it has to go before this class does.
    mSilent = true;
    DeleteChildrenBeforeWindow();
}

OS_EditTextItem_WIN* OS_EditText_WIN::GetItem()
{
    return utility::CheckedDynamicCast<OS_EditTextItem_WIN>(ChildGet(0).get());
}

const OS_EditTextItem_WIN* OS_EditText_WIN::GetItem() const
{
    return const_cast<OS_EditText_WIN*>(this)->GetItem();
}

// Text

void OS_EditText_WIN::SetText(const UTF16String& text)
{
    const ScValue silent(mSilent, true);
    GetItem()->SetText(text);
}

void OS_EditText_WIN::AppendText(const UTF16String& text)
{
    const ScValue silent(mSilent, true);
    GetItem()->AppendText(text);
}

UTF16String OS_EditText_WIN::GetText() const
{
    return GetItem()->GetText();
}

void OS_EditText_WIN::SetMaximumCharacters(unsigned long count) const
{
    GetItem()->SetMaximumCharacters(count);
}

TextSelection OS_EditText_WIN::GetSelection() const
{
    return GetItem()->GetSelection();
}

void OS_EditText_WIN::SetSelection(TextSelection selection)
{
    GetItem()->SetSelection(selection);
}

void OS_EditText_WIN::SelectAll()
{
    GetItem()->SelectAll();
}

void OS_EditText_WIN::ReplaceSelection(const wchar_t* text)
{
    GetItem()->ReplaceSelection(text);
}

bool OS_EditText_WIN::CanUndo() const
{
    return GetItem()->CanUndo();
}

void OS_EditText_WIN::Undo()
{
    GetItem()->Undo();
}

bool OS_EditText_WIN::CanRedo() const
{
    return GetItem()->CanRedo();
}

void OS_EditText_WIN::Redo()
{
    GetItem()->Redo();
}

bool OS_EditText_WIN::CanPaste() const
{
    return GetItem()->CanPaste();
}

void OS_EditText_WIN::Paste()
{
    GetItem()->Paste();
}

bool OS_EditText_WIN::CanCopy() const
{
    return GetItem()->CanCopy();
}

void OS_EditText_WIN::Copy()
{
    GetItem()->Copy();
}

bool OS_EditText_WIN::CanCut() const
{
    return GetItem()->CanCut();
}

void OS_EditText_WIN::Cut()
{
    GetItem()->Cut();
}

bool OS_EditText_WIN::CanDelete() const
{
    return GetItem()->CanDelete();
}

void OS_EditText_WIN::Delete()
{
    GetItem()->Delete();
}

// Look

void OS_EditText_WIN::SetFont(const wchar_t* name, float size, const UTF16String* style)
{
    GetItem()->SetFont(name, size, style);
}

void OS_EditText_WIN::SetMargins(long left, long top, long right, long bottom)
{
    GetItem()->SetMargins(left, top, right, bottom);
}

void OS_EditText_WIN::UI_SetToolTip(const UTF16String& text, long width)
{
    GetItem()->UI_SetToolTip(text, width);
}

void OS_EditText_WIN::ScrollToEnd()
{
    GetItem()->ScrollToLine(GetItem()->GetLineCount());
}

void OS_EditText_WIN::ScrollToBegin()
{
    GetItem()->ScrollToLine(-GetItem()->GetLineCount());
}

void OS_EditText_WIN::HoldRedraw()
{
    GetItem()->HoldRedraw();
}

void OS_EditText_WIN::ReleaseRedraw()
{
    GetItem()->ReleaseRedraw();
}

void OS_EditText_WIN::HandOverScrollBars(SharedFunction<void()> listener)
{
    GetItem()->HandOverScrollBars(std::move(listener));
}

EditScrollState OS_EditText_WIN::GetScrollState(EditScrollDirection direction) const
{
    return GetItem()->GetScrollState(direction);
}

void OS_EditText_WIN::ScrollTo(EditScrollDirection direction, long position)
{
    GetItem()->ScrollTo(direction, position);
}

void OS_EditText_WIN::SetColors(const limner::ColorRGBA& text, const limner::ColorRGBA& background)
{
    limner::ColorRGBA oldText, oldBackground;
    OS_EditText::GetColors(oldText, oldBackground);
    OS_EditText::SetColors(text, background);
    // Colours set again as they were need no repainting.
    if (text != oldText || background != oldBackground)
        GetItem()->Repaint();
}

void OS_EditText_WIN::SetCueText(const UTF16String& text, const limner::ColorRGBA& color)
{
    const bool changed = text != GetCueText() || color != GetCueColor();
    OS_EditText::SetCueText(text, color);
    if (changed)
        GetItem()->Repaint();
}

HBRUSH OS_EditText_WIN::PrepareColors(HDC dc)
{
    limner::ColorRGBA text, background;
    GetColors(text, background);
    const COLORREF backgroundColor = utility::QELtoWIN(background);
    if (!mBackgroundBrush || mBrushColor != backgroundColor) {
        mBackgroundBrush.reset(CreateSolidBrush(backgroundColor));
        mBrushColor = backgroundColor;
    }
    SetTextColor(dc, utility::QELtoWIN(text));
    SetBkColor(dc, backgroundColor);
    return mBackgroundBrush.get();
}

// The windows

void OS_EditText_WIN::UI_SetLocalRect(const Rect32& rect)
{
    mRequestedRect = rect;
    OS_Window::UI_SetLocalRect(rect);
}

void OS_EditText_WIN::UI_SynchronizeParent()
{
    const KeepAlive alive(this);
    const ScValue silent(mSilent, true);
    UI_SynchronizeParentForPopupBornWindow();
    OS_Window::UI_SynchronizeParent();
    if (UI_GetParentOSNode())
        UI_SetLocalRect(mRequestedRect);
}

void OS_EditText_WIN::UI_SizeChanged(const RectF& bounds)
{
    if (ChildSize() > 0)
        GetItem()->UI_SetLocalRect({{}, limner::RoundToIntegerRect(bounds, limner::RectRounding::Nearest).Size()});
    UI_Node::UI_SizeChanged(bounds);
}

void OS_EditText_WIN::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    if (UI_GetParentOSNode() && UI_AreAllParentsVisible())
        rects->emplace_back(nullptr, RectF(UI_GetGlobalVisibleRect(this)));
}

// Input and notifications

bool OS_EditText_WIN::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Lost || UI_IsDisabled() || !UI_WantsKeyboardFocus() || ChildSize() == 0)
        return false;
    const KeepAlive alive(this);
    GetItem()->UI_GainKeyboardFocus(reason);
    SelectAll();
    return true;
}

void OS_EditText_WIN::SendTextEditAction(TextEditAction action)
{
    if (!mSilent)
        OS_EditText::SendTextEditAction(action);
}

void OS_EditText_WIN::UI_HandleOSEvent(OS_Event* event)
{
    const WPARAM wParam = event->GetWParam();
    switch (event->GetMsg()) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && UI_GetParentNode())
            SendChangeNotification();
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: // From a read-only control.
        event->SetResult(reinterpret_cast<LRESULT>(PrepareColors(reinterpret_cast<HDC>(wParam))));
        return;
    case WM_SETCURSOR:
        // The control asks its parents first. The tree has had its say, and the outermost window would flash an arrow.
        if (reinterpret_cast<HWND>(wParam) != event->GetHWnd() && UI_IsEnabled())
            return;
        break;
    }
    OS_Window::UI_HandleOSEvent(event);
}

} // namespace qelui::controls
