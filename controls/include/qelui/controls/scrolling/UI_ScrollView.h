#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/window/UI_SuspendToolTips.h>

#include <optional>

namespace qelui::controls {

/// How many lines a wheel notch scrolls, as the system says: -1 for a page, nothing when the system cannot tell.
using WheelScrollLinesQuery = std::optional<int> (*)();
/// Replaces the question to the system, and answers the earlier one; null restores the system's.
QELUI_API WheelScrollLinesQuery SetWheelScrollLinesQuery(WheelScrollLinesQuery query);

/// The view whose matrix scales and moves the content of a scroll view. Its own rectangle is the viewable area; it
/// clips its children to it.
class QELUI_API UI_ScrollTransformView : public ui::UI_SubView {
public:
    /// An empty area that clips its children.
    UI_ScrollTransformView();
    ~UI_ScrollTransformView() override;

    void UI_Draw(limner::Limner* limner) const override;
    /// The matrix with the scroll position as the scroll view holds it, exactly.
    qelcore::geom::ScaleMatrixT<double> UI_GetExactMatrix() const override;

    /// The surface's transform while this view draws its children, in this view's own coordinates, where the first
    /// pixel in view lies at the origin however far the content is scrolled; empty while it does not draw them.
    const std::optional<MatrixF>& GetChildrenDrawTransform() const { return mChildrenDrawTransform; }

private:
    mutable std::optional<MatrixF> mChildrenDrawTransform;
};

/// Shows a part of a content view, with a horizontal and a vertical bar in step with what is shown. The bars count
/// in units of the viewable area, that is content units times the scale; their extent is the content's size and their
/// value range the part in view. Scrolls by the bars, the wheel, a middle-button pan and, when turned on, coasts
/// after a fling.
///
/// Children, in this order: the transform view that holds the content view, the horizontal bar, the vertical bar, and
/// the inline views once set. The user's scrolling is sent as the view's own interactive change.
///
///     const auto scroller = MakeRef<UI_ScrollView>(UI_ScrollView::Flags(), content);
///     scroller->SetContentRectF({0, 0, 800, 2000});
///     scroller->Update();
class QELUI_API UI_ScrollView : public UI_InteractiveControlView {
public:
    using Flags = qelcore::utility::Flags<unsigned long>;
    /// A scroll bar's value range, in viewable units.
    using Range = UI_ScrollBar::Range;

    /// No bars, and no mouse or wheel handling.
    static constexpr Flags kNoScrollBars{1};
    /// Each allowed bar shows whatever the content's size, disabled while it cannot scroll.
    static constexpr Flags kAlwaysShowScrollBars{2};
    /// The vertical bar shows only beside a vertical inline view; the content does not scroll vertically.
    static constexpr Flags kNoVerticalScrollBar{4};
    static constexpr Flags kNoHorizontalScrollBar{8};
    /// No bars; the left button pans, over an open hand.
    static constexpr Flags kPanMode{16};
    /// Control with the wheel zooms about the pointer.
    static constexpr Flags kZoomWithWheel{0x20};
    /// The view sees mouse events before its children, and the wheel scrolls only while Control is held.
    static constexpr Flags kMouseBeforeChildren{0x40};
    static constexpr Flags kNoPanning{0x80};
    /// The mouse and wheel act, but the events go on as not handled.
    static constexpr Flags kPassMouseEvents{0x100};
    /// A horizontal wheel turn moves the content the way the bar's thumb goes.
    static constexpr Flags kHorizontalWheelWithSlider{0x200};

    /// Null content makes an empty view.
    explicit UI_ScrollView(Flags flags = {}, ui::UI_SubViewPtr content = nullptr);
    ~UI_ScrollView() override;

    /// The view that is scrolled; null for a view made without content.
    ui::UI_SubView* GetContentView();
    /// The same on a constant view.
    const ui::UI_SubView* GetContentView() const;
    /// Raise the invalid-type-conversion error when the child there is of another class.
    UI_ScrollBar* GetScrollBarX();
    /// The same on a constant view.
    const UI_ScrollBar* GetScrollBarX() const;
    /// The vertical bar, child 2.
    UI_ScrollBar* GetScrollBarY();
    /// The same on a constant view.
    const UI_ScrollBar* GetScrollBarY() const;

    /// The flags given at construction or changed since.
    Flags GetViewFlags() const { return mFlags; }

    /// The scrollable area in the content view's coordinates. Setting it alone changes nothing until Update.
    RectF GetContentRectF() const { return RectF(mContentRect); }
    /// Takes effect at the next Update.
    void SetContentRectF(const RectF& rect) { mContentRect = RectT<double>(rect); }
    /// The scrollable area held exactly, as a content far taller or wider than a float holds to the pixel.
    RectT<double> GetExactContentRect() const { return mContentRect; }
    /// The same as SetContentRectF for an area held exactly.
    void SetExactContentRect(const RectT<double>& rect) { mContentRect = rect; }

    /// Content units to viewable units, on each axis; (1, 1) at first.
    PointF GetScale() const { return mScale; }
    /// Raises the contract error unless both are finite and above 0.
    void SetScale(const PointF& scale);

