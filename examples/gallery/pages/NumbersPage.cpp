/*
 * Shows controls for typing, stepping and scrubbing numbers, and an expression field that converts
 * lengths to points. The two Make functions build a control with its starting value and pass it
 * through Watch with a function that turns the value into text by Describe; the Add functions then
 * place it and adjust its range, steps or unit. AddUnits wires its field by hand, with one
 * function that serves both as change listener and for the first result.
 */
#include "frame/Controls.h"

#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/core/text/Numbers.h>

namespace gallery {
namespace {

using qelcore::utility::NumberToString;

constexpr float kLineHeight = 22;
constexpr float kFieldWidth = 120;
constexpr float kHotNumberWidth = 90;
constexpr float kHotNumberHeight = 18;
constexpr int kShownDecimals = 2;

// Gives at least one whole digit and at most two decimals, without trailing zeros: 42 stays 42,
// and 2.50 becomes 2.5.
UTF16String Describe(double value)
{
    return NumberToString(value, /*minWholeDigits=*/1, kShownDecimals, qelcore::utility::NumberFormat::NoTrailingZeros);
}

UI_NumberEditPtr MakeNumberEdit(Page& page, const UTF16String& name, double value)
{
    const auto edit = MakeRef<UI_NumberEdit>();
    edit->SetValue(value);
    // The function reads from the sender it is given and captures nothing, so it does not keep the
    // edit alive.
    return Watch(page, edit, name, [](const UI_NumberEdit& sender) { return Describe(sender.GetValue()); });
}

void AddNumberEdits(Page& page)
{
    page.BeginSection(L"Number edits",
                      L"Type a number or an expression such as 2*(3+4). Up, Down and the wheel step; Shift by ten.");
    AddStates(page, L"Any number", kFieldWidth, kLineHeight, [&] { return MakeNumberEdit(page, L"Number", 42); });
    const auto limited =
        page.Add(L"0 to 100, shows errors", MakeNumberEdit(page, L"Percentage", 50), kFieldWidth, kLineHeight);
    limited->SetMinMaxValue(0, 100, 50);
    limited->SetUseErrorState(true);
    limited->SetNumericInput(true);

    page.NewRow();
    const auto decimals =
        page.Add(L"Two places, by 0.25", MakeNumberEdit(page, L"Gamma", 2.2), kFieldWidth, kLineHeight);
    decimals->SetDecimalPlaces(kShownDecimals);
    decimals->SetIncrement(0.25);
    page.Add(L"Unit behind", MakeNumberEdit(page, L"Width", 640), kFieldWidth, kLineHeight)->SetInlineUnit(L"px");
    page.Add(L"Unit in front", MakeNumberEdit(page, L"Height", 480), kFieldWidth, kLineHeight)
        ->SetInlineUnit(L"H:", /*unitLeads=*/true);
    const auto signed_ = page.Add(L"With its sign", MakeNumberEdit(page, L"Offset", 3), kFieldWidth, kLineHeight);
    signed_->SetAlwaysShowSign(true);
    signed_->SetMinMaxValue(-10, 10, 0);
    // Set again after the range, whose third argument is 0, so that the edit shows 3 whatever that
    // call does to the value.
    signed_->SetValue(3);
}

UI_HotTextNumberPtr MakeHotNumber(Page& page, const UTF16String& name, double value)
{
    const auto number = MakeRef<UI_HotTextNumber>();
    // The limits come first, so that the value is set within its final range. AddHotNumbers later
    // lowers the maximum to 1 for "Opacity", whose 0.5 still fits.
    number->SetMinValue(0);
    number->SetMaxValue(1000);
    number->SetValue(value);
    number->SetWantsKeyboardFocus(true);
    return Watch(page, number, name, [](const UI_HotTextNumber& sender) { return Describe(sender.GetValue()); });
}

void AddHotNumbers(Page& page)
{
    page.BeginSection(
        L"Hot text numbers",
        L"Drag right or up to scrub, Escape takes it back. Click or type a digit to edit, Tab to the next.");
    AddStates(page, L"0 to 1000", kHotNumberWidth, kHotNumberHeight,
              [&] { return MakeHotNumber(page, L"Hot number", 120); });
    const auto labelled = page.Add(L"With a unit", MakeHotNumber(page, L"Size", 12), kHotNumberWidth, kHotNumberHeight);
    labelled->SetTextLabel(L"pt");
    labelled->SetOverwritePostLabel(false);
    const auto fine =
        page.Add(L"Two decimals", MakeHotNumber(page, L"Opacity", 0.5), kHotNumberWidth, kHotNumberHeight);
    fine->SetMaxValue(1);
    fine->SetDecimalPlaces(kShownDecimals);
    fine->SetIncrement(0.01);
    const auto scaled = page.Add(L"Slow at first", MakeHotNumber(page, L"Zoom", 10), kHotNumberWidth, kHotNumberHeight);
    // Pairs of slider position and value, in rising order. The first half of the way covers 0 to
    // 100 and the second 100 to 1000, so the same movement changes the value nine times as much
    // there.
    scaled->AddSliderSegment({0, 0});
    scaled->AddSliderSegment({0.5, 100});
    scaled->AddSliderSegment({1, 1000});
}

void AddUnits(Page& page)
{
    page.BeginSection(L"Units",
                      L"Lengths in any unit, and one operator: 1in + 2mm, 3p6, 2cm * 3. Return shows points.");
    const auto result = MakeRef<UI_HotText>();
    const auto edit = MakeRef<UI_TextEdit>();
    edit->SetValue(L"1in + 2mm");
    // The result is held: a handler of the host may have removed and released it.
    const auto evaluate = [&page, edit = edit.get(), result] {
        double points = 0;
        // A number without a unit counts as millimetres. The initial text gives 72 points for the
        // inch and about 5.67 for 2 mm, shown as "77.67 pt".
        const bool ok = UnitHandlerRegistry::Get().CalculateToBaseUnit(edit->GetValue(), NumberEditUnit::MM,
                                                                       /*reference=*/0, points);
        // Both branches have to be plain character pointers. The one from c_str() stays valid for
        // the call, since the temporary string lives until the end of the full expression.
        result->SetText(ok ? (Describe(points) + L" pt").c_str() : L"no number");
        page.Report(L"Units: \"" + edit->GetValue() + L"\" is " + result->GetText());
    };
    edit->NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), evaluate));
    page.Add(L"Expression, in mm without a unit", edit, 2 * kFieldWidth, kLineHeight);
    page.Add(L"In points", result, kFieldWidth, kLineHeight);
    // The text was set before the listener was attached, so the first result is worked out by a
    // direct call.
    evaluate();
}

void Build(Page& page)
{
    AddNumberEdits(page);
    AddHotNumbers(page);
    AddUnits(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"numbers", L"Numbers that are typed, stepped and scrubbed", Build};

} // namespace
} // namespace gallery
