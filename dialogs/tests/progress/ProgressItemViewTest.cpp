/*
 * Checks one item's row on its own: its bar, status text and buttons in a plain cell, without a
 * tree or a category around them. Progress travels from the item through a posted call to a
 * listener, which passes it to the controller through a weak reference. Clicks travel the other
 * way, from the buttons to the fixture's host functions, which count or record them. The controls
 * have to be attached before a test reads or clicks them.
 */
#include "progress/ProgressTestSupport.h"

#include <qelui/dialogs/progress/ProgressItemViewController.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <limits>
#include <optional>

namespace qelui::utility {
namespace {

using namespace qelui::controls;
using namespace qelui::testing;
using namespace qelui::utility::testing;
using State = ProgressItem::ProgressState;

// The expected frames below are worked out from this size; the bar, 12 high, sits at (18 − 12) / 2
// = 3.
constexpr RectF kCell{0, 0, 300, 18};

class ProgressItemViewTest : public WindowTest {
protected:
    // The members are initialised before this body runs, so both the item and the listener exist
    // by now.
    ProgressItemViewTest() { mItem->SetProgressItemChangedNotificationFxn(mListener); }
    // Empties the shared function itself and not just this pointer, so the copy handed to the item
    // is emptied with it.
    ~ProgressItemViewTest() override { mListener->clear(); }

    // May be called again on the same controller; the row then takes the look of the latest state
    // and text.
    void Attach(State state = ProgressItem::kProgressStateNone, const UTF16String& text = {})
    {
        mController->AttachProgressItemControls(mCell, mCancelFunction, mPauseFunction, state, text);
    }

    /// Feeds the item and delivers the notification.
    void Set(float value, float maxValue)
    {
        mItem->SetProgress(value, maxValue);
        RunPostedCalls();
    }

    const UI_StaticText& Text() const { return *mController->GetStatusText(); }
    bool BarShown() const { return mController->GetProgressBar()->UI_IsShown(); }
    bool TextShown() const { return Text().UI_IsShown(); }
    bool PauseShown() const { return mController->GetPauseButton()->UI_IsShown(); }

