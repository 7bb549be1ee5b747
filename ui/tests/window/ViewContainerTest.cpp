/*
 * Checks how views backed by native child windows are placed, shown, painted, moved between
 * parents and destroyed. The ViewContainer tests add containers straight to the test window, while
 * the HostedControl fixture nests a control in an adapter's own container, inside a panel of that
 * window. Most expectations compare the node's answer with what Win32 says about the same handle,
 * so both sides have to agree. Reference counts matter throughout: a control lives on after its
 * adapter while something else still holds it. A thread hook records where windows stand as they
 * are destroyed, and the last test follows the current OpenGL context.
 */
#include "window/ProbeView.h"

#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/WindowCount.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/window/OS_OpenGLView.h>
#include <qelui/ui/window/OS_PopupViewContainer.h>
#include <qelui/ui/window/OS_TopLevelViewContainer.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <map>

namespace qelui::ui::window_tests {
namespace {

using ViewContainer = WindowTest;

TEST_F(ViewContainer, BecomesAChildWindowOverTheWholePixelsOfItsRect)
{
    // The fractional rectangle grows outwards to whole pixels: the left edge 10.5 goes down to 10
    // and the right edge 110.7 up to 111, which makes 101 wide; the bottom 70.25 goes up to 71,
    // which makes 51 high.
    const auto container = mWindow->Add<OS_ViewContainer>({10.5f, 20.25f, 100.2f, 50});
    EXPECT_EQ(GetParent(container->GetPlatformWindow()), mWindow->GetPlatformWindow());
    EXPECT_EQ(container->UI_GetWindowStyleFlags() & (WS_CHILD | WS_POPUP), Flags<unsigned long>(WS_CHILD));
    EXPECT_EQ(container->UI_GetLocalRect(/*inParent=*/true), Rect32(10, 20, 101, 51));
    EXPECT_EQ(container->UI_LocalToGlobal(Point32()), Point32(110, 120));

    // At screen position (90, 380) the container sticks out on the left and at the bottom of a
    // client area that starts at (100, 100) and is 300 high, so 40 by 20 pixels of its 50 by 50
    // are left.
    container->UI_SetLocalRect({-10, 280, 50, 50});
    EXPECT_EQ(UI_GetGlobalVisibleRect(container.get()), Rect32(100, 380, 40, 20));
    container->UI_SetLocalRect({500, 0, 50, 50});
    EXPECT_EQ(UI_GetGlobalVisibleRect(container.get()), Rect32());
}

TEST_F(ViewContainer, IsHiddenBetweenParentsAndComesBackAsItWas)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    // Both states are tried, because removal hides the window in either case, and the state from
    // before must be remembered apart from that.
    for (const bool shown : {true, false}) {
        const auto container = mWindow->Add<OS_ViewContainer>({10, 20, 30, 40});
        container->UI_Show(shown);
        mWindow->ChildRemove(container);
        EXPECT_FALSE(container->UI_IsShown());
        EXPECT_EQ(UI_GetGlobalVisibleRect(container.get()), Rect32());
        // GetParent names the desktop only for a window that still has the child style; a
        // top-level window would give its owner or null. The container thus stays a child window
        // while it has no parent node.
        EXPECT_EQ(GetParent(container->GetPlatformWindow()), GetDesktopWindow()) << "a child window of no window";

        other->ChildPushBack(container);
        EXPECT_EQ(GetParent(container->GetPlatformWindow()), other->GetPlatformWindow());
        EXPECT_EQ(container->UI_IsShown(), shown);
        EXPECT_EQ(container->UI_GetGlobalStructureRect(), Rect32(530, 120, 30, 40));
    }
}

TEST_F(ViewContainer, PaintsAndTakesRealInput)
{
    for (const bool doubleBuffered : {false, true}) {
        const auto container = mWindow->Add<OS_ViewContainer>({10, 10, 50, 50}, doubleBuffered);
        // The view covers 30 to 50 of the window in both directions, being 20 inside a container
        // that is itself at 10, so the pixel (35, 35) read below lies in it.
        const auto view = AddChild<ProbeView>(*container, {20, 20, 20, 20});
        InputDriver(*mWindow, InputRoute::System).Click(*view, {3, 4});
        EXPECT_EQ(mWindow->ReadPixel({35, 35}), kRedPixel);
        // Stops the test here if the click did not arrive, since back() on an empty list is
        // undefined.
        ASSERT_EQ(view->MouseEvents(MouseEvent::Action::ButtonDown).size(), 1u);
        EXPECT_EQ(view->mouseEvents.back().GetPosition(), PointF(3, 4));

        mWindow->ChildRemove(container);
        // The window has to repaint what the container covered, or the red of the probe would
        // stay.
        EXPECT_EQ(mWindow->ReadPixel({35, 35}), kWhitePixel);
    }
}

TEST_F(ViewContainer, ThePopupKindPaintsTheThemesBackground)
{
    const auto container = mWindow->Add<OS_PopupViewContainer>({10, 10, 50, 50});
    AddChild<ProbeView>(*container, {20, 20, 20, 20});
    PumpMessages();
    // The pixel (15, 15) lies in the container but outside the view, which begins at 30, so it
    // shows what the container itself paints.
    EXPECT_EQ(mWindow->ReadPixel({15, 15}), utility::QELtoWIN(GetColor(kColorBackground)));
    EXPECT_EQ(mWindow->ReadPixel({35, 35}), kRedPixel);
}

// Visibility is asked of the native window here and not of the nodes between: hiding the panel
// changes nothing in the answer, hiding the window does.
TEST_F(ViewContainer, TheTopLevelKindIsVisibleWhenItsNativeWindowIs)
{
    const auto panel = mWindow->Add({0, 0, 100, 100});
    const auto container = AddChild<OS_TopLevelViewContainer>(*panel, {0, 0, 50, 50});
    panel->UI_Show(false);
    EXPECT_TRUE(container->UI_AreAllParentsVisible());
    mWindow->UI_Show(false);
    EXPECT_FALSE(container->UI_AreAllParentsVisible());
}

TEST_F(ViewContainer, HidingCancelsItsDrag)
{
    const auto container = mWindow->Add<OS_ViewContainer>({10, 10, 50, 50});
    // The drag belongs to a view inside the container, so hiding an ancestor of the captured view
    // must be enough to cancel it.
    const auto capture = MakeRef<InputCapture>(AddChild(*container, {0, 0, 20, 20}),
                                               MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {}));
    mManager.BeginInputCapture(capture);
    container->UI_Show(false);
    EXPECT_TRUE(capture->HasBeenCancelled());
    EXPECT_FALSE(mManager.HasCapture());
}

