#include "transfer/ServedData.h"

#include <qelui/testing/InputDriver.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

namespace qelui::datatransfer::transfer_tests {
namespace {

using ui::MouseEvent;
using ui::UI_Node;

/// One call that a drop view received: the step, and the point in the view's own coordinates.
struct DragStep {
    std::string view;
    std::string step;
    PointF point;

    bool operator==(const DragStep&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const DragStep& drag)
    {
        return out << drag.view << " " << drag.step << " (" << drag.point.x << ", " << drag.point.y << ")";
    }
};

using DragLog = std::vector<DragStep>;

/// A point of a node on the screen.
POINTL OnScreen(const UI_Node& node, const PointF& point)
{
    const PointF screen = node.UI_LocalToGlobalF(point);
    return {static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
}

/// A screen point in one word, for a thread that waits for it.
std::int64_t PackPoint(POINTL point)
{
    return (std::int64_t(point.x) << 32) | std::uint32_t(point.y);
}

/// A view that takes drags, or declines them to its parent, and writes down each call.
class DropView : public ui::UI_SubView {
public:
    DropView(std::string name, DragLog& log) : mName(std::move(name)), mLog(log) {}

    bool UI_WantsDragDropEvents() const override { return wantsDrags; }
    bool UI_HandleDragEnter(PointF point, OS_ReceiveData& data, long& effect) override
    {
        return Take("enter", point, data, effect);
    }
    bool UI_HandleDragOver(PointF point, OS_ReceiveData& data, long& effect) override
    {
        return Take("over", point, data, effect);
    }
    void UI_HandleDragLeave(OS_ReceiveData& data) override
    {
        long effect = 0;
        Take("leave", {}, data, effect);
    }
    bool UI_HandleDrop(PointF point, OS_ReceiveData& data, long& effect) override
    {
        return Take("drop", point, data, effect);
    }

    bool wantsDrags = true;
    bool answer = true;
    long effectChosen = ui::kDropEffectCopy;
    UTF16String textSeen;
    std::function<void(const std::string& step)> onStep;
    /// Told of every step with its point, also from another thread's view: the screen point of the last step, and
    /// whether the drag has left the view.
    std::atomic<std::int64_t>* lastScreenPoint = nullptr;
    std::atomic<bool>* left = nullptr;

private:
    bool Take(const char* step, PointF point, OS_ReceiveData& data, long& effect)
    {
        mLog.push_back({mName, step, point});
        if (lastScreenPoint && point != PointF())
            lastScreenPoint->store(PackPoint(OnScreen(*this, point)));
        if (left && std::string_view(step) == "leave")
            left->store(true);
        data.GetAsText(textSeen);
        if (onStep)
            onStep(step);
        effect = effectChosen;
        return answer;
    }

    std::string mName;
    DragLog& mLog;
};

/// Takes drags that no node of the window wants.
class FallbackHandler : public ui::UI_DragDropHandler {
public:
    explicit FallbackHandler(DragLog& log) : mLog(log) {}
    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointF point, OS_ReceiveData&, long& effect) override
    {
        mLog.push_back({"fallback", "enter", point});
        effect = ui::kDropEffectLink;
        return true;
    }

private:
    DragLog& mLog;
};

/// Three views in a row: a source, which takes no drags, a target straight in the window, and one in a panel, with a
/// child that passes drags on to it. Drag steps are handed to the window's drop target as OLE would.
class DragDrop : public WindowTest {
protected:
    DragDrop()
    {
        mTarget.RegisterWindow(mWindow.get());
        mSource->wantsDrags = false;
        mInner->wantsDrags = false;
        mSend.PutText(L"dragged");
    }

    DWORD Enter(const UI_Node& node, const PointF& point)
    {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(mTarget.DragEnter(mSend.GetDataObject(), MK_LBUTTON, OnScreen(node, point), &effect), S_OK);
        return effect;
    }

    DWORD Over(const UI_Node& node, const PointF& point)
    {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(mTarget.DragOver(MK_LBUTTON, OnScreen(node, point), &effect), S_OK);
        return effect;
    }

