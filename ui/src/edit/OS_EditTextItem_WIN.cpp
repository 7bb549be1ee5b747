#include <qelui/ui/edit/OS_EditTextItem_WIN.h>

#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/edit/OS_EditText_WIN.h>

#include <algorithm>
#include <span>
#include <utility>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr wchar_t kPasswordCharacter = L'\u2022';
constexpr INT_PTR kControlID = 1;
constexpr std::size_t kHighestTextLimit = 0x7FFFFFFE;
constexpr int kClicksThatSelectAll = 3;

LPARAM ToParameter(const void* pointer)
{
    return reinterpret_cast<LPARAM>(pointer);
}

/// Where the first shown line or column can go at most.
long GetLastScrollPosition(const EditScrollState& state)
{
    return std::max(state.minimum, state.maximum - std::max(state.page, 1L) + 1);
}

/// The wheel message for the control: the system's own, or one made from an event that came from elsewhere, such as a
/// recorded session.
std::pair<WPARAM, LPARAM> GetWheelMessage(const MouseEvent& event, const UI_Node& receiver)
{
    const OS_Event& message = event.GetOSEvent();
    if (message.GetMsg() == WM_MOUSEWHEEL)
        return {message.GetWParam(), message.GetLParam()};
    const PointF screen = receiver.UI_LocalToGlobalF(event.GetPosition());
    const auto delta = static_cast<WORD>(static_cast<short>(event.GetMouseWheelDelta() * WHEEL_DELTA));
    return {MAKEWPARAM(0, delta), MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y))};
}

DWORD GetEditStyle(EditTextFlags flags, EditTextAlignment alignment)
{
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (flags.Test(kEditMultiLine)) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL;
        if (flags.Test(kEditHorizontalScrollBar))
            style |= WS_HSCROLL | ES_AUTOHSCROLL;
        if (flags.Test(kEditVerticalScrollBar))
            style |= WS_VSCROLL;
    } else {
        style |= ES_WANTRETURN | ES_AUTOHSCROLL;
        if (flags.Test(kEditVerticalScrollBar))
            style |= ES_AUTOVSCROLL;
    }
    OS_EditTextItem_WIN::SetAlignment(style, alignment);
    return style;
}

/// The field must be zeroed; it stays empty when the name is too long for it.
void CopyIfItFits(std::wstring_view name, std::span<wchar_t> field)
{
    if (name.size() < field.size())
        std::ranges::copy(name, field.begin());
}

} // namespace

OS_EditTextItem_WIN::OS_EditTextItem_WIN(HWND parent, const Point32& size, EditTextFlags flags,
                                         EditTextAlignment alignment)
{
    UI_SetNodeID("OS_EditTextItem");
    const HWND window =
        parent ? CreateWindowExW(/*exStyle=*/0, L"EDIT", /*text=*/nullptr, GetEditStyle(flags, alignment), 0, 0, size.x,
                                 size.y, parent, reinterpret_cast<HMENU>(kControlID), /*instance=*/nullptr, nullptr)
               : nullptr;
    if (!window)
        ThrowError(ErrorLevel::Normal, "$$$/qelui/ui/Error/UnableToCreateTextEdit=Unable to create edit text.");

    AttachWindow(window);
    SetFont(OS_EditText::GetDefaultFontName().c_str(), GetThemeFontSize(kFontUI), /*style=*/nullptr);
    if (flags.Test(kEditPassword))
        SetPasswordMode(true, kPasswordCharacter);
    if (flags.Test(kEditReadOnly))
        SetReadOnlyMode(true);
}

OS_EditTextItem_WIN::~OS_EditTextItem_WIN()
{
    // The control has to see its own destruction to free its text, and the font has to outlast it.
    if (const HWND window = UI_DetachOSWindow()) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mEditProcedure));
        DestroyWindow(window);
    }
}

void OS_EditTextItem_WIN::SetAlignment(DWORD& style, EditTextAlignment alignment)
{
    if (alignment == EditTextAlignment::Center)
        style |= ES_CENTER;
    else if (alignment == EditTextAlignment::Right)
        style |= ES_RIGHT;
}

void OS_EditTextItem_WIN::AttachWindow(HWND window)
{
    mEditProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    UI_AttachWindow(window);
}

OS_EditText_WIN* OS_EditTextItem_WIN::GetEditParent()
{
    return utility::CheckedDynamicCast<OS_EditText_WIN>(UI_GetParentNode());
}

LRESULT OS_EditTextItem_WIN::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const HWND window = GetPlatformWindow();
    if (!window)
        return 0;
    // A listener to the control's notifications may release the field. Both windows stay until the control is done.
    const KeepAlive alive(this);
    const KeepAlive parentAlive(UI_GetParentNode());
    LRESULT result = 0;
    {
        const ScValue depth(mSendDepth, mSendDepth + 1);
        result = CallWindowProcW(mEditProcedure, window, message, wParam, lParam);
    }
    if (mSendDepth == 0)
        ReportScrollChanges();
    return result;
}

