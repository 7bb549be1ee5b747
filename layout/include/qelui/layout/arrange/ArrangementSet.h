#pragma once

#include <qelui/layout/arrange/IArrangement.h>

namespace qelui::arrange::impl {

/// The alternatives of an item or a group, in the order of their arrival. No entry needs at least as much room as
/// another in both directions.
class QELUI_API ArrangementSet {
public:
    /// False if an entry needs less room in one direction and no more in the other, so that an arrangement of this
    /// minimum size need not be built.
    bool Admits(const PointF& minSize) const;

    /// Appends an admitted arrangement and drops the entries that need no less room than it. Ignores null.
    void AddArrangement(IArrangementPtr arrangement);

    /// Of the entries that fit, the one that wastes least, then the smaller, then the one nearer the golden ratio.
    /// If none fits, the one that overflows least. The earlier entry wins a tie; an empty set gives null.
    IArrangementPtr Choose(const PointF& size) const;

    /// Applies the choice for the rectangle's size and returns its result, or (0, 0).
    PointF Arrange(const RectF& rect) const;

    /// The minimum size of the entry whose preferred size is nearest the golden ratio, or (0, 0).
    PointF BestSize() const;

    /// Drops every entry.
    void Clear() { mEntries.clear(); }
    /// Calls Prepare on every entry.
    void PrepareAll();

    /// The entries, in the order of their arrival.
    const ArrangementList& Entries() const { return mEntries; }

private:
    ArrangementList mEntries;
};

} // namespace qelui::arrange::impl