    ui::UI_SubViewPtr mCell = mWindow->Add<ui::UI_SubView>(kCell);
    ProgressItemViewControllerPtr mController =
        boost::make_shared<ProgressItemViewController>(mManager.GetOSDrawSupplier());
    ProgressItemPtr mItem = MakeRef<ProgressItem>(StdString("Job"));
    // The lambda holds the controller weakly. With a strong reference the item's listener would
    // keep the controller alive, and resetting mController would not end it.
    ProgressItem::ChangedFunctionPtr mListener = boost::make_shared<ProgressItem::ChangedFunction>(
        [weak = boost::weak_ptr<ProgressItemViewController>(mController)](const ProgressItemPtr& item,
                                                                          const UTF16String& message) {
            ProgressItemViewController::WeakRefToStrongRef_OnProgressValueChanged(weak, item, message);
        });
    int mCancels = 0;
    // Records each request as the button made it, before mPauseAnswer can replace it.
    std::vector<State> mPauseRequests;
    /// What the host's pause function turns a request into; none keeps it.
    std::optional<State> mPauseAnswer;
    ProgressItemViewController::CancelFunction mCancelFunction = [this](const ProgressItemViewControllerPtr&) {
        ++mCancels;
    };
    // The state is passed by reference and doubles as the reply: what it holds on return is what
    // the controller goes by.
    ProgressItemViewController::PauseFunction mPauseFunction = [this](const ProgressItemViewControllerPtr&,
                                                                      State& requested) {
        mPauseRequests.push_back(requested);
        if (mPauseAnswer)
            requested = *mPauseAnswer;
    };
};

TEST_F(ProgressItemViewTest, ButtonsTakeTheirRoomAtTheRight)
{
    // A left edge of 0 stands for a button that is not there, and it is not compared.
    struct Case {
        bool cancel, pause;
        float barWidth;
        float cancelLeft, pauseLeft;
    };
    const float w = kCell.width;
    // Without buttons the bar is 300 − 8 = 292 wide, 4 clear on each side, and each button takes
    // 21 off: 271 with one, 250 with both. The rightmost button starts at 300 − 17 = 283, which
    // leaves 4 beyond its 13; with both, pause moves another 17 left to 266.
    const Case cases[] = {
        {false, false, w - 8, 0, 0},
        {true, false, w - 29, w - 17, 0},
        {false, true, w - 29, 0, w - 17},
        {true, true, w - 50, w - 17, w - 34},
    };
    for (const Case& c : cases) {
        const auto controller = boost::make_shared<ProgressItemViewController>(mManager.GetOSDrawSupplier());
        controller->AttachProgressItemControls(
            mCell, c.cancel ? mCancelFunction : ProgressItemViewController::CancelFunction(),
            c.pause ? mPauseFunction : ProgressItemViewController::PauseFunction(), ProgressItem::kProgressStateNone,
            {});
        const RectF bar = controller->GetProgressBar()->UI_GetLocalRectF(/*inParent=*/true);
        EXPECT_EQ(bar, RectF(4, 3, c.barWidth, 12)) << c.cancel << c.pause;
        EXPECT_EQ(controller->GetStatusText()->UI_GetLocalRectF(true).width, c.barWidth);
        // An empty function means no button: the control exists, but it is not put into the cell.
        EXPECT_EQ(controller->GetCancelButton()->UI_GetParentNode() != nullptr, c.cancel);
        if (c.cancel) {
            EXPECT_EQ(controller->GetCancelButton()->UI_GetLocalRectF(true), RectF(c.cancelLeft, 2.5f, 13, 13));
        }
        if (c.pause) {
            EXPECT_EQ(controller->GetPauseButton()->UI_GetLocalRectF(true), RectF(c.pauseLeft, 3, 13, 13));
        }
        // Clears the cell so that the next case's controls are not added to this one's.
        mCell->DeleteChildren();
    }
}

TEST_F(ProgressItemViewTest, AttachingShowsTheWaitingOrPausedLook)
{
    struct Case {
        State state;
        const wchar_t* text;
        const wchar_t* shown;
        bool paused;
    };
    // A resumed item without progress looks the same as one that never started. A text that is
    // given replaces the standard one in either look.
    const Case cases[] = {
        {ProgressItem::kProgressStateNone, L"", L"Waiting...", false},
        {ProgressItem::kProgressStateResumed, L"", L"Waiting...", false},
        {ProgressItem::kProgressStatePaused, L"", L"Paused...", true},
        {ProgressItem::kProgressStateSuspended, L"Held by the host", L"Held by the host", true},
        {ProgressItem::kProgressStateNone, L"Queued", L"Queued", false},
    };
    for (const Case& c : cases) {
        Attach(c.state, c.text);
        EXPECT_EQ(Text().GetValue(), c.shown);
        EXPECT_TRUE(TextShown());
        EXPECT_FALSE(BarShown());
        EXPECT_EQ(PauseShown(), c.paused) << "the play button shows only when paused";
        EXPECT_EQ(mController->IsPaused(), c.paused);
    }
}

TEST_F(ProgressItemViewTest, ProgressMovesBetweenWaitingRunningAndComplete)
{
    Attach();
    Set(0, 100);
    EXPECT_TRUE(TextShown()) << "at 0 the waiting look stays";
    Set(50, 100);
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(TextShown());
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(mController->GetProgressBar()->GetAmount(), 50u);
    // A plain test for 100 percent would leave the bar up here, so equal value and maximum must
    // count as complete.
    Set(0.33f, 0.33f); // complete, though the ratio in floats is below 100
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Text().GetValue(), L"Complete");
    // A message that comes after completion takes the place of the standard text.
    mItem->SetStatusMessage(L"Written");
    RunPostedCalls();
    EXPECT_EQ(Text().GetValue(), L"Written");
}

TEST_F(ProgressItemViewTest, ValuesWithoutARatioKeepTheWaitingLookAndRaiseNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Attach();
    mItem->SetStatusMessage(L"Preparing"); // before the first SetProgress: a maximum of 0
    RunPostedCalls();
    // A maximum of 0, a negative value, and NaN on either side: none yields a usable percentage,
    // so the bar stays hidden with an amount of 0.
    for (const auto& [value, maxValue] : {std::pair{5.0f, 0.0f}, {-5.0f, 10.0f}, {nan, 10.0f}, {5.0f, nan}}) {
        Set(value, maxValue);
        EXPECT_FALSE(BarShown()) << value << " of " << maxValue;
        EXPECT_EQ(mController->GetProgressBar()->GetAmount(), 0u);
    }
    Set(inf, 10); // a full bar, but never an exception
    // Infinity cannot be converted to an integer in C++, so the amount has to be limited to the
    // largest value first.
    EXPECT_EQ(mController->GetProgressBar()->GetAmount(), std::numeric_limits<std::uint32_t>::max());
}

TEST_F(ProgressItemViewTest, SuspendedItemShowsItsMessageWithThePlayButton)
{
    Attach();
    Set(30, 100);
    // The bar was up at 30 percent. The state and the message are delivered together, and the
    // message must be what shows.
    mItem->SetProgressState(ProgressItem::kProgressStateSuspended);
    mItem->SetStatusMessage(L"Waiting for the disk");
    RunPostedCalls();
    EXPECT_EQ(Text().GetValue(), L"Waiting for the disk");
    EXPECT_TRUE(TextShown());
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(PauseShown());
    // A suspension counts as paused here, which is why the button offers play.
    EXPECT_TRUE(mController->IsPaused());
}

TEST_F(ProgressItemViewTest, PauseAndPlayAskTheHostOnce)
{
    mWindow->UI_UpdateNow();
    Attach();
    Attach(); // a row scrolled back into view attaches again: the handlers stay single
    Set(40, 100);
    const auto& pause = *mController->GetPauseButton();
    mInput.Click(pause);
    // No answer is set yet, so the request stands and the row pauses.
    EXPECT_EQ(mPauseRequests, std::vector<State>{ProgressItem::kProgressStatePaused});
    EXPECT_TRUE(mController->IsPaused());
    EXPECT_EQ(Text().GetValue(), L"Paused...");
    EXPECT_FALSE(BarShown());

    Set(60, 100); // progress while paused moves the bar, not the look
    EXPECT_EQ(mController->GetProgressBar()->GetAmount(), 60u);
    EXPECT_TRUE(TextShown());

    mPauseAnswer = ProgressItem::kProgressStatePaused; // a host that refuses the resume
    // The row is paused, so this click asks to resume. The host's reply overrides that and the
    // look must not change.
    mInput.Click(pause);
    EXPECT_TRUE(mController->IsPaused());
    mPauseAnswer = ProgressItem::kProgressStateSuspended; // or answers with a suspension
    mInput.Click(pause);
    EXPECT_TRUE(mController->IsPaused());
    // Without an answer the next request to resume stands, and the bar comes back.
    mPauseAnswer.reset();
    mInput.Click(pause);
    EXPECT_FALSE(mController->IsPaused());
    EXPECT_TRUE(BarShown());
    // Four clicks make four requests, the refused ones included. Handlers doubled by the second
    // Attach would have made eight.
    EXPECT_EQ(mPauseRequests.size(), 4u);

    mInput.Click(*mController->GetCancelButton());
    EXPECT_EQ(mCancels, 1);
}

TEST_F(ProgressItemViewTest, NothingHappensOnceTheControllerIsGone)
{
    Attach();
    // The controls are fetched before the controller goes. They stay in the cell and can still be
    // clicked and read.
    const UI_PictureButtonPtr cancel = mController->GetCancelButton();
    const UI_StaticTextPtr text = mController->GetStatusText();
    mController.reset();
    Set(50, 100);
    // Still the text from Attach: the notice of 50 percent found no controller behind the weak
    // reference.
    EXPECT_EQ(text->GetValue(), L"Waiting...");
    mWindow->UI_UpdateNow(); // the buttons ask for pictures that no one gives
    mInput.Click(*cancel);
    EXPECT_EQ(mCancels, 0);
}

} // namespace
} // namespace qelui::utility
