/*
 * Joins a slider, a hot text number and two extent labels in one control and keeps their values in
 * step. Init builds the children and must come before the setters that call RequireChildren. A
 * user's change in one child arrives in SliderChanged or HotTextChanged, which sets the other
 * child and forwards the message. On the logarithmic scale the slider holds a position from 0 to
 * 1, while the number keeps the real value and limits. UpdateSize places everything and needs a
 * draw supplier, so the first layout may have to wait for UI_NodeChanged.
 */
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>

#include <qelui/core/text/Numbers.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/window/InputState.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr std::pair<double, double> kFirstExtent{-100, 100};
constexpr double kFirstIncrement = 0.1;
constexpr double kSliderPage = 3;
constexpr double kSliderLine = 0.1;
constexpr std::pair<double, double> kLogarithmicExtent{0, 1};
/// The slider's first length; the layout gives it the room that is left.
constexpr float kFirstSliderLength = 12;
constexpr PointF kFirstLabelSize{30, 16};
constexpr PointF kFirstNumberSize{12, 16};
constexpr float kNumberHeight = 16;
// Leaves room on the left for the minimum label, whose first width is 30 as well.
constexpr PointF kHorizontalSliderLocation{30, 0};

/// A shorter slider hides with its labels.
constexpr float kShortestSlider = 20;
constexpr float kLabelGap = 6;
constexpr float kLabelMargin = 5;
constexpr float kNumberGap = 10;
/// The room between the slider's end and the number, beyond the maximum label: its gap and the number's.
constexpr float kNumberAfterLabel = kLabelGap + kNumberGap;
constexpr float kLabelTextOffset = 2;
constexpr float kMinLabelGapWhenRelative = 11;
/// Digits more than the widest number has, for the room of the hot text.
constexpr std::size_t kSpareDigits = 2;
constexpr float kMarkerWidth = 1;
constexpr float kPixelCentre = 0.5f;

/// A decade spread over 0 to 1: position p stands for (10^p - 1) / 9 of the range.
constexpr double kDecade = 10;

// The labels show whole numbers, whatever decimal places the number itself uses.
UTF16String FormatExtentValue(double value)
{
    return qelcore::utility::NumberToString(value, /*minWholeDigits=*/1, /*decimals=*/0);
}

/// The fraction of the range that a value lies at; none for an empty or unbounded range.
std::optional<double> FractionOf(double value, std::pair<double, double> range)
{
    const double width = range.second - range.first;
    // The negated test turns away NaN as well as empty and reversed ranges. For a usable one, 25
    // in -100 to 100 gives 0.625.
    if (!(width > 0) || !std::isfinite(width))
        return std::nullopt;
    return (value - range.first) / width;
}

UI_StaticTextPtr MakeExtentLabel(const PointF& location, double value, bool horizontal)
{
    const auto label = MakeRef<UI_StaticText>();
    label->UI_SetLocalRectF({location, kFirstLabelSize});
    label->SetValue(FormatExtentValue(value));
    if (horizontal)
        label->SetAlignment(ControlAlignment::End);
    label->SetTextTruncation(TextTruncation::None);
    label->UI_Show(true);
    return label;
}

} // namespace

UI_SliderHotTextNumber::UI_SliderHotTextNumber(SliderDirection direction)
    : mDirection(direction), mSliderLocation(IsHorizontalDirection(direction) ? kHorizontalSliderLocation : PointF())
{
    UI_SetNodeID("UI_SliderHotTextNumber");
    UI_WatchTransformChanges();
}

UI_SliderHotTextNumber::~UI_SliderHotTextNumber() = default;