    DWORD Drop(const UI_Node& node, const PointF& point)
    {
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(mTarget.Drop(mSend.GetDataObject(), 0, OnScreen(node, point), &effect), S_OK);
        return effect;
    }

    DragLog mLog;
    OS_DropTarget mTarget;
    OS_SendData mSend;
    boost::intrusive_ptr<DropView> mSource = mWindow->Add<DropView>({10, 10, 80, 80}, "source", mLog);
    boost::intrusive_ptr<DropView> mMiddle = mWindow->Add<DropView>({110, 10, 80, 80}, "middle", mLog);
    boost::intrusive_ptr<ui::UI_SubView> mPanel = mWindow->Add({200, 100, 150, 150});
    boost::intrusive_ptr<DropView> mFar = AddChild<DropView>(*mPanel, {20, 30, 100, 100}, "far", mLog);
    boost::intrusive_ptr<DropView> mInner = AddChild<DropView>(*mFar, {50, 50, 20, 20}, "inner", mLog);
};

TEST_F(DragDrop, EachNodeGetsItsStepsInItsOwnCoordinates)
{
    EXPECT_EQ(Enter(*mSource, {40, 40}), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Over(*mMiddle, {5, 6}), DWORD(DROPEFFECT_COPY));
    mMiddle->effectChosen = ui::kDropEffectMove;
    EXPECT_EQ(Over(*mMiddle, {7, 8}), DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Over(*mFar, {10, 11}), DWORD(DROPEFFECT_COPY));
    mFar->effectChosen = ui::kDropEffectLink;
    EXPECT_EQ(Over(*mInner, {3, 4}), DWORD(DROPEFFECT_LINK));
    EXPECT_EQ(Drop(*mInner, {5, 5}), DWORD(DROPEFFECT_LINK));

    EXPECT_THAT(mLog, ElementsAre(DragStep{"middle", "enter", {5, 6}}, DragStep{"middle", "over", {7, 8}},
                                  DragStep{"middle", "leave", {}}, DragStep{"far", "enter", {10, 11}},
                                  DragStep{"far", "over", {53, 54}}, DragStep{"far", "drop", {55, 55}}));
    EXPECT_EQ(mFar->textSeen, L"dragged");
}

TEST_F(DragDrop, ADropGoesToTheCurrentNodeInItsCoordinates)
{
    Enter(*mMiddle, {5, 6});
    EXPECT_EQ(Drop(*mFar, {10, 10}), DWORD(DROPEFFECT_COPY));
    const PointF inMiddle = mMiddle->UI_GlobalToLocalF(mFar->UI_LocalToGlobalF(PointF(10, 10)));
    EXPECT_THAT(mLog, ElementsAre(DragStep{"middle", "enter", {5, 6}}, DragStep{"middle", "drop", inMiddle}));
    EXPECT_EQ(inMiddle, PointF(120, 130));
}

TEST_F(DragDrop, OnlyOneOfTheOwnEffectsReachesTheSource)
{
    const std::pair<long, DWORD> cases[] = {{ui::kDropEffectNone, DROPEFFECT_NONE},
                                            {ui::kDropEffectCopy, DROPEFFECT_COPY},
                                            {ui::kDropEffectMove, DROPEFFECT_MOVE},
                                            {ui::kDropEffectLink, DROPEFFECT_LINK},
                                            {ui::kDropEffectCopy | ui::kDropEffectMove, DROPEFFECT_NONE},
                                            {2, DROPEFFECT_NONE},
                                            {-1, DROPEFFECT_NONE}};
    for (const auto& [own, ole] : cases) {
        SCOPED_TRACE(own);
        mMiddle->effectChosen = own;
        EXPECT_EQ(Enter(*mMiddle, {1, 1}), ole);
        mMiddle->answer = false;
        EXPECT_EQ(Over(*mMiddle, {1, 1}), DWORD(DROPEFFECT_NONE));
        mMiddle->answer = true;
        mTarget.DragLeave();
    }
}

TEST_F(DragDrop, TheFallbackTakesWhatNoNodeWantsInScreenCoordinates)
{
    const POINTL screen = OnScreen(*mSource, {1, 2});
    DWORD effect = 0;
    mTarget.DragEnter(mSend.GetDataObject(), MK_LBUTTON, screen, &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));

