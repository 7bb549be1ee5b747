#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/helpers/FourEdgeTupleT.h>

namespace qelui::controls {

class DrawOutlineBoxParameters;

/// A frame around a group of controls, with a gap for a header: a label or a check box that is a child or a sibling.
///
///     box->SetInset(0, 7, 0, 0); // So that the frame runs through the middle of the header.
///     box->SetClipRectForHeaderView(header);
class QELUI_API UI_OutlineBox : public UI_ControlView {
public:
    /// A frame flush with the box's edges, without a gap, with square corners.
    UI_OutlineBox();

    /// Strokes the frame inside the record's rectangle by its insets, leaving out the gap.
    static void Draw(const DrawOutlineBoxParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// In pixels; 0 at first.
    float GetCornerRadius() const { return mCornerRadius; }
    /// Repaints when it changes.
    void SetCornerRadius(float radius) { SetAndInvalidate(mCornerRadius, radius); }

    /// The frame's distances from the edges. These do not repaint.
    void SetInset(float left, float top, float right, float bottom) { mInsets = {left, top, right, bottom}; }
    /// The same left and right, and the same top and bottom.
    void SetInset(float horizontal, float vertical) { SetInset(horizontal, vertical, horizontal, vertical); }
    /// The same on all four sides.
    void SetInset(float all) { SetInset(all, all); }

    /// The gap, in the box's own coordinates.
    const RectF& GetLocalClipRect() const { return mGap; }
    /// Repaints when it changes.
    void SetLocalClipRect(const RectF& gap) { SetAndInvalidate(mGap, gap); }
    /// The gap, in the parent's coordinates.
    RectF GetClipRect() const { return UI_GetSelfToParentMatrix().Map(mGap); }
    /// Converts to the box's coordinates and repaints when it changes.
    void SetClipRect(const RectF& gap) { SetLocalClipRect(UI_GetSelfToParentMatrix().Inverse().Map(gap)); }
    /// Puts the gap where the header is now. False, and nothing changes, unless it is a child or a sibling that
    /// overlaps the box.
    bool SetClipRectForHeaderView(ui::UI_SubViewPtr header);

    /// Mouse events that the box gets within this view's frame go to the view: for a header that lies beneath the box.
    void SetHeaderViewForMouseEvents(ui::UI_SubViewPtr header) { mHeader = std::move(header); }
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    friend class DrawOutlineBoxParameters;

    utils::FourEdgeTupleT<float> mInsets;
    RectF mGap;
    float mCornerRadius = 0;
    ui::UI_SubViewPtr mHeader;
};

using UI_OutlineBoxPtr = boost::intrusive_ptr<UI_OutlineBox>;

/// What UI_OutlineBox::Draw paints.
class QELUI_API DrawOutlineBoxParameters : public DrawParameters {
public:
    DrawOutlineBoxParameters() = default;
    /// The defaults for null.
    explicit DrawOutlineBoxParameters(const UI_OutlineBox* box);

    /// Square corners, no insets and no gap.
    void SetDefaults() { mLook = {}; }

    /// The frame's distance from the left edge.
    float GetLeftInset() const { return mLook.insets.left; }
    /// See GetLeftInset.
    void SetLeftInset(float inset) { mLook.insets.left = inset; }
    /// The frame's distance from the top edge.
    float GetTopInset() const { return mLook.insets.top; }
    /// See GetTopInset.
    void SetTopInset(float inset) { mLook.insets.top = inset; }
    /// The frame's distance from the right edge.
    float GetRightInset() const { return mLook.insets.right; }
    /// See GetRightInset.
    void SetRightInset(float inset) { mLook.insets.right = inset; }
    /// The frame's distance from the bottom edge.
    float GetBottomInset() const { return mLook.insets.bottom; }
    /// See GetBottomInset.
    void SetBottomInset(float inset) { mLook.insets.bottom = inset; }
    /// The gap in the frame.
    const RectF& GetClipRect() const { return mLook.gap; }
    /// In the rectangle's coordinates.
    void SetClipRect(const RectF& gap) { mLook.gap = gap; }
    /// The radius of the frame's corners.
    float GetCornerRadius() const { return mLook.cornerRadius; }
    /// See GetCornerRadius.
    void SetCornerRadius(float radius) { mLook.cornerRadius = radius; }

private:
    struct Look {
        utils::FourEdgeTupleT<float> insets;
        RectF gap;
        float cornerRadius = 0;
    };

    Look mLook;
};

} // namespace qelui::controls
