#pragma once

#include <qelui/layout/arrange/DynamicGroup.h>

namespace qelui::arrange {

/// Gives a DynamicGroup stored margins, spacings and alignments. They start at 0, left and top; a change shows at once.
template <class Base>
class DefaultGroup : public Base {
public:
    /// `parent` is passed on to Base.
    explicit DefaultGroup(IArrangeable* parent = nullptr) : Base(parent) {}

    float LeftMargin() const override { return mLeftMargin; }
    float RightMargin() const override { return mRightMargin; }
    float TopMargin() const override { return mTopMargin; }
    float BottomMargin() const override { return mBottomMargin; }
    float HorizontalSpacing() const override { return mHorizontalSpacing; }
    float VerticalSpacing() const override { return mVerticalSpacing; }
    AlignmentHorizontal HorizontalAlignment() const override { return mHorizontalAlignment; }
    AlignmentVertical VerticalAlignment() const override { return mVerticalAlignment; }

    /// @name Setters
    /// Store a margin, a spacing or an alignment: a new length invalidates the group, a new alignment rearranges it.
    ///@{
    void SetLeftMargin(float margin) { SetLength(mLeftMargin, margin); }
    void SetRightMargin(float margin) { SetLength(mRightMargin, margin); }
    void SetTopMargin(float margin) { SetLength(mTopMargin, margin); }
    void SetBottomMargin(float margin) { SetLength(mBottomMargin, margin); }
    void SetHorizontalSpacing(float spacing) { SetLength(mHorizontalSpacing, spacing); }
    void SetVerticalSpacing(float spacing) { SetLength(mVerticalSpacing, spacing); }
    void SetHorizontalAlignment(AlignmentHorizontal alignment) { SetAlignment(mHorizontalAlignment, alignment); }
    void SetVerticalAlignment(AlignmentVertical alignment) { SetAlignment(mVerticalAlignment, alignment); }
    ///@}

private:
    /// A length changes the sizes of the alternatives.
    void SetLength(float& field, float length)
    {
        if (field != length) {
            field = length;
            Base::Invalidate();
        }
    }

    /// An alignment only moves the items within the alternative already chosen.
    template <class Alignment>
    void SetAlignment(Alignment& field, Alignment alignment)
    {
        if (field != alignment) {
            field = alignment;
            Base::Rearrange();
        }
    }

    float mLeftMargin = 0;
    float mRightMargin = 0;
    float mTopMargin = 0;
    float mBottomMargin = 0;
    float mHorizontalSpacing = 0;
    float mVerticalSpacing = 0;
    AlignmentHorizontal mHorizontalAlignment = AlignmentHorizontal::Left;
    AlignmentVertical mVerticalAlignment = AlignmentVertical::Top;
};

} // namespace qelui::arrange
