/*
 * Tests a slider combined with a number field and small labels: how it measures and places its
 * parts, how values pass between thumb and field, and how keys, focus, units and messages are
 * shared out. The slider clamps its value to the extent while the field keeps the exact one, so
 * many tests read both and compare them. The field and the labels exist only once they are asked
 * for, and they must be there before the control is measured and then placed. The later tests
 * cover lifetimes: a field that outlives its slider, and a slider released by its own listener.
 */
#include <qelui/controls/sliders/UI_ComboSliderT.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/MessageLog.h>

#include <gmock/gmock.h>

#include <windows.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using enum SliderDirection;

/// The band that the host gives the control before measuring it.
constexpr RectF kBand{20, 30, 150, 14};
// The id of a custom unit, which the unit test maps first to points and then to millimetres while
// a slider is using it.
constexpr auto kSliderUnit = static_cast<CustomNumberEditUnit>(31);

// Builds a key press as the control receives it. An extended key travels as the negated virtual
// key code, so VK_LEFT, 37, becomes -37. That is the default because the arrows, Home and End are
// extended keys.
KeyboardEvent KeyDown(short virtualKey, bool extended = true, ModKeys modKeys = kNoModKeys)
{
    return {KeyboardEvent::Action::KeyDown, 0, static_cast<short>(extended ? -virtualKey : virtualKey), modKeys};
}

class ComboSliderTest : public ControlTest {
protected:
    ComboSliderTest()
    {
        // The extent comes before the value, which the slider clamps to it. 40 is well away from
        // both ends, so a move in either direction shows.
        mSlider->SetExtent({0, 100});
        mSlider->SetValue(40);
        mSlider->SetWantsKeyboardFocus(true);
    }

    /// Measures the control, and places it at its preferred size where its frame is.
    template <class Slider>
    static tamix::extents_t PlaceAtPreferredSize(Slider& slider)
    {
        // Does the layout engine's part: asks for the preferred size, then places the control at
        // exactly that size. The position is cut to whole pixels, which loses nothing for the
        // frames used here. It is a template so that it serves both the plain slider and the
        // colour ramp.
        tamix::extents_t extents;
        slider.MeasureSize(extents, {});
        const RectF frame = slider.UI_GetLocalRectF(/*inParent=*/true);
        tamix::place_data_t placement;
        placement.horizontal().length = extents.horizontal().length;
        placement.horizontal().position = int(frame.x);
        placement.vertical().length = extents.vertical().length;
        placement.vertical().position = int(frame.y);
        slider.place(placement);
        return extents;
    }

    /// Adds the field and two labels, and lays the control out.
    tamix::extents_t LayOut(UI_ComboSlider& slider)
    {
        // Field and labels come first, as the measured size has to include them.
        slider.ShowEditBox();
        slider.SetLeftMiniLabelText(L"0");
        slider.SetRightMiniLabelText(L"Much");
        return PlaceAtPreferredSize(slider);
    }

    Point32 LabelSize(const UI_StaticText& label)
    {
        // Rounded up to whole pixels, as the control's own sizes for its labels are.
        const PointF size = label.UI_GetRecommendedSize(mCanvas.GetLimner());
        return {CeilToInt(size.x), CeilToInt(size.y)};
    }

    /// The slider's own value, which stays within its extent.
    double SliderValue(const UI_Slider& slider) const { return slider.UI_Slider::GetValue(); }
    // The base class returns the text as shown, such as "1 in", and not the number.
    UTF16String Shown(const UI_UnitNumberEdit& field) const { return field.UI_TextEdit::GetValue(); }

    UI_ComboSliderPtr mSlider = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
    /// Where Tab goes from the field.
    UI_UnitNumberEditPtr mOther = mWindow->Add<UI_UnitNumberEdit>({20, 200, 80, 20});
};

