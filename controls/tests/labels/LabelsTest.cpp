/*
 * Checks static texts, static images and outline boxes in a test window, by sending them input and
 * by recording what they draw. Texts are tested for clicks, shadows, mnemonics and measuring, and
 * outline boxes for the gap that a header leaves in their frame. Many expected numbers follow from
 * the frames and the text set up in the fixtures, so changing those means working the numbers out
 * again.
 */
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/labels/UI_OutlineBox.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StaticTextTest : public ControlTest {
protected:
    StaticTextTest()
    {
        // At font size 10 these eight characters measure 40 units, 5 each, and the tests below
        // rely on that.
        mText->SetValue(L"40 units");
        mText->SetCustomFontSize(10);
    }

    UI_StaticTextPtr mText = mWindow->Add<UI_StaticText>({10, 10, 100, 20});
};

TEST_F(StaticTextTest, ReportsAPressOnItsTextOnlyWhenSomebodyListens)
{
    mText->SetAlignment(ControlAlignment::Center);
    EXPECT_FALSE(mInput.Click(*mText));

    MessageLog log(*mText);
    // Centred in a width of 100, the text of 40 covers x from 30 up to but not including 70.
    EXPECT_FALSE(mInput.Click(*mText, {29, 10}));
    EXPECT_TRUE(mInput.Click(*mText, {30, 10}));
    EXPECT_FALSE(mInput.Click(*mText, {70, 10}));
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(StaticTextTest, AHoverListenerMayReleaseIt)
{
    mText->NotifyHover(MakeListener([this] {
        // The member is emptied before the view is removed, so a second notification finds null
        // and does not remove it twice. The view has to survive being released while it is still
        // notifying.
        if (mText)
            mWindow->ChildRemove(std::exchange(mText, nullptr));
    }));
    // In window coordinates this point lies inside the label, which starts at 10, 10.
    mInput.Click(*mWindow, {15, 15});
    EXPECT_EQ(mText, nullptr);
}

TEST_F(StaticTextTest, DrawsItsShadowFirstAndShortensOneLine)
{
    mText->SetTextHasShadow(true);
    mText->SetAlignment(ControlAlignment::End);
    // This colour is for the disabled state and for the text alone; the shadow keeps the theme's
    // colour.
    mText->SetCustomTextColor({1, 0, 0}, /*disabled=*/true);
    mText->SetDisabled(true);
    const std::vector<DrawCall> calls = Paint(*mText).GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].bounds, calls[1].bounds.Translated(0, 1));
    EXPECT_EQ(calls[1].bounds.Right(), 100);
    EXPECT_THAT(mCanvas.GetColors(), ElementsAre(GetColor(kColorTextShadowDisabled), ColorRGBA(1, 0, 0)));

    // 30 characters of 5 units need 150, more than the 100 there are.
    mText->SetValue(UTF16String(30, L'x'));
    EXPECT_TRUE(Paint(*mText).GetTexts().back().ends_with(L"..."));
    mText->SetIsMultiline(true);
    EXPECT_EQ(Paint(*mText).GetCalls().back().kind, DrawKind::MultiLineText);
}

TEST_F(StaticTextTest, ItsShadowFallsAwayFromTheTextsColourInEachState)
{
    struct Look {
        bool disabled;
        IconType icons;
        bool multiline;
        std::size_t text, shadow;
        float drop;
    };
    // The icon type decides only which way the shadow falls, down for dark and up for light, while
    // the disabled state decides the two colour ids.
    const Look looks[] = {
        {false, kIconTypeDark, false, 282, 307, 1}, {false, kIconTypeLight, false, 282, 307, -1},
        {true, kIconTypeDark, false, 283, 308, 1},  {true, kIconTypeLight, true, 283, 308, -1},
        {false, kIconTypeDark, true, 282, 307, 1},
    };
    const RectF whole = mText->UI_GetLocalRectF();
    mText->SetTextHasShadow(true);
    for (const auto& [disabled, icons, multiline, text, shadow, drop] : looks) {
        SCOPED_TRACE(::testing::Message() << (disabled ? "disabled" : "enabled") << ", icon type " << icons
                                          << (multiline ? ", several lines" : ", one line"));
        // This theme gives colours from which the id can be read back, so the test sees which
        // entry was used and not merely how it looks.
        SetTheme(*mText, MakeColorIdTheme(icons));
        mText->SetDisabled(disabled);
        mText->SetIsMultiline(multiline);
        const std::vector<DrawCall> calls = Paint(*mText).GetCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(GetColorId(calls[0].color), shadow);
        EXPECT_EQ(GetColorId(calls[1].color), text);
        if (multiline) {
            // The bottom edge stays where it is: whatever the shadow's top moves down is taken off
            // its height, and a move up is added.
            EXPECT_EQ(calls[0].bounds, RectF(whole.x, whole.y + drop, whole.width, whole.height - drop));
            EXPECT_EQ(calls[1].bounds, whole);
        } else {
            EXPECT_EQ(calls[0].anchor, calls[1].anchor + PointF(0, drop));
        }
    }
}

