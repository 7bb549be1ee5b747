/*
 * Checks how buttons that show a picture place, choose and dim it, by painting them on a recording
 * canvas and comparing the draw calls. A fixture puts one button into the window of ControlTest; a
 * test then changes it, repaints it and reads mCanvas, which holds the calls of the latest
 * painting. Some tests skip the button and hand a state, a face and an offset straight to a
 * drawing object. The disclosure triangle also depends on time: its tests move a manual clock and
 * pump messages until the change is reported.
 */
#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_LinkButton.h>
#include <qelui/controls/buttons/UI_LockButton.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/platform/settings/CustomSettingsManager.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ManualClock.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/ui/input/UI_ModKeyNotifier.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PictureButtonTest : public ControlTest {
protected:
    PictureButtonTest() { mButton->SetImageSupplyFunction(SupplyImage(16, 16)); }

    // A face of 23 units and a picture of 16 leave an odd remainder of 7, so centring has a half
    // unit to round: 3.5 goes down to 3.
    UI_PictureButtonPtr mButton = mWindow->Add<UI_PictureButton>({10, 10, 23, 23});
};

TEST_F(PictureButtonTest, PictureIsCentredOnWholeUnits)
{
    EXPECT_THAT(PaintImages(*mButton), ElementsAre(RectF(3, 3, 16, 16)));
    mButton->SetScale({-1, 0.5f});
    // A negative factor counts by its size alone, so the width stays 16. The height is 16 * 0.5 =
    // 8, and (23 - 8) / 2 = 7.5 goes down to 7.
    EXPECT_THAT(PaintImages(*mButton), ElementsAre(RectF(3, 7, 16, 8)));
    mButton->SetScale({0.005f, 1});
    EXPECT_THAT(PaintImages(*mButton), IsEmpty());

    mButton->SetScale({1, 1});
    mButton->SetDownOffset({1, 2});
    mButton->SetDownState(true);
    EXPECT_THAT(PaintImages(*mButton), ElementsAre(RectF(4, 5, 16, 16)));

    mButton->SetImageBorder({2.9f, -1.5f});
    // The border is cut to whole units toward zero and added once for each direction, not for each
    // side: 16 + 2 = 18 and 16 - 1 = 15.
    EXPECT_EQ(mButton->GetImageRect(), Rect32(0, 0, 18, 15));
}

TEST_F(PictureButtonTest, BodyShowsOnlyWhileSomethingHappens)
{
    // The picture alone is one draw call, so a second call means that the body was drawn. Each use
    // paints the button anew.
    const auto hasBody = [&] { return Paint(*mButton).GetCalls().size() > 1; };
    EXPECT_FALSE(hasBody());
    mInput.MoveTo(*mButton);
    EXPECT_TRUE(hasBody());

    mButton->SetAlpha(0.5f);
    mButton->SetDisabled(true);
    EXPECT_FALSE(hasBody());
    // The picture is the last call of the painting that hasBody just made. Its alpha is the
    // button's own multiplied by that of the disabled colour.
    EXPECT_FLOAT_EQ(mCanvas.GetCalls().back().color.alpha, 0.5f * GetColor(kColorDisabledOpacity).alpha);
    mButton->SetDownState(true);
    EXPECT_TRUE(hasBody());
    mButton->SetDisplayBorderNever(true);
    EXPECT_FALSE(hasBody());
    // Always showing the container wins over never showing the border.
    mButton->SetDisplayContainerAlways(true);
    EXPECT_TRUE(hasBody());
}

TEST_F(PictureButtonTest, NothingOfOneDrawingOutlastsIt)
{
    const DrawPictureButtonParameters parameters(mButton.get());
    UI_PictureButton::Draw(parameters, mCanvas.GetLimner());
    EXPECT_EQ(parameters.GetDrawButtonFace(), nullptr);

    // This listener answers the request without supplying an image; the rectangle is then empty
    // and not that of the earlier image.
    mButton->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([] {}));
    EXPECT_EQ(mButton->GetImageRect(), Rect32());
    mButton->SetImageSupplyFunction(SupplyImage(16, 16));
    mButton->SetPictureSupplyMessage(nullptr);
    EXPECT_THAT(PaintImages(*mButton), IsEmpty());
}

TEST_F(PictureButtonTest, ModifierKeysChooseThePicture)
{
    ModKeys asked;
    mButton->SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([&](auto* request) { asked = request->GetModKeys(); }));
    mButton->InsertModifiedPicture(kAltKey);
    mButton->InsertModifiedPicture(kControlKey);
    // Control and Shift together match neither inserted picture exactly, and the request is for
    // Control. With no key held it is for Alt, the first one inserted. That case comes last, so
    // the notifier ends with no keys held.
    for (const auto& [held, expected] :
         {std::pair(kControlKey | kShiftKey, kControlKey), std::pair(kNoModKeys, kAltKey)}) {
        UI_ModKeyNotifier::Get()->DispatchModKeyEvent(held);
        Paint(*mButton);
        EXPECT_EQ(asked, expected);
    }
}

