/*
 * Drives the colour picker panel in a real window with simulated mouse, wheel and keyboard input,
 * then compares its fields, hex text, square, slider and chip with its model. Input goes through a
 * control to the model, and from there to the other controls and the host's callback, which here
 * only adds to a counter. Tests therefore look at three things after a step: the colour held, what
 * the controls show, and how many times the host was called. Other cases hand the picker a colour
 * or a changed copy of its model, as a host would, to pin which values are accepted.
 */
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/sharedviews/colorpicker/UI_ColorPickerControlsContainer.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qelui::sharedui {
namespace {

using namespace controls;
using namespace limner;
using namespace qelui::testing;
using namespace ui;

using Picker = UI_ColorPickerControlsContainer;

constexpr RectF kPickerFrame{0, 0, 400, 290};
constexpr ColorRGBA kOpening{0.2f, 0.4f, 0.6f};

/// A picker in a window, with a count of the host's colour-changed calls.
class ColorPickerControlsContainerTest : public WindowTest {
protected:
    // The callback goes in after construction, so the count covers only what happens to a finished
    // picker. Pickers made in one test share mChanges, so a test that makes several must allow for
    // calls from the earlier ones.
    UI_ColorPickerControlsContainerPtr MakePicker(TamixColorPickerMode mode = TamixColorPickerMode::Hue,
                                                  double scale = 255, bool hdr = false)
    {
        const auto picker = mWindow->Add<Picker>(kPickerFrame, kOpening, mode, scale, hdr);
        picker->InstallColorChangedFunction(mHeld.Add([this] { ++mChanges; }));
        return picker;
    }

    // The reference owns nothing: it holds only while the picker lives and keeps that control in
    // its content view.
    template <class Control>
    static Control& Find(Picker& picker, const char* id)
    {
        return *utility::CheckedDynamicCast<Control>(picker.GetContentView()->UI_ChildGetFromID(id).get());
    }
    static UI_HotTextNumber& Number(Picker& picker, const char* id) { return Find<UI_HotTextNumber>(picker, id); }
    static UI_TextEdit& Hex(Picker& picker) { return Find<UI_TextEdit>(picker, Picker::kHexFieldID); }
    // The enum value serves as the child index in the radio group, so the order of the buttons
    // must match the order of TamixColorPickerMode.
    static UI_RadioButton& ModeButton(Picker& picker, TamixColorPickerMode mode)
    {
        return *utility::CheckedDynamicCast<UI_RadioButton>(
            Find<UI_RadioGroup>(picker, Picker::kRadioGroupID).ChildGet(static_cast<std::size_t>(mode)).get());
    }
    static ColorPickerSquareView& Square(Picker& picker)
    {
        return Find<ColorPickerSquareView>(picker, Picker::kSquareViewID);
    }
    static ColorPickerChipView& Chip(Picker& picker) { return Find<ColorPickerChipView>(picker, Picker::kChipViewID); }

    /// Hue, saturation, brightness, red, green and blue as the fields show them.
    static std::vector<double> Fields(Picker& picker)
    {
        std::vector<double> values;
        for (const char* id : {Picker::kHueNumberID, Picker::kSaturationNumberID, Picker::kBrightnessNumberID,
                               Picker::kRedNumberID, Picker::kGreenNumberID, Picker::kBlueNumberID})
            values.push_back(Number(picker, id).GetValue());
        return values;
    }

    int mChanges = 0;
    // The functions added here capture the fixture. As the last member this list is destroyed
    // first, before mChanges and before the base part of the fixture.
    utility::NotifyFunctionList mHeld{/*clearOnDestroy=*/true};
};

TEST_F(ColorPickerControlsContainerTest, ItOpensOnTheColourInTheModeGiven)
{
    for (const TamixColorPickerMode mode : {TamixColorPickerMode::Hue, TamixColorPickerMode::Red}) {
        const auto picker = MakePicker(mode);
        EXPECT_EQ(picker->UI_GetNodeID(), Picker::kNodeID);
        EXPECT_EQ(picker->GetConstModel().GetMode(), mode);
        EXPECT_EQ(Square(*picker).GetMode(), mode);
        EXPECT_EQ(Find<ColorPickerSliderView>(*picker, Picker::kSliderViewID).GetMode(), mode);
        for (const TamixColorPickerMode button : {TamixColorPickerMode::Hue, TamixColorPickerMode::Red})
            EXPECT_EQ(ModeButton(*picker, button).GetValue() == RadioValue::On, button == mode);
        // Worked from 0.2, 0.4, 0.6: brightness is the largest channel, 60; saturation is (0.6 -
        // 0.2) / 0.6, or 66.7, shown as 67; hue is 60 * (4 + (0.2 - 0.4) / 0.4) = 210. Times 255
        // the channels are 51, 102 and 153, which are 33, 66 and 99 in hex.
        EXPECT_EQ(Fields(*picker), (std::vector<double>{210, 67, 60, 51, 102, 153}));
        EXPECT_EQ(Hex(*picker).GetValue(), L"336699");
        EXPECT_EQ(picker->GetConstModel().GetInitColor(), kOpening);
        EXPECT_EQ(Chip(*picker).GetInitColor(), kOpening);
        EXPECT_EQ(mChanges, 0);
        // Both pickers would take the same frame of the window, so the first has to go before the
        // next is added.
        mWindow->ChildRemove(picker);
    }
}

TEST_F(ColorPickerControlsContainerTest, TypedHexInHueModeSetsEveryField)
{
    const auto picker = MakePicker(TamixColorPickerMode::Red);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(ModeButton(*picker, TamixColorPickerMode::Hue));
    EXPECT_EQ(picker->GetConstModel().GetMode(), TamixColorPickerMode::Hue);
    EXPECT_EQ(mChanges, 0) << "a mode alone is no change of colour";

    UI_TextEdit& hex = Hex(*picker);
    user.Click(hex);
    // With the whole text selected, the typing replaces 336699 instead of being inserted into it.
    hex.SelectAll();
    user.Type(L"FF8000");
    user.PressKey(Key::Return);
    EXPECT_EQ(hex.GetValue(), L"FF8000");
    // 0x80 is 128, so the hue is 60 * 128 / 255 = 30.1 and shows as 30. One channel is full and
    // one is zero, which makes saturation and brightness 100.
    EXPECT_EQ(Fields(*picker), (std::vector<double>{30, 100, 100, 255, 128, 0}));
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), ColorRGBA(1, 128 / 255.0f, 0));
    EXPECT_EQ(Chip(*picker).GetColor(), ColorRGBA(1, 128 / 255.0f, 0));
    // No exact count is asked for, because the field works live and the half-typed texts can be
    // colours of their own.
    EXPECT_GT(mChanges, 0);
}

