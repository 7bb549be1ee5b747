#include "Benchmark.h"

#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace qelui::bench {
namespace {

constexpr std::uint32_t kUpdates = 1'000;
/// The progress dialog's content, and the places of its bar and two texts.
constexpr Rect32 kContent{0, 0, 363, 139};
constexpr Rect32 kBar{14, 39, 298, 17};
constexpr Rect32 kPercentage{319, 39, 40, 17};
constexpr Rect32 kEstimate{16, 16, 331, 19};

/// A dialog window of the system with a progress bar and two static texts where the archived dialog has them.
class NativeProgressDialog {
public:
    NativeProgressDialog()
    {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&classes);
        constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        RECT frame{0, 0, kContent.width, kContent.height};
        AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_DLGMODALFRAME);
        mWindow =
            CreateWindowExW(WS_EX_DLGMODALFRAME, L"#32770", L"Copying", kStyle, 100, 100, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        mBar = Child(PROGRESS_CLASSW, kBar);
        mPercentage = Child(L"STATIC", kPercentage);
        mEstimate = Child(L"STATIC", kEstimate);
        SendMessageW(mBar, PBM_SETRANGE32, 0, kUpdates);
        ShowWindow(mWindow, SW_SHOWNOACTIVATE);
        UpdateWindow(mWindow);
    }
    ~NativeProgressDialog() { DestroyWindow(mWindow); }
    NativeProgressDialog(const NativeProgressDialog&) = delete;
    NativeProgressDialog& operator=(const NativeProgressDialog&) = delete;

    void SetProgress(std::uint32_t amount)
    {
        SendMessageW(mBar, PBM_SETPOS, amount, 0);
        SetWindowTextW(mPercentage, (std::to_wstring(amount * 100 / kUpdates) + L"%").c_str());
        const std::wstring estimate = L"Estimated Time Remaining: " + std::to_wstring(kUpdates - amount) + L" Seconds";
        SetWindowTextW(mEstimate, estimate.c_str());
        // The texts and the bar are windows of their own: they paint with their parent's update only so.
        RedrawWindow(mWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

private:
    HWND Child(const wchar_t* windowClass, const Rect32& frame) const
    {
        return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE, frame.x, frame.y, frame.width, frame.height,
                               mWindow, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    HWND mWindow = nullptr;
    HWND mBar = nullptr;
    HWND mPercentage = nullptr;
    HWND mEstimate = nullptr;
};

double DialogVersusNative()
{
    const auto& manager = testing::GetNodeManager();
    const auto dialog =
        MakeRef<dialogs::UI_ProgressDialog>(manager.GetOSDrawSupplier(), L"Copying", L"Copying files.",
                                            static_cast<HWND>(nullptr), /*frameless=*/false, /*cancelable=*/true);
    dialog->UI_Show(true);
    dialog->UI_UpdateNow();
    // The content is a window of its own inside the frame.
    ui::OS_Window& content = *dialog->GetDialogViewContainer();
    NativeProgressDialog native;
    testing::PumpUntilSettled();
    const double ratio = TimeRatio(
        [&] {
            for (std::uint32_t amount = 1; amount <= kUpdates; ++amount) {
                dialog->SetProgress(amount, kUpdates, {});
                content.UI_UpdateNow();
            }
        },
        [&] {
            for (std::uint32_t amount = 1; amount <= kUpdates; ++amount)
                native.SetProgress(amount);
        },
        /*rounds=*/5);
    dialog->UI_Show(false);
    return ratio;
}

/// The changed strip of the bar and the two texts are drawn again; GDI+ text costs up to 1.5 times GDI's.
const Figure kDialogVersusNative{"progress.dialog_vs_native", 2, DialogVersusNative};

} // namespace
} // namespace qelui::bench
