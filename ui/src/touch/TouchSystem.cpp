/*
 * Holds the one table of touch calls and sets up a window's gestures through it.
 */
#include "touch/TouchSystem.h"

#include <iterator>

namespace qelui::ui {

TouchSystem& GetTouchSystem()
{
    static TouchSystem sSystem;
    // Callers share this object, so a replaced entry takes effect for all of them.
    return sSystem;
}

void ConfigureGestures(HWND window)
{
    // Blocked for panning, so that a single finger isn't taken as a pan.
    constexpr DWORD kSingleFingerPan =
        GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_GUTTER;
    GESTURECONFIG gestures[] = {
        {.dwID = GID_ZOOM, .dwWant = GC_ZOOM, .dwBlock = 0},
        {.dwID = GID_ROTATE, .dwWant = GC_ROTATE, .dwBlock = 0},
        {.dwID = GID_PAN, .dwWant = GC_PAN_WITH_INERTIA, .dwBlock = kSingleFingerPan},
        {.dwID = GID_TWOFINGERTAP, .dwWant = 0, .dwBlock = GC_TWOFINGERTAP},
        {.dwID = GID_PRESSANDTAP, .dwWant = 0, .dwBlock = GC_PRESSANDTAP},
    };
    GetTouchSystem().setGestureConfig(window, 0, std::size(gestures), gestures, sizeof(GESTURECONFIG));
}

} // namespace qelui::ui
