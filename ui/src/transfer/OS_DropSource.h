#pragma once

#include "transfer/ComObject.h"

#include <qelui/platform/settings/DefaultCursorSupport.h>

namespace qelui::datatransfer {

/// Tells OLE when a drag ends, and who shows its cursor.
class OS_DropSource final : public ComObject<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }

    /// Over this program's own windows the cursor is left to the drag handlers.
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override
    {
        return GetDefaultCursorSupport() || !IsPointerOverOwnWindow() ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
    }

private:
    static bool IsPointerOverOwnWindow()
    {
        POINT pointer{};
        GetCursorPos(&pointer);
        DWORD process = 0;
        GetWindowThreadProcessId(WindowFromPoint(pointer), &process);
        return process == GetCurrentProcessId();
    }
};

} // namespace qelui::datatransfer
