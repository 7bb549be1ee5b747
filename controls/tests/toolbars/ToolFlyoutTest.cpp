/*
 * Drives the flyout that a held press on a grouped tool opens, and the dialog torn off from it,
 * with real windows and messages. The usual path is HoldOpen, then Flyout, then a second input
 * driver bound to the flyout, and at the end a pump until the item has let the flyout go. Closing
 * is finished partly by later messages, so the tests pump before they look for a null flyout or
 * count windows. Some tests release the box or the dialog from inside its own notifier. A second
 * fixture tests the dialog without a tool box.
 */
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/toolbars/UI_TearOffDialog.h>
#include <qelui/controls/toolbars/UI_ToolBoxT.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/WindowCount.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

ToolBoxItemInfo Tool(short value)
{
    ToolBoxItemInfo info;
    info.mToolValue = value;
    info.mDescription = L"Tool " + std::to_wstring(value);
    info.mToolTip = L"Tip " + std::to_wstring(value);
    info.mNormalImage = L"SP_Play_Xs_N";
    return info;
}

/// A box whose second item holds tools 2, 3 and 4, in a real window.
class ToolFlyoutTest : public WindowTest {
protected:
    ToolFlyoutTest() { AddBox(); }
    // Some tests release the box themselves and leave mBox null, and then there is nothing to
    // remove.
    ~ToolFlyoutTest() override
    {
        if (mBox)
            mWindow->ChildRemove(mBox);
    }

    /// Puts a new box in the window.
    void AddBox()
    {
        // This replaces the fixture's reference but does not take an earlier box out of the
        // window, so the caller must have removed that one first.
        mBox = MakeRef<UI_ToolBox>();
        mBox->AddToolGroup({{Tool(1)}, {Tool(2), Tool(3), Tool(4)}});
        mBox->SetTopLevelParentWindow(mWindow.get());
        mWindow->ChildPushBack(mBox);
        mBox->UI_Show(true);
        // Two items of 23 and a divider of 2 make the height of 48.
        mBox->UI_SetLocalRectF({10, 10, 24, 48});
        mBox->NotifyWhenChanged(MakeListener([this] { mSelections.push_back(mBox->GetSelectedTool()); }));
    }

    // Looks the item up by tool 2 on each call, so it needs a box that holds this tool. The
    // reference must not be used after the box has been released.
    UI_ToolBoxItem& Group() const { return *mBox->EnumerateTools().at(2); }

    /// Presses the grouped item and holds until its flyout shows; a fatal failure when it does not. Call it inside
    /// ASSERT_NO_FATAL_FAILURE and then take the flyout from Flyout().
    void HoldOpen()
    {
        // The button stays down while messages are pumped, because the flyout opens after a delay
        // and a release before that makes the press a plain click.
        mInput.MoveTo(Group());
        mInput.Press();
        const bool shown =
            PumpUntil([&] { return Group().GetFlyoutMenu() && Group().GetFlyoutMenu()->IsFlyoutShown(); });
        // A hold rightly ends when the application loses the activation, which another window on the display may take.
        const bool frontmost = mManager.IsApplicationFrontmost();
        // The release comes before the assertion, which returns at once on failure and would
        // otherwise leave the button pressed for the code that follows.
        mInput.Release();
        ASSERT_TRUE(shown) << (frontmost ? "the flyout did not show" : "the application lost the activation");
    }

    // Valid only while the item has a flyout: GetFlyoutMenu gives null before the hold has opened
    // one and after it has been let go.
    UI_IconFlyoutMenuWithTearOff& Flyout() const { return *Group().GetFlyoutMenu(); }

    // Rows lie in the order of the item's tools, so row 2 stands for tool 4. The cast to a
    // reference throws if the child is of another type.
    static const BasicFlyoutMenuItem& Row(const UI_IconFlyoutMenu& menu, std::size_t i)
    {
        return dynamic_cast<const BasicFlyoutMenuItem&>(
            **std::next(menu.GetIconFlyoutMenuItemContainer()->ChildBegin(), static_cast<std::ptrdiff_t>(i)));
    }

