#pragma once

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/sliders/UI_ColorRamp.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/ui/placement/extents_t.h>

#include <boost/function.hpp>

#include <concepts>
#include <utility>

namespace qelui::controls {

/// Which part of a combination slider SetSnapToInt makes keep to whole numbers.
enum class SnapWidgetToInt : int {
    None = 0,
    Edit = 1,   ///< The number field.
    Slider = 2, ///< The slider.
    Both = 3,   ///< The slider, and the field's step becomes 1 (or 0 when snapping is turned off).
};

/// What a host configures on a combination slider without knowing its slider class. E, the kind of number field,
/// only gives each kind an interface of its own.
template <class E>
class UI_ComboBaseSliderInterfaceT {
public:
    /// The control itself, as a slider.
    virtual boost::intrusive_ptr<UI_Slider> GetSlider() = 0;
    /// Adds the number field right of the slider.
    virtual void ShowEditBox() = 0;

    // These reach the number field, and do nothing without one.

    /// The field's decimals.
    virtual void SetDecimalPlaces(int count) = 0;
    /// How many digits MeasureSize makes room for in the field.
    virtual void SetDigits(const int& digits) = 0;
    /// The labels under the left end, the right end and the middle of the slider; each is made with its first text.
    /// A text that is a localisation key shows its translation.
    virtual void SetLeftMiniLabelText(const UTF16String& text) = 0;
    /// See SetLeftMiniLabelText.
    virtual void SetRightMiniLabelText(const UTF16String& text) = 0;
    /// See SetLeftMiniLabelText.
    virtual void SetCenterMiniLabelText(const UTF16String& text) = 0;
    /// How the field writes its number.
    virtual void SetFormatFlags(NumberFormatFlags flags) = 0;
    /// The field's step.
    virtual void SetIncrement(double increment) = 0;
    /// Is called after each change of the disabled state; replaces the one before.
    virtual void NotifyStateChange(boost::function<void()> callback) = 0;
    /// The size of the field's text; 0 without a field.
    virtual float GetFontSize() const = 0;
    /// A change of unit that alters the field's value rescales the slider's extent by the same ratio.
    virtual void SetUnits(NumberEditUnit unit) = 0;
    /// The unit of the values that the field speaks.
    virtual void SetBaseUnits(NumberEditUnit unit) = 0;
    /// Whether the field's text carries the unit's name.
    virtual void SetShowUnits(bool show) = 0;
    /// The field's limits, in points, which may be wider than the slider's extent; that stays.
    virtual void SetEditBoxMinMax(double minimum, double maximum) = 0;
    /// Both 0 without a field.
    virtual void GetEditBoxMinMax(double& minimum, double& maximum) const = 0;
    /// The text after a hot-text number. A unit number edit has none and raises std::runtime_error.
    virtual void SetEditSuffix(const UTF16String& suffix) = 0;

protected:
    UI_ComboBaseSliderInterfaceT() = default;
    UI_ComboBaseSliderInterfaceT(const UI_ComboBaseSliderInterfaceT&) = default;
    UI_ComboBaseSliderInterfaceT& operator=(const UI_ComboBaseSliderInterfaceT&) = default;
    /// Not for deleting through: the control is a node, and goes with its last reference.
    ~UI_ComboBaseSliderInterfaceT() = default;
};

/// A slider with a number field beside it and up to three small labels under it. The control is the slider S
/// (UI_Slider or UI_ColorRamp); the number field E (UI_UnitNumberEdit or UI_HotTextUnitNumber) and the labels are its
/// children. The slider shows the value within its extent, the field shows it exactly, in its unit and within limits of
/// its own, and takes what the user types.
///
/// The band of the slider lies left of the field, with a gap of 5, and above the row of labels. A host sets the
/// control's height to that of the band, adds the field, sets texts and ranges, and then calls MeasureSize, before the
/// control is placed and drawn. The layout engine places it with `place`; a host that places it by hand gives it the
/// measured size, and the field and the labels take their places with the frame:
///
///     const auto slider = MakeRef<UI_ComboSliderT<0>>(SliderDirection::X_POINTER_UP);
///     slider->UI_SetLocalRectF({0, 0, 150, 14});
///     slider->ShowEditBox();
///     slider->SetExtent({0, 100});
///     slider->SetLeftMiniLabelText(L"0");
///     slider->SetRightMiniLabelText(L"100");
///     parent->ChildPushBack(slider);
///     tamix::extents_t extents;
///     slider->MeasureSize(extents, {});
///     slider->UI_SetLocalRectF({x, y, float(extents.horizontal().length), float(extents.vertical().length)});
///
/// A checked build writes a line to the debugger's output when a control that was never measured is drawn.
/// Listeners of the control hear its slider's gestures as a slider's, and an edit of the field as Begin, Continue for
/// each change, then Finish and the value-changed message, or Cancel; the field's own value-changed message follows
/// as another value-changed message. The setters send nothing of their own.
template <class S, class E>
class UI_ComboBaseSliderT : public S, public UI_ComboBaseSliderInterfaceT<E> {
public:
    using EPtr = boost::intrusive_ptr<E>;

