/*
 * Carries scroll bars, sliders and sliders with a hot-text number between nodes and the property
 * lists of an archive. GetProperties writes the present state of a node into a section, and
 * SetProperties applies a section, with a default for nearly every key that is missing, so it
 * resets a control more than it amends it. Both return without effect when the node is of another
 * class. The plain controls hold their numbers themselves, but the hot-text control spreads them
 * over itself, an inner slider and an inner number, and there the order of the setters matters.
 * The getters at the end build each adapter once, after its base.
 */
#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/ChoiceProperty.h>
#include <qelui/archive/adapters/SliderAdapters.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>

namespace qelui::ui {

using namespace adaptersupport;
using namespace archivekeys;
using controls::SliderBackgroundClickBehavior;
using controls::SliderDirection;
using controls::UI_ScrollBar;
using controls::UI_Slider;
using controls::UI_SliderHotTextNumber;

namespace {

// Archives store values under these strings, so they have to stay as they are. Scroll bars use the
// range, page, line and click keys, sliders use all seven, and the hot-text section takes only
// value, range and direction from this group.
constexpr std::string_view kValueKey = "value";
constexpr std::string_view kMinValueKey = "minValue";
constexpr std::string_view kMaxValueKey = "maxValue";
constexpr std::string_view kPageSizeKey = "pageSize";
constexpr std::string_view kLineSizeKey = "lineSize";
constexpr std::string_view kClickPagesKey = "clickBehavior_page";
constexpr std::string_view kDirectionKey = "direction";

// These keys belong to the hot-text section alone. Points are split over an X and a Y key, which
// WritePoint writes as a pair and SetProperties reads one by one.
constexpr std::string_view kShowExtentLabelsKey = "showExtentLabels";
constexpr std::string_view kMaxExtentLabelPaddingKey = "maxExtentLabelPadding";
constexpr std::string_view kAllowManualExtentLabelsKey = "allowManualExtentLabelsLoc";
constexpr std::string_view kMinExtentLabelXKey = "minManualExtentLabelLocX";
constexpr std::string_view kMinExtentLabelYKey = "minManualExtentLabelLocY";
constexpr std::string_view kMaxExtentLabelXKey = "maxManualExtentLabelLocX";
constexpr std::string_view kMaxExtentLabelYKey = "maxManualExtentLabelLocY";
constexpr std::string_view kEnableSnappingKey = "enableSnapping";
constexpr std::string_view kSnapToValueKey = "snapToValue";
constexpr std::string_view kSnapToleranceKey = "snapTolerance";
constexpr std::string_view kLogarithmicScaleKey = "logarithmicScale";
constexpr std::string_view kHotTextLabelKey = "hottextLabel";
constexpr std::string_view kHotTextIncrementKey = "hottextIncrement";
constexpr std::string_view kHotTextDecimalPlacesKey = "hottextDecimalPlaces";
constexpr std::string_view kAllowHotTextPlacementKey = "allowHottextManualPlacement";
constexpr std::string_view kHotTextPlacementXKey = "hottextManualPlacementX";
constexpr std::string_view kHotTextPlacementYKey = "hottextManualPlacementY";
constexpr std::string_view kHotTextVisibilityKey = "hottextVisibility";
constexpr std::string_view kSliderThicknessKey = "sliderThickness";
// The inner slider's page size, line size and click behaviour have keys of their own here,
// distinct from pageSize, lineSize and clickBehavior_page, which the hot-text section does not
// use.
constexpr std::string_view kSliderPageSizeKey = "sliderPageSize";
constexpr std::string_view kSliderLineSizeKey = "sliderLineSize";
constexpr std::string_view kSliderClickPagesKey = "sliderClickBehavior_page";
constexpr std::string_view kSliderLocationXKey = "sliderLocationX";
constexpr std::string_view kSliderLocationYKey = "sliderLocationY";

// What a slider-with-hot-text section gives for the keys that it lacks.
constexpr double kDefaultSnapTolerance = 5.0;
constexpr double kDefaultHotTextIncrement = 0.1;
constexpr float kDefaultSliderThickness = 13.0f;

// The default length of a new scroll bar or slider in an editor, and the size of a slider with hot text.
constexpr float kDefaultLength = 100;
constexpr PointT<float> kSliderHotTextNumberSize{200, 21};

// The texts match the enumerator names but are separate literals. Renaming an enumerator does not
// change what archives hold, and these texts must not be changed along with it.
constexpr ChoiceTable<SliderDirection, 6> kDirections({{
    {SliderDirection::X_POINTER_UP, L"X_POINTER_UP"},
    {SliderDirection::X_POINTER_DOWN, L"X_POINTER_DOWN"},
    {SliderDirection::X_POINTER_UP_AND_DOWN, L"X_POINTER_UP_AND_DOWN"},
    {SliderDirection::Y_POINTER_LEFT, L"Y_POINTER_LEFT"},
    {SliderDirection::Y_POINTER_RIGHT, L"Y_POINTER_RIGHT"},
    {SliderDirection::Y_POINTER_LEFT_AND_RIGHT, L"Y_POINTER_LEFT_AND_RIGHT"},
}});

// The archives keep only whether a press on the track pages.
bool ClickPages(SliderBackgroundClickBehavior behavior)
{
    // Every behaviour other than paging becomes false, and ClickBehavior turns false into
    // SLIDER_CLICK_JUMP. A control with some third behaviour would thus come back from an archive
    // as one that jumps.
    return behavior == SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE;
}

// The way back from ClickPages: true gives paging and false gives jumping. As the readers use
// false for a missing key, a section that says nothing about clicks gives a control that jumps.
SliderBackgroundClickBehavior ClickBehavior(bool pages)
{
    return pages ? SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE : SliderBackgroundClickBehavior::SLIDER_CLICK_JUMP;
}

} // namespace

// The level that sliders and scroll bars share

UI_SliderTAdapter::UI_SliderTAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_SliderT", baseAdapter, canCreateObject, canHaveChildren)
{}

// This level has no properties of its own. It serves as a common base adapter for scroll bars and
// sliders, and both of these write their ranges themselves.
void UI_SliderTAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_SliderTAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_SliderTAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

// No node is claimed at this level, not even a slider or a scroll bar; those are recognised by the
// adapters built on it.
bool UI_SliderTAdapter::DoesWorkWithNode(UI_NodePtr) const
{
    return false;
}

// Scroll bars

UI_ScrollBarAdapter::UI_ScrollBarAdapter(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                         bool canHaveChildren)
    : UI_NodeAdapterBase(std::move(name), baseAdapter, canCreateObject, canHaveChildren)
{}

// The bar's value is not among the keys, so an archive keeps the range and the steps but not the
// place to which the bar was scrolled.
void UI_ScrollBarAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kMinValueKey, kMaxValueKey, kPageSizeKey, kLineSizeKey, kClickPagesKey});
}

