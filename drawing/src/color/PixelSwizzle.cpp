#include <qelui/drawing/color/PixelSwizzle.h>

#include <qelui/core/math/Math.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>

namespace qelui::limner {

namespace {

using Pixel = std::span<std::uint8_t, 4>;

constexpr std::uint8_t kOpaque = 255;

template <typename Conversion>
void ForEachPixel(void* pixels, std::size_t count, const Conversion& convert)
{
    for (auto* bytes = static_cast<std::uint8_t*>(pixels); count > 0; --count, bytes += Pixel::extent)
        convert(Pixel(bytes, Pixel::extent));
}

/// Replaces the colour components of an ARGB pixel by `apply(component, alpha from 0 to 1)`.
template <typename Operation>
void ApplyAlpha(Pixel pixel, const Operation& apply)
{
    const double alpha = pixel[0] / double{kOpaque};
    for (std::uint8_t& component : pixel.subspan<1>())
        component = qelcore::math::SaturatingCast<std::uint8_t>(apply(component, alpha));
}

} // namespace

template <>
void inplace_swizzle<PixelLayout::ARGB, PixelLayout::ARGBPremultiplied>(void* pixels, std::size_t count)
{
    ForEachPixel(pixels, count, [](Pixel pixel) {
        if (pixel[0] != kOpaque)
            ApplyAlpha(pixel, std::multiplies<double>());
    });
}

template <>
void inplace_swizzle<PixelLayout::ARGBPremultiplied, PixelLayout::ARGB>(void* pixels, std::size_t count)
{
    ForEachPixel(pixels, count, [](Pixel pixel) {
        if (pixel[0] != kOpaque && pixel[0] != 0)
            ApplyAlpha(pixel, std::divides<double>());
    });
}

template <>
void inplace_swizzle<PixelLayout::ARGB, PixelLayout::BGRA>(void* pixels, std::size_t count)
{
    ForEachPixel(pixels, count, [](Pixel pixel) { std::ranges::reverse(pixel); });
}

template <>
void inplace_swizzle<PixelLayout::BGRA, PixelLayout::ARGB>(void* pixels, std::size_t count)
{
    inplace_swizzle<PixelLayout::ARGB, PixelLayout::BGRA>(pixels, count);
}

} // namespace qelui::limner