TEST_F(StaticTextTest, UnderlinesWhileAltIsDownButTakesNoKey)
{
    mManager.EnableMnemonics();
    // The index counts from zero, so 3 is the "u" in "40 units", which is why Alt+U is tried
    // below.
    mText->RegisterMnemonicForDisplay(3);
    EXPECT_THAT(Paint(*mText).GetCalls(DrawKind::Stroke), IsEmpty());
    EXPECT_FALSE(mInput.PressKey(Key::U, kAltKey));
    EXPECT_FALSE(mText->GetWantsKeyboardFocus());
    mInput.HoldModKeys(kAltKey);
    EXPECT_EQ(Paint(*mText).GetCalls(DrawKind::Stroke).size(), 1u);
}

TEST_F(StaticTextTest, RecommendsASize)
{
    EXPECT_EQ(mText->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(40, 12.5f));
    mText->SetValue(L"ab\nabcd");
    mText->SetIsMultiline(true);
    EXPECT_EQ(mText->GetValue(), L"ab\r\nabcd");
    // Several lines take the label's present width of 100, and two lines of 12.5 make 25.
    EXPECT_EQ(mText->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(100, 25));
    EXPECT_EQ(mText->UI_GetMinimumRecommendedSize(mCanvas.GetLimner()), PointF(35, 25));
    mText->UI_SetLocalRectF({});
    EXPECT_EQ(mText->UI_GetMinimumRecommendedSize(mCanvas.GetLimner()), PointF());
}

TEST_F(StaticTextTest, IsMeasuredAsOneLineAndOnlyInAWindow)
{
    mText->SetIsMultiline(true);
    mText->UI_SetEmitLabelGuide(true);
    tamix::extents_t extents;
    mText->measure(extents);
    // The flag set above is off once the label has been measured.
    EXPECT_FALSE(mText->GetIsMultiline());
    EXPECT_EQ(extents.horizontal().length, 40);
    EXPECT_EQ(extents.vertical().length, 14);
    EXPECT_THAT(extents.horizontal().guides, ElementsAre(40));
    // The guide is where the text stands once the label has the measured height, whatever its height before.
    const RectF frame = mText->UI_GetLocalRectF(/*inParent=*/true);
    mText->UI_SetLocalRectF({frame.x, frame.y, frame.width, 0});
    tamix::extents_t unplaced;
    mText->measure(unplaced);
    EXPECT_EQ(unplaced, extents);
    mText->UI_SetLocalRectF({frame.x, frame.y, frame.width, static_cast<float>(extents.vertical().length)});
    EXPECT_THAT(extents.vertical().guides, ElementsAre(Paint(*mText).GetTextCall(L"40 units").anchor.y));

    mWindow->ChildRemove(mText);
    // Cleared so that the earlier result cannot pass for a new one; outside a window nothing may
    // be filled in.
    extents = {};
    mText->measure(extents);
    EXPECT_EQ(extents, tamix::extents_t());
}

TEST_F(ControlTest, StaticImageIsDimmedWhenDisabled)
{
    const auto image = mWindow->Add<UI_StaticImage>({10, 10, 30, 30});
    EXPECT_EQ(image->GetImageRect(), Rect32());
    image->SetImageSupplyFunction(SupplyImage(12, 8));
    image->SetImageOffset({2, 3});
    image->SetAlpha(0.5f);
    image->SetDisabled(true);
    // The image keeps its own size of 12 by 8 at the offset and is not stretched to the view's 30
    // by 30.
    EXPECT_THAT(PaintImages(*image), ElementsAre(RectF(2, 3, 12, 8)));
    EXPECT_FLOAT_EQ(mCanvas.GetColors().at(0).alpha, 0.5f * GetColor(kColorDisabledOpacity).alpha);
}

