/*
 * Drives real native windows on the test's own thread and checks that the nodes standing for them
 * stay in step: lookup by handle, closing, adoption, sizes, timers, focus, activation, cursor and
 * popups. Most steps send a window message straight to the window's procedure, or change the
 * native window behind its node, and then ask both sides for their state. The small classes at the
 * top override single hooks to record calls or to change an answer. Windows are created and
 * destroyed within each test, so the order of release is often the very thing tested.
 */
#include "window/ProbeView.h"

#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/window/OS_NodeTimerData.h>
#include <qelui/ui/window/OS_PopupWindow.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui::window_tests {
namespace {

using NativeWindow = WindowTest;

// Logs its close hooks together with whether the native handle was still there when they ran, and
// refuses to let children go until `allowsClose` is set.
class ClosingWindow : public TestWindow {
public:
    // The log is held by reference, so it must be declared before the window and outlive it.
    explicit ClosingWindow(std::vector<std::string>& log) : mLog(log) {}

    // While `allowsClose` is false the base class is not asked at all, so the child stays in the
    // tree.
    bool ChildRequestRemove(UI_NodePtr child) override { return allowsClose && TestWindow::ChildRequestRemove(child); }

    bool allowsClose = false;

private:
    void UI_DuringClose() override { mLog.push_back(GetPlatformWindow() ? "during" : "during, detached"); }
    void UI_PostClose() override { mLog.push_back(GetPlatformWindow() ? "post" : "post, detached"); }

    std::vector<std::string>& mLog;
};

// Wants the keyboard focus itself, so that it can be the leaf of the focus when a control that is
// no node sits inside it.
class FocusableContainer : public OS_ViewContainer {
    bool UI_WantsKeyboardFocus() const override { return true; }
};

// Has a sizing frame, a fixed answer to live resizing, and a list of the layouts it went through.
class ResizableWindow : public TestWindow {
public:
    ResizableWindow() : TestWindow(kDefaultFrame, WS_OVERLAPPEDWINDOW) {}

    // Caps the width at 200 and sets the height to 100 whatever was asked: 400 x 400 becomes 200 x
    // 100, and a width of 150 would stay.
    Point32 UI_HandleConstrainDuringLiveResize(Point32 size) override { return {std::min(size.x, 200L), 100}; }

    std::vector<RectF> sizes;

private:
    // One entry for each call, so an empty list proves that no layout took place.
    void UI_SizeChanged(const RectF& bounds) override { sizes.push_back(bounds); }
};

TEST_F(NativeWindow, IsFoundByHandlePointAndIDButOnlyOnItsThread)
{
    const HWND handle = mWindow->GetPlatformWindow();
    mWindow->UI_SetNodeID("main");
    mWindow->Add<OS_ViewContainer>({0, 0, 10, 10})->UI_SetNodeID("nested");

    EXPECT_EQ(OS_Window::UI_GetWindow(handle), mWindow.get());
    EXPECT_EQ(OS_Window::GetWindowFromMouse({200, 200}), mWindow.get());
    EXPECT_EQ(OS_Window::UI_FindWindowFromID("main"), mWindow);
    // A nested container has a native window and an ID too, but the search by ID must not return
    // it.
    EXPECT_FALSE(OS_Window::UI_FindWindowFromID("nested"));
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(handle));
    EXPECT_FALSE(OS_Window::UI_IsOSWindowType(GetDesktopWindow()));
    // The handle is valid on the second thread as well, yet the lookup there must answer null.
    // Joining at once keeps the window alive during the check.
    std::jthread([handle] { EXPECT_EQ(OS_Window::UI_GetWindow(handle), nullptr); }).join();

    const auto second = MakeRef<TestWindow>();
    int visits = 0;
    // The callback returns false on its first call, as 1 < 1 fails. With two windows alive, a
    // count of 1 shows that false ends the enumeration.
    OS_Window::UI_EnumerateAllWindows([&](OS_Window*) { return ++visits < 1; });
    EXPECT_EQ(visits, 1);
}