TEST_F(ColorPickerControlsContainerTest, TheHexFieldDropsWhatIsNoDigitAndFillsToSixWhenLeft)
{
    const auto picker = MakePicker();
    InputDriver user(*mWindow, InputRoute::System);
    UI_TextEdit& hex = Hex(*picker);
    user.Click(hex);
    hex.SelectAll();
    user.Type(L"1");
    user.Type(L"g");
    EXPECT_EQ(hex.GetValue(), L"1");
    EXPECT_EQ(hex.GetSelection(), TextSelection(1, 1)) << "the caret stays where the character was typed";
    // The text is now "12" and is read as a number with the missing digits on the left: 0x12 = 18
    // lands in blue, while red and green are 0. Filling up the text itself waits until the field
    // loses the focus.
    user.Type(L"2");
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), ColorRGBA(0, 0, 18 / 255.0f)) << "live";
    user.PressKey(Key::Home);
    user.Type(L"#");
    EXPECT_EQ(hex.GetValue(), L"12");
    EXPECT_EQ(hex.GetSelection(), TextSelection(0, 0));

    user.Click(ModeButton(*picker, TamixColorPickerMode::Hue)); // the mode that is on: only the focus moves
    EXPECT_FALSE(hex.UI_HasKeyboardFocus());
    EXPECT_EQ(hex.GetValue(), L"000012");
    EXPECT_EQ(picker->GetConstModel().GetHexString(), L"000012");

    // Seven digits with the caret at the start: the text is cut to six, and the caret stays in it.
    user.Click(hex);
    hex.SelectAll();
    user.Type(L"1234567");
    user.PressKey(Key::Home);
    user.Click(ModeButton(*picker, TamixColorPickerMode::Hue));
    EXPECT_EQ(hex.GetValue(), L"123456");
    EXPECT_EQ(hex.GetSelection(), TextSelection(0, 0));
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), ColorRGBA(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f));
}

