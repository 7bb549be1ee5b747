#pragma once

#include <qelui/controls/rulers/RulerBase.h>

namespace qelui::utility {

/// The styles of a linear ruler, as bits.
enum class LinearRulerStyle : unsigned long {
    /// Major steps from the ladder 1, 3, 6, 12 in place of 1, 2, 5, 10, for steps of 0.5 and more.
    ThirdsLadder = 1,
    /// A step of one unit or less becomes exactly one unit, numbered without decimals and without minor ticks.
    WholeUnits = 2,
};

using LinearRulerStyleFlags = Flags<unsigned long>;

/// A ruler whose pixels follow its values linearly. It takes its major step from a ladder of round values, the finest
/// at which neighbouring numbers do not collide, and subdivides each step with minor ticks.
class QELUI_API LinearRuler : public RulerBase {
public:
    LinearRuler() = default;

    /// The style bits; none at first.
    LinearRulerStyleFlags GetStyle() const { return mStyle; }
    /// Takes effect at the next Draw.
    void SetStyle(LinearRulerStyleFlags style) { mStyle = style; }

    /// Pixel 1 when the pixel range or the value range is empty. Far values stop at the ends of int.
    int GetPixelFromValue(double value) const override;
    /// Value 1 when the pixel range is empty.
    double GetValueFromPixel(int pixel) const override;

    /// Draws nothing into an empty rectangle, for an empty pixel range, or for a value range that is empty or not
    /// finite.
    void Draw(limner::Limner* limner, const Rect32& rect) override;

protected:
    /// Chooses the finest step at which the numbers, as wide as that of `labelValue`, leave room between them, with the
    /// first major value at or before value 1, the decimals of the numbers and the minor count. False when the ranges
    /// are empty or no step fits.
    bool GetSpacing(limner::Limner* limner, double labelValue, double& first, double& step, int& minorCount,
                    int& precision) const;

    /// Snaps a raw step (not negative) up to the ladder, with the decimals that it needs and its minor count.
    virtual void QuantizeStep(double& step, int& precision, int& minorCount) const;
    /// The span that minor ticks subdivide after a major value: the step itself.
    virtual double AdjustMinorStep(double step) const;
    /// The major value after `value`: value + step.
    virtual double GetNextValue(double value, double step) const;
    /// Whether a tick and a number of that value may be drawn: always here, since the mapping puts values off the
    /// range off the pixel range.
    virtual bool IsValueOnRuler(double value) const;

    /// Whether both ends of the value range are finite and apart.
    bool HasDrawableRange() const;

private:
    LinearRulerStyleFlags mStyle;
};

} // namespace qelui::utility
