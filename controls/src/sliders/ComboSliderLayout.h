#pragma once

// The measuring, placement, geometry, input and drawing of the combination sliders, for the one source file that
// instantiates them.

#include <qelui/controls/sliders/UI_ComboSliderT.h>

#include <qelui/core/debug/Trace.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace qelui::controls::combo_slider {

/// The least height of the control above its label row.
constexpr int kLeastHeight = 20;
/// The field is measured with so many of these, more than it has digits.
constexpr wchar_t kSampleCharacter = L'0';
constexpr std::size_t kExtraSampleLength = 2;
/// More than a field takes, so that a digit count out of reason makes no giant sample.
constexpr std::size_t kLongestSample = UI_UnitNumberEdit::kMaximumCharacters;
constexpr float kSampleMargin = 6;
/// Where the band stands in the room above the labels.
constexpr float kBandCentring = 0.5f;

/// A label's recommended size in whole pixels.
inline Point32 GetLabelSize(const UI_StaticText& label, limner::Limner& limner)
{
    const PointF size = label.UI_GetRecommendedSize(&limner);
    return {CeilToInt(size.x), CeilToInt(size.y)};
}

/// Measures on a scratch surface of 1 x 1 pixel, made for the one call; nothing without a supplier or a surface.
template <class Measure>
bool MeasureOnScratchSurface(const limner::SupplierInterface* supplier, Measure measure)
{
    if (!supplier)
        return false;
    const limner::SurfaceP scratch(supplier, 1, 1, /*forScreen=*/true);
    if (!scratch)
        return false;
    limner::Limner limner(supplier, scratch.Get());
    measure(limner);
    return true;
}

} // namespace qelui::controls::combo_slider