// Counts the requests to change its window's position, size or order. The system sends
// WM_WINDOWPOSCHANGING before it applies a change, so a request that changes nothing can be
// counted too.
class NativeControl : public OS_ViewContainer {
public:
    int moves = 0;

private:
    void UI_HandleOSEvent(OS_Event* event) override
    {
        moves += event->GetMsg() == WM_WINDOWPOSCHANGING;
        // The base class still handles every message, so that counting does not alter how the
        // control behaves.
        OS_ViewContainer::UI_HandleOSEvent(event);
    }
};

// Holds the chain window, panel, adapter, the adapter's container, control. The members are
// initialized in that order of need, with the window coming from the base class, and the
// constructor body then links them.
class HostedControl : public WindowTest {
protected:
    HostedControl()
    {
        mAdapter->GetOSViewContainer()->ChildPushBack(mControl);
        mControl->UI_Show(true);
        mAdapter->UI_SetLocalRectF({10.5f, 20.5f, 100, 30});
        mAdapter->UI_Show(true);
        // The adapter joins the panel last, so the placing and showing done before must take
        // effect once there is a window to stand in.
        mPanel->ChildPushBack(mAdapter);
    }

    /// In the test window's coordinates.
    Rect32 RectOf(const OS_Window& window) const
    {
        // Measured from whatever window mWindow holds at the time, so it stays right after a test
        // replaces that window.
        return mWindow->UI_GlobalToLocal(window.UI_GetGlobalStructureRect());
    }
    // IsWindowVisible also asks the native ancestors, so a shown control in a hidden container
    // counts as not visible.
    bool IsControlVisible() const { return IsWindowVisible(mControl->GetPlatformWindow()); }