void UI_ScrollBarAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* bar = adaptersupport::NodeCast<const UI_ScrollBar>(node.get());
    if (!bar)
        return;
    // Archives hold a bar's numbers as floats, as they always have, whatever precision the bar scrolls with.
    const auto asStored = [](double value) { return static_cast<float>(value); };
    const auto [minimum, maximum] = bar->GetExtent();
    section.SetValue(kClickPagesKey, ClickPages(bar->GetLeftClickBackgroundClickBehavior()));
    section.SetValue(kMinValueKey, asStored(minimum));
    section.SetValue(kMaxValueKey, asStored(maximum));
    section.SetValue(kPageSizeKey, asStored(bar->GetPageSize()));
    section.SetValue(kLineSizeKey, asStored(bar->GetLineSize()));
}

void UI_ScrollBarAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* bar = adaptersupport::NodeCast<UI_ScrollBar>(node.get());
    if (!bar)
        return;
    // The numbers are read as floats to match what GetProperties stores. A missing key gives 0, so
    // a section without a range sets the extent to {0, 0} and does not keep the bar's old one.
    const float minimum = Read(section, kMinValueKey, 0.0f);
    const float maximum = Read(section, kMaxValueKey, 0.0f);
    const float pageSize = Read(section, kPageSizeKey, 0.0f);
    const float lineSize = Read(section, kLineSizeKey, 0.0f);
    const bool clickPages = Read(section, kClickPagesKey, false);

    bar->SetLeftClickBackgroundClickBehavior(ClickBehavior(clickPages));
    bar->SetExtent({minimum, maximum});
    bar->SetPageSize(pageSize);
    bar->SetLineSize(lineSize);
}

