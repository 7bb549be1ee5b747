/*
 * Checks that the scroll bars of a multi-line edit and the system's edit control inside it agree.
 * Both sides hold a position: the control knows its first visible line, which is asked for by
 * window message, and a bar holds the first and last line shown as its value. Tests change one
 * side, by text, keys, wheel or mouse on the bars, and compare it with the other. Two tests go
 * further: one compares the pixels after a scroll step with a full repaint, the other checks
 * whether the wheel moves the field or the page around it.
 */
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

constexpr EditTextFlags kBothBars = kEditMultiLine | kEditHorizontalScrollBar | kEditVerticalScrollBar;
// Far more lines than a field 100 high can show, so there is always something to scroll.
constexpr int kLineCount = 40;

UTF16String ManyLines()
{
    // The last line ends with a break too, so the control counts 41 lines, the last one empty.
    // Hence the kLineCount + 1 in the checks.
    UTF16String text;
    for (int line = 0; line < kLineCount; ++line)
        text += L"line " + std::to_wstring(line) + L"\r\n";
    return text;
}

/// The system's edit control inside a text edit.
HWND NativeControl(const UI_TextEdit& edit)
{
    // The control is the first child of the text edit's node; the result is null if that child is
    // no platform window.
    const auto* item = dynamic_cast<const OS_Window*>(edit.GetTextEdit()->GetNode()->ChildGet(0).get());
    return item ? item->GetPlatformWindow() : nullptr;
}

class TextEditScrollBarsTest : public WindowTest {
protected:
    // Counted from zero, so 0 means that the text is at its top.
    long FirstVisibleLine() const { return long(SendMessageW(NativeControl(*mEdit), EM_GETFIRSTVISIBLELINE, 0, 0)); }
    /// Where the first character of the first visible line shows, across; below the left margin once scrolled right.
    long FirstCharacterX() const
    {
        const HWND control = NativeControl(*mEdit);
        // Turns the line number into the index of its first character, which the next message
        // turns into a position.
        const LRESULT start = SendMessageW(control, EM_LINEINDEX, WPARAM(FirstVisibleLine()), 0);
        // The x is the low word and has a sign. The cast to short keeps it: 0xFFF6 becomes -10,
        // not 65526.
        return short(LOWORD(SendMessageW(control, EM_POSFROMCHAR, WPARAM(start), 0)));
    }

    UI_TextEditPtr mEdit = mWindow->Add<UI_TextEdit>({10, 10, 220, 100}, kBothBars);
    // Belongs to the edit, so it has to be fetched again when a test replaces mEdit. It is null if
    // the flags ask for no such bar.
    UI_ScrollBar* mDown = mEdit->GetScrollBar(EditScrollDirection::Vertical);
    UI_ScrollBar* mAcross = mEdit->GetScrollBar(EditScrollDirection::Horizontal);
};

TEST_F(TextEditScrollBarsTest, TheFieldLeavesItsBarsToTheEditWhichPlacesThemBesideTheText)
{
    ASSERT_TRUE(mDown && mAcross);
    const HWND control = NativeControl(*mEdit);
    RECT client{}, window{};
    GetClientRect(control, &client);
    GetWindowRect(control, &window);
    // A client area starts at 0, so its right edge is its width; a bar of the system's own would
    // make it narrower than the window.
    EXPECT_EQ(client.right, window.right - window.left); // The system's bars take no room.
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_TRUE(GetWindowLongPtrW(control, GWL_STYLE) & WS_VSCROLL); // They are still kept by the control.

    const RectF field = mEdit->GetTextEditContainer()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF down = mDown->UI_GetLocalRectF(/*inParent=*/true);
    const RectF across = mAcross->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(down.width, UI_ScrollBar::GetDefaultSize());
    EXPECT_EQ(across.height, UI_ScrollBar::GetDefaultSize());
    EXPECT_LE(field.Right(), down.x);
    EXPECT_LE(field.Bottom(), across.y);
    EXPECT_LE(down.Right(), mEdit->UI_GetLocalRectF().width);
    EXPECT_LE(across.Bottom(), mEdit->UI_GetLocalRectF().height);

    // Without its flag a bar doesn't exist at all; it isn't merely hidden or disabled.
    for (const EditTextFlags flags : {EditTextFlags{}, kEditMultiLine, kEditMultiLine | kEditVerticalScrollBar}) {
        const auto plain = mWindow->Add<UI_TextEdit>({10, 120, 220, 100}, flags);
        EXPECT_EQ(plain->GetScrollBar(EditScrollDirection::Horizontal), nullptr);
        EXPECT_EQ(plain->GetScrollBar(EditScrollDirection::Vertical) != nullptr, flags.Test(kEditVerticalScrollBar));
        mWindow->ChildRemove(plain);
    }
}

