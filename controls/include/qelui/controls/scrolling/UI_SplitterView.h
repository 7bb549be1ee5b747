#pragma once

#include <qelui/platform/Api.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

/// Divides its area between two views with a bar between them that the user drags. The bar's far edge lies at a
/// fraction of the extent along the split axis, which resizing keeps. A validation function may adjust every new
/// fraction; callbacks hear each one set, also by the user's drag.
///
///     const auto splitter = MakeRef<UI_SplitterView>(UI_SplitterView::SplitDirection::Vertical, 0.3f, 6.0f);
///     splitter->SetTopLeftView(list);
///     splitter->SetBottomRightView(details);
class QELUI_API UI_SplitterView : public ui::UI_SubView {
public:
    /// How the bar divides the view.
    enum class SplitDirection : std::int32_t {
        Horizontal = 0, ///< The views lie above and below a horizontal bar.
        Vertical = 1,   ///< Left and right of a vertical bar; so does any other value.
    };
    /// Maps a proposed fraction to the one to use.
    using ValidationFunction = SharedFunction<float(float)>;
    using SplitChangedFunction = SharedFunction<void(float)>;

    static constexpr float kDefaultFraction = 0.5f;
    static constexpr float kDefaultSplitterSize = 6;

    /// The fraction runs from 0 to 1; the size is the bar's thickness, also the least place of its far edge in a drag.
    explicit UI_SplitterView(SplitDirection direction = SplitDirection::Horizontal,
                             float splitPercentage = kDefaultFraction, float splitterSize = kDefaultSplitterSize);
    ~UI_SplitterView() override;

    /// See SplitDirection.
    SplitDirection GetSplitDirection() const { return mDirection; }
    /// Lays nothing out: set the fraction again to place the views.
    void SetSplitDirection(SplitDirection direction) { mDirection = direction; }
    /// See SetDisableSplitterResize; off at first.
    bool GetDisableSplitterResize() const { return mResizeDisabled; }
    /// While set, the bar shows no resize cursor and cannot be dragged.
    void SetDisableSplitterResize(bool disable) { mResizeDisabled = disable; }

    /// The share of the first view, from 0 to 1.
    float GetSplitPercentage() const { return mFraction; }
    /// Stores the fraction as validated, lays out, repaints and tells every callback, also when nothing changed.
    /// A validation function that is set but empty raises the function library's bad-call error.
    void SetSplitPercentage(float fraction);
    /// The bar, as last laid out.
    RectF GetSplitArea() const { return mSplitArea; }

    /// The view above or left of the bar; null for none.
    ui::UI_NodePtr GetTopLeftView() const { return mTopLeft; }
    /// The view below or right of the bar; null for none.
    ui::UI_NodePtr GetBottomRightView() const { return mBottomRight; }
    /// Each takes the place of the view before; null empties it.
    void SetTopLeftView(ui::UI_NodePtr view) { SetView(mTopLeft, std::move(view)); }
    /// See SetTopLeftView.
    void SetBottomRightView(ui::UI_NodePtr view) { SetView(mBottomRight, std::move(view)); }

    /// Null removes it.
    void SetSplitValidationFunction(ValidationFunction function) { mValidate = std::move(function); }
    /// Adds a function called with the fraction after each SetSplitPercentage.
    void NotifyWhenSplitChanged(SplitChangedFunction function) { mSplitChanged.Add(std::move(function)); }

    /// Paints a bar, shaded across its thickness in colours of the default theme.
    static void Draw(const RectF& rect, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, qelcore::utility::Flags<unsigned char> modKeys) override;

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    /// Places the two views and the bar in `bounds` by the fraction.
    void LayoutChildren(const RectF& bounds);

private:
    friend class SplitViewCapture;

    bool IsVertical() const { return mDirection != SplitDirection::Horizontal; }
    void SetView(ui::UI_NodePtr& slot, ui::UI_NodePtr view);
    float Validate(float fraction) const { return mValidate ? (*mValidate)(fraction) : fraction; }

    SplitDirection mDirection;
    float mFraction;
    float mSplitterSize;
    bool mResizeDisabled = false;
    RectF mSplitArea;
    ui::UI_NodePtr mTopLeft;
    ui::UI_NodePtr mBottomRight;
    SharedFunctions<void(float)> mSplitChanged;
    ValidationFunction mValidate;
};

using UI_SplitterViewPtr = boost::intrusive_ptr<UI_SplitterView>;

/// Follows one drag of a splitter's bar. Cancelling puts the fraction back.
class QELUI_API SplitViewCapture : public ui::InputCapture {
public:
    /// A drag of `splitter`'s bar from `press`.
    SplitViewCapture(UI_SplitterView* splitter, const ui::MouseEvent& press);
    ~SplitViewCapture() override;

protected:
    void Begin() override {}
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override { return false; }
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    UI_SplitterViewPtr mSplitter;
    PointF mPress;
    bool mAlongY;
    int mCursor;
    float mStartFraction;
    float mLeastPosition;
};

} // namespace qelui::controls
