#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/drawing/color/AbstractVisual.h>

namespace qelui::controls {

/// A patch of one colour, painted colour-managed, with an optional frame. A click sends UI_ControlChangedMessage and
/// changes nothing. It takes no capture: a press on any swatch makes the next release over any swatch a click.
class QELUI_API UI_Swatch : public UI_InteractiveControlView, public UI_ColorChangeSupport {
public:
    /// The frame's look: plain, or highlighted.
    enum class BorderState : int { Normal = 0, Highlighted = 1 };

    /// The cursor id that leaves the cursor to other nodes.
    static constexpr int kNoCursor = 30;

    /// May be null; the inside then stays unpainted.
    limner::AbstractColorPtr GetValue() const { return mColor; }
    /// Null leaves the inside unpainted; makes the value known and repaints.
    void SetValue(limner::AbstractColorPtr color);

    /// Whether the frame is painted; off at first.
    bool GetDisplayBorder() const { return mDisplayBorder; }
    /// Repaints when it changes.
    void SetDisplayBorder(bool display) { SetAndInvalidate(mDisplayBorder, display); }
    /// A white line inside the border, when that shows.
    bool GetDisplayInset() const { return mDisplayInset; }
    /// Repaints when it changes.
    void SetDisplayInset(bool display) { SetAndInvalidate(mDisplayInset, display); }
    /// The frame's look.
    BorderState GetBorderState() const { return mBorderState; }
    /// Repaints when it changes.
    void SetBorderState(BorderState state) { SetAndInvalidate(mBorderState, state); }
    /// The cursor id shown over the swatch; kNoCursor leaves it to others.
    int GetSwatchCursor() const { return mCursor; }
    /// Repaints when it changes.
    void SetSwatchCursor(int cursorID) { SetAndInvalidate(mCursor, cursorID); }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, ui::ModKeys modKeys) override;

private:
    limner::AbstractColorPtr mColor;
    BorderState mBorderState = BorderState::Normal;
    int mCursor = kNoCursor;
    bool mDisplayBorder = false;
    bool mDisplayInset = true;
};

using UI_SwatchPtr = boost::intrusive_ptr<UI_Swatch>;

} // namespace qelui::controls