class OutlineBoxTest : public WindowTest {
protected:
    /// Beneath the box.
    UI_CheckboxPtr mHeader = mWindow->Add<UI_Checkbox>({30, 5, 40, 14});
    UI_OutlineBoxPtr mBox = mWindow->Add<UI_OutlineBox>({10, 10, 100, 50});
};

TEST_F(OutlineBoxTest, GapFollowsAChildOrASiblingThatOverlaps)
{
    ASSERT_TRUE(mBox->SetClipRectForHeaderView(mHeader));
    // In the box's coordinates the header covers x 20 to 60 and y -5 to 9. It is cut to the box
    // first, then widened by 3 on both sides: 17 to 63, and 0 to 9.
    EXPECT_EQ(mBox->GetLocalClipRect(), RectF(17, 0, 46, 9));
    EXPECT_EQ(mBox->GetClipRect(), RectF(27, 10, 46, 9));

    const auto child = AddChild(*mBox, {80, 0, 40, 14});
    ASSERT_TRUE(mBox->SetClipRectForHeaderView(child));
    // No header, a grandchild and a sibling beside the box are all refused, and the gap from the
    // last success stays.
    for (const UI_SubViewPtr& header : {UI_SubViewPtr(), AddChild(*child, {0, 0, 9, 9}), mWindow->Add({200, 10, 9, 9})})
        EXPECT_FALSE(mBox->SetClipRectForHeaderView(header));
    // Cutting comes before widening: 80 to 120 becomes 80 to 100, then 77 to 103, which reaches
    // past the box's edge.
    EXPECT_EQ(mBox->GetLocalClipRect(), RectF(77, 0, 26, 14));
}

TEST_F(OutlineBoxTest, FrameLiesInsideTheInsetsAndLeavesTheGapOut)
{
    mBox->SetInset(2, 4, 6, 8);
    mBox->SetLocalClipRect({20, 0, 30, 10});
    SetTheme(*mBox, MakeColorIdTheme());
    RecordingCanvas canvas;
    mBox->UI_Draw(canvas.GetLimner());
    ASSERT_EQ(canvas.GetCalls().size(), 2u);
    // The insets leave x 2 to 94 and y 4 to 42. Half units keep a pen of width 1 inside: 2.5 + 91
    // + 0.5 = 94.
    EXPECT_EQ(canvas.GetCalls()[0].bounds, RectF(2.5f, 5.5f, 91, 36));
    EXPECT_EQ(canvas.GetCalls()[1].bounds, RectF(3.5f, 4.5f, 89, 36));
    EXPECT_EQ(GetColorId(canvas.GetCalls()[0].color), 209u);
    EXPECT_EQ(GetColorId(canvas.GetCalls()[1].color), 208u);
    EXPECT_EQ(canvas.GetCalls()[0].pen.width, 1);
    mBox->UI_ResetThemeSupplier();

    // The checkbox covers the second pixel read below and would hide whether the frame is missing
    // there. Recorded bounds are whole rectangles, so only pixels can show the gap: x 45 in the
    // window is 35 in the box, within 20 to 50.
    mHeader->UI_Show(false);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    EXPECT_NE(mWindow->ReadPixel({25, 14}), kWhite);
    EXPECT_EQ(mWindow->ReadPixel({45, 14}), kWhite);
}

TEST_F(OutlineBoxTest, HeaderTakesClicksThroughTheBoxWhileItIsInTheTree)
{
    mBox->SetHeaderViewForMouseEvents(mHeader);
    EXPECT_FALSE(mInput.Click(*mBox));
    // This point is 35, 13 in the window, where the checkbox lies beneath the box.
    EXPECT_TRUE(mInput.Click(*mBox, {25, 3}));
    EXPECT_TRUE(mHeader->IsChecked());

    // The fixture still holds the checkbox, so being in the tree is what counts, not being alive.
    mWindow->ChildRemove(mHeader);
    EXPECT_FALSE(mInput.Click(*mBox, {25, 3}));
}

} // namespace
} // namespace qelui::controls
