#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>
#include <qelui/platform/win32/Handles.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace qelui::limner {

/// A few pixels of a device, as disjoint rectangles: those that a clip of rectangles on whole pixels lets through.
class QELUI_API PixelRects {
public:
    /// The most rectangles that a set holds. Sets that would take more are not made.
    static constexpr std::size_t kMaxCount = 8;

    /// No pixel.
    PixelRects() = default;
    /// The pixels of one rectangle; none for an empty one.
    explicit PixelRects(const Rect32& rect);

    /// The rectangles, in no particular order.
    std::span<const Rect32> Get() const { return {mRects.data(), mCount}; }

    /// Those of these pixels that a path of the rectangles covers by the fill type, each rectangle running the same
    /// way round, as AddRect adds them. Empty where the answer takes more than kMaxCount rectangles, or where one of
    /// the rectangles is empty, since it would then run the other way round.
    std::optional<PixelRects> Intersection(std::span<const Rect32> rects, FillType fillType) const;

    /// A region of GDI of these pixels; null where the system makes none.
    utility::UniqueRegion MakeRegion() const;

    friend bool operator==(const PixelRects& a, const PixelRects& b);

private:
    std::array<Rect32, kMaxCount> mRects{};
    std::size_t mCount = 0;
};

} // namespace qelui::limner
