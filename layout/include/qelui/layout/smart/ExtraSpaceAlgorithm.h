#pragma once

#include <qelui/platform/Types.h>

namespace qelui::layout {

/// Decides who gets the gap that is left between a decorator's own area and its decorated object.
class QELUI_API ExtraSpaceAlgorithm : public RefCountedObject {
public:
    /// @name Sharing the gap
    /// Move or grow the two rectangles, which meet along the axis, so that one of them takes the gap between them.
    ///@{
    virtual void AdjustRectsVertically(RectF& own, RectF& decorated) = 0;
    virtual void AdjustRectsHorizontally(RectF& own, RectF& decorated) = 0;
    ///@}
};

using ExtraSpaceAlgorithmPtr = boost::intrusive_ptr<ExtraSpaceAlgorithm>;

/// The decorated object gets it.
class QELUI_API ExtraSpace_Pass : public ExtraSpaceAlgorithm {
public:
    /// The one instance, which every decorator may share.
    static ExtraSpaceAlgorithmPtr GetSharedPtr();

    void AdjustRectsVertically(RectF& own, RectF& decorated) override;
    void AdjustRectsHorizontally(RectF& own, RectF& decorated) override;
};

/// The own area gets it.
class QELUI_API ExtraSpace_Keep : public ExtraSpaceAlgorithm {
public:
    /// The one instance, which every decorator may share.
    static ExtraSpaceAlgorithmPtr GetSharedPtr();

    void AdjustRectsVertically(RectF& own, RectF& decorated) override;
    void AdjustRectsHorizontally(RectF& own, RectF& decorated) override;
};

} // namespace qelui::layout
