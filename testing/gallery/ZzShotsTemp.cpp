/*
 * Photographs the dialogs of the gallery's dialogs page in the light and then the dark theme, and
 * saves each picture as a PNG file. Open clicks an action on the page, and a delayed call hands
 * the modal dialog that appears to the given function, which works it and calls Shot. Open then
 * waits until the dialog has gone, so each function has to close its dialog unless the dialog ends
 * by itself. The test makes no assertions of its own.
 */
#include "GalleryPageTest.h"
#include "frame/Widgets.h"
#include <qelui/dialogs/archived/UI_PagedDialog.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/dialogs/archived/UI_TabStopDialog.h>
#include <gdiplus.h>
#include <gtest/gtest.h>
namespace qelui::controls {
namespace {
using namespace qelui::testing;
using namespace qelui::dialogs;
constexpr CLSID kPng{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
void Shot(ui::OS_Window& w, const wchar_t* name)
{
    w.UI_UpdateNow();
    // The pixels are copied from the screen, so the window needs time to appear there and must not
    // be covered.
    PumpFor(Milliseconds(300));
    RECT r; GetWindowRect(w.GetPlatformWindow(), &r);
    Gdiplus::Bitmap bitmap(r.right - r.left, r.bottom - r.top, PixelFormat24bppRGB);
    { Gdiplus::Graphics g(&bitmap); HDC t = g.GetHDC(); HDC s = GetDC(nullptr);
      BitBlt(t, 0, 0, r.right - r.left, r.bottom - r.top, s, r.left, r.top, SRCCOPY); ReleaseDC(nullptr, s); g.ReleaseHDC(t); }
    bitmap.Save((std::wstring(L"Z:\\tmp\\archgen\\") + name + L".png").c_str(), &kPng, nullptr);
}
struct Shots : GalleryPageTest {
    Shots() : GalleryPageTest(L"dialogs") { PumpUntilSettled(); }
    gallery::Action& ActionNamed(const wchar_t* label) {
        // The label must match exactly, including the ellipsis character at its end.
        for (gallery::Action* a : FindOnPage<gallery::Action>()) if (a->GetLabel() == label) return *a;
        throw std::runtime_error("x"); }
    void Open(const wchar_t* action, std::function<void(ui::OS_Window&)> f) {
        const ModalWatchdog watchdog;
        // Set up before the click, because the click pumps messages and may not return while the
        // dialog is open.
        const DelayedCall call([&] { auto* d = mManager.GetModalWindow();
            SetWindowPos(d->GetPlatformWindow(), nullptr, 700, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            f(*d); }, Milliseconds(300));
        InputDriver(*mWindow, InputRoute::System).Click(ActionNamed(action));
        // Without HasRun the wait could end before the dialog has even opened, when there is no
        // modal window either.
        PumpUntil([&] { return call.HasRun() && !mManager.HasModalWindow(); });
    }
};
TEST_F(Shots, All) {
  for (bool dark : {false, true}) {
    mWindow->SetDark(dark);
    PumpUntilSettled();
    std::wstring sfx = dark ? L"-dark" : L"";
    Open(L"Progress, cancelable\x2026", [&](ui::OS_Window& d) { Shot(d, (L"progress" + sfx).c_str());
        InputDriver(d, InputRoute::System).Click(*static_cast<UI_ProgressDialog&>(d).GetCancelButton()); });
    Open(L"Progress, not cancelable\x2026", [&](ui::OS_Window& d) { Shot(d, (L"progress2" + sfx).c_str()); });
    Open(L"Paged settings\x2026", [&](ui::OS_Window& d) { auto& p = static_cast<UI_PagedDialog&>(d);
        Shot(d, (L"paged" + sfx).c_str());
        // One and a half row heights down is the middle of the second row: with rows of 20, y is
        // 30.
        InputDriver in(d, InputRoute::System); in.Click(*p.GetPageList(), {20, p.GetPageList()->GetRowHeight() * 1.5f});
        Shot(d, (L"paged2" + sfx).c_str()); in.Click(*p.GetCancelButton()); });
    Open(L"Tab stops\x2026", [&](ui::OS_Window& d) { auto& t = static_cast<UI_TabStopDialog&>(d);
        InputDriver in(d, InputRoute::System); in.Click(*t.GetJustifyButtons()[1]); in.Click(*t.GetRuler(), {250, 5});
        Shot(d, (L"tabs" + sfx).c_str());
        Rect32 w = t.UI_GetGlobalStructureRect(); w.width += 150; w.height += 80; t.UI_SetGlobalStructureRect(w);
        Shot(d, (L"tabs2" + sfx).c_str()); in.Click(*t.GetCancelButton()); });
  }
}
}
}
