#include "InputTest.h"

#include <qelui/ui/input/GestureCapture.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/TouchCapture.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <thread>

namespace qelui::ui::input_test {
namespace {

using TouchState = TouchEvent::TouchState;

/// Logs the life of a capture as "name.step".
template <class Base>
class Logged : public Base {
public:
    template <class... Args>
    Logged(Log& log, const char* name, Args&&... args) : Base(std::forward<Args>(args)...), mLog(log), mName(name)
    {}

    std::function<void()> onEvent = [] {};
    bool goesOn = false;
    bool ignoresKeys = false;
    bool claimsTicks = false;

    void Cancel() override
    {
        Note("cancel");
        Base::Cancel();
    }

protected:
    void End() override { Note("end"); }
    bool ShouldIgnoreKeyboardEvents() override { return ignoresKeys; }
    bool DoKeyboardEvent(const KeyboardEvent& event) override { return event.IsActionKeyDown() && Saw("key"); }
    bool DoTimerNotify(long) override { return Note("tick"), claimsTicks; }

    void Note(const std::string& step) { mLog.Add(mName, '.', step); }
    bool Saw(const std::string& step)
    {
        Note(step);
        onEvent();
        return goesOn;
    }

private:
    Log& mLog;
    const char* mName;
};

class Drag : public Logged<InputCapture> {
public:
    using InputCapture::GetPreviousMouseEvent;
    using Logged::Logged;

    bool DoMouseEvent(const MouseEvent& event) override
    {
        return !event.IsAction(Action::Hover) && Saw((event.IsRelease() ? "up" : "at") + At(event.GetPosition()));
    }
};

class Gesture : public Logged<GestureCapture> {
public:
    using Logged::Logged;
    bool DoGesture(const MouseEvent& event) override { return Saw("at" + At(event.GetPosition())); }
};

class Finger : public Logged<TouchCapture> {
public:
    using Logged::Logged;
    bool DoTouchEvent(const MultiTouchEvent& event) override
    {
        std::string points = "at";
        for (const TouchEvent& touch : event.GetCountedTouches())
            points += At(touch.GetTouchPosition());
        Saw(points);
        return true;
    }
};

class CaptureTest : public InputTest {
protected:
    CaptureTest()
    {
        mView.onMouse = LogPresses("view");
        mView.onKey = LogKeyDowns("view.key");
        Focus(mView);
    }

    static MouseEvent Event(Action action, MouseButton button = MouseButton::Left)
    {
        return {action, button, 1, {60, 70}};
    }
    bool Send(Action action, MouseButton button = MouseButton::Left)
    {
        return mWindow->UI_DispatchMouseEvent(Event(action, button));
    }

    /// A finger at a point of the window.
    TouchEvent Touch(int id, TouchState state, PointF point) const
    {
        return {mWindow->UI_LocalToGlobalF(point), id, state};
    }
    static MultiTouchEvent Touches(const std::vector<TouchEvent>& touches)
    {
        return {touches, static_cast<int>(touches.size()), {}, {}};
    }

    boost::intrusive_ptr<Drag> BeginDrag(const char* name, UI_Node* node)
    {
        auto capture = MakeRef<Drag>(mLog, name, node, Event(Action::ButtonDown));
        mManager.BeginInputCapture(capture);
        return capture;
    }

    boost::intrusive_ptr<Gesture> BeginGesture(const char* name, UI_Node* node)
    {
        auto capture = MakeRef<Gesture>(mLog, name, node, Event(Action::GestureBegin));
        mManager.BeginGestureCapture(capture);
        return capture;
    }

    boost::intrusive_ptr<Finger> BeginTouch(const char* name, UI_Node* node, int id)
    {
        auto capture = MakeRef<Finger>(mLog, name, node, Touches({}), id);
        mManager.BeginTouchCapture(capture);
        return capture;
    }

    bool TipsEnabled() { return mManager.GetToolTipManager()->GetTipsEnabled(); }
    static int CursorShowCount()
    {
        ShowCursor(TRUE);
        return ShowCursor(FALSE);
    }

