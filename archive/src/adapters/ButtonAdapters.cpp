#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/ChoiceProperty.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_LinkButton.h>
#include <qelui/controls/buttons/UI_LockButton.h>
#include <qelui/controls/buttons/UI_OwnerDrawButton.h>
#include <qelui/controls/buttons/UI_PictureTextButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/pickers/UI_PickWhipButton.h>

namespace qelui::ui {

using namespace adaptersupport;
using controls::CheckboxValue;
using controls::PictureTextStyle;
using controls::UI_Button;
using controls::UI_Checkbox;
using controls::UI_DisclosureTriangleButton;
using controls::UI_LinkButton;
using controls::UI_LockButton;
using controls::UI_OwnerDrawButton;
using controls::UI_PickWhipButton;
using controls::UI_PictureButton;
using controls::UI_PictureTextButton;
using controls::UI_RadioButton;
using controls::UI_TextButton;

namespace {

constexpr std::string_view kSpringLoadedKey = "springLoaded";
constexpr std::string_view kDefaultAppearanceKey = "defaultAppearance";
constexpr std::string_view kStrokeSize1Key = "strokeSize1";
constexpr std::string_view kStrokeSize2Key = "strokeSize2";
constexpr std::string_view kChangeFocusOnClickKey = "changeFocusOnClick";
constexpr std::string_view kCornerRadiusKey = "cornerRadius";
constexpr std::string_view kDownOffsetXKey = "downOffsetX";
constexpr std::string_view kDownOffsetYKey = "downOffsetY";
constexpr std::string_view kContentOffsetXKey = "contentOffsetX";
constexpr std::string_view kContentOffsetYKey = "contentOffsetY";
constexpr std::string_view kNotificationOnMouseDownKey = "notificationOnMouseDown";

constexpr std::string_view kTextKey = "text";
constexpr std::string_view kTextIndentKey = "textIndent";
constexpr std::string_view kTextAlignmentKey = "textAlignment";
constexpr std::string_view kFontSizeKey = "fontSize";

constexpr std::string_view kDisplayBorderAlwaysKey = "displayBorderAlways";
constexpr std::string_view kDisplayBorderNeverKey = "displayBorderNever";
constexpr std::string_view kImageNameKey = "imageName";

constexpr std::string_view kRelationshipKey = "relationship";
constexpr std::string_view kSpacingKey = "spacing";
constexpr std::string_view kPictureVerticalOffsetKey = "pictureVerticalOffset";
constexpr std::string_view kPictureScaleXKey = "pictureScaleX";
constexpr std::string_view kPictureScaleYKey = "pictureScaleY";

constexpr std::string_view kCheckedKey = "checked";
constexpr std::string_view kCheckSizeKey = "checkSize";

constexpr ChoiceTable<limner::TextAlignment, 3> kTextAlignments({{
    {limner::TextAlignment::Left, L"Left"},
    {limner::TextAlignment::Center, L"Center"},
    {limner::TextAlignment::Right, L"Right"},
}});

// Which side of the text the picture is on; a choice replaces the whole style.
constexpr ChoiceTable<PictureTextStyle, 2> kRelationships({{
    {PictureTextStyle{}, L"PictureAtLeft"},
    {controls::kTextBeforePicture, L"PictureAtRight"},
}});

constexpr PointT<float> kSmallButtonSize{16, 16};
constexpr PointT<float> kCheckboxSize{80, 14};
constexpr PointT<float> kRadioButtonSize{100, 14};

/// Reads the label over an empty text and sets it: a section without one empties it.
template <class Control>
void ReadLabel(Control& control, const PropList& section)
{
    UTF16String text;
    section.GetValue(kTextKey, text);
    control.SetText(text);
}

/// Gives the label of a control of that class its display text, when it is a localisation key.
template <class Control>
void LocalizeLabel(const UI_NodePtr& node)
{
    auto* control = adaptersupport::NodeCast<Control>(node.get());
    if (!control)
        return;
    if (UTF16String text = control->GetText(); LocalizeAdapterString(text))
        control->SetText(text);
}

template <class Control>
void ReadFontSize(Control& control, const PropList& section)
{
    if (float size = 0; section.GetValue(kFontSizeKey, size))
        control.SetCustomFontSize(size);
}

} // namespace

// The button level

UI_ButtonAdapter::UI_ButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_Button", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_ButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kSpringLoadedKey, kDefaultAppearanceKey, kStrokeSize1Key, kStrokeSize2Key, kChangeFocusOnClickKey,
                     kCornerRadiusKey, kDownOffsetXKey, kDownOffsetYKey, kContentOffsetXKey, kContentOffsetYKey,
                     kNotificationOnMouseDownKey});
}