    static const UI_Node& TearOffButton(const UI_IconFlyoutMenuWithTearOff& menu)
    {
        return **menu.GetTearOffButtonContainer()->ChildBegin();
    }

    /// Deactivation may not arrive without a window manager.
    static void Deactivate(const UI_IconFlyoutMenu& menu)
    {
        // SendMessageW returns after the window has handled the message, but the item may let go
        // of the flyout later, so callers go on to pump.
        SendMessageW(menu.GetPlatformWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    }

    UI_ToolBoxPtr mBox;
    std::vector<short> mSelections;
};

TEST_F(ToolFlyoutTest, AShortPressOpensNothingAndActsAsAClick)
{
    mInput.MoveTo(Group());
    mInput.Press();
    // The capture shows that a hold has begun. It must be gone after the release, or later input
    // would still go to this item.
    EXPECT_TRUE(mManager.HasInputCapture());
    mInput.Release();
    EXPECT_FALSE(mManager.HasInputCapture());
    // Here the pump is expected to run out: it waits the full 400 ms to show that the ended press
    // opens nothing late.
    EXPECT_FALSE(PumpUntil([&] { return Group().GetFlyoutMenu() != nullptr; }, Milliseconds(400)));
    EXPECT_THAT(mSelections, ElementsAre(2));
    // A single tool starts no hold, nor does a disabled group.
    mInput.MoveTo(*mBox->EnumerateTools().at(1));
    mInput.Press();
    EXPECT_FALSE(mManager.HasInputCapture());
    mInput.Release();
    Group().SetDisabled(true);
    // The click on the single tool was recorded too, so the list is emptied before the disabled
    // group is pressed.
    mSelections.clear();
    mInput.MoveTo(Group());
    mInput.Press();
    EXPECT_FALSE(mManager.HasInputCapture());
    mInput.Release();
    EXPECT_TRUE(mSelections.empty());
}

TEST_F(ToolFlyoutTest, HoldingOpensTheFlyoutBesideTheItemAndARowChoosesTheTool)
{
    // Tool 3 is chosen first so that the marked row is row 1 and cannot be mistaken for a default
    // first row.
    Group().SetValue(3);
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    UI_IconFlyoutMenuWithTearOff& menu = Flyout();
    const Rect32 item = Group().UI_LocalToGlobal(Group().UI_GetLocalRect());
    const Rect32 frame = menu.UI_GetGlobalStructureRect();
    // The flyout's left edge touches the item's right edge, and their tops are level.
    EXPECT_EQ(frame.x, item.x + item.width);
    EXPECT_EQ(frame.y, item.y);
    EXPECT_EQ(menu.GetIconFlyoutMenuItemContainer()->ChildSize(), 3u);
    EXPECT_TRUE(Row(menu, 1).IsSelected());
    EXPECT_FALSE(Row(menu, 0).IsSelected());

    // Emptied so that the list afterwards holds the message of the chosen row and nothing from the
    // steps before.
    mSelections.clear();
    // The flyout is a window of its own, so it needs a driver of its own; mInput is bound to the
    // fixture's window.
    InputDriver input(menu);
    input.Click(Row(menu, 2));
    EXPECT_EQ(Group().GetSelectedToolIndex(), 2u);
    EXPECT_EQ(mBox->GetSelectedTool(), 4);
    EXPECT_THAT(mSelections, ElementsAre(4));
    // The reference to the menu must not be used once this holds.
    EXPECT_TRUE(PumpUntil([&] { return Group().GetFlyoutMenu() == nullptr; }));
}

TEST_F(ToolFlyoutTest, DismissingSelectsNothingAndReleasesTheFlyout)
{
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    mSelections.clear();
    Deactivate(Flyout());
    EXPECT_TRUE(PumpUntil([&] { return Group().GetFlyoutMenu() == nullptr; }));
    EXPECT_TRUE(mSelections.empty());
    // The group still stands at its first tool, so dismissing the flyout has not stepped it
    // either.
    EXPECT_EQ(Group().GetSelectedToolIndex(), 0u);
}

TEST_F(ToolFlyoutTest, ANotifierGetsTheTearOffInsteadOfAWindow)
{
    std::vector<std::pair<short, RectF>> tornOff;
    const auto box = MakeRef<UI_ToolBox>();
    box->SetTearOffButtonClickNotifier(
        MakeSharedFunction<void(short, RectF)>([&](short group, RectF rect) { tornOff.emplace_back(group, rect); }));
    box->AddToolGroup({{Tool(7), Tool(8)}});
    mWindow->ChildPushBack(box);
    box->UI_Show(true);
    box->UI_SetLocalRectF({60, 10, 24, 25});
    auto& item = *box->EnumerateTools().at(7);
    mInput.MoveTo(item);
    mInput.Press();
    ASSERT_TRUE(PumpUntil([&] { return item.GetFlyoutMenu() && item.GetFlyoutMenu()->IsFlyoutShown(); }));
    mInput.Release();
    InputDriver input(*item.GetFlyoutMenu());
    input.Click(TearOffButton(*item.GetFlyoutMenu()));
    ASSERT_EQ(tornOff.size(), 1u);
    // The notifier takes the group id as a short, so the id is narrowed in the same way before
    // they are compared.
    EXPECT_EQ(tornOff[0].first, static_cast<short>(box->GetToolGroup(7)));
    // The host gets the item's rectangle in global coordinates, not the flyout's, and can place
    // its own window by it.
    EXPECT_EQ(tornOff[0].second, item.UI_LocalToGlobalF(item.UI_GetLocalRectF()));
    // With a notifier set, the item makes no dialog of its own.
    EXPECT_EQ(item.GetTearOffDialog(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return item.GetFlyoutMenu() == nullptr; }));
    mWindow->ChildRemove(box);
}

