#pragma once

#include <qelui/controls/rulers/LinearRuler.h>

namespace qelui::utility {

/// A ruler on which equal ratios take equal distances. Major ticks stand at a seed times whole powers of a multiplier
/// (by default every decade: 1, 10, 100 ...), minor ticks divide each major interval evenly (2, 3 ... 9 times the
/// major value in a decade), and the minor numbers show only where they leave the major ones room. A range too narrow
/// for that is drawn with the steps of the linear ruler, at logarithmic positions.
///
/// It draws positive ranges only: a range that reaches 0 or below, or is not finite, draws nothing.
class QELUI_API LogRuler : public LinearRuler {
public:
    LogRuler() = default;

    /// The ratio between neighbouring major ticks. A step that is not greater than 1, or not finite, is stored as 2.
    void SetLogStep(double step);
    /// 10 at first.
    double GetLogStep() const { return mLogStep; }

    /// A value on the sequence of major ticks; Draw replaces it by the equivalent one at the start of the range.
    /// A seed that is not positive and finite is ignored.
    void SetLogSeed(double seed);
    /// The seed as set; 1 at first.
    double GetLogSeed() const { return mLogSeed; }

    /// Through the logarithmic range of the last Draw; before the first, every value gives the pixel of 0.
    int GetPixelFromValue(double value) const override;
    double GetValueFromPixel(int pixel) const override;

    void Draw(limner::Limner* limner, const Rect32& rect) override;

protected:
    /// Decimals for the number of a tick.
    int AutoPrecision(double value) const;
    /// Moves the seed to the start of the logarithmic range (to its end for a reversed range) and returns into how
    /// many parts minor ticks divide a major interval.
    int GetMinorTickCount(bool reversed);
    /// Chooses the multiplier between major ticks, the smallest power of the log step at which the numbers leave
    /// room, and sets the linear fallback when the first minor interval would take too much of the ruler. False
    /// when nothing fits.
    virtual bool GetLogSpacing(limner::Limner* limner, double& multiplier, int& minorCount);

    /// Whether the value lies within the logarithmic range, give or take a rounding error.
    bool IsValueOnRuler(double value) const override;

private:
    /// Whether a walk of the major values in steps of the multiplier has passed the far end.
    bool IsWalkDone(double value, double multiplier) const;

    double mLogStep = 10.0;
    double mLogSeed = 1.0;
    double mLogMinimum = 0.0;
    double mLogMaximum = 0.0;
    bool mLinearFallback = false;
};

} // namespace qelui::utility