// Accepts bars of either orientation. The two derived adapters narrow this by testing the bar's
// flags.
bool UI_ScrollBarAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ScrollBar>(node.get()) != nullptr;
}

// A bar made at this level is horizontal. The adapters for the two orientations override this, and
// the shared adapter object for this level is built with canCreateObject false.
UI_NodePtr UI_ScrollBarAdapter::CreateNode() const
{
    return MakeRef<UI_ScrollBar>(UI_ScrollBar::kHorizontal);
}

UI_ScrollBarVerticalAdapter::UI_ScrollBarVerticalAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                         bool canHaveChildren)
    : UI_ScrollBarAdapter(L"qelui::controls::UI_ScrollBar_V", baseAdapter, canCreateObject, canHaveChildren)
{}

// Both orientations are the same class, UI_ScrollBar, so the flag is the only thing that tells
// them apart. The null test comes first, because a node of another class gives no bar to ask.
bool UI_ScrollBarVerticalAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const auto* bar = adaptersupport::NodeCast<const UI_ScrollBar>(node.get());
    return bar && bar->GetFlags().Test(UI_ScrollBar::kVertical);
}

// Width, then height: an upright bar takes the standard thickness across and 100 along its length.
// The horizontal adapter gives the same two numbers the other way round.
PointT<float> UI_ScrollBarVerticalAdapter::GetDefaultSize() const
{
    return {UI_ScrollBar::GetDefaultSize(), kDefaultLength};
}

UI_NodePtr UI_ScrollBarVerticalAdapter::CreateNode() const
{
    return MakeRef<UI_ScrollBar>(UI_ScrollBar::kVertical);
}

UI_ScrollBarHorizontalAdapter::UI_ScrollBarHorizontalAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                             bool canCreateObject, bool canHaveChildren)
    : UI_ScrollBarAdapter(L"qelui::controls::UI_ScrollBar_H", baseAdapter, canCreateObject, canHaveChildren)
{}

// The counterpart of the vertical test, again by flag and not by class.
bool UI_ScrollBarHorizontalAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    const auto* bar = adaptersupport::NodeCast<const UI_ScrollBar>(node.get());
    return bar && bar->GetFlags().Test(UI_ScrollBar::kHorizontal);
}

PointT<float> UI_ScrollBarHorizontalAdapter::GetDefaultSize() const
{
    return {kDefaultLength, UI_ScrollBar::GetDefaultSize()};
}

UI_NodePtr UI_ScrollBarHorizontalAdapter::CreateNode() const
{
    return MakeRef<UI_ScrollBar>(UI_ScrollBar::kHorizontal);
}

// Sliders

UI_SliderAdapter::UI_SliderAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_Slider", baseAdapter, canCreateObject, canHaveChildren)
{}

// Adds two keys to those of the scroll bars, value and direction, so a slider's position is
// archived while a bar's is not.
void UI_SliderAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kValueKey, kMinValueKey, kMaxValueKey, kPageSizeKey, kLineSizeKey, kClickPagesKey, kDirectionKey});
}

void UI_SliderAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* slider = adaptersupport::NodeCast<const UI_Slider>(node.get());
    if (!slider)
        return;
    // Range, value and steps are written as the slider gives them, without the narrowing to float
    // that scroll bars get.
    const auto [minimum, maximum] = slider->GetExtent();
    section.SetValue(kClickPagesKey, ClickPages(slider->GetLeftClickBackgroundClickBehavior()));
    kDirections.Write(section, kDirectionKey, slider->GetDirection(), omitChoiceItems);
    section.SetValue(kValueKey, slider->GetValue());
    section.SetValue(kMinValueKey, minimum);
    section.SetValue(kMaxValueKey, maximum);
    section.SetValue(kPageSizeKey, slider->GetPageSize());
    section.SetValue(kLineSizeKey, slider->GetLineSize());
}