// Text

std::size_t OS_EditTextItem_WIN::GetTextLength() const
{
    return static_cast<std::size_t>(Send(WM_GETTEXTLENGTH));
}

UTF16String OS_EditTextItem_WIN::GetText() const
{
    UTF16String text(GetTextLength(), L'\0');
    if (!text.empty())
        text.resize(static_cast<std::size_t>(Send(WM_GETTEXT, text.size() + 1, ToParameter(text.data()))));
    return text;
}

void OS_EditTextItem_WIN::SetText(const UTF16String& text)
{
    Send(WM_SETTEXT, 0, ToParameter(text.c_str()));
}

void OS_EditTextItem_WIN::AppendText(const UTF16String& text)
{
    const std::size_t length = GetTextLength();
    MakeRoomFor(length + text.size());
    SetSelection({length, length});
    ReplaceSelection(text.c_str());
}

void OS_EditTextItem_WIN::MakeRoomFor(std::size_t length)
{
    std::size_t limit = static_cast<UINT>(Send(EM_GETLIMITTEXT));
    if (length <= limit || limit == 0 || limit >= kHighestTextLimit)
        return;
    while (limit < length)
        limit *= 2;
    Send(EM_SETLIMITTEXT, std::min(limit, kHighestTextLimit));
}

void OS_EditTextItem_WIN::SetMaximumCharacters(unsigned long count) const
{
    Send(EM_SETLIMITTEXT, count);
}

TextSelection OS_EditTextItem_WIN::GetSelection() const
{
    DWORD start = 0, end = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), ToParameter(&end));
    return {start, end};
}

void OS_EditTextItem_WIN::SetSelection(TextSelection selection)
{
    Send(EM_SETSEL, std::min(selection.first, kHighestTextLimit),
         static_cast<LPARAM>(std::min(selection.second, kHighestTextLimit)));
}

void OS_EditTextItem_WIN::SelectAll()
{
    constexpr LPARAM kToTheEnd = -1;
    Send(EM_SETSEL, 0, kToTheEnd);
}

void OS_EditTextItem_WIN::ReplaceSelection(const wchar_t* text)
{
    constexpr WPARAM kCanBeUndone = TRUE;
    Send(EM_REPLACESEL, kCanBeUndone, ToParameter(text ? text : L""));
}

bool OS_EditTextItem_WIN::CanPaste() const
{
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT);
}

bool OS_EditTextItem_WIN::CanCopy() const
{
    const auto [start, end] = GetSelection();
    return start != end;
}

// Look

void OS_EditTextItem_WIN::SetFont(const wchar_t* name, float size, const UTF16String* style)
{
    if (!GetPlatformWindow())
        return;
    SetOSFont(name, RoundToInt(size), style);
    UpdateMargins();
}

void OS_EditTextItem_WIN::SetOSFont(const wchar_t* name, long height, const UTF16String* style)
{
    const auto hasStyle = [style](std::wstring_view single) {
        return style && (*style == single || *style == L"Bold Italic");
    };

    ENUMLOGFONTEXDVW description{};
    LOGFONTW& logical = description.elfEnumLogfontEx.elfLogFont;
    logical.lfHeight = qelcore::math::SaturatingSubtract(0L, height); // Negative: of the characters, not of the cell.
    logical.lfWeight = hasStyle(L"Bold") ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = hasStyle(L"Italic");
    logical.lfCharSet = DEFAULT_CHARSET;
    logical.lfQuality = PROOF_QUALITY;
    if (name) {
        CopyIfItFits(name, description.elfEnumLogfontEx.elfFullName);
        CopyIfItFits(name, logical.lfFaceName);
    }

    utility::UniqueFont font(CreateFontIndirectExW(&description));
    constexpr LPARAM kNoRedraw = FALSE;
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), kNoRedraw);
    mFont = std::move(font);
    UI_Invalidate();
}

void OS_EditTextItem_WIN::SetMargins(long left, long, long right, long)
{
    mLeftMargin = left;
    mRightMargin = right;
    UpdateMargins();
}

void OS_EditTextItem_WIN::UpdateMargins()
{
    Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(mLeftMargin, mRightMargin));
}

void OS_EditTextItem_WIN::Repaint()
{
    // A control that is not on screen paints whole when it shows. Turning its drawing off and on would only take its
    // visible style away and give it back, at two calls to the window server.
    if (IsWindowVisible(GetPlatformWindow())) {
        Send(WM_SETREDRAW, FALSE);
        Send(WM_SETREDRAW, TRUE);
    }
    UI_Invalidate();
}