    UI_SubViewPtr mPanel = mWindow->Add({0, 0, 150, 100});
    UI_OSSubViewAdapterPtr mAdapter = MakeRef<UI_OSSubViewAdapter>();
    // This reference keeps the control alive when the adapter and its container go.
    boost::intrusive_ptr<NativeControl> mControl = MakeRef<NativeControl>();
};

TEST_F(HostedControl, TakesTheWholePixelsInsideItsViewAndFollowsIt)
{
    EXPECT_TRUE(IsControlVisible());
    // The view spans 10.5 to 110.5 across and 20.5 to 50.5 down. The whole pixels inside it run
    // from 11 to 110 and from 21 to 50, hence 99 by 29; a plain container would round outwards
    // instead.
    EXPECT_EQ(RectOf(*mControl), Rect32(11, 21, 99, 29));
    mPanel->UI_SetLocalRect({40, 50, 150, 100});
    EXPECT_EQ(RectOf(*mControl), Rect32(51, 71, 99, 29));
    EXPECT_EQ(mControl->UI_LocalToGlobalF(PointF()), PointF(151, 171));
}

TEST_F(HostedControl, IsNotScaledWithItsAncestors)
{
    mPanel->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    // The adapter takes the opposite scale on itself, so that 2 times 0.5 leaves the control at
    // one unit per pixel. Its area still grows: 10.5, 20.5, 100 and 30 become 21, 41, 200 and 60.
    EXPECT_EQ(mAdapter->UI_GetMatrix(), ScaleMatrixF::Scaling(0.5f, 0.5f));
    EXPECT_EQ(RectOf(*mControl), Rect32(21, 41, 200, 60));
    // The mapping to the screen must not keep any of the ancestors' scale, or the mapped rectangle
    // would differ from the native one.
    EXPECT_EQ(mControl->UI_LocalToGlobal(mControl->UI_GetLocalRect()), mControl->UI_GetGlobalStructureRect());
}

TEST_F(HostedControl, IsCutByItsAncestorsWithoutMoving)
{
    mPanel->UI_SetLocalRect({40, 50, 150, 100});
    mAdapter->UI_SetLocalRect({100, -10, 100, 30});
    // The adapter covers 140 to 240 across and 40 to 70 down, the panel 40 to 190 and 50 to 150.
    // The container shrinks to what they share, while the control keeps its full size and starts
    // 10 pixels above the container.
    EXPECT_EQ(RectOf(*mAdapter->GetOSViewContainer()), Rect32(140, 50, 50, 20));
    EXPECT_EQ(RectOf(*mControl), Rect32(140, 40, 100, 30));

    // Counting starts anew after the placing above. A transform notification with nothing changed
    // must not even ask the system to move the control, hence a count of requests and not a
    // comparison of rectangles.
    mControl->moves = 0;
    mPanel->UI_DispatchNodeChange(UI_Node::NodeChange::Transform);
    EXPECT_EQ(mControl->moves, 0);

    mAdapter->UI_SetLocalRect({200, 0, 100, 30});
    EXPECT_TRUE(RectOf(*mAdapter->GetOSViewContainer()).IsEmpty());
}

// The adapter starts at 200 in a panel 150 wide, so none of it shows. The rectangles are compared
// in their parents' coordinates, which must not depend on where the window stands on the screen.
TEST_F(HostedControl, ThatNothingShowsOfKeepsItsPlaceWhereverTheWindowStands)
{
    mPanel->UI_SetLocalRect({40, 50, 150, 100});
    mAdapter->UI_SetLocalRect({200, 0, 100, 30});
    EXPECT_EQ(RectOf(*mControl), Rect32(240, 50, 100, 30));

    const auto hostedRects = [&] {
        return std::array{mAdapter->ChildGet(0)->UI_GetLocalRectF(/*inParent=*/true),
                          mAdapter->GetOSViewContainer()->UI_GetLocalRectF(/*inParent=*/true),
                          mControl->UI_GetLocalRectF(/*inParent=*/true)};
    };
    const auto before = hostedRects();
    Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    frame.x += 200;
    mWindow->UI_SetGlobalStructureRect(frame);
    // Makes the hosted windows work out their places again now that the window has moved by 200; a
    // place taken from screen coordinates would come out shifted.
    mPanel->UI_DispatchNodeChange(UI_Node::NodeChange::Transform);
    EXPECT_EQ(hostedRects(), before);
}