void UI_SliderAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* slider = adaptersupport::NodeCast<UI_Slider>(node.get());
    if (!slider)
        return;
    // All the numbers are read before anything is set. Missing ones count as 0 and a missing click
    // key as false, and each of these then replaces what the slider had.
    const double value = Read(section, kValueKey, 0.0);
    const double minimum = Read(section, kMinValueKey, 0.0);
    const double maximum = Read(section, kMaxValueKey, 0.0);
    const double pageSize = Read(section, kPageSizeKey, 0.0);
    const double lineSize = Read(section, kLineSizeKey, 0.0);
    const bool clickPages = Read(section, kClickPagesKey, false);

    // Direction is the one property that stays as it is when the section gives no usable choice,
    // because there is no default for it here.
    if (const std::optional<SliderDirection> direction = kDirections.Read(section, kDirectionKey))
        slider->SetDirection(*direction);
    slider->SetLeftClickBackgroundClickBehavior(ClickBehavior(clickPages));
    slider->SetValue(value);
    slider->SetExtent({minimum, maximum});
    slider->SetPageSize(pageSize);
    slider->SetLineSize(lineSize);
}

bool UI_SliderAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_Slider>(node.get()) != nullptr;
}

// The direction and border given here are those CreateNode uses, so the height fits the slider
// that it makes. If one of them changes, the other has to follow.
PointT<float> UI_SliderAdapter::GetDefaultSize() const
{
    return {kDefaultLength, UI_Slider::GetDefaultSize(SliderDirection::X_POINTER_UP, /*hasBorder=*/false)};
}

UI_NodePtr UI_SliderAdapter::CreateNode() const
{
    // A new slider starts halfway: (50 - 0) / (100 - 0) = 0.5 of its range. Without these numbers
    // it would have whatever range the constructor gives.
    constexpr double kNewValue = 50;
    constexpr std::pair<double, double> kNewExtent{0, 100};
    const auto slider = MakeRef<UI_Slider>(SliderDirection::X_POINTER_UP, /*hasBorder=*/false);
    slider->SetValue(kNewValue);
    slider->SetExtent(kNewExtent);
    return slider;
}

// Sliders with a hot-text number

UI_SliderHotTextNumberAdapter::UI_SliderHotTextNumberAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                             bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_SliderHotTextNumber", baseAdapter, canCreateObject, canHaveChildren)
{}

// Has to name the same keys that GetProperties writes, among them both halves of each point.
// Several of them describe the inner slider or the inner number and not the control itself.
void UI_SliderHotTextNumberAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kValueKey,
                     kMinValueKey,
                     kMaxValueKey,
                     kDirectionKey,
                     kShowExtentLabelsKey,
                     kMaxExtentLabelPaddingKey,
                     kAllowManualExtentLabelsKey,
                     kMinExtentLabelXKey,
                     kMinExtentLabelYKey,
                     kMaxExtentLabelXKey,
                     kMaxExtentLabelYKey,
                     kEnableSnappingKey,
                     kSnapToValueKey,
                     kSnapToleranceKey,
                     kLogarithmicScaleKey,
                     kHotTextLabelKey,
                     kHotTextIncrementKey,
                     kHotTextDecimalPlacesKey,
                     kAllowHotTextPlacementKey,
                     kHotTextPlacementXKey,
                     kHotTextPlacementYKey,
                     kHotTextVisibilityKey,
                     kSliderThicknessKey,
                     kSliderPageSizeKey,
                     kSliderLineSizeKey,
                     kSliderClickPagesKey,
                     kSliderLocationXKey,
                     kSliderLocationYKey});
}

