/*
 * Shows linear, logarithmic and decibel rulers in both directions, followed by pin selectors and
 * steppers. MakeRuler sets up a ruler, the caller may style it further, and AddRuler wraps it in a
 * RulerView that draws it and reports the value under the pointer. The view sets the ruler's pixel
 * range when it draws, and the mouse handling relies on that range to turn a position into a
 * value. Callbacks reach the page through functions that the page holds.
 */
#include "frame/Controls.h"

#include <qelui/controls/pickers/UI_PinSelector.h>
#include <qelui/controls/pickers/UI_Stepper.h>
#include <qelui/controls/rulers/DecibelRuler.h>
#include <qelui/controls/rulers/LogRuler.h>

#include <array>
#include <cmath>

namespace gallery {
namespace {

using namespace qelui::utility;

constexpr float kLongSide = 400;
constexpr float kRowHeight = RulerBase::kRecommendedHorizontalRulerHeight + 6;
// The tick extents of the "Text left" ruler repeat this sum, so the two have to be changed
// together.
constexpr float kColumnWidth = RulerBase::kRecommendedVerticalRulerWidth + 8;
constexpr float kColumnHeight = 200;
/// The room that a ruler keeps at each end of its axis for the numbers there, and in a column for a label above them.
constexpr int kRowEndRoom = 16;
constexpr int kColumnEndRoom = 24;

using RulerPtr = boost::intrusive_ptr<RulerBase>;
using Reporter = SharedFunction<void(const UTF16String&)>;

/// A panel that draws a ruler along its length and tells the value under the pointer.
class RulerView : public UI_SubView {
public:
    RulerView(RulerPtr ruler, UTF16String name, Reporter report)
        : mRuler(std::move(ruler)), mName(std::move(name)), mReport(std::move(report))
    {}

    void UI_Draw(Limner* limner) const override
    {
        PaintPanel(*this, limner);
        const Rect32 bounds(UI_GetLocalRectF());
        const bool vertical = mRuler->IsVertical();
        const long length = vertical ? bounds.height : bounds.width;
        const int room = vertical ? kColumnEndRoom : kRowEndRoom;
        // Set at each paint, so the scale follows the panel's size: a row 400 long runs from pixel
        // 16 to 384, a column 200 high from 24 to 176. UI_DoMouseEvent reads the same range back.
        mRuler->SetPixelRange(room, static_cast<int>(length) - room);
        mRuler->Draw(limner, bounds);
    }

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        // Returns false on every path, so the view only watches and the event remains available to
        // others.
        if (!event.IsAction(MouseEvent::Action::Move) || !IsCallable(mReport))
            return false;
        const PointF point = event.GetPosition();
        const int pixel = static_cast<int>(mRuler->IsVertical() ? point.y : point.x);
        // In the rooms at the ends there is no scale, so nothing is reported; both end pixels
        // themselves count.
        if (pixel < mRuler->GetPixel1() || pixel > mRuler->GetPixel2())
            return false;
        (*mReport)(mName + L": " + Describe(pixel));
        return false;
    }

