/*
 * Remembers whether a clip begins at the whole pixel below an edge or at the one after it, by the
 * edge's fraction of a pixel. Learn takes this from a region of one rectangle, and Find then
 * answers for edges of the same fraction at other whole positions.
 */
#include "ClipStarts.h"

#include "TableBounds.h"
#include "WholePixels.h"

#include <qelui/platform/win32/Conversions.h>

#include <bit>
#include <cmath>
#include <vector>

namespace qelui::limner {

std::optional<long> ClipStarts::Find(bool vertical, float edge, Gdiplus::PixelOffsetMode pixelOffset) const
{
    if (!IsWithinDeviceReach(edge))
        return std::nullopt;
    const float whole = std::floor(edge);
    // The fraction is matched by its bits: 10.25 learnt with a clip that began at 11 makes 37.25
    // answer 38, while an edge at 37.26 finds nothing.
    const auto found = mStarts.find({vertical, std::bit_cast<std::uint32_t>(edge - whole), pixelOffset});
    if (found == mStarts.end())
        return std::nullopt;
    return TruncateToInt(whole) + (found->second ? 1 : 0);
}

void ClipStarts::Learn(const RectF& edges, const Rect32& within, HRGN region, Gdiplus::PixelOffsetMode pixelOffset)
{
    const std::vector<Rect32> rects = utility::GetRegionData(region);
    if (rects.size() != 1)
        return;
    const Rect32& told = rects.front();
    const auto learn = [&](bool vertical, float edge, long start, long withinStart) {
        if (!IsWithinDeviceReach(edge))
            return;
        const float whole = std::floor(edge);
        const long after = start - TruncateToInt(whole);
        // Where both pixels that the edge may begin at lie at or before the pixels' own edge, the clip tells nothing.
        if (TruncateToInt(whole) + 1 <= withinStart || (after != 0 && after != 1))
            return;
        const EdgeKey key{vertical, std::bit_cast<std::uint32_t>(edge - whole), pixelOffset};
        // Only a new key needs room, as learning a known one again does not grow the table.
        if (mStarts.size() >= kMaxEdges && !mStarts.contains(key))
            DropEveryThird(mStarts);
        mStarts.insert_or_assign(key, after == 1);
    };
    learn(/*vertical=*/false, edges.x, told.x, within.x);
    learn(/*vertical=*/true, edges.y, told.y, within.y);
}

} // namespace qelui::limner