void UI_SliderHotTextNumberAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* control = adaptersupport::NodeCast<const UI_SliderHotTextNumber>(node.get());
    if (!control)
        return;
    const controls::UI_SliderPtr slider = control->GetSlider();
    const controls::UI_HotTextNumberPtr hotText = control->GetHotTextNumber();
    // Both inner controls are needed below, so this is checked before the first key is written. A
    // control that lacks either leaves the section untouched, not half filled.
    if (!slider || !hotText)
        return;

    // On a logarithmic scale the slider runs from 0 to 1, and only the number knows the range.
    const auto [minimum, maximum] = control->IsLogarithmicScalerSet() ? hotText->GetExtent() : slider->GetExtent();
    section.SetValue(kValueKey, control->GetValue());
    section.SetValue(kMinValueKey, minimum);
    section.SetValue(kMaxValueKey, maximum);
    kDirections.Write(section, kDirectionKey, control->GetDirection(), omitChoiceItems);

    // GetSnapToValue returns its two results through these arguments. They are written even while
    // snapping is off, so the numbers are still there when someone turns it on again.
    double snapValue = 0;
    double snapTolerance = 0;
    control->GetSnapToValue(snapValue, snapTolerance);
    section.SetValue(kEnableSnappingKey, control->IsSnappingEnabled());
    section.SetValue(kSnapToValueKey, snapValue);
    section.SetValue(kSnapToleranceKey, snapTolerance);
    section.SetValue(kLogarithmicScaleKey, control->IsLogarithmicScalerSet());

    // One call fills both points, the minimum label first. SetManualExtentLabelsLocations takes
    // them in the same order, and swapping them on one side only would exchange the labels.
    PointF minimumLabel;
    PointF maximumLabel;
    control->GetManualExtentLabelsLocations(minimumLabel, maximumLabel);
    section.SetValue(kShowExtentLabelsKey, control->AreExtentLabelsShown());
    section.SetValue(kMaxExtentLabelPaddingKey, control->GetAppendedPaddingOfMaxExtentLabel());
    section.SetValue(kAllowManualExtentLabelsKey, control->GetAllowExtentLabelsManualPlacement());
    WritePoint(section, kMinExtentLabelXKey, kMinExtentLabelYKey, minimumLabel);
    WritePoint(section, kMaxExtentLabelXKey, kMaxExtentLabelYKey, maximumLabel);

    // Where the number stands in the control, not where it was asked to stand.
    const RectF hotTextFrame = hotText->UI_GetLocalRectF(/*inParent=*/true);
    section.SetValue(kHotTextLabelKey, control->GetHotTextLabel());
    section.SetValue(kHotTextIncrementKey, hotText->GetIncrement());
    // Stored as an unsigned 32-bit number, the type SetProperties asks for before ToCount converts
    // it for the control.
    section.SetValue(kHotTextDecimalPlacesKey, static_cast<std::uint32_t>(hotText->GetDecimalPlaces()));
    section.SetValue(kAllowHotTextPlacementKey, control->GetAllowHotTextManualPlacement());
    // SetProperties passes this point to SetManualHotTextLocation. After a round trip, the place
    // where the number stood has become the place asked for.
    WritePoint(section, kHotTextPlacementXKey, kHotTextPlacementYKey, hotTextFrame.Origin());
    section.SetValue(kHotTextVisibilityKey, control->GetHotTextVisibility());

    // Thickness and location come from the control, the steps and the click behaviour from the
    // inner slider. SetProperties gives each back to the same object.
    section.SetValue(kSliderThicknessKey, control->GetSliderThickness());
    section.SetValue(kSliderPageSizeKey, slider->GetPageSize());
    section.SetValue(kSliderLineSizeKey, slider->GetLineSize());
    section.SetValue(kSliderClickPagesKey, ClickPages(slider->GetLeftClickBackgroundClickBehavior()));
    WritePoint(section, kSliderLocationXKey, kSliderLocationYKey, control->GetSliderLocation());
}

