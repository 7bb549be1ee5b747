// A worker thread feeds a progress dialog: each step reaches the dialog through a call that the main thread runs, and
// the worker's last call closes it. Cancel stops the worker.
#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <atomic>
#include <cstdint>
#include <thread>

using namespace qelui;
using qelcore::threads::AsyncCallFromMainThread;

struct Manager : ui::OS_NodeManager {};

int main()
{
    constexpr std::uint32_t kPictures = 200;
    constexpr DWORD kMillisecondsAPicture = 10;

    const utility::StartupShutdownGdiPlus gdiPlus;
    ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
    // The node manager makes this thread the main thread, where AsyncCallFromMainThread runs its calls.
    Manager manager;
    const auto dialog =
        MakeRef<dialogs::UI_ProgressDialog>(manager.GetOSDrawSupplier(), L"Copying", L"Copying 200 pictures.", HWND{},
                                            /*frameless=*/false, /*cancelable=*/true);
    // The worker touches no node: it only queues calls, which run on the main thread, in order, while the dialog's
    // modal loop runs. They name the dialog by a plain pointer, as only the main thread may count its references; the
    // dialog outlives them, since the queue is emptied below before it goes.
    dialogs::UI_ProgressDialog* const view = dialog.get();
    std::atomic<bool> cancelled = false;
    std::thread worker([view, &cancelled] {
        for (std::uint32_t done = 1; done <= kPictures && !cancelled; ++done) {
            Sleep(kMillisecondsAPicture); // one picture's work
            AsyncCallFromMainThread([view, done] { view->SetProgress(done, kPictures, UTF16String()); });
        }
        // Closed from code as its OK button would: the response is stored and the close posted, and RunModal returns.
        AsyncCallFromMainThread([view] {
            if (!view->IsClosePosted())
                view->DefaultCloseOk();
        });
    });
    dialog->RunModal();
    cancelled = dialog->GetDialogViewContainer()->GetResponse() == ui::UI_Dialog::Response::Cancel;
    worker.join();
    // The calls that the worker queued after the dialog closed.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}