TEST_F(PictureButtonTest, ReturnPressesOnceUnlessTheSettingForbidsIt)
{
    MessageLog log(*mButton, /*interactive=*/false);
    mButton->SetWantsKeyboardFocus(true);
    mButton->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.KeyDown(Key::Return);
    // A second key down with no key up in between is what a held key sends; it must not press the
    // button again.
    mInput.KeyDown(Key::Return);
    mInput.KeyUp(Key::Return);
    EXPECT_EQ(log.Take(), "changed");

    mManager.GetCustomSettingsManager()->SetSetting(settings::kPictureButtonActivatesOnReturn, false);
    mInput.PressKey(Key::Return);
    mManager.GetCustomSettingsManager()->SetSetting(settings::kPictureButtonActivatesOnReturn, true);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(PictureButtonTest, LinkAndLockLatchAndSwapPictures)
{
    const auto link = mWindow->Add<UI_LinkButton>({50, 10, 20, 20});
    const auto lock = mWindow->Add<UI_LockButton>({80, 10, 20, 20});
    // Paint comes first because it fills mCanvas, and the count is tested before the image so that
    // index 0 exists. One call also means that no body is drawn.
    const auto shows = [&](const UI_Node& node, const char* name) {
        return Paint(node).GetCalls().size() == 1 &&
               mCanvas.GetCalls()[0].image == GetLibraryImage(mCanvas.GetSupplier(), name);
    };
    EXPECT_TRUE(shows(*link, "SP_UnconstrainedProportions_Sm_N"));
    EXPECT_TRUE(shows(*lock, "SP_UnlockAll_Xs_N"));
    mInput.Click(*link);
    mInput.Click(*lock);
    EXPECT_TRUE(shows(*link, "SP_ConstrainedProportions_Sm_N"));
    EXPECT_TRUE(shows(*lock, "SP_LockAll_Xs_N"));
    lock->SetInvertIconType(true);
    EXPECT_TRUE(shows(*lock, "SP_LockAll_Xs_N_D"));

    EXPECT_EQ(MakeRef<UI_LinkButton>()->GetImageRect(), Rect32());
}

class PictureTextButtonTest : public ControlTest {
protected:
    PictureTextButtonTest()
    {
        mButton->SetImageSupplyFunction(SupplyImage(16, 16));
        mButton->SetText(L"40 units");
        mButton->SetCustomFontSize(10);
    }

    UI_PictureTextButtonPtr mButton = mWindow->Add<UI_PictureTextButton>({10, 10, 100, 20});
};

TEST_F(PictureTextButtonTest, PlacesThePair)
{
    // The text is 42 units wide, the picture 16 and the gap 2, together 60 in a face of 100.
    // Centred, the pair begins at (100 - 60) / 2 = 20, with the text at 20 + 16 + 2 = 38; aligned
    // to the right it begins at 100 - 60 = 40. The content offset is added to the start.
    const struct {
        TextAlignment alignment;
        PictureTextStyle style;
        float scale, contentOffset;
        float pictureX, textX;
    } cases[] = {
        {TextAlignment::Center, {}, 1, 0, 20, 38},
        {TextAlignment::Center, {}, -1, 0, 20, 38},
        {TextAlignment::Center, kTextBeforePicture, 1, 0, 64, 20},
        {TextAlignment::Right, {}, 1, 0, 40, 58},
        {TextAlignment::Left, {}, 1, 5, 5, 23},
        {TextAlignment::Left, {}, -1, 5, 5, 23},
        {TextAlignment::Center, {}, 1, 5, 25, 43},
        {TextAlignment::Center, kTextBeforePicture, 1, 5, 69, 25},
        {TextAlignment::Left, kTextBeforePicture, 1, 5, 49, 5},
    };
    for (const auto& test : cases) {
        // The index names the case in a failure; test must stay a reference into cases for this
        // subtraction to work.
        SCOPED_TRACE(&test - cases);
        mButton->SetImageAndTextAlignment(test.alignment);
        mButton->SetStyle(test.style);
        mButton->SetScale({test.scale, 1});
        mButton->SetContentOffset({test.contentOffset, 0});
        EXPECT_THAT(PaintImages(*mButton), ElementsAre(RectF(test.pictureX, 2, 16, 16)));
        EXPECT_EQ(mCanvas.GetTextCall(L"40 units").anchor.x, test.textX + mButton->GetTextIndent());
        EXPECT_EQ(mButton->GetLabelTextRect(), RectF(test.textX, 0, 42, 20));
        // Whichever comes first, the second follows it by the spacing alone.
        const bool textFirst = test.style.Test(kTextBeforePicture);
        EXPECT_EQ(textFirst ? test.pictureX - (test.textX + 42) : test.textX - (test.pictureX + 16),
                  mButton->GetSpacingBetweenPictureAndText());
    }
}

TEST_F(PictureTextButtonTest, MeasuresWithoutAPictureOrAWindow)
{
    EXPECT_EQ(mButton->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(78, 26));
    mButton->SetImageSupplyFunction(nullptr);
    // Without its picture the button needs 78 - 62 = 16 units less, the picture's width alone and
    // not the gap as well.
    EXPECT_EQ(mButton->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(62, 20));
    mWindow->ChildRemove(mButton);
    EXPECT_EQ(mButton->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(76, 24));
    EXPECT_EQ(mButton->GetLabelTextRect().width, 0);
    EXPECT_EQ(UI_PictureTextButton::UI_GetRecommendedSize(mCanvas.GetSupplier(), nullptr, L"40 units", 10, 2.5f),
              PointF(63, 19));
}

TEST_F(ControlTest, APictureIsCentredOnWholePixelsAndDimmedWhenDisabled)
{
    // A 16 x 16 picture in a 23 x 23 face, at 80 % opacity.
    struct Case {
        ControlState state;
        PointF scale, offset;
        RectF placed;
        bool dimmed;
    };
    // At twice the size (23 - 32) / 2 = -4.5 becomes -5, so places are rounded down, not cut
    // toward zero.
    const Case cases[] = {
        {{}, {1, 1}, {}, {3, 3, 16, 16}, false},
        {kControlDown | kControlRollover, {1, 1}, {1, 1}, {4, 4, 16, 16}, false},
        {kControlDisabled, {1, 1}, {}, {3, 3, 16, 16}, true},
        {kControlFocused, {2, 2}, {}, {-5, -5, 32, 32}, false},
        {{}, {0.5f, 1}, {}, {7, 3, 8, 16}, false},
    };
    constexpr float kAlpha = 0.8f;
    constexpr std::size_t kDimming = 306;
    const auto image = MakeRef<RecordedImage>(16, 16);
    for (const auto& [state, scale, offset, placed, dimmed] : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << state.GetWord() << ", scale " << scale);
        mCanvas.ClearCalls();
        DrawButtonPicture(scale, image.get(), kAlpha)
            .DrawFace(state, {0, 0, 23, 23}, offset, mCanvas.GetLimner(), MakeColorIdTheme(), /*colorChanges=*/nullptr);
        ASSERT_EQ(mCanvas.GetCalls().size(), 1u);
        const DrawCall& picture = mCanvas.GetCalls().front();
        EXPECT_EQ(picture.kind, DrawKind::Image);
        EXPECT_EQ(picture.bounds, placed);
        // Dimmed, the alpha is 0.8 * (1 - 0.306) = 0.5552.
        EXPECT_FLOAT_EQ(picture.color.alpha, dimmed ? kAlpha * (1 - kDimming / 1000.0f) : kAlpha);
    }
    mCanvas.ClearCalls();
    DrawButtonPicture({0.01f, 1}, image.get())
        .DrawFace({}, {0, 0, 23, 23}, {}, mCanvas.GetLimner(), MakeColorIdTheme(), /*colorChanges=*/nullptr);
    DrawButtonPicture({1, 1}, nullptr)
        .DrawFace({}, {0, 0, 23, 23}, {}, mCanvas.GetLimner(), MakeColorIdTheme(), /*colorChanges=*/nullptr);
    // Neither a tiny scale nor a missing image leaves a call; one check serves both drawings, as
    // nothing clears the canvas between them.
    EXPECT_TRUE(mCanvas.GetCalls().empty());
}