TEST_F(ComboSliderTest, MeasuresForTheDigitsAndPlacesFieldAndLabelsAroundTheBand)
{
    const tamix::extents_t extents = LayOut(*mSlider);
    const UI_UnitNumberEditPtr field = mSlider->GetEditBox();
    // Six digits and two more, in the field's fixed-width font, and a margin of 6.
    const int fieldWidth = CeilToInt(8 * FixedWidthFont::CharWidth(field->GetFontSize()) + 6);
    const Point32 left = LabelSize(*mSlider->GetLeftMiniLabel());
    const Point32 right = LabelSize(*mSlider->GetRightMiniLabel());
    // Both labels must be equally high, because a single height stands for the row of labels from
    // here on.
    ASSERT_EQ(left.y, right.y);
    const int labelsHeight = left.y;

    // The band, the field and a gap of 5 between them.
    EXPECT_EQ(extents.horizontal().length, 150 + fieldWidth + 5);
    // The row of the band and the field is 20 high, and the labels stand below it.
    EXPECT_EQ(extents.vertical().length, 20 + labelsHeight);
    EXPECT_EQ(mSlider->UI_GetLocalRectF(/*inParent=*/true),
              RectF(kBand.x, kBand.y, float(extents.horizontal().length), float(extents.vertical().length)));
    // The field starts at 150 + 5, after the band and the gap.
    EXPECT_EQ(field->UI_GetLocalRectF(/*inParent=*/true), RectF(155, 0, float(fieldWidth), 20));
    EXPECT_EQ(mSlider->GetLeftMiniLabel()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(0, 20, float(left.x), float(left.y)));
    EXPECT_EQ(mSlider->GetRightMiniLabel()->UI_GetLocalRectF(/*inParent=*/true),
              RectF(float(150 - right.x), 20, float(right.x), float(right.y)));
    // The band is centred in the 20 pixels above the labels.
    EXPECT_EQ(mSlider->GetSlideableRect(), RectF(0, 3, 150, 14));
    EXPECT_EQ(mSlider->GetThumbRect().width, 11);

    EXPECT_TRUE(mSlider->UI_HitTest({149, 10}));
    EXPECT_FALSE(mSlider->UI_HitTest({152, 10})) << "the gap between band and field";
    EXPECT_TRUE(mSlider->UI_HitTest({160, 10}));

    // A centre label goes in the middle of the band.
    mSlider->SetCenterMiniLabelText(L"Half");
    // Setting the text doesn't give the new label its place, so the same placement is applied once
    // more.
    mSlider->place(mSlider->get_placement());
    const Point32 centre = LabelSize(*mSlider->GetCenterMiniLabel());
    EXPECT_EQ(mSlider->GetCenterMiniLabel()->UI_GetLocalRectF(/*inParent=*/true).x, float((150 - centre.x) / 2));
}

// There are two ways to give the control its size, place and a frame set directly. Both must lead
// to the same arrangement, or a host without the layout engine would get another one.
TEST_F(ComboSliderTest, AFrameSetByHandPlacesFieldAndLabelsAsTheLayoutEngineDoes)
{
    const tamix::extents_t extents = LayOut(*mSlider);
    const auto byHand = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
    byHand->ShowEditBox();
    byHand->SetLeftMiniLabelText(L"0");
    byHand->SetRightMiniLabelText(L"Much");
    tamix::extents_t measured;
    // Measuring is needed here too, since it is what settles the width of the field.
    byHand->MeasureSize(measured, {});
    ASSERT_EQ(measured, extents);
    byHand->UI_SetLocalRectF({kBand.x, kBand.y, float(extents.horizontal().length), float(extents.vertical().length)});

    const auto frame = [](const ui::UI_NodePtr& node) { return node->UI_GetLocalRectF(/*inParent=*/true); };
    EXPECT_EQ(frame(byHand->GetEditBox()), frame(mSlider->GetEditBox()));
    EXPECT_EQ(frame(byHand->GetLeftMiniLabel()), frame(mSlider->GetLeftMiniLabel()));
    EXPECT_EQ(frame(byHand->GetRightMiniLabel()), frame(mSlider->GetRightMiniLabel()));
    EXPECT_EQ(byHand->GetSlideableRect(), mSlider->GetSlideableRect());

    // A wider frame keeps the field at the right edge and the right label at the band's end.
    byHand->UI_SetLocalRectF(
        {kBand.x, kBand.y, float(extents.horizontal().length + 40), float(extents.vertical().length)});
    EXPECT_EQ(frame(byHand->GetEditBox()).x, frame(mSlider->GetEditBox()).x + 40);
    EXPECT_EQ(frame(byHand->GetRightMiniLabel()).x, frame(mSlider->GetRightMiniLabel()).x + 40);
}

