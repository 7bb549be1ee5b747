/*
 * Checks a message box: its layout, the answers to keys and clicks, its callbacks, mnemonics,
 * copying and lifetime. Layout tests build a box, call UpdateSmartLayout, or FitSmartLayout with a
 * given width, and compare frames against the box's own constants. Input tests go through Run,
 * which enters the modal loop, delivers real input from a delayed call and returns the response,
 * so the action handed to it has to close the box. The two Make functions use different
 * constructors, which treat an empty button mask differently.
 */
#include "messagebox/MessageBoxSupport.h"

#include <qelui/dialogs/messagebox/UI_MessageBox.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ui::Key;
using ui::UI_Node;
using Button = UI_MessageBox::Button;

// Long enough to pass the limit on the text's width, so a box with this message has to wrap it
// even when there is plenty of room.
constexpr wchar_t kLongMessage[] =
    L"The document has changes that were never saved, and closing it now would lose every one of them for good. "
    L"Saving writes them to the file that the document came from, replacing what that file held before today. "
    L"Not saving closes the document at once and leaves the file on the disk exactly as it was when it was opened. "
    L"Cancelling keeps the document open, so that its changes can be looked over again before it is closed.";

// The order of the flags here does not matter; the box lists the buttons as Save, Don't Save,
// Cancel.
constexpr int kSaveQuestion = UI_MessageBox::Save | UI_MessageBox::DontSave | UI_MessageBox::Cancel;

class MessageBoxTest : public WindowTest {
protected:
    const limner::SupplierInterface* Supplier() const { return mManager.GetOSDrawSupplier(); }

    UI_MessageBoxPtr MakeBox(int buttons, Button defaultButton, UI_MessageBox::Icon icon = UI_MessageBox::kIconNone,
                             const UTF16String& message = L"A message.")
    {
        return MakeRef<UI_MessageBox>(Supplier(), L"Title", message, buttons, defaultButton, icon,
                                      mWindow->GetPlatformWindow());
    }

    // Takes the button texts as pointers, where null leaves a button its built-in text. Unlike the
    // constructor used by MakeBox, this one turns a mask of 0 into a single OK button.
    UI_MessageBoxPtr MakeBoxWithTexts(const UTF16String* ok, const UTF16String* cancel, const UTF16String* option1,
                                      const UTF16String* option2, int buttons, Button defaultButton)
    {
        return MakeRef<UI_MessageBox>(Supplier(), L"Title", L"A message.", mWindow->GetPlatformWindow(), ok, cancel,
                                      option1, option2, buttons, defaultButton, UI_MessageBox::kIconNone);
    }

    /// Runs the box's modal loop and `act` inside it with real input; answers the response.
    Button Run(UI_MessageBox& box, const std::function<void(InputDriver&)>& act)
    {
        const ModalWatchdog watchdog;
        // Scheduled before RunModal, which does not return until the box closes.
        const DelayedCall call([&] {
            InputDriver input(box, InputRoute::System);
            act(input);
        });
        box.RunModal();
        // A box that closed before the action ran would still have a response, but one that says
        // nothing about the action.
        EXPECT_TRUE(call.HasRun());
        return box.GetResponse();
    }

    // Returns copies of the labels in the box's button order, so they stay valid after the box is
    // gone.
    static std::vector<UTF16String> Texts(const UI_MessageBox& box)
    {
        std::vector<UTF16String> texts;
        for (const UI_MessageBox::ButtonInfo& info : box.GetButtons())
            texts.push_back(info.button->GetText());
        return texts;
    }

    static UI_Node* FocusLeaf() { return UI_Node::UI_GetKeyboardFocusLeafNode(); }

    // Gives no value both when the clipboard cannot be opened and when it holds no Unicode text.
    static std::optional<std::wstring> ClipboardText()
    {
        if (!OpenClipboard(nullptr))
            return std::nullopt;
        std::optional<std::wstring> text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            // The text is copied while the memory is locked. The handle still belongs to the
            // clipboard, so it is unlocked but not freed.
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    static void PutOnClipboard(const wchar_t* text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // One more character for the terminating zero: "before" has 6 letters and takes 7 * 2 = 14
        // bytes.
        const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        // SetClipboardData requires memory that was allocated as movable.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(GlobalLock(memory), text, bytes);
        GlobalUnlock(memory);
        // From here the system owns the memory, so it is not freed in this function.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
    }
};

// Layout

TEST_F(MessageBoxTest, SaveQuestionWrapsBesideTheIconWithTheCheckBoxBelowAndTheButtonsAtTheBottomRight)
{
    const auto box = MakeBox(kSaveQuestion, UI_MessageBox::Save, UI_MessageBox::kIconAlert, kLongMessage);
    bool dontAsk = false;
    box->InitOptionalCheckbox(L"&Don't ask again", dontAsk);
    box->UpdateSmartLayout();

    const RectF content = box->GetDialogViewContainer()->UI_GetLocalRectF();
    const RectF icon = box->GetIconImage()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF message = box->GetMessageStaticText()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF check = box->GetOptionalCheckbox()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(icon.x, UI_MessageBox::kLeftAndRightMargins);
    EXPECT_EQ(icon.y, UI_MessageBox::kTopAndBottomMargins);
    EXPECT_EQ(icon.width, 48);
    EXPECT_EQ(icon.height, 48);
    // The text column starts after margin, icon and gap, and the check box below lines up with the
    // text and not with the icon.
    EXPECT_EQ(message.x, icon.x + icon.width + UI_MessageBox::kSpaceBetweenIconAndText);
    EXPECT_TRUE(box->GetMessageStaticText()->GetIsMultiline());
    EXPECT_LE(message.width, UI_MessageBox::kMaxTextWidth + 2 + 1);
    EXPECT_GT(message.height, 3 * 12); // Four sentences of that length wrap to several lines.
    EXPECT_EQ(check.x, message.x);
    EXPECT_GE(check.y, message.y + message.height + UI_MessageBox::kRowSpacingAboveAndBelow);

    const std::vector<UI_MessageBox::ButtonInfo> buttons = box->GetButtons();
    // The lines below index three buttons, so a different count has to end the test here.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].flag, UI_MessageBox::Save);
    EXPECT_EQ(buttons[1].flag, UI_MessageBox::DontSave);
    EXPECT_EQ(buttons[2].flag, UI_MessageBox::Cancel);
    // The built-in label uses the typographic apostrophe U+2019, not the plain one.
    EXPECT_EQ(buttons[1].button->GetText(), L"Don\x2019t Save");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const RectF frame = buttons[i].button->UI_GetLocalRectF(/*inParent=*/true);
        EXPECT_GE(frame.width, UI_MessageBox::kTextButtonWidth);
        EXPECT_GE(frame.height, UI_MessageBox::kTextButtonHeight);
        EXPECT_GE(frame.y, check.y + check.height + UI_MessageBox::kRowSpacingAboveAndBelow);
        EXPECT_EQ(frame.y + frame.height, content.height - UI_MessageBox::kTopAndBottomMargins) << i;
        if (i > 0) {
            const RectF before = buttons[i - 1].button->UI_GetLocalRectF(/*inParent=*/true);
            // With exact gaps and the last button ending at the right margin, checked after the
            // loop, the place of the whole row is fixed from the right.
            EXPECT_EQ(frame.x, before.x + before.width + UI_MessageBox::kTextButtonSpacingBetween) << i;
        }
    }
    const RectF last = buttons[2].button->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(last.x + last.width, content.width - UI_MessageBox::kLeftAndRightMargins);
}