    /// Whether the content, with what the view's owner paints behind it, covers the viewable area with opaque pixels
    /// that move with it, as rows over a background of one colour do. Scrolling by whole pixels then moves the pixels
    /// that stay in view, where the window can, and paints only what comes into view. Off at first.
    bool IsContentOpaque() const { return mContentOpaque; }
    /// See IsContentOpaque.
    void SetContentOpaque(bool opaque) { mContentOpaque = opaque; }

    /// The thickness of the bars, in pixels.
    float GetScrollBarSize() const { return mScrollBarSize; }
    /// Lays the view out again with bars of that thickness.
    void SetScrollBarSize(float size);

    /// A view that stands before a bar, in line with it, and keeps its own size; it makes its bar show. A new view
    /// takes the place of the one before; null takes it away.
    ui::UI_SubView* GetHorizInlineView() { return mHorizontalInline.get(); }
    /// The same on a constant view.
    const ui::UI_SubView* GetHorizInlineView() const { return mHorizontalInline.get(); }
    /// See GetHorizInlineView.
    void SetHorizInlineView(ui::UI_SubViewPtr view) { SetInlineView(mHorizontalInline, std::move(view)); }
    /// The view in line with the vertical bar; null for none.
    ui::UI_SubView* GetVertInlineView() { return mVerticalInline.get(); }
    /// The same on a constant view.
    const ui::UI_SubView* GetVertInlineView() const { return mVerticalInline.get(); }
    /// See GetVertInlineView.
    void SetVertInlineView(ui::UI_SubViewPtr view) { SetInlineView(mVerticalInline, std::move(view)); }

    /// Places the bars and the viewable area for the content rectangle and the view's size.
    void Update() { Layout(UI_GetLocalRectF()); }

    /// The viewable area in its own coordinates: (0, 0, width, height).
    RectF GetViewableRectF() const;
    /// The viewable area in the content view's coordinates. Far down a long content a float holds its origin only to
    /// a pixel or two: GetViewedContentOrigin holds it exactly.
    RectF GetViewedContentRectF() const;

    /// A point of the content, in its coordinates, held exactly however far the content is scrolled.
    struct ContentPoint {
        double x = 0, y = 0;

        friend constexpr bool operator==(const ContentPoint&, const ContentPoint&) = default;
    };
    /// The top left corner of the viewable area in the content view's coordinates, held exactly.
    ContentPoint GetViewedContentOrigin() const;
    /// The viewable area in the content view's coordinates, its origin held exactly.
    RectT<double> GetExactViewedContentRect() const;
    /// Where the content is scrolled to, in viewable units: the start of each scrolling bar's range, 0 for a bar that
    /// takes no part, or the manual view's own position. Held exactly however far the content is scrolled.
    ContentPoint GetScrollPosition() const { return mPosition; }
    /// For the content view while it draws through this view: moves the surface so that its origin is the first
    /// pixel in view, and answers that pixel in content coordinates. The content then draws at its coordinates less
    /// that origin, near the view, where a float holds every pixel and the back end keeps to its whole-pixel ways.
    /// Answers zeros and leaves the surface as it is where the content is scaled or drawn by another way.
    ContentPoint MoveSurfaceToViewedOrigin(limner::Limner* limner) const;

    /// Scrolls as little as brings the rectangle, in content coordinates, into view; a rectangle larger than the view
    /// shows its leading edge. `updateNow` repaints at once.
    void ScrollIntoView(const RectF& rect, bool updateNow);
    /// The same for a rectangle held exactly, as far down a long content one whose edges a float does not hold.
    void ScrollExactRectIntoView(const RectT<double>& rect, bool updateNow);
    /// Moves the content by `offset` in viewable units (positive is right or down), from the given ranges if any,
    /// within the content.
    void OffsetScroll(const PointF& offset, const Range* horizontal, const Range* vertical, bool updateNow)
    {
        DoOffsetScroll(offset, horizontal, vertical, updateNow, /*fromUser=*/false);
    }

    // The wheel

    /// Scrolls or zooms by one wheel event; answers whether it is handled. `scrolled` is left as it is.
    bool DoWheelMouseEvent(const ui::MouseEvent& event, bool& scrolled);
    /// After a run of wheel events: when `scrolled`, refreshes the mouse-over state and repaints at once.
    void EndWheelMouseEvent(const ui::MouseEvent& event, bool scrolled);
    /// Sets or clears kHorizontalWheelWithSlider.
    void SetHorizontalMouseWheelScrollsWithSlider(bool withSlider)
    {
        mFlags.Set(kHorizontalWheelWithSlider, withSlider);
    }

    // Coasting: after a fling by bar, pan or wheel the content goes on and slows down. Off at first.

