#pragma once

#include "GdiPlusCalls.h"

#include <qelui/platform/win32/Handles.h>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>

namespace qelui::limner {

/// Where GDI+ lets a clip to a rectangle begin, as one thread has learnt it. The far edges of a rectangle clip are
/// taken outward, but a near edge off whole pixels lets its clip begin at the whole pixel below it or at the one after
/// it, by the edge's part of a pixel, in a way that no rule of GDI+ tells. A surface that knows the pixels of its own
/// clip to be one rectangle then takes a further clip's pixels from this, without asking GDI+ for its clip as a region,
/// which takes it ten or more microseconds under Wine. Its own job is that knowledge alone.
class QELUI_API ClipStarts {
public:
    /// Edges told, at most, each by its axis, part of a pixel and way of offsetting pixels; a table that holds this
    /// many lets every third go before it learns another.
    static constexpr std::size_t kMaxEdges = 1024;

    /// The first pixel that GDI+ lets through of a clip to a rectangle whose left or top edge lies at `edge` in device
    /// pixels; empty until a clip that GDI+ told showed it.
    std::optional<long> Find(bool vertical, float edge, Gdiplus::PixelOffsetMode pixelOffset) const;
    /// Learns those of the rectangle `edges` from `region`, GDI+'s clip of it within the pixels `within`: an edge
    /// that lies outside those pixels tells nothing, nor does a region of other than one rectangle.
    void Learn(const RectF& edges, const Rect32& within, HRGN region, Gdiplus::PixelOffsetMode pixelOffset);

    std::size_t GetEdgeCount() const { return mStarts.size(); }

private:
    struct EdgeKey {
        bool vertical = false;
        std::uint32_t fraction = 0; ///< The bits of the edge's part of a pixel.
        Gdiplus::PixelOffsetMode pixelOffset{};

        auto operator<=>(const EdgeKey&) const = default;
    };

    /// Whether a clip's rectangle begins at the pixel after the edge.
    std::map<EdgeKey, bool> mStarts;
};

} // namespace qelui::limner
