#pragma once

#include <qelui/platform/Types.h>

#include <vector>

namespace qelui::arrange::impl {

/// One way of laying out an item or a group. Sizes include its margins unless said otherwise.
class QELUI_API IArrangement : public RefCountedObject {
public:
    /// Places every item inside `rect` and returns the size taken, without the margins.
    virtual PointF Arrange(const RectF& rect) = 0;

    /// @name Expandability
    /// Whether the arrangement takes all the room that it is offered along an axis.
    ///@{
    virtual bool HorizontallyExpandable() const = 0;
    virtual bool VerticallyExpandable() const = 0;
    ///@}

    /// @name Minimum size
    /// The least room that the arrangement can do with.
    ///@{
    virtual float MinWidth() const = 0;
    virtual float MinHeight() const = 0;
    PointF MinSize() const { return {MinWidth(), MinHeight()}; }
    ///@}

    /// @name Preferred size
    /// The size when every item takes its preferred size.
    ///@{
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight() const = 0;
    PointF PreferredSize() const { return {PreferredWidth(), PreferredHeight()}; }
    ///@}

    /// @name Expanded size
    /// What it takes of the room that it is offered.
    ///@{
    virtual float ExpandedWidth(float offered) const = 0;
    virtual float ExpandedHeight(float offered) const = 0;
    ///@}

    /// How badly it fails to fit `size`: by default the strips that stick out at the right and at the bottom.
    virtual float OverflowArea(const PointF& size) const;

    /// How much of `size` it leaves empty.
    virtual float WastedArea(const PointF& size);

    /// Completes an arrangement that has survived the building of its set.
    virtual void Prepare() {}

    /// It stands for its whole group: it applies the group's margins and tells the group where it went.
    virtual bool IsTopLevel() const { return true; }

    /// What the result of Arrange leaves out: left plus right, and top plus bottom.
    virtual PointF Margins() const { return {}; }
};

using IArrangementPtr = boost::intrusive_ptr<IArrangement>;
using ArrangementList = std::vector<IArrangementPtr>;

} // namespace qelui::arrange::impl