TEST_F(TextEditScrollBarsTest, TheBarsFollowTheTextAndTheFieldsSize)
{
    ASSERT_TRUE(mDown && mAcross);
    // Lets the pending messages through before the bars are read. An empty field then has nothing
    // to scroll either way.
    PumpMessages();
    EXPECT_FALSE(mDown->UI_IsEnabled());
    EXPECT_FALSE(mAcross->UI_IsEnabled());

    mEdit->SetValue(ManyLines());
    PumpMessages();
    EXPECT_TRUE(mDown->UI_IsEnabled());
    EXPECT_FALSE(mAcross->UI_IsEnabled());
    EXPECT_EQ(mDown->GetExtent(), UI_ScrollBar::Range(0, kLineCount + 1)); // The empty line after the last ending.
    // The number of lines shown at once. It depends on the font, so only loose limits are set:
    // more than 2 and fewer than 20.
    const double page = mDown->GetValue().second - mDown->GetValue().first;
    EXPECT_GT(page, 2);
    EXPECT_LT(page, kLineCount / 2);

    mEdit->ScrollToEnd();
    // Read without pumping messages first: the bar must follow a scroll made in code at once.
    EXPECT_EQ(mDown->GetValue().second, kLineCount + 1);
    EXPECT_EQ(mDown->GetValue().first, FirstVisibleLine());

    // One line of 300 wide letters can't fit the field, so the bar across wakes up.
    mEdit->AppendText(UTF16String(300, L'w'));
    PumpMessages();
    EXPECT_TRUE(mAcross->UI_IsEnabled());

    // Grown so that all shows, the field has nothing left to scroll down.
    mEdit->UI_SetLocalRectF({10, 10, 220, 1000});
    // The window grows as well, to hold a field that is now 1000 high.
    mWindow->UI_SetLocalRectF({0, 0, 300, 1100});
    PumpMessages();
    EXPECT_FALSE(mDown->UI_IsEnabled());
    // The field stood at its end before it grew; with room for all lines it must go back to the
    // first one.
    EXPECT_EQ(FirstVisibleLine(), 0);
    EXPECT_EQ(mDown->GetValue().first, 0);
}

TEST_F(TextEditScrollBarsTest, RealInputOnTheFieldMovesTheBarsAndOnTheBarsScrollsTheField)
{
    ASSERT_TRUE(mDown && mAcross);
    InputDriver user(*mWindow, InputRoute::System);
    mEdit->SetValue(ManyLines());
    user.Click(*mEdit->GetTextEditContainer());
    // Brings the caret and the view to the start, so that the line numbers below count from 0.
    user.PressKey(Key::Home, kControlKey);
    ASSERT_EQ(FirstVisibleLine(), 0);

    // Run after the steps on the vertical bar, so input on the field and input on the bar are held
    // to the same rule.
    const auto barFollows = [this] {
        EXPECT_EQ(mDown->GetValue().first, FirstVisibleLine());
        EXPECT_GE(mDown->GetValue().first, 0);
    };
    // A negative turn scrolls towards the end of the text.
    user.Wheel(-1);
    EXPECT_GT(FirstVisibleLine(), 0);
    barFollows();
    user.PressKey(Key::End, kControlKey);
    EXPECT_EQ(mDown->GetValue().second, kLineCount + 1);
    barFollows();
    user.PressKey(Key::PageUp);
    // The shown range no longer touches the end, so the field has moved up.
    EXPECT_LT(mDown->GetValue().second, kLineCount + 1);
    barFollows();
    user.PressKey(Key::Home, kControlKey);
    EXPECT_EQ(FirstVisibleLine(), 0);
    barFollows();

    // With first=false this is the button at the lower end; a click moves by exactly one line,
    // from 0 to 1.
    user.Click(*mDown->GetScrollButton(/*first=*/false));
    EXPECT_EQ(FirstVisibleLine(), 1);
    barFollows();
    const long page = long(mDown->GetValue().second - mDown->GetValue().first);
    const RectF thumb = mDown->GetScrollThumbRect();
    const RectF track = mDown->GetSlideableRect();
    // Halfway between the thumb's lower edge and the end of the track, so the click hits the track
    // and moves by a page.
    user.Click(*mDown, {thumb.Center().x, (thumb.Bottom() + track.Bottom()) / 2});
    EXPECT_EQ(FirstVisibleLine(), 1 + page);
    barFollows();
    user.Drag(*mDown, mDown->GetScrollThumbRect().Center(), {thumb.Center().x, track.Bottom() + 50});
    EXPECT_EQ(FirstVisibleLine(), kLineCount + 1 - page);
    barFollows();
    // The thumb has moved, so its place is read again for the start of the drag.
    user.Drag(*mDown, mDown->GetScrollThumbRect().Center(), {thumb.Center().x, track.y - 50});
    EXPECT_EQ(FirstVisibleLine(), 0);
    barFollows();

    // Typing past the right edge scrolls across, and the bar across brings the start of the line back.
    user.Click(*mEdit->GetTextEditContainer());
    user.PressKey(Key::Home, kControlKey);
    user.Type(std::wstring(60, L'm'));
    EXPECT_TRUE(mAcross->UI_IsEnabled());
    EXPECT_GT(mAcross->GetValue().first, 0);
    // The start of the line now lies left of the field, which gives a negative x.
    EXPECT_LT(FirstCharacterX(), 0);
    user.Drag(*mAcross, mAcross->GetScrollThumbRect().Center(),
              {mAcross->GetSlideableRect().x - 50, mAcross->GetScrollThumbRect().Center().y});
    EXPECT_EQ(mAcross->GetValue().first, 0);
    EXPECT_GE(FirstCharacterX(), 0);
    user.Click(*mAcross->GetScrollButton(/*first=*/false));
    EXPECT_GT(mAcross->GetValue().first, 0);
    EXPECT_LT(FirstCharacterX(), 0);
}

