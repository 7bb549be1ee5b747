#include "dlls/wacommt/FakeTablet.h"
#include "touch/TouchSystem.h"
#include "window/MessageParameters.h"
#include "window/PostedTouches.h"
#include "window/ProbeView.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/touch/TouchInputManager.h>

#include <atomic>
#include <memory>
#include <set>

namespace qelui::ui::window_tests {
namespace {

using Action = MouseEvent::Action;
using Interfaces = TouchInputManager::Interfaces;
using State = TouchEvent::TouchState;
using Touch = std::tuple<int, State, PointF>;

/// Stands in for the system's touch screen.
struct FakeScreen {
    bool present = false;
    bool refusesWindows = false;
    std::set<HWND> windows;
    std::vector<TOUCHINPUT> inputs;
    GESTUREINFO gesture{};
    int closedHandles = 0;
} sScreen;

TouchSystem MakeFakeSystem()
{
    TouchSystem system;
    system.getSystemMetrics = [](int) { return sScreen.present ? NID_READY | NID_INTEGRATED_TOUCH : NID_READY; };
    system.isTouchWindow = [](HWND window, PULONG) -> BOOL { return sScreen.windows.contains(window); };
    system.registerTouchWindow = [](HWND window, ULONG) -> BOOL {
        return !sScreen.refusesWindows && sScreen.windows.insert(window).second;
    };
    system.unregisterTouchWindow = [](HWND window) -> BOOL { return sScreen.windows.erase(window) > 0; };
    system.getTouchInputInfo = [](HTOUCHINPUT, UINT count, PTOUCHINPUT inputs, int) -> BOOL {
        return count == sScreen.inputs.size() && std::ranges::copy(sScreen.inputs, inputs).out;
    };
    system.getGestureInfo = [](HGESTUREINFO, PGESTUREINFO gesture) -> BOOL {
        *gesture = sScreen.gesture;
        return TRUE;
    };
    system.closeTouchInputHandle = [](HTOUCHINPUT) -> BOOL { return ++sScreen.closedHandles; };
    system.closeGestureInfoHandle = [](HGESTUREINFO) -> BOOL { return ++sScreen.closedHandles; };
    return system;
}

FakeTablet& LoadFakeTablet()
{
    const FARPROC get = GetProcAddress(LoadLibraryW(L"wacommt.dll"), "GetFakeTablet");
    Require(get);
    return *reinterpret_cast<FakeTablet* (*)()>(reinterpret_cast<void*>(get))();
}

class TouchDevices : public WindowTest {
protected:
    static constexpr int kDevice = 7;

    TouchDevices()
    {
        sScreen = {};
        mTablet = {};
        mView->onMouse = [this](const MouseEvent& event) {
            if (const auto* multiTouch = dynamic_cast<const MultiTouchEvent*>(&event))
                std::ranges::copy(multiTouch->GetCountedTouches(), std::back_inserter(mTouches));
        };
    }
    ~TouchDevices() override
    {
        Manager().ShutDown();
        mTablet = {};
    }

    static TouchInputManager& Manager() { return TouchInputManager::GetInstance(); }
    Interfaces Register(Interfaces request) { return Manager().RegisterTouch(mWindow->GetPlatformWindow(), request); }