    Probe& mView = AddFocusable(*mWindow, "view", {50, 50, 100, 100});
};

TEST_F(CaptureTest, ARealDragFollowsThePointerOutOfTheWindowUntilItsButtonIsReleased)
{
    testing::InputDriver user(*mWindow, testing::InputRoute::System);
    mView.onMouse = [&](UI_Node*, const MouseEvent& event) { return event.IsPress() && BeginDrag("drag", &mView); };
    user.MoveTo(mView);
    user.Press();
    EXPECT_FALSE(TipsEnabled());

    user.MoveTo(mView, {400, -70});
    EXPECT_TRUE(mLog.Take().ends_with("drag.at(400,-70)"));
    user.Press(MouseButton::Right);
    user.Release(MouseButton::Right);
    EXPECT_TRUE(mManager.HasCapture());

    user.Release();
    EXPECT_TRUE(mLog.Take().ends_with("drag.up(400,-70) drag.end"));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(mManager.GetCaptureView(), nullptr);
    EXPECT_TRUE(TipsEnabled());
}

TEST_F(CaptureTest, KeysGoOnlyToTheCaptureAndAnUnhandledEscapeCancelsIt)
{
    const auto drag = BeginDrag("drag", &mView);
    drag->ignoresKeys = true;
    mInput.PressKey(Key::Escape);
    EXPECT_EQ(mLog.Take(), "view.key");

    drag->ignoresKeys = false;
    drag->goesOn = true;
    mInput.PressKey(Key::Escape);
    drag->goesOn = false;
    mInput.PressKey(Key::A);
    EXPECT_EQ(mLog.Take(), "drag.key drag.key");

    EXPECT_TRUE(mInput.PressKey(Key::Escape));
    EXPECT_EQ(mLog.Take(), "drag.key drag.cancel drag.end");
}

TEST_F(CaptureTest, HoverIsNotAPreviousEventAndACancelledCaptureIsPassedBy)
{
    const auto drag = BeginDrag("drag", &mView);
    Send(Action::Move);
    Send(Action::Hover);
    EXPECT_TRUE(drag->GetPreviousMouseEvent().IsAction(Action::Move));

    drag->Cancel();
    Send(Action::ButtonDown);
    EXPECT_EQ(mLog.Take(), "drag.at(10,20) drag.cancel view>view(10,20)");
    EXPECT_TRUE(mManager.HasCapture());
}

TEST_F(CaptureTest, APressEndsAWheelCaptureAndReachesTheNodeUnderThePointer)
{
    const auto wheel = MakeRef<Drag>(mLog, "wheel", &mView, Event(Action::Wheel, MouseButton::None));
    mManager.BeginInputCapture(wheel);
    Send(Action::Wheel);
    Send(Action::ButtonUp); // of a button held before the turn
    EXPECT_EQ(mLog.Take(), "wheel.at(10,20) wheel.up(10,20)");
    EXPECT_TRUE(mManager.HasInputCapture());

    Send(Action::ButtonDown);
    EXPECT_EQ(mLog.Take(), "wheel.at(10,20) wheel.end view>view(10,20)");
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_EQ(GetCapture(), nullptr);

    // A drag keeps its presses.
    BeginDrag("drag", &mView);
    Send(Action::ButtonDown, MouseButton::Right);
    EXPECT_EQ(mLog.Take(), "drag.at(10,20)");
    EXPECT_TRUE(mManager.HasInputCapture());
}

TEST_F(CaptureTest, AWheelTurnAtWhichItsCaptureEndsByItselfGoesOnToTheNodeUnderThePointer)
{
    mView.onMouse = [](UI_Node* target, const MouseEvent& event) {
        if (event.IsAction(Action::Wheel))
            mLog.Add("view>", NameOf(target), At(event.GetPosition()));
        return true;
    };
    struct Case {
        const char* name;
        bool ends, cancels;
        const char* heard;
    };
    const Case cases[] = {
        {"kept", false, false, "wheel.at(10,20)"},
        {"ended", true, false, "wheel.at(10,20) wheel.end view>view(10,20)"},
        {"cancelled", true, true, "wheel.at(10,20) wheel.cancel wheel.end"},
    };
    for (const Case& c : cases) {
        const auto wheel = MakeRef<Drag>(mLog, "wheel", &mView, Event(Action::Wheel, MouseButton::None));
        mManager.BeginInputCapture(wheel);
        wheel->onEvent = [this, c] {
            if (c.ends)
                mManager.EndInputCapture(c.cancels);
        };
        EXPECT_TRUE(Send(Action::Wheel)) << c.name;
        EXPECT_EQ(mLog.Take(), c.heard) << c.name;
        mManager.EndInputCapture(/*cancel=*/false);
        mLog.Take();
    }

    // Other events stay the capture's, also when it ends at them.
    BeginDrag("drag", &mView)->onEvent = [this] { mManager.EndInputCapture(false); };
    Send(Action::ButtonDown, MouseButton::Right);
    EXPECT_EQ(mLog.Take(), "drag.at(10,20) drag.end");
}

TEST_F(CaptureTest, ACaptureThatAHookBeginsSurvivesTheEndOfTheOldOne)
{
    BeginDrag("first", &mView)->onEvent = [&] {
        BeginDrag("second", &mView)->onEvent = [&] { BeginDrag("third", &mView); };
    };
    Send(Action::ButtonUp);
    EXPECT_EQ(mLog.Take(), "first.up(10,20) first.cancel first.end");
    mInput.KeyDown(Key::Escape);
    EXPECT_EQ(mLog.Take(), "second.key second.cancel second.end");
    EXPECT_EQ(mManager.GetCaptureView(), mWindow.get());
    EXPECT_EQ(GetCapture(), mWindow->GetPlatformWindow());
    mManager.EndInputCapture(/*cancel=*/false);
    mLog.Take();

    BeginGesture("pan", &mView)->onEvent = [&] { BeginGesture("zoom", &mView); };
    Send(Action::Pan);
    EXPECT_EQ(mLog.Take(), "pan.at(10,20) pan.cancel pan.end");
    EXPECT_EQ(mManager.GetCaptureView(), mWindow.get());
}

TEST_F(CaptureTest, CapturesOfOneWindowRunSideBySideUntilAnotherWindowTakesOver)
{
    const auto other = MakeRef<testing::TestWindow>(Rect32{520, 100, 100, 100});
    BeginGesture("pan", &mView);
    BeginTouch("finger", &mView, 1);
    BeginDrag("drag", &mView);
    EXPECT_EQ(mLog.Take(), "");

    BeginGesture("other", other.get());
    EXPECT_EQ(mLog.Take(), "drag.cancel drag.end finger.cancel finger.end pan.cancel pan.end");

    Send(Action::Move);
    EXPECT_TRUE(mManager.HasCapture());
    Send(Action::ButtonDown);
    EXPECT_EQ(mLog.Take(), "other.end view>view(10,20)");
}

TEST_F(CaptureTest, TheWindowLetsGoOfTheMouseWhenTheNodeWasRemovedDuringTheDrag)
{
    BeginDrag("drag", &mView);
    Remove(mView);
    Send(Action::ButtonUp);
    EXPECT_FALSE(mManager.HasCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CaptureTest, ACaptureWithoutANodeGetsEventsUnconverted)
{
    BeginDrag("drag", nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(mInput.PressKey(Key::Escape));
    Send(Action::ButtonUp);
    EXPECT_EQ(mLog.Take(), "drag.up(60,70) drag.end");
}

TEST_F(CaptureTest, AGestureCaptureTakesOnlyGestureStepsAndEndsWhenItRefusesOne)
{
    const auto pan = BeginGesture("pan", &mView);
    pan->goesOn = true;
    EXPECT_FALSE(Send(Action::GestureBegin) || Send(Action::Move));
    EXPECT_TRUE(Send(Action::GestureEnd));
    EXPECT_TRUE(pan->GetPreviousGesture().IsAction(Action::GestureEnd));
    pan->goesOn = false;
    EXPECT_TRUE(Send(Action::Wheel));
    EXPECT_EQ(mLog.Take(), "pan.at(10,20) pan.at(10,20) pan.end");

    BeginGesture("zoom", &mView);
    mInput.PressKey(Key::Escape);
    EXPECT_EQ(mLog.Take(), "zoom.key zoom.cancel zoom.end");
}

TEST_F(CaptureTest, CapturedFingersArriveTogetherAndFreeOnesAlone)
{
    mView.onMouse = [](UI_Node*, const MouseEvent& event) {
        const auto* touches = dynamic_cast<const MultiTouchEvent*>(&event);
        return touches &&
               (mLog.Add("free", touches->GetTouchEvent().at(0).GetTouchID(), At(event.GetPosition())), true);
    };
    const int cursorCount = CursorShowCount();
    BeginTouch("one", &mView, 1);
    BeginTouch("two", &mView, 2);

    UI_Node::UI_DispatchTouchEvent(
        Touches({Touch(3, TouchState::TouchDown, {53, 53}), Touch(2, TouchState::TouchMove, {52, 52}),
                 Touch(1, TouchState::TouchMove, {1, 1})}));
    EXPECT_EQ(mLog.Take(), "two.at(2,2)(-49,-49) free3(3,3)");

    UI_Node::UI_DispatchTouchEvent(
        Touches({Touch(1, TouchState::TouchUp, {51, 51}), Touch(2, TouchState::TouchUp, {52, 52})}));
    EXPECT_EQ(mLog.Take(), "one.at(1,1)(2,2) one.end two.end");
    EXPECT_EQ(CursorShowCount(), cursorCount);
    EXPECT_TRUE(TipsEnabled());

    BeginTouch("nodeless", nullptr, 4);
    UI_Node::UI_DispatchTouchEvent(Touches({Touch(4, TouchState::TouchUp, {54, 54})}));
    EXPECT_EQ(mLog.Take(), "nodeless.end free4(4,4)");
    EXPECT_FALSE(mWindow->UI_DispatchMouseEvent(Touches({})));
}

TEST_F(CaptureTest, AFingerHasOneCaptureAndEachCaptureEndsOnce)
{
    const auto first = BeginTouch("first", &mView, 1);
    const auto second = BeginTouch("second", &mView, 1);
    mManager.EndTouchCapture(first, /*cancel=*/true);
    EXPECT_EQ(mLog.Take(), "first.cancel first.end");
    EXPECT_EQ(mManager.GetTouchCaptureForID(1), second);

    second->onEvent = [&] { mManager.EndActiveCaptures(/*cancel=*/false); };
    UI_Node::UI_DispatchTouchEvent(Touches({Touch(1, TouchState::TouchUp, {51, 51})}));
    EXPECT_EQ(mLog.Take(), "second.at(1,1) second.end");

    BeginTouch("cancelled", &mView, 1)->Cancel();
    EXPECT_FALSE(mManager.HasTouchCapture());
    UI_Node::UI_DispatchTouchEvent(Touches({Touch(1, TouchState::TouchUp, {51, 51})}));
    EXPECT_EQ(mLog.Take(), "cancelled.cancel cancelled.end");
}

TEST_F(CaptureTest, TouchesFromAnotherThreadAreDistributedOnTheMainThread)
{
    BeginTouch("finger", &mView, 1);
    const MultiTouchEvent lift = Touches({Touch(1, TouchState::TouchUp, {51, 51})});
    std::thread([&] { UI_Node::UI_DispatchTouchEvent(lift); }).join();
    EXPECT_EQ(mLog.Take(), "");
    EXPECT_TRUE(testing::PumpUntil([&] { return !mManager.HasCapture(); }));
    EXPECT_EQ(mLog.Take(), "finger.at(1,1) finger.end");
}

TEST_F(CaptureTest, ActiveCapturesSeeTheTicksOfTheirNodeFirst)
{
    int ticks = 0;
    mView.UI_InstallTimerNotifyFunction(MakeSharedFunction<bool(long)>([&](long) {
        ++ticks;
        return false;
    }));
    BeginDrag("drag", &mView);
    const auto finger = BeginTouch("one", &mView, 1);
    finger->claimsTicks = true;
    BeginTouch("two", &mView, 2);
    mView.UI_InstallTimer(0.01f, 1);

    std::string calls;
    ASSERT_TRUE(testing::PumpUntil([&] { return !(calls += mLog.Take()).empty(); }));
    EXPECT_TRUE(calls.starts_with("drag.tick one.tick two.tick")) << calls;
    EXPECT_EQ(ticks, 0);
    finger->Cancel();
    EXPECT_TRUE(testing::PumpUntil([&] { return ticks == 1; }));
}

} // namespace
} // namespace qelui::ui::input_test