/// The pixels of a window's client area as they are now, whatever is still to be painted.
std::vector<Pixel> Shot(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    const PixelProbe shot(client.right, client.bottom);
    // A device context taken with DCX_CACHE alone doesn't clip out child windows, so a shot of the
    // host window also includes the pixels of its children.
    const HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    // Runs when the function is left, after the pixels for the result have been read.
    const qelcore::utility::ScExit release([&] { ReleaseDC(window, dc); });
    BitBlt(shot.GetDC(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    return shot.GetPixels();
}

TEST_F(TextEditScrollBarsTest, EachStepOfTheBarsShowsWhatARepaintShows)
{
    ASSERT_TRUE(mDown && mAcross);
    InputDriver user(*mWindow, InputRoute::System);
    UTF16String text;
    // Line n ends with n times "x", so no two lines look alike and rows left at an old place show
    // up. The longer lines also give the bar across something to scroll.
    for (int line = 0; line < kLineCount; ++line)
        text += L"line " + std::to_wstring(line) + L" " + std::wstring(static_cast<std::size_t>(line), L'x') + L"\r\n";
    mEdit->SetValue(text);
    PumpMessages();
    const HWND field = NativeControl(*mEdit), window = mWindow->GetPlatformWindow();
    // Takes what the step has left on the screen, forces a full repaint and compares. A difference
    // means that the step moved the content but left old pixels behind.
    const auto expectAsRepainted = [&](const char* step) {
        SCOPED_TRACE(step);
        PumpMessages();
        const std::vector<Pixel> fieldShown = Shot(field), windowShown = Shot(window);
        // RDW_UPDATENOW paints before the call returns, so the second shots see the finished
        // repaint; RDW_ALLCHILDREN takes in the field.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(fieldShown == Shot(field));
        EXPECT_TRUE(windowShown == Shot(window));
    };
    user.Click(*mDown->GetScrollButton(/*first=*/false));
    ASSERT_EQ(FirstVisibleLine(), 1);
    expectAsRepainted("a line down by the arrow");
    const RectF thumb = mDown->GetScrollThumbRect();
    user.Click(*mDown, {thumb.Center().x, (thumb.Bottom() + mDown->GetSlideableRect().Bottom()) / 2});
    expectAsRepainted("a page down on the track");
    user.Drag(*mDown, mDown->GetScrollThumbRect().Center(), mDown->GetScrollThumbRect().Center() + PointF(0, 9));
    expectAsRepainted("a drag of the thumb");
    user.Click(*mDown->GetScrollButton(/*first=*/true));
    expectAsRepainted("a line up by the arrow");
    user.Click(*mAcross->GetScrollButton(/*first=*/false));
    // Makes sure that the click did scroll; unchanged pictures would prove nothing.
    ASSERT_GT(mAcross->GetValue().first, 0);
    expectAsRepainted("across by the arrow");
}

TEST_F(TextEditScrollBarsTest, TheWheelScrollsTheFieldUnderThePointerAndThePageAroundIt)
{
    mWindow->ChildRemove(mEdit);
    const auto page = MakeRef<UI_SubView>();
    // The new field takes the place of the fixture's, so FirstVisibleLine now asks this one. mDown
    // has to be fetched again, as it pointed into the old edit.
    mEdit = AddChild<UI_TextEdit>(*page, {20, 20, 220, 100}, kBothBars);
    mDown = mEdit->GetScrollBar(EditScrollDirection::Vertical);
    ASSERT_TRUE(mDown);
    // Three lines in a height of 100 leave nothing to scroll, so a wheel over this field belongs
    // to the page.
    const auto shortField = AddChild<UI_TextEdit>(*page, {20, 140, 220, 100}, kEditMultiLine | kEditTabInserts);
    shortField->SetValue(L"all\r\nof it\r\nshows");
    const auto view = mWindow->Add<UI_ScrollView>({0, 0, 300, 200}, UI_ScrollView::Flags(), page);
    // Content 1000 high in a view of 200 gives the page room to scroll.
    view->SetContentRectF({0, 0, 280, 1000});
    view->Update();
    mEdit->SetValue(ManyLines());
    PumpMessages();
    const auto pageTop = [&view] { return view->GetScrollBarY()->GetValue().first; };

    enum class Place { Field, ShortField, Page };
    struct Case {
        const char* name;
        InputRoute route;
        Place focus, pointer;
    };
    // The rows keep focus and pointer apart to show that the pointer decides: the long field
    // scrolls in the rows where the pointer is over it, and the page in the others.
    const Case cases[] = {
        {"the focused field under the pointer", InputRoute::System, Place::Field, Place::Field},
        {"a field without the focus under the pointer", InputRoute::System, Place::Page, Place::Field},
        {"the page beside the focused field", InputRoute::System, Place::Field, Place::Page},
        {"the page beside a field without the focus", InputRoute::System, Place::Page, Place::Page},
        {"a field with nothing to scroll, beside the focused one", InputRoute::System, Place::Field, Place::ShortField},
        {"a field with nothing to scroll, without the focus", InputRoute::System, Place::Page, Place::ShortField},
        {"a field with nothing to scroll, with the focus", InputRoute::System, Place::ShortField, Place::ShortField},
        {"a made-up wheel over the field", InputRoute::Dispatch, Place::Page, Place::Field},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputDriver user(*mWindow, c.route);
        // For Place::Page the long field is clicked too; the focus is then taken from it below.
        user.Click(*(c.focus == Place::ShortField ? shortField : mEdit)->GetTextEditContainer());
        mEdit->ScrollToBegin();
        // Gives the system's focus to the host window, so that no edit control has it.
        if (c.focus == Place::Page)
            SetFocus(mWindow->GetPlatformWindow());
        // Both sides must start at the top with the focus where the case wants it, or the
        // comparisons after the wheel would mean nothing.
        ASSERT_EQ(GetFocus() == NativeControl(*mEdit), c.focus == Place::Field);
        ASSERT_EQ(FirstVisibleLine(), 0);
        ASSERT_EQ(pageTop(), 0);

        // The point at x 270 used for the page lies right of both fields, which end at 20 + 220 =
        // 240.
        if (c.pointer == Place::Field)
            user.MoveTo(*mEdit->GetTextEditContainer());
        else if (c.pointer == Place::ShortField)
            user.MoveTo(*shortField->GetTextEditContainer());
        else
            user.MoveTo(*view, {270, 150});
        user.Wheel(-1);
        EXPECT_EQ(FirstVisibleLine() > 0, c.pointer == Place::Field);
        EXPECT_EQ(mDown->GetValue().first, FirstVisibleLine());
        // The reverse of the check on the field: one turn moves one of the two, never both.
        EXPECT_EQ(pageTop() > 0, c.pointer != Place::Field);

        // Ends a capture that the round may have left and takes the page back to its top, where
        // the next case expects it.
        UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
        view->ScrollIntoView({0, 0, 1, 1}, /*updateNow=*/true);
    }

    // Once the field has shown its last line, the wheel goes on scrolling the field, not the page.
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*mEdit->GetTextEditContainer());
    mEdit->ScrollToEnd();
    // Already at the last line, so another turn down can't change this number, and the page must
    // not take the turn over.
    const long last = FirstVisibleLine();
    user.Wheel(-1);
    EXPECT_EQ(FirstVisibleLine(), last);
    EXPECT_EQ(pageTop(), 0);
}

} // namespace
} // namespace qelui::controls
