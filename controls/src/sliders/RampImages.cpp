/*
 * Computes the pixels of gradient images on demand. Convert asks the concrete image for a color at
 * each position from 0 to 1 along the ramp and hands it to the blitter, which encodes it in the
 * destination's byte order. Since a ramp changes along one axis only, each color is computed once
 * per row or column and the rest is copied.
 */
#include <qelui/controls/sliders/RampImages.h>

#include "RampColors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <stdexcept>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kFullCircle = 360;

/// Writes 8-bit pixels of one layout, one after another.
class BufferBlitter {
public:
    // The buffer must have room for all pixels written, as rows follow each other without padding.
    BufferBlitter(void* buffer, PixelLayout layout)
        : mNext(static_cast<std::uint8_t*>(buffer)), mFormat(GetFormat(layout))
    {}

    void Write(const ColorRGBA& color)
    {
        for (const Component component : std::span(mFormat.components).first(mFormat.bytes))
            *mNext++ = component ? SaturatingCast<std::uint8_t>(UINT8_MAX * color.*component) : 0;
    }

    /// Writes the last `pixels` pixels so many times more.
    void Repeat(std::size_t pixels, std::size_t times)
    {
        // The count is unsigned, so a caller passing a width or height less one must first rule
        // out 0, which would wrap to a huge number.
        const std::size_t bytes = pixels * mFormat.bytes;
        const std::uint8_t* const pattern = mNext - bytes;
        while (times-- != 0)
            mNext = std::copy_n(pattern, bytes, mNext);
    }

private:
    using Component = float ColorRGBA::*;

    struct Format {
        std::size_t bytes;
        std::array<Component, 4> components; ///< Null for a byte that is 0.
    };

    static Format GetFormat(PixelLayout layout)
    {
        constexpr Component r = &ColorRGBA::red, g = &ColorRGBA::green, b = &ColorRGBA::blue, a = &ColorRGBA::alpha;
        // By the number of the layout, which includes the two red-first ones that no surface has.
        constexpr Format kFormats[] = {
            {3, {r, g, b}},    {3, {b, g, r}},    {4, {r, g, b}},    {4, {b, g, r}},
            {4, {a, r, g, b}}, {4, {a, r, g, b}}, {4, {b, g, r, a}}, {4, {b, g, r, a}},
        };
        // A negative layout turns into a huge index, so this one comparison rejects it too.
        const auto index = static_cast<std::size_t>(layout);
        if (index >= std::size(kFormats))
            throw std::runtime_error("BufferBlitter: Unknown pixel layout");
        return kFormats[index];
    }

    std::uint8_t* mNext;
    Format mFormat;
};

float Vary(float component, float position)
{
    return component == kVaryingComponent ? position : component;
}

} // namespace

void RampImage::Convert(const ImageDestinationProfile& destination, void* pixels) const
{
    if (destination.GetDepth() != CHAR_BIT)
        return;
    BufferBlitter blitter(pixels, destination.GetPixelLayout());
    const Rect32& part = destination.GetSubregion();
    if (part.IsEmpty() || destination.GetBounds().IsEmpty())
        return;

    const RectF bounds(destination.GetBounds());
    // Positions are relative to the whole bounds, so an image converted in pieces joins up. With
    // bounds 200 wide and a part 100 wide at offset 50, start is 0.25, end is 0.75 and column 50
    // gets 0.5.
    const PointF offset = PointF(part.Origin()) - bounds.Origin();
    if (mVertical) {
        for (long row = 0; row < part.height; ++row) {
            blitter.Write(GetColorAt((offset.y + row) / bounds.height));
            blitter.Repeat(1, part.width - 1);
        }
    } else {
        const float start = offset.x / bounds.width;
        const float end = (offset.x + part.width) / bounds.width;
        for (long column = 0; column < part.width; ++column)
            blitter.Write(GetColorAt(start + float(column) / part.width * (end - start)));
        // The first row now holds every column's color; the rows below are copies of it.
        blitter.Repeat(part.width, part.height - 1);
    }
}

ColorRGBA GrayscaleRampImage::GetColorAt(float position) const
{
    const float gray = mReversed ? 1 - position : position;
    return {gray, gray, gray};
}

ColorRGBA RGBARampImage::GetColorAt(float position) const
{
    return {Vary(mRed, position), Vary(mGreen, position), Vary(mBlue, position), Vary(mAlpha, position)};
}

ColorRGBA CMYKRampImage::GetColorAt(float position) const
{
    return FromCMYK(Vary(mCyan, position), Vary(mMagenta, position), Vary(mYellow, position), Vary(mBlack, position));
}

ColorRGBA HSBRampImage::GetColorAt(float position) const
{
    // Only the whole part of a component is compared with the marker here, while Vary needs an
    // exact match. Position 0.5 gives a varying hue of 180 and a varying saturation of 50.
    const auto vary = [position](float component, float range) {
        return std::trunc(component) == kVaryingComponent ? range * position : component;
    };
    return FromHSBPercent(vary(mHue, kFullCircle), vary(mSaturation, kFullPercent), vary(mBrightness, kFullPercent));
}

} // namespace qelui::controls