// Applies the section in a fixed order: range, value, direction, snapping, scale, labels, number,
// then the inner slider. Apart from the direction, each key that is missing has a default, so
// hardly anything from before the call survives.
void UI_SliderHotTextNumberAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* control = adaptersupport::NodeCast<UI_SliderHotTextNumber>(node.get());
    if (!control)
        return;
    // The range first, so that the value is taken within it; the value before the scale, which converts the
    // slider's value when it is turned on.
    control->SetExtent({Read(section, kMinValueKey, 0.0), Read(section, kMaxValueKey, 0.0)});
    // The scale is turned on further down, so the value set here is still on the plain range.
    // Turned on first, the scale would have no archived value to convert.
    control->SetValue(Read(section, kValueKey, 0.0));
    // Without a usable direction in the section the control keeps the one it has, such as
    // X_POINTER_UP from CreateNode.
    if (const std::optional<SliderDirection> direction = kDirections.Read(section, kDirectionKey))
        control->SetDirection(*direction);
    control->EnableSnapping(Read(section, kEnableSnappingKey, false));
    // The tolerance has a default of 5 and the snap value one of 0. A section that only enables
    // snapping therefore asks for snapping to 0 with a tolerance of 5.
    control->SetSnapToValue(Read(section, kSnapToValueKey, 0.0),
                            Read(section, kSnapToleranceKey, kDefaultSnapTolerance));

    // The flag is passed in either case, so a section without the key turns a logarithmic scale
    // off.
    control->SetLogarithmicScaler(Read(section, kLogarithmicScaleKey, false));
    control->ShowExtentLabels(Read(section, kShowExtentLabelsKey, false));
    control->AppendPaddingToMaxExtentLabel(Read(section, kMaxExtentLabelPaddingKey, 0.0f));
    control->SetAllowExtentLabelsManualPlacement(Read(section, kAllowManualExtentLabelsKey, false));
    // The points are set whether or not manual placement of the labels is allowed, so they are not
    // lost while it is off.
    control->SetManualExtentLabelsLocations(
        PointF(Read(section, kMinExtentLabelXKey, 0.0f), Read(section, kMinExtentLabelYKey, 0.0f)),
        PointF(Read(section, kMaxExtentLabelXKey, 0.0f), Read(section, kMaxExtentLabelYKey, 0.0f)));

    control->SetHotTextLabel(Read(section, kHotTextLabelKey, UTF16String()));
    const controls::UI_HotTextNumberPtr hotText = control->GetHotTextNumber();
    // Increment and decimal places live in the inner number, not in the control. Without the keys
    // the increment is 0.1 and the count of decimal places is 0.
    hotText->SetIncrement(Read(section, kHotTextIncrementKey, kDefaultHotTextIncrement));
    hotText->SetDecimalPlaces(ToCount(Read(section, kHotTextDecimalPlacesKey, std::uint32_t{0})));
    // Manual placement is allowed by default, and the coordinates default to 0. A section with
    // none of the three keys therefore asks for the number to stand at (0, 0).
    control->SetAllowHotTextManualPlacement(Read(section, kAllowHotTextPlacementKey, true));
    control->SetManualHotTextLocation(
        PointF(Read(section, kHotTextPlacementXKey, 0.0f), Read(section, kHotTextPlacementYKey, 0.0f)));
    // Defaults to true, unlike most flags in this section, so a section without the key still
    // shows the number.
    control->SetHotTextVisibility(Read(section, kHotTextVisibilityKey, true));
    control->SetSliderThickness(Read(section, kSliderThicknessKey, kDefaultSliderThickness));

    const controls::UI_SliderPtr slider = control->GetSlider();
    // These go straight to the inner slider, as GetProperties took them from there. A missing page
    // or line size becomes 0.
    slider->SetPageSize(Read(section, kSliderPageSizeKey, 0.0));
    slider->SetLineSize(Read(section, kSliderLineSizeKey, 0.0));
    slider->SetLeftClickBackgroundClickBehavior(ClickBehavior(Read(section, kSliderClickPagesKey, false)));
    // The last argument says that the point is not relative to the minimum label. GetProperties
    // stores what GetSliderLocation returns and makes no allowance for that label.
    control->SetSliderLocation(
        PointF(Read(section, kSliderLocationXKey, 0.0f), Read(section, kSliderLocationYKey, 0.0f)),
        /*relativeToMinLabel=*/false);
}

bool UI_SliderHotTextNumberAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_SliderHotTextNumber>(node.get()) != nullptr;
}

// Localises the hot-text label, the only text that this section stores apart from the direction
// choice. The label is a copy, so it has to be set again, and that happens only when
// LocalizeAdapterString returns true.
void UI_SliderHotTextNumberAdapter::Localize(UI_NodePtr node) const
{
    auto* control = adaptersupport::NodeCast<UI_SliderHotTextNumber>(node.get());
    if (!control)
        return;
    if (UTF16String label = control->GetHotTextLabel(); LocalizeAdapterString(label))
        control->SetHotTextLabel(label);
}

