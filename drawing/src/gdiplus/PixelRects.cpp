/*
 * Keeps a pixel area as a bounded list of rectangles and turns it into a GDI region. Intersection
 * cuts the plane along the edges of the held and the given rectangles, tests one corner per cell,
 * and joins covered cells sideways, then downwards. A result without a value means that it gave
 * up, not that the area is empty.
 */
#include <qelui/drawing/gdiplus/PixelRects.h>

#include <algorithm>
#include <vector>

namespace qelui::limner {

namespace {

/// The edges of all the rectangles along one axis, in order, each once.
template <class Edges>
std::vector<long> GatherEdges(std::span<const Rect32> some, std::span<const Rect32> others, Edges edges)
{
    std::vector<long> all;
    all.reserve(2 * (some.size() + others.size()));
    for (const std::span<const Rect32> rects : {some, others}) {
        for (const Rect32& rect : rects) {
            const auto [first, last] = edges(rect);
            all.push_back(first);
            all.push_back(last);
        }
    }
    std::ranges::sort(all);
    all.erase(std::ranges::unique(all).begin(), all.end());
    return all;
}

} // namespace

PixelRects::PixelRects(const Rect32& rect)
{
    if (!rect.IsEmpty())
        mRects[mCount++] = rect;
}

std::optional<PixelRects> PixelRects::Intersection(std::span<const Rect32> rects, FillType fillType) const
{
    // One empty rectangle makes the whole call give up, while an empty list yields an empty
    // result.
    if (std::ranges::any_of(rects, &Rect32::IsEmpty))
        return std::nullopt;

    // Between neighbouring edges every cell lies wholly inside each rectangle or wholly outside it, so its corner
    // tells for all of it.
    const std::vector<long> xs = GatherEdges(Get(), rects, [](const Rect32& r) { return std::pair(r.x, r.Right()); });
    const std::vector<long> ys = GatherEdges(Get(), rects, [](const Rect32& r) { return std::pair(r.y, r.Bottom()); });
    const auto isInside = [&](const Point32& corner) {
        const auto covering = std::ranges::count_if(rects, [&](const Rect32& r) { return r.Contains(corner); });
        // Two overlapping rectangles cover a shared corner twice: 2 % 2 is 0, so Alternate leaves
        // it out, while any other fill type keeps it.
        const bool covered = fillType == FillType::Alternate ? covering % 2 == 1 : covering > 0;
        return covered && std::ranges::any_of(Get(), [&](const Rect32& r) { return r.Contains(corner); });
    };

    // Each band between two horizontal edges is cut into runs, and a run lengthens the rectangle that ends on the
    // band above with the same horizontal extent.
    PixelRects result;
    // Adding to the row, not subtracting from the unsigned size, keeps an empty edge list from
    // wrapping round.
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        for (std::size_t column = 0; column + 1 < xs.size();) {
            if (!isInside({xs[column], ys[row]})) {
                ++column;
                continue;
            }
            const std::size_t start = column;
            while (column + 1 < xs.size() && isInside({xs[column], ys[row]}))
                ++column;
            const Rect32 run = Rect32::FromEdges(xs[start], ys[row], xs[column], ys[row + 1]);
            const std::span<Rect32> made(result.mRects.data(), result.mCount);
            const auto above = std::ranges::find_if(
                made, [&](const Rect32& r) { return r.x == run.x && r.width == run.width && r.Bottom() == run.y; });
            // Runs from x 0 to 10 in bands 0 to 5 and 5 to 9 become one rectangle, 5 + 4 = 9 high.
            if (above != made.end()) {
                above->height += run.height;
                continue;
            }
            // Checked only after the merge, since lengthening a rectangle takes no new slot.
            if (result.mCount == kMaxCount)
                return std::nullopt;
            result.mRects[result.mCount++] = run;
        }
    }
    return result;
}

utility::UniqueRegion PixelRects::MakeRegion() const
{
    utility::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    for (const Rect32& rect : Get()) {
        if (!region)
            break;
        if (mCount == 1) {
            SetRectRgn(region.get(), rect.Left(), rect.Top(), rect.Right(), rect.Bottom());
            break;
        }
        const utility::UniqueRegion part(CreateRectRgn(rect.Left(), rect.Top(), rect.Right(), rect.Bottom()));
        // A failure drops the whole region and the next pass ends the loop, so the caller gets
        // null rather than part of the area.
        if (!part || CombineRgn(region.get(), region.get(), part.get(), RGN_OR) == ERROR)
            region.reset();
    }
    return region;
}

bool operator==(const PixelRects& a, const PixelRects& b)
{
    // Order and cutting count: the same area split differently compares unequal.
    return std::ranges::equal(a.Get(), b.Get());
}

} // namespace qelui::limner
