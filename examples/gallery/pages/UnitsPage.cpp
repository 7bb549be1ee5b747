/*
 * Builds a gallery page of length fields in four sections: typed edits, hot text numbers, fields
 * that follow a custom unit, and edits with a unit popup beside them. Build runs the four Add
 * functions in turn, and kEntry ties it to the page's key and description. MakeEdit and
 * MakeHotNumber configure a control and hand it to Watch with Describe, which turns its state into
 * text. Lengths go in and out of the controls in points whatever unit is shown, so switching units
 * never needs a conversion here. The follower section goes further and changes the shared
 * UnitHandlerRegistry, which its fields read through kPageUnit.
 */
#include "frame/Controls.h"

#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/popups/UI_UnitNumberPopup.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <algorithm>
#include <array>

namespace gallery {
namespace {

using qelcore::utility::NumberToString;

constexpr float kLineHeight = 22;
constexpr float kFieldWidth = 120;
constexpr float kHotNumberWidth = 110;
constexpr float kHotNumberHeight = 18;
constexpr int kShownDecimals = 2;
constexpr double kPointsPerInch = 72;
constexpr float kUnitPopupWidth = 22;
constexpr int kUnitMenuWidth = 120;
constexpr int kUnitMenuHeight = 200;
constexpr char kAutoKey[] = "$$$/Gallery/Units/Auto=Auto";

/// The page's own custom unit, which the fields of the last section follow.
constexpr auto kPageUnit = static_cast<CustomNumberEditUnit>(1001);

/// The units that the page's custom unit takes in turn.
constexpr std::array kPageUnitCycle{NumberEditUnit::MM, NumberEditUnit::Inch, NumberEditUnit::Point,
                                    NumberEditUnit::Pica, NumberEditUnit::CM};

// These option bits are combined with | and reach both kinds of control: kStepper and kPresets are
// also cast to UI_HotTextUnitNumber::Options in MakeHotNumber, so both option types have to agree
// on them.
constexpr unsigned long kStepper = UI_UnitNumberEdit::kStepper;
constexpr unsigned long kPresets = UI_UnitNumberEdit::kPopupList;
constexpr unsigned long kSlider = UI_UnitNumberEdit::kPopupSlider;

/// The presets of the fields that have them; "=Auto" stands for the special value.
constexpr std::array kPresetTexts{L"6pt", L"1in", L"10mm", L"2p6", L"=Auto"};

// The special text is pushed before the list is filled, because the last preset refers to it. The
// function appends and clears nothing, so call it once per control.
template <class Control>
void AddPresets(Control& control)
{
    control.PushSpecialValueString(kAutoKey);
    for (const wchar_t* preset : kPresetTexts)
        control.PopupListAppend(preset);
}

// The order of the tests matters: a special or unknown value has no plain number to show, so both
// are ruled out before GetValue is read. The number is in points even when the field shows another
// unit: an inch field that holds 12.5 points gives "12.5 pt", without padding to two decimals.
template <class Control>
UTF16String Describe(const Control& control)
{
    if (control.IsSpecialValueSelected())
        return L"special value " + NumberToString(control.GetValueAsSpecial(), 1, 0);
    if (control.IsValueUnknown())
        return L"unknown";
    return NumberToString(control.GetValue(), /*minWholeDigits=*/1, kShownDecimals,
                          qelcore::utility::NumberFormat::NoTrailingZeros) +
           L" pt";
}

// `points` is the start value in points, not in `unit`: 72 points with NumberEditUnit::MM is a
// field of 25.4 mm. The limits are set before the value, so the start value already meets its
// range, and Watch comes last, when the edit is fully set up.
UI_UnitNumberEditPtr MakeEdit(Page& page, const UTF16String& name, unsigned long options, NumberEditUnit unit,
                              double points)
{
    const auto edit = MakeRef<UI_UnitNumberEdit>(UI_UnitNumberEdit::Options(options));
    edit->SetUnits(unit);
    edit->SetDecimalPlaces(1);
    edit->SetMinValue(0);
    // The limit is in points too: 10 * 72 = 720, which is ten inches or 254 mm.
    edit->SetMaxValue(10 * kPointsPerInch);
    edit->SetValue(points);
    // The lambda captures nothing and takes the control as its argument, so it adds no reference
    // that could keep the control alive.
    return Watch(page, edit, name, [](const UI_UnitNumberEdit& sender) { return Describe(sender); });
}

// Follows the same steps, range and point-based values as MakeEdit; keep the two in line, since
// the page shows them as counterparts.
UI_HotTextUnitNumberPtr MakeHotNumber(Page& page, const UTF16String& name, unsigned long options, NumberEditUnit unit,
                                      double points)
{
    const auto number = MakeRef<UI_HotTextUnitNumber>(UI_HotTextUnitNumber::Options(options));
    number->SetUnits(unit);
    number->SetDecimalPlaces(1);
    number->SetMinValue(0);
    number->SetMaxValue(10 * kPointsPerInch);
    number->SetValue(points);
    // Typing a digit is one of the ways to start an edit, and key presses reach a control only
    // while it has the focus.
    number->SetWantsKeyboardFocus(true);
    return Watch(page, number, name, [](const UI_HotTextUnitNumber& sender) { return Describe(sender); });
}

// These two captions are constants because GridColumnWidth measures the very texts that
// AddUnitEdits shows; a caption changed here changes the column with it.
constexpr wchar_t kStepperAndPresets[] = L"Millimetres, stepper and presets";
constexpr wchar_t kStepperAndSlider[] = L"Centimetres, stepper and slider";

/// The width of a column of the page's one grid: the states and the fields of every section stand in the same
/// columns, whatever the length of the first caption of their row.
float GridColumnWidth()
{
    // The result is at least 120, the larger of the two control widths, and grows when either
    // caption measures wider.
    return std::max({kFieldWidth, kHotNumberWidth, TextWidth(kStepperAndPresets, TextStyle::Caption),
                     TextWidth(kStepperAndSlider, TextStyle::Caption)});
}

// AddStates gets a factory instead of a finished control, and each run of the factory makes a
// separate edit. Single variants go through page.Add, which hands the control back for further
// set-up.
void AddUnitEdits(Page& page)
{
    page.BeginSection(L"Unit number edits", L"Type a length in any unit, or an expression: 1in + 2mm, 3p6, 2cm * 3. "
                                            L"Tab or Return writes it in the field's unit; a wrong text beeps.");
    page.SetMinimumCellWidth(GridColumnWidth());
    AddStates(page, L"Millimetres, stepper", kFieldWidth, kLineHeight,
              [&] { return MakeEdit(page, L"Margin", kStepper, NumberEditUnit::MM, kPointsPerInch); });
    page.NewRow();
    AddStates(page, L"Points", kFieldWidth, kLineHeight,
              [&] { return MakeEdit(page, L"Size", 0, NumberEditUnit::Point, 12); });
    page.NewRow();
    AddStates(page, kStepperAndPresets, kFieldWidth, kLineHeight, [&] {
        const auto edit = MakeEdit(page, L"Spacing", kStepper | kPresets, NumberEditUnit::MM, kPointsPerInch);
        // Done inside the factory, so that every edit it makes has the presets and not just one of
        // them.
        AddPresets(*edit);
        return edit;
    });
    page.NewRow();
    const auto presetsOnly = page.Add(
        L"Points, presets", MakeEdit(page, L"Gutter", kPresets, NumberEditUnit::Point, 12), kFieldWidth, kLineHeight);
    AddPresets(*presetsOnly);
    // Selects the entry at index 0, the "Auto" text that AddPresets has just pushed, so the push
    // has to come first. The 12 points given to MakeEdit are then no longer what the field shows.
    presetsOnly->SetSpecialValue(0);
    // A pica is 12 points, so 42 points are 3 picas and 6 points, typed as 3p6.
    page.Add(L"Picas", MakeEdit(page, L"Indent", kStepper, NumberEditUnit::Pica, 42), kFieldWidth, kLineHeight);
    const auto automatic = page.Add(L"Auto, typed", MakeEdit(page, L"Leading", kStepper, NumberEditUnit::Point, 14),
                                    kFieldWidth, kLineHeight);
    automatic->PushSpecialValueString(kAutoKey);
    automatic->SetSpecialValue(0);
    // 3 * 72 = 216 points, which is 3 inches; only the number is shown, as the unit is switched
    // off on the control that Add returns.
    page.Add(L"Inches, no unit shown", MakeEdit(page, L"Width", 0, NumberEditUnit::Inch, 3 * kPointsPerInch),
             kFieldWidth, kLineHeight)
        ->SetShowUnits(false);
    page.NewRow();
    AddStates(page, kStepperAndSlider, kFieldWidth, kLineHeight,
              [&] { return MakeEdit(page, L"Offset", kStepper | kSlider, NumberEditUnit::CM, kPointsPerInch); });
    page.NewRow();
    page.Add(L"Points, slider", MakeEdit(page, L"Tracking", kSlider, NumberEditUnit::Point, 24), kFieldWidth,
             kLineHeight);
    const auto sliderAndPresets =
        page.Add(L"Slider and presets", MakeEdit(page, L"Baseline", kSlider | kPresets, NumberEditUnit::Point, 6),
                 kFieldWidth, kLineHeight);
    AddPresets(*sliderAndPresets);
    const auto everything =
        page.Add(L"All three", MakeEdit(page, L"Kerning", kStepper | kSlider | kPresets, NumberEditUnit::MM, 18),
                 kFieldWidth, kLineHeight);
    AddPresets(*everything);
}

// Mirrors AddUnitEdits with hot text numbers, in the same column width, so that the two sections
// line up.
void AddHotUnitNumbers(Page& page)
{
    page.BeginSection(L"Hot text unit numbers",
                      L"Drag to scrub, click or type a digit to edit in the same unit; the stepper steps.");
    page.SetMinimumCellWidth(GridColumnWidth());
    AddStates(page, L"Millimetres, stepper", kHotNumberWidth, kHotNumberHeight,
              [&] { return MakeHotNumber(page, L"Hot margin", kStepper, NumberEditUnit::MM, kPointsPerInch); });
    page.NewRow();
    AddStates(page, L"Points", kHotNumberWidth, kHotNumberHeight,
              [&] { return MakeHotNumber(page, L"Hot size", 0, NumberEditUnit::Point, 12); });
    page.NewRow();
    AddStates(page, L"Stepper and presets", kHotNumberWidth, kHotNumberHeight, [&] {
        const auto number = MakeHotNumber(page, L"Hot spacing", kStepper | kPresets, NumberEditUnit::MM, 36);
        AddPresets(*number);
        return number;
    });
    page.NewRow();
    const auto automatic =
        page.Add(L"With \"Auto\"", MakeHotNumber(page, L"Hot leading", kStepper, NumberEditUnit::Point, 14),
                 kHotNumberWidth, kHotNumberHeight);
    automatic->PushSpecialValueString(kAutoKey);
    // Index 0 is the text pushed on the line before; selecting it earlier would name an entry that
    // is not there yet.
    automatic->SetSpecialValue(0);
    const auto labelled = page.Add(L"With a label", MakeHotNumber(page, L"Hot gap", 0, NumberEditUnit::CM, 36),
                                   kHotNumberWidth, kHotNumberHeight);
    labelled->SetTextLabel(L"gap");
}

void AddFollowers(Page& page)
{
    page.BeginSection(L"Following a custom unit",
                      L"The button changes what the page's unit stands for; each field keeps its length in points.");
    page.SetMinimumCellWidth(GridColumnWidth());
    UnitHandlerRegistry& registry = UnitHandlerRegistry::Get();
    // The unit gets its meaning before any field is attached to it. The first entry of the cycle
    // matches the index 0 that the button's counter starts from.
    registry.SetNativeUnit(kPageUnit, kPageUnitCycle.front());

    const auto edit = page.Add(L"Edit", MakeEdit(page, L"Follower edit", kStepper, NumberEditUnit::NoUnit, 36),
                               kFieldWidth, kLineHeight);
    const auto hot = page.Add(L"Hot text", MakeHotNumber(page, L"Follower", kStepper, NumberEditUnit::NoUnit, 36),
                              kHotNumberWidth, kHotNumberHeight);
    const auto blank =
        page.Add(L"Blank", MakeEdit(page, L"Blank follower", 0, NumberEditUnit::NoUnit, 36), kFieldWidth, kLineHeight);
    const auto automatic = page.Add(L"\"Auto\"", MakeEdit(page, L"Auto follower", 0, NumberEditUnit::NoUnit, 36),
                                    kFieldWidth, kLineHeight);
    // The fields were made with NoUnit, and this is where they get their unit. From here on they
    // name only kPageUnit, so a change in the registry concerns them all without a list of fields
    // being kept.
    edit->SetCustomUnit(kPageUnit);
    hot->SetCustomUnit(kPageUnit);
    blank->SetCustomUnit(kPageUnit);
    // Replaces the 36 points from MakeEdit, to show a field that follows the unit while it has no
    // known value.
    blank->SetValueUnknown();
    automatic->PushSpecialValueString(kAutoKey);
    automatic->SetCustomUnit(kPageUnit);
    automatic->SetSpecialValue(0);

    // Under the fields that it changes: beside them, it would not fit in a column of the grid.
    page.NewRow();
    // The counter is kept by the page because the action uses it by reference long after this
    // function has returned; a local variable would be gone by then.
    auto& next = page.Keep<std::size_t>(0);
    page.AddAction(L"Next unit", [&page, &next] {
        // The remainder wraps the index round: from 4 (CM) it goes to 5 % 5 = 0, which is MM
        // again.
        next = (next + 1) % kPageUnitCycle.size();
        UnitHandlerRegistry::Get().SetNativeUnit(kPageUnit, kPageUnitCycle[next]);
        page.Report(L"The page's unit changed");
    });
}

/// The menu of the unit popup: its texts and the unit each stands for; an empty text is a separator.
struct UnitChoice {
    const wchar_t* text;
    NumberEditUnit unit;
};
// The order is part of the contract: a menu command is the index here plus one. The separator
// takes a number as well, so Inches, at index 3, is command 4.
constexpr std::array kUnitChoices{
    UnitChoice{L"Points", NumberEditUnit::Point},   UnitChoice{L"Picas", NumberEditUnit::Pica},
    UnitChoice{L"", NumberEditUnit::NoUnit},        UnitChoice{L"Inches", NumberEditUnit::Inch},
    UnitChoice{L"Millimetres", NumberEditUnit::MM}, UnitChoice{L"Centimetres", NumberEditUnit::CM}};

// Makes one working pair and one disabled pair. The popup and its field are separate controls,
// joined only by the two callbacks, which reach the field through a weak reference.
void AddUnitPopups(Page& page)
{
    page.BeginSection(L"Unit popup", L"The arrow beside a field opens a menu of units; the field takes the one chosen "
                                     L"and keeps its length.");
    // The field stands in the grid's first column, and its popup beside it, where it belongs.
    for (const bool enabled : {true, false}) {
        const auto field = page.Add(enabled ? L"Choose a unit" : L"Disabled",
                                    MakeEdit(page, enabled ? L"Tab width" : L"Disabled tab width", 0,
                                             NumberEditUnit::Point, kPointsPerInch / 2),
                                    kFieldWidth, kLineHeight);
        const auto popup = MakeRef<UI_UnitNumberPopup>(kUnitMenuWidth, kUnitMenuHeight);
        for (const UnitChoice& choice : kUnitChoices)
            popup->GetListItems().push_back(choice.text);
        // The popup outlives its field when the field is taken off the page.
        const UI_WeakNodeRef fieldRef(field.get());
        // Both parameters are outputs: they anchor the menu to the field and its rectangle instead
        // of the small arrow. When the field is gone they stay as they came in.
        popup->SetGetPopupMenuParamCallback([fieldRef](qelui::ui::UI_Node*& node, RectF& rect) {
            if (UI_Node* const target = fieldRef.Get()) {
                node = target;
                rect = target->UI_GetLocalRectF();
            }
        });
        popup->SetPopupCallback([&page, fieldRef](unsigned long command) {
            // The cast holds because fieldRef was made from `field`, a UI_UnitNumberEdit; a null
            // result stays null and is tested before use.
            auto* const target = static_cast<UI_UnitNumberEdit*>(fieldRef.Get());
            // Zero has to be caught before the subtraction below, since an unsigned 0 - 1 would
            // wrap to a huge index. With six choices, commands 1 to 6 pass.
            if (command == 0 || command > kUnitChoices.size()) {
                page.Report(L"Unit popup: nothing chosen");
                return;
            }
            // Command 4 reads index 3, so a field that holds 36 points then shows them as 0.5
            // inches.
            const UnitChoice& choice = kUnitChoices[command - 1];
            if (target)
                target->SetUnits(choice.unit);
            page.Report(UTF16String(L"Unit popup: ") + choice.text);
        });
        page.Add(L"unit", popup, kUnitPopupWidth, kLineHeight);
        if (!enabled) {
            field->UI_SetDisabled(true);
            popup->UI_SetDisabled(true);
        }
        page.NewRow();
    }
}

// The order of the calls is the order of the sections on the page.
void Build(Page& page)
{
    AddUnitEdits(page);
    AddHotUnitNumbers(page);
    AddFollowers(page);
    AddUnitPopups(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"units", L"Lengths typed, stepped and scrubbed in units", Build};

} // namespace
} // namespace gallery