    /// Waits for so many touches, and answers all that have come.
    std::vector<Touch> TakeTouches(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return mTouches.size() >= count; }));
        PumpMessages();
        std::vector<Touch> touches;
        for (const TouchEvent& touch : std::exchange(mTouches, {}))
            touches.emplace_back(touch.GetTouchID(), touch.GetTouchState(), touch.GetTouchPosition());
        return touches;
    }

    /// Pumps meanwhile, as finding the window under a point may need this thread.
    static void RunOnOtherThread(const std::function<void()>& function)
    {
        std::atomic<bool> done = false;
        const std::jthread thread([&] {
            function();
            done = true;
        });
        ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    }

    /// Reports the packet from the driver's thread, and waits until the main thread has handled what that queued: a
    /// call that the same thread queues after it runs after it. Waiting for the thread's queue to look idle would not
    /// do, as calls from other threads wait for the main thread's pace.
    void SendPacket(const std::vector<TabletFinger>& fingers)
    {
        const TabletPacket packet{.fingerCount = static_cast<int>(fingers.size()), .fingers = fingers.data()};
        const auto handled = std::make_shared<std::atomic<bool>>(false);
        RunOnOtherThread([&] {
            mTablet.callbacks.at(kDevice)(&packet, nullptr);
            qelcore::threads::AsyncCallFromMainThread([handled] { *handled = true; });
        });
        ASSERT_TRUE(PumpUntil([&] { return handled->load(); }));
    }

    /// Leaves the event in the queue.
    void PostTouchFromOtherThread()
    {
        const MultiTouchEvent event({TouchEvent({110, 120}, 1, State::TouchDown)}, 1, {}, {110, 120});
        std::jthread([&] { OS_Window::DispatchTouchEventToNode(event, mView); }).join();
    }

    ScValue<TouchSystem> mSystem{GetTouchSystem(), MakeFakeSystem()};
    FakeTablet& mTablet = LoadFakeTablet();
    boost::intrusive_ptr<ProbeView> mView = mWindow->Add<ProbeView>({0, 0, 400, 300});
    std::vector<TouchEvent> mTouches;
};

TEST_F(TouchDevices, TouchMessagesBecomeTouches)
{
    sScreen.inputs = {
        {.x = 12'325, .y = 16'750, .dwID = 4, .dwFlags = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE | TOUCHEVENTF_PRIMARY},
        {.x = 20'000, .y = 20'000, .dwID = 5, .dwFlags = TOUCHEVENTF_UP | TOUCHEVENTF_PALM},
        {.x = 30'000, .y = 30'000, .dwID = 6},
    };
    Send(*mWindow, WM_TOUCH, 3);
    ASSERT_EQ(mTouches.size(), 3u);
    EXPECT_TRUE(mTouches[0].IsPrimaryTouch() && !mTouches[0].IsPalm());
    EXPECT_TRUE(mTouches[1].IsPalm() && !mTouches[1].IsPrimaryTouch());
    EXPECT_THAT(TakeTouches(3),
                ElementsAre(Touch(4, State::TouchDown, {23.25f, 67.5f}), Touch(5, State::TouchUp, {100, 100}),
                            Touch(6, State::TouchUp, {200, 200})));
    EXPECT_EQ(sScreen.closedHandles, 1);

    Send(*mWindow, WM_TOUCH, 2); // Cannot be read.
    EXPECT_THAT(mTouches, IsEmpty());
    EXPECT_EQ(sScreen.closedHandles, 1);
}

TEST_F(TouchDevices, GesturesBecomeMouseEvents)
{
    const struct {
        DWORD id;
        ULONGLONG argument;
        Action action;
        Point32 deltas;
        float rotation = 0, magnification = 0;
    } cases[] = {
        {GID_BEGIN, 9, Action::GestureBegin, {15, 25}}, {GID_PAN, 9, Action::Pan, {15, 25}},
        {GID_ZOOM, 0x10005, Action::Magnify, {}, 0, 5}, {GID_ROTATE, 49151, Action::Rotate, {}, 89.9986f},
        {GID_END, 9, Action::GestureEnd, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.id);
        sScreen.gesture = {.dwID = each.id, .ptsLocation = {115, 125}, .ullArguments = each.argument};
        Send(*mWindow, WM_GESTURE);
        const MouseEvent& event = mView->mouseEvents.back();
        EXPECT_EQ(event.GetAction(), each.action);
        EXPECT_EQ(event.GetPosition(), PointF(15, 25));
        EXPECT_EQ(Point32(event.GetMouseWheelDeltaX(), event.GetMouseWheelDelta()), each.deltas);
        EXPECT_NEAR(event.GetRotationDegrees(), each.rotation, 0.001);
        EXPECT_EQ(event.GetMagnificationAmount(), each.magnification);
    }
    EXPECT_EQ(sScreen.closedHandles, 5);

    mView->takesEvents = false;
    Send(*mWindow, WM_GESTURE);
    EXPECT_EQ(sScreen.closedHandles, 5);
}