TEST_F(ColorPickerControlsContainerTest, ADragInTheSquareMovesEveryControlAndTellsTheHostEachTime)
{
    const auto picker = MakePicker(TamixColorPickerMode::Hue);
    ColorPickerSquareView& square = Square(*picker);
    // The field of the square starts 2 pixels inside the view, so a view point less 2 each way is
    // the model's coordinate, from 0 to 255. The drag runs from (255, 0), full saturation and
    // brightness, to (0, 255).
    mInput.Drag(square, {2 + 255, 2}, {2, 2 + 255});
    // Saturation 0 and brightness 0 at the bottom left, with hue 210 from the opening colour.
    EXPECT_EQ(picker->GetConstModel().GetSquareViewCoords(), PointF(0, 255));
    // Black has no hue that could be worked out from its channels. That 210 still shows means the
    // hue is kept beside the colour and survives a trip through black.
    EXPECT_EQ(Fields(*picker), (std::vector<double>{210, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Hex(*picker).GetValue(), L"000000");
    EXPECT_EQ(Chip(*picker).GetColor(), ColorRGBA(0, 0, 0));
    EXPECT_EQ(square.GetMarker(), PointF(0, 255));
    // The press at the top right and the move to the bottom left each change the colour. How many
    // steps lie between them is left open.
    EXPECT_GE(mChanges, 2);

    // A click at the field point of the last pick changes nothing, even after a field changed the colour.
    mInput.Click(square, {2 + 100, 2 + 100});
    const int changes = mChanges;
    // The wheel acts on the control under the pointer, so the move must come first. One notch is
    // one change for the host, although several fields follow it.
    mInput.MoveTo(Number(*picker, Picker::kBrightnessNumberID));
    mInput.Wheel(1);
    EXPECT_EQ(mChanges, changes + 1);
    const ColorRGBA scrolled = picker->GetConstModel().GetColorRGB();
    mInput.Click(square, {2 + 100, 2 + 100});
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), scrolled);
    EXPECT_EQ(mChanges, changes + 1);
}

TEST_F(ColorPickerControlsContainerTest, AfterADragTheMarkerShowsWhatAFullRepaintShows)
{
    // A pick repaints the parts around the marker's old and new places, and the views that follow it, through layers
    // of their own; the marker, placed from the colour of the pick, must cover there the pixels that a paint of the
    // whole window covers. The picker stands well inside a large window, as on a page of a host.
    const auto window = MakeRef<LayeredTestWindow>(Rect32(0, 0, 800, 560));
    const auto picker =
        window->Add<Picker>(kPickerFrame.Translated(PointF(170, 100)), kOpening, TamixColorPickerMode::Hue,
                            /*scale=*/255, /*hdr=*/false);
    ColorPickerSquareView& square = Square(*picker);
    InputDriver input(*window);
    struct Drag {
        PointF from, to;
    };
    // Four of the drags move by 1 to 7 pixels, so that the marker's old and new places lie close
    // together or overlap. The other three cross much of the square, which leaves the two places
    // far apart.
    constexpr Drag kDrags[] = {
        {{100, 100}, {107, 95}}, {{100, 100}, {104, 97}},  {{100, 100}, {101, 100}}, {{40, 200}, {210, 80}},
        {{200, 220}, {60, 50}},  {{150, 140}, {157, 133}}, {{230, 30}, {20, 240}},
    };
    const long width = window->UI_GetLocalRect().width;
    for (const Drag& drag : kDrags) {
        SCOPED_TRACE(::testing::Message() << "from " << drag.from << " to " << drag.to);
        input.Drag(square, drag.from, drag.to);
        // The pixels left by the drag must be read before the window is invalidated; afterwards
        // both readings would come from a whole repaint and could not differ.
        const std::vector<Pixel> painted = window->ReadPixels();
        RedrawWindow(window->GetPlatformWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        const std::vector<Pixel> whole = window->ReadPixels();
        // The sizes must agree before the loop, which uses one index for both vectors.
        ASSERT_EQ(painted.size(), whole.size());
        // The first few places that differ, as "x,y".
        constexpr std::size_t kMostReported = 8;
        std::vector<std::string> differences;
        for (std::size_t i = 0; i < whole.size() && differences.size() < kMostReported; ++i) {
            // Pixels are stored row by row, so the remainder is x and the quotient is y: at a
            // width of 800, index 805 is reported as "5,1".
            if (painted[i] != whole[i])
                differences.push_back(std::to_string(static_cast<long>(i) % width) + "," +
                                      std::to_string(static_cast<long>(i) / width));
        }
        EXPECT_THAT(differences, ::testing::IsEmpty());
    }
}

TEST_F(ColorPickerControlsContainerTest, APressInTheChipsLowerHalfAlwaysRestores)
{
    const auto picker = MakePicker(TamixColorPickerMode::Red);
    ColorPickerChipView& chip = Chip(*picker);
    const PointF lower(20, 60), upper(20, 10);
    // Both passes press the very same lower point, and the second must restore as well, so a press
    // is not judged by whether its point differs from the last one. The two square points do
    // differ, because a pick at the point of the last pick changes nothing.
    for (const PointF squarePoint : {PointF(30, 40), PointF(200, 100)}) {
        mInput.Click(Square(*picker), squarePoint);
        ASSERT_NE(picker->GetConstModel().GetColorRGB(), kOpening);
        // Clears the calls made by the click in the square, so that the restore alone is counted.
        mChanges = 0;
        mInput.Click(chip, lower);
        EXPECT_EQ(picker->GetConstModel().GetColorRGB(), kOpening);
        EXPECT_EQ(Fields(*picker), (std::vector<double>{210, 67, 60, 51, 102, 153}));
        EXPECT_EQ(Hex(*picker).GetValue(), L"336699");
        EXPECT_EQ(chip.GetColor(), kOpening);
        EXPECT_EQ(mChanges, 1);
    }
    mInput.Click(Square(*picker), {30, 40});
    const ColorRGBA picked = picker->GetConstModel().GetColorRGB();
    mInput.Click(chip, upper);
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), picked) << "the upper half is the colour as it is";

    // A candidate that a host hands over is still held to the first difference.
    const auto handOver = [&] {
        // The candidate is a copy of the present model that differs from it, if at all, in the
        // chip point. The point (18, 58) is the lower press (20, 60) less the 2 pixel inset.
        ColorPickerModel candidate = picker->GetConstModel();
        candidate.SetChipViewCoords(PointF(18, 58));
        mChanges = 0;
        picker->ModelUpdate(&candidate);
        return mChanges;
    };
    // The last press was in the upper half, so (18, 58) is new to the model and counts as a press
    // in the lower half.
    EXPECT_EQ(handOver(), 1) << "another point: restores";
    // One pixel below the earlier pick at (30, 40), since the same point again would not change
    // the colour. The chip point stays (18, 58), so the next candidate equals the model and
    // restores nothing.
    mInput.Click(Square(*picker), {30, 41});
    EXPECT_EQ(handOver(), 0) << "the same point: nothing";
}