TEST_F(MessageBoxTest, WithoutIconOrButtonsTheTextStartsAtTheMarginAndOnlyTheSpacingRemainsBelow)
{
    const auto box = MakeBox(0, UI_MessageBox::OK);
    box->UpdateSmartLayout();
    const RectF content = box->GetDialogViewContainer()->UI_GetLocalRectF();
    const RectF message = box->GetMessageStaticText()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_TRUE(box->GetButtons().empty());
    EXPECT_EQ(box->GetIconLayoutDecorator(), nullptr);
    EXPECT_EQ(message.x, UI_MessageBox::kLeftAndRightMargins);
    EXPECT_FALSE(box->GetMessageStaticText()->GetIsMultiline()); // A short message stays on one line.
    // With no button row the height is still made of the message, one row spacing and the bottom
    // margin; the spacing is not dropped along with the buttons.
    EXPECT_EQ(content.height, message.y + message.height + UI_MessageBox::kRowSpacingAboveAndBelow +
                                  UI_MessageBox::kTopAndBottomMargins);
}

TEST_F(MessageBoxTest, MinimumWidthWidensTheContentAndKeepsTheButtonsAtTheRightEdge)
{
    // The 500 is the least width of the content. "Short." with one OK button needs less, so the
    // width has to come from this value.
    const auto box = MakeRef<UI_MessageBox>(Supplier(), L"Title", L"Short.", UI_MessageBox::OK, UI_MessageBox::OK,
                                            UI_MessageBox::kIconNone, mWindow->GetPlatformWindow(), 0, 500.0f, 0.0f);
    box->UpdateSmartLayout();
    EXPECT_EQ(box->GetDialogViewContainer()->UI_GetLocalRectF().width, 500);
    const RectF ok = box->GetSpecificButton(UI_MessageBox::OK)->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(ok.x + ok.width, 500 - UI_MessageBox::kLeftAndRightMargins);
}

TEST_F(MessageBoxTest, CheckBoxWithoutIconGoesBelowTheMessage)
{
    const auto box = MakeBox(UI_MessageBox::OK, UI_MessageBox::OK);
    bool value = true;
    box->InitOptionalCheckbox(L"Remember", value);
    box->UpdateSmartLayout();
    const RectF message = box->GetMessageStaticText()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF check = box->GetOptionalCheckbox()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF ok = box->GetSpecificButton(UI_MessageBox::OK)->UI_GetLocalRectF(/*inParent=*/true);
    // The value handed in was true, so the box must start with a tick.
    EXPECT_TRUE(box->GetOptionalCheckbox()->IsChecked());
    EXPECT_EQ(check.x, UI_MessageBox::kLeftAndRightMargins);
    EXPECT_GE(check.y, message.y + message.height + UI_MessageBox::kRowSpacingAboveAndBelow);
    EXPECT_GE(ok.y, check.y + check.height + UI_MessageBox::kRowSpacingAboveAndBelow);
}

TEST(MessageBoxRowsTest, BreaksItemsIntoRowsNoWiderThanTheRoom)
{
    // Items are 10 apart. Three of 80 need 80 * 3 + 10 * 2 = 260, so 260 holds them in one row and
    // 259 pushes the last one down. Two need 170, so 169 leaves one in each row. An item wider
    // than the room, such as 300 in 200, still gets a row of its own, and no items give no rows.
    const struct {
        std::vector<float> widths;
        float width;
        // The number of items in each row, from the top.
        std::vector<std::size_t> rows;
    } cases[] = {
        {{}, 100, {}},
        {{80, 80, 80}, std::numeric_limits<float>::infinity(), {3}},
        {{80, 80, 80}, 260, {3}},
        {{80, 80, 80}, 259, {2, 1}},
        {{80, 80, 80}, 170, {2, 1}},
        {{80, 80, 80}, 169, {1, 1, 1}},
        {{300, 80, 80}, 200, {1, 2}},
        {{80, 300, 80}, 200, {1, 1, 1}},
    };
    for (const auto& [widths, width, rows] : cases)
        EXPECT_EQ(detail::BreakIntoRows(widths, 10, width), rows) << width;
}

