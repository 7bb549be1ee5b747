/*
 * Checks what hot text and the hot text button hit, paint, measure and show as a cursor. A test
 * adds a control to the window, changes its text or state, and reads back the result of a direct
 * call or the draw calls recorded while it painted. Draw calls are compared as ordered lists, so a
 * highlight drawn after the text fails just as a wrong colour does. The table of states calls the
 * static Draw with a parameter block alone and needs no control.
 */
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/text/TextColors.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_HotTextButton.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class HotTextTest : public ControlTest {};

TEST_F(HotTextTest, OnlyTextAndLabelAreHit)
{
    const auto text = mWindow->Add<UI_HotText>({10, 10, 200, 20});
    text->SetText(L"12");
    text->SetTextLabel(L"pt");
    // Measured with the control's own alignment, font size and theme, so the test needs no pixel
    // widths that depend on the font.
    RectF block =
        UI_HotText::UI_TextRectStatic(text->UI_GetLocalRectF(/*inParent=*/false), text->GetAlignment(), L"12", L"pt",
                                      text->GetFontSize(), mCanvas.GetSupplier(), text->GetTheme(), nullptr, nullptr);
    // A block that is empty or as wide as the control would leave no difference between text and
    // empty space to test.
    ASSERT_GT(block.width, 0);
    ASSERT_LT(block.width, 200);
    EXPECT_TRUE(text->UI_HitTest(block.Center()));
    // Keeps the height of the hit above, so only the 20 units beyond the right edge can cause the
    // miss.
    EXPECT_FALSE(text->UI_HitTest({block.x + block.width + 20, block.Center().y}));

    text->SetText(nullptr);
    EXPECT_TRUE(text->UI_HitTest({150, 10})) << "without a text all of it is hit";
}

TEST_F(HotTextTest, AHotTextButtonActsOnAClickAndDrawsNothingWithoutACaption)
{
    const auto button = mWindow->Add<UI_HotTextButton>({10, 10, 100, 18});
    button->SetText(L"Details");
    // Created after SetText, so the log holds what the click causes and nothing from the setup.
    MessageLog log(*button, /*interactive=*/false);
    mInput.Click(*button);
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_GT(button->UI_GetRecommendedSize(mCanvas.GetSupplier()).x, 0);
    button->SetText(nullptr);
    EXPECT_EQ(button->UI_GetRecommendedSize(mCanvas.GetSupplier()), PointF());
}

TEST_F(HotTextTest, PaintsInTheColoursOfItsStateAndTheFocusHighlightFirst)
{
    using limner::ColorRGBA;
    const auto text = mWindow->Add<UI_HotText>({10, 10, 200, 20});
    text->SetText(L"12");
    text->SetTextLabel(L"pt");
    // Paints anew at each call, so the colours are those of the state set just before.
    const auto colorsOf = [&](DrawKind kind) {
        std::vector<ColorRGBA> colors;
        for (const DrawCall& call : Paint(*text).GetCalls(kind))
            colors.push_back(call.color);
        return colors;
    };
    const auto theme = [&](UI_Color id) { return text->GetThemeColor(id); };

    EXPECT_THAT(colorsOf(DrawKind::Text), ::testing::ElementsAre(theme(kHotText), theme(kColorText)));
    text->SetDisabled(true);
    EXPECT_THAT(colorsOf(DrawKind::Text), ::testing::ElementsAre(theme(kHotTextDisabled), theme(kColorTextDisabled)));
    // Each holds for any number of strokes, none included; the table in the next test fixes the
    // number at one.
    EXPECT_THAT(colorsOf(DrawKind::Stroke), ::testing::Each(theme(kHotTextUnderlineDisabled)));

    text->SetDisabled(false);
    text->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(text->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    const std::vector<DrawCall> calls = Paint(*text).GetCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, DrawKind::Fill);
    EXPECT_EQ(calls.front().color, theme(kHotTextFocusHighlight));
    text->UI_LoseKeyboardFocus();
}

TEST_F(HotTextTest, PaintsTextLabelUnderlineAndFocusInTheColoursOfEachState)
{
    // The ids stand in the order text, underline, label, while drawing goes text, label,
    // underline; the colors list below reorders them.
    struct Look {
        ControlState state;
        std::size_t text, underline, label;
    };
    // The rows show which state wins: focus over rollover (223, not 221) and disabled over both
    // (222, not 223). The label tells only disabled (283) from the rest (282).
    const Look looks[] = {
        {{}, 220, 224, 282},
        {kControlRollover, 221, 225, 282},
        {kControlFocused | kControlRollover, 223, 227, 282},
        {kControlDisabled | kControlFocused | kControlRollover, 222, 226, 283},
    };
    constexpr std::size_t kFocusHighlight = 228;
    for (const auto& [state, text, underline, label] : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << state.GetWord());
        DrawHotTextParameters parameters;
        // In this theme a colour carries its id, which GetColorId reads back from the drawn calls.
        parameters.SetTheme(MakeColorIdTheme());
        parameters.SetRectF({0, 0, 200, 20});
        parameters.SetFontSize(10);
        parameters.SetTextString(L"12");
        parameters.SetLabelString(L"pt");
        parameters.SetControlState(state);
        // The canvas is shared by the rows, so the calls of the previous one must go first.
        mCanvas.ClearCalls();
        UI_HotText::Draw(parameters, mCanvas.GetLimner());

        std::vector<DrawKind> kinds{DrawKind::Text, DrawKind::Text, DrawKind::Stroke};
        std::vector<std::size_t> colors{text, label, underline};
        // Focus puts a fill in front of both lists, also while disabled. The third row thus
        // expects 228, 223, 282, 227.
        if (state.Test(kControlFocused)) {
            kinds.insert(kinds.begin(), DrawKind::Fill);
            colors.insert(colors.begin(), kFocusHighlight);
        }
        EXPECT_EQ(mCanvas.GetKinds(), kinds);
        std::vector<std::size_t> drawn;
        for (const limner::ColorRGBA& color : mCanvas.GetColors())
            drawn.push_back(GetColorId(color));
        EXPECT_EQ(drawn, colors);
    }
}

TEST_F(HotTextTest, AHotTextButtonShowsTheHandOverItselfOnlyWhileEnabled)
{
    const auto button = mWindow->Add<UI_HotTextButton>({10, 10, 100, 18});
    button->SetText(L"Details");
    const auto inside = AddChild<UI_StaticText>(*button, {0, 0, 10, 10});
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // Has the library show its hand once and reads the handle back, so the cases compare with the
    // very cursor it uses.
    GetNodeManager().GetResourceManager()->DisplayCursor(utility::kCursorPointingHand);
    const HCURSOR hand = GetCursor();
    struct Case {
        bool disabled;
        UI_Node* target;
        bool shown;
    };
    for (const auto& [disabled, target, shown] :
         {Case{false, button.get(), true}, Case{false, inside.get(), false}, Case{true, button.get(), false}}) {
        SCOPED_TRACE(::testing::Message()
                     << (disabled ? "disabled" : "enabled") << (target == button.get() ? ", itself" : ", a child"));
        button->SetDisabled(disabled);
        // Without this reset the hand of the first case would still be set in the second, which
        // expects the arrow.
        SetCursor(arrow);
        // The point is the same in the three cases and lies outside the 10 by 10 child, so the
        // target argument alone makes the difference between the button and its child.
        EXPECT_EQ(button->UI_DoCursor(target, {80, 9}, {}), shown);
        EXPECT_EQ(GetCursor(), shown ? hand : arrow);
    }
}

} // namespace
} // namespace qelui::controls