TEST_F(TouchDevices, FlicksBecomeSwipes)
{
    using enum MouseEvent::SwipeDirection;
    std::vector<MouseEvent::SwipeDirection> directions;
    for (WPARAM direction = 0; direction < 8; ++direction)
        Send(*mWindow, kTabletFlickMessage, 0x11F | direction << 5, Pack({115, 125}));
    for (const MouseEvent& event : mView->MouseEvents(Action::Swipe))
        directions.push_back(event.GetSwipeDirection());
    EXPECT_THAT(directions,
                ElementsAre(SwipeRight, SwipeRight, SwipeUp, SwipeRight, SwipeLeft, SwipeRight, SwipeDown, SwipeRight));
}

TEST_F(TouchDevices, ATouchFromAnotherThreadArrivesOnceAndForgedOnesNever)
{
    PostTouchFromOtherThread();
    EXPECT_THAT(mTouches, IsEmpty());
    MSG posted;
    ASSERT_TRUE(PeekMessageW(&posted, nullptr, kPostedTouchMessage, kPostedTouchMessage, PM_NOREMOVE));
    for (const WPARAM forged : {posted.wParam, WPARAM{0}, WPARAM{0xBAD}})
        PostMessageW(posted.hwnd, kPostedTouchMessage, forged, 0);
    EXPECT_THAT(TakeTouches(1), ElementsAre(Touch(1, State::TouchDown, {10, 20})));
}

TEST_F(TouchDevices, APostedTouchIsFreedWhenItsDispatchRaisesOrItsWindowGoes)
{
    mView->onMouse = [](const MouseEvent&) { throw std::runtime_error("in touch"); };
    PostTouchFromOtherThread();
    PumpMessages();
    EXPECT_THAT(mErrors.TakeTexts(), ElementsAre("in touch"));

    PostTouchFromOtherThread();
    EXPECT_EQ(CountPostedTouchEvents(), 1u);
    DestroyWindow(mWindow->GetPlatformWindow());
    PostTouchFromOtherThread();
    EXPECT_EQ(CountPostedTouchEvents(), 0u);
}

TEST_F(TouchDevices, ATouchWithoutANodeGoesToTheEnabledWindowUnderIt)
{
    const auto touchAt = [](const PointF& point, UI_NodePtr node = nullptr) {
        const MultiTouchEvent event({TouchEvent(point, 1, State::TouchDown)}, 1, {}, point);
        RunOnOtherThread([&] { OS_Window::DispatchTouchEventToNode(event, node); });
    };
    touchAt({700, 600});
    touchAt({110, 120}, MakeRef<UI_SubView>());
    touchAt({130, 140});
    EXPECT_THAT(TakeTouches(1), ElementsAre(Touch(1, State::TouchDown, {30, 40})));

    EnableWindow(mWindow->GetPlatformWindow(), FALSE);
    touchAt({130, 140});
    EXPECT_THAT(TakeTouches(0), IsEmpty());
}

TEST_F(TouchDevices, AWindowOfAnotherProcessGetsNoTouchWhateverItsProperty)
{
    constexpr POINT kBareDesktop{700, 600};
    const HWND foreign = WindowFromPoint(kBareDesktop);
    ASSERT_TRUE(SetPropW(foreign, OS_Window::kNodeProperty, reinterpret_cast<HANDLE>(0xBAD)));
    const PointF point(kBareDesktop.x, kBareDesktop.y);
    OS_Window::DispatchTouchEventToNode(MultiTouchEvent({TouchEvent(point, 1, State::TouchDown)}, 1, {}, point),
                                        nullptr);
    RemovePropW(foreign, OS_Window::kNodeProperty);
    EXPECT_EQ(CountPostedTouchEvents(), 0u);
}