// Hands the child on to the parent node itself; the adapter keeps no list. If either pointer is
// null, nothing happens.
void UI_SliderHotTextNumberAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    if (parent && child)
        parent->ChildPushBack(std::move(child));
}

// Has the same rule for null as ChildPushBack, and passes the request on in the same way.
void UI_SliderHotTextNumberAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    if (parent && child)
        parent->ChildRemove(std::move(child));
}

// A null parent is not ignored here, as it is in the two methods above, because there would be no
// iterator to return. Callers need a valid parent, and have to take both ends from the same one.
UI_NodeAdapterBase::ChildIterator UI_SliderHotTextNumberAdapter::ChildBegin(UI_NodePtr parent) const
{
    Require(parent != nullptr);
    return parent->ChildBegin();
}

UI_NodeAdapterBase::ChildIterator UI_SliderHotTextNumberAdapter::ChildEnd(UI_NodePtr parent) const
{
    Require(parent != nullptr);
    return parent->ChildEnd();
}

PointT<float> UI_SliderHotTextNumberAdapter::GetDefaultSize() const
{
    return kSliderHotTextNumberSize;
}

// Creation takes two steps: the object is made, then Init is called on it before anyone else sees
// it. The plain controls in this document are made without such a call.
UI_NodePtr UI_SliderHotTextNumberAdapter::CreateNode() const
{
    const auto control = MakeRef<UI_SliderHotTextNumber>(SliderDirection::X_POINTER_UP);
    control->Init();
    return control;
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_SliderTAdapter* GetUI_SliderTAdapter()
{
    static const UI_SliderTAdapter adapter(GetUI_InteractiveControlViewAdapter(), /*canCreateObject=*/false,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_ScrollBarAdapter* GetUI_ScrollBarAdapter()
{
    // The name is passed in because the class also serves as base for the two orientations, which
    // give their own names. This object is not meant to create nodes.
    static const UI_ScrollBarAdapter adapter(L"qelui::controls::UI_ScrollBar", GetUI_SliderTAdapter(),
                                             /*canCreateObject=*/false, /*canHaveChildren=*/false);
    return &adapter;
}

const UI_ScrollBarVerticalAdapter* GetUI_ScrollBarVerticalAdapter()
{
    // Its base is the shared scroll bar adapter, which supplies all the property methods; this
    // class adds the flag test, the default size and the upright bar.
    static const UI_ScrollBarVerticalAdapter adapter(GetUI_ScrollBarAdapter(), /*canCreateObject=*/true,
                                                     /*canHaveChildren=*/false);
    return &adapter;
}

const UI_ScrollBarHorizontalAdapter* GetUI_ScrollBarHorizontalAdapter()
{
    static const UI_ScrollBarHorizontalAdapter adapter(GetUI_ScrollBarAdapter(), /*canCreateObject=*/true,
                                                       /*canHaveChildren=*/false);
    return &adapter;
}

const UI_SliderAdapter* GetUI_SliderAdapter()
{
    static const UI_SliderAdapter adapter(GetUI_SliderTAdapter(), /*canCreateObject=*/true,
                                          /*canHaveChildren=*/false);
    return &adapter;
}

const UI_SliderHotTextNumberAdapter* GetUI_SliderHotTextNumberAdapter()
{
    // The base is the interactive control view and not UI_SliderTAdapter, since the control holds
    // a slider instead of being one. It is also the only adapter here built to have children,
    // which is why it overrides the child methods.
    static const UI_SliderHotTextNumberAdapter adapter(GetUI_InteractiveControlViewAdapter(),
                                                       /*canCreateObject=*/true, /*canHaveChildren=*/true);
    return &adapter;
}

// Runs each getter once so that all six adapters exist afterwards. Bases come first in this list,
// though each getter would fetch its own base anyway.
void RegisterSliderAdapters()
{
    GetUI_SliderTAdapter();
    GetUI_ScrollBarAdapter();
    GetUI_ScrollBarVerticalAdapter();
    GetUI_ScrollBarHorizontalAdapter();
    GetUI_SliderAdapter();
    GetUI_SliderHotTextNumberAdapter();
}

} // namespace qelui::ui
