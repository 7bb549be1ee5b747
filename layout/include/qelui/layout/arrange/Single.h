#pragma once

#include <qelui/layout/arrange/IArrangeable.h>

namespace qelui::arrange {

/// A leaf of an arrangement tree. A subclass gives the item's preferred size and places it.
///
/// Sizes, margins and expandability are read when the item rebuilds, so it calls Invalidate when they change; only
/// ExpandedWidth and ExpandedHeight are asked at every use. Sizes exclude the margins.
class QELUI_API Single : public virtual IArrangeable {
public:
    /// `parent` is the group that holds the item, or null.
    explicit Single(IArrangeable* parent = nullptr);

    /// @name Minimum size
    /// The least room that the item can do with; its preferred size by default.
    ///@{
    virtual float MinWidth() const { return PreferredWidth(); }
    virtual float MinHeight() const { return PreferredHeight(); }
    ///@}

    /// @name Expanded size
    /// What the item takes of the room that it is offered: all of it where it is expandable, else its preferred size.
    ///@{
    virtual float ExpandedWidth(float offered) const { return HorizontallyExpandable() ? offered : PreferredWidth(); }
    virtual float ExpandedHeight(float offered) const { return VerticallyExpandable() ? offered : PreferredHeight(); }
    ///@}

    /// @name Expandability
    /// Whether the item takes all the room that it is offered along an axis; false by default.
    ///@{
    virtual bool HorizontallyExpandable() const { return false; }
    virtual bool VerticallyExpandable() const { return false; }
    ///@}

    /// @name Margins
    /// The room to keep free around the item, in the units of the layout; 0 by default.
    ///@{
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    ///@}

    /// @name Preferred size
    /// The size that the item would like, without its margins.
    ///@{
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
    ///@}

    /// Puts the item into `rect` and returns the size that it took.
    virtual PointF Place(const RectF& rect) = 0;

protected:
    void RebuildSelf() override;

private:
    impl::ArrangementSet& ArrangementsSelf() override { return mArrangements; }

    impl::ArrangementSet mArrangements;
};

} // namespace qelui::arrange
