#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Api.h>

#include <cstddef>

namespace qelui::limner {

/// Converts `count` 32-bit pixels in place, between ARGB and either ARGBPremultiplied or BGRA.
template <PixelLayout From, PixelLayout To>
void inplace_swizzle(void* pixels, std::size_t count) = delete;

/// Multiplies each colour component by its alpha.
template <>
QELUI_API void inplace_swizzle<PixelLayout::ARGB, PixelLayout::ARGBPremultiplied>(void* pixels, std::size_t count);
/// A component above its alpha, which premultiplying never gives, stops at 255.
template <>
QELUI_API void inplace_swizzle<PixelLayout::ARGBPremultiplied, PixelLayout::ARGB>(void* pixels, std::size_t count);
/// Reverses the order of the four bytes of each pixel.
template <>
QELUI_API void inplace_swizzle<PixelLayout::ARGB, PixelLayout::BGRA>(void* pixels, std::size_t count);
/// Reverses the order of the four bytes of each pixel.
template <>
QELUI_API void inplace_swizzle<PixelLayout::BGRA, PixelLayout::ARGB>(void* pixels, std::size_t count);

} // namespace qelui::limner