void OS_EditTextItem_WIN::HoldRedraw()
{
    if (mRedrawHolds++ > 0)
        return;
    // The visible style goes for the change, as turning the drawing off takes it away: each step of a change of the
    // text would otherwise draw the control's scroll bars, even those handed over, and its lines.
    const HWND window = GetPlatformWindow();
    const LONG_PTR style = window ? GetWindowLongPtrW(window, GWL_STYLE) : 0;
    mHeldWhileVisible = (style & WS_VISIBLE) != 0;
    if (mHeldWhileVisible)
        SetWindowLongPtrW(window, GWL_STYLE, style & ~LONG_PTR{WS_VISIBLE});
}

void OS_EditTextItem_WIN::ReleaseRedraw()
{
    if (mRedrawHolds == 0 || --mRedrawHolds > 0 || !std::exchange(mHeldWhileVisible, false))
        return;
    if (const HWND window = GetPlatformWindow()) {
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_VISIBLE);
        constexpr BOOL kErase = TRUE;
        InvalidateRect(window, nullptr, kErase);
    }
}

long OS_EditTextItem_WIN::GetLineCount() const
{
    return static_cast<long>(Send(EM_GETLINECOUNT));
}

void OS_EditTextItem_WIN::ScrollToLine(long lines)
{
    constexpr WPARAM kNoColumns = 0;
    Send(EM_LINESCROLL, kNoColumns, lines);
}

// Scroll bars

void OS_EditTextItem_WIN::HandOverScrollBars(SharedFunction<void()> listener)
{
    const HWND window = GetPlatformWindow();
    if (!window || !(GetWindowLongPtrW(window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
        return;
    mScrollListener = std::move(listener);
    // The control's bars stay in its style and lose their room.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ReportScrollChanges();
}

EditScrollState OS_EditTextItem_WIN::GetScrollState(EditScrollDirection direction) const
{
    const HWND window = GetPlatformWindow();
    const bool vertical = direction == EditScrollDirection::Vertical;
    if (!window || !(GetWindowLongPtrW(window, GWL_STYLE) & (vertical ? WS_VSCROLL : WS_HSCROLL)))
        return {};
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_RANGE | SIF_PAGE | SIF_POS};
    if (!GetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info))
        return {};
    return {info.nMin, info.nMax, static_cast<long>(info.nPage), info.nPos};
}

void OS_EditTextItem_WIN::ScrollTo(EditScrollDirection direction, long position)
{
    const EditScrollState state = GetScrollState(direction);
    const long target = std::clamp(position, state.minimum, GetLastScrollPosition(state));
    if (target == state.position)
        return;
    if (direction == EditScrollDirection::Vertical) {
        constexpr WPARAM kNoColumns = 0;
        Send(EM_LINESCROLL, kNoColumns, target - state.position);
    } else {
        // Lines scroll across by whole characters; the thumb's position is in pixels.
        constexpr WORD kLargestThumbPosition = 0xFFFF;
        const auto thumb = static_cast<WORD>(std::min<long>(target, kLargestThumbPosition));
        Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, thumb));
        Send(WM_HSCROLL, SB_ENDSCROLL);
    }
}

void OS_EditTextItem_WIN::ReportScrollChanges() const
{
    if (!IsCallable(mScrollListener))
        return;
    const EditScrollState now[] = {GetScrollState(EditScrollDirection::Horizontal),
                                   GetScrollState(EditScrollDirection::Vertical)};
    if (std::ranges::equal(now, mReportedScroll))
        return;
    std::ranges::copy(now, mReportedScroll);
    const auto listener = mScrollListener; // It may withdraw itself.
    (*listener)();
}

void OS_EditTextItem_WIN::SetPasswordMode(bool on, wchar_t character)
{
    Send(EM_SETPASSWORDCHAR, on ? character : 0);
}

void OS_EditTextItem_WIN::SetReadOnlyMode(bool on)
{
    Send(EM_SETREADONLY, on);
}

// Input and focus

void OS_EditTextItem_WIN::UI_HandleOSEvent(OS_Event* event)
{
    const UINT message = event->GetMsg();
    const KeepAlive parentAlive(UI_GetParentNode());

    // With its bars left to the owner, the whole window is the control's client area, and there is no frame to paint.
    if (mScrollListener && (message == WM_NCCALCSIZE || message == WM_NCPAINT)) {
        event->SetResult(0);
        return;
    }

    // A control that is selecting holds the mouse until it sees the release, whoever else takes that.
    const bool endsSelecting = message == WM_LBUTTONUP && GetCapture() == event->GetHWnd();
    if (!UI_DispatchEvent(event) && !endsSelecting)
        return;
    // The key that made this character may have taken the focus away.
    if (message == WM_CHAR && !UI_HasKeyboardFocus(/*leafOnly=*/true) && !IsResendingIMEChar())
        return;
    event->SetResult(Send(message, event->GetWParam(), event->GetLParam()));
    if (message == WM_PAINT)
        PaintCueText();
}