/// A box that is told how wide a content its monitor holds.
class FittedBox : public UI_MessageBox {
public:
    using UI_MessageBox::FitSmartLayout;
    using UI_MessageBox::UI_MessageBox;
};

TEST_F(MessageBoxTest, ABoxOnANarrowMonitorWrapsItsMessageToTheRoomLeftWhileOneThatFitsKeepsItsLayout)
{
    // A copy of the frames, so two layouts can be compared after their boxes have been released.
    struct Placed {
        RectF content, message;
        std::vector<RectF> buttons;
        bool multiline = false;
    };
    const auto place = [&](const wchar_t* message, UI_MessageBox::Icon icon, int buttons, float widest) {
        const auto box = MakeRef<FittedBox>(Supplier(), L"Title", message, buttons, UI_MessageBox::OK, icon,
                                            mWindow->GetPlatformWindow());
        // The width given here stands in for the monitor's, so the result does not depend on the
        // screen that the test runs on.
        box->FitSmartLayout(widest);
        Placed placed{box->GetDialogViewContainer()->UI_GetLocalRectF(),
                      box->GetMessageStaticText()->UI_GetLocalRectF(/*inParent=*/true),
                      {},
                      box->GetMessageStaticText()->GetIsMultiline()};
        for (const UI_MessageBox::ButtonInfo& info : box->GetButtons())
            placed.buttons.push_back(info.button->UI_GetLocalRectF(/*inParent=*/true));
        return placed;
    };
    // Endless room gives the layout that the narrower ones are compared with.
    constexpr float kWide = std::numeric_limits<float>::infinity();
    const struct {
        const wchar_t* message;
        UI_MessageBox::Icon icon;
        int buttons;
    } boxes[] = {
        {kLongMessage, UI_MessageBox::kIconAlert, kSaveQuestion},
        {kLongMessage, UI_MessageBox::kIconNone, UI_MessageBox::OK},
        {L"Every change was saved.", UI_MessageBox::kIconInformation, UI_MessageBox::OK},
    };
    for (const auto& [message, icon, buttons] : boxes) {
        const Placed wide = place(message, icon, buttons, kWide);
        // The first two widths are the edge: exactly the natural width still counts as fitting,
        // and one less must wrap. A box 600 wide keeps its layout in 600 and wraps in 599.
        for (const float widest : {wide.content.width, wide.content.width - 1, 480.f, 360.f, 240.f}) {
            SCOPED_TRACE(::testing::Message() << wide.content.width << " in " << widest << ": " << message);
            const Placed placed = place(message, icon, buttons, widest);
            // Decided by the measured width and not by the row of the table, because a short
            // message may fit in some of the fixed widths and not in others.
            if (wide.content.width <= widest) {
                EXPECT_EQ(placed.content, wide.content);
                EXPECT_EQ(placed.message, wide.message);
                EXPECT_EQ(placed.buttons, wide.buttons);
                EXPECT_EQ(placed.multiline, wide.multiline);
                continue;
            }
            EXPECT_LE(placed.content.width, widest);
            // Less than one button's width may stay unused, so a box that simply became very
            // narrow would not pass.
            EXPECT_GT(placed.content.width, widest - UI_MessageBox::kTextButtonWidth) << "the room is used";
            EXPECT_TRUE(placed.multiline);
            // The icon and its gap keep their place; the text alone gives way.
            EXPECT_EQ(placed.message.x, wide.message.x);
            EXPECT_LE(placed.message.Right(), placed.content.width - UI_MessageBox::kLeftAndRightMargins);
            EXPECT_LT(placed.message.width, wide.message.width);
            // Not strictly greater, since the text may lose a little width without needing another
            // line.
            EXPECT_GE(placed.message.height, wide.message.height);
            for (const RectF& button : placed.buttons) {
                EXPECT_GE(button.y, placed.message.Bottom() + UI_MessageBox::kRowSpacingAboveAndBelow);
                EXPECT_LE(button.Right(), placed.content.width - UI_MessageBox::kLeftAndRightMargins);
            }
        }
    }
}

TEST_F(MessageBoxTest, ABoxAsWideAsItsButtonsFitsTheRoomAtEveryWidthThatHoldsAButton)
{
    // A short message under three buttons: the buttons set the width, and each pixel less room may break their row
    // anew. Margins lost anywhere show only in the band of widths where a row just fits or just does not.
    const auto place = [&](float widest) {
        const auto box = MakeRef<FittedBox>(Supplier(), L"Title", L"Save?", kSaveQuestion, UI_MessageBox::OK,
                                            UI_MessageBox::kIconNone, mWindow->GetPlatformWindow());
        box->FitSmartLayout(widest);
        float widestButton = 0;
        const float width = box->GetDialogViewContainer()->UI_GetLocalRectF().width;
        for (const UI_MessageBox::ButtonInfo& info : box->GetButtons()) {
            const RectF button = info.button->UI_GetLocalRectF(/*inParent=*/true);
            // Both margins are checked for every button at each width, because a row that breaks
            // in the wrong place would reach into one of them.
            EXPECT_GE(button.x, UI_MessageBox::kLeftAndRightMargins) << widest;
            EXPECT_LE(button.Right(), width - UI_MessageBox::kLeftAndRightMargins) << widest;
            widestButton = std::max(widestButton, button.width);
        }
        return std::pair(width, widestButton);
    };
    const auto [wide, widestButton] = place(std::numeric_limits<float>::infinity());
    // The widest button between its two margins is the least that a layout can need, so the sweep
    // below stops there.
    const float narrowest = widestButton + 2 * UI_MessageBox::kLeftAndRightMargins;
    // Makes sure that the sweep starts well above the narrowest width and so passes through the
    // points where the row breaks. With a single row barely wider than one button there would be
    // little to test.
    ASSERT_GT(wide, 2 * narrowest) << "the buttons set the width";
    // Builds a new box for each pixel. From 300 down to 120, for example, that would be 181
    // layouts.
    for (float widest = wide; widest >= narrowest; --widest)
        EXPECT_LE(place(widest).first, widest) << "the content never exceeds the room";
}