// Collects the debugger's output. The listener below captures nothing, so it reaches the lines
// through this function.
std::vector<StdString>& DebuggerLines()
{
    static std::vector<StdString> lines;
    return lines;
}

TEST_F(ComboSliderTest, DrawnBeforeMeasuringItSaysSoOnceInACheckedBuild)
{
    DebuggerLines().clear();
    // The former output is put back before the first assertion, so that a failure can't leave this
    // listener in place for other tests.
    const auto previous =
        qelcore::debug::SetDebuggerOutput([](const StdString& text) { DebuggerLines().push_back(text); });
    const auto unmeasured = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
    unmeasured->UI_SetNodeID("length");
    unmeasured->ShowEditBox();
    // Painted twice to show that the message comes once. The measured slider painted after it must
    // add no line.
    Paint(*unmeasured);
    Paint(*unmeasured);
    LayOut(*mSlider);
    Paint(*mSlider);
    qelcore::debug::SetDebuggerOutput(previous);
#ifdef NDEBUG
    // With NDEBUG defined nothing is reported.
    EXPECT_TRUE(DebuggerLines().empty());
#else
    ASSERT_EQ(DebuggerLines().size(), 1u);
    EXPECT_THAT(DebuggerLines()[0], ::testing::HasSubstr("length is drawn before MeasureSize"));
#endif
}

TEST_F(ComboSliderTest, TheFieldIsSizedForTheSampleOrTheDigits)
{
    struct Case {
        int digits;
        const wchar_t* sample;
        int characters; ///< 0: the field keeps its first width.
    };
    // The width counts the digits, the sample's characters and two more: 6 + 3 + 2 = 11 for the
    // first case, and 2 + 0 + 2 = 4 for the second. With no digits, or a negative number of them,
    // the field isn't resized, whatever the sample.
    for (const Case& test : {Case{6, L"abc", 11}, Case{2, L"", 4}, Case{0, L"abc", 0}, Case{-50, L"", 0}}) {
        // A new slider for each case, as a field that isn't resized would keep the width of the
        // case before.
        const auto slider = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
        slider->ShowEditBox();
        slider->SetDigits(test.digits);
        tamix::extents_t extents;
        slider->MeasureSize(extents, test.sample);
        const float charWidth = FixedWidthFont::CharWidth(slider->GetFontSize());
        // 20 is the width a field starts with, and also the least that is expected of it.
        const int width = test.characters ? CeilToInt(test.characters * charWidth + 6) : 20;
        EXPECT_EQ(extents.horizontal().length, 150 + std::max(width, 20) + 5) << test.digits << " digits";
    }
}

TEST_F(ComboSliderTest, WithoutASupplierNothingIsMeasuredAndWithoutFieldTheSliderFillsTheBand)
{
    // This slider is in no window, so it has nothing to measure text with. Its label therefore
    // adds no height, and the result is the 20 of the field alone.
    const auto loose = MakeRef<UI_ComboSlider>(X_POINTER_UP);
    loose->UI_SetLocalRectF({0, 0, 100, 14});
    loose->ShowEditBox();
    loose->SetLeftMiniLabelText(L"Left");
    tamix::extents_t extents;
    loose->MeasureSize(extents, {});
    EXPECT_EQ(extents.horizontal().length, 100 + 20 + 5) << "the field keeps its first width";
    EXPECT_EQ(extents.vertical().length, 20);

    mSlider->SetLeftMiniLabelText(L"0");
    mSlider->MeasureSize(extents, {});
    // Without a field neither its width nor the gap is added.
    EXPECT_EQ(extents.horizontal().length, 150);
    EXPECT_EQ(mSlider->GetSlideableRect().width, 150);
    EXPECT_EQ(mSlider->GetValue(), 40);
    EXPECT_EQ(mSlider->GetIncrement(), 0);
    EXPECT_EQ(mSlider->GetFontSize(), 0);
    // Both start at 1 so that the zeros below are seen to be written. Without a field, the getters
    // that concern it answer zero.
    double minimum = 1, maximum = 1;
    mSlider->GetEditBoxMinMax(minimum, maximum);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(0.0, 0.0));
}

