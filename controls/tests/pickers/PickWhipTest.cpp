/*
 * Tests the pick whip: the line drawn from a button to the pointer during a drag, the curve that
 * swings back after a failed drop, and the drag itself. A recording screen replaces the real one
 * for all whips, so drawing and waiting become lists to compare. Figures are erased by drawing
 * them a second time, which is why many checks count pairs. The early tests call the feedback
 * methods directly; the later ones run real drags, with a second thread moving the mouse while
 * this one pumps messages.
 */
#include <qelui/controls/pickers/UI_PickWhipButton.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/RealDrag.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendDataBase.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Line = PickWhipScreen::Line;
using Curve = PickWhipScreen::Curve;

/// Writes down what a whip draws and waits for, and waits for nothing. The pointer is the real one unless a test
/// puts it somewhere.
class RecordingScreen : public PickWhipScreen {
public:
    Point32 GetPointer() const override { return pointer ? *pointer : PickWhipScreen::GetPointer(); }
    void DrawLines(std::span<const Line> drawn) override { lines.insert(lines.end(), drawn.begin(), drawn.end()); }
    void DrawCurve(const Curve& curve) override { curves.push_back(curve); }
    void Wait(unsigned long milliseconds) override { waits.push_back(milliseconds); }

    /// Whether every figure was drawn an even number of times, which leaves the screen as it was.
    template <class Figure>
    static bool AllErased(const std::vector<Figure>& figures)
    {
        // True for an empty list as well, so it says something only beside a check that anything
        // was drawn.
        return std::ranges::all_of(figures,
                                   [&](const Figure& figure) { return std::ranges::count(figures, figure) % 2 == 0; });
    }

    std::optional<Point32> pointer;
    std::vector<Line> lines;
    std::vector<Curve> curves;
    std::vector<unsigned long> waits;
};

/// How often the pointer is hidden: 0 when it shows.
int CursorHideCount()
{
    // ShowCursor changes a counter and returns the new value, so it can be read only by raising it
    // and lowering it again. Hidden once, the counter is -1: the first call returns 0, count is -1
    // and the result is 1. Tests compare with the count they started from, since that need not be
    // 0.
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    return -count;
}

class PickWhipTest : public ControlTest {
protected:
    // The screen is static and shared by all whips, so the destructor has to take the recorder out
    // again before the next test.
    PickWhipTest() { UI_PickWhipBase::SetScreen(mScreen); }
    ~PickWhipTest() override { UI_PickWhipBase::SetScreen(nullptr); }

    const std::shared_ptr<RecordingScreen> mScreen = std::make_shared<RecordingScreen>();
};

/// A whip that starts where the test says, with its feedback open to the test.
class TestWhip : public UI_PickWhipBase {
public:
    PointF GetCurrentStart() const override { return start; }
    using UI_PickWhipBase::BeginFeedback;
    using UI_PickWhipBase::ContinueFeedback;
    using UI_PickWhipBase::SetFeedbackShown;
    using UI_PickWhipBase::WhipBackAnimation;

    PointF start{100, 100};
};