TEST_F(MessageBoxTest, ABoxWiderThanItsMonitorPutsItsButtonsOnMoreRowsAndStaysOnIt)
{
    // Thirty wide letters on each of four buttons, together with a mask that asks for all sixteen,
    // make a single row too wide for the monitor.
    const UTF16String wide(30, L'W');
    const auto box = MakeBoxWithTexts(&wide, &wide, &wide, &wide, 0xFFFF, UI_MessageBox::OK);
    // Showing the box, instead of calling for a layout, brings in the real monitor and the
    // window's final position.
    box->UI_Show(true);
    const Rect32 frame = box->UI_GetGlobalStructureRect();
    const utility::OS_MonitorInfo monitors;
    monitors.Update();
    const Rect32 monitor = monitors.GetMonitorRectFromRect(frame);
    EXPECT_TRUE(monitor.Contains(frame)) << frame << " on " << monitor;

    const float contentWidth = box->GetDialogViewContainer()->UI_GetLocalRectF().width;
    const float rowEnd = contentWidth - UI_MessageBox::kLeftAndRightMargins;
    int rows = 1;
    RectF before;
    for (const UI_MessageBox::ButtonInfo& info : box->GetButtons()) {
        const RectF button = info.button->UI_GetLocalRectF(/*inParent=*/true);
        EXPECT_GE(button.x, UI_MessageBox::kLeftAndRightMargins);
        EXPECT_LE(button.Right(), rowEnd);
        // The first button has none before it to compare with, so its turn only records the frame.
        if (before.IsEmpty()) {
        } else if (button.y == before.y) {
            // The same top edge means the same row, where the gap is exact.
            EXPECT_EQ(button.x, before.Right() + UI_MessageBox::kTextButtonSpacingBetween);
        } else {
            ++rows;
            // A new top edge closes the row before it, so the button just passed must have ended
            // at the right margin.
            EXPECT_EQ(before.Right(), rowEnd) << "each row ends at the right margin";
            EXPECT_GE(button.y, before.Bottom() + UI_MessageBox::kTextButtonSpacingBetween);
        }
        before = button;
    }
    // No later button closes the last row, so its end is checked here.
    EXPECT_EQ(before.Right(), rowEnd);
    // Without this, a box that kept one row would pass the loop without its row checks being used.
    EXPECT_GT(rows, 1);
    box->UI_Show(false);
}

// Buttons and responses

TEST_F(MessageBoxTest, EveryBitMakesTheSixteenButtonsInTableOrder)
{
    // All 32 bits are set, but only the lower sixteen stand for buttons; the upper ones must add
    // nothing.
    const auto box = MakeBox(0xFFFFFFFF, UI_MessageBox::OK);
    std::vector<std::uint32_t> flags;
    for (const UI_MessageBox::ButtonInfo& info : box->GetButtons())
        flags.push_back(info.flag);
    // The order is the box's own and not numeric: 0x2000 comes first, and 0x1000 comes before
    // 0x800.
    EXPECT_THAT(flags, ElementsAre(0x2000u, 0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x4000u, 0x8000u, 0x40u, 0x80u,
                                   0x100u, 0x200u, 0x400u, 0x1000u, 0x800u));
    EXPECT_EQ(box->GetSpecificButton(UI_MessageBox::Retry)->UI_GetNodeID(), "Retry");
    EXPECT_EQ(box->UI_GetNodeID(), "UI_MessageBox");
    EXPECT_EQ(box->GetMessageStaticText()->UI_GetNodeID(), "Message");
}

TEST_F(MessageBoxTest, AnEmptyMaskGivesOneOkButtonWithCallerTextsAndNoneWithoutThem)
{
    // Null for all four texts still selects the constructor with texts, and that alone decides
    // between one OK button and none.
    EXPECT_THAT(Texts(*MakeBoxWithTexts(nullptr, nullptr, nullptr, nullptr, 0, UI_MessageBox::OK)), ElementsAre(L"OK"));
    EXPECT_TRUE(MakeBox(0, UI_MessageBox::OK)->GetButtons().empty());
}