void UI_ButtonAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* button = adaptersupport::NodeCast<const UI_Button>(node.get());
    if (!button)
        return;
    section.SetValue(kSpringLoadedKey, button->IsSpringLoaded());
    section.SetValue(kDefaultAppearanceKey, button->GetDefaultAppearance());
    const auto [stroke, defaultStroke] = button->GetStrokeSizes();
    section.SetValue(kStrokeSize1Key, stroke);
    section.SetValue(kStrokeSize2Key, defaultStroke);
    section.SetValue(kChangeFocusOnClickKey, button->GetChangeFocusOnClick());
    section.SetValue(kCornerRadiusKey, button->GetCornerRadius());
    WritePoint(section, kDownOffsetXKey, kDownOffsetYKey, button->GetDownOffset());
    WritePoint(section, kContentOffsetXKey, kContentOffsetYKey, button->GetContentOffset());
    section.SetValue(kNotificationOnMouseDownKey, button->GetNotificationOnMouseDown());
}

void UI_ButtonAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* button = adaptersupport::NodeCast<UI_Button>(node.get());
    if (!button)
        return;
    if (bool springLoaded = false; section.GetValue(kSpringLoadedKey, springLoaded))
        button->SetSpringLoaded(springLoaded);
    if (bool isDefault = false; section.GetValue(kDefaultAppearanceKey, isDefault))
        button->SetDefaultAppearance(isDefault);
    if (const std::optional<PointF> strokes = ReadPoint(section, kStrokeSize1Key, kStrokeSize2Key))
        button->SetStrokeSizes({strokes->x, strokes->y});
    if (bool change = false; section.GetValue(kChangeFocusOnClickKey, change))
        button->SetChangeFocusOnClick(change);
    if (float radius = 0; section.GetValue(kCornerRadiusKey, radius))
        button->SetCornerRadius(radius);
    if (const std::optional<PointF> offset = ReadPoint(section, kDownOffsetXKey, kDownOffsetYKey))
        button->SetDownOffset(*offset);
    if (const std::optional<PointF> offset = ReadPoint(section, kContentOffsetXKey, kContentOffsetYKey))
        button->SetContentOffset(*offset);
    if (bool notify = false; section.GetValue(kNotificationOnMouseDownKey, notify))
        button->SetNotificationOnMouseDown(notify);
}

bool UI_ButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Button>(node.get()) != nullptr;
}

// Text buttons

UI_TextButtonAdapter::UI_TextButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_TextButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TextButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey, kTextIndentKey, kTextAlignmentKey});
}

void UI_TextButtonAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* button = adaptersupport::NodeCast<const UI_TextButton>(node.get());
    if (!button)
        return;
    section.SetValue(kTextKey, button->GetText());
    section.SetValue(kTextIndentKey, button->GetTextIndent());
    kTextAlignments.Write(section, kTextAlignmentKey, button->GetTextAlignment(), omitChoiceItems);
}

void UI_TextButtonAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* button = adaptersupport::NodeCast<UI_TextButton>(node.get());
    if (!button)
        return;
    ReadLabel(*button, section);
    if (float indent = 0; section.GetValue(kTextIndentKey, indent))
        button->SetTextIndent(indent);
    if (const auto alignment = kTextAlignments.Read(section, kTextAlignmentKey))
        button->SetTextAlignment(*alignment);
}

bool UI_TextButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_TextButton>(node.get()) != nullptr;
}