TEST_F(ToolFlyoutTest, TheTornOffWindowSelectsToolsMovesOnASecondTearOffAndIsNewAfterItsClose)
{
    // Counted before the first flyout, so the later comparison covers both the flyouts and the
    // dialog.
    const std::size_t windowsBefore = CountThreadWindows();
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    InputDriver menuInput(Flyout());
    menuInput.Click(TearOffButton(Flyout()));
    UI_TearOffDialog* const dialog = Group().GetTearOffDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->UI_IsShown());
    const RectF item = Group().UI_LocalToGlobalF(Group().UI_GetLocalRectF());
    const Rect32 frame = dialog->UI_GetGlobalStructureRect();
    // The dialog's corner overlaps the item's lower right corner by 5 in both directions. The cast
    // drops any fraction, as whole pixels are compared.
    EXPECT_EQ(frame.x, static_cast<int>(item.x + item.width - 5));
    EXPECT_EQ(frame.y, static_cast<int>(item.y + item.height - 5));
    ASSERT_EQ(dialog->GetButtons().size(), 3u);
    // Button 0 stands for tool 2, the group's current tool, so the dialog opens with the selection
    // already shown.
    EXPECT_EQ(dialog->GetButtons()[0]->GetValue(), RadioValue::On);

    // The flyout stays until it is deactivated.
    ASSERT_NE(Group().GetFlyoutMenu(), nullptr);
    Deactivate(Flyout());
    ASSERT_TRUE(PumpUntil([&] { return Group().GetFlyoutMenu() == nullptr; }));

    mSelections.clear();
    InputDriver dialogInput(*dialog);
    dialogInput.Click(*dialog->GetButtons()[2]);
    EXPECT_EQ(mBox->GetSelectedTool(), 4);
    EXPECT_THAT(mSelections, ElementsAre(4));

    // Again while it is open: the same window moves.
    mBox->UI_SetLocalRectF({30, 20, 24, 48});
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    InputDriver again(Flyout());
    again.Click(TearOffButton(Flyout()));
    // The first dialog is still alive, so an equal address means the same object and not a new one
    // in its place.
    EXPECT_EQ(Group().GetTearOffDialog(), dialog);
    const RectF moved = Group().UI_LocalToGlobalF(Group().UI_GetLocalRectF());
    // The box went from x 10 to 30, and the dialog must follow to the item's new corner rather
    // than stay where it was first opened.
    EXPECT_EQ(dialog->UI_GetGlobalStructureRect().x, static_cast<int>(moved.x + moved.width - 5));
    ASSERT_NE(Group().GetFlyoutMenu(), nullptr);
    Deactivate(Flyout());
    ASSERT_TRUE(PumpUntil([&] { return Group().GetFlyoutMenu() == nullptr; }));

    // The close box lets the item forget it.
    SendMessageW(dialog->GetPlatformWindow(), WM_CLOSE, 0, 0);
    // The item forgets the dialog while WM_CLOSE is being handled, before any pump. From here on
    // the pointer taken above must not be used.
    EXPECT_EQ(Group().GetTearOffDialog(), nullptr);
    PumpMessages();
    EXPECT_EQ(CountThreadWindows(), windowsBefore);

    Sleep(120); // one popup's openings lie more than 0.1 s apart
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    InputDriver third(Flyout());
    third.Click(TearOffButton(Flyout()));
    ASSERT_NE(Group().GetTearOffDialog(), nullptr);
    EXPECT_TRUE(Group().GetTearOffDialog()->UI_IsShown());
}