TEST_F(ComboSliderTest, TheFieldHoldsTheExactValueAndTheSliderItsClampedOne)
{
    mSlider->ShowEditBox();
    EXPECT_EQ(mSlider->GetEditBox()->GetValue(), 40) << "the field starts at the slider's value";
    // The field's limits are made wider than the slider's extent. Without that, the two values
    // could not differ.
    mSlider->SetEditBoxMinMax(-1000, 1000);
    mSlider->SetValue(150);
    EXPECT_EQ(SliderValue(*mSlider), 100);
    // The control's value is the field's, so 150 survives although the thumb stands at 100.
    EXPECT_EQ(mSlider->GetValue(), 150);
    mSlider->SetValue(std::nan(""));
    EXPECT_FALSE(std::isfinite(SliderValue(*mSlider))) << "NaN passes the clamp";

    // A new extent also becomes the field's limits, replacing the -1000 to 1000 set above.
    mSlider->SetExtent({0, 50});
    double minimum = 0, maximum = 0;
    mSlider->GetEditBoxMinMax(minimum, maximum);
    EXPECT_EQ(std::pair(minimum, maximum), std::pair(0.0, 50.0));
    EXPECT_EQ(mSlider->GetExtent(), std::pair(0.0, 50.0));

    // Without a field there is nothing to keep the exact value, so the clamped one comes back.
    const auto bare = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
    bare->SetExtent({0, 100});
    bare->SetValue(150);
    EXPECT_EQ(bare->GetValue(), 100);
}

TEST_F(ComboSliderTest, DraggingTheThumbFillsTheFieldAndTypingMovesTheThumb)
{
    LayOut(*mSlider);
    const UI_UnitNumberEditPtr field = mSlider->GetEditBox();
    // Wide limits let the field accept the 500 typed below.
    mSlider->SetEditBoxMinMax(-1000, 1000);
    MessageLog log(*mSlider);
    HeldFunctions held;
    std::size_t steps = 0;
    // The listener runs at each step of the drag, and at that moment the field must already agree
    // with the slider.
    mSlider->NotifyWhenChangedInteractively(HoldListener(held, [&] {
        EXPECT_EQ(field->GetValue(), SliderValue(*mSlider)) << "the field follows the drag";
        ++steps;
    }));

    InputDriver user(*mWindow, InputRoute::System);
    const RectF thumb = mSlider->GetThumbRect();
    user.Drag(*mSlider, thumb.Center(), thumb.Center() + PointF(60, 0));
    EXPECT_GT(SliderValue(*mSlider), 40);
    EXPECT_EQ(field->GetValue(), SliderValue(*mSlider));
    // More than two steps were counted, yet the folded log shows one "continue": a run of them is
    // written once.
    EXPECT_GT(steps, 2u);
    // The press puts the focus into the field, which begins its edit there; it finishes at the commit.
    EXPECT_EQ(log.TakeFolded(), "begin begin continue finish changed");
    // The listener must go before the typing. It expects field and slider to be equal, and they
    // differ as soon as the field says 500 and the slider stops at 100.
    held.Clear();

    user.Click(*field);
    // Selects the old text, so that the typing replaces it.
    user.PressKey(Key::A, kControlKey);
    user.Type(L"500");
    EXPECT_EQ(SliderValue(*mSlider), 100) << "the thumb follows the typing, within the extent";
    EXPECT_EQ(Shown(*field), L"500") << "and the text is left alone";
    // Tab leaves the field and so commits its text.
    user.PressKey(Key::Tab);
    EXPECT_EQ(mSlider->GetValue(), 500);
    EXPECT_EQ(SliderValue(*mSlider), 100);
    EXPECT_EQ(mSlider->GetThumbRect().Right(), mSlider->GetSlideableRect().Right());
    // There is no "begin" here, because the field began its edit when the drag put the focus into
    // it.
    EXPECT_EQ(log.TakeFolded(), "continue finish changed changed");
}