TEST_F(HostedControl, ShowsOnlyWhileItsAncestorsDoAndMovesBetweenWindows)
{
    mPanel->UI_Show(false);
    EXPECT_FALSE(IsControlVisible());
    mPanel->UI_Show(true);
    EXPECT_TRUE(IsControlVisible());

    // The panel is taken out before its window is replaced, and the fixture's reference keeps it
    // and everything in it for the new one.
    mWindow->ChildRemove(mPanel);
    EXPECT_FALSE(IsControlVisible());
    mWindow = MakeRef<TestWindow>(Rect32(520, 100, 200, 200));
    mWindow->ChildPushBack(mPanel);
    EXPECT_TRUE(IsControlVisible());
    EXPECT_EQ(RectOf(*mControl), Rect32(11, 21, 99, 29));
}

TEST_F(HostedControl, ThatIsKeptOutlivesItsAdapterAndComesBackAsItWas)
{
    for (const bool shown : {true, false}) {
        mControl->UI_Show(shown);
        const HWND container = mAdapter->GetOSViewContainer()->GetPlatformWindow();
        HWND dropped = nullptr;
        {
            // The sibling's local reference ends with this block, which leaves the container as
            // its only holder; that sets it apart from mControl, which the fixture holds as well.
            const auto sibling = AddChild<NativeControl>(*mAdapter->GetOSViewContainer(), {0, 0, 10, 10});
            dropped = sibling->GetPlatformWindow();
        }
        // Counted before the removal, so that the one window more afterwards is the kept control,
        // now directly under the desktop.
        const int topLevelWindows = CountThreadWindows();

        // The exchange puts a fresh adapter into the member and hands over the old one as a
        // temporary. That reference ends with this statement, and the old adapter's container is
        // destroyed with it.
        mPanel->ChildRemove(std::exchange(mAdapter, MakeRef<UI_OSSubViewAdapter>()));
        EXPECT_FALSE(IsWindow(container));
        EXPECT_FALSE(IsWindow(dropped)) << "a control that nobody keeps goes with its adapter";
        const HWND kept = mControl->GetPlatformWindow();
        ASSERT_TRUE(IsWindow(kept));
        EXPECT_FALSE(mControl->UI_IsShown());
        EXPECT_EQ(GetParent(kept), GetDesktopWindow());
        EXPECT_EQ(CountThreadWindows(), topLevelWindows + 1) << "only the kept control stands apart";

        mAdapter->GetOSViewContainer()->ChildPushBack(mControl);
        mAdapter->UI_SetLocalRectF({10.5f, 20.5f, 100, 30});
        mAdapter->UI_Show(true);
        mPanel->ChildPushBack(mAdapter);
        // The same handle must return: the control is moved into the new adapter's container and
        // not created again.
        EXPECT_EQ(mControl->GetPlatformWindow(), kept);
        EXPECT_EQ(IsControlVisible(), shown);
        EXPECT_EQ(RectOf(*mControl), Rect32(11, 21, 99, 29));
    }
}

/// Notes, for each window destroyed while it lives, the top-level window that it stood in as it was destroyed.
class DestructionWatch {
public:
    // The hook sees messages sent to windows of this thread before their window procedures do. The
    // map is cleared because handles can be used again by the system, and an old entry could
    // answer for a new window.
    DestructionWatch() : mHook(SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, GetCurrentThreadId()))
    {
        sRoots.clear();
    }
    ~DestructionWatch() { UnhookWindowsHookEx(mHook); }
    // A copy would remove the same hook a second time.
    DestructionWatch(const DestructionWatch&) = delete;
    DestructionWatch& operator=(const DestructionWatch&) = delete;

    /// Null for a window that has not been destroyed.
    HWND RootAtDestruction(HWND window) const
    {
        const auto found = sRoots.find(window);
        return found == sRoots.end() ? nullptr : found->second;
    }

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // At WM_DESTROY the window is still in its tree. One that was moved under the desktop
        // beforehand would give itself as its root, which tells a window destroyed in place from
        // one detached first.
        if (code == HC_ACTION && message->message == WM_DESTROY)
            sRoots[message->hwnd] = GetAncestor(message->hwnd, GA_ROOT);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because a hook procedure gets no pointer of its own from the caller; two watches at a
    // time would share it.
    static inline std::map<HWND, HWND> sRoots;
    HHOOK mHook;
};