    /// The value at a pixel as the ruler's labels show it: a decibel ruler's values are amplitudes or fader positions,
    /// and the pixel of silence, the value 0, is labelled minus infinity.
    UTF16String Describe(int pixel) const
    {
        const double value = mRuler->GetValueFromPixel(pixel);
        // Keeps two decimals: 12.3456 becomes 12.35.
        const auto rounded = [](double number) { return ToText(std::round(number * 100) / 100); };
        const auto* const decibels = dynamic_cast<const DecibelRuler*>(mRuler.get());
        if (!decibels)
            return rounded(value);
        constexpr wchar_t kSilence[] = L"-\u221E dB";
        // Compares pixels and not values, since the value computed for the pixel of silence need
        // not be exactly 0 and would then appear as some large negative level.
        if (pixel == decibels->GetPixelFromValue(0))
            return kSilence;
        // The translator may be null, in which case a fader ruler is read as amplitudes.
        const bool fader = decibels->GetStyle().Test(DecibelRulerStyle::Fader) && decibels->GetTranslator();
        // An amplitude of 0.5 gives about -6.02 dB and 1 gives 0. The absolute value makes the
        // negative half of a ruler from -1 to 1 read like the positive half.
        const double level =
            fader ? decibels->GetTranslator()->GetDecibelValue(value) : 20 * std::log10(std::abs(value));
        // The logarithm of 0 is minus infinity, which is caught here and shown as silence.
        return std::isfinite(level) ? rounded(level) + L" dB" : UTF16String(kSilence);
    }

private:
    RulerPtr mRuler;
    UTF16String mName;
    Reporter mReport;
};

template <class Ruler>
boost::intrusive_ptr<Ruler> MakeRuler(double value1, double value2, bool vertical)
{
    const auto ruler = MakeRef<Ruler>();
    ruler->SetVertical(vertical);
    // The first value belongs to the left or top end. A first value above the second reverses the
    // scale, which is how the vertical rulers get their highest value at the top.
    ruler->SetValueRange(value1, value2);
    ruler->HideTruncatedStrings(true);
    return ruler;
}

void AddRuler(Page& page, const UTF16String& caption, const RulerPtr& ruler)
{
    const Reporter report =
        page.Hold<void(const UTF16String&)>([&page](const UTF16String& text) { page.Report(text); });
    const auto view = MakeRef<RulerView>(ruler, caption, report);
    // The direction decides the panel's shape, so it must be set before the ruler comes here;
    // MakeRuler sees to that.
    if (ruler->IsVertical())
        page.Add(caption, view, kColumnWidth, kColumnHeight);
    else
        page.Add(caption, view, kLongSide, kRowHeight);
}

void AddHorizontalRulers(Page& page)
{
    page.BeginSection(L"Horizontal rulers", L"Point at a ruler: the status line shows the value there.");
    AddRuler(page, L"Linear, 0 to 100", MakeRuler<LinearRuler>(0, 100, /*vertical=*/false));
    // 48 is divisible by 3, 6 and 12, so each of these steps ends exactly on the last value.
    const auto thirds = MakeRuler<LinearRuler>(0, 48, /*vertical=*/false);
    thirds->SetStyle(LinearRulerStyle::ThirdsLadder);
    AddRuler(page, L"Linear, steps of 3, 6 and 12", thirds);
    page.NewRow();
    const auto abbreviated = MakeRuler<LinearRuler>(0, 20000, /*vertical=*/false);
    abbreviated->SetAbbreviateNumbers(true);
    abbreviated->SetLabel1(L"Hz");
    AddRuler(page, L"Linear, abbreviated", abbreviated);
    // A logarithmic range has to start above 0; this one spans three decades, over 200 and 2000.
    AddRuler(page, L"Logarithmic, 20 to 20000", MakeRuler<LogRuler>(20, 20000, /*vertical=*/false));
    page.NewRow();
    // Here silence lies within the range and not at an end, the case for which Describe takes the
    // absolute value.
    const auto mirrored = MakeRuler<DecibelRuler>(-1, 1, /*vertical=*/false);
    AddRuler(page, L"Decibels, both sides of silence", mirrored);
    const auto faint = MakeRuler<LinearRuler>(100, 0, /*vertical=*/false);
    faint->SetColorEnabled(false);
    AddRuler(page, L"Linear, reversed and faint", faint);
}

void AddVerticalRulers(Page& page)
{
    page.BeginSection(L"Vertical rulers");
    const auto linear = MakeRuler<LinearRuler>(10, 0, /*vertical=*/true);
    AddRuler(page, L"Linear", linear);
    const auto nearStart = MakeRuler<LinearRuler>(10, 0, /*vertical=*/true);
    nearStart->SetTextNearTickStart(true);
    // The ticks end at the column's right edge and reach back by their own length, which leaves
    // the left side to the text. Major and minor ticks share that edge and differ only in where
    // they start.
    nearStart->SetMajorTickExtent(RulerBase::kRecommendedVerticalRulerWidth + 8 -
                                      RulerBase::kRecommendedMajorTickLength,
                                  RulerBase::kRecommendedVerticalRulerWidth + 8);
    nearStart->SetMinorTickExtent(RulerBase::kRecommendedVerticalRulerWidth + 8 -
                                      RulerBase::kRecommendedMinorTickLength,
                                  RulerBase::kRecommendedVerticalRulerWidth + 8);
    AddRuler(page, L"Text left", nearStart);
    AddRuler(page, L"Logarithmic", MakeRuler<LogRuler>(1000, 1, /*vertical=*/true));
    const auto amplitude = MakeRuler<DecibelRuler>(1, 0, /*vertical=*/true);
    amplitude->SetLabel1(L"dB");
    AddRuler(page, L"Decibels", amplitude);
    const auto fader = MakeRuler<DecibelRuler>(1, 0, /*vertical=*/true);
    // With this style Describe asks the ruler's translator for the level and does not use the
    // amplitude formula.
    fader->SetStyle(DecibelRulerStyle::Fader);
    AddRuler(page, L"Fader", fader);
}

UTF16String PinName(PinSelectorType type, PinSelectorValueType pin)
{
    constexpr std::array kNine{L"top left", L"top",         L"top right", L"left",         L"centre",
                               L"right",    L"bottom left", L"bottom",    L"bottom right", L"none"};
    constexpr std::array kFour{L"top left", L"top right", L"bottom left", L"bottom right", L"none"};
    // Pins are numbered row by row, so 4 is the centre of nine but "none" of four; that is why the
    // type is needed as well. A negative value turns into a very large index and ends up as "?",
    // like any other number past the table.
    const auto index = static_cast<std::size_t>(pin);
    if (type == PinSelectorType::ThreeByThree)
        return index < kNine.size() ? kNine[index] : L"?";
    return index < kFour.size() ? kFour[index] : L"?";
}

UI_PinSelectorPtr MakePinSelector(Page& page, PinSelectorType type, long pin)
{
    const auto selector = MakeRef<UI_PinSelector>(type);
    // Chosen before the callback is set, so the initial selection is not reported as a change.
    selector->SetSelection(UI_PinSelector::ConvertToValueType(pin));
    const auto report = page.Hold<void(PinSelectorValueType)>(
        [&page, type](PinSelectorValueType value) { page.Report(L"Pin selector: " + PinName(type, value)); });
    selector->SetSelectionChangedCallback([report](PinSelectorValueType value) {
        if (IsCallable(report))
            (*report)(value);
    });
    return selector;
}

UI_StepperPtr MakeStepper(Page& page, UI_Stepper::StepperStyle style)
{
    const auto stepper = MakeRef<UI_Stepper>();
    stepper->SetDrawStyle(style);
    // The counter belongs to the page, since both arrows share it and use it long after this
    // function has returned.
    int& value = page.Keep<int>();
    // Makes one held function per direction; the step is copied into it, while the page and the
    // counter are referred to.
    const auto step = [&page, &value](int by) {
        return page.Hold<void(UI_InteractiveControlChangedMessage*)>([&page, &value, by](auto*) {
            value += by;
            page.Report(L"Stepper: " + ToText(value));
        });
    };
    stepper->SetUpCallback(step(+1));
    stepper->SetDownCallback(step(-1));
    return stepper;
}

void AddPickers(Page& page)
{
    constexpr float kPinSize = UI_PinSelector::kRecommendedSize;
    constexpr float kStepperWidth = 13, kStepperHeight = 22;
    page.BeginSection(L"Pin selector and stepper", L"Click near a pin; hold an arrow to repeat.");
    page.Add(L"Nine pins", MakePinSelector(page, PinSelectorType::ThreeByThree, 4), kPinSize, kPinSize);
    page.Add(L"Four pins", MakePinSelector(page, PinSelectorType::TwoByTwo, 0), kPinSize, kPinSize);
    page.Add(L"Large", MakePinSelector(page, PinSelectorType::ThreeByThree, 0), 2 * kPinSize, 2 * kPinSize);
    page.Add(L"disabled", MakePinSelector(page, PinSelectorType::ThreeByThree, 8), kPinSize, kPinSize)
        ->SetDisabled(true);
    // The selector starts with pin 2, the top right one, and is then switched to the unknown
    // state.
    page.Add(L"unknown", MakePinSelector(page, PinSelectorType::ThreeByThree, 2), kPinSize, kPinSize)
        ->SetValueUnknown();

    page.Add(L"Stepper", MakeStepper(page, UI_Stepper::StepperStyle::Arrows), kStepperWidth, kStepperHeight);
    page.Add(L"As buttons", MakeStepper(page, UI_Stepper::StepperStyle::Buttons), kStepperWidth, kStepperHeight);
    page.Add(L"On hover", MakeStepper(page, UI_Stepper::StepperStyle::ButtonsOnHover), kStepperWidth, kStepperHeight);
    page.Add(L"disabled", MakeStepper(page, UI_Stepper::StepperStyle::Buttons), kStepperWidth, kStepperHeight)
        ->SetDisabled(true);
}

void Build(Page& page)
{
    AddHorizontalRulers(page);
    AddVerticalRulers(page);
    AddPickers(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"rulers", L"Linear, logarithmic and decibel rulers; pins, stepper",
                       Build};

} // namespace
} // namespace gallery