// With a field, Left, Right, Home and End belong to its caret and must not move the thumb, while
// Up and Down still do. Without one, the slider takes Left and Home as well.
TEST_F(ComboSliderTest, TheFieldTakesTheCaretKeysTheSliderTheOthers)
{
    struct Case {
        short key;
        bool withField;
        bool moves;
    };
    const Case cases[] = {{VK_LEFT, true, false}, {VK_RIGHT, true, false}, {VK_HOME, true, false},
                          {VK_END, true, false},  {VK_UP, true, true},     {VK_DOWN, true, true},
                          {VK_LEFT, false, true}, {VK_HOME, false, true}};
    const auto withField = mWindow->Add<UI_ComboSlider>(kBand, X_POINTER_UP);
    withField->ShowEditBox();
    for (const Case& test : cases) {
        const UI_ComboSliderPtr& slider = test.withField ? withField : mSlider;
        // The cases share two sliders, so each starts again from 40.
        slider->SetExtent({0, 100});
        slider->SetValue(40);
        slider->UI_DoKeyboardEvent(slider.get(), KeyDown(test.key));
        EXPECT_EQ(SliderValue(*slider) != 40, test.moves) << "key " << test.key << ", field " << test.withField;
    }

    // A key-up is the slider's, and a disabled control takes nothing.
    withField->SetValue(40);
    withField->UI_DoKeyboardEvent(withField.get(),
                                  KeyboardEvent(KeyboardEvent::Action::KeyUp, 0, static_cast<short>(-VK_LEFT)));
    EXPECT_EQ(SliderValue(*withField), 40);
    mSlider->SetValue(40);
    mSlider->SetDisabled(true);
    EXPECT_FALSE(mSlider->UI_DoKeyboardEvent(mSlider.get(), KeyDown(VK_UP)));
    EXPECT_EQ(SliderValue(*mSlider), 40);
}

TEST_F(ComboSliderTest, TheFocusGoesIntoTheFieldAndALabelClickActsOnTheSlider)
{
    EXPECT_TRUE(mSlider->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_TRUE(mSlider->UI_HasKeyboardFocus()) << "without a field the slider takes it";
    LayOut(*mSlider);
    // With a field the control takes the focus in order to hand it on, and for these two reasons
    // it must not.
    for (const FocusChangeReason refused : {FocusChangeReason::Transferred, FocusChangeReason::Lost})
        EXPECT_FALSE(mSlider->UI_GainKeyboardFocus(refused));
    EXPECT_TRUE(mSlider->UI_GainKeyboardFocus(FocusChangeReason::Advance));
    EXPECT_TRUE(mSlider->GetEditBox()->UI_HasKeyboardFocus());

    const UI_StaticTextPtr right = mSlider->GetRightMiniLabel();
    const RectF frame = right->UI_GetLocalRectF(/*inParent=*/true);
    const PointF inLabel = frame.Center();
    // The sender is the label, but the point is in the slider's coordinates. The label stands at
    // the right end of the band, so the thumb moves up from 40.
    EXPECT_TRUE(mSlider->UI_DoMouseEvent(right.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left,
                                                                 /*clickCount=*/1, inLabel)));
    EXPECT_GT(SliderValue(*mSlider), 40) << "the thumb jumped towards the right label";
    // The press began a drag and no release follows, so the capture is ended by hand.
    mManager.EndInputCapture(/*cancel=*/false);

    const PointF inField = mSlider->GetEditBox()->UI_GetLocalRectF(/*inParent=*/true).Center();
    // A press within the field's frame is not the slider's, which says so by returning false.
    EXPECT_FALSE(mSlider->UI_DoMouseEvent(
        mSlider.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, /*clickCount=*/1, inField)));
}