TEST_F(ToolFlyoutTest, RemovingTheBoxWhileTheFlyoutOrTheWindowIsUpLeavesNothing)
{
    const std::size_t windowsBefore = CountThreadWindows();
    // One full round that ends with mBox null, so AddBox or a new box must come before the next. A
    // failed assertion leaves only the lambda, which is why its callers wrap it as well.
    const auto removeWhileUp = [&] {
        ASSERT_NO_FATAL_FAILURE(HoldOpen());
        InputDriver menuInput(Flyout());
        menuInput.Click(TearOffButton(Flyout()));
        ASSERT_NE(Group().GetTearOffDialog(), nullptr);
        mWindow->ChildRemove(mBox);
        // The window has already dropped the box, so this gives up the fixture's reference while
        // the flyout and the dialog are still up.
        mBox.reset();
        PumpMessages();
        EXPECT_EQ(CountThreadWindows(), windowsBefore);
        // A hold whose item goes before the delay.
        mBox = MakeRef<UI_ToolBox>();
        // Tool 2 is in this box too, because Group() finds its item by that value.
        mBox->AddToolGroup({{Tool(2), Tool(3)}});
        mWindow->ChildPushBack(mBox);
        mBox->UI_Show(true);
        mBox->UI_SetLocalRectF({10, 10, 24, 25});
        mInput.MoveTo(Group());
        mInput.Press();
        // No messages are pumped between the press and the removal, so the flyout has had no
        // chance to open. The release and the pump then run with the item gone.
        mWindow->ChildRemove(mBox);
        mBox.reset();
        mInput.Release();
        PumpMessages();
        EXPECT_EQ(CountThreadWindows(), windowsBefore);
    };
    // The first two times make what the process keeps for good, such as the fonts and brushes of the flyout's look and
    // of the dialog, some of them only when a flyout opens again; the tests that ran before in the same program may
    // or may not have made them. A leak would show on every time after.
    constexpr int kWarmUps = 2;
    for (int warmUp = 0; warmUp < kWarmUps; ++warmUp) {
        ASSERT_NO_FATAL_FAILURE(removeWhileUp());
        Sleep(120); // one popup's openings lie more than 0.1 s apart
        AddBox();
    }
    // The box added at the end of the last warm-up is counted here but is gone after the round.
    // The number may therefore fall, and the check is for no more rather than for equal.
    const int gdiBefore = CountGdiObjects();
    ASSERT_NO_FATAL_FAILURE(removeWhileUp());
    EXPECT_LE(CountGdiObjects(), gdiBefore);
}

