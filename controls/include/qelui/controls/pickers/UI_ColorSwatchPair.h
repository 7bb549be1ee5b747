#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/pickers/UI_Swatch.h>

namespace qelui::controls {

/// Two colours as two overlapping swatches, the first in front and the second behind it to the lower right, with a
/// small swap button and a small defaults button. The pair changes nothing by itself: the host listens to each of the
/// four parts and decides, typically exchanging the colours or setting both to the defaults that the pair keeps for
/// it. A part's message names that part, not the pair. The pair itself takes no input and draws nothing.
class QELUI_API UI_ColorSwatchPair : public UI_ControlView {
public:
    /// A pair with two swatches of unknown colour and no defaults.
    UI_ColorSwatchPair();
    ~UI_ColorSwatchPair() override;

    /// The front swatch's colour.
    limner::AbstractColorPtr GetFirstValue() const { return mFirstSwatch->GetValue(); }
    /// The back swatch's colour.
    limner::AbstractColorPtr GetSecondValue() const { return mSecondSwatch->GetValue(); }
    /// Each makes that swatch's value known and repaints only that swatch.
    void SetFirstValue(limner::AbstractColorPtr color) { mFirstSwatch->SetValue(std::move(color)); }
    /// See SetFirstValue.
    void SetSecondValue(limner::AbstractColorPtr color) { mSecondSwatch->SetValue(std::move(color)); }

    /// With inverted defaults, the first default is what was set as the second, and the other way round.
    limner::AbstractColorPtr GetDefaultFirstValue() const;
    /// See GetDefaultFirstValue.
    limner::AbstractColorPtr GetDefaultSecondValue() const;
    /// Neither repaints.
    void SetDefaultFirstValue(limner::AbstractColorPtr color) { mDefaultFirst = std::move(color); }
    /// See SetDefaultFirstValue.
    void SetDefaultSecondValue(limner::AbstractColorPtr color) { mDefaultSecond = std::move(color); }

    /// Whether the defaults are swapped; off at first.
    bool GetInvertDefaults() const { return mInvertDefaults; }
    /// Also turns the defaults button's picture round.
    void SetInvertDefaults(bool invert) { SetAndInvalidate(mInvertDefaults, invert); }
    /// Whether the pair uses the small layout; off at first.
    bool GetSmallMode() const { return mSmallMode; }
    /// The parts move at the next UI_SetLocalRectF.
    void SetSmallMode(bool small) { SetAndInvalidate(mSmallMode, small); }

    /// The front swatch's tool tip.
    void SetFirstTooltip(const UTF16String& text);
    /// The back swatch's tool tip.
    void SetSecondTooltip(const UTF16String& text);
    /// The swap button's tool tip.
    void SetSwapButtonTooltip(const UTF16String& text);
    /// The defaults button's tool tip.
    void SetDefaultsButtonTooltip(const UTF16String& text);

    /// A swatch sends UI_ControlChangedMessage when clicked, a button UI_ButtonChangedMessage.
    void NotifyFirstSwatchClick(ControlListener listener) { mFirstSwatch->NotifyWhenChanged(std::move(listener)); }
    /// See NotifyFirstSwatchClick.
    void NotifySecondSwatchClick(ControlListener listener) { mSecondSwatch->NotifyWhenChanged(std::move(listener)); }
    /// See NotifyFirstSwatchClick.
    void NotifySwapButtonClick(ControlListener listener) { mSwapButton->NotifyWhenChanged(std::move(listener)); }
    /// See NotifyFirstSwatchClick.
    void NotifyDefaultsButtonClick(ControlListener listener)
    {
        mDefaultsButton->NotifyWhenChanged(std::move(listener));
    }

    /// Places the parts for the present mode.
    void UI_SetLocalRectF(const RectF& frame) override;
    /// 45 x 45, or 35 x 50 in small mode.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

private:
    void GetSwapIcon(UI_PictureSupplyMessage* message) const;
    void GetDefaultsIcon(UI_PictureSupplyMessage* message) const;

    UI_SwatchPtr mFirstSwatch;
    UI_SwatchPtr mSecondSwatch;
    limner::AbstractColorPtr mDefaultFirst;
    limner::AbstractColorPtr mDefaultSecond;
    UI_PictureButtonPtr mSwapButton;
    UI_PictureButtonPtr mDefaultsButton;
    /// The buttons' picture functions, which end with the pair although the buttons may not.
    HeldFunctions mPictureFunctions;
    bool mInvertDefaults = false;
    bool mSmallMode = false;
};

using UI_ColorSwatchPairPtr = boost::intrusive_ptr<UI_ColorSwatchPair>;

} // namespace qelui::controls