void OS_EditTextItem_WIN::PaintCueText()
{
    const HWND window = GetPlatformWindow();
    const auto* field = dynamic_cast<const OS_EditText_WIN*>(UI_GetParentNode());
    if (!window || !field || field->GetCueText().empty() || GetTextLength() != 0 || GetFocus() == window)
        return;
    RECT room{};
    Send(EM_GETRECT, 0, ToParameter(&room));
    const utility::ScWindowDC dc(window);
    if (!dc)
        return;
    const utility::ScSelectObject font(dc.Get(), mFont.get());
    SetTextColor(dc.Get(), utility::QELtoWIN(field->GetCueColor()));
    SetBkMode(dc.Get(), TRANSPARENT);
    const UTF16String& text = field->GetCueText();
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &room,
              DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS); // at the left and the top, where 0 puts it
}

bool OS_EditTextItem_WIN::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::Wheel))
        return ScrollByWheel(event);
    if (!event.IsPress(MouseButton::Left))
        return false;
    const OS_EditText_WIN* field = GetEditParent();
    const bool scrubs = field && field->GetUsesModifiedScrubbing();
    if (scrubs && event.HasModKey(kControlKey))
        return false;

    // The tree moves the focus before the control would, so that no listener runs in the middle of the control's press.
    const KeepAlive alive(this);
    UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    if (!UI_HasKeyboardFocus(/*leafOnly=*/true))
        return true;
    UI_SetKeyboardFocusWithOS();

    const OS_Event& press = event.GetOSEvent();
    if (scrubs || event.GetClickCount() >= kClicksThatSelectAll)
        SelectAll();
    else if (press.GetHWnd() == GetPlatformWindow())
        Send(press.GetMsg(), press.GetWParam(), press.GetLParam());
    return true;
}

bool OS_EditTextItem_WIN::ScrollByWheel(const MouseEvent& event)
{
    // The system sends the wheel to the focus, and the tree takes it to the window under the pointer, where the views
    // around the control would scroll by it first. The control scrolls by the system's lines, and keeps the wheel at
    // its ends too, as the system's own fields do. A wheel across or with keys held is left to the views around it,
    // and so is a field with nothing to scroll. What the control does not scroll goes to its parent window, which
    // would give it back here.
    if (mScrollingByWheel || event.IsHorizontalScroll() || WithoutCapsLock(event.GetModKey()) != kNoModKeys ||
        !(GetWindowLongPtrW(GetPlatformWindow(), GWL_STYLE) & ES_MULTILINE))
        return false;
    const EditScrollState state = GetScrollState(EditScrollDirection::Vertical);
    if (GetLastScrollPosition(state) <= state.minimum)
        return false;
    const KeepAlive alive(this);
    const ScValue scrolling(mScrollingByWheel, true);
    const auto [wParam, lParam] = GetWheelMessage(event, *this);
    Send(WM_MOUSEWHEEL, wParam, lParam);
    return true;
}

void OS_EditTextItem_WIN::CommitChangeTransaction(CommitChangeReason reason)
{
    if (OS_EditText_WIN* field = GetEditParent())
        field->CommitChangeTransaction(reason);
}

void OS_EditTextItem_WIN::UI_FocusChanged(FocusChangeReason reason)
{
    // When a listener moves the focus in the middle of a move, this comes twice for the same outcome.
    const KeepAlive alive(this);
    const bool focused = UI_HasKeyboardFocus(/*leafOnly=*/true);
    if (OS_EditText_WIN* field = GetEditParent(); std::exchange(mFocusReported, focused) != focused && field) {
        // A cue text shows only without the focus.
        if (!field->GetCueText().empty())
            InvalidateRect(GetPlatformWindow(), nullptr, /*erase=*/TRUE);
        field->SendTextEditAction(focused ? TextEditAction::FocusGained : TextEditAction::FocusLost);
    }
    UI_Node::UI_FocusChanged(reason);
}

void OS_EditTextItem_WIN::UI_ClearKeyboardFocusWithOS()
{
    // An ancestor that is merely left with the focus does not ask the system for it, and the caret would stay.
    UI_Node* leaf = UI_GetKeyboardFocusLeafNode();
    if (leaf && UI_IsChildOf(*leaf) && GetFocus() == GetPlatformWindow())
        UI_SetKeyboardFocusLeafNode(leaf);
}

} // namespace qelui::controls