TEST_F(NativeWindow, IsFoundByHandleOnlyWhileLinkedToIt)
{
    // A window that outlives its node.
    OS_WindowPtr outlived = MakeRef<TestWindow>();
    const HWND kept = outlived->GetPlatformWindow();
    // After this call the node's end leaves the native window standing, so the test has to destroy
    // the window itself.
    outlived->DetachPlatformWindowPreDelete();
    outlived.reset();
    EXPECT_EQ(OS_Window::UI_GetWindow(kept), nullptr);
    DestroyWindow(kept);

    // An adopted window, let go of, linked again, and destroyed under its node.
    const auto adopter = MakeRef<OS_Window>();
    const HWND adopted = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD, 0, 0, 10, 10, mWindow->GetPlatformWindow(),
                                         nullptr, nullptr, nullptr);
    adopter->UI_AttachWindow(adopted);
    EXPECT_EQ(OS_Window::UI_GetWindow(adopted), adopter.get());
    // Detaching hands the handle back and leaves the window alive, which is why it can be linked
    // again below.
    EXPECT_EQ(adopter->UI_DetachOSWindow(), adopted);
    EXPECT_EQ(OS_Window::UI_GetWindow(adopted), nullptr);
    adopter->UI_AttachOSWindow(adopted);
    EXPECT_EQ(OS_Window::UI_GetWindow(adopted), adopter.get());
    // Destroyed behind the node's back: the node must drop its handle, or it would go on using a
    // dead one.
    DestroyWindow(adopted);
    EXPECT_EQ(adopter->GetPlatformWindow(), nullptr);
    EXPECT_EQ(OS_Window::UI_GetWindow(adopted), nullptr);
}

