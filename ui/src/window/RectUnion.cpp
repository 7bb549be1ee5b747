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

/// Joins the spans that overlap or touch; they come sorted by their left ends.
void Merge(std::vector<Span>& spans)
{
    std::size_t kept = 0;
    for (const Span& span : spans) {
        if (kept > 0 && span.left <= spans[kept - 1].right)
            spans[kept - 1].right = std::max(spans[kept - 1].right, span.right);
        else
            spans[kept++] = span;
    }
    spans.resize(kept);
}

/// The union as rows of rectangles, top to bottom and left to right within a row, each row as high as the spans in
/// it stay the same.
std::vector<RECT> Band(std::vector<RECT> rects)
{
    std::erase_if(rects, [](const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; });
    std::ranges::sort(rects, {}, &RECT::top);

    std::vector<LONG> edges;
    edges.reserve(2 * rects.size());
    for (const RECT& rect : rects) {
        edges.push_back(rect.top);
        edges.push_back(rect.bottom);
    }
    std::ranges::sort(edges);
    edges.erase(std::ranges::unique(edges).begin(), edges.end());

    std::vector<RECT> bands;
    std::vector<const RECT*> active; // Sorted by their left edges.
    std::vector<Span> spans, lastSpans;
    std::size_t lastRowStart = 0;
    LONG lastRowBottom = 0;
    auto next = rects.begin();
    for (std::size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const LONG top = edges[edge], bottom = edges[edge + 1];
        for (; next != rects.end() && next->top == top; ++next) {
            const auto place =
                std::ranges::upper_bound(active, next->left, {}, [](const RECT* rect) { return rect->left; });
            active.insert(place, &*next);
        }
        std::erase_if(active, [&](const RECT* rect) { return rect->bottom <= top; });
        spans.clear();
        for (const RECT* rect : active)
            spans.push_back({rect->left, rect->right});
        Merge(spans);
        if (spans.empty())
            continue;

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

} // namespace

utility::UniqueRegion MakeRegionOfUnion(const std::vector<RECT>& rects)
{
    const std::vector<RECT> bands = Band(rects);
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