TEST_F(ToolFlyoutTest, AHostMayReleaseTheBoxFromItsChangeListener)
{
    mBox->NotifyWhenChanged(MakeListener([this] {
        mWindow->ChildRemove(mBox);
        mBox.reset();
    }));
    // This reference keeps the item alive after the listener has released the box, so the click
    // can finish on an existing object. It is given up only after the check.
    UI_ToolBoxItemPtr single = mBox->EnumerateTools().at(1);
    mInput.Click(*single);
    EXPECT_EQ(mBox, nullptr);
    single.reset();
}

TEST_F(ToolFlyoutTest, AHostMayReleaseTheBoxFromItsDoubleClickAndTearOffNotifiers)
{
    const auto release = [this] {
        mWindow->ChildRemove(mBox);
        mBox.reset();
    };
    // Both notifiers call release, a local of the test, by reference, so a box made here must not
    // send to them after the test has returned.
    const auto make = [&] {
        mBox = MakeRef<UI_ToolBox>();
        mBox->SetDoubleClickNotifier(MakeSharedFunction<void(short)>([&](short) { release(); }));
        mBox->SetTearOffButtonClickNotifier(MakeSharedFunction<void(short, RectF)>([&](short, RectF) { release(); }));
        mBox->AddToolGroup({{Tool(1)}, {Tool(2), Tool(3)}});
        mWindow->ChildPushBack(mBox);
        mBox->UI_Show(true);
        mBox->UI_SetLocalRectF({10, 10, 24, 48});
    };
    // The fixture's first box goes before make() replaces the reference to it.
    mWindow->ChildRemove(mBox);
    make();
    mInput.DoubleClick(*mBox->EnumerateTools().at(1));
    EXPECT_EQ(mBox, nullptr);

    make();
    // Counted again after the second make(), when no flyout is open yet.
    const std::size_t windowsBefore = CountThreadWindows();
    ASSERT_NO_FATAL_FAILURE(HoldOpen());
    UI_IconFlyoutMenuWithTearOff& menu = Flyout();
    InputDriver input(menu);
    input.Click(TearOffButton(menu));
    // The click has released the box and with it the item, so neither Flyout() nor the menu
    // reference may be used below.
    EXPECT_EQ(mBox, nullptr);
    PumpMessages();
    EXPECT_LE(CountThreadWindows(), windowsBefore); // the flyout went with its item
}

/// The buttons' pictures are the recording canvas's.
class TearOffDialogTest : public ControlTest {
protected:
    // The close listener reads mDialog, so a dialog that is to be closed must be stored there
    // first. Each button gets a picture of 16 by 16, which fixes its size.
    UI_TearOffDialogPtr Make(std::size_t buttons)
    {
        UI_TearOffDialog::Buttons row;
        for (std::size_t i = 0; i < buttons; ++i) {
            auto button = MakeRef<UI_ImageRadioButton>();
            button->SetImageSupplyFunction(SupplyImage(16, 16));
            button->SetFitImageSize(true);
            button->SetDrawsLikeAButton(true);
            row.push_back(button);
        }
        return MakeRef<UI_TearOffDialog>(
            MakeListener<TearOffDialogCloseMessage>([this](TearOffDialogCloseMessage* message) {
                mClosed.push_back(message->WasClosedByCloseButton());
                // Read before the possible reset below, which would leave mDialog null.
                mShownAtClose = mDialog->UI_IsShown();
                EXPECT_EQ(message->GetSubject(), mDialog.get());
                if (mReleaseOnClose)
                    mDialog.reset();
            }),
            MakeListener([this] { ++mToolChanges; }), PointF(300, 200), mCanvas.GetSupplier(), L"", row, mWindow.get(),
            /*center=*/false, /*resizable=*/false, /*popupStyle=*/false);
    }