/// A class whose procedure counts the window's last messages, as a class that keeps data for each window frees it.
class EndCountingClass {
public:
    // The class stays registered, so a second construction finds the name taken and goes on with
    // the first registration. What each construction does renew is the counts.
    EndCountingClass()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.lpszClassName = kName;
        RegisterClassW(&windowClass);
        sDestroys = sLastMessages = 0;
    }

    HWND Make(HWND parent) const
    {
        return CreateWindowExW(0, kName, nullptr, WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    }

    // Static because a window procedure is a plain function with no object to count in.
    static inline int sDestroys = 0, sLastMessages = 0;

private:
    static constexpr wchar_t kName[] = L"OS_WindowTest.EndCounting";

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Each comparison adds 1 for its own message and 0 for others.
        sDestroys += message == WM_DESTROY;
        sLastMessages += message == WM_NCDESTROY;
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// Whichever side goes first, the adopted window's own class must get WM_NCDESTROY exactly once,
// since a class commonly frees its data for the window there.
TEST_F(NativeWindow, AnAdoptedWindowsClassSeesItsEndHoweverItGoes)
{
    const struct {
        const char* name;
        bool byNode;
        int destroys; ///< The node hears WM_DESTROY itself when the window goes first.
    } cases[] = {{"destroyed by its node", true, 1}, {"destroyed under its node", false, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each case, so the counts start from zero.
        const EndCountingClass windowClass;
        auto adopter = MakeRef<OS_Window>();
        const HWND adopted = windowClass.Make(mWindow->GetPlatformWindow());
        adopter->UI_AttachWindow(adopted);
        adopter->UI_AttachWindow(adopted); // adopting twice keeps the class's own procedure
        if (test.byNode)
            adopter.reset();
        else
            DestroyWindow(adopted);
        EXPECT_FALSE(IsWindow(adopted));
        EXPECT_EQ(EndCountingClass::sDestroys, test.destroys);
        EXPECT_EQ(EndCountingClass::sLastMessages, 1);
    }
}

TEST_F(NativeWindow, CloseHooksRunOnlyWhenTheNativeWindowGoesFirst)
{
    std::vector<std::string> log;
    // The temporary node dies at the end of this statement and takes its window along. The handle
    // is kept only to ask whether it still exists.
    const HWND handle = MakeRef<ClosingWindow>(log)->GetPlatformWindow();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_THAT(log, IsEmpty());

    const auto window = MakeRef<ClosingWindow>(log);
    // The node outlives its window here, so both hooks run: the first with the handle still in
    // place, the second after it is gone.
    Send(*window, WM_CLOSE);
    EXPECT_THAT(log, ElementsAre("during", "post, detached"));

    // A node whose window has closed must still bear these calls. They change nothing: it stays
    // hidden and its rectangle stays empty.
    window->UI_Show(true);
    window->UI_SetLocalRect({0, 0, 10, 10});
    EXPECT_FALSE(window->UI_IsShown());
    EXPECT_EQ(window->UI_GetLocalRect(), Rect32());
}

TEST_F(NativeWindow, ItsContainerDecidesOnClosing)
{
    std::vector<std::string> log;
    const auto parent = MakeRef<ClosingWindow>(log);
    const HWND child = parent->Add<OS_ViewContainer>({0, 0, 10, 10})->GetPlatformWindow();

    // The parent refuses, so the message ends without destroying the window.
    SendMessageW(child, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(child));

    parent->allowsClose = true;
    SendMessageW(child, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(child));
    // The close must also take the node out of the parent's children, not only destroy its window.
    EXPECT_EQ(parent->ChildSize(), 0u);
}

TEST_F(NativeWindow, CannotBeCreatedWithoutANode)
{
    // The last argument, the creation parameter, is null. Creation has to fail, or a window of
    // this class would exist with no node behind it.
    EXPECT_EQ(CreateWindowExW(0, OS_Window::kClassName, L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(NativeWindow, AnAdoptedEightBitWindowKeepsItsText)
{
    // Registering and creating through the A functions makes this an eight-bit window, whose
    // procedure expects char text.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "Eight bits";
    RegisterClassA(&windowClass);
    const HWND handle =
        CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);

    const auto node = MakeRef<OS_Window>();
    node->UI_AttachWindow(handle);
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(handle));
    node->UI_SetTitle(L"Title");
    wchar_t title[16]{};
    // Reads the text the system has stored, without asking the window's procedure. Wide text taken
    // for eight-bit text would end at the zero byte after the first letter and leave just "T".
    InternalGetWindowText(handle, title, std::size(title));
    EXPECT_STREQ(title, L"Title");
}

TEST_F(NativeWindow, TheClientFunctionReplacesDefaultHandling)
{
    // The result 42 can come only from this function, as default handling answers WM_USER with 0.
    mWindow->UI_SetClientOSEventFunc([](OS_Event* event) { event->SetResult(event->GetMsg() == WM_USER ? 42 : 0); });
    EXPECT_EQ(Send(*mWindow, WM_USER), 42);
}

TEST_F(NativeWindow, OpacityMakesItLayered)
{
    const auto isSeeThrough = [&] {
        return mWindow->UI_GetWindowExStyleFlags().TestAll(WS_EX_LAYERED | WS_EX_TRANSPARENT);
    };
    // Values outside 0 to 1 must leave the window as it was. NaN needs its own case because it
    // compares false with both limits.
    for (const float ignored : {1.5f, -0.1f, std::nanf("")}) {
        mWindow->UI_SetOpacity(ignored);
        EXPECT_FALSE(isSeeThrough());
    }

    mWindow->UI_SetOpacityAndTransparentColorKey(0.5f, {1, 0, 0, 1});
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(mWindow->GetPlatformWindow(), &key, &alpha, &flags);
    EXPECT_TRUE(isSeeThrough());
    // An opacity of 0.5 is 127.5 of 255 and arrives as 128. Both flags must be set, for the colour
    // key and the alpha together.
    EXPECT_EQ(std::tuple(key, alpha, flags), std::tuple(kRedPixel, 128, DWORD{LWA_COLORKEY | LWA_ALPHA}));

    // Full opacity takes the layered style away again, even though a colour key was set along with
    // the earlier opacity.
    mWindow->UI_SetOpacity(1);
    EXPECT_FALSE(mWindow->UI_GetWindowExStyleFlags().Test(WS_EX_LAYERED | WS_EX_TRANSPARENT));
}

TEST_F(NativeWindow, TheStructureRectEndsMaximisationAndMayExceedTheScreen)
{
    const auto window = MakeRef<ResizableWindow>();
    // Starts maximised, so that setting the rectangle has to restore the window first.
    ShowWindow(window->GetPlatformWindow(), SW_MAXIMIZE);
    window->UI_SetGlobalStructureRect({50, 60, 300, 200});
    EXPECT_FALSE(IsZoomed(window->GetPlatformWindow()));
    EXPECT_EQ(window->UI_GetGlobalStructureRect(), Rect32(50, 60, 300, 200));
    // The structure rectangle includes the frame, so the client area does not begin at (50, 60).
    // Both ways of asking for its origin must agree.
    EXPECT_EQ(window->UI_LocalToGlobal(Point32()), window->UI_GetLocalRect(/*inParent=*/true).Origin());

    // 500 pixels wider than the system's default limit for a window's size, which would cut the
    // rectangle unless the window lifts that limit.
    const Rect32 wide(0, 0, GetSystemMetrics(SM_CXMAXTRACK) + 500, 200);
    window->UI_SetGlobalStructureRect(wide);
    EXPECT_EQ(window->UI_GetGlobalStructureRect(), wide);
}

TEST_F(NativeWindow, RestoringToTheOldSizeCausesNoLayout)
{
    const auto window = MakeRef<ResizableWindow>();
    window->UI_SetGlobalStructureRect({50, 60, 300, 200});
    EXPECT_THAT(window->sizes, ElementsAre(window->UI_GetLocalRectF()));

    // Forgets the first layout, so that what follows is counted alone.
    window->sizes.clear();
    Send(*window, WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(window->UI_IsMinimized());
    mWindow->UI_SetLocalRect({0, 0, 50, 50});
    window->UI_Minimize(false);
    EXPECT_FALSE(window->UI_IsMinimized());
    EXPECT_THAT(window->sizes, IsEmpty());

    // Sent by hand: minimising adds no entry, and restoring to 70 x 80 adds one because the size
    // differs from the old one.
    Send(*window, WM_SIZE, SIZE_MINIMIZED);
    Send(*window, WM_SIZE, SIZE_RESTORED, Pack({70, 80}));
    EXPECT_THAT(window->sizes, ElementsAre(RectF(0, 0, 70, 80)));
}

TEST_F(NativeWindow, ALiveResizeIsConstrainedAtTheDraggedEdges)
{
    const auto window = MakeRef<ResizableWindow>();
    // WM_SIZING carries the frame by pointer and the window corrects it in place, so the local
    // rectangle holds the answer afterwards. Each drag starts from a 400 x 400 frame.
    const auto drag = [&](WPARAM edge) {
        RECT frame{100, 100, 500, 500};
        Send(*window, WM_SIZING, edge, reinterpret_cast<LPARAM>(&frame));
        return Rect32::FromEdges(frame.left, frame.top, frame.right, frame.bottom);
    };
    EXPECT_EQ(drag(WMSZ_BOTTOMRIGHT), Rect32(100, 100, 200, 100));
    // The edges that are not dragged stay put: right and bottom remain at 500, so the origin
    // becomes 500 - 200 = 300 and 500 - 100 = 400.
    EXPECT_EQ(drag(WMSZ_TOPLEFT), Rect32(300, 400, 200, 100));
    EXPECT_EQ(drag(WMSZ_TOPRIGHT), Rect32(100, 400, 200, 100));

    window->UI_SetLiveResizeConstrainsClientArea(true);
    // The constraint now applies to the client area, so the frame comes out larger than 200 x 100
    // by the window's chrome.
    EXPECT_EQ(drag(WMSZ_RIGHT).Size(), Point32(200, 100) + window->UI_GetWindowChromeSize());

    Send(*window, WM_ENTERSIZEMOVE);
    EXPECT_TRUE(mManager.IsUserResizing());
    Send(*window, WM_EXITSIZEMOVE);
    EXPECT_FALSE(mManager.IsUserResizing());
}

TEST_F(NativeWindow, RunsNodeTimersUntilTheyAreRemoved)
{
    const auto view = mWindow->Add({0, 0, 10, 10});
    int ticks = 0;
    // Returns true for the first two ticks and false for the third, which ends the timer.
    view->UI_InstallTimerNotifyFunction(MakeSharedFunction<bool(long)>([&](long) { return ++ticks < 3; }));
    view->UI_InstallTimer(0.01f, 1);
    ASSERT_TRUE(PumpUntil([&] { return ticks == 3; }));

    // Pumping clears a tick that may already be queued. The sleep then lasts longer than the 10 ms
    // interval without dispatching, so a native timer still running would leave a WM_TIMER for the
    // peek to find.
    PumpFor(Milliseconds(20));
    Sleep(40);
    MSG tick;
    EXPECT_FALSE(PeekMessageW(&tick, mWindow->GetPlatformWindow(), WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(NativeWindow, WithoutAHandleItStartsNoThreadTimer)
{
    const auto node = MakeRef<OS_Window>();
    // Without a handle, a plain SetTimer call would create a timer of the thread, belonging to no
    // window.
    node->UI_InstallTimer(0.01f, 1);
    Sleep(40);
    MSG tick;
    // The handle -1 makes PeekMessage look only at messages of the thread that belong to no
    // window, where such a timer's ticks would arrive.
    EXPECT_FALSE(PeekMessageW(&tick, reinterpret_cast<HWND>(-1), WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(NativeWindow, TheFocusFollowsTheSystemsAndComesBack)
{
    const auto view = mWindow->Add<ProbeView>({0, 0, 10, 10});
    view->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    EXPECT_EQ(GetFocus(), mWindow->GetPlatformWindow());

    // Losing the application's activation takes the focus from the view, and regaining it must
    // give it back to the same view.
    Send(*mWindow, WM_ACTIVATEAPP, FALSE);
    EXPECT_FALSE(mManager.IsApplicationFrontmost());
    EXPECT_FALSE(view->UI_HasKeyboardFocus());
    Send(*mWindow, WM_ACTIVATEAPP, TRUE);
    EXPECT_TRUE(view->UI_HasKeyboardFocus());

    // Activating the window must not move the focus from the view up to the window itself.
    Send(*mWindow, WM_ACTIVATE, WA_ACTIVE);
    EXPECT_TRUE(view->UI_HasKeyboardFocus(/*leafOnly=*/true));

    SetFocus(nullptr);
    EXPECT_FALSE(view->UI_HasKeyboardFocus());
}

TEST_F(NativeWindow, TheFocusMovesBetweenWindowsAndIntoNestedOnes)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    const auto nested = mWindow->Add<OS_ViewContainer>({50, 50, 50, 50});
    const std::pair<UI_NodePtr, OS_WindowPtr> stops[] = {
        {mWindow->Add<ProbeView>({0, 0, 10, 10}), mWindow},
        {other->Add<ProbeView>({0, 0, 10, 10}), other},
        {AddChild<ProbeView>(*nested, {0, 0, 10, 10}), nested},
    };
    // Ends on the other top-level window, so that the click below has to bring the focus back
    // across windows.
    for (const std::size_t stop : {0, 1, 2, 0, 2, 1}) {
        const auto& [view, window] = stops[stop];
        view->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        PumpUntilSettled();
        EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), view.get()) << stop;
        // The nested container has a native window of its own, so the system's focus must be there
        // and not on the window around it.
        EXPECT_EQ(GetFocus(), window->GetPlatformWindow()) << stop;
    }

    // Hits the main window outside its child views, as real system input.
    InputDriver(*mWindow, InputRoute::System).Click(*mWindow, {300, 200});
    EXPECT_EQ(GetActiveWindow(), mWindow->GetPlatformWindow());
    EXPECT_FALSE(other->UI_HasKeyboardFocus());
}

TEST_F(NativeWindow, AForeignEditControlsFocusCountsForTheWindowAroundIt)
{
    const auto holder = mWindow->Add<FocusableContainer>({0, 0, 100, 50});
    const HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, holder->GetPlatformWindow(),
                                      nullptr, nullptr, nullptr);
    SetFocus(edit);
    // The edit control is no node, so the nearest node around it counts as the leaf that has the
    // focus.
    EXPECT_TRUE(holder->UI_HasKeyboardFocus(/*leafOnly=*/true));
    // The container must not pull the system's focus to itself, or the control could not be typed
    // in.
    EXPECT_EQ(GetFocus(), edit);

    SetFocus(nullptr);
    EXPECT_FALSE(holder->UI_HasKeyboardFocus());
}

TEST_F(NativeWindow, SuspendedMouseActivationEatsClicksOnOtherWindows)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 50, 50));
    // Sends what the system sends before a click activates a window: the top-level window, the hit
    // area and the mouse message.
    const auto clickOn = [](const OS_Window& window) {
        return Send(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window.GetPlatformWindow()),
                    MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    };
    EXPECT_EQ(clickOn(*mWindow), MA_ACTIVATE);

    const auto suspending = MakeRef<TestWindow>(Rect32(600, 100, 50, 50));
    // In force until the end of the test, on behalf of the third window.
    const UI_NodeManager::SuspendOSMouseActivates suspended(&mManager, suspending->GetPlatformWindow());
    SetForegroundWindow(other->GetPlatformWindow());
    // This window is already in the foreground, and the answer is neither to activate nor to eat
    // the click.
    EXPECT_EQ(clickOn(*other), 0);
    EXPECT_EQ(clickOn(*mWindow), MA_NOACTIVATEANDEAT);
    EXPECT_EQ(GetForegroundWindow(), other->GetPlatformWindow());

    // With the application in the background the click is still eaten, but now the suspending
    // window is brought to the foreground.
    mManager.SetApplicationFrontmost(false);
    EXPECT_EQ(clickOn(*mWindow), MA_NOACTIVATEANDEAT);
    EXPECT_EQ(GetForegroundWindow(), suspending->GetPlatformWindow());
}

TEST_F(NativeWindow, AsksItsNodesForTheCursorUnlessAnotherWindowIsModal)
{
    std::vector<PointF> asked;
    const auto view = mWindow->Add({10, 10, 50, 50});
    // The pointer is placed and the messages pumped before the function is installed, so the real
    // move is not recorded. The client area starts at (100, 100) and the view at (10, 10) in it,
    // so the view is asked about (5, 7).
    SetCursorPos(115, 117);
    PumpMessages();
    view->UI_SetCustomDoCursorFunction(MakeSharedFunction<bool(UI_Node*, const PointF&, ModKeys, bool&)>(
        [&](UI_Node*, const PointF& point, ModKeys, bool& useResult) {
            asked.push_back(point);
            // Sets the out parameter and returns true in one go.
            return useResult = true;
        }));
    const auto ask = [&] {
        Send(*mWindow, WM_SETCURSOR, reinterpret_cast<WPARAM>(mWindow->GetPlatformWindow()), HTCLIENT);
    };

    ask();
    EXPECT_THAT(asked, ElementsAre(PointF(5, 7)));

    const auto dialog = MakeRef<OS_Window>();
    // While the dialog is modal, the same message must not reach the view's function, so the count
    // stays at 1.
    const UI_NodeManager::SetModalWindow modal(&mManager, dialog.get());
    ask();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(NativeWindow, MenuCommandsReachTheRecorder)
{
    // Static so that the hook's lambda can reach it without a capture.
    static std::vector<unsigned long> sCommands;
    const ScValue hook(GetRecorderHooks().menuCommand, [](OS_Window*, unsigned long id) { sCommands.push_back(id); });
    Send(*mWindow, WM_COMMAND, MAKEWPARAM(7, 0));
    // A high word other than 0 marks a control's notification rather than a menu choice, so 8 must
    // not be recorded.
    Send(*mWindow, WM_COMMAND, MAKEWPARAM(8, EN_CHANGE));
    // The exchange also empties the static list, so running the test again starts clean.
    EXPECT_THAT(std::exchange(sCommands, {}), ElementsAre(7));
}

TEST_F(NativeWindow, APopupShowsWithoutActivatingAndPaintsItsNodes)
{
    const auto popup = MakeRef<OS_PopupWindow>(mManager.GetOSDrawSupplier());
    EXPECT_FALSE(popup->UI_IsShown());
    EXPECT_TRUE(GetClassLongW(popup->GetPlatformWindow(), GCL_STYLE) & CS_DROPSHADOW);
    EXPECT_FALSE(GetClassLongW(mWindow->GetPlatformWindow(), GCL_STYLE) & CS_DROPSHADOW)
        << "the shadow is the popups' alone";
    EXPECT_TRUE(OS_Window::UI_IsOSWindowType(popup->GetPlatformWindow()));

    bool drawn = false;
    // The view is kept alive by the popup's tree; `drawn` is set only if painting reaches the
    // child.
    AddChild<ProbeView>(*popup, {0, 0, 20, 20})->onDraw = [&] { drawn = true; };
    popup->UI_SetLocalRectF({600.4f, 100.5f, 50, 50});
    popup->UI_Show(true);
    // Paints at once instead of waiting for the message loop.
    popup->UI_UpdateNow();
    EXPECT_TRUE(drawn);
    // Fractions are rounded to the nearest pixel, a half upwards: 600.4 gives 600 and 100.5 gives
    // 101.
    EXPECT_EQ(popup->UI_GetGlobalStructureRect(), Rect32(600, 101, 50, 50));
    EXPECT_EQ(GetActiveWindow(), mWindow->GetPlatformWindow());

    // Showing left the main window active, but an explicit request must still activate the popup.
    popup->UI_Activate();
    EXPECT_EQ(GetActiveWindow(), popup->GetPlatformWindow());
}

} // namespace
} // namespace qelui::ui::window_tests