TEST_F(PickWhipTest, TheLineFollowsThePointerAndSuspendingTakesItAway)
{
    const int hidden = CursorHideCount();
    TestWhip whip;
    whip.BeginFeedback();
    whip.ContinueFeedback();
    EXPECT_TRUE(mScreen->lines.empty()) << "nothing before the feedback shows";

    whip.SetFeedbackShown(true);
    mScreen->pointer = Point32(100, 100);
    whip.ContinueFeedback();
    EXPECT_TRUE(mScreen->lines.empty()) << "a line of no length is not drawn";
    mScreen->pointer = Point32(150, 120);
    whip.ContinueFeedback();
    whip.ContinueFeedback();
    // The second call finds the pointer where it was. Drawing the same line again would erase it.
    EXPECT_EQ(mScreen->lines, (std::vector<Line>{{{150, 120}, {100, 100}}})) << "a pointer that stands draws nothing";
    mScreen->pointer = Point32(160, 90);
    whip.ContinueFeedback();
    // One move costs two drawings: the old line again to erase it, then the new one.
    EXPECT_EQ(mScreen->lines.size(), 3);
    EXPECT_EQ(mScreen->lines.back(), Line({160, 90}, {100, 100}));

    whip.SuspendFeedback();
    EXPECT_TRUE(RecordingScreen::AllErased(mScreen->lines));
    EXPECT_EQ(CursorHideCount(), hidden) << "a plain drag leaves the pointer as it was";
    // After a suspension, continuing draws nothing until the feedback is resumed. Otherwise this
    // pair of calls would add two more lines to the four.
    whip.ContinueFeedback();
    whip.SuspendFeedback();
    EXPECT_EQ(mScreen->lines.size(), 4);
    EXPECT_EQ(CursorHideCount(), hidden);

    // The first resume draws the line and hides the pointer; the second does neither. Hiding twice
    // would leave the pointer hidden after the single suspend below.
    whip.ResumeFeedback();
    whip.ResumeFeedback();
    EXPECT_EQ(mScreen->lines.size(), 5);
    EXPECT_EQ(CursorHideCount(), hidden + 1);
    whip.SuspendFeedback();
    EXPECT_TRUE(RecordingScreen::AllErased(mScreen->lines));
    EXPECT_EQ(CursorHideCount(), hidden);
}

TEST_F(PickWhipTest, AWhipThatGoesWhileActiveIsForgottenAndShowsThePointer)
{
    const int hidden = CursorHideCount();
    {
        // The destructor has to do both: clear the static pointer, which would otherwise dangle,
        // and show the pointer that ResumeFeedback hid.
        TestWhip whip;
        UI_PickWhipBase::SetActive(&whip);
        whip.ResumeFeedback();
        EXPECT_EQ(UI_PickWhipBase::GetActive(), &whip);
    }
    EXPECT_EQ(UI_PickWhipBase::GetActive(), nullptr);
    EXPECT_EQ(CursorHideCount(), hidden);

    {
        TestWhip whip;
        whip.ResumeFeedback();
        {
            // If the copy took over the hidden state, its destructor would show the pointer while
            // the original still counts on it being hidden.
            const TestWhip copy(whip);
        }
        EXPECT_EQ(CursorHideCount(), hidden + 1) << "a copy did not hide the pointer, so it does not show it";
    }
    EXPECT_EQ(CursorHideCount(), hidden);
}

TEST_F(PickWhipTest, TheWhipSwingsBackInTwelveFramesOrSlowlyInAHundredAndTwenty)
{
    TestWhip whip;
    whip.start = {100.7f, 100.2f};
    mScreen->pointer = Point32(300, 200);
    whip.WhipBackAnimation(/*slow=*/false);
    // Twelve frames, each drawn and erased, make 24 curves with one wait of 16 milliseconds per
    // frame.
    ASSERT_EQ(mScreen->curves.size(), 24);
    EXPECT_EQ(mScreen->waits, std::vector<unsigned long>(12, 16));
    for (std::size_t i = 0; i < mScreen->curves.size(); i += 2)
        EXPECT_EQ(mScreen->curves[i], mScreen->curves[i + 1]) << "each frame is drawn and drawn again";
    // The start (100.7, 100.2) is cut to whole pixels, not rounded, which would give 101. In the
    // first frame both inner points lie on the pointer; in the second they lie halfway along the
    // chord.
    EXPECT_EQ(mScreen->curves[0], Curve({{100, 100}, {300, 200}, {300, 200}, {300, 200}}));
    EXPECT_EQ(mScreen->curves[2], Curve({{100, 100}, {200, 150}, {200, 150}, {300, 200}})) << "still straight";

    // The free end comes back along the chord while the middle swings off it.
    long swing = 0;
    // Starts at the third frame, the first in which the free end has moved.
    for (std::size_t i = 4; i < mScreen->curves.size(); i += 2) {
        const Curve& curve = mScreen->curves[i];
        EXPECT_LT(curve[3].x, mScreen->curves[i - 2][3].x);
        // The chord runs 200 across and 100 down, so a point on it is half as far down as across,
        // in whole pixels.
        EXPECT_EQ(curve[3].y - 100, (curve[3].x - 100) / 2);
        // The inner points coincide while the whip is straight. The height between them measures
        // how far the middle has left the chord.
        swing = std::max(swing, std::abs(curve[1].y - curve[2].y));
    }
    EXPECT_GT(swing, 20);

    mScreen->curves.clear();
    mScreen->waits.clear();
    // A start that is no finite number must still give a usable pixel; NaN becomes 0. The slow run
    // doubles 120 frames to 240 curves.
    whip.start = {std::nanf(""), INFINITY};
    whip.WhipBackAnimation(/*slow=*/true);
    EXPECT_EQ(mScreen->curves.size(), 240);
    EXPECT_EQ(mScreen->waits, std::vector<unsigned long>(120, 160));
    EXPECT_EQ(mScreen->curves[0][0].x, 0);
}