class DisclosureTriangleTest : public ControlTest {
protected:
    float DrawnDegrees()
    {
        const MatrixF transform = Paint(*mTriangle).GetCalls(DrawKind::Fill).at(0).transform;
        // The angle comes from the first row of the matrix; rounding to whole degrees makes an
        // exact comparison possible.
        return std::round(qelcore::math::RadiansToDegrees(std::atan2(transform.m12, transform.m11)));
    }

    bool FinishTwirl()
    {
        mClock.Advance(1);
        // Count does not empty the log, so an earlier "changed" must be taken first, or this
        // returns before the turn has ended.
        return PumpUntil([this] { return mLog.Count("changed") != 0; });
    }

    ManualClock mClock;
    UI_DisclosureTriangleButtonPtr mTriangle = mWindow->Add<UI_DisclosureTriangleButton>({10, 10, 16, 14});
    MessageLog mLog{*mTriangle, /*interactive=*/false};
};

TEST_F(DisclosureTriangleTest, TurnsAndThenReportsOnce)
{
    EXPECT_EQ(Paint(*mTriangle).GetCalls().at(0).bounds, RectF(4, 3, 6, 8));
    mInput.Click(*mTriangle);
    mClock.Advance(0.035);
    EXPECT_EQ(DrawnDegrees(), 36);
    // Pumping in real time does not carry the turn on, as only the manual clock does; until it
    // ends, the value stays Off.
    PumpFor(Milliseconds(50));
    EXPECT_EQ(mTriangle->GetValue(), ButtonValue::Off);

    ASSERT_TRUE(FinishTwirl());
    PumpFor(Milliseconds(50));
    EXPECT_EQ(mLog.Take(), "changed");
    EXPECT_EQ(Paint(*mTriangle).GetCalls().at(0).bounds, RectF(3, 5, 8, 6));

    // A second click takes the first back.
    mInput.Click(*mTriangle);
    mClock.Advance(0.07);
    EXPECT_EQ(DrawnDegrees(), -72);
    mInput.Click(*mTriangle);
    ASSERT_TRUE(FinishTwirl());
    // The click that reverses a running turn adds no message of its own: one comes at the end,
    // though the value is On as before.
    EXPECT_EQ(mLog.Take(), "changed");
    EXPECT_EQ(mTriangle->GetValue(), ButtonValue::On);
}