    /// Whether the content coasts after a fling.
    bool GetAnimationEnabled() const { return mAnimationEnabled; }
    /// Turning it off also stops a coasting content.
    void SetAnimationEnabled(bool enabled);
    /// The speed, in units a second, that is lost every step.
    float GetAnimationFriction() const { return mFriction; }
    /// 2 units a second lost every step.
    static float GetDefaultAnimationFriction() { return kDefaultFriction; }
    /// Takes effect at the next step.
    void SetAnimationFriction(float friction) { mFriction = friction; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, qelcore::utility::Flags<unsigned char> modKeys) override;
    bool UI_DoTimerNotify(long id) override;

    /// Gives the transform view the scale and the bars' scroll positions. `fromUser` samples the coasting speed;
    /// otherwise the content stops coasting.
    virtual void SetTransformMatrixFromScroll(bool fromUser);
    /// Moves the content by `offset` in viewable units from the given ranges, or from where it is; `fromUser` sends it
    /// as the user's change and samples the coasting speed.
    virtual void DoOffsetScroll(const PointF& offset, const Range* horizontal, const Range* vertical, bool updateNow,
                                bool fromUser);

protected:
    void UI_SizeChanged(const RectF& bounds) override;

    /// The view that holds the content, child 0.
    UI_ScrollTransformView* GetTransformView();
    /// The same on a constant view.
    const UI_ScrollTransformView* GetTransformView() const;

    /// Places the transform view, the bars and the inline views in `bounds`, and sets the bars' ranges.
    void Layout(const RectF& bounds);
    /// Makes the bars' changes the view's own.
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);
    /// OffsetScroll by an offset held exactly, in viewable units, as far down a long content one that a float does not
    /// hold.
    void OffsetScrollExactly(const PointT<double>& offset, bool updateNow);

    /// Gives the transform view the matrix that scrolls the content to `position`, in viewable units, at the scale,
    /// moving the pixels in view where it can and marking the viewable area for painting where it cannot, and then the
    /// content too where `invalidateContent`.
    void ScrollContentTo(const ContentPoint& position, const PointF& scale, bool invalidateContent);

    /// In units a second.
    PointF GetAnimationVelocity() const { return mVelocity; }
    /// Keeps the tooltips away while the velocity is not zero.
    void SetAnimationVelocity(const PointF& velocity);
    /// One step of coasting.
    void UpdateAnimation();

private:
    friend class PanScrollCapture;
    friend class WheelScrollCapture;

    static constexpr float kDefaultFriction = 2.0f;

    void SetInlineView(ui::UI_SubViewPtr& slot, ui::UI_SubViewPtr view);
    /// Moves the pixels of the viewable area from where the content was scrolled to where it goes.
    bool MoveContentPixels(const ContentPoint& to, const PointF& scale);
    /// The content view's self-to-parent matrix with the scroll position held exactly.
    qelcore::geom::ScaleMatrixT<double> GetExactContentToView() const;
    /// Moves each scrolling bar's range by minus the offset, from the given range if any; answers whether one moved.
    bool OffsetBars(const PointT<double>& offset, const Range* horizontal, const Range* vertical);
    /// Whether a bar takes part in the scroll position.
    bool IsScrolling(const UI_ScrollBar& bar) const { return bar.IsEnabled(); }
    bool CanScroll() const;
    void SetVelocityFromScrollChange();
    void CreateAnimationTimer();
    void RemoveAnimationTimer();

    Flags mFlags;
    PointF mScale{1, 1};
    /// Where the transform view's matrix scrolls the content to, exactly: its float translation holds it only to a
    /// pixel or two far down a long content.
    ContentPoint mPosition;
    RectT<double> mContentRect;
    ui::UI_SubViewPtr mHorizontalInline;
    ui::UI_SubViewPtr mVerticalInline;
    float mScrollBarSize = UI_ScrollBar::GetDefaultSize();
    bool mContentOpaque = false;

    bool mAnimationEnabled = false;
    long mAnimationTimer = 0;
    utility::OS_Time mLastStep;
    utility::OS_Time mLastSample;
    /// The content's origin in global coordinates, held exactly, so that far down a long content the speed is told
    /// from the pixels moved as at the top.
    PointT<double> mLastSampledPosition;
    PointF mVelocity;
    float mFriction = kDefaultFriction;
    std::optional<ui::UI_SuspendToolTips> mToolTipSuspension;

    HeldFunctions mBarListeners;
};

using UI_ScrollViewPtr = boost::intrusive_ptr<UI_ScrollView>;

/// A scroll view without bars or mouse handling that keeps scroll positions of its own, without limits, and
/// scrolls only when told to.
class QELUI_API UI_ManualScrollView : public UI_ScrollView {
public:
    /// A view of `content` that scrolls only when told to; null content makes an empty view.
    explicit UI_ManualScrollView(ui::UI_SubViewPtr content = nullptr);
    ~UI_ManualScrollView() override;

    void SetTransformMatrixFromScroll(bool fromUser) override;
    /// Moves by the offset from where it is; the ranges and `fromUser` take no part.
    void DoOffsetScroll(const PointF& offset, const Range* horizontal, const Range* vertical, bool updateNow,
                        bool fromUser) override;

private:
    Range mHorizontalPosition{};
    Range mVerticalPosition{};
};

} // namespace qelui::controls