TEST_F(ComboSliderTest, AnUnknownFieldMakesTheControlUnknownAndTheHandlersCheckTheirSender)
{
    mSlider->ShowEditBox();
    const UI_UnitNumberEditPtr field = mSlider->GetEditBox();
    MessageLog log(*mSlider);
    // The message is built and passed on by hand, so that the handler is tested apart from the
    // input that normally leads to it.
    field->SetValueUnknown();
    UI_ControlChangedMessage fromField(*field);
    mSlider->EditValueChangeNotifier(&fromField);
    EXPECT_TRUE(mSlider->IsValueUnknown());
    EXPECT_TRUE(field->IsValueUnknown());
    EXPECT_EQ(log.Take(), "changed");

    // A message of another control raises, and leaves the slider's handler working.
    const auto stranger = mWindow->Add<UI_Slider>(kBand, X_POINTER_UP, /*hasBorder=*/false);
    UI_InteractiveControlChangedMessage foreign(ChangeMessage::Continue, kNoModKeys, *stranger);
    EXPECT_THAT([&] { mSlider->EditChangeNotifier(&foreign); }, RaisesKey(qelcore::config::kInvalidTypeConversionKey));
    EXPECT_THAT([&] { mSlider->SliderChangeNotifier(&foreign); },
                RaisesKey(qelcore::config::kInvalidTypeConversionKey));
    // Sets the slider's part alone, past the override that would fill the field too. The field can
    // then get its 70 from the handler and from nowhere else.
    mSlider->UI_Slider::SetValue(70);
    UI_InteractiveControlChangedMessage fromSlider(ChangeMessage::Continue, kNoModKeys, *mSlider);
    mSlider->SliderChangeNotifier(&fromSlider);
    EXPECT_EQ(field->GetValue(), 70);
}

TEST_F(ComboSliderTest, UnitChangesKeepTheValueAndScaleTheExtentOnlyWhenTheyAlterIt)
{
    mSlider->ShowEditBox();
    mSlider->SetDecimalPlaces(1);
    // 72 points are one inch, or 25.4 millimetres, so each text below is easy to check while the
    // value itself stays at 72.
    mSlider->SetValue(72);
    MessageLog log(*mSlider);
    mSlider->SetUnits(NumberEditUnit::Inch);
    EXPECT_EQ(Shown(*mSlider->GetEditBox()), L"1 in");
    EXPECT_EQ(mSlider->GetExtent(), std::pair(0.0, 100.0)) << "the value in points is the same";

    UnitHandlerRegistry::Get().SetNativeUnit(kSliderUnit, NumberEditUnit::Point);
    mSlider->SetCustomUnit(kSliderUnit);
    // The unit behind the id changes while the slider uses it, and the field has to show the new
    // one without a further call on the slider.
    UnitHandlerRegistry::Get().SetNativeUnit(kSliderUnit, NumberEditUnit::MM);
    EXPECT_EQ(Shown(*mSlider->GetEditBox()), L"25.4 mm");
    EXPECT_NEAR(mSlider->GetValue(), 72, 1e-9);
    // A change of unit alters the text and not the value, so nobody is told of a change.
    EXPECT_EQ(log.Take(), "");
    mSlider->SetCustomUnit(CustomNumberEditUnit::None);

    mSlider->SetExtent({0, 10});
    // Scales the slider's extent, 10 * 25.4 = 254, and the page size goes with it. Unlike
    // SetExtent, it leaves the field's limits alone, as the end of the test shows.
    mSlider->ScaleSliderExtents(25.4);
    EXPECT_EQ(mSlider->GetExtent(), std::pair(0.0, 254.0));
    EXPECT_EQ(mSlider->GetPageSize(), 254);
    // The product is infinite, so the former extent is kept whole.
    mSlider->ScaleSliderExtents(HUGE_VAL);
    EXPECT_EQ(mSlider->GetExtent(), std::pair(0.0, 254.0)) << "an extent that overflows is refused";
    double minimum = 0, maximum = 0;
    mSlider->GetEditBoxMinMax(minimum, maximum);
    EXPECT_EQ(maximum, 10) << "the field's limits stay";
}

