#pragma once

#include <qelui/layout/arrange/IArrangeable.h>

namespace qelui::arrange {

/// A leaf of an arrangement tree. A subclass gives the item's preferred size and places it.
///
/// Sizes, margins and expandability are read when the item rebuilds, so it calls Invalidate when they change; only
/// ExpandedWidth and ExpandedHeight are asked at every use. Sizes exclude the margins.
class QELUI_API Single : public virtual IArrangeable {
public:
    explicit Single(IArrangeable* parent = nullptr);

    virtual float MinWidth() const { return PreferredWidth(); }
    virtual float MinHeight() const { return PreferredHeight(); }

    /// What the item takes of the room that it is offered.
    virtual float ExpandedWidth(float offered) const { return HorizontallyExpandable() ? offered : PreferredWidth(); }
    virtual float ExpandedHeight(float offered) const { return VerticallyExpandable() ? offered : PreferredHeight(); }

    virtual bool HorizontallyExpandable() const { return false; }
    virtual bool VerticallyExpandable() const { return false; }

    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }

    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;

    /// Puts the item into `rect` and returns the size that it took.
    virtual PointF Place(const RectF& rect) = 0;

protected:
    void RebuildSelf() override;

private:
    impl::ArrangementSet& ArrangementsSelf() override { return mArrangements; }

    impl::ArrangementSet mArrangements;
};

} // namespace qelui::arrange
