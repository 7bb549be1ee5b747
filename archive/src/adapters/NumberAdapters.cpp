/*
 * Archives number edits, hot texts and hot-text numbers as sections of named values, and restores
 * them. The two number controls share the path for their value, limits and decimal places:
 * WriteNumber on the way out, ArchivedNumber on the way in. Their format flags go through a common
 * pair of helpers, and the hot-text number adds its increments and input mode. The adapter of the
 * hot-text number has that of the hot text as its base, which is therefore built first.
 */
#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/NumberAdapters.h>
#include <qelui/archive/adapters/TextAdapters.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/UI_HotText.h>

namespace qelui::ui {

using namespace adaptersupport;
using controls::NumberFormatFlags;
using controls::UI_HotText;
using controls::UI_HotTextNumber;
using controls::UI_NumberEdit;

namespace {

// Both number adapters use the first four keys, while the increments and numericInput belong to
// the hot-text number alone.
constexpr std::string_view kValueKey = "value";
constexpr std::string_view kMinValueKey = "minValue";
constexpr std::string_view kMaxValueKey = "maxValue";
constexpr std::string_view kDecimalPlacesKey = "decimalPlaces";
constexpr std::string_view kIncrementKey = "increment";
constexpr std::string_view kShiftIncrementKey = "shiftIncrement";
constexpr std::string_view kCmdIncrementKey = "cmdIncrement";
constexpr std::string_view kNumericInputKey = "numericInput";

constexpr std::string_view kTextLabelKey = "textLabel";
constexpr std::string_view kFontSizeKey = "fontSize";

/// What both number sections hold besides their format flags.
struct ArchivedNumber {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    std::int32_t decimalPlaces = 0;

    // A missing key reads as 0, and that includes the limits: a section without them sets both to
    // 0 and does not leave the control its own. The typed zero for the decimal places matches the
    // type that WriteNumber stores.
    explicit ArchivedNumber(const PropList& section)
        : value(Read(section, kValueKey, 0.0)),
          minimum(Read(section, kMinValueKey, 0.0)),
          maximum(Read(section, kMaxValueKey, 0.0)),
          decimalPlaces(Read(section, kDecimalPlacesKey, std::int32_t{0}))
    {}

    /// The value goes in before the limits, as archives have always been read, and again after them: a node that
    /// came with other limits (a host's class) would otherwise have pulled it to one of those.
    template <class Control>
    void ApplyValueAndLimits(Control& control) const
    {
        // Say the node has limits 0 to 10, and the section holds the value 50 with limits 0 to
        // 100. The first call can end at 10, then the limits widen, and the last call brings the
        // value to 50.
        control.SetValue(value);
        control.SetMinValue(minimum);
        control.SetMaxValue(maximum);
        control.SetValue(value);
    }
};

// Serves both number controls, which have these four getters in common. The cast fixes the stored
// type of the decimal places to the 32-bit integer that ArchivedNumber reads back.
template <class Control>
void WriteNumber(const Control& control, PropList& section)
{
    section.SetValue(kValueKey, control.GetValue());
    section.SetValue(kMinValueKey, control.GetMinValue());
    section.SetValue(kMaxValueKey, control.GetMaxValue());
    section.SetValue(kDecimalPlacesKey, static_cast<std::int32_t>(control.GetDecimalPlaces()));
}

} // namespace

// Number edits

UI_NumberEditAdapter::UI_NumberEditAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_NumberEdit", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_NumberEditAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kValueKey, kMinValueKey, kMaxValueKey, kDecimalPlacesKey});
    // The names of the format flags come from a helper, as both number adapters list the same
    // ones.
    AddNumberFormatPropertyNames(names);
}

void UI_NumberEditAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* edit = adaptersupport::NodeCast<const UI_NumberEdit>(node.get());
    if (!edit)
        return;
    WriteNumber(*edit, section);
    NumberFormatFlagsToPropList(edit->GetFormatFlags(), section);
}

void UI_NumberEditAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* edit = adaptersupport::NodeCast<UI_NumberEdit>(node.get());
    if (!edit)
        return;
    const ArchivedNumber number(section);
    // The value and limits go in before the decimal places and the format flags, so the edit takes
    // them under the format that it had until then.
    number.ApplyValueAndLimits(*edit);
    edit->SetDecimalPlaces(number.decimalPlaces);
    // Starts from default flags and not from those of the edit, so the edit's earlier flags play
    // no part in the result.
    NumberFormatFlags flags;
    NumberFormatFlagsFromPropList(flags, section);
    edit->SetFormatFlags(flags);
}

bool UI_NumberEditAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_NumberEdit>(node.get()) != nullptr;
}

UI_NodePtr UI_NumberEditAdapter::CreateNode() const
{
    // None of this adapter's keys holds text-edit flags, so the edit is created with the default
    // ones.
    return MakeRef<UI_NumberEdit>(controls::EditTextFlags());
}

// Hot texts