void UI_TextButtonAdapter::Localize(UI_NodePtr node) const
{
    LocalizeLabel<UI_TextButton>(node);
}

UI_NodePtr UI_TextButtonAdapter::CreateNode() const
{
    return MakeRef<UI_TextButton>();
}

// Picture buttons

UI_PictureButtonAdapter::UI_PictureButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                 bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_PictureButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_PictureButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kDisplayBorderAlwaysKey, kDisplayBorderNeverKey, kImageNameKey});
}

void UI_PictureButtonAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* button = adaptersupport::NodeCast<const UI_PictureButton>(node.get());
    if (!button)
        return;
    section.SetValue(kDisplayBorderAlwaysKey, button->ShouldDisplayBorderAlways());
    section.SetValue(kDisplayBorderNeverKey, button->ShouldDisplayBorderNever());
    section.SetValue(kImageNameKey, button->GetImageBaseName());
}

void UI_PictureButtonAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* button = adaptersupport::NodeCast<UI_PictureButton>(node.get());
    if (!button)
        return;
    bool always = false;
    bool never = false;
    StdString imageName;
    section.GetValue(kDisplayBorderAlwaysKey, always);
    section.GetValue(kDisplayBorderNeverKey, never);
    section.GetValue(kImageNameKey, imageName);
    // The two modes exclude each other, and "always" wins.
    if (always)
        never = false;
    button->SetDisplayBorderAlways(always);
    button->SetDisplayBorderNever(never);
    button->SetImageBaseName(imageName);
}

bool UI_PictureButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PictureButton>(node.get()) != nullptr;
}

UI_NodePtr UI_PictureButtonAdapter::CreateNode() const
{
    return MakeRef<UI_PictureButton>();
}

// Buttons with a picture and a text

UI_PictureTextButtonAdapter::UI_PictureTextButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                         bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_PictureTextButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_PictureTextButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey, kTextIndentKey, kImageNameKey, kRelationshipKey, kSpacingKey, kPictureVerticalOffsetKey,
                     kPictureScaleXKey, kPictureScaleYKey});
}

void UI_PictureTextButtonAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* button = adaptersupport::NodeCast<const UI_PictureTextButton>(node.get());
    if (!button)
        return;
    section.SetValue(kTextKey, button->GetText());
    section.SetValue(kTextIndentKey, button->GetTextIndent());
    section.SetValue(kImageNameKey, button->GetImageBaseName());
    kRelationships.Write(section, kRelationshipKey, button->GetStyle() & controls::kTextBeforePicture, omitChoiceItems);
    section.SetValue(kSpacingKey, button->GetSpacingBetweenPictureAndText());
    section.SetValue(kPictureVerticalOffsetKey, button->GetPictureVerticalOffset());
    WritePoint(section, kPictureScaleXKey, kPictureScaleYKey, button->GetScale());
}

void UI_PictureTextButtonAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* button = adaptersupport::NodeCast<UI_PictureTextButton>(node.get());
    if (!button)
        return;
    ReadLabel(*button, section);
    if (float indent = 0; section.GetValue(kTextIndentKey, indent))
        button->SetTextIndent(indent);
    StdString imageName;
    section.GetValue(kImageNameKey, imageName);
    button->SetImageBaseName(imageName);
    if (const auto style = kRelationships.Read(section, kRelationshipKey))
        button->SetStyle(*style);
    if (float spacing = 0; section.GetValue(kSpacingKey, spacing))
        button->SetSpacingBetweenPictureAndText(spacing);
    if (float offset = 0; section.GetValue(kPictureVerticalOffsetKey, offset))
        button->SetPictureVerticalOffset(offset);
    if (const std::optional<PointF> scale = ReadPoint(section, kPictureScaleXKey, kPictureScaleYKey))
        button->SetScale(*scale);
}

bool UI_PictureTextButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PictureTextButton>(node.get()) != nullptr;
}

void UI_PictureTextButtonAdapter::Localize(UI_NodePtr node) const
{
    LocalizeLabel<UI_PictureTextButton>(node);
}

UI_NodePtr UI_PictureTextButtonAdapter::CreateNode() const
{
    return MakeRef<UI_PictureTextButton>();
}

