/*
 * Feeds finger input from the tablet driver's library into the UI as multi-touch events. The
 * library calls FingerCallback with a packet, whose fingers are converted, made consistent by a
 * shared tracker and dispatched. Registering sets this callback on each on-screen device, and
 * deregistering removes it and empties the tracker. The callback runs on a thread of the library,
 * so the tracker guards its list with a mutex.
 */
#include <qelui/ui/touch/TouchInterface_Wacom.h>

#include "touch/TabletLibrary.h"

#include <qelui/core/threads/Mutex.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/node/UI_Node.h>

#include <mutex>

namespace qelui::ui {

namespace {

using TouchState = TouchEvent::TouchState;

/// Makes the reports of the driver consistent: every finger goes down once, moves, and comes up once.
class FingerTracker {
public:
    std::vector<TouchEvent> Reconcile(std::vector<TouchEvent> reported)
    {
        const std::scoped_lock lock(mMutex);

        // A finger that is no longer reported has been lifted.
        for (const Finger& finger : mFingers) {
            // If 3 and 7 are down and only 7 is reported, a lift of 3 at its last known position
            // is added. It then passes through Track like the others, which removes the finger
            // from the list.
            if (std::ranges::find(reported, finger.id, &TouchEvent::GetTouchID) == reported.end())
                reported.emplace_back(finger.position, finger.id, TouchState::TouchUp, 0, utility::CurrentTime());
        }

        std::vector<TouchEvent> consistent;
        for (TouchEvent& touch : reported) {
            if (Track(touch))
                consistent.push_back(touch);
        }
        return consistent;
    }

    void Clear()
    {
        const std::scoped_lock lock(mMutex);
        mFingers.clear();
    }

private:
    struct Finger {
        int id;
        PointF position;
    };

    /// False for a touch that contradicts what went before.
    bool Track(TouchEvent& touch)
    {
        const TouchState state = touch.GetTouchState();
        const auto finger = std::ranges::find(mFingers, touch.GetTouchID(), &Finger::id);
        if (finger == mFingers.end()) {
            // A move of an unknown finger means that its start was missed, so it is turned into a
            // touch down. A lift of an unknown finger is dropped.
            if (state != TouchState::TouchDown && state != TouchState::TouchMove)
                return false;
            touch.SetTouchState(TouchState::TouchDown);
            mFingers.push_back({touch.GetTouchID(), touch.GetTouchPosition()});
        } else if (state == TouchState::TouchMove) {
            finger->position = touch.GetTouchPosition();
        } else if (state == TouchState::TouchUp) {
            mFingers.erase(finger);
        } else {
            // The finger is already down, so a second down, or a state without meaning here, is
            // dropped; the finger stays in the list.
            return false;
        }
        return true;
    }

    qelcore::threads::Mutex mMutex;
    std::vector<Finger> mFingers; ///< Those that are down, in order of arrival.
};

FingerTracker sTracker;

TouchState ToTouchState(TabletFingerState state)
{
    switch (state) {
    case TabletFingerState::Down:
        return TouchState::TouchDown;
    case TabletFingerState::Hold:
        return TouchState::TouchMove;
    case TabletFingerState::Up:
        return TouchState::TouchUp;
    default:
        return TouchState::None;
    }
}

void DispatchPacket(const TabletPacket& packet)
{
    std::vector<TouchEvent> reported;
    // A packet without fingers still goes on, as it lifts all those that are down.
    for (int index = 0; packet.fingers && index < packet.fingerCount; ++index) {
        const TabletFinger& finger = packet.fingers[index];
        reported.emplace_back(PointF(finger.x, finger.y), finger.id, ToTouchState(finger.state), 0,
                              utility::CurrentTime());
    }
    // Must be read before the list is moved away in the next step.
    const PointF position = reported.empty() ? PointF() : reported.front().GetTouchPosition();
    const std::vector<TouchEvent> touches = sTracker.Reconcile(std::move(reported));
    // The tracker's lock is free again by now, so a handler that deregisters touch can reach Clear
    // without a deadlock.
    UI_Node::UI_DispatchTouchEvent(MultiTouchEvent(touches, static_cast<int>(touches.size()), OS_Event(), position));
}

int FingerCallback(const TabletPacket* packet, void*)
{
    if (packet)
        GuardedCall([packet] { DispatchPacket(*packet); });
    return 0;
}

} // namespace

std::unique_ptr<TouchInterface_Wacom> TouchInterface_Wacom::mInstance;

// The library is null where the driver is missing, so the other methods test it first.
TouchInterface_Wacom::TouchInterface_Wacom() : mLibrary(TabletLibrary::Load()) {}

TouchInterface_Wacom& TouchInterface_Wacom::GetInstance()
{
    if (!mInstance)
        mInstance.reset(new TouchInterface_Wacom);
    return *mInstance;
}

bool TouchInterface_Wacom::IsInterfaceAvailable()
{
    return mLibrary && !mLibrary->GetOnScreenDevices().empty();
}

// The window is ignored, as the callbacks belong to devices.
bool TouchInterface_Wacom::RegisterTouchForInterface(HWND)
{
    if (!mLibrary)
        return false;
    const std::vector<int> devices = mLibrary->GetOnScreenDevices();
    for (const int device : devices) {
        // Noted before the callback is set, so that deregistering knows of every device that may
        // have one.
        mRegisteredDevices.push_back(device);
        mLibrary->SetFingerCallback(device, &FingerCallback);
    }
    return !devices.empty();
}

bool TouchInterface_Wacom::DeregisterTouchForInterface(HWND)
{
    if (!mLibrary)
        return false;
    // The list is emptied before the calls, so a repeated call finds nothing left to remove.
    for (const int device : std::exchange(mRegisteredDevices, {}))
        mLibrary->SetFingerCallback(device, nullptr);
    // Comes after the callbacks are removed. Fingers still down are forgotten without a lift being
    // sent, and the next registration starts with none.
    sTracker.Clear();
    return true;
}

void TouchInterface_Wacom::ShutDown()
{
    // The callbacks must go while the instance still holds the library's functions and the list of
    // devices.
    DeregisterTouchForInterface(nullptr);
    mInstance.reset();
}

} // namespace qelui::ui
