#pragma once

#include <qelui/layout/geometry/Axis.h>
#include <qelui/layout/smart/ExtraSpaceAlgorithm.h>
#include <qelui/layout/smart/LayoutDecorator.h>

namespace qelui::layout {

/// Gives the nested decorators of one row or column equal shares of its extra room, in whole units. Hand the same
/// object to each of them, call AddRef once for each, and put a notifier from CreateNotifierLayout above them all.
/// Without sharers, and along the other axis, it acts as ExtraSpace_Pass.
class QELUI_API SharedExtraSpace : public ExtraSpace_Pass {
public:
    /// Counts one more sharer. This has nothing to do with the object's reference count.
    void AddRef() { ++mShareCount; }

    /// A decorator, as yet of the empty layout, that starts the sharing afresh whenever it is placed.
    LayoutDecoratorPtr CreateNotifierLayout();

protected:
    SharedExtraSpace() = default;

    /// Gives the own area its share of the gap, and the decorated object the rest for the sharers inside it.
    void Share(Axis axis, RectF& own, RectF& decorated);

private:
    void ResetAdjustCount() { mAdjustCount = 0; }

    std::uint32_t mShareCount = 0;
    std::uint32_t mAdjustCount = 0; ///< The sharers served in this pass.
};

/// For a row.
class QELUI_API SharedExtraSpace_Horizontal : public SharedExtraSpace {
public:
    void AdjustRectsHorizontally(RectF& own, RectF& decorated) override { Share(Axis::Horizontal, own, decorated); }
};

/// For a column.
class QELUI_API SharedExtraSpace_Vertical : public SharedExtraSpace {
public:
    void AdjustRectsVertically(RectF& own, RectF& decorated) override { Share(Axis::Vertical, own, decorated); }
};

} // namespace qelui::layout