/// A panel that hands each child that leaves it to a hook, while the child still lives.
class NotifyingPanel : public UI_SubView {
public:
    std::function<void(const UI_NodePtr&)> removed;

private:
    void ChildRemoved(UI_NodePtr child) override
    {
        // The base class finishes its own work on the removal first, so the hook may keep the
        // child or add it elsewhere. An empty hook is skipped, since calling it would throw.
        UI_SubView::ChildRemoved(child);
        if (removed)
            removed(child);
    }
};

// Runs each way of removal against what becomes of the adapter. With no holder left, its windows
// must be destroyed inside the old window; if a notification keeps it or adds it to another
// window, the same native windows must survive, even the foreign one inside the control.
TEST_F(WindowTest, AWindowThatLeavesInARemovalDiesWhereItStandsOrLeavesOnceTheRemovalIsDone)
{
    enum class Removal { PanelChildren, UnheldChild, WindowChildren };
    enum class Fate { Dies, KeptByANotification, AddedElsewhere };
    struct Case {
        const char* what;
        Removal removal;
        Fate fate;
    };
    constexpr Case kCases[]{
        {"dies with the panel's children", Removal::PanelChildren, Fate::Dies},
        {"dies as a child that nobody else holds", Removal::UnheldChild, Fate::Dies},
        {"dies with the panel, with the window's children", Removal::WindowChildren, Fate::Dies},
        {"is kept by a notification of the panel's children's removal", Removal::PanelChildren,
         Fate::KeptByANotification},
        {"is kept by a notification of its removal", Removal::UnheldChild, Fate::KeptByANotification},
        {"is added to another window as the panel's children leave", Removal::PanelChildren, Fate::AddedElsewhere},
        {"is added to another window as it leaves", Removal::UnheldChild, Fate::AddedElsewhere},
    };
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 200, 200));
    for (const Case& each : kCases) {
        SCOPED_TRACE(each.what);
        auto panel = mWindow->Add<NotifyingPanel>({0, 0, 150, 100});
        auto adapter = MakeRef<UI_OSSubViewAdapter>();
        const HWND container = adapter->GetOSViewContainer()->GetPlatformWindow();
        // The returned reference is dropped at once, so the control's life hangs on the container
        // alone.
        const HWND control = AddChild<NativeControl>(*adapter->GetOSViewContainer(), {})->GetPlatformWindow();
        adapter->UI_SetLocalRectF({10, 20, 100, 30});
        adapter->UI_Show(true);
        panel->ChildPushBack(adapter);
        // A window of no node, inside the control.
        const HWND foreign =
            CreateWindowW(L"STATIC", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, control, nullptr, nullptr, nullptr);
        ASSERT_TRUE(IsWindowVisible(container) && IsWindowVisible(foreign));

        UI_NodePtr kept;
        // Runs in the middle of the removal, when it can still change the outcome: storing the
        // child adds a reference, and pushing it elsewhere gives it a new parent before the old
        // one is done.
        panel->removed = [&](const UI_NodePtr& child) {
            if (each.fate == Fate::KeptByANotification)
                kept = child;
            else if (each.fate == Fate::AddedElsewhere)
                other->ChildPushBack(child);
        };
        // Set up after the windows are made and renewed for each case, so it records the
        // destructions of this removal.
        const DestructionWatch watch;
        if (each.removal == Removal::PanelChildren) {
            // Gives up the test's own reference first, or the adapter would outlive the removal.
            adapter = nullptr;
            panel->DeleteChildren();
        } else if (each.removal == Removal::UnheldChild) {
            panel->ChildRemove(std::exchange(adapter, nullptr));
        } else {
            adapter = nullptr;
            panel = nullptr;
            mWindow->DeleteChildren();
        }

        if (each.fate == Fate::Dies) {
            for (const HWND window : {container, control, foreign})
                EXPECT_EQ(watch.RootAtDestruction(window), mWindow->GetPlatformWindow()) << "destroyed where it stood";
            continue;
        }
        for (const HWND window : {container, control, foreign})
            EXPECT_TRUE(IsWindow(window));
        if (each.fate == Fate::KeptByANotification) {
            EXPECT_FALSE(IsWindowVisible(container));
            EXPECT_EQ(GetParent(container), GetDesktopWindow());
            panel->ChildPushBack(kept);
        } else {
            EXPECT_TRUE(IsWindowVisible(foreign));
            EXPECT_EQ(GetParent(container), other->GetPlatformWindow());
            // The adapter goes from one window to the panel without being removed first. It is
            // child 0 because the other window has no children between cases.
            panel->ChildPushBack(other->ChildGet(0));
        }
        EXPECT_TRUE(IsWindowVisible(foreign)) << "back in the panel";
        EXPECT_EQ(GetParent(container), mWindow->GetPlatformWindow());
        mWindow->ChildRemove(panel);
    }
}