    mTarget.SetFallbackHandler(boost::make_shared<FallbackHandler>(mLog));
    mTarget.DragOver(MK_LBUTTON, screen, &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_LINK));
    mTarget.SetFallbackHandler(nullptr);
    mTarget.DragOver(MK_LBUTTON, screen, &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_THAT(mLog, ElementsAre(DragStep{"fallback", "enter", PointF(float(screen.x), float(screen.y))}));
}

TEST_F(DragDrop, ADisabledWindowTakesNothing)
{
    EnableWindow(mWindow->GetPlatformWindow(), FALSE);
    EXPECT_EQ(Enter(*mMiddle, {1, 1}), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Over(*mMiddle, {2, 2}), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(Drop(*mMiddle, {2, 2}), DWORD(DROPEFFECT_NONE));
    EXPECT_THAT(mLog, IsEmpty());
    EnableWindow(mWindow->GetPlatformWindow(), TRUE);
}

TEST_F(DragDrop, AHandlerThatRaisesRefusesThatStepOnly)
{
    mMiddle->onStep = [](const std::string& step) {
        if (step == "enter")
            throw std::runtime_error("refused");
    };
    EXPECT_EQ(Enter(*mMiddle, {1, 1}), DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(mErrors.Take().size(), 1u);
    EXPECT_EQ(Over(*mMiddle, {2, 2}), DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(Drop(*mMiddle, {3, 3}), DWORD(DROPEFFECT_COPY));
}

TEST_F(DragDrop, ANodeRemovedAndReleasedDuringTheDragIsHeldUntilItIsLeft)
{
    ui::UI_WeakNodeRef middle(mMiddle.get());
    mMiddle->onStep = [&, node = mMiddle.get()](const std::string& step) {
        if (step == "enter")
            mWindow->ChildRemove(ui::UI_NodePtr(node));
    };
    const POINTL overMiddle = OnScreen(*mMiddle, {1, 1});
    mMiddle.reset();
    DWORD effect = 0;
    mTarget.DragEnter(mSend.GetDataObject(), MK_LBUTTON, overMiddle, &effect);
    EXPECT_NE(middle.Get(), nullptr);
    mTarget.DragOver(MK_LBUTTON, overMiddle, &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(middle.Get(), nullptr);
    EXPECT_THAT(mLog, ElementsAre(DragStep{"middle", "enter", {1, 1}}, DragStep{"middle", "leave", {}}));
}

TEST_F(DragDrop, TheDraggedDataIsHeldFromEnterToLeave)
{
    const auto served = MakeComObject<ServedData>(CLIPFORMAT{CF_UNICODETEXT}, BytesOf(L"held", 10));
    const auto references = [&] {
        served->AddRef();
        return served->Release();
    };
    const ULONG alone = references();
    DWORD effect = 0;
    mTarget.DragEnter(served.Get(), MK_LBUTTON, OnScreen(*mMiddle, {1, 1}), &effect);
    EXPECT_EQ(references(), alone + 1);
    EXPECT_EQ(mMiddle->textSeen, L"held");
    mTarget.DragLeave();
    EXPECT_EQ(references(), alone);
    EXPECT_EQ(served->mediaReleased, served->mediaServed);

    EXPECT_EQ(mTarget.DragEnter(nullptr, 0, {}, &effect), E_FAIL);
    EXPECT_EQ(mTarget.Drop(nullptr, 0, {}, &effect), E_FAIL);
}

TEST_F(DragDrop, ATargetRegistersOnceAndRevokesWhenItGoes)
{
    const auto window = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
    {
        OS_DropTarget target;
        EXPECT_FALSE(target.RegisterWindow(nullptr));
        EXPECT_TRUE(target.RegisterWindow(window.get()));
        EXPECT_FALSE(target.RegisterWindow(window.get()));
        EXPECT_FALSE(OS_DropTarget().RegisterWindow(window.get()));
        target.RevokeWindow();
        EXPECT_TRUE(target.RegisterWindow(window.get()));
    }
    // Nothing is left registered on the window.
    OS_DropTarget next;
    EXPECT_TRUE(next.RegisterWindow(window.get()));
}

TEST_F(DragDrop, ATargetWhoseWindowIsGoneTakesNothing)
{
    OS_DropTarget target;
    {
        const auto window = MakeRef<TestWindow>(Rect32(520, 100, 100, 100));
        const auto view = window->Add<DropView>({0, 0, 100, 100}, "view", mLog);
        ASSERT_TRUE(target.RegisterWindow(window.get()));
    }
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target.DragEnter(mSend.GetDataObject(), MK_LBUTTON, {530, 110}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_THAT(mLog, IsEmpty());
}

/// Real input from a second thread, while this one is inside the system's drag loop. Each step waits until the one
/// before has taken effect, as `taken` tells with the number of steps sent: the pointer's moves, then the end key. The
/// drag loop reads where the pointer is when it looks, so a move sent before it took the last one would skip a point.
class Feeder {
public:
    using Taken = std::function<bool(std::size_t steps)>;
    Feeder(std::vector<POINT> path, WORD endKey, Taken taken)
        : mThread([path = std::move(path), endKey, taken = std::move(taken)] {
              std::size_t steps = 0;
              const auto await = [&] {
                  ++steps;
                  const auto deadline = std::chrono::steady_clock::now() + kDefaultDeadline / 2;
                  while (!taken(steps) && std::chrono::steady_clock::now() < deadline)
                      std::this_thread::sleep_for(std::chrono::milliseconds(5));
              };
              for (const POINT& point : path) {
                  SetCursorPos(point.x, point.y);
                  Send(MouseInput(MOUSEEVENTF_MOVE));
                  await();
              }
              if (endKey) {
                  Send(KeyInput(endKey, 0));
                  Send(KeyInput(endKey, KEYEVENTF_KEYUP));
                  await();
              }
              Send(MouseInput(MOUSEEVENTF_LEFTUP));
          })
    {}

private:
    static INPUT MouseInput(DWORD flags)
    {
        INPUT input{.type = INPUT_MOUSE, .mi = {}};
        input.mi.dwFlags = flags;
        return input;
    }
    static INPUT KeyInput(WORD key, DWORD flags)
    {
        INPUT input{.type = INPUT_KEYBOARD, .ki = {}};
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        return input;
    }
    static void Send(INPUT input) { SendInput(1, &input, sizeof(input)); }

    std::jthread mThread;
};

/// A source view that starts a drag of its text when the pointer moves with the button held.
class DragSourceView : public ui::UI_SubView {
public:
    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        if (!event.IsAction(MouseEvent::Action::Move) || !event.IsButton(ui::MouseButton::Left) || dragged)
            return true;
        dragged = true;
        OS_SendData data(event.GetOSEvent());
        data.PutText(L"dragged for real");
        dropped = data.DoDragAndDrop(ui::kDropEffectCopy | ui::kDropEffectMove, &effect);
        return true;
    }

    std::atomic<bool> dragged = false;
    bool dropped = false;
    long effect = ui::kDropEffectNone;
};

class RealDrag : public DragDrop {
protected:
    POINT Screen(const UI_Node& node, const PointF& point)
    {
        const POINTL screen = OnScreen(node, point);
        return {screen.x, screen.y};
    }

    /// Presses on the source and lets the feeder do the rest: each point once the drag loop has reached the one
    /// before, and the end key once a view has been left, as the cancel leaves the last.
    void DragFromSource(std::vector<POINT> path, WORD endKey = 0)
    {
        const ModalWatchdog watchdog;
        InputDriver driver(*mWindow, InputRoute::System);
        driver.MoveTo(*mDragSource, {10, 10});
        driver.Press();
        path.insert(path.begin(), Screen(*mDragSource, {30, 30}));
        for (DropView* view : {mMiddle.get(), mFar.get()}) {
            view->lastScreenPoint = &mLastScreenPoint;
            view->left = &mLeft;
        }
        const auto taken = [&, path, thread = GetCurrentThreadId()](std::size_t steps) {
            // The system's drag loop runs once it holds the pointer: moves before would find no loop to take them.
            if (steps == 1)
                return mDragSource->dragged.load() && IsCapturedElsewhere(thread, mWindow->GetPlatformWindow());
            if (steps <= path.size()) {
                const POINT point = path[steps - 1];
                const bool reached = mLastScreenPoint.load() == PackPoint({point.x, point.y});
                // Views left on the way came before the last point: only a leave after it ends the drag.
                if (reached && steps == path.size())
                    mLeft = false;
                return reached;
            }
            return mLeft.load();
        };
        {
            const Feeder feeder(std::move(path), endKey, taken);
            ASSERT_TRUE(PumpUntil([&] { return mDragSource->dragged.load(); }));
        }
        PumpUntilSettled();
    }

    /// Whether a window of the thread other than `window` holds the pointer.
    static bool IsCapturedElsewhere(DWORD thread, HWND window)
    {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(thread, &info) && info.hwndCapture && info.hwndCapture != window;
    }

    std::atomic<std::int64_t> mLastScreenPoint = -1;
    std::atomic<bool> mLeft = false;
    boost::intrusive_ptr<DragSourceView> mDragSource = AddChild<DragSourceView>(*mSource, {0, 0, 60, 60});
};

TEST_F(RealDrag, CarriesTheDataAcrossOneNodeOntoAnotherAndTellsTheSourceTheEffect)
{
    mFar->effectChosen = ui::kDropEffectMove;
    DragFromSource(
        {Screen(*mMiddle, {20, 20}), Screen(*mMiddle, {30, 30}), Screen(*mFar, {40, 40}), Screen(*mFar, {45, 45})});

    EXPECT_TRUE(mDragSource->dropped);
    EXPECT_EQ(mDragSource->effect, ui::kDropEffectMove);
    EXPECT_EQ(mFar->textSeen, L"dragged for real");
    // The system may repeat a step while the pointer rests; what matters is the order, and the points.
    DragLog steps;
    std::ranges::unique_copy(mLog, std::back_inserter(steps),
                             [](const DragStep& a, const DragStep& b) { return a.view == b.view && a.step == b.step; });
    ASSERT_THAT(steps,
                ElementsAre(::testing::Field(&DragStep::step, "enter"), ::testing::Field(&DragStep::step, "over"),
                            ::testing::Field(&DragStep::step, "leave"), ::testing::Field(&DragStep::step, "enter"),
                            ::testing::Field(&DragStep::step, "over"), ::testing::Field(&DragStep::step, "drop")));
    EXPECT_EQ(steps[0], (DragStep{"middle", "enter", {20, 20}}));
    EXPECT_EQ(steps[3], (DragStep{"far", "enter", {40, 40}}));
    EXPECT_EQ(steps[5], (DragStep{"far", "drop", {45, 45}}));
}

TEST_F(RealDrag, EscapeCancels)
{
    DragFromSource({Screen(*mMiddle, {20, 20}), Screen(*mFar, {40, 40})}, VK_ESCAPE);

    EXPECT_FALSE(mDragSource->dropped);
    EXPECT_EQ(mDragSource->effect, ui::kDropEffectNone);
    ASSERT_FALSE(mLog.empty());
    EXPECT_EQ(mLog.back(), (DragStep{"far", "leave", {}}));
    EXPECT_TRUE(std::ranges::none_of(mLog, [](const DragStep& step) { return step.step == "drop"; }));
}

} // namespace
} // namespace qelui::datatransfer::transfer_tests
