#pragma once

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

/// How a sub-view follows the size of a parent that lays out its children. A bound edge keeps its distance from the
/// parent's right or bottom side; the others keep theirs from the left or top. Centring overrides the edges.
using LayoutBinding = Flags<unsigned char>;
inline constexpr LayoutBinding kBindLeftEdge{1};
inline constexpr LayoutBinding kBindTopEdge{2};
inline constexpr LayoutBinding kBindRightEdge{4};
inline constexpr LayoutBinding kBindBottomEdge{8};
inline constexpr LayoutBinding kBindCenterHorizontally{16};
inline constexpr LayoutBinding kBindCenterVertically{32};
inline constexpr LayoutBinding kBindMoveWithRight = kBindLeftEdge | kBindRightEdge;
inline constexpr LayoutBinding kBindMoveWithBottom = kBindTopEdge | kBindBottomEdge;
inline constexpr LayoutBinding kBindStretch = kBindRightEdge | kBindBottomEdge;

/// The node that every control and panel derives from: a frame in its parent and a transform, drawn into the native
/// window of an ancestor. A new sub-view is hidden and empty.
class QELUI_API UI_SubView : public UI_Node {
public:
    /// An empty sub-view at (0, 0), of size (0, 0), under the identity matrix.
    UI_SubView();
    ~UI_SubView() override;

    bool UI_IsSubView() const override;
    void UI_SetParent(UI_Container* parent) override;

    Rect32 UI_GetLocalRect(bool inParent = false) const override;
    RectF UI_GetLocalRectF(bool inParent = false) const override;
    void UI_SetLocalRect(const Rect32& frame) override;
    void UI_SetLocalRectF(const RectF& frame) override;
    ScaleMatrixF UI_GetSelfToParentMatrix() const override;
    qelcore::geom::ScaleMatrixT<double> UI_GetExactSelfToParentMatrix() const override;
    /// Sets the frame held exactly, for a view far down a long content, or taller or wider than a float holds to the
    /// pixel: the float frame is the nearest to it, and the view is drawn, marked for painting, hit and mapped to
    /// global coordinates from the exact origin, and hit within its exact size.
    void UI_SetExactLocalRect(const RectT<double>& frame);
    /// The frame as it was set, exactly, in the parent's coordinates.
    const RectT<double>& UI_GetExactFrame() const { return mExactFrame; }
    /// The frame's origin as it was set, exactly.
    PointT<double> UI_GetExactOrigin() const { return mExactFrame.TopLeft(); }
    /// Whether a point held exactly, in the view's coordinates, hits the view: UI_HitTest where a float holds the point
    /// and the view's size, else the exact bounds.
    bool UI_HitTestExactly(const PointT<double>& point) const;
    /// Whether the frame was set more exactly than its float holds it.
    bool UI_IsFrameBeyondFloat() const { return mFrameBeyondFloat; }
    /// Whether the matrix that places the children, as a scroll position far down a long content, is held more exactly
    /// than its float.
    bool UI_IsChildrenMatrixBeyondFloat() const;

    /// The matrix applies after the move to the frame's origin, so it scales that origin too.
    void UI_SetMatrix(const ScaleMatrixF& matrix);
    /// Sets the matrix of a view whose children's pixels the window has moved already (see UI_MoveChildPixels):
    /// nothing is marked for painting, and only the cached drawings of the view and its ancestors are dropped.
    void UI_SetMatrixOfMovedPixels(const ScaleMatrixF& matrix);
    /// The matrix that UI_SetMatrix set; the identity at first.
    virtual ScaleMatrixF UI_GetMatrix() const;
    /// The matrix held exactly, as a scroll position far down a long content is; by default the float one.
    virtual qelcore::geom::ScaleMatrixT<double> UI_GetExactMatrix() const;
    /// Whether the matrix places the sub-view children, as for scrolling and zooming, and not the view itself.
    void UI_SetMatrixOnlyForChildren(bool onlyForChildren) { mMatrixOnlyForChildren = onlyForChildren; }
    /// Whether the matrix places only the children; see UI_SetMatrixOnlyForChildren.
    bool UI_GetMatrixOnlyForChildren() const { return mMatrixOnlyForChildren; }

    /// Whether size changes move the children by their bindings. The view's first size is the base and moves nothing.
    virtual void UI_SetLayoutsChildren(bool layoutsChildren);
    /// Whether size changes move the children by their bindings; see UI_SetLayoutsChildren.
    bool UI_GetLayoutsChildren() const { return mLayoutsChildren; }
    /// @name Layout binding
    /// How this view moves and grows with its parent when the parent lays out its children.
    ///@{
    virtual void UI_SetLayoutBinding(LayoutBinding binding);
    LayoutBinding UI_GetLayoutBinding() const { return mLayoutBinding; }
    ///@}
    /// Options that layout views keep here; the sub-view only stores them.
    virtual void UI_SetSubViewLayoutFlags(Flags<unsigned char> flags);
    /// The options that UI_SetSubViewLayoutFlags stored.
    Flags<unsigned char> UI_GetSubViewLayoutFlags() const { return mSubViewLayoutFlags; }

    void UI_Show(bool show) override;
    /// A view without width or height does not count as shown.
    bool UI_IsShown() const override;
    /// Does nothing: only windows have an opacity.
    void UI_SetOpacity(float opacity) override;

    /// Always drops the view's own cached drawing; kInvalidateKeepCache is only passed on to the parent.
    void UI_Invalidate(const Rect32* rect = nullptr, InvalidateFlags flags = {}) override;
    void UI_UpdateNow(UpdateFlags flags = kUpdateAll) override;
    /// Passes the area on to the parent, cut to the view's bounds, unless a later sibling of the child that shows
    /// lies over it, or the view scales or lies off whole pixels in its parent.
    bool UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset) override;
    bool UI_SupportsLimner() const override;

    void UI_SetCapture() override;
    void UI_ReleaseCapture() override;
    bool UI_ReceivesEventsFromOS() const override;

    /// Shows or hides the mnemonic underlines of this view and of every control below it, breadth first.
    void UI_TurnMnemonicsOnOffForAllChildren(bool on);

protected:
    /// Moves and sizes each child by its binding, for a change of this view's size from `oldSize` to `newSize`.
    virtual void UI_LayoutChildren(PointF oldSize, PointF newSize);
    /// What UI_Show last set, whatever the size.
    bool UI_IsViewVisible() const { return mVisible; }
    /// Removes the timers that this view and its descendants run in their present window.
    void UI_RemoveSubViewTimers();

    void UI_HandleOSEvent(OS_Event* event) override;
    bool UI_DispatchEvent(OS_Event* event) override;
    void UI_SetKeyboardFocusWithOS() override;

private:
    RectF mFrame;
    /// The frame as it was set: the float frame holds its origin only to a pixel or two far down a long content, and
    /// its size only so along a content longer than 2^24 pixels.
    RectT<double> mExactFrame;
    ScaleMatrixF mMatrix;
    LayoutBinding mLayoutBinding;
    Flags<unsigned char> mSubViewLayoutFlags;
    bool mVisible = false;
    bool mLayoutsChildren = false;
    bool mSizeEstablished = false; ///< The view has had a size from which children can be moved.
    bool mMatrixOnlyForChildren = false;
    bool mFrameBeyondFloat = false; ///< See UI_IsFrameBeyondFloat.
};

} // namespace qelui::ui