UI_HotTextAdapter::UI_HotTextAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_HotText", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_HotTextAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextLabelKey, kFontSizeKey});
}

void UI_HotTextAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* hotText = adaptersupport::NodeCast<const UI_HotText>(node.get());
    if (!hotText)
        return;
    section.SetValue(kTextLabelKey, hotText->GetTextLabel());
    section.SetValue(kFontSizeKey, hotText->GetFontSize());
}

void UI_HotTextAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* hotText = adaptersupport::NodeCast<UI_HotText>(node.get());
    if (!hotText)
        return;
    // A missing key means different things for the two settings. Without a label the text is
    // cleared, while without a font size the node's size is left alone, where a call would make a
    // custom size of the 0.
    hotText->SetLabelText(Read(section, kTextLabelKey, UTF16String()));
    if (float size = 0; section.GetValue(kFontSizeKey, size))
        hotText->SetCustomFontSize(size);
}

bool UI_HotTextAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_HotText>(node.get()) != nullptr;
}

void UI_HotTextAdapter::Localize(UI_NodePtr node) const
{
    auto* hotText = adaptersupport::NodeCast<UI_HotText>(node.get());
    if (!hotText)
        return;
    // The helper changes the local string in place, and its answer decides whether the node is
    // touched: a label that it does not localize is not set again.
    if (UTF16String label = hotText->GetTextLabel(); LocalizeAdapterString(label))
        hotText->SetLabelText(label);
}

UI_NodePtr UI_HotTextAdapter::CreateNode() const
{
    return MakeRef<UI_HotText>();
}

// Hot-text numbers

UI_HotTextNumberAdapter::UI_HotTextNumberAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                 bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_HotTextNumber", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_HotTextNumberAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    // The label and the font size are not listed here, as their keys belong to UI_HotTextAdapter,
    // the base of this adapter.
    AddNames(names, {kValueKey, kMinValueKey, kMaxValueKey, kDecimalPlacesKey, kIncrementKey, kShiftIncrementKey,
                     kCmdIncrementKey, kNumericInputKey});
    AddNumberFormatPropertyNames(names);
}

void UI_HotTextNumberAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* number = adaptersupport::NodeCast<const UI_HotTextNumber>(node.get());
    if (!number)
        return;
    WriteNumber(*number, section);
    section.SetValue(kIncrementKey, number->GetIncrement());
    section.SetValue(kShiftIncrementKey, number->GetShiftModifierIncrement());
    section.SetValue(kCmdIncrementKey, number->GetCmdModifierIncrement());
    section.SetValue(kNumericInputKey, number->GetNumericInput());
    NumberFormatFlagsToPropList(number->GetFormatFlags(), section);
}

void UI_HotTextNumberAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* number = adaptersupport::NodeCast<UI_HotTextNumber>(node.get());
    if (!number)
        return;
    const ArchivedNumber archived(section);
    // Missing increments read as 0 and a missing numericInput as false. Both are applied below, so
    // the node does not keep the settings that it had.
    const double increment = Read(section, kIncrementKey, 0.0);
    const double shiftIncrement = Read(section, kShiftIncrementKey, 0.0);
    const double cmdIncrement = Read(section, kCmdIncrementKey, 0.0);
    const bool numericInput = Read(section, kNumericInputKey, false);

    archived.ApplyValueAndLimits(*number);
    number->SetDecimalPlaces(archived.decimalPlaces);
    number->SetIncrement(increment);
    number->SetShiftModifierIncrement(shiftIncrement);
    number->SetCmdModifierIncrement(cmdIncrement);
    number->SetNumericInput(numericInput);
    NumberFormatFlags flags;
    NumberFormatFlagsFromPropList(flags, section);
    number->SetFormatFlags(flags);
}

bool UI_HotTextNumberAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_HotTextNumber>(node.get()) != nullptr;
}

UI_NodePtr UI_HotTextNumberAdapter::CreateNode() const
{
    return MakeRef<UI_HotTextNumber>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_NumberEditAdapter* GetUI_NumberEditAdapter()
{
    static const UI_NumberEditAdapter adapter(GetUI_TextEditAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_HotTextAdapter* GetUI_HotTextAdapter()
{
    static const UI_HotTextAdapter adapter(GetUI_InteractiveControlViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_HotTextNumberAdapter* GetUI_HotTextNumberAdapter()
{
    // Asking for the hot-text adapter builds it if it does not exist yet, so this getter works
    // whichever of the two is called first. As the base is finished first, it is also destroyed
    // after this one.
    static const UI_HotTextNumberAdapter adapter(GetUI_HotTextAdapter(), /*canCreateObject=*/true,
                                                 /*canHaveChildren=*/false);
    return &adapter;
}

// The calls are made for the construction that they cause. Their order is not what puts a base
// before its derived adapter, as the getters see to that themselves.
void RegisterNumberAdapters()
{
    GetUI_NumberEditAdapter();
    GetUI_HotTextAdapter();
    GetUI_HotTextNumberAdapter();
}

} // namespace qelui::ui