// Runs once: a second call fails the check on mSlider. The children get their first values and
// rects before they are added, and the closing UpdateSize does nothing while there is no draw
// supplier.
void UI_SliderHotTextNumber::Init()
{
    Require(!mSlider);
    const KeepAlive alive(this);
    const bool horizontal = IsSliderHorizontal();

    mSlider = MakeRef<UI_Slider>(mDirection, /*hasBorder=*/false);
    mSlider->SetValue(0);
    mSlider->SetExtent(kFirstExtent);
    mSlider->SetPageSize(kSliderPage);
    mSlider->SetLineSize(kSliderLine);
    mSlider->SetWantsKeyboardFocus(true);
    mSlider->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mChildListeners, [this](UI_InteractiveControlChangedMessage* message) { SliderChanged(message); }));
    mSlider->UI_Show(true);
    // Records that the slider is wanted, not that it is visible. UpdateSize may hide a slider that
    // is too short, and this flag brings it back when there is room again.
    mSliderShown = true;

    mMinExtentLabel = MakeExtentLabel(mManualMinExtentLabelLocation, kFirstExtent.first, horizontal);
    mExtentLabelsShown = true;
    mMaxExtentLabel = MakeExtentLabel(mManualMaxExtentLabelLocation, kFirstExtent.second, horizontal);
    mMaxExtentLabelShown = true;
    const PointF sliderSize =
        horizontal ? PointF(kFirstSliderLength, mSliderThickness) : PointF(mSliderThickness, kFirstSliderLength);
    mSlider->UI_SetLocalRectF({mSliderLocation, sliderSize});

    mHotTextNumber = MakeRef<UI_HotTextNumber>();
    mHotTextNumber->UI_SetLocalRectF({mManualHotTextLocation, kFirstNumberSize});
    mHotTextNumber->SetValue(0);
    mHotTextNumber->SetMinValue(kFirstExtent.first);
    mHotTextNumber->SetMaxValue(kFirstExtent.second);
    mHotTextNumber->SetIncrement(kFirstIncrement);
    mHotTextNumber->SetDecimalPlaces(0);
    mHotTextNumber->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mChildListeners, [this](UI_InteractiveControlChangedMessage* message) { HotTextChanged(message); }));
    mHotTextNumber->SetWantsKeyboardFocus(true);
    mHotTextNumber->UI_Show(true);
    mHotTextVisibility = true;

    ChildPushBack(mMinExtentLabel);
    ChildPushBack(mMaxExtentLabel);
    ChildPushBack(mSlider);
    ChildPushBack(mHotTextNumber);
    UpdateSize(UI_GetLocalRectF());
}

void UI_SliderHotTextNumber::RequireChildren() const
{
    Require(mSlider && mHotTextNumber && mMinExtentLabel && mMaxExtentLabel);
}

// Value and range

double UI_SliderHotTextNumber::ToSliderPosition(double value) const
{
    // Uses the number's limits, since the slider's own extent is 0 to 1 on this scale. With limits
    // 0 and 100, the value 50 has fraction 0.5 and lands at log10(5.5), about 0.74, so low values
    // get more of the track.
    const std::optional<double> fraction = FractionOf(value, mHotTextNumber->GetExtent());
    if (!fraction)
        return 0;
    // A value outside the limits takes the nearer end.
    return std::log10(std::clamp(*fraction, 0.0, 1.0) * (kDecade - 1) + 1);
}

// The inverse of ToSliderPosition: with limits 0 and 100, position 0.5 gives about 24.
double UI_SliderHotTextNumber::FromSliderPosition(double position) const
{
    const auto [minimum, maximum] = mHotTextNumber->GetExtent();
    // Used here just to test the range; an empty or unbounded one has no positions to tell apart,
    // so its minimum is returned.
    if (!FractionOf(minimum, {minimum, maximum}))
        return minimum;
    return minimum + (maximum - minimum) * (std::pow(kDecade, position) - 1) / (kDecade - 1);
}

// Taken from the number, because the slider may hold a logarithmic position. Before Init it is 0.
double UI_SliderHotTextNumber::GetValue() const
{
    return mHotTextNumber ? mHotTextNumber->GetValue() : 0;
}

void UI_SliderHotTextNumber::SetValue(double value)
{
    RequireChildren();
    const KeepAlive alive(this);
    mSlider->SetValue(mLogarithmicScaler ? ToSliderPosition(value) : value);
    mHotTextNumber->SetValue(value);
}

std::pair<double, double> UI_SliderHotTextNumber::GetExtent() const
{
    return mSlider ? mSlider->GetExtent() : std::pair<double, double>();
}

void UI_SliderHotTextNumber::SetExtent(std::pair<double, double> extent)
{
    RequireChildren();
    const KeepAlive alive(this);
    // On the logarithmic scale the slider keeps 0 to 1, and the new limits go to the number and
    // the labels.
    mSlider->SetExtent(mLogarithmicScaler ? kLogarithmicExtent : extent);
    mHotTextNumber->SetMinValue(extent.first);
    mHotTextNumber->SetMaxValue(extent.second);
    mMinExtentLabel->SetValue(FormatExtentValue(extent.first));
    mMaxExtentLabel->SetValue(FormatExtentValue(extent.second));
}