TEST_F(PickWhipTest, OnlyALeftPressOnAnEnabledButtonStartsADrag)
{
    const auto button = mWindow->Add<UI_PickWhipButton>({20, 20, 16, 16});
    int started = 0;
    button->NotifyPutSendData(MakeSharedFunction<void(UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*)>(
        [&](UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*) { ++started; }));
    // Calls the handler directly, so its answer shows whether the button took the press. Neither
    // press may reach the function that fills in the data.
    const auto press = [&](MouseButton which) {
        return button->UI_DoMouseEvent(button.get(), MouseEvent(MouseEvent::Action::ButtonDown, which, 1, {8, 8}));
    };
    EXPECT_FALSE(press(MouseButton::Right));
    button->SetDisabled(true);
    EXPECT_FALSE(press(MouseButton::Left));
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(mScreen->lines.empty());
}

TEST_F(PickWhipTest, WhatAHostRaisesAtThePressLeavesNoDragBehind)
{
    const auto button = mWindow->Add<UI_PickWhipButton>({20, 20, 16, 16});
    button->NotifyPutSendData(MakeSharedFunction<void(UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*)>(
        [&](UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*) { throw std::runtime_error("no layer"); }));
    const MouseEvent press(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {8, 8});
    // The exception has to reach the caller, and on its way out the button must give up everything
    // the press set up: the active whip, the input capture and its down state.
    EXPECT_THROW(button->UI_DoMouseEvent(button.get(), press), std::runtime_error);
    EXPECT_EQ(UI_PickWhipBase::GetActive(), nullptr);
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_FALSE(button->GetDownState());
    EXPECT_FALSE(button->UI_RemoveTimer(UI_NodeManager::Get()->GetUniqueTimerID() + 1)) << "no timer was left";
}

// Dragging for real. A second thread works the mouse while the drag's own loop runs on this one.

/// Takes the text of a drop, with a copy.
class DropSpot : public UI_SubView {
public:
    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointF, datatransfer::OS_ReceiveData&, long& effect) override
    {
        effect = kDropEffectCopy;
        return true;
    }
    bool UI_HandleDragOver(PointF, datatransfer::OS_ReceiveData&, long& effect) override
    {
        // The effect is asked for again with each move over the target, so it is set here as well
        // as on entering.
        effect = kDropEffectCopy;
        return true;
    }
    bool UI_HandleDrop(PointF, datatransfer::OS_ReceiveData& data, long& effect) override
    {
        effect = kDropEffectCopy;
        return data.GetAsText(received);
    }

    UTF16String received;
};