TEST_F(ComboSliderTest, SettersReachTheFieldAndTheLabels)
{
    mSlider->ShowEditBox();
    const UI_UnitNumberEditPtr field = mSlider->GetEditBox();
    EXPECT_EQ(field->UI_GetNodeID(), mSlider->UI_GetNodeID() + "_edit");

    struct Snap {
        SnapWidgetToInt kind;
        bool snap;
        bool sliderSnaps;
        double increment;
    };
    // The cases run on one slider and build on each other, beginning with this increment. Snapping
    // the slider leaves it at 0.5, snapping both makes it 1, and switching that off gives 0 and
    // not the 0.5 from before.
    mSlider->SetIncrement(0.5);
    for (const Snap& snap :
         {Snap{SnapWidgetToInt::None, true, false, 0.5}, Snap{SnapWidgetToInt::Slider, true, true, 0.5},
          Snap{SnapWidgetToInt::Both, true, true, 1}, Snap{SnapWidgetToInt::Both, false, false, 0}}) {
        mSlider->SetSnapToInt(snap.kind, snap.snap);
        EXPECT_EQ(mSlider->GetSnapToIntegralValues(), snap.sliderSnaps) << int(snap.kind) << snap.snap;
        EXPECT_EQ(mSlider->GetIncrement(), snap.increment) << int(snap.kind) << snap.snap;
    }

    mSlider->SetLeftMiniLabelText(L"Low");
    // The size applies to labels made after this call. The left one exists already and keeps the
    // default, and the right one is made next and gets 8.
    mSlider->SetMiniLabelFontSize(8);
    mSlider->SetRightMiniLabelText(L"High");
    EXPECT_EQ(mSlider->GetLeftMiniLabel()->GetFontSize(), UI_ComboSlider::kDefaultMiniLabelFontSize);
    EXPECT_EQ(mSlider->GetRightMiniLabel()->GetFontSize(), 8);
    // A text of this form carries a key and a default. The label shows what follows the equals
    // sign.
    mSlider->SetLeftMiniLabelText(L"$$$/Tests/Combo/Lowest=Lowest");
    EXPECT_EQ(mSlider->GetLeftMiniLabel()->GetValue(), L"Lowest");

    // This kind of field has no suffix, so the setter throws. The variant with hot text below
    // accepts one.
    EXPECT_THROW(mSlider->SetEditSuffix(L" px"), std::runtime_error);
    const auto hot = mWindow->Add<UI_ComboBaseSliderT<UI_Slider, UI_HotTextUnitNumber>>(kBand, X_POINTER_UP);
    // Called while there is no field yet, which must do no harm. The suffix is set again below,
    // once the field is there, and checked then.
    hot->SetEditSuffix(L" px");
    hot->ShowEditBox();
    hot->SetDigits(4);
    EXPECT_EQ(hot->GetEditBox()->GetMaxDigitsForEdit(), 4);
    hot->SetEditSuffix(L" px");
    EXPECT_EQ(hot->GetEditBox()->GetTextLabel(), L" px");

    int calls = 0;
    mSlider->NotifyStateChange([&] { ++calls; });
    mSlider->SetDisabled(true);
    mSlider->SetDisabled(false);
    // One call for disabling and one for enabling.
    EXPECT_EQ(calls, 2);
}