// The opposite order to the fixture's: the adapter already stands in the window when the control
// is added with an empty rectangle, and the control must still take the adapter's size.
TEST_F(HostedControl, MayJoinAnAdapterThatIsInAWindowAlready)
{
    const auto adapter = AddChild<UI_OSSubViewAdapter>(*mPanel, {0, 0, 10, 10});
    const auto control = AddChild<NativeControl>(*adapter->GetOSViewContainer(), {});
    adapter->UI_SetLocalRect({20, 60, 50, 20});
    EXPECT_TRUE(IsChild(mWindow->GetPlatformWindow(), control->GetPlatformWindow()));
    EXPECT_EQ(RectOf(*control), Rect32(20, 60, 50, 20));
}

class RedOpenGLView : public OS_OpenGLView {
public:
    mutable std::vector<COLORREF> frames;
    bool raises = false;

private:
    void DrawOpenGL() const override
    {
        // Raised before any OpenGL call, so a failed frame adds nothing to the list.
        if (raises)
            throw std::runtime_error("in frame");
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        GLubyte pixel[4]{};
        // Reads the pixel back while the view's context is current, which shows that the clear
        // reached that context.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        frames.push_back(RGB(pixel[0], pixel[1], pixel[2]));
    }
};

// Opens the two calls around a frame to the test, so that it can keep a context current as a host
// with OpenGL drawing of its own would.
class CurrentOpenGLView : public RedOpenGLView {
public:
    using RedOpenGLView::PostDrawOpenGL;
    using RedOpenGLView::PreDrawOpenGL;
};

TEST_F(ViewContainer, AnOpenGLViewDrawsUnderEachParentAndRestoresTheContext)
{
    const auto other = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    const auto hostsOwn = other->Add<CurrentOpenGLView>({60, 60, 20, 20});
    const auto view = mWindow->Add<RedOpenGLView>({10, 10, 40, 40});
    view->UI_UpdateNow();
    EXPECT_THAT(view->frames, ElementsAre(kRedPixel));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);

    // From here on a foreign context is current, and each update of the view has to put it back;
    // before, there was none to restore.
    hostsOwn->PreDrawOpenGL();
    const HGLRC context = wglGetCurrentContext();
    ASSERT_NE(context, nullptr);
    mWindow->ChildRemove(view);
    other->ChildPushBack(view);
    view->UI_UpdateNow();
    EXPECT_THAT(view->frames, ElementsAre(kRedPixel, kRedPixel));
    EXPECT_EQ(wglGetCurrentContext(), context);

    // An exception in a frame must be reported and not passed on, and the host's context must be
    // restored on that path too.
    view->raises = true;
    view->UI_Invalidate();
    view->UI_UpdateNow();
    EXPECT_THAT(mErrors.TakeTexts(), ElementsAre("in frame"));
    EXPECT_EQ(wglGetCurrentContext(), context);
    hostsOwn->PostDrawOpenGL();
}

} // namespace
} // namespace qelui::ui::window_tests