    /// The gap between the band and the field.
    static constexpr int kEditGap = 5;
    /// The frame of a new field.
    static constexpr int kNewEditSize = 20;
    static constexpr float kDefaultMiniLabelFontSize = 10;
    static constexpr int kDefaultDigits = 6;

    /// Makes no child: the field comes with ShowEditBox, each label with its first text. (Templates, so that the
    /// instances of the library do not make the constructor of the other slider class.)
    template <std::same_as<SliderDirection> Direction>
        requires std::derived_from<S, UI_ColorRamp>
    explicit UI_ComboBaseSliderT(Direction direction) : S(direction)
    {}
    /// The same for a plain slider class: a slider without a border in `direction`.
    template <std::same_as<SliderDirection> Direction>
        requires(!std::derived_from<S, UI_ColorRamp>)
    explicit UI_ComboBaseSliderT(Direction direction) : S(direction, /*hasBorder=*/false)
    {}
    ~UI_ComboBaseSliderT() override;

    // The interface

    boost::intrusive_ptr<UI_Slider> GetSlider() override { return this; }
    /// Makes a new field each time; only the newest is placed, measured and followed.
    void ShowEditBox() override;
    void SetDecimalPlaces(int count) override;
    void SetDigits(const int& digits) override;
    void SetLeftMiniLabelText(const UTF16String& text) override { SetMiniLabelText(mLeftMiniLabel, text); }
    void SetRightMiniLabelText(const UTF16String& text) override { SetMiniLabelText(mRightMiniLabel, text); }
    void SetCenterMiniLabelText(const UTF16String& text) override { SetMiniLabelText(mCenterMiniLabel, text); }
    void SetFormatFlags(NumberFormatFlags flags) override;
    void SetIncrement(double increment) override;
    void NotifyStateChange(boost::function<void()> callback) override { mStateChangeCallback = std::move(callback); }
    float GetFontSize() const override;
    void SetUnits(NumberEditUnit unit) override;
    void SetBaseUnits(NumberEditUnit unit) override;
    void SetShowUnits(bool show) override;
    void SetEditBoxMinMax(double minimum, double maximum) override;
    void GetEditBoxMinMax(double& minimum, double& maximum) const override;
    void SetEditSuffix(const UTF16String& suffix) override;

    // More settings

    /// The size that labels made from now on get.
    float GetMiniLabelFontSize() const { return mMiniLabelFontSize; }
    /// Takes effect for labels made later.
    void SetMiniLabelFontSize(float size) { mMiniLabelFontSize = size; }
    /// The field's step; 0 without a field.
    double GetIncrement() const;
    /// Keeps the field, the slider or both to whole numbers, or lets them go; see SnapWidgetToInt.
    void SetSnapToInt(SnapWidgetToInt kind, bool snap);
    /// The field follows the custom unit; a change of value rescales the slider, as SetUnits does.
    void SetCustomUnit(CustomNumberEditUnit unit);
    /// Multiplies the slider's extent, and makes the page as wide as the new extent. The field's limits stay.
    void ScaleSliderExtents(double factor);

    /// Null before ShowEditBox.
    const EPtr& GetEditBox() const { return mEdit; }
    /// Null before their first text.
    const UI_StaticTextPtr& GetLeftMiniLabel() const { return mLeftMiniLabel; }
    /// Null before its first text.
    const UI_StaticTextPtr& GetRightMiniLabel() const { return mRightMiniLabel; }
    /// Null before its first text.
    const UI_StaticTextPtr& GetCenterMiniLabel() const { return mCenterMiniLabel; }

    // Layout

    /// The control's preferred size, which the host lays it out with; the node's own `measure` stays the slider's.
    /// The height that the control has at the call is taken as that of the band: call it before `place`. Measures
    /// `sampleText` (if not empty, else the suffix) plus the digits in zeros for the field's width, which only grows.
    /// Without a drawing supplier the field and the labels keep their sizes.
    void MeasureSize(tamix::extents_t& extents, const UTF16String& sampleText);
    /// Places the field at the top right and the labels in the row at the bottom, under the band. A frame set by hand
    /// places them the same way.
    void place(const tamix::place_data_t& placement) override;

    // Value

    /// The field's value when there is a field, else the slider's.
    double GetValue() const override;
    /// The slider takes the value within its extent, the field the value itself.
    void SetValue(double value) override;
    void SetValueUnknown() override;
    /// Also the field's limits.
    void SetExtent(std::pair<double, double> extent) override;

    /// The band, left of the field and centred in the room above the labels.
    RectF GetSlideableRect() const override;

