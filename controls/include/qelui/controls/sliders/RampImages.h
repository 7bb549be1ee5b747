#pragma once

/// Gradients for a UI_ColorRamp. They keep no pixels, but compute those that are asked for, so they fit any size and
/// can be shared. A ramp runs from left to right or, if vertical, from top to bottom.

#include <qelui/drawing/color/AbstractVisual.h>

namespace qelui::controls {

/// As a component of a ramp's colour: the one that runs through its whole range along the ramp.
inline constexpr float kVaryingComponent = -1.0f;

/// The picture of a colour ramp, which it computes for the destination's colour profile whenever it is drawn.
class QELUI_API RampImage : public limner::UnManagedImage {
public:
    /// Writes nothing unless components have 8 bits. Alpha is never premultiplied. Raises std::runtime_error for an
    /// unknown pixel layout.
    void Convert(const limner::ImageDestinationProfile& destination, void* pixels) const override;

protected:
    /// A ramp along y when `vertical`, else along x.
    explicit RampImage(bool vertical) : mVertical(vertical) {}

    /// The position runs from 0 to 1.
    virtual limner::ColorRGBA GetColorAt(float position) const = 0;

private:
    bool mVertical;
};

/// From black to white, or the reverse.
class QELUI_API GrayscaleRampImage : public RampImage {
public:
    /// A ramp along y when `vertical`; `reversed` runs from white to black.
    GrayscaleRampImage(bool vertical, bool reversed) : RampImage(vertical), mReversed(reversed) {}

private:
    limner::ColorRGBA GetColorAt(float position) const override;

    bool mReversed;
};

/// Components run from 0 to 1.
class QELUI_API RGBARampImage : public RampImage {
public:
    /// A ramp of that colour; a component of kVaryingComponent runs along it.
    RGBARampImage(bool vertical, float red, float green, float blue, float alpha)
        : RampImage(vertical), mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha)
    {}

private:
    limner::ColorRGBA GetColorAt(float position) const override;

    float mRed, mGreen, mBlue, mAlpha;
};

/// Components run from 0 to 1.
class QELUI_API CMYKRampImage : public RampImage {
public:
    /// A ramp of that colour; a component of kVaryingComponent runs along it.
    CMYKRampImage(bool vertical, float cyan, float magenta, float yellow, float black)
        : RampImage(vertical), mCyan(cyan), mMagenta(magenta), mYellow(yellow), mBlack(black)
    {}

private:
    limner::ColorRGBA GetColorAt(float position) const override;

    float mCyan, mMagenta, mYellow, mBlack;
};

/// The hue is in degrees, saturation and brightness are in percent. Any component whose whole part is -1 varies.
class QELUI_API HSBRampImage : public RampImage {
public:
    /// A ramp of that colour; a component whose whole part is -1 runs along it.
    HSBRampImage(bool vertical, float hue, float saturation, float brightness)
        : RampImage(vertical), mHue(hue), mSaturation(saturation), mBrightness(brightness)
    {}

private:
    limner::ColorRGBA GetColorAt(float position) const override;

    float mHue, mSaturation, mBrightness;
};

} // namespace qelui::controls
