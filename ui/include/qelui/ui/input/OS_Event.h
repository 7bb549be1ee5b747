#pragma once

#include <qelui/platform/Api.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::ui {

/// What every native event can tell.
class QELUI_API OS_EventBase {
public:
    virtual ~OS_EventBase() = default;

    /// When the event was posted.
    virtual utility::OS_Time GetTime() const = 0;

protected:
    OS_EventBase() = default;
    OS_EventBase(const OS_EventBase&) = default;
    OS_EventBase& operator=(const OS_EventBase&) = default;
};

/// The window message behind an event, with the result that the window procedure will return for it.
class QELUI_API OS_Event : public OS_EventBase {
public:
    /// No message; its time is not valid. For events that code makes up.
    OS_Event() = default;

    /// A message that is being handled now: it takes the time of the message that the thread retrieved last.
    OS_Event(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// @name Message
    /// The window, the message and its two parameters, as the window procedure received them.
    ///@{
    HWND GetHWnd() const { return mWindow; }
    UINT GetMsg() const { return mMessage; }
    WPARAM GetWParam() const { return mWParam; }
    LPARAM GetLParam() const { return mLParam; }
    ///@}
    utility::OS_Time GetTime() const override { return mTime; }

    /// @name Result
    /// What the window procedure returns for the message; 0 at first.
    ///@{
    LRESULT GetResult() const { return mResult; }
    void SetResult(LRESULT result) { mResult = result; }
    ///@}

protected:
    /// Copies the message and its result from `other`.
    void Copy(const OS_Event& other) { *this = other; }

private:
    HWND mWindow = nullptr;
    UINT mMessage = 0;
    WPARAM mWParam = 0;
    LPARAM mLParam = 0;
    utility::OS_Time mTime;
    LRESULT mResult = 0;
};

} // namespace qelui::ui