TEST_F(ComboSliderTest, TheTrackKeepsToTheBandAndARampDrawsItsChildren)
{
    LayOut(*mSlider);
    const RectF band = mSlider->GetSlideableRect();
    std::size_t trackLayers = 0;
    for (const DrawCall& call : Paint(*mSlider).GetCalls()) {
        // Only filled layers are looked at, because they make up the track.
        if (call.kind != DrawKind::Fill && call.kind != DrawKind::Shade)
            continue;
        // The slider's own painting; its children are drawn moved to their frames.
        if (call.transform != MatrixF())
            continue;
        // One pixel of tolerance for edges that reach slightly past the band.
        EXPECT_LE(call.bounds.Right(), band.Right() + 1) << ::testing::PrintToString(call);
        EXPECT_GE(call.bounds.y, band.y - 1) << ::testing::PrintToString(call);
        EXPECT_LE(call.bounds.Bottom(), band.Bottom() + 1) << ::testing::PrintToString(call);
        ++trackLayers;
    }
    // Without this the test would also pass if the loop had skipped each call.
    EXPECT_GT(trackLayers, 0u);

    const auto ramp = mWindow->Add<UI_ComboColorRamp>({20, 80, 150, 20}, X_POINTER_UP);
    ramp->SetExtent({0, 100});
    // At the maximum, the right edges of thumb and band must meet.
    ramp->SetValue(100);
    ramp->ShowEditBox();
    ramp->SetLeftMiniLabelText(L"Lo");
    PlaceAtPreferredSize(*ramp);
    const RecordingCanvas& canvas = Paint(*ramp);
    EXPECT_THAT(canvas.GetTexts(), ::testing::Contains(UTF16String(L"Lo")));
    // The gradient and the thumb's picture, drawn by the ramp alone; the thumb at the maximum stands at the right end
    // of the band, and the strip ends under its middle.
    const auto images = canvas.GetCalls(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    const RectF thumb = ramp->GetThumbRect();
    EXPECT_EQ(images[1].bounds, thumb);
    EXPECT_EQ(thumb.Right(), ramp->GetSlideableRect().Right());
    // The strip ends half a thumb before the band does, so that the middle of the thumb points at
    // the strip's very end when the value is at its maximum.
    EXPECT_NEAR(images[0].bounds.Right(), ramp->GetSlideableRect().Right() - thumb.width / 2, 1);
    const auto strokes = canvas.GetCalls(DrawKind::Stroke);
    ASSERT_FALSE(strokes.empty());
    EXPECT_NEAR(strokes.front().bounds.Right(), ramp->GetSlideableRect().Right() - thumb.width / 2, 1)
        << "the strip's border";
}

TEST_F(ComboSliderTest, AFieldThatOutlivesItsSliderStillWorks)
{
    auto loose = MakeRef<UI_ComboSlider>(X_POINTER_UP);
    loose->ShowEditBox();
    // This reference keeps the field alive when the slider goes.
    const UI_UnitNumberEditPtr field = loose->GetEditBox();
    loose.reset();
    // The slider's listeners on the field were emptied with it.
    field->UI_SetLocalRectF({20, 80, 80, 20});
    // The field gets a new parent, so that it can take real input. The typing and the commit below
    // would call the slider's listeners if they were still connected.
    mWindow->ChildPushBack(field);
    field->UI_Show(true);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*field);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"5");
    user.PressKey(Key::Tab);
    EXPECT_EQ(field->GetValue(), 5);
}

TEST_F(ComboSliderTest, SizeZeroAndValuesOutOfReasonBreakNothing)
{
    const auto tiny = mWindow->Add<UI_ComboColorRamp>({0, 0, 0, 0}, X_POINTER_UP);
    tiny->ShowEditBox();
    tiny->SetLeftMiniLabelText(L"");
    // An extent the wrong way round, on top of a frame without any size.
    tiny->SetExtent({100, 0});
    // Infinite values and NaN come first, and the ordinary 5 shows that the control still accepts
    // a value after them.
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan(""), 5.0})
        tiny->SetValue(value);
    PlaceAtPreferredSize(*tiny);
    // An empty placement, as a layout without room might give.
    tiny->place(tamix::place_data_t());
    EXPECT_FALSE(tiny->UI_HitTest({0, 0}));
    Paint(*tiny);
    // NaN or infinity in the geometry would spread to the thumb and to the drawing.
    EXPECT_TRUE(std::isfinite(tiny->GetSlideableRect().width));
}

TEST_F(ComboSliderTest, AListenerMayReleaseTheSliderInTheMiddleOfADrag)
{
    LayOut(*mSlider);
    mSlider->NotifyWhenChangedInteractively(MakeListener([this] {
        // The listener may run again after it has released the slider, so it checks first.
        if (mSlider) {
            // The window and the fixture both let go, so the slider loses these references while
            // its own drag is still being handled.
            mWindow->ChildRemove(mSlider);
            mSlider.reset();
        }
    }));
    // The thumb's rectangle is in the slider's coordinates. The drag is aimed at the window, which
    // outlasts the slider, so the rectangle is moved by the band's origin, 20, 30.
    const RectF thumb = mSlider->GetThumbRect().Translated(kBand.Origin());
    mInput.Drag(*mWindow, thumb.Center(), thumb.Center() + PointF(40, 0));
    EXPECT_FALSE(mSlider);
}

} // namespace
} // namespace qelui::controls