TEST_F(TouchDevices, TheTabletIsPreferredAndTheSystemTakesOver)
{
    mTablet.devices = {{1, TabletDeviceType{}}};
    EXPECT_FALSE(Manager().IsInterfaceAvailable(Interfaces::Any));
    EXPECT_EQ(Register(Interfaces::Any), Interfaces::None);

    mTablet.devices[kDevice] = TabletDeviceType::OnScreen;
    sScreen.present = true;
    EXPECT_EQ(Register(Interfaces::Any), Interfaces::Wacom);
    EXPECT_THAT(mTablet.callbacks, ElementsAre(::testing::Key(kDevice)));
    EXPECT_THAT(sScreen.windows, IsEmpty());

    EXPECT_EQ(Register(Interfaces::Windows), Interfaces::Windows);
    EXPECT_THAT(mTablet.callbacks, IsEmpty());
    EXPECT_TRUE(Manager().DeRegisterTouch(mWindow->GetPlatformWindow()));
    EXPECT_THAT(sScreen.windows, IsEmpty());

    Register(Interfaces::Wacom);
    Manager().ShutDown();
    EXPECT_THAT(mTablet.callbacks, IsEmpty());

    mTablet.initializeResult = 1;
    EXPECT_FALSE(Manager().IsInterfaceAvailable(Interfaces::Wacom));
    EXPECT_EQ(Register(Interfaces::Any), Interfaces::Windows);
}

TEST_F(TouchDevices, EveryWindowIsRegisteredWithTheSystemOrToldThatItWasNot)
{
    sScreen.present = true;
    const auto second = MakeRef<TestWindow>(), third = MakeRef<TestWindow>();
    Register(Interfaces::Windows);
    EXPECT_EQ(Manager().RegisterTouch(second->GetPlatformWindow(), Interfaces::Windows), Interfaces::Windows);
    EXPECT_EQ(sScreen.windows.size(), 2u);

    sScreen.refusesWindows = true;
    EXPECT_EQ(Manager().RegisterTouch(third->GetPlatformWindow(), Interfaces::Windows), Interfaces::None);
    EXPECT_EQ(Manager().GetActiveInterface(), Interfaces::Windows);
}

TEST_F(TouchDevices, ARestlessOrNegativeDeviceCountIsHarmless)
{
    mTablet.devices = {{kDevice, TabletDeviceType::OnScreen}};
    mTablet.distortCount = [extra = 0](int count) mutable { return count + extra++; };
    EXPECT_TRUE(Manager().IsInterfaceAvailable(Interfaces::Wacom));
    mTablet.distortCount = [](int) { return -5; };
    EXPECT_FALSE(Manager().IsInterfaceAvailable(Interfaces::Wacom));
}

TEST_F(TouchDevices, TheTabletsFingersAreMadeConsistent)
{
    using enum TabletFingerState;
    const auto finger = [](int id, float x, TabletFingerState state) {
        return TabletFinger{.id = id, .x = 100 + x, .y = 150, .state = state};
    };
    mTablet.devices = {{kDevice, TabletDeviceType::OnScreen}};
    Register(Interfaces::Wacom);

    SendPacket({finger(5, 10, Down), finger(7, 20, Hold), finger(8, 30, Up), finger(9, 40, None)});
    EXPECT_THAT(TakeTouches(2),
                ElementsAre(Touch(5, State::TouchDown, {10, 50}), Touch(7, State::TouchDown, {20, 50})));

    SendPacket({finger(7, 25, Hold), finger(7, 99, Down)});
    EXPECT_THAT(TakeTouches(2), ElementsAre(Touch(7, State::TouchMove, {25, 50}), Touch(5, State::TouchUp, {10, 50})));

    SendPacket({});
    EXPECT_THAT(TakeTouches(1), ElementsAre(Touch(7, State::TouchUp, {25, 50})));
}

} // namespace
} // namespace qelui::ui::window_tests