TEST_F(ColorPickerControlsContainerTest, ModeButtonsSwitchTheViewsOnly)
{
    const auto picker = MakePicker(TamixColorPickerMode::Hue);
    for (const TamixColorPickerMode mode : {TamixColorPickerMode::Green, TamixColorPickerMode::Brightness}) {
        mInput.Click(ModeButton(*picker, mode));
        EXPECT_EQ(Square(*picker).GetMode(), mode);
        EXPECT_EQ(Find<ColorPickerSliderView>(*picker, Picker::kSliderViewID).GetMode(), mode);
    }
    EXPECT_EQ(mChanges, 0);
    EXPECT_EQ(picker->GetConstModel().GetColorRGB(), kOpening);
}

TEST_F(ColorPickerControlsContainerTest, ThePixelScaleSetsTheRGBFields)
{
    struct Case {
        double scale;
        int decimals;
        double increment;
        double redShown;
    };
    // Red is 0.2, shown as 0.2 * 255 = 51 and 0.2 * 65535 = 13107. The first case expects 0.2f
    // because the channel is a float: widened to double it is about 3e-9 off 0.2, more than
    // EXPECT_DOUBLE_EQ lets pass.
    for (const Case& c : {Case{1, 4, 0.01, 0.2f}, Case{255, 0, 1, 51}, Case{65535, 0, 100, 13107}}) {
        const auto picker = MakePicker(TamixColorPickerMode::Hue, c.scale);
        UI_HotTextNumber& red = Number(*picker, Picker::kRedNumberID);
        EXPECT_EQ(red.GetDecimalPlaces(), c.decimals) << c.scale;
        EXPECT_EQ(red.GetIncrement(), c.increment) << c.scale;
        EXPECT_EQ(red.GetMaxValue(), c.scale) << c.scale;
        EXPECT_DOUBLE_EQ(red.GetValue(), c.redShown) << c.scale;
        mWindow->ChildRemove(picker);
    }
    // A scale must be finite and above zero. The constructor raises a contract violation for
    // anything else, whereas a candidate model with such a scale is passed over without an error.
    for (const double bad :
         {0.0, -255.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THAT([&] { MakeRef<Picker>(kOpening, TamixColorPickerMode::Hue, bad, false); },
                    RaisesKey(qelcore::config::kContractViolationKey))
            << bad;
    }

    // A candidate's scale is taken only when it is usable.
    const auto picker = MakePicker();
    // The zero goes first, so the usable scale after it must still get through to the model and to
    // the red field's format.
    for (const double scale : {0.0, 1.0}) {
        ColorPickerModel candidate = picker->GetConstModel();
        candidate.SetPixScale(scale);
        picker->ModelUpdate(&candidate);
    }
    EXPECT_EQ(picker->GetConstModel().GetPixScale(), 1.0);
    EXPECT_EQ(Number(*picker, Picker::kRedNumberID).GetDecimalPlaces(), 4);
}

TEST_F(ColorPickerControlsContainerTest, HDRFieldsHaveNoLimitButAValueBeyondAFloatIsRefused)
{
    const auto picker = MakePicker(TamixColorPickerMode::Hue, 255, /*hdr=*/true);
    UI_HotTextNumber& red = Number(*picker, Picker::kRedNumberID);
    // SetValue on the field does not reach the host; only the notch of the wheel does, which is
    // why the count below is 1. Without a limit the notch goes past 255 to 300, a red of about
    // 1.18.
    red.SetValue(299);
    mInput.MoveTo(red, {5, 8});
    mInput.Wheel(1);
    EXPECT_EQ(red.GetValue(), 300);
    EXPECT_EQ(picker->GetConstModel().GetRedValue(), static_cast<float>(300 / 255.0)) << "narrowed to a float";
    EXPECT_EQ(mChanges, 1);

    // 1e300 / 255 is about 3.9e297, while the largest float is about 3.4e38. The model keeps its
    // earlier red, and the host is not called.
    red.SetValue(1e300);
    mInput.Wheel(1);
    EXPECT_EQ(picker->GetConstModel().GetRedValue(), static_cast<float>(300 / 255.0)) << "narrowed to a float";
    EXPECT_EQ(mChanges, 1);
    EXPECT_NO_THROW(picker->GetConstModel().GetColorRGB());
}

TEST_F(ColorPickerControlsContainerTest, AColourThatIsNotANumberShowsAsZero)
{
    const auto picker = MakePicker();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares unequal even to itself, so a plain comparison would see a change at each step.
    // The controls show such a channel as 0, and the paint forced below has to cope with it too.
    picker->SetColor(ColorRGBA(nan, 1, nan));
    EXPECT_EQ(Hex(*picker).GetValue(), L"00FF00");
    mWindow->UI_UpdateNow();
    EXPECT_EQ(mChanges, 0) << "SetColor tells the host nothing";
    mInput.Click(ModeButton(*picker, TamixColorPickerMode::Red));
    EXPECT_EQ(Square(*picker).GetMode(), TamixColorPickerMode::Red);
    EXPECT_EQ(mChanges, 0) << "a colour that stays NaN has not changed";
    // The point less the 2 pixel inset is (48, 48). Unlike an infinite channel, NaN does not block
    // input: this pick replaces it and is told to the host once.
    mInput.Click(Square(*picker), {50, 50});
    EXPECT_EQ(picker->GetConstModel().GetSquareViewCoords(), PointF(48, 48)) << "a pick is not hidden behind the NaN";
    EXPECT_EQ(mChanges, 1);
    mChanges = 0;

    // An infinite channel shows as the end of the range, and refuses input until the host sets a colour again.
    picker->SetColor(ColorRGBA(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_EQ(Hex(*picker).GetValue(), L"FF0000");
    mInput.Click(ModeButton(*picker, TamixColorPickerMode::Green));
    mInput.Click(Square(*picker), {70, 70});
    EXPECT_EQ(mChanges, 0);
    // The refusal covers the mode as well: the click on Green was dropped, and the square is still
    // in the Red mode chosen earlier.
    EXPECT_EQ(Square(*picker).GetMode(), TamixColorPickerMode::Red);
    picker->SetColor(kOpening);
    mInput.Click(Square(*picker), {60, 60});
    EXPECT_EQ(mChanges, 1);
}

} // namespace
} // namespace qelui::sharedui
