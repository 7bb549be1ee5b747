#include "RectUnion.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qelui::ui {
namespace {

struct Span {
    LONG left, right;
    friend bool operator==(const Span&, const Span&) = default;
};

/// How many rectangles cover each column of the row that a sweep down the rectangles has reached, and which columns
/// are covered, as bits. A sweep that worked on the rectangles themselves would visit every rectangle that crosses a
/// row at each row where one starts or ends, which for thousands of small invalidations over a window is millions of
/// visits; this visits a rectangle's columns as it starts and as it ends, and a row's words of bits. Columns lie in
/// blocks of a word; a rectangle that covers a block whole counts once for the block, so that a wide rectangle costs
/// its two ends and a count for each block between them.
class ColumnCover {
public:
    explicit ColumnCover(LONG width)
        : mWidth(static_cast<std::size_t>(width)),
          mCounts(mWidth),
          mWholeCounts((mWidth + kBlock - 1) / kBlock),
          mCovered(mWholeCounts.size())
    {}

    /// Adds `change` to the count of the columns from `left` up to `right`.
    void Add(LONG left, LONG right, int change)
    {
        const auto first = static_cast<std::size_t>(left), last = static_cast<std::size_t>(right);
        const std::size_t firstWhole = (first + kBlock - 1) / kBlock, lastWhole = last / kBlock;
        if (firstWhole >= lastWhole) {
            AddToColumns(first, last, change);
            return;
        }
        AddToColumns(first, firstWhole * kBlock, change);
        for (std::size_t block = firstWhole; block < lastWhole; ++block)
            mWholeCounts[block] += change;
        AddToColumns(lastWhole * kBlock, last, change);
    }

    /// The runs of covered columns, left to right.
    void GetSpans(std::vector<Span>& spans) const
    {
        spans.clear();
        std::size_t start = 0;
        bool inSpan = false;
        for (std::size_t block = 0; block < mCovered.size(); ++block) {
            const std::uint64_t covered = mWholeCounts[block] > 0 ? ~std::uint64_t{0} : mCovered[block];
            const std::size_t base = block * kBlock;
            // Each step finds the next column where covering changes.
            for (std::size_t at = 0; at < kBlock;) {
                const std::uint64_t ahead = (inSpan ? ~covered : covered) >> at;
                if (ahead == 0)
                    break;
                at += static_cast<std::size_t>(std::countr_zero(ahead));
                if (inSpan)
                    spans.push_back({static_cast<LONG>(start), static_cast<LONG>(std::min(base + at, mWidth))});
                else
                    start = base + at;
                inSpan = !inSpan;
            }
        }
        if (inSpan)
            spans.push_back({static_cast<LONG>(start), static_cast<LONG>(mWidth)});
    }

private:
    static constexpr std::size_t kBlock = 64;

    void AddToColumns(std::size_t first, std::size_t last, int change)
    {
        for (std::size_t column = first; column < last; ++column) {
            const int before = mCounts[column];
            const int after = before + change;
            mCounts[column] = after;
            mCovered[column / kBlock] ^= std::uint64_t{(before == 0) != (after == 0)} << (column % kBlock);
        }
    }

    std::size_t mWidth;
    std::vector<int> mCounts;
    std::vector<int> mWholeCounts;
    std::vector<std::uint64_t> mCovered;
};

/// The rectangles' indices by the row where each starts, or ends: the rectangles of row `y` are
/// `order[first[y]]` up to `order[first[y + 1]]`.
struct ByRow {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> order;
};

template <class RowOf>
ByRow SortByRow(const std::vector<RECT>& rects, LONG rows, RowOf rowOf)
{
    ByRow sorted{std::vector<std::uint32_t>(static_cast<std::size_t>(rows) + 2),
                 std::vector<std::uint32_t>(rects.size())};
    for (const RECT& rect : rects)
        ++sorted.first[rowOf(rect) + 1];
    std::partial_sum(sorted.first.begin(), sorted.first.end(), sorted.first.begin());
    std::vector<std::uint32_t> next(sorted.first);
    for (std::uint32_t index = 0; index < rects.size(); ++index)
        sorted.order[next[rowOf(rects[index])]++] = index;
    return sorted;
}

/// Up to this many rectangles, as most turns bring, their union is worked out from their own edges: the sweep below
/// spends on every row and column of the area, which for a handful of rectangles costs more than comparing each with
/// each.
constexpr std::size_t kMostRectsByEdges = 16;

/// Band's result for rectangles that all lie within the area and are none empty, from the rows where one starts or
/// ends and, for each row between two of them, the spans of the rectangles that cross it whole.
std::vector<RECT> BandByEdges(const std::vector<RECT>& rects)
{
    std::vector<LONG> edges;
    edges.reserve(2 * rects.size());
    for (const RECT& rect : rects) {
        edges.push_back(rect.top);
        edges.push_back(rect.bottom);
    }
    std::ranges::sort(edges);
    edges.erase(std::ranges::unique(edges).begin(), edges.end());

    std::vector<RECT> bands;
    std::vector<Span> spans, lastSpans;
    std::size_t lastRowStart = 0;
    LONG lastRowBottom = 0;
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const LONG top = edges[edge], bottom = edges[edge + 1];
        spans.clear();
        for (const RECT& rect : rects)
            if (rect.top <= top && rect.bottom >= bottom)
                spans.push_back({rect.left, rect.right});
        if (spans.empty())
            continue;
        // Spans that overlap or touch are one, as the columns that they cover are.
        std::ranges::sort(spans, {}, &Span::left);
        std::size_t kept = 1;
        for (std::size_t index = 1; index < spans.size(); ++index) {
            if (spans[index].left <= spans[kept - 1].right)
                spans[kept - 1].right = std::max(spans[kept - 1].right, spans[index].right);
            else
                spans[kept++] = spans[index];
        }
        spans.resize(kept);

        if (spans == lastSpans && lastRowBottom == top) {
            for (std::size_t index = lastRowStart; index < bands.size(); ++index)
                bands[index].bottom = bottom;
        } else {
            lastRowStart = bands.size();
            for (const Span& span : spans)
                bands.push_back({span.left, top, span.right, bottom});
            std::swap(lastSpans, spans);
        }
        lastRowBottom = bottom;
    }
    return bands;
}

