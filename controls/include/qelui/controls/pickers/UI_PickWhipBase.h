#pragma once

#include <qelui/controls/pickers/PickWhipScreen.h>

namespace qelui::controls {

/// The feedback of a pick whip: a rubber-band line from the whip's start to the pointer, drawn on the screen while a
/// drag lasts, and the whip's swing back to its start when nothing took the drop. The start comes from the derived
/// class.
///
/// While a plain drag lasts, the pointer stays visible. A drop target that shows something of its own suspends the
/// active whip's feedback, which takes the line away, and resumes it afterwards, which draws it again and hides the
/// pointer until the next suspension.
class QELUI_API UI_PickWhipBase {
public:
    UI_PickWhipBase() = default;
    /// Copies the line, but not the hidden pointer: only the whip that hid it shows it again.
    UI_PickWhipBase(const UI_PickWhipBase& other);
    UI_PickWhipBase& operator=(const UI_PickWhipBase& other);
    /// Stops being the active whip; shows the pointer again if this whip hid it.
    virtual ~UI_PickWhipBase();

    /// The whip whose drag runs now, or null.
    static UI_PickWhipBase* GetActive();
    /// Answers the one before.
    static UI_PickWhipBase* SetActive(UI_PickWhipBase* whip);

    /// Where every whip draws from now on; null brings the desktop back. Answers the one before.
    static PickWhipScreenPtr SetScreen(PickWhipScreenPtr screen);

    /// Takes the line away and shows the pointer, if this whip hid it. Does nothing while suspended.
    virtual void SuspendFeedback();
    /// Draws the line to the pointer and hides the pointer, unless the feedback shows already.
    virtual void ResumeFeedback();

    /// Where the line starts, on the screen.
    virtual PointF GetCurrentStart() const = 0;

protected:
    /// Forgets the line of the drag before; draws nothing.
    virtual void BeginFeedback();
    /// Moves the line to the pointer, if that has moved.
    virtual void ContinueFeedback();
    /// Ends the line's feedback; nothing here.
    virtual void EndFeedback() {}

    /// A straight line between two points of the screen.
    static void WhipOut(const PointF& from, const PointF& to);
    /// Shows or hides the system cursor, one step of its display count.
    static void EnableCursor(bool show);

    /// Swings the line back from the pointer to the start, blocking: about 0.2 s, or 20 s slowly.
    void WhipBackAnimation(bool slow);

    /// Marks the line as shown or not; ContinueFeedback and SuspendFeedback act only while it is shown.
    void SetFeedbackShown(bool shown) { mFeedbackShown = shown; }

private:
    static PickWhipScreen& GetScreen();

    bool mFeedbackShown = false;
    bool mHidPointer = false;
    PointF mStart;
    PointF mEnd;
};

} // namespace qelui::controls
