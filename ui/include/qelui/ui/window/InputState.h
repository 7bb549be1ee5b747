#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseButton.h>

namespace qelui::ui {

/// Whether the message is a key, character or dead-character message.
QELUI_API bool UI_IsKeyboardOSEvent(const OS_Event* osEvent);

/// The event for a key or character message, with the modifier keys that go with the message being handled.
/// Other messages give an event without action.
QELUI_API KeyboardEvent UI_GetKeyboardEventFromOSEvent(const OS_Event* osEvent);

/// As UI_GetKeyboardEventFromOSEvent(): on Windows a message is one event, so `second` is left as it is.
QELUI_API KeyboardEvent UI_GetKeyboardEventsFromOSEvent(const OS_Event* osEvent, KeyboardEvent* second);

/// Where the pointer is, in screen coordinates.
QELUI_API Point32 GetGlobalMousePosition();

} // namespace qelui::ui

namespace qelui::utility {

/// The modifier keys as they were when the message being handled was made.
QELUI_API ui::ModKeys GetRecentEventModKeys();

/// The modifier keys as they are now.
QELUI_API ui::ModKeys GetCurrentModKeys();

/// Whether exactly these modifier keys are down now; Caps Lock counts.
QELUI_API bool AreModKeysDown(ui::ModKeys modKeys);

/// The mouse buttons that are down now, after the user's swap of left and right.
QELUI_API ui::MouseButton GetCurrentMouseButtonState();

/// Whether a key is down now; false for a code that names no key.
QELUI_API bool IsKeyPressed(ui::KeyboardCodeValue code);

/// Removes the next keyboard message from this thread's queue, if there is one.
QELUI_API void ConsumeNextKeyEvent();

/// The same, if that message types this character; for a key whose press has been acted on.
QELUI_API void ConsumeNextCharacter(wchar_t character);

/// The virtual key of a key code, negated for an extended key; -1 when there is none.
QELUI_API short KeyboardCodeToOSCode(ui::KeyboardCodeValue code);

} // namespace qelui::utility