/// The union within the area, as rows of rectangles, top to bottom and left to right within a row, each row as high as
/// the spans in it stay the same.
std::vector<RECT> Band(std::vector<RECT> rects, const RECT& area)
{
    for (RECT& rect : rects) {
        rect.left = std::max(rect.left, area.left);
        rect.top = std::max(rect.top, area.top);
        rect.right = std::min(rect.right, area.right);
        rect.bottom = std::min(rect.bottom, area.bottom);
    }
    std::erase_if(rects, [](const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; });
    if (rects.empty())
        return {};
    if (rects.size() <= kMostRectsByEdges)
        return BandByEdges(rects);

    // Rows and columns from the area's top left.
    const LONG rows = area.bottom - area.top;
    const ByRow starts = SortByRow(rects, rows, [&](const RECT& rect) { return rect.top - area.top; });
    const ByRow ends = SortByRow(rects, rows, [&](const RECT& rect) { return rect.bottom - area.top; });
    ColumnCover cover(area.right - area.left);

    std::vector<RECT> bands;
    std::vector<Span> spans, lastSpans;
    std::size_t lastRowStart = 0;
    LONG lastRowBottom = 0;
    LONG bandTop = 0;
    bool anyCovered = false;
    for (LONG row = 0; row <= rows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const bool starting = starts.first[at] != starts.first[at + 1], ending = ends.first[at] != ends.first[at + 1];
        if (!starting && !ending)
            continue;

        if (anyCovered)
            cover.GetSpans(spans);
        if (anyCovered && !spans.empty()) {
            const LONG top = area.top + bandTop, bottom = area.top + row;
            if (spans == lastSpans && lastRowBottom == top) {
                for (std::size_t index = lastRowStart; index < bands.size(); ++index)
                    bands[index].bottom = bottom;
            } else {
                lastRowStart = bands.size();
                for (const Span& span : spans)
                    bands.push_back({area.left + span.left, top, area.left + span.right, bottom});
                std::swap(lastSpans, spans);
            }
            lastRowBottom = bottom;
        }

        for (const auto& [sorted, change] : {std::pair(&ends, -1), std::pair(&starts, 1)}) {
            for (std::uint32_t index = sorted->first[at]; index < sorted->first[at + 1]; ++index) {
                const RECT& rect = rects[sorted->order[index]];
                cover.Add(rect.left - area.left, rect.right - area.left, change);
            }
        }
        bandTop = row;
        anyCovered = true;
    }
    return bands;
}

} // namespace

utility::UniqueRegion MakeRegionOfUnion(const std::vector<RECT>& rects, const RECT& area)
{
    const std::vector<RECT> bands = Band(rects, area);
    if (bands.empty())
        return utility::UniqueRegion(CreateRectRgn(0, 0, 0, 0));

    RECT bounds = bands.front();
    for (const RECT& band : bands) {
        bounds.left = std::min(bounds.left, band.left);
        bounds.right = std::max(bounds.right, band.right);
    }
    bounds.bottom = bands.back().bottom;

    const std::size_t rectBytes = bands.size() * sizeof(RECT);
    std::vector<std::byte> data(sizeof(RGNDATAHEADER) + rectBytes);
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(bands.size());
    header->nRgnSize = static_cast<DWORD>(rectBytes);
    header->rcBound = bounds;
    std::memcpy(data.data() + sizeof(RGNDATAHEADER), bands.data(), rectBytes);
    return utility::UniqueRegion(
        ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data())));
}

} // namespace qelui::ui