    // Input: a click on a label acts on the slider; the field takes what lies in its frame, and Left, Right, Home and
    // End; the focus goes into the field.

    bool UI_HitTest(const PointF& point) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

    /// A colour ramp draws its children too, but for the thumb, whose picture it draws itself.
    void UI_Draw(limner::Limner* limner) const override;

    // The handlers that keep slider and field in step, which ShowEditBox installs.

    /// Follows the slider: gives the field the slider's value.
    void SliderChangeNotifier(UI_InteractiveControlChangedMessage* message);
    /// Follows the field's steps: gives the slider the field's value, and sends them as the control's own.
    void EditChangeNotifier(UI_InteractiveControlChangedMessage* message);
    /// Follows the field's value-changed message: sends one of the control's own.
    void EditValueChangeNotifier(UI_ControlChangedMessage* message);

protected:
    float GetMinThumbSize() const override { return this->GetThumbLengthIn(GetSlideableRect()); }
    void UI_DisabledStateChanged() override;
    /// A frame set by hand, not by `place`, places the field and the labels in it.
    void UI_SizeChanged(const RectF& bounds) override;
    /// In a checked build, tells the debugger's output once that the control is drawn before MeasureSize: its band
    /// then has no height and its labels stand below it.
    void NoteDrawnUnmeasured() const;

private:
    /// Places the field and the labels in the control's frame, which `placement` gives.
    void PlaceParts(const tamix::place_data_t& placement);
    /// The value within the slider's extent; the slider's own setter, which sends nothing.
    void SetSliderValue(double value);
    void SetMiniLabelText(UI_StaticTextPtr& label, const UTF16String& text);
    /// Runs a change of the field's unit, and rescales the slider when it alters the value.
    template <class Change>
    void ChangeUnits(Change change);
    /// The label's size in whole pixels, measured with a scratch surface of its supplier; none without one.
    std::optional<Point32> MeasureMiniLabel(const UI_StaticText& label,
                                            const limner::SupplierInterface* supplier) const;

    int mEditBoxWidth = 0;
    int mEditBoxHeight = 0;
    int mSliderHeight = 0;
    int mMiniLabelsWidth = 0;
    int mMiniLabelsHeight = 0;
    UI_StaticTextPtr mLeftMiniLabel;
    UI_StaticTextPtr mRightMiniLabel;
    UI_StaticTextPtr mCenterMiniLabel;
    float mMiniLabelFontSize = kDefaultMiniLabelFontSize;
    int mDigits = kDefaultDigits;
    EPtr mEdit;
    boost::function<void()> mStateChangeCallback;
    bool mInEditChange = false;
    UTF16String mEditSuffix;
    HeldFunctions mListeners; ///< Bound to this control; the field may outlive it.
    bool mMeasured = false;
    bool mPlacing = false;
    mutable bool mToldUnmeasured = false;
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ComboBaseSliderT<UI_Slider, UI_UnitNumberEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ComboBaseSliderT<UI_ColorRamp, UI_UnitNumberEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ComboBaseSliderT<UI_Slider, UI_HotTextUnitNumber>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_ComboBaseSliderT<UI_ColorRamp, UI_HotTextUnitNumber>);

/// A combination slider of kind `N`: 0 a plain slider, 1 a colour ramp, each with a unit number edit.
template <int N>
class UI_ComboSliderT;

/// A slider with a unit number edit, whose track keeps to the band, off the field and the labels.
template <>
class QELUI_API UI_ComboSliderT<0> : public UI_ComboBaseSliderT<UI_Slider, UI_UnitNumberEdit> {
public:
    /// The fraction of the thumb by which each end of the track is short, whatever SetSlideableDrawInsetPercent says.
    static constexpr float kTrackInset = 0.5f;

    /// A slider in `direction` with a unit number edit.
    explicit UI_ComboSliderT(SliderDirection direction) : UI_ComboBaseSliderT(direction) {}
    ~UI_ComboSliderT() override;

    void UI_Draw(limner::Limner* limner) const override;
};

/// A colour ramp with a unit number edit.
template <>
class QELUI_API UI_ComboSliderT<1> : public UI_ComboBaseSliderT<UI_ColorRamp, UI_UnitNumberEdit> {
public:
    /// A colour ramp in `direction` with a unit number edit.
    explicit UI_ComboSliderT(SliderDirection direction) : UI_ComboBaseSliderT(direction) {}
    ~UI_ComboSliderT() override;

    void UI_Draw(limner::Limner* limner) const override;
};

using UI_ComboSlider = UI_ComboSliderT<0>;
using UI_ComboColorRamp = UI_ComboSliderT<1>;
using UI_ComboSliderPtr = boost::intrusive_ptr<UI_ComboSlider>;
using UI_ComboColorRampPtr = boost::intrusive_ptr<UI_ComboColorRamp>;

} // namespace qelui::controls
