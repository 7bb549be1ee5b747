/*
 * Fills one gallery page with sliders, colour ramps, sliders joined to a number, combination
 * sliders and popup sliders. Build runs one function per section, in page order. The Make helpers
 * give a control its range and starting value and register it with Watch, which gets a function
 * that turns the value into text; the Add functions then place it and apply what differs, such as
 * a disabled or unknown state. Combination sliders take a longer path, because their size has to
 * be measured inside the page before a cell can be made for them.
 */
#include "frame/Controls.h"

#include <qelui/controls/sliders/UI_ColorRamp.h>
#include <qelui/controls/sliders/UI_ComboSliderT.h>
#include <qelui/controls/sliders/UI_PopupSlider.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/core/text/Numbers.h>

#include <array>

namespace gallery {
namespace {

using enum SliderDirection;

constexpr float kLength = 120;
constexpr float kShortLength = 48;
// The lowest and highest value, shared by the plain sliders, the ramps, the vertical number and
// the popup sliders.
constexpr std::pair<double, double> kPercent{0, 100};
constexpr float kRampThickness = 20;
constexpr float kNumberWidth = 200, kNumberHeight = 20;
constexpr float kVerticalNumberWidth = 60, kVerticalNumberHeight = 84;
constexpr float kComboLength = 150;
constexpr float kComboBand = 14;
constexpr float kComboRampBand = 16;
// A point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.835 points. The
// combination sliders store points, and this factor converts at the edges.
constexpr double kPointsPerMM = 72 / 25.4;

/// Leaves room for the number, which is centred under the slider.
constexpr PointF kVerticalSliderLocation{20, 0};

UTF16String DescribeSlider(UI_Slider& sender)
{
    return ToText(sender.GetValue());
}

UI_SliderPtr MakeSlider(Page& page, SliderDirection direction, bool hasBorder, const UTF16String& name)
{
    const auto slider = MakeRef<UI_Slider>(direction, hasBorder);
    slider->SetExtent(kPercent);
    slider->SetValue(40);
    // The section's text promises arrow keys, Home and End, which can reach the slider only when
    // it takes the focus.
    slider->SetWantsKeyboardFocus(true);
    return Watch(page, slider, name, DescribeSlider);
}

/// Horizontal ones are as long as the page's cells, vertical ones stand up.
UI_SliderPtr AddSlider(Page& page, const UTF16String& caption, SliderDirection direction, bool hasBorder)
{
    // This is the size across the track, and it depends on the direction and the frame. It becomes
    // the height of a horizontal slider, in a cell 120 long, and the width of a vertical one, in a
    // cell 48 high.
    const float thickness = UI_Slider::GetRecommendedSize(direction, hasBorder);
    const bool horizontal = IsHorizontalDirection(direction);
    return page.Add(caption, MakeSlider(page, direction, hasBorder, caption), horizontal ? kLength : thickness,
                    horizontal ? thickness : kShortLength);
}

void AddDirections(Page& page)
{
    // Each pair stores its caption as a const wchar_t*, so literals of different lengths still
    // give six elements of one type, as std::array needs to deduce its own.
    constexpr std::array kDirections{
        std::pair(X_POINTER_UP, L"Pointer up"),
        std::pair(X_POINTER_DOWN, L"Pointer down"),
        std::pair(X_POINTER_UP_AND_DOWN, L"Up and down"),
        std::pair(Y_POINTER_LEFT, L"Left"),
        std::pair(Y_POINTER_RIGHT, L"Right"),
        std::pair(Y_POINTER_LEFT_AND_RIGHT, L"Both"),
    };
    page.BeginSection(L"Sliders",
                      L"Drag the thumb, click the track, or use the arrows, Shift, Home, End and the wheel.");
    for (const auto& [direction, caption] : kDirections)
        AddSlider(page, caption, direction, /*hasBorder=*/false);

    // The caption is made a string first, because two wide character pointers cannot be added.
    for (const auto& [direction, caption] : kDirections)
        AddSlider(page, UTF16String(caption) + L", framed", direction, /*hasBorder=*/true);
}

void AddStatesAndTicks(Page& page)
{
    page.BeginSection(L"States and ticks", L"Escape during a drag puts the thumb back.");
    const float thickness = UI_Slider::GetRecommendedSize(X_POINTER_UP, false);
    // AddStates gets a function and not a slider, so it can make a separate control for each state
    // that it shows.
    AddStates(page, L"Normal", kLength, thickness, [&] { return MakeSlider(page, X_POINTER_UP, false, L"Slider"); });

    const auto ticked = page.Add(L"Ticks that catch", MakeSlider(page, X_POINTER_UP, false, L"Ticks"), kLength,
                                 thickness + UI_Slider::GetRecommendedSize(X_POINTER_UP, false));
    // Ticks are fractions of the track, not values: with the range 0 to 100, the tick at 0.25 lies
    // at the value 25.
    ticked->SetTicks({0, 0.25f, 0.5f, 0.75f, 1});
    ticked->SetShowTicks(true);
    const auto centred =
        page.Add(L"Centre tick", MakeSlider(page, X_POINTER_UP, false, L"Centre"), kLength, 2 * thickness);
    centred->SetCenterTick(true);
    centred->SetShowTicks(true);
    const auto paging =
        page.Add(L"Track pages", MakeSlider(page, X_POINTER_DOWN, false, L"Paging"), kLength, thickness);
    paging->SetLeftClickBackgroundClickBehavior(SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE);
    // A page is a tenth of the range, so from the starting 40 a click on the track steps to 30 or
    // 50 instead of jumping to the pointer.
    paging->SetPageSize(10);
}

UI_ColorRampPtr MakeRamp(Page& page, SliderDirection direction, const UTF16String& name)
{
    const auto ramp = MakeRef<UI_ColorRamp>(direction);
    ramp->SetExtent(kPercent);
    ramp->SetValue(60);
    ramp->SetWantsKeyboardFocus(true);
    return Watch(page, ramp, name, [](UI_ColorRamp& sender) { return ToText(sender.GetValue()); });
}

void AddColorRamps(Page& page)
{
    page.BeginSection(L"Colour ramps", L"The strips are drawn for the monitor that they are on.");
    AddStates(page, L"Grey", kLength, kRampThickness, [&] { return MakeRamp(page, X_POINTER_UP, L"Grey"); });

    const auto red = page.Add(L"Red", MakeRamp(page, X_POINTER_UP, L"Red"), kLength, kRampThickness);
    // kVaryingComponent marks the component that runs along the strip; the others stay fixed.
    // These are fractions up to 1, while the HSB images below take saturation and brightness up to
    // 100.
    red->UpdateGradientRGBA(kVaryingComponent, 0.2f, 0.1f, 1);
    red->UpdateTicks(3);
    const auto hue = page.Add(L"Hue", MakeRamp(page, X_POINTER_UP, L"Hue"), kLength, kRampThickness);
    hue->UpdateGradient(MakeRef<HSBRampImage>(/*vertical=*/false, kVaryingComponent, 100, 100));
    const auto balance = page.Add(L"Zero line", MakeRamp(page, X_POINTER_UP, L"Balance"), kLength, kRampThickness);
    balance->UpdateGradient(MakeRef<CMYKRampImage>(/*vertical=*/false, kVaryingComponent, 0, 0, 0));
    // MakeRamp left the value at 60, which lies outside this new range, so a value within it has
    // to follow.
    balance->SetExtent({-50, 50});
    balance->SetValue(20);
    const auto saturation =
        page.Add(L"Vertical", MakeRamp(page, Y_POINTER_RIGHT, L"Saturation"), kRampThickness, kShortLength);
    // The image's vertical flag has to agree with the ramp's direction, which is a Y one here. Hue
    // and brightness are fixed and saturation varies.
    saturation->UpdateGradient(MakeRef<HSBRampImage>(/*vertical=*/true, 210, kVaryingComponent, 90));
}

UI_SliderHotTextNumberPtr MakeNumber(Page& page, SliderDirection direction, const UTF16String& name)
{
    const auto picker = MakeRef<UI_SliderHotTextNumber>(direction);
    // Called straight after construction, before callers configure the composite or reach for its
    // slider and number.
    picker->Init();
    return Watch(page, picker, name, [](UI_SliderHotTextNumber& sender) { return ToText(sender.GetValue()); });
}

void AddHotTextNumbers(Page& page)
{
    page.BeginSection(L"Slider with hot-text number",
                      L"Scrub or click the number; the thumb follows. Shift lets the snapping one pass its mark.");
    page.Add(L"Linear", MakeNumber(page, X_POINTER_UP, L"Linear"), kNumberWidth, kNumberHeight);
    page.Add(L"disabled", MakeNumber(page, X_POINTER_UP, L"Linear"), kNumberWidth, kNumberHeight)->SetDisabled(true);
    // The composite's own state is not shown; its children's are.
    const auto unknown = page.Add(L"unknown", MakeNumber(page, X_POINTER_UP, L"Linear"), kNumberWidth, kNumberHeight);
    // The slider and the number are separate children, so each is told; setting only one would
    // leave the other showing a value.
    unknown->GetSlider()->SetValueUnknown();
    unknown->GetHotTextNumber()->SetValueUnknown();

    // Set up before they are placed: a new range is laid out at the next resize.
    const auto frequency = MakeNumber(page, X_POINTER_UP, L"Frequency");
    frequency->SetExtent({20, 20000});
    // From 20 to 20000 is a factor of 1000, or three decades. On this scale 1000 lies about 57% of
    // the way along; on a linear one it would be at about 5%, with the low frequencies crowded
    // together at the start.
    frequency->SetLogarithmicScaler(true);
    frequency->SetValue(1000);
    frequency->SetHotTextLabel(L" Hz");
    page.Add(L"Logarithmic", frequency, kNumberWidth, kNumberHeight);

    const auto balance = MakeNumber(page, X_POINTER_UP, L"Balance");
    balance->SetValue(35);
    balance->SetSnapToValue(0, 5);
    balance->EnableSnapping(true);
    page.Add(L"Snaps at 0", balance, kNumberWidth, kNumberHeight);

    const auto level = MakeNumber(page, Y_POINTER_LEFT, L"Level");
    level->SetExtent(kPercent);
    level->SetValue(75);
    level->SetHotTextLabel(L" %");
    level->SetSliderLocation(kVerticalSliderLocation, /*relativeToMinLabel=*/false);
    page.Add(L"Vertical", level, kVerticalNumberWidth, kVerticalNumberHeight);
}

/// Measures a combination slider, adds it at its preferred size and places its field and labels. Measuring takes the
/// window's fonts, so the slider hangs in the page while it is measured.
template <class Slider>
boost::intrusive_ptr<Slider> AddCombination(Page& page, const UTF16String& caption, boost::intrusive_ptr<Slider> slider)
{
    // The slider parameter is a counted reference held by value, so the slider survives the time
    // between ChildRemove and Add when the page does not hold it.
    page.ChildPushBack(slider);
    tamix::extents_t extents;
    slider->MeasureSize(extents, {});
    // Taken out again so that Add puts it into its cell as a new child and not a second time.
    page.ChildRemove(slider);
    page.Add(caption, slider, float(extents.horizontal().length), float(extents.vertical().length));
    // Add chooses the position, so it can be read only now, in the parent's coordinates. The
    // conversions to int below drop any fraction: 12.5 becomes 12.
    const RectF frame = slider->UI_GetLocalRectF(/*inParent=*/true);
    tamix::place_data_t placement;
    placement.horizontal().length = extents.horizontal().length;
    placement.horizontal().position = int(frame.x);
    placement.vertical().length = extents.vertical().length;
    placement.vertical().position = int(frame.y);
    // Lays out the field and the labels within the final frame, and so has to follow Add.
    slider->place(placement);
    return slider;
}

template <class Slider>
UTF16String DescribeLength(const Slider& slider)
{
    // The value is in points. The starting 20 mm is stored as about 56.69 and divides back to
    // "20.0 mm".
    return qelcore::utility::NumberToString(slider.GetValue() / kPointsPerMM, /*minWholeDigits=*/1, /*decimals=*/1) +
           L" mm";
}

/// A length from 0 to 50 mm, shown in millimetres, with the ends and the middle written under the band.
template <class Slider>
boost::intrusive_ptr<Slider> MakeCombination(Page& page, float band, const UTF16String& name)
{
    const auto slider = MakeRef<Slider>(X_POINTER_UP);
    slider->UI_SetLocalRectF({0, 0, kComboLength, band});
    slider->SetWantsKeyboardFocus(true);
    slider->ShowEditBox();
    slider->SetUnits(NumberEditUnit::MM);
    slider->SetDecimalPlaces(1);
    // The unit set above governs how the field shows and reads lengths; the range and value are
    // still given in points, so 50 mm is passed as about 141.7.
    slider->SetExtent({0, 50 * kPointsPerMM});
    slider->SetValue(20 * kPointsPerMM);
    // These labels are fixed text and do not follow the extent, so a new range needs new labels
    // too.
    slider->SetLeftMiniLabelText(L"0");
    slider->SetCenterMiniLabelText(L"25");
    slider->SetRightMiniLabelText(L"50 mm");
    return Watch(page, slider, name, [](const Slider& sender) { return DescribeLength(sender); });
}

void AddCombinations(Page& page)
{
    page.BeginSection(L"Combination sliders",
                      L"Drag, or type a length in any unit; Up and Down step the slider, Left and Right the caret.");
    // State 0 leaves the slider as made, 1 disables it and 2 makes its value unknown. The state is
    // applied after the slider has been measured and placed.
    for (const auto& [caption, state] :
         {std::pair(L"Slider and field", 0), std::pair(L"disabled", 1), std::pair(L"unknown", 2)}) {
        const auto slider = AddCombination(page, caption, MakeCombination<UI_ComboSlider>(page, kComboBand, L"Length"));
        if (state == 1)
            slider->SetDisabled(true);
        else if (state == 2)
            slider->SetValueUnknown();
    }
    page.NewRow();
    for (const auto& [caption, state] :
         {std::pair(L"Colour ramp and field", 0), std::pair(L"disabled", 1), std::pair(L"unknown", 2)}) {
        const auto ramp =
            AddCombination(page, caption, MakeCombination<UI_ComboColorRamp>(page, kComboRampBand, L"Ramp"));
        ramp->UpdateGradient(MakeRef<HSBRampImage>(/*vertical=*/false, kVaryingComponent, 100, 100));
        if (state == 1)
            ramp->SetDisabled(true);
        else if (state == 2)
            ramp->SetValueUnknown();
    }
    page.NewRow();
    using HotCombination = UI_ComboBaseSliderT<UI_Slider, UI_HotTextUnitNumber>;
    // MakeCombination works for this pairing as well, since it uses only calls that the
    // combination types share.
    const auto hot = MakeCombination<HotCombination>(page, kComboBand, L"Hot length");
    // The suffix and the digits affect the text that has to fit, so they are set before
    // AddCombination measures the slider.
    hot->SetEditSuffix(L" wide");
    hot->SetDigits(4);
    AddCombination(page, L"With a hot-text number", hot);
}

void AddPopupSliders(Page& page)
{
    constexpr float kButtonSide = 20;
    constexpr int kPopupWidth = 120;
    constexpr int kPopupHeight = 16;
    page.BeginSection(L"Popup slider", L"The button opens a slider under it; drag it, then click elsewhere, or press "
                                       L"Return, Tab or Escape to close it.");
    for (const bool enabled : {true, false}) {
        const UTF16String name = enabled ? L"Popup slider" : L"Disabled popup slider";
        const auto popup = MakeRef<UI_PopupSlider>(kPopupWidth, kPopupHeight);
        // The inner slider exists before the popup is ever opened, so its range and value can be
        // set up front.
        popup->GetSlider()->SetExtent(kPercent);
        popup->GetSlider()->SetValue(30);
        // The inner slider and the popup are watched separately, under different names, so the
        // page can tell which of them reported.
        Watch(page, popup->GetSlider(), name + L"'s slider", DescribeSlider);
        Watch(page, popup, name, [](const UI_PopupSlider& sender) { return ToText(sender.GetValue()); });
        page.Add(enabled ? L"Opens a slider" : L"Disabled", popup, kButtonSide, kButtonSide)->SetDisabled(!enabled);
    }
}

void Build(Page& page)
{
    AddDirections(page);
    AddStatesAndTicks(page);
    AddColorRamps(page);
    AddHotTextNumbers(page);
    AddCombinations(page);
    AddPopupSliders(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"sliders",
                       L"Sliders, colour ramps, sliders with a hot-text number, combination and popup sliders", Build};

} // namespace
} // namespace gallery
