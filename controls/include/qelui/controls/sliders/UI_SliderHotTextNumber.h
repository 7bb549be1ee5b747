#pragma once

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/sliders/UI_Slider.h>

namespace qelui::controls {

class UI_SliderHotTextNumber;
using UI_SliderHotTextNumberPtr = boost::intrusive_ptr<UI_SliderHotTextNumber>;

/// One number, picked on a slider or scrubbed and typed as hot text beside it, with the ends of the range written at
/// the ends of the slider. It lays out its four children itself; a slider shorter than 20 pixels hides with its
/// labels, and the number stays.
///
/// The slider may run logarithmically over the number's range, and may catch at one value while Shift is up. The
/// children's interactive changes are sent as this control's own, and Finish is followed by the value-changed
/// message; GetValue tells the number. The setters send nothing.
///
///     const auto picker = MakeRef<UI_SliderHotTextNumber>(SliderDirection::X_POINTER_UP);
///     picker->Init();
///     picker->SetExtent({0, 100});
///     picker->SetValue(50);
class QELUI_API UI_SliderHotTextNumber : public UI_InteractiveControlView {
public:
    /// Makes no children: call Init right after.
    explicit UI_SliderHotTextNumber(SliderDirection direction);
    ~UI_SliderHotTextNumber() override;

    /// Makes the children, with the value 0 in the range -100 to 100, and lays them out once the control can measure.
    /// Once only. The operations that reach the children raise the contract error before it.
    void Init();

    // Value and range

    /// The number that the hot text holds; 0 before Init.
    double GetValue() const;
    /// Unrounded; in logarithmic mode the slider takes the value within the number's limits.
    void SetValue(double value);
    /// The slider's extent, which is 0 to 1 in logarithmic mode.
    std::pair<double, double> GetExtent() const;
    /// The number's limits and the labels; no new layout.
    void SetExtent(std::pair<double, double> extent);
    /// Whether the slider runs on a logarithmic scale; off at first.
    bool IsLogarithmicScalerSet() const { return mLogarithmicScaler; }
    /// On, the slider runs from 0 to 1 and shows the number on a logarithmic scale. Off, the slider keeps 0 to 1 until
    /// the next SetExtent.
    void SetLogarithmicScaler(bool on);

    // Snapping

    /// The value that a drag of the slider catches at, and from how many pixels along it.
    void GetSnapToValue(double& value, double& distance) const;
    /// Stores the value to catch at and the distance in pixels; EnableSnapping turns the catch on.
    void SetSnapToValue(double value, double distance);
    /// Also draws a mark at that value under a horizontal slider.
    bool IsSnappingEnabled() const { return mSnappingEnabled; }
    /// Takes effect at the next drag.
    void EnableSnapping(bool enable) { mSnappingEnabled = enable; }

    // Layout

    /// The slider's direction and where its pointer points.
    SliderDirection GetDirection() const { return mDirection; }
    /// Puts the slider back at its first place; no new layout.
    void SetDirection(SliderDirection direction);
    /// Whether the slider lies along x.
    bool IsSliderHorizontal() const { return IsHorizontalDirection(mDirection); }

    /// Where the slider lies, in the control's coordinates.
    PointF GetSliderLocation() const { return mSliderLocation; }
    /// @param relativeToMinLabel the slider begins after the minimum label
    void SetSliderLocation(const PointF& location, bool relativeToMinLabel);
    /// Across the slider's direction.
    float GetSliderThickness() const { return mSliderThickness; }
    /// Lays out again and repaints.
    void SetSliderThickness(float thickness);
    /// Limits this slider's length to that of another's; null for none.
    UI_SliderHotTextNumberPtr GetChainedMasterSlider() const { return mChainedMasterSlider; }
    /// Null removes the limit; lays out again.
    void SetChainSliderWidthToAnotherSlider(UI_SliderHotTextNumberPtr master);

    /// The places by hand count from the next layout on.
    bool GetAllowHotTextManualPlacement() const { return mAllowHotTextManualPlacement; }
    /// Takes effect at the next layout.
    void SetAllowHotTextManualPlacement(bool allow) { mAllowHotTextManualPlacement = allow; }
    /// Where the number goes when placed by hand; lays out again and repaints.
    void SetManualHotTextLocation(const PointF& location);
    /// Whether the range labels are placed by hand.
    bool GetAllowExtentLabelsManualPlacement() const { return mAllowExtentLabelsManualPlacement; }
    /// Takes effect at the next layout.
    void SetAllowExtentLabelsManualPlacement(bool allow) { mAllowExtentLabelsManualPlacement = allow; }
    /// Writes where the range labels go when placed by hand.
    void GetManualExtentLabelsLocations(PointF& minimum, PointF& maximum) const;
    /// Lays out again and repaints.
    void SetManualExtentLabelsLocations(const PointF& minimum, const PointF& maximum);
    /// Width that the maximum label gets besides its text, from the next layout on.
    float GetAppendedPaddingOfMaxExtentLabel() const { return mMaxExtentLabelPadding; }
    /// Takes effect at the next layout.
    void AppendPaddingToMaxExtentLabel(float padding) { mMaxExtentLabelPadding = padding; }

