#include <qelui/ui/node/UI_FramePacer.h>

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <algorithm>

namespace qelui::ui {

UI_FramePacer::UI_FramePacer(const Frames& frames)
    : mFrames(frames),
      mTimerID(UI_NodeManager::Get(/*required=*/true)->GetUniqueTimerID()),
      mFrameLength(frames.shortest)
{}

bool UI_FramePacer::IsInWindow(const UI_Node& node)
{
    return dynamic_cast<const OS_Window*>(node.UI_GetRootNode()) != nullptr;
}

bool UI_FramePacer::ShowsNow(UI_Node& node)
{
    const utility::OS_Time now = utility::CurrentTime();
    // A frame that outlasted several is one whose timer ended as the node left its window.
    const double sinceShown = mLastShown.IsValid() ? now - mLastShown : 0;
    const bool frameOver = !mLastShown.IsValid() || sinceShown >= mFrameLength;
    const bool timerLost = mLastShown.IsValid() && sinceShown >= kFramesBeforeTimerLost * mFrameLength;
    if (!IsInWindow(node) || timerLost || (mState == State::kNone && frameOver))
        return true;
    if (mState == State::kNone) {
        mState = State::kRunning;
        node.UI_InstallTimer(static_cast<float>(mFrameLength - sinceShown), mTimerID);
    }
    return false;
}

void UI_FramePacer::Shown(UI_Node& node, const utility::OS_Time& start)
{
    // A showing that took long is no sign of a lost timer.
    mLastShown = utility::CurrentTime();
    // However long the showings take, the thread keeps most of its time for the rest; and however long one took, the
    // next still comes within a frame of its own.
    mFrameLength = std::clamp(mFrames.idlePerShowing * (mLastShown - start), mFrames.shortest, mFrames.longest);
    if (!IsInWindow(node)) {
        mState = State::kNone;
        return;
    }
    // A timer comes after the paints that wait: the frame begins once what was shown is painted, so that a view whose
    // repaints take long still leaves a frame between them for the rest of the thread.
    mState = State::kAwaitingRepaint;
    node.UI_InstallTimer(kShortestTimer, mTimerID);
}

UI_FramePacer::Turn UI_FramePacer::OnTimer(UI_Node& node, long id, bool waiting)
{
    if (id != mTimerID)
        return Turn::kNotMine;
    if (mState == State::kAwaitingRepaint) {
        mLastShown = utility::CurrentTime();
        mState = State::kRunning;
        node.UI_InstallTimer(static_cast<float>(mFrameLength), mTimerID);
        return Turn::kWait;
    }
    if (!waiting) {
        mState = State::kNone;
        return Turn::kStop;
    }
    return Turn::kShow;
}

} // namespace qelui::ui