namespace qelui::controls {

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::MeasureSize(tamix::extents_t& extents, const UTF16String& sampleText)
{
    const KeepAlive alive(this);
    mMeasured = true;
    mSliderHeight = CeilToInt(this->UI_GetLocalRectF().height);
    const limner::SupplierInterface* const supplier = this->UI_GetDrawSupplier();

    if (mEdit && mDigits != 0 && supplier) {
        const limner::FontP font(supplier, mEdit->GetFontName().c_str(), mEdit->GetFontStyleName().c_str(),
                                 mEdit->GetFontSize());
        if (font) {
            const long long length =
                static_cast<long long>(sampleText.empty() ? mEditSuffix.size() : sampleText.size()) + mDigits +
                static_cast<long long>(combo_slider::kExtraSampleLength);
            const UTF16String sample(
                static_cast<std::size_t>(std::clamp<long long>(length, 0, combo_slider::kLongestSample)),
                combo_slider::kSampleCharacter);
            mEditBoxWidth = std::max<int>(
                mEditBoxWidth, CeilToInt(font->MeasureStringWidth(sample.c_str()) + combo_slider::kSampleMargin));
        }
    }

    combo_slider::MeasureOnScratchSurface(supplier, [this](limner::Limner& limner) {
        mMiniLabelsWidth = mMiniLabelsHeight = 0;
        for (const UI_StaticTextPtr& label : {mLeftMiniLabel, mRightMiniLabel, mCenterMiniLabel}) {
            if (!label)
                continue;
            const Point32 size = combo_slider::GetLabelSize(*label, limner);
            mMiniLabelsWidth += size.x;
            mMiniLabelsHeight = std::max<int>(mMiniLabelsHeight, size.y);
        }
    });

    UI_Slider::measure(extents);
    std::int32_t& width = extents.horizontal().length;
    std::int32_t& height = extents.vertical().length;
    width = std::max(width, mMiniLabelsWidth);
    if (mEdit) {
        width += mEditBoxWidth + kEditGap;
        height = std::max(height, mEditBoxHeight);
    }
    height = std::max(height, combo_slider::kLeastHeight) + mMiniLabelsHeight;
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::place(const tamix::place_data_t& placement)
{
    const KeepAlive alive(this);
    {
        const ScValue placing(mPlacing, true);
        S::place(placement);
    }
    PlaceParts(placement);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    S::UI_SizeChanged(bounds);
    if (mPlacing)
        return;
    const Rect32 frame = this->UI_GetLocalRect(/*inParent=*/true);
    tamix::place_data_t placement;
    placement.horizontal().position = frame.x;
    placement.horizontal().length = frame.width;
    placement.vertical().position = frame.y;
    placement.vertical().length = frame.height;
    PlaceParts(placement);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::NoteDrawnUnmeasured() const
{
#ifndef NDEBUG
    if (mMeasured || std::exchange(mToldUnmeasured, true))
        return;
    qelcore::debug::DebugTrace("The combination slider " + this->UI_GetNodeID() +
                               " is drawn before MeasureSize: its band has no height and its labels are not placed.");
#endif
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::PlaceParts(const tamix::place_data_t& placement)
{
    if (const EPtr edit = mEdit) {
        tamix::place_data_t field = placement;
        field.horizontal().length = mEditBoxWidth;
        field.horizontal().position = CeilToInt(this->UI_GetLocalRectF().width - float(mEditBoxWidth));
        field.vertical().position = 0;
        field.vertical().length = std::max(placement.vertical().length - mMiniLabelsHeight, mEditBoxHeight);
        edit->place(field);
    }

    const int room = placement.horizontal().length - mEditBoxWidth - (mEdit ? kEditGap : 0);
    enum class Side { Left, Right, Centre };
    const std::pair<UI_StaticTextPtr, Side> labels[] = {
        {mLeftMiniLabel, Side::Left}, {mRightMiniLabel, Side::Right}, {mCenterMiniLabel, Side::Centre}};
    for (const auto& [label, side] : labels) {
        if (!label)
            continue;
        std::optional<Point32> size;
        combo_slider::MeasureOnScratchSurface(label->UI_GetDrawSupplier(), [&](limner::Limner& limner) {
            size = combo_slider::GetLabelSize(*label, limner);
        });
        if (!size)
            continue;
        tamix::place_data_t at;
        at.horizontal().length = size->x;
        at.vertical().length = size->y;
        at.vertical().position = placement.vertical().length - mMiniLabelsHeight;
        at.horizontal().position = side == Side::Left ? 0 : side == Side::Right ? room - size->x : (room - size->x) / 2;
        label->place(at);
    }
}

template <class S, class E>
RectF UI_ComboBaseSliderT<S, E>::GetSlideableRect() const
{
    RectF band = UI_Slider::GetSlideableRect();
    const int above = static_cast<int>(std::trunc(this->UI_GetLocalRectF().height)) - mMiniLabelsHeight;
    if (above > mSliderHeight)
        band.y += float(above - mSliderHeight) * combo_slider::kBandCentring;
    if (mEdit)
        band.width -= float(mEditBoxWidth + kEditGap);
    band.height = float(mSliderHeight);
    return band;
}

template <class S, class E>
bool UI_ComboBaseSliderT<S, E>::UI_HitTest(const PointF& point) const
{
    if (RectF(0, 0, GetSlideableRect().width, this->UI_GetLocalRectF().height).Contains(point))
        return true;
    return mEdit && mEdit->UI_GetLocalRectF(/*inParent=*/true).Contains(point);
}

template <class S, class E>
bool UI_ComboBaseSliderT<S, E>::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (target &&
        (target == mLeftMiniLabel.get() || target == mRightMiniLabel.get() || target == mCenterMiniLabel.get()))
        target = this;
    if (mEdit && mEdit->UI_GetLocalRectF(/*inParent=*/true).Contains(event.GetPosition()))
        return false;
    return UI_SliderT<double>::UI_DoMouseEvent(target, event);
}

template <class S, class E>
bool UI_ComboBaseSliderT<S, E>::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (this->IsDisabled())
        return false;
    if (const EPtr edit = mEdit; edit && event.IsActionKeyDown()) {
        for (const ui::Key caretKey : {ui::Key::Left, ui::Key::Right, ui::Key::Home, ui::Key::End})
            if (event.CompareCode(caretKey))
                return edit->UI_DoKeyboardEvent(target, event);
    }
    return UI_SliderT<double>::UI_DoKeyboardEvent(target, event);
}

template <class S, class E>
bool UI_ComboBaseSliderT<S, E>::UI_GainKeyboardFocus(ui::FocusChangeReason reason)
{
    if (reason == ui::FocusChangeReason::Lost || reason == ui::FocusChangeReason::Transferred || this->IsDisabled() ||
        !UI_ControlView::UI_WantsKeyboardFocus())
        return false;
    if (const EPtr edit = mEdit)
        return edit->UI_GainKeyboardFocus(reason);
    return UI_ControlView::UI_GainKeyboardFocus(reason);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::UI_Draw(limner::Limner* limner) const
{
    NoteDrawnUnmeasured();
    if constexpr (std::derived_from<S, UI_ColorRamp>) {
        // The ramp paints the thumb's picture itself, and no child.
        UI_ColorRamp::UI_Draw(limner);
        const ui::UI_Node* const thumb = this->GetSliderThumb();
        const KeepAlive alive(this);
        for (const ui::UI_NodePtr& child : ui::UI_NodeList(this->Children()))
            if (child.get() != thumb && child->UI_GetParentNode() == this)
                ui::UI_Node::UI_DispatchDrawToChild(child.get(), limner);
    } else {
        S::UI_Draw(limner);
    }
}

} // namespace qelui::controls