    // The number and the labels

    /// Written after the digits.
    UTF16String GetHotTextLabel() const { return mHotTextLabel; }
    /// Nothing before Init.
    void SetHotTextLabel(const UTF16String& label);
    /// Whether the number shows.
    bool GetHotTextVisibility() const { return mHotTextVisibility; }
    /// Shows or hides the number.
    void SetHotTextVisibility(bool visible);
    /// Whether the range labels show.
    bool AreExtentLabelsShown() const { return mExtentLabelsShown; }
    /// Shows or hides the range labels.
    void ShowExtentLabels(bool show);
    /// -1 before Init.
    int GetDecimalPlaces() const;
    /// Sets the number's decimals and lays out again; nothing before Init.
    void SetDecimalPlaces(int count);

    /// Null before Init.
    UI_SliderPtr GetSlider() const { return mSlider; }
    /// The number's hot text; null before Init.
    UI_HotTextNumberPtr GetHotTextNumber() const { return mHotTextNumber; }
    /// The label at the range's low end; null before Init.
    UI_StaticTextPtr GetMinExtentLabel() const { return mMinExtentLabel; }
    /// The label at the range's high end; null before Init.
    UI_StaticTextPtr GetMaxExtentLabel() const { return mMaxExtentLabel; }

    void UI_Draw(limner::Limner* limner) const override;

protected:
    /// Lays the children out in the rectangle, whose size counts; nothing while the control cannot measure.
    virtual void UpdateSize(const RectF& bounds);

    /// Follows the slider: catches at the snap value unless Shift is held, sets the number, and sends the step as the
    /// control's own.
    void SliderChanged(UI_InteractiveControlChangedMessage* message);
    /// Follows the number: moves the slider and sends the step as the control's own.
    void HotTextChanged(UI_InteractiveControlChangedMessage* message);
    /// Room for the widest number and the label; 0 while the control cannot measure.
    float ComputeHotTextWidth() const;
    /// The width of the label's text in the controls' font; 0 while the control cannot measure.
    float ComputeStaticTextWidth(const UI_StaticTextPtr& label) const;

    void UI_SizeChanged(const RectF& bounds) override;
    void UI_NodeChanged(NodeChange change) override;
    bool UI_DisplaysToolTipForChild(const UI_Node* descendant) const override { return true; }

private:
    /// Raises the contract error before Init.
    void RequireChildren() const;
    void Relayout();
    /// The slider's position of a number's value, and back; both 0 to 1.
    double ToSliderPosition(double value) const;
    double FromSliderPosition(double position) const;
    /// Whether the slider's value lies near the snap value, along its length.
    bool IsNearSnapValue() const;

    SliderDirection mDirection;
    UI_SliderPtr mSlider;
    UI_HotTextNumberPtr mHotTextNumber;
    UI_StaticTextPtr mMinExtentLabel;
    UI_StaticTextPtr mMaxExtentLabel;
    PointF mSliderLocation;
    float mSliderThickness = 13;
    PointF mManualHotTextLocation;
    PointF mManualMinExtentLabelLocation;
    PointF mManualMaxExtentLabelLocation;
    UTF16String mHotTextLabel;
    double mSnapToValue = 0;
    double mSnapDistance = 5;
    UI_SliderHotTextNumberPtr mChainedMasterSlider;
    float mMaxExtentLabelPadding = 0;
    HeldFunctions mChildListeners; ///< Bound to this control; the children may outlive it.
    bool mAllowHotTextManualPlacement = false;
    bool mAllowExtentLabelsManualPlacement = false;
    bool mSliderShown = false;
    bool mHotTextVisibility = false;
    bool mExtentLabelsShown = false;
    bool mMaxExtentLabelShown = false;
    bool mSnappingEnabled = false;
    bool mLogarithmicScaler = false;
    bool mInitialLayoutDone = false;
};

} // namespace qelui::controls
