#include "DialogWindow.h"

#include <qelui/controls/base/ControlServices.h>

#include <algorithm>

namespace qelui::ui {

using controls::GetControlSetting;

namespace {

DWORD GetStandardStyle(bool resizable)
{
    DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | DS_MODALFRAME;
    if (GetControlSetting(settings::kShowCloseBoxOnModalDialogs, true))
        style |= WS_SYSMENU;
    if (resizable)
        style |= WS_THICKFRAME;
    if (resizable && GetControlSetting(settings::kShowMaximizeBoxOnModalDialogs, false))
        style |= WS_MAXIMIZEBOX;
    return style;
}

Rect32 CenteredOn(const Rect32& rect, const Rect32& base)
{
    return {base.Origin() + (base.Size() - rect.Size()) / 2, rect.Size()};
}

} // namespace

DialogStyles ResolveDialogStyles(bool resizable, bool plainPopup, DWORD givenStyle, DialogFlags flags)
{
    if (flags.Test(kDialogShadowedPopup))
        return {WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_NOACTIVATE | WS_EX_CONTROLPARENT | WS_EX_TOPMOST};
    if (flags.Test(kDialogToolWindow))
        return {WS_POPUP | WS_CAPTION | WS_SYSMENU | (resizable ? WS_THICKFRAME : 0ul), WS_EX_TOOLWINDOW};
    if (plainPopup)
        return {givenStyle != 0 ? givenStyle : WS_POPUP | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};

    const DWORD modalFrame = flags.Test(kDialogWithoutModalFrame) ? 0 : WS_EX_DLGMODALFRAME;
    return {givenStyle != 0 ? givenStyle : GetStandardStyle(resizable),
            WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | modalFrame};
}

std::vector<WORD> MakeDialogTemplate(const DialogStyles& styles, const UTF16String& title)
{
    constexpr WORD kVersion = 1;
    constexpr WORD kExtendedSignature = 0xFFFF;
    constexpr WORD kNone = 0;
    constexpr WORD kPlaceholderFrame[] = {100, 101, 102, 103};
    // The end of the title, and an empty font description in case a host's style announces one.
    constexpr std::size_t kTrailingZeros = 5;

    std::vector<WORD> words{kVersion, kExtendedSignature};
    for (const DWORD value : {/*helpID=*/0ul, styles.exStyle, styles.style})
        words.insert(words.end(), {LOWORD(value), HIWORD(value)});
    words.push_back(/*controls=*/kNone);
    words.insert(words.end(), std::begin(kPlaceholderFrame), std::end(kPlaceholderFrame));
    words.insert(words.end(), {/*menu=*/kNone, /*windowClass=*/kNone});
    words.insert(words.end(), title.begin(), std::ranges::find(title, L'\0'));
    words.resize(words.size() + kTrailingZeros);
    return words;
}

LRESULT RestrictSizingHit(LRESULT hit, bool fixedWidth, bool fixedHeight)
{
    struct Edge {
        LRESULT hit, withFixedWidth, withFixedHeight;
    };
    static constexpr Edge kEdges[] = {
        {HTLEFT, HTBORDER, HTLEFT},       {HTRIGHT, HTBORDER, HTRIGHT},       {HTTOP, HTTOP, HTBORDER},
        {HTBOTTOM, HTBOTTOM, HTBORDER},   {HTTOPLEFT, HTTOP, HTLEFT},         {HTTOPRIGHT, HTTOP, HTRIGHT},
        {HTBOTTOMLEFT, HTBOTTOM, HTLEFT}, {HTBOTTOMRIGHT, HTBOTTOM, HTRIGHT},
    };

    const Edge* edge = std::ranges::find(kEdges, hit, &Edge::hit);
    if (edge == std::end(kEdges))
        return hit;
    if (fixedWidth)
        return fixedHeight ? HTBORDER : edge->withFixedWidth;
    return fixedHeight ? edge->withFixedHeight : hit;
}

Rect32 CenterOverOwner(const Rect32& frame, const Rect32& owner, const utility::MonitorInfo& monitors)
{
    Rect32 centered = CenteredOn(frame, owner);
    const Rect32 monitor = monitors.GetMonitorRectFromRect(centered);
    if (!monitor.Contains(centered) && monitor.width > frame.width && monitor.height > frame.height)
        centered = CenteredOn(frame, monitor);
    monitors.EnsureRectIsVisible(&centered, /*wholeHeight=*/false);
    return KeepOnMonitor(centered, monitors.GetMonitorRectFromRect(centered));
}

Rect32 CenterOnMonitor(const Rect32& frame, const Rect32& monitor)
{
    return KeepOnMonitor(frame.Translated(monitor.Center() - frame.Center()), monitor);
}

Rect32 KeepOnMonitor(const Rect32& frame, const Rect32& monitor)
{
    if (monitor.IsEmpty())
        return frame;
    const auto keep = [](auto start, auto length, auto first, auto size) {
        return length >= size ? first : std::clamp(start, first, first + size - length);
    };
    return {keep(frame.x, frame.width, monitor.x, monitor.width),
            keep(frame.y, frame.height, monitor.y, monitor.height), frame.width, frame.height};
}

} // namespace qelui::ui
