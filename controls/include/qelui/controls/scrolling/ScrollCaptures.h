#pragma once

#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/ui/input/InputCapture.h>

namespace qelui::controls {

/// Follows a pan of a scroll view, from the press to the release: the content follows the pointer. Cancelling puts
/// content and bars back where they were.
class QELUI_API PanScrollCapture : public ui::InputCapture {
public:
    /// A pan of `view` from the press in `initialEvent`.
    PanScrollCapture(UI_ScrollView* view, const ui::MouseEvent& initialEvent);
    ~PanScrollCapture() override;

    /// The view; raises the invalid-type-conversion error when the capture's node is none.
    UI_ScrollView* GetScrollView() const;

protected:
    void Begin() override;
    void End() override;
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    using Range = UI_ScrollView::Range;

    Range mStartX;
    Range mStartY;
};

/// Takes a run of wheel events over a scroll view, until half a second passes without one, the pointer leaves the
/// view, a button goes down or a turn moves nothing, at an end of the extent. A press, and such a turn, end the run
/// and go on to the node under the pointer, such as a field inside the view that scrolls by itself; keys in that time
/// go to the capture.
class QELUI_API WheelScrollCapture : public ui::InputCapture {
public:
    /// Also scrolls by `initialEvent`, so that the first notch of a run counts.
    WheelScrollCapture(UI_ScrollView* view, const ui::MouseEvent& initialEvent);
    ~WheelScrollCapture() override;

    /// After half a second without a wheel event.
    static constexpr float kEndDelay = 0.5f;

    /// Scrolls by the event that started the capture; answers as UI_ScrollView::DoWheelMouseEvent does.
    bool ScrollByInitialEvent();

protected:
    void Begin() override;
    void End() override;
    bool DoTimerNotify(long timerID) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    void RestartTimer();
    void RemoveTimer();
    void Finish();

    UI_ScrollViewPtr mView;
    long mTimer = 0;
    bool mScrolled = false;
    ui::MouseEvent mEvent;
};

} // namespace qelui::controls
