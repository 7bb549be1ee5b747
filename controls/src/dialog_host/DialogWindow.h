#pragma once

// The native side of a dialog, as functions of plain values.

#include <qelui/controls/dialog_host/OS_Dialog.h>
#include <qelui/platform/monitors/MonitorInfo.h>

#include <vector>

namespace qelui::ui {

struct DialogStyles {
    DWORD style;
    DWORD exStyle;
};

/// @param givenStyle 0 to derive it.
QELUI_API DialogStyles ResolveDialogStyles(bool resizable, bool plainPopup, DWORD givenStyle, DialogFlags flags);

/// An extended dialog template without controls.
std::vector<WORD> MakeDialogTemplate(const DialogStyles& styles, const UTF16String& title);

/// Takes the directions that are fixed out of the answer to a hit test.
QELUI_API LRESULT RestrictSizingHit(LRESULT hit, bool fixedWidth, bool fixedHeight);

/// The frame centred over its owner's; or on its monitor, when it would stick out and that is large enough; and kept
/// on that monitor by KeepOnMonitor.
QELUI_API Rect32 CenterOverOwner(const Rect32& frame, const Rect32& owner, const utility::MonitorInfo& monitors);

/// The frame centred on the monitor and kept on it by KeepOnMonitor.
QELUI_API Rect32 CenterOnMonitor(const Rect32& frame, const Rect32& monitor);

/// The frame moved onto the monitor along each axis where it sticks out; along an axis where the monitor is too small
/// for it, it starts at the monitor's left or top edge, so that its title bar and its start stay in view. An empty
/// monitor leaves the frame where it is.
QELUI_API Rect32 KeepOnMonitor(const Rect32& frame, const Rect32& monitor);

} // namespace qelui::ui