TEST_F(DisclosureTriangleTest, PaintsTheTriangleOfEachStateCentredInTheFace)
{
    struct Look {
        ControlState state;
        bool open;
        std::size_t color, alpha;
    };
    // Disabled wins over the other states, and focus over rollover for the colour. Colour and
    // alpha can come from different entries, as 18 and 338 do.
    const Look looks[] = {
        {{}, false, 49, 49},
        {kControlRollover, true, 51, 51},
        {kControlRollover | kControlFocused, false, 18, 18},
        {kControlFocused, true, 18, 338},
        {kControlDisabled | kControlFocused, false, 53, 53},
        {kControlDisabled | kControlRollover, true, 53, 53},
    };
    // The 14 x 14 picture stands at the offset, centred in the face's height and on whole pixels.
    constexpr RectF kFace(0, 0, 20, 31);
    // (31 - 14) / 2 = 8.5 goes down to 8; with the offset of 1 the picture's top is at 9.
    constexpr PointF kOffset(2, 1), kPicture(2, 9);
    const RectF kPointingRight(4, 3, 6, 8), kPointingDown(3, 5, 8, 6);
    for (const auto& [state, open, color, alpha] : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << state.GetWord() << (open ? ", open" : ", closed"));
        mCanvas.ClearCalls();
        DrawTrianglePicture(nullptr, {1, 1}, /*pressed=*/false, /*animationTime=*/-1, /*twirlDuration=*/0.075, open)
            .DrawFace(state, kFace, kOffset, mCanvas.GetLimner(), MakeColorIdTheme(), /*colorChanges=*/nullptr);
        ASSERT_EQ(mCanvas.GetCalls().size(), 1u);
        const DrawCall& triangle = mCanvas.GetCalls().front();
        EXPECT_EQ(triangle.bounds, (open ? kPointingDown : kPointingRight).Translated(kPicture));
        EXPECT_EQ(GetColorId(triangle.color), color);
        EXPECT_EQ(GetAlphaId(triangle.color), alpha);
    }
}

TEST_F(DisclosureTriangleTest, TheMessageIsNotLostWithTheWindow)
{
    mInput.Click(*mTriangle);
    mWindow->ChildRemove(mTriangle);
    mWindow->ChildPushBack(mTriangle);
    // Removes the triangle while it is still sending its message; mTriangle keeps the object
    // alive.
    mTriangle->NotifyWhenChanged(MakeListener([this] { mWindow->ChildRemove(mTriangle); }));
    ASSERT_TRUE(FinishTwirl());

    // Nothing is pumped between this action and the check, so its change has to be reported within
    // the call.
    mTriangle->PerformAction(/*down=*/false, kNoModKeys, /*interactive=*/false);
    EXPECT_EQ(mLog.Take(), "changed changed");
    EXPECT_EQ(mTriangle->GetValue(), ButtonValue::Off);
}

} // namespace
} // namespace qelui::controls