void UI_SliderHotTextNumber::SetLogarithmicScaler(bool on)
{
    mLogarithmicScaler = on;
    if (!on)
        return;
    RequireChildren();
    const KeepAlive alive(this);
    // The extent is set first, so that the position stored next lies within it.
    mSlider->SetExtent(kLogarithmicExtent);
    // The slider's value was in the number's units; on the new scale it is the number's position.
    mSlider->SetValue(ToSliderPosition(mHotTextNumber->GetValue()));
}

// Keeping the two in step

bool UI_SliderHotTextNumber::IsNearSnapValue() const
{
    const std::pair<double, double> extent = mSlider->GetExtent();
    const std::optional<double> value = FractionOf(mSlider->GetValue(), extent);
    const std::optional<double> snap = FractionOf(mSnapToValue, extent);
    if (!value || !snap)
        return false;
    // The distance is measured along the slider's frame, not in value units. With an extent of 0
    // to 100, a length of 200, a snap value of 50 and a distance of 5, the value 48 lies at 96 and
    // snaps to 100, while 47 lies at 94 and does not. Exactly on the snap value the answer is
    // false, as there is nothing left to move.
    const RectF frame = mSlider->UI_GetLocalRectF(/*inParent=*/true);
    const float length = IsSliderHorizontal() ? frame.width : frame.height;
    const double at = static_cast<float>(*value) * length;
    const double snapAt = static_cast<float>(*snap) * length;
    return (snapAt > at && at > snapAt - mSnapDistance) || (at > snapAt && snapAt + mSnapDistance > at);
}

// Carries a user's slider change to the number. Snapping comes first, so that the number receives
// the snapped value, and holding Shift suspends it.
void UI_SliderHotTextNumber::SliderChanged(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    if (mSnappingEnabled && !utility::GetCurrentModKeys().Test(kShiftKey) && IsNearSnapValue())
        mSlider->SetValue(mSnapToValue);

    if (mLogarithmicScaler) {
        mHotTextNumber->SetValue(FromSliderPosition(mSlider->GetValue()));
    } else {
        double value = mSlider->GetValue();
        // On the number's grid; an increment of 0 has none.
        if (const double increment = mHotTextNumber->GetIncrement(); increment != 0) {
            // Rounds to the nearest multiple of the increment, with halves going up: for an
            // increment of 5, 12.4 becomes 10, 12.5 becomes 15 and -12.5 becomes -10.
            const double onGrid = std::floor(value / increment + 0.5) * increment;
            // Dividing by a tiny increment can overflow to infinity; the unrounded value then
            // stands.
            if (std::isfinite(onGrid))
                value = onGrid;
        }
        // Written back so that the thumb sits on the grid too and both children hold the same
        // value.
        mSlider->SetValue(value);
        mHotTextNumber->SetValue(value);
    }
    // Forwarded after both children are set, so a listener that calls GetValue sees the new value.
    ForwardInteractiveControlMessageFromChild(message);
}

// The number's value is taken as it is, without snapping or rounding. The two handlers rely on
// SetValue not counting as an interactive change; otherwise they would call each other.
void UI_SliderHotTextNumber::HotTextChanged(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    const double value = mHotTextNumber->GetValue();
    mSlider->SetValue(mLogarithmicScaler ? ToSliderPosition(value) : value);
    ForwardInteractiveControlMessageFromChild(message);
}

void UI_SliderHotTextNumber::GetSnapToValue(double& value, double& distance) const
{
    value = mSnapToValue;
    distance = mSnapDistance;
}

void UI_SliderHotTextNumber::SetSnapToValue(double value, double distance)
{
    mSnapToValue = value;
    mSnapDistance = distance;
}

// Settings of the layout

void UI_SliderHotTextNumber::Relayout()
{
    UpdateSize(UI_GetLocalRectF());
}

void UI_SliderHotTextNumber::SetDirection(SliderDirection direction)
{
    // An unchanged direction also keeps a slider location that was set by hand; a real change
    // resets it to the default below.
    if (direction == mDirection)
        return;
    RequireChildren();
    const KeepAlive alive(this);
    mDirection = direction;
    mSlider->SetDirection(direction);
    mSliderLocation = IsSliderHorizontal() ? kHorizontalSliderLocation : PointF();
    UI_Invalidate();
}

void UI_SliderHotTextNumber::SetSliderLocation(const PointF& location, bool relativeToMinLabel)
{
    mSliderLocation = location;
    // The label is measured now, once, so a later change of its text does not move the slider. In
    // a horizontal layout, location 0 and a text 22.3 wide give 23 + 11 = 34.
    if (relativeToMinLabel) {
        RequireChildren();
        if (IsSliderHorizontal())
            mSliderLocation.x += std::ceil(ComputeStaticTextWidth(mMinExtentLabel)) + kMinLabelGapWhenRelative;
        else
            mSliderLocation.y += mMinExtentLabel->UI_GetLocalRectF().height;
    }
    Relayout();
    UI_Invalidate();
}

