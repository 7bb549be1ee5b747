#pragma once

#include <qelui/controls/rulers/RulerBase.h>
#include <qelui/core/utility/Translators.h>

namespace qelui::utility {

/// The styles of a decibel ruler, as bits.
enum class DecibelRulerStyle : unsigned long {
    /// The values are fader positions, which the translator turns into decibels; else they are amplitudes.
    Fader = 1,
};

using DecibelRulerStyleFlags = Flags<unsigned long>;
using FaderTranslatorPtr = boost::intrusive_ptr<qelcore::utility::FaderTranslator<double>>;

/// A ruler that labels a linear axis in decibels: its values are amplitudes (1 is 0 dB) or, in fader style, fader
/// positions. It walks the decibel scale in steps that grow finer where the scale is stretched, keeps the labels that
/// leave room to their neighbours, and labels silence, the value 0, with minus infinity. An axis that reaches past 0
/// on both sides shows each label twice, mirrored about the pixel of 0.
class QELUI_API DecibelRuler : public RulerBase {
public:
    /// A translator whose 0 dB lies at three quarters of the travel, over a range of 15 dB.
    DecibelRuler();

    /// The style bits; none at first.
    DecibelRulerStyleFlags GetStyle() const { return mStyle; }
    /// Takes effect at the next Draw.
    void SetStyle(DecibelRulerStyleFlags style) { mStyle = style; }

    /// Shared with whoever else holds it. Without one the fader style draws as the plain one.
    FaderTranslatorPtr GetTranslator() const { return mTranslator; }
    /// Null draws the fader style as the plain one.
    void SetTranslator(FaderTranslatorPtr translator) { mTranslator = std::move(translator); }

    /// The same linear mapping as that of the linear ruler.
    int GetPixelFromValue(double value) const override;
    double GetValueFromPixel(int pixel) const override;

    /// Draws nothing into an empty rectangle, for an empty pixel range, or for a value range that is empty or not
    /// finite.
    void Draw(limner::Limner* limner, const Rect32& rect) override;

protected:
    /// The number with so many decimals, never abbreviated.
    void GetRulerNumber(UTF16String& out, double value, int precision) const override;

private:
    /// Whether the values are fader positions that a translator converts.
    bool IsFader() const { return mStyle.Test(DecibelRulerStyle::Fader) && mTranslator; }
    /// The axis value of a decibel value.
    double ToValue(double decibels) const;

    DecibelRulerStyleFlags mStyle;
    FaderTranslatorPtr mTranslator;
};

} // namespace qelui::utility