    // Null after a close with mReleaseOnClose set.
    UI_TearOffDialogPtr mDialog;
    std::vector<bool> mClosed;
    bool mShownAtClose = false;
    bool mReleaseOnClose = false;
    int mToolChanges = 0;
};

TEST_F(TearOffDialogTest, TheButtonsMakeOneRowAndTheContentFitsThem)
{
    mDialog = Make(3);
    std::vector<RectF> frames;
    for (const auto& button : mDialog->GetButtons())
        frames.push_back(button->UI_GetLocalRectF(true));
    // A picture of 16 makes a button of 20, so three in a row start at 0, 20 and 40, and the
    // content is 60 by 20.
    EXPECT_THAT(frames, ElementsAre(RectF(0, 0, 20, 20), RectF(20, 0, 20, 20), RectF(40, 0, 20, 20)));
    EXPECT_EQ(mDialog->GetDialogViewContainer()->UI_GetLocalRectF().width, 60);
    EXPECT_EQ(mDialog->GetDialogViewContainer()->UI_GetLocalRectF().height, 20);
    EXPECT_EQ(mDialog->GetRadioGroup()->ChildSize(), 3u);

    mDialog->UpdateToolTip(1, L"Second");
    // With three buttons the valid indices are 0 to 2. Both 3 and -1 are ignored and leave the
    // other tips unchanged.
    mDialog->UpdateToolTip(3, L"none");
    mDialog->UpdateToolTip(-1, L"none");
    EXPECT_EQ(mDialog->GetButtons()[1]->UI_GetToolTip(), L"Second");
    EXPECT_EQ(mDialog->GetButtons()[0]->UI_GetToolTip(), L"");

    // Without buttons the content has no size, and making the dialog still succeeds.
    const auto empty = Make(0);
    EXPECT_EQ(empty->GetDialogViewContainer()->UI_GetLocalRectF(), RectF());
}

TEST_F(TearOffDialogTest, TheCloseBoxTellsEachNotifierOnceAndThenHides)
{
    const std::size_t windowsBefore = CountThreadWindows();
    mDialog = Make(2);
    mDialog->UI_Show(true);
    PumpMessages();
    InputDriver input(*mDialog);
    input.Click(*mDialog->GetButtons()[1]);
    EXPECT_EQ(mToolChanges, 1);
    EXPECT_EQ(mDialog->GetRadioGroup()->GetIndex(), 1);

    SendMessageW(mDialog->GetPlatformWindow(), WM_CLOSE, 0, 0);
    // One entry means one message for one close, marked as coming from the close box.
    EXPECT_THAT(mClosed, ElementsAre(true));
    // The listener runs while the dialog is still visible, and hiding follows after it. The dialog
    // object itself stays, as the fixture still holds it.
    EXPECT_TRUE(mShownAtClose);
    EXPECT_FALSE(mDialog->UI_IsShown());

    // A notifier that releases the dialog.
    mReleaseOnClose = true;
    // Make() runs first, and only then does the assignment drop the reference to the first dialog.
    // Both windows must be gone for the final count to match.
    mDialog = Make(1);
    mDialog->UI_Show(true);
    SendMessageW(mDialog->GetPlatformWindow(), WM_CLOSE, 0, 0);
    // The last reference held by the test went inside the dialog's own WM_CLOSE, so this also
    // shows that the handling gets through its object's release.
    EXPECT_EQ(mDialog, nullptr);
    PumpMessages();
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
}

} // namespace
} // namespace qelui::controls