void UI_SliderHotTextNumber::SetSliderThickness(float thickness)
{
    mSliderThickness = thickness;
    Relayout();
    UI_Invalidate();
}

void UI_SliderHotTextNumber::SetChainSliderWidthToAnotherSlider(UI_SliderHotTextNumberPtr master)
{
    // Shares ownership of the master. Its slider's size is read during this control's own layout
    // and acts as an upper limit on the length.
    mChainedMasterSlider = std::move(master);
    Relayout();
}

void UI_SliderHotTextNumber::SetManualHotTextLocation(const PointF& location)
{
    mManualHotTextLocation = location;
    Relayout();
    UI_Invalidate();
}

void UI_SliderHotTextNumber::GetManualExtentLabelsLocations(PointF& minimum, PointF& maximum) const
{
    minimum = mManualMinExtentLabelLocation;
    maximum = mManualMaxExtentLabelLocation;
}

void UI_SliderHotTextNumber::SetManualExtentLabelsLocations(const PointF& minimum, const PointF& maximum)
{
    mManualMinExtentLabelLocation = minimum;
    mManualMaxExtentLabelLocation = maximum;
    Relayout();
    UI_Invalidate();
}

void UI_SliderHotTextNumber::SetHotTextLabel(const UTF16String& label)
{
    // Before Init there is no number to take the label, and it is not remembered.
    if (!mHotTextNumber)
        return;
    mHotTextNumber->SetTextLabel(label.c_str());
    // Kept here as well, because ComputeHotTextWidth measures it together with the digits.
    mHotTextLabel = label;
}

void UI_SliderHotTextNumber::SetHotTextVisibility(bool visible)
{
    mHotTextVisibility = visible;
    if (mHotTextNumber)
        mHotTextNumber->UI_Show(visible);
}

void UI_SliderHotTextNumber::ShowExtentLabels(bool show)
{
    // Remembered for UpdateSize, which shows the labels again only while this flag and
    // mMaxExtentLabelShown are both set.
    mExtentLabelsShown = show;
    if (mMinExtentLabel && mMaxExtentLabel) {
        mMinExtentLabel->UI_Show(show);
        mMaxExtentLabel->UI_Show(show);
    }
}

int UI_SliderHotTextNumber::GetDecimalPlaces() const
{
    return mHotTextNumber ? mHotTextNumber->GetDecimalPlaces() : -1;
}

void UI_SliderHotTextNumber::SetDecimalPlaces(int count)
{
    if (!mHotTextNumber)
        return;
    mHotTextNumber->SetDecimalPlaces(count);
    // The decimals count towards the number's width, and through it towards the slider's length.
    Relayout();
}

// Layout

float UI_SliderHotTextNumber::ComputeHotTextWidth() const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || !mHotTextNumber)
        return 0;
    // The width comes from the maximum, not from the current value, so the layout does not shift
    // while the value changes. If the maximum takes three characters, five zeros and the label are
    // measured.
    const UTF16String widest =
        qelcore::utility::NumberToString(mHotTextNumber->GetMaxValue(), /*minWholeDigits=*/0,
                                         mHotTextNumber->GetDecimalPlaces(), NumberFormat::LeadingSpaces);
    const UTF16String text = UTF16String(widest.size() + kSpareDigits, L'0') + mHotTextLabel;
    const FontP font(supplier, GetFontName(kFontUI).c_str(), nullptr, mHotTextNumber->GetFontSize());
    return font->MeasureStringWidth(text.c_str());
}

float UI_SliderHotTextNumber::ComputeStaticTextWidth(const UI_StaticTextPtr& label) const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || !mHotTextNumber || !label)
        return 0;
    const FontP font(supplier, GetFontName(kFontUI).c_str(), nullptr, label->GetFontSize());
    return font->MeasureStringWidth(label->GetValue().c_str());
}

