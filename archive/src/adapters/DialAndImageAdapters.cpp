#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/DialAndImageAdapters.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/pickers/UI_Knob.h>

namespace qelui::ui {

using namespace adaptersupport;
using controls::UI_AnglePicker;
using controls::UI_Divider;
using controls::UI_Knob;
using controls::UI_StaticImage;

namespace {

constexpr std::string_view kValueKey = "value";

constexpr std::string_view kMinValueKey = "minValue";
constexpr std::string_view kMaxValueKey = "maxValue";
constexpr std::string_view kIncrementKey = "increment";
constexpr std::string_view kShiftIncrementKey = "shiftIncrement";
constexpr std::string_view kCmdIncrementKey = "cmdIncrement";

constexpr std::string_view kImageNameKey = "imageName";

// The usual knob, which a knob section without keys gives.
constexpr double kKnobMinimum = 0;
constexpr double kKnobMaximum = 100;
constexpr double kKnobIncrement = 1;
constexpr double kKnobShiftIncrement = 10;
constexpr double kKnobCmdIncrement = 0.3;

constexpr PointT<float> kDialSize{UI_AnglePicker::kRecommendedSize, UI_AnglePicker::kRecommendedSize};
constexpr PointT<float> kDividerSize{120, 2};

} // namespace

// Angle pickers

UI_AnglePickerAdapter::UI_AnglePickerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_AnglePicker", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_AnglePickerAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kValueKey});
}

void UI_AnglePickerAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    if (const auto* picker = adaptersupport::NodeCast<const UI_AnglePicker>(node.get()))
        section.SetValue(kValueKey, picker->GetValue());
}

void UI_AnglePickerAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    if (auto* picker = adaptersupport::NodeCast<UI_AnglePicker>(node.get()))
        picker->SetValue(Read(section, kValueKey, 0.0));
}

bool UI_AnglePickerAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_AnglePicker>(node.get()) != nullptr;
}

PointT<float> UI_AnglePickerAdapter::GetDefaultSize() const
{
    return kDialSize;
}

UI_NodePtr UI_AnglePickerAdapter::CreateNode() const
{
    return MakeRef<UI_AnglePicker>();
}

// Knobs

UI_KnobAdapter::UI_KnobAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_Knob", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_KnobAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kMinValueKey, kMaxValueKey, kIncrementKey, kShiftIncrementKey, kCmdIncrementKey});
}

void UI_KnobAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* knob = adaptersupport::NodeCast<const UI_Knob>(node.get());
    if (!knob)
        return;
    section.SetValue(kMinValueKey, knob->GetMinValue());
    section.SetValue(kMaxValueKey, knob->GetMaxValue());
    section.SetValue(kIncrementKey, knob->GetIncrement());
    section.SetValue(kShiftIncrementKey, knob->GetShiftModifierIncrement());
    section.SetValue(kCmdIncrementKey, knob->GetCmdModifierIncrement());
}

void UI_KnobAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* knob = adaptersupport::NodeCast<UI_Knob>(node.get());
    if (!knob)
        return;
    knob->SetMinValue(Read(section, kMinValueKey, kKnobMinimum));
    knob->SetMaxValue(Read(section, kMaxValueKey, kKnobMaximum));
    knob->SetIncrement(Read(section, kIncrementKey, kKnobIncrement));
    knob->SetShiftModifierIncrement(Read(section, kShiftIncrementKey, kKnobShiftIncrement));
    knob->SetCmdModifierIncrement(Read(section, kCmdIncrementKey, kKnobCmdIncrement));
}

bool UI_KnobAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Knob>(node.get()) != nullptr;
}

PointT<float> UI_KnobAdapter::GetDefaultSize() const
{
    return kDialSize;
}

UI_NodePtr UI_KnobAdapter::CreateNode() const
{
    return MakeRef<UI_Knob>();
}

// Dividers

UI_DividerAdapter::UI_DividerAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_Divider", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_DividerAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_DividerAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_DividerAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_DividerAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Divider>(node.get()) != nullptr;
}

PointT<float> UI_DividerAdapter::GetDefaultSize() const
{
    return kDividerSize;
}

UI_NodePtr UI_DividerAdapter::CreateNode() const
{
    return MakeRef<UI_Divider>();
}

// Static images

UI_StaticImageAdapter::UI_StaticImageAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_StaticImage", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_StaticImageAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kImageNameKey});
}

void UI_StaticImageAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    if (const auto* image = adaptersupport::NodeCast<const UI_StaticImage>(node.get()))
        section.SetValue(kImageNameKey, image->GetImageName());
}

void UI_StaticImageAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    if (auto* image = adaptersupport::NodeCast<UI_StaticImage>(node.get()))
        image->SetImageName(Read(section, kImageNameKey, StdString()));
}

bool UI_StaticImageAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_StaticImage>(node.get()) != nullptr;
}

UI_NodePtr UI_StaticImageAdapter::CreateNode() const
{
    return MakeRef<UI_StaticImage>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_AnglePickerAdapter* GetUI_AnglePickerAdapter()
{
    static const UI_AnglePickerAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/false);
    return &adapter;
}

const UI_KnobAdapter* GetUI_KnobAdapter()
{
    static const UI_KnobAdapter adapter(GetUI_AnglePickerAdapter(), /*canCreateObject=*/true,
                                        /*canHaveChildren=*/false);
    return &adapter;
}

const UI_DividerAdapter* GetUI_DividerAdapter()
{
    static const UI_DividerAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_StaticImageAdapter* GetUI_StaticImageAdapter()
{
    static const UI_StaticImageAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/false);
    return &adapter;
}

void RegisterDialAndImageAdapters()
{
    GetUI_AnglePickerAdapter();
    GetUI_KnobAdapter();
    GetUI_DividerAdapter();
    GetUI_StaticImageAdapter();
}

} // namespace qelui::ui
