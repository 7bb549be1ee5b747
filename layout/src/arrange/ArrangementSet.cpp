/*
 * Keeps the arrangements that no smaller one makes pointless, and picks one of them for a given
 * size. AddArrangement filters by minimum size, so Choose weighs only real trade-offs: by wasted
 * area among those that fit, by overflow among the others. An empty set gives a null choice and
 * default points.
 */
#include <qelui/layout/arrange/ArrangementSet.h>

#include "Measures.h"

namespace qelui::arrange::impl {
namespace {

constexpr float kGoldenRatio = 1.618034f;

// For 200 by 100 the distance is 2 - 1.618 = 0.382 and for 100 by 100 it is 0.618, so the first is
// closer.
bool IsCloserToGoldenRatio(const IArrangement& arrangement, const IArrangement& than)
{
    const auto distance = [](const PointF& size) { return std::abs(size.x / size.y - kGoldenRatio); };
    return distance(arrangement.PreferredSize()) < distance(than.PreferredSize());
}

/// An arrangement with its score for one size.
struct Candidate {
    Candidate(IArrangement& arrangement, const PointF& size)
        : arrangement(&arrangement),
          fits(NeedsNoMoreRoom(arrangement.MinSize(), size)),
          penalty(fits ? arrangement.WastedArea(size) : arrangement.OverflowArea(size))
    {}

    float MinimumArea() const { return arrangement->MinWidth() * arrangement->MinHeight(); }

    // Less wasted area wins between two that fit, then the smaller minimum area, then the better
    // preferred shape. Between two that do not fit only the overflow counts. A full tie answers
    // false, so Choose keeps the earlier entry.
    bool Beats(const Candidate& other) const
    {
        if (fits != other.fits)
            return fits;
        if (!fits || penalty != other.penalty)
            return penalty < other.penalty;
        if (MinimumArea() != other.MinimumArea())
            return MinimumArea() < other.MinimumArea();
        return IsCloserToGoldenRatio(*arrangement, *other.arrangement);
    }

    IArrangement* arrangement;
    // Must stay declared before `penalty`, whose initializer reads it.
    bool fits;
    float penalty;
};

} // namespace

bool ArrangementSet::Admits(const PointF& minSize) const
{
    return std::ranges::none_of(mEntries, [&](const IArrangementPtr& entry) {
        const PointF size = entry->MinSize();
        return NeedsNoMoreRoom(size, minSize) && size != minSize;
    });
}

void ArrangementSet::AddArrangement(IArrangementPtr arrangement)
{
    if (!arrangement)
        return;
    const PointF minSize = arrangement->MinSize();
    if (!Admits(minSize))
        return;
    // With 100 by 50 held, 120 by 50 is refused above, 80 by 60 joins it, and another 100 by 50 is
    // admitted and replaces it here.
    std::erase_if(mEntries, [&](const IArrangementPtr& entry) { return NeedsNoMoreRoom(minSize, entry->MinSize()); });
    mEntries.push_back(std::move(arrangement));
}

IArrangementPtr ArrangementSet::Choose(const PointF& size) const
{
    if (mEntries.size() <= 1)
        return mEntries.empty() ? nullptr : mEntries.front();

    Candidate best(*mEntries.front(), size);
    for (std::size_t i = 1; i < mEntries.size(); ++i)
        if (const Candidate candidate(*mEntries[i], size); candidate.Beats(best))
            best = candidate;
    return best.arrangement;
}

PointF ArrangementSet::Arrange(const RectF& rect) const
{
    const IArrangementPtr choice = Choose(rect.Size());
    return choice ? choice->Arrange(rect) : PointF();
}

PointF ArrangementSet::BestSize() const
{
    // The pick goes by preferred shape, but the answer is the minimum size.
    const IArrangement* best = nullptr;
    for (const IArrangementPtr& entry : mEntries)
        if (!best || IsCloserToGoldenRatio(*entry, *best))
            best = entry.get();
    return best ? best->MinSize() : PointF();
}

void ArrangementSet::PrepareAll()
{
    for (const IArrangementPtr& entry : mEntries)
        entry->Prepare();
}

} // namespace qelui::arrange::impl