// Places the slider first, then the labels around it and the number last, since each depends on
// the rects before it. Runs again after size changes and layout settings, so it must work from any
// earlier state, including one where it had hidden children itself.
void UI_SliderHotTextNumber::UpdateSize(const RectF& bounds)
{
    // Without a supplier text widths come out as 0, and a layout made from them would be wrong.
    if (!UI_GetDrawSupplier())
        return;
    const KeepAlive alive(this);
    const bool horizontal = IsSliderHorizontal();
    const bool withSlider = mSlider && mSliderShown;
    const bool withNumber = mHotTextNumber && mHotTextVisibility;
    const bool withLabels = mMinExtentLabel && mMaxExtentLabel && mExtentLabelsShown && mMaxExtentLabelShown;
    // An earlier pass may have hidden these for lack of room, so all that is wanted is shown again
    // before the room is judged anew.
    if (withSlider)
        mSlider->UI_Show(true);
    if (withNumber)
        mHotTextNumber->UI_Show(true);
    if (withLabels) {
        mMinExtentLabel->UI_Show(true);
        mMaxExtentLabel->UI_Show(true);
    }
    const RectF local = UI_GetLocalRectF();
    const bool numberByHand = mAllowHotTextManualPlacement;
    const bool labelsByHand = mAllowExtentLabelsManualPlacement;

    const float hotWidth = std::ceil(ComputeHotTextWidth());
    const float minWidth = std::ceil(ComputeStaticTextWidth(mMinExtentLabel)) + kLabelMargin;
    const float maxWidth = std::ceil(ComputeStaticTextWidth(mMaxExtentLabel)) + mMaxExtentLabelPadding + kLabelMargin;
    // A hidden part counts with height 0.
    const float numberHeight = withNumber ? mHotTextNumber->UI_GetLocalRectF().height : 0;
    const float minHeight = withLabels ? mMinExtentLabel->UI_GetLocalRectF().height : 0;
    const float maxHeight = withLabels ? mMaxExtentLabel->UI_GetLocalRectF().height : 0;

    RectF slider;
    RectF track;
    bool centreNumber = false;
    if (withSlider) {
        const RectF master = mChainedMasterSlider && mChainedMasterSlider->mSlider
                                 ? mChainedMasterSlider->mSlider->UI_GetLocalRectF(/*inParent=*/true)
                                 : RectF();
        if (horizontal) {
            // What is left after the number, the maximum label and the gaps. With bounds of 300, a
            // number of 40, a slider at 30, a maximum label of 28 and no padding, the slider gets
            // 300 - 40 - 30 - 28 - 6 - 10 = 186. It ends at 216, the number starts at 216 + 28 +
            // 16 = 260 and ends at 300.
            float width = bounds.width - hotWidth - mSliderLocation.x;
            if (withLabels && !labelsByHand)
                width = width - maxWidth + mMaxExtentLabelPadding - kLabelGap - (withNumber ? kNumberGap : 0);
            // A master that has no slider yet counts as 0 wide, which hides this slider through
            // the test for the shortest length.
            if (mChainedMasterSlider)
                width = std::min(width, master.width);
            slider = {mSliderLocation, {std::max(width, 0.0f), mSliderThickness}};
        } else {
            // In a vertical layout the number sits below the slider and takes its height from it,
            // unless it is placed by hand.
            float height = bounds.height - (withNumber && !numberByHand ? numberHeight : 0) - mSliderLocation.y;
            if (mChainedMasterSlider)
                height = std::min(height, master.height);
            slider = {mSliderLocation, {mSliderThickness, std::max(height, 0.0f)}};
        }
        mSlider->UI_SetLocalRectF(slider);
        mSlider->UI_Show(true);
        // Read after the slider has its new rect, because the track is worked out from the
        // slider's current bounds.
        track = mSlider->GetSlideableDrawRect(UI_Slider::kHalfThumb);

        // Too short to be of use: slider and labels disappear and the number may take the middle.
        // The wish flags stay as they are, so a larger size restores everything.
        if ((horizontal ? slider.width : slider.height) < kShortestSlider) {
            mSlider->UI_Show(false);
            if (mMinExtentLabel && mMaxExtentLabel) {
                mMinExtentLabel->UI_Show(false);
                mMaxExtentLabel->UI_Show(false);
            }
            centreNumber = !numberByHand;
        }
        if (withLabels) {
            const float middle = track.y + track.height / 2;
            RectF minimum, maximum;
            if (horizontal) {
                // The minimum label ends one gap before the slider and the maximum label starts
                // one gap after it, both centred on the track's middle rather than on the whole
                // slider.
                minimum = {{slider.x - minWidth - kLabelGap, std::floor(middle - minHeight / 2) + kLabelTextOffset},
                           {minWidth, minHeight}};
                maximum = {{End(slider, layout::Axis::Horizontal) + kLabelGap,
                            std::floor(middle - maxHeight / 2) + kLabelTextOffset},
                           {maxWidth, maxHeight}};
            } else {
                // Vertical labels stand to the right of the slider, the minimum at its top and the
                // maximum at its bottom: a slider from 0 to 100 with a label height of 16 puts the
                // maximum at 84.
                minimum = {{End(slider, layout::Axis::Horizontal), slider.y}, {minWidth, minHeight}};
                maximum = {{End(slider, layout::Axis::Horizontal), End(slider, layout::Axis::Vertical) - maxHeight},
                           {maxWidth, maxHeight}};
            }
            // A manual placement replaces the locations; the measured sizes still apply.
            if (labelsByHand) {
                minimum = {mManualMinExtentLabelLocation, minimum.Size()};
                maximum = {mManualMaxExtentLabelLocation, maximum.Size()};
            }
            mMinExtentLabel->UI_SetLocalRectF(minimum);
            mMaxExtentLabel->UI_SetLocalRectF(maximum);
        }
    }

    if (!withNumber)
        return;
    RectF number;
    if (horizontal) {
        const float end = withSlider ? End(slider, layout::Axis::Horizontal) : 0;
        const float y = withSlider ? std::floor(track.y + track.height / 2 - numberHeight / 2) + kLabelTextOffset : 0;
        PointF at(end, y);
        // A manual location wins over everything. With automatic labels the number follows the
        // maximum label, or is centred when the slider was too short: 60 wide with a number of 40
        // starts at 10. In other cases it begins right at the slider's end.
        if (numberByHand)
            at = mManualHotTextLocation;
        else if (withLabels && !labelsByHand)
            at.x = centreNumber ? std::floor(local.width / 2 + local.x - hotWidth / 2)
                                : end + maxWidth + kNumberAfterLabel;
        number = {at, {hotWidth, numberHeight}};
    } else {
        // Centred under the slider, or at the origin when no slider is wanted.
        PointF at = withSlider ? PointF(std::floor(slider.width / 2 - hotWidth / 2 + slider.x),
                                        End(slider, layout::Axis::Vertical))
                               : PointF();
        if (centreNumber)
            at.y = std::floor(local.height / 2 + local.y - kNumberHeight / 2);
        if (numberByHand)
            at = mManualHotTextLocation;
        // Vertical layouts fix the height at 16, while horizontal ones keep the height the number
        // already has.
        number = {at, {hotWidth, kNumberHeight}};
    }
    mHotTextNumber->UI_SetLocalRectF(number);
    mHotTextNumber->UI_Show(true);
}