// Owner-drawn buttons

UI_OwnerDrawButtonAdapter::UI_OwnerDrawButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                     bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_OwnerDrawButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_OwnerDrawButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_OwnerDrawButtonAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_OwnerDrawButtonAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_OwnerDrawButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_OwnerDrawButton>(node.get()) != nullptr;
}

UI_NodePtr UI_OwnerDrawButtonAdapter::CreateNode() const
{
    return MakeRef<UI_OwnerDrawButton>();
}

// Disclosure triangles

UI_DisclosureTriangleButtonAdapter::UI_DisclosureTriangleButtonAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                                       bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_DisclosureTriangleButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_DisclosureTriangleButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_DisclosureTriangleButtonAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_DisclosureTriangleButtonAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_DisclosureTriangleButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_DisclosureTriangleButton>(node.get()) != nullptr;
}

UI_NodePtr UI_DisclosureTriangleButtonAdapter::CreateNode() const
{
    return MakeRef<UI_DisclosureTriangleButton>();
}

// Lock, link and pick-whip buttons

UI_LockButtonAdapter::UI_LockButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_LockButton", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_LockButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_LockButton>(node.get()) != nullptr;
}

PointT<float> UI_LockButtonAdapter::GetDefaultSize() const
{
    return kSmallButtonSize;
}

UI_NodePtr UI_LockButtonAdapter::CreateNode() const
{
    return MakeRef<UI_LockButton>();
}

UI_LinkButtonAdapter::UI_LinkButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_LinkButton", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_LinkButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_LinkButton>(node.get()) != nullptr;
}

PointT<float> UI_LinkButtonAdapter::GetDefaultSize() const
{
    return kSmallButtonSize;
}

UI_NodePtr UI_LinkButtonAdapter::CreateNode() const
{
    return MakeRef<UI_LinkButton>();
}

UI_PickWhipButtonAdapter::UI_PickWhipButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                   bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_PickWhipButton", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_PickWhipButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PickWhipButton>(node.get()) != nullptr;
}

PointT<float> UI_PickWhipButtonAdapter::GetDefaultSize() const
{
    return UI_PickWhipButton::kDefaultSize;
}

UI_NodePtr UI_PickWhipButtonAdapter::CreateNode() const
{
    return MakeRef<UI_PickWhipButton>();
}

// Check boxes

UI_CheckboxAdapter::UI_CheckboxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                       bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_Checkbox", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_CheckboxAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kCheckedKey, kCheckSizeKey, kTextKey, kFontSizeKey});
}

void UI_CheckboxAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* checkbox = adaptersupport::NodeCast<const UI_Checkbox>(node.get());
    if (!checkbox)
        return;
    // Archives know checked and unchecked only: a mixed box is written unchecked.
    section.SetValue(kCheckedKey, checkbox->GetValue() == CheckboxValue::Checked);
    section.SetValue(kCheckSizeKey, checkbox->GetCheckSize());
    section.SetValue(kTextKey, checkbox->GetText());
    section.SetValue(kFontSizeKey, checkbox->GetFontSize());
}

void UI_CheckboxAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* checkbox = adaptersupport::NodeCast<UI_Checkbox>(node.get());
    if (!checkbox)
        return;
    bool checked = false;
    float checkSize = UI_Checkbox::GetDefaultCheckSize();
    section.GetValue(kCheckedKey, checked);
    section.GetValue(kCheckSizeKey, checkSize);
    checkbox->SetValue(checked ? CheckboxValue::Checked : CheckboxValue::Unchecked);
    checkbox->SetCheckSize(checkSize);
    ReadLabel(*checkbox, section);
    ReadFontSize(*checkbox, section);
}

bool UI_CheckboxAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Checkbox>(node.get()) != nullptr;
}

void UI_CheckboxAdapter::Localize(UI_NodePtr node) const
{
    LocalizeLabel<UI_Checkbox>(node);
}

PointT<float> UI_CheckboxAdapter::GetDefaultSize() const
{
    return kCheckboxSize;
}