class PickWhipDragTest : public PickWhipTest {
protected:
    PickWhipDragTest()
    {
        mTarget.RegisterWindow(mWindow.get());
        mButton->NotifyPutSendData(MakeSharedFunction<void(UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*)>(
            [this](UI_PickWhipButtonPtr button, datatransfer::OS_SendDataBase* data) {
                EXPECT_EQ(button, mButton);
                data->PutText(L"Layer 3");
                mStarted = true;
            }));
    }
    // Runs before the base class releases the window, so the drop target is taken off while its
    // window still exists.
    ~PickWhipDragTest() override { mTarget.RevokeWindow(); }

    /// Drags from the button's centre to a point of the screen, in steps, and lets go there.
    void DragTo(const Point32& end)
    {
        const Point32 start(mButton->UI_LocalToGlobalF(PointF(8, 8)));
        bool ended = false;
        {
            const RealDrag drag(start, end);
            // An empty active whip alone would not do, since that also holds before the press. The
            // button must be up, the data function must have run, and the whip must be gone again.
            ended = PumpUntil([&] { return drag.IsReleased() && mStarted && UI_PickWhipBase::GetActive() == nullptr; });
        }
        // A failure here returns from DragTo only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(ended);
    }

    bool DrewLineFrom(const Point32& point) const
    {
        const Point32 start(mButton->UI_LocalToGlobalF(PointF(8, 8)));
        // Lines are recorded as pointer first, then start, and compared exactly. A match means the
        // line reached that very pixel while the pointer was there.
        return std::ranges::count(mScreen->lines, Line(point, start)) != 0;
    }

    UI_PickWhipButtonPtr mButton = mWindow->Add<UI_PickWhipButton>({20, 20, 16, 16});
    boost::intrusive_ptr<DropSpot> mSpot = mWindow->Add<DropSpot>({200, 100, 100, 100});
    datatransfer::OS_DropTarget mTarget;
    bool mStarted = false;
};

TEST_F(PickWhipDragTest, ADropOnATargetDeliversTheHostsDataAndTakesTheLineAway)
{
    const int hidden = CursorHideCount();
    const Point32 onTarget(mSpot->UI_LocalToGlobalF(PointF(50, 50)));
    DragTo(onTarget);
    EXPECT_EQ(mSpot->received, L"Layer 3");
    EXPECT_TRUE(DrewLineFrom(onTarget)) << "the line followed the pointer";
    EXPECT_TRUE(RecordingScreen::AllErased(mScreen->lines));
    EXPECT_TRUE(mScreen->curves.empty()) << "no whip back after a drop";
    EXPECT_FALSE(mButton->GetDownState());
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_EQ(CursorHideCount(), hidden);
}

TEST_F(PickWhipDragTest, ADropOnNothingWhipsBack)
{
    const int hidden = CursorHideCount();
    // Inside the registered window but outside the DropSpot, so no view accepts the drop.
    const Point32 nowhere(mWindow->UI_LocalToGlobalF(PointF(100, 400)));
    DragTo(nowhere);
    EXPECT_EQ(mSpot->received, L"");
    EXPECT_TRUE(DrewLineFrom(nowhere));
    EXPECT_TRUE(RecordingScreen::AllErased(mScreen->lines));
    // The quick whip back: 12 frames, each drawn twice.
    EXPECT_EQ(mScreen->curves.size(), 24);
    EXPECT_TRUE(RecordingScreen::AllErased(mScreen->curves));
    EXPECT_FALSE(mButton->GetDownState());
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_EQ(CursorHideCount(), hidden);

    // The whip is ready for the next drag.
    mScreen->lines.clear();
    // Left at true, it would let DragTo stop waiting as soon as the mouse button is up, even if
    // the second drag had not started yet.
    mStarted = false;
    const Point32 onTarget(mSpot->UI_LocalToGlobalF(PointF(50, 50)));
    DragTo(onTarget);
    EXPECT_EQ(mSpot->received, L"Layer 3");
}

} // namespace
} // namespace qelui::controls