void UI_SliderHotTextNumber::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::UI_SizeChanged(bounds);
    // Follows the base class, so that the layout works on a node that has already taken its new
    // size.
    UpdateSize(bounds);
}

void UI_SliderHotTextNumber::UI_NodeChanged(NodeChange change)
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::UI_NodeChanged(change);
    // Earlier calls of UpdateSize returned at once for want of a supplier. The first node change
    // that finds one makes up for them, and the flag keeps this to a single time.
    if (!mInitialLayoutDone && UI_GetDrawSupplier()) {
        mInitialLayoutDone = true;
        Relayout();
    }
}

// Drawing

void UI_SliderHotTextNumber::UI_Draw(Limner* limner) const
{
    const ScSurfaceState state(limner->GetSurface());
    if (mSnappingEnabled && IsSliderHorizontal() && mSlider && mSlider->UI_IsShown()) {
        const RectF slider = mSlider->UI_GetLocalRectF(/*inParent=*/true);
        if (const std::optional<double> fraction = FractionOf(mSnapToValue, mSlider->GetExtent())) {
            // Measured over the slider's whole frame, as in IsNearSnapValue, so the mark stands
            // where snapping happens. A slider at 30, 200 wide, with fraction 0.5 gives 130.5, and
            // the 1 wide line fills one pixel column instead of straddling two.
            const float x = std::trunc(slider.x + static_cast<float>(*fraction) * slider.width) + kPixelCentre;
            const PathP marker(limner->GetSupplier());
            marker->MoveTo(PointF(x, slider.y));
            marker->LineTo(PointF(x, End(slider, layout::Axis::Vertical)));
            limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), GetColor(kColorRulerMark), kMarkerWidth),
                                             marker);
        }
    }
    // Drawn after the marker, so that whatever the base class draws lies over it.
    UI_InteractiveControlView::UI_Draw(limner);
}

} // namespace qelui::controls
