#pragma once

#include <qelui/layout/arrange/Alignment.h>
#include <qelui/layout/arrange/IArrangeable.h>
#include <qelui/layout/arrange/ISeparator.h>

namespace qelui::arrange::impl {

/// An inner node of an arrangement tree. When it rebuilds, it hands each combination of its children's alternatives to
/// BuildArrangements, where the kind of group turns it into alternatives of its own.
///
/// A subclass calls Invalidate when its children, spacing or margins change, and Rearrange when its alignment does.
class QELUI_API AbstractArrangeableGroup : public virtual IArrangeable {
public:
    /// `parent` is the group above this one in the tree, or null for a root.
    explicit AbstractArrangeableGroup(IArrangeable* parent = nullptr);

    bool VisitChildren(ConstVisitor visitor) const override = 0;
    bool VisitChildren(Visitor visitor) override = 0;

    /// @name Spacing
    /// The gap between the members of a row, and of a column.
    ///@{
    virtual float HorizontalSpacing() const { return 0; }
    virtual float VerticalSpacing() const { return 0; }
    ///@}

    /// @name Alignment
    /// How the content is aligned within the size that the group is given; left and top by default.
    ///@{
    virtual AlignmentHorizontal HorizontalAlignment() const { return AlignmentHorizontal::Left; }
    virtual AlignmentVertical VerticalAlignment() const { return AlignmentVertical::Top; }
    ///@}

    /// @name Separators
    /// Makes the separator for one gap, or none. The subclass owns it and disposes of it only in ClearSeparators.
    ///@{
    virtual ISeparator* BuildSeparator() { return nullptr; }
    virtual void ClearSeparators() {}
    ///@}

    /// @name Margins
    /// The room between the group's edges and its content, in the units of the layout; 0 by default.
    ///@{
    virtual float LeftMargin() const { return 0; }
    virtual float RightMargin() const { return 0; }
    virtual float TopMargin() const { return 0; }
    virtual float BottomMargin() const { return 0; }
    ///@}

    /// Told the top-left corner of the aligned content before the members are placed.
    virtual void Position(const PointF& origin) {}
    /// Told the size taken, without the margins, after the members are placed.
    virtual void SetDimensions(const PointF& size) {}

    /// Replaces the list of children until the next rebuild, without linking them to this group.
    void SetChildren(const std::vector<IArrangeable*>& children) { mChildren = children; }

    /// Replaces the separators by one new one for each gap. They are placed from the next rebuild on.
    void BuildSeparators();

    /// Changes whenever the separators are disposed of; an arrangement places only those of its own generation.
    unsigned SeparatorGeneration() const { return mSeparatorGeneration; }

    /// For two groups whose ClearSeparators disposes of the same separators: `predecessor` forgets its own and never
    /// makes or clears any again, and this group clears them at its next rebuild.
    void TakeOverSeparators(AbstractArrangeableGroup& predecessor);

protected:
    /// Adds to `set` the alternatives for one combination. `members` has an arrangement for each child that offers any;
    /// `separators` has an entry for each gap between all the children.
    virtual void BuildArrangements(ArrangementSet& set, const ArrangementList& members,
                                   const SeparatorList& separators) = 0;

    void RebuildSelf() override;
    ArrangementSet& ArrangementsSelf() override { return mArrangements; }

private:
    std::size_t GapCount() const { return mChildren.empty() ? 0 : mChildren.size() - 1; }
    void ForgetSeparators();
    void BuildAllCombinations();

    std::vector<IArrangeable*> mChildren;
    SeparatorList mSeparators;
    ArrangementSet mArrangements;
    unsigned mSeparatorGeneration = 0;
    bool mMakesSeparators = true;
    bool mInheritedSeparators = false;
};

} // namespace qelui::arrange::impl