UI_NodePtr UI_CheckboxAdapter::CreateNode() const
{
    return MakeRef<UI_Checkbox>();
}

// Radio buttons

UI_RadioButtonAdapter::UI_RadioButtonAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_RadioButton", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_RadioButtonAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kTextKey, kFontSizeKey});
}

void UI_RadioButtonAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* button = adaptersupport::NodeCast<const UI_RadioButton>(node.get());
    if (!button)
        return;
    section.SetValue(kTextKey, button->GetText());
    section.SetValue(kFontSizeKey, button->GetFontSize());
}

void UI_RadioButtonAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* button = adaptersupport::NodeCast<UI_RadioButton>(node.get());
    if (!button)
        return;
    ReadLabel(*button, section);
    ReadFontSize(*button, section);
}

bool UI_RadioButtonAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_RadioButton>(node.get()) != nullptr;
}

void UI_RadioButtonAdapter::Localize(UI_NodePtr node) const
{
    LocalizeLabel<UI_RadioButton>(node);
}

PointT<float> UI_RadioButtonAdapter::GetDefaultSize() const
{
    return kRadioButtonSize;
}

UI_NodePtr UI_RadioButtonAdapter::CreateNode() const
{
    return MakeRef<UI_RadioButton>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_ButtonAdapter* GetUI_ButtonAdapter()
{
    static const UI_ButtonAdapter adapter(GetUI_InteractiveControlViewAdapter(), /*canCreateObject=*/false,
                                          /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TextButtonAdapter* GetUI_TextButtonAdapter()
{
    static const UI_TextButtonAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PictureButtonAdapter* GetUI_PictureButtonAdapter()
{
    static const UI_PictureButtonAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                                 /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PictureTextButtonAdapter* GetUI_PictureTextButtonAdapter()
{
    // The button level, not the text button's: this level writes the label itself.
    static const UI_PictureTextButtonAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                                     /*canHaveChildren=*/false);
    return &adapter;
}

const UI_OwnerDrawButtonAdapter* GetUI_OwnerDrawButtonAdapter()
{
    static const UI_OwnerDrawButtonAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                                   /*canHaveChildren=*/false);
    return &adapter;
}

const UI_DisclosureTriangleButtonAdapter* GetUI_DisclosureTriangleButtonAdapter()
{
    static const UI_DisclosureTriangleButtonAdapter adapter(GetUI_PictureTextButtonAdapter(),
                                                            /*canCreateObject=*/true, /*canHaveChildren=*/false);
    return &adapter;
}

const UI_LockButtonAdapter* GetUI_LockButtonAdapter()
{
    static const UI_LockButtonAdapter adapter(GetUI_PictureButtonAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_LinkButtonAdapter* GetUI_LinkButtonAdapter()
{
    static const UI_LinkButtonAdapter adapter(GetUI_PictureButtonAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PickWhipButtonAdapter* GetUI_PickWhipButtonAdapter()
{
    static const UI_PickWhipButtonAdapter adapter(GetUI_PictureButtonAdapter(), /*canCreateObject=*/true,
                                                  /*canHaveChildren=*/false);
    return &adapter;
}

const UI_CheckboxAdapter* GetUI_CheckboxAdapter()
{
    static const UI_CheckboxAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                            /*canHaveChildren=*/false);
    return &adapter;
}

const UI_RadioButtonAdapter* GetUI_RadioButtonAdapter()
{
    static const UI_RadioButtonAdapter adapter(GetUI_ButtonAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/false);
    return &adapter;
}

void RegisterButtonAdapters()
{
    GetUI_ButtonAdapter();
    GetUI_TextButtonAdapter();
    GetUI_PictureButtonAdapter();
    GetUI_PictureTextButtonAdapter();
    GetUI_OwnerDrawButtonAdapter();
    GetUI_DisclosureTriangleButtonAdapter();
    GetUI_LockButtonAdapter();
    GetUI_LinkButtonAdapter();
    GetUI_PickWhipButtonAdapter();
    GetUI_CheckboxAdapter();
    GetUI_RadioButtonAdapter();
}

} // namespace qelui::ui