TEST_F(MessageBoxTest, KeysAndClicksAnswerTheirButtonsAndTellThePostCloseCallbackOnce)
{
    using Response = ui::UI_Dialog::Response;
    // In these masks 0x1 is OK, 0x800 is Cancel, 0x10 is Yes and 0x40 is No, so 0x801 has OK and
    // Cancel and 0x50 has Yes and No. Escape and the close box answer Cancel even where there is
    // no such button, and Return without buttons answers the default that was passed in. The
    // callback hears Ok or Cancel for those two buttons and the button's own flag for the others.
    const struct {
        const char* name;
        int buttons;
        Button defaultButton;
        std::function<void(InputDriver&, UI_MessageBox&)> act;
        Button expected;
        Response heard;
    } kCases[] = {
        {"Return on the default OK", 0x801, UI_MessageBox::OK, [](InputDriver& in, auto&) { in.PressKey(Key::Return); },
         UI_MessageBox::OK, Response::Ok},
        {"Escape with Cancel", 0x801, UI_MessageBox::OK, [](InputDriver& in, auto&) { in.PressKey(Key::Escape); },
         UI_MessageBox::Cancel, Response::Cancel},
        {"Escape without Cancel", 0x1, UI_MessageBox::OK, [](InputDriver& in, auto&) { in.PressKey(Key::Escape); },
         UI_MessageBox::Cancel, Response::Cancel},
        {"close box", 0x1, UI_MessageBox::OK,
         [](InputDriver&, UI_MessageBox& box) { SendMessageW(box.GetPlatformWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         UI_MessageBox::Cancel, Response::Cancel},
        {"Return without buttons", 0, UI_MessageBox::Retry, [](InputDriver& in, auto&) { in.PressKey(Key::Return); },
         UI_MessageBox::Retry, Response{UI_MessageBox::Retry}},
        {"click on No, then on Yes before the loop ends", 0x50, UI_MessageBox::Yes,
         [](InputDriver& in, UI_MessageBox& box) {
             in.Click(*box.GetSpecificButton(UI_MessageBox::No));
             // The first click has already posted the close, so this one must change neither the
             // response nor the number of callback calls.
             in.Click(*box.GetSpecificButton(UI_MessageBox::Yes));
         },
         UI_MessageBox::No, Response{UI_MessageBox::No}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        const auto box = MakeBox(test.buttons, test.defaultButton);
        std::vector<Response> heard;
        box->SetPostCloseCallback(MakeSharedFunction<bool(Response)>([&](Response response) {
            heard.push_back(response);
            // False lets the close go ahead; true would keep the box open.
            return false;
        }));
        EXPECT_EQ(Run(*box, [&](InputDriver& input) { test.act(input, *box); }), test.expected);
        EXPECT_THAT(heard, ElementsAre(test.heard));
        // The owner was disabled for the modal run and must take input again afterwards.
        EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
    }
}

TEST_F(MessageBoxTest, APostCloseCallbackThatDealsWithTheCloseKeepsTheBoxOpenUntilItLetsGo)
{
    const auto box = MakeBox(0x801, UI_MessageBox::OK);
    std::vector<Button> heard;
    box->SetPostCloseCallback(MakeSharedFunction<bool(ui::UI_Dialog::Response)>([&](ui::UI_Dialog::Response) {
        // The response is already set when the callback runs, so it can be read from the box here.
        heard.push_back(box->GetResponse());
        // True for the first close only: the click on OK is held back, and the Escape that follows
        // is let through.
        return heard.size() == 1;
    }));
    bool stillOpen = false;
    const Button response = Run(*box, [&](InputDriver& input) {
        input.Click(*box->GetSpecificButton(UI_MessageBox::OK));
        // Has to be read between the click and the Escape, because after the run the box is closed
        // either way.
        stillOpen = !box->IsClosePosted() && IsWindowVisible(box->GetPlatformWindow());
        input.PressKey(Key::Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_THAT(heard, ElementsAre(UI_MessageBox::OK, UI_MessageBox::Cancel));
    EXPECT_EQ(response, UI_MessageBox::Cancel);
}

TEST_F(MessageBoxTest, APostCloseCallbackThatClosesAgainIsAskedOnceAndItsCloseGoesAhead)
{
    using Response = ui::UI_Dialog::Response;
    // Each closes the box once more from inside the callback, which is not asked about that close.
    const struct {
        const char* name;
        std::function<void(UI_MessageBox&)> first;
        std::function<void(ui::UI_Dialog&)> again;
        // What the callback returns for the outer close. In two rows it is true, which would keep
        // the box open, yet the close made from inside still goes ahead.
        bool answer;
        // The answer of the last close made. DefaultCloseOk answers with the default button, which
        // is Yes for these boxes.
        Button expected;
    } kCases[] = {
        {"Yes, then Cancel from inside",
         [](UI_MessageBox& box) { box.GetSpecificButton(UI_MessageBox::Yes)->PerformAction(true, {}, false); },
         [](ui::UI_Dialog& box) { box.DefaultCloseCancel(); }, true, UI_MessageBox::Cancel},
        {"Cancel, then OK from inside", [](ui::UI_Dialog& box) { box.DefaultCloseCancel(); },
         [](ui::UI_Dialog& box) { box.DefaultCloseOk(); }, false, UI_MessageBox::Yes},
        {"OK, then OK again from inside", [](ui::UI_Dialog& box) { box.DefaultCloseOk(); },
         [](ui::UI_Dialog& box) { box.DefaultCloseOk(); }, true, UI_MessageBox::Yes},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        const auto box = MakeBox(UI_MessageBox::Yes | UI_MessageBox::No | UI_MessageBox::Cancel, UI_MessageBox::Yes);
        constexpr std::size_t kMostAsks = 5; // A test that fails ends rather than recurs without end.
        std::vector<Response> asked;
        box->SetPostCloseCallback(MakeSharedFunction<bool(Response)>([&](Response response) {
            asked.push_back(response);
            if (asked.size() < kMostAsks)
                test.again(*box);
            return test.answer;
        }));
        // Begins the modal state without a loop, so the two closes run as plain calls and the box
        // can be examined before EndModal.
        box->BeginModal();
        test.first(*box);
        // Two closes were made but one was asked about; the one from inside the callback does not
        // call it again.
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_TRUE(box->IsClosePosted());
        EXPECT_EQ(box->GetResponse(), test.expected);
        box->EndModal();
    }
}

TEST_F(MessageBoxTest, ArrowsWalkTheButtonsRoundAndReturnPressesTheFocusedOne)
{
    const auto box = MakeBox(kSaveQuestion, UI_MessageBox::Save, UI_MessageBox::kIconAlert);
    const auto save = box->GetSpecificButton(UI_MessageBox::Save);
    const auto dontSave = box->GetSpecificButton(UI_MessageBox::DontSave);
    const auto cancel = box->GetSpecificButton(UI_MessageBox::Cancel);
    std::vector<UI_Node*> stops;
    const Button response = Run(*box, [&](InputDriver& input) {
        // The first entry is where the focus starts; the six keys add one each, which makes seven.
        stops.push_back(FocusLeaf());
        for (const Key key : {Key::Right, Key::Down, Key::Right, Key::Left, Key::Up, Key::Up}) {
            input.PressKey(key);
            stops.push_back(FocusLeaf());
        }
        input.PressKey(Key::Return);
    });
    // Right and Down step forward, Left and Up step back, and both ends wrap: the third key goes
    // from Cancel round to Save, and the fourth from Save back to Cancel.
    EXPECT_THAT(stops, ElementsAre(save.get(), dontSave.get(), cancel.get(), save.get(), cancel.get(), dontSave.get(),
                                   save.get()));
    EXPECT_EQ(response, UI_MessageBox::Save);
    EXPECT_TRUE(save->GetDefaultAppearance());
}

TEST_F(MessageBoxTest, ADefaultButtonOutsideTheMaskHasNoDefaultLookAndTakesNoFocus)
{
    // The mask holds OK and Cancel, so the default Yes names a button that the box does not have.
    const auto box = MakeBox(0x801, UI_MessageBox::Yes);
    UI_Node* focused = nullptr;
    Run(*box, [&](InputDriver& input) {
        focused = FocusLeaf();
        input.PressKey(Key::Escape);
    });
    for (const UI_MessageBox::ButtonInfo& info : box->GetButtons()) {
        EXPECT_FALSE(info.button->GetDefaultAppearance());
        // The focus may be nowhere or on another node, as long as it is not on one of the buttons.
        EXPECT_NE(focused, info.button.get());
    }
}

TEST_F(MessageBoxTest, AValidateCallbackThatObjectsKeepsTheBoxOpenForOkButNotForCancel)
{
    const auto box = MakeBox(0x801, UI_MessageBox::OK);
    int asked = 0;
    // Objects each time it is asked. Return and the click on OK ask once each, which gives the 2
    // below, and Cancel closes the box without asking.
    box->RegisterValidateOKClosesCallback(MakeSharedFunction<bool()>([&] {
        ++asked;
        return false;
    }));
    bool stillOpen = false;
    const Button response = Run(*box, [&](InputDriver& input) {
        input.PressKey(Key::Return);
        input.Click(*box->GetSpecificButton(UI_MessageBox::OK));
        stillOpen = !box->IsClosePosted() && IsWindowVisible(box->GetPlatformWindow());
        input.Click(*box->GetSpecificButton(UI_MessageBox::Cancel));
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(response, UI_MessageBox::Cancel);
}

// Mnemonics

TEST_F(MessageBoxTest, MnemonicsTakeTheFirstFreeLetter)
{
    const struct {
        const char* name;
        int buttons;
        std::vector<UTF16String> optionTexts; ///< Option1 and Option2 when given.
        // Index of the underlined letter in the text as shown. Yes takes its Y, so Yes To All
        // moves on to the e at 1; in the same way Save keeps S and Send gets its e.
        std::vector<std::size_t> locations;
        std::vector<UTF16String> shown;
    } kCases[] = {
        {"Yes To All and No To All", 0xF0, {}, {0, 1, 0, 1}, {L"Yes", L"Yes To All", L"No", L"No To All"}},
        {"Save, Don't Save, Cancel", kSaveQuestion, {}, {0, 0, 0}, {L"Save", L"Don\x2019t Save", L"Cancel"}},
        // A marker whose letter is taken leaves the text without its ampersand.
        {"&Save beside &Send", 0xC000, {L"&Save", L"&Send"}, {0, 1}, {L"Save", L"Send"}},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        // Both option texts are given or neither is, so a list that is not empty must hold two.
        const UTF16String* option1 = test.optionTexts.empty() ? nullptr : &test.optionTexts[0];
        const UTF16String* option2 = test.optionTexts.empty() ? nullptr : &test.optionTexts[1];
        const auto box = MakeBoxWithTexts(nullptr, nullptr, option1, option2, test.buttons, UI_MessageBox::OK);
        // Locations and texts are read after a whole run, so they show the state that a box ends
        // with once it has been on screen.
        Run(*box, [](InputDriver& input) { input.PressKey(Key::Escape); });
        std::vector<std::size_t> locations;
        for (const UI_MessageBox::ButtonInfo& info : box->GetButtons())
            locations.push_back(info.button->GetMnemonicLocation());
        EXPECT_EQ(locations, test.locations);
        EXPECT_EQ(Texts(*box), test.shown);
    }
}

TEST_F(MessageBoxTest, AltUnderlinesEveryButtonShowsTheCallersNoteAndAltLetterPressesOnce)
{
    // The note in parentheses is hidden until Alt is pressed: the button reads "Yes" before and
    // "Yes(Y)" after.
    const UTF16String yes = L"Yes(Y)";
    const auto box = MakeBoxWithTexts(&yes, nullptr, nullptr, nullptr, 0x1 | kSaveQuestion, UI_MessageBox::OK);
    int dontSavePresses = 0;
    // Counts presses, because the response would be the same if one key pressed the button twice.
    box->GetSpecificButton(UI_MessageBox::DontSave)->NotifyWhenChanged(MakeListener([&] { ++dontSavePresses; }));
    std::vector<UTF16String> before;
    std::vector<UTF16String> underAlt;
    std::vector<bool> shown;
    const Button response = Run(*box, [&](InputDriver& input) {
        // Must be read before the Alt key goes down, which changes the labels.
        before = Texts(*box);
        input.PressKey(Key::Alt);
        underAlt = Texts(*box);
        for (const UI_MessageBox::ButtonInfo& info : box->GetButtons())
            shown.push_back(info.button->GetDisplayMnemonic());
        input.PressKey(Key::D, ui::kAltKey);
    });
    EXPECT_EQ(before[0], L"Yes");
    EXPECT_EQ(underAlt[0], L"Yes(Y)");
    EXPECT_THAT(shown, ElementsAre(true, true, true, true));
    EXPECT_EQ(dontSavePresses, 1);
    EXPECT_EQ(response, UI_MessageBox::DontSave);
}

TEST_F(MessageBoxTest, CheckBoxLabelLosesItsMarkerAlsoWhenMnemonicsWereOff)
{
    // Comes before the box is built, so the label is set while mnemonics are off. The ampersand
    // must go all the same, and the caller's plain apostrophe stays as it was given.
    mManager.DisableMnemonics();
    const auto box = MakeBox(UI_MessageBox::OK, UI_MessageBox::OK);
    bool value = false;
    box->InitOptionalCheckbox(L"&Don't ask again", value);
    EXPECT_EQ(box->GetOptionalCheckbox()->GetText(), L"Don't ask again");
    EXPECT_EQ(box->GetOptionalCheckbox()->UI_GetNodeID(), "CheckBox");
}

// Copying

TEST_F(MessageBoxTest, ControlCCopiesExactlyTheMessageFromAButtonAndNothingFromTheCheckBox)
{
    // Three lines with two kinds of line break. The copy has to match character for character, so
    // neither kind may be turned into the other.
    const UTF16String message = L"First line\r\nsecond line\nthird";
    const auto box = MakeBox(0x801, UI_MessageBox::OK, UI_MessageBox::kIconInformation, message);
    bool value = false;
    box->InitOptionalCheckbox(L"Check", value);
    std::optional<std::wstring> fromButton;
    std::optional<std::wstring> fromCheckbox;
    bool openAfterCopy = false;
    const Button response = Run(*box, [&](InputDriver& input) {
        // A known text on the clipboard shows whether the copy replaced it.
        PutOnClipboard(L"before");
        input.PressKey(Key::C, ui::kControlKey);
        fromButton = ClipboardText();
        openAfterCopy = !box->IsClosePosted();
        // Put back because the first copy overwrote it. If the check box copies nothing, "before"
        // is what remains.
        PutOnClipboard(L"before");
        box->GetOptionalCheckbox()->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
        input.PressKey(Key::C, ui::kControlKey);
        fromCheckbox = ClipboardText();
        input.PressKey(Key::Escape);
    });
    EXPECT_EQ(fromButton, message);
    EXPECT_TRUE(openAfterCopy); // Ctrl+C did not press Cancel.
    EXPECT_EQ(fromCheckbox, L"before");
    EXPECT_EQ(response, UI_MessageBox::Cancel);
}

// Lifetimes and bad input

TEST_F(MessageBoxTest, ShiftControlAltOnAButtonReachesTheDebugBreak)
{
    // Static because the function handed over below has no captures and so cannot reach an
    // ordinary local variable.
    static int breaks = 0;
    // The initialiser above runs only once per process, so a repeated run of the test needs the
    // count set back.
    breaks = 0;
    UI_MessageBox::SetDebugBreakFunction([] { ++breaks; });
    const auto box = MakeBox(0x801, UI_MessageBox::OK);
    Run(*box, [&](InputDriver& input) {
        input.HoldModKeys(ui::kShiftKey | ui::kControlKey | ui::kAltKey);
        input.Click(*box->GetSpecificButton(UI_MessageBox::Cancel));
        // The keys are let go inside the run, so they do not stay held for later input.
        input.HoldModKeys(ui::kNoModKeys);
    });
    // The function is set on the class and not on one box, so it would stay in force for later
    // boxes.
    UI_MessageBox::SetDebugBreakFunction(nullptr);
    EXPECT_EQ(breaks, 1);
    // The click still counts as an ordinary press of Cancel after the break.
    EXPECT_EQ(box->GetResponse(), UI_MessageBox::Cancel);
}

TEST_F(MessageBoxTest, AListenerMayReleaseTheBoxAndButtonsThatOutliveItCallNothing)
{
    UI_MessageBoxPtr box = MakeBox(0x801, UI_MessageBox::OK);
    // Keeps the button alive beyond its box, for the call at the end.
    const UI_TextButtonPtr ok = box->GetSpecificButton(UI_MessageBox::OK);
    ok->NotifyWhenChanged(MakeListener([&] { box.reset(); }));
    {
        const ModalWatchdog watchdog;
        // The listener empties box in the middle of the run, so the steps after it need a pointer
        // of their own.
        UI_MessageBox* const running = box.get();
        const DelayedCall call([&] { InputDriver(*running, InputRoute::System).Click(*ok); });
        // Holds the box until the end of this block, which makes it valid to read the response
        // after RunModal. Leaving the block lets go of it.
        const KeepAlive alive(running);
        running->RunModal();
        EXPECT_EQ(running->GetResponse(), UI_MessageBox::OK);
    }
    EXPECT_EQ(box, nullptr);
    ok->PerformAction(/*down=*/false, ui::kNoModKeys, /*interactive=*/true); // The box is gone: nothing happens.
}

TEST_F(MessageBoxTest, OddTextsGiveUsableBoxes)
{
    const UTF16String blanks = L"   ";
    const UTF16String ampersand = L"&";
    const UTF16String parentheses = L"()";
    const UTF16String markedParentheses = L"(&)";
    // One word of 100,000 letters, with no space at which it could be broken.
    const UTF16String huge(100'000, L'x');
    const struct {
        const char* name;
        UTF16String message;
        const UTF16String* ok;
        const UTF16String* cancel;
        const UTF16String* option1;
    } kCases[] = {
        {"empty message", L"", nullptr, nullptr, nullptr},
        {"huge message", huge, nullptr, nullptr, nullptr},
        {"odd button texts", L"Odd", &ampersand, &parentheses, &markedParentheses},
        {"blank texts", L"Blank", &blanks, &blanks, nullptr},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        // The mask asks for OK, Cancel and the first option, and three of the four rows give that
        // option no text. The title is blank in each of them.
        const auto box =
            MakeRef<UI_MessageBox>(Supplier(), blanks, test.message, mWindow->GetPlatformWindow(), test.ok, test.cancel,
                                   test.option1, nullptr, 0x4801, UI_MessageBox::OK, UI_MessageBox::kIconError);
        EXPECT_EQ(Run(*box, [](InputDriver& input) { input.PressKey(Key::Return); }), UI_MessageBox::OK);
    }
}

TEST_F(MessageBoxTest, ASupplyFunctionThatSetsNoImageAndTheBrandIconGiveAnEmptyIcon)
{
    const ImageSupplyFunction nothing = MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage*) {});
    // Two ways to an icon without a picture: a supply function that sets nothing, with no icon
    // chosen, and the brand icon with no supply function.
    for (const auto& [icon, supply] :
         {std::pair{UI_MessageBox::kIconNone, nothing}, std::pair{UI_MessageBox::kIconBrand, ImageSupplyFunction()}}) {
        const auto box = MakeRef<UI_MessageBox>(Supplier(), L"Title", L"Message", 0x1, UI_MessageBox::OK, icon,
                                                mWindow->GetPlatformWindow(), 0, 0.0f, 0.0f, supply);
        ASSERT_NE(box->GetIconImage(), nullptr);
        box->UpdateSmartLayout();
        EXPECT_EQ(box->GetIconImage()->UI_GetLocalRectF().width, 0);
        // The gap stays, as for every icon.
        EXPECT_EQ(box->GetMessageStaticText()->UI_GetLocalRectF(true).x,
                  UI_MessageBox::kLeftAndRightMargins + UI_MessageBox::kSpaceBetweenIconAndText);
    }
}

TEST_F(MessageBoxTest, IconsFollowTheThemesMarks)
{
    // The suffix depends on the theme in force when the test runs, so it is worked out here and
    // not written into the expected names.
    const StdString suffix = ui::GetIconType() == ui::kIconTypeLight ? "_D" : "";
    EXPECT_EQ(UI_MBIconStaticImage::GetImageNameFor(UI_MessageBox::kIconError, false), "SP_Error_Xl_N" + suffix);
    EXPECT_EQ(UI_MBIconStaticImage::GetImageNameFor(UI_MessageBox::kIconAlert, true), "SP_Alert_Sm_N" + suffix);
    EXPECT_EQ(UI_MBIconStaticImage::GetImageNameFor(UI_MessageBox::kIconInformation, false), "SP_Info_Xl_N" + suffix);
    // A value outside the known icons gives an empty name.
    EXPECT_EQ(UI_MBIconStaticImage::GetImageNameFor(static_cast<UI_MessageBox::Icon>(7), false), "");
    // No icon gives no node at all, where an icon without a picture would still give one.
    EXPECT_EQ(messagebox::CreateMessageboxIcon(UI_MessageBox::kIconNone, Supplier(), false), nullptr);
    const auto small = messagebox::CreateMessageboxIcon_NoBrand(UI_MessageBox::kIconInformation, Supplier(), true);
    // The small form is 24 wide, half the 48 that the layout test finds for the large one.
    EXPECT_EQ(static_cast<UI_StaticImage&>(*small).GetImageRect().width, 24);
}

TEST_F(MessageBoxTest, ManyBoxesLeaveNoNodeAndNoGdiObject)
{
    // The benchmark counts after a hundred in the release build.
    constexpr int kBoxCount = 5;
    // Makes five boxes one after another. Each is released at the end of its turn, so nothing of
    // it should remain when the counts are compared.
    const auto hundredBoxes = [&] {
        for (int i = 0; i < kBoxCount; ++i) {
            const auto box = MakeBox(0x850, UI_MessageBox::Yes, UI_MessageBox::kIconAlert, L"One\nTwo\nThree");
            box->UI_Show(true);
            // Paints at once instead of waiting for the message loop, so that what drawing creates
            // is part of the count.
            UpdateWindow(box->GetPlatformWindow());
            box->UI_Show(false);
        }
    };
    // Taken before the boxes are made, which happens in the next line, where the counting function
    // runs the lambda.
    const std::size_t nodes = UI_Node::GetLiveNodeCount();
    EXPECT_EQ(CountLeakedGdiObjects(hundredBoxes), 0);
    EXPECT_EQ(UI_Node::GetLiveNodeCount(), nodes);
}

} // namespace
} // namespace qelui::dialogs
