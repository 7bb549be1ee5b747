#pragma once

#include <qelui/platform/Api.h>

#include <memory>

namespace qelui::ui {

class MultiTouchEvent;

// Touch events on their way to a window of another thread. Any process can post the message with any number in it,
// so the events wait in a table and the message's wParam only names an entry.

constexpr UINT kPostedTouchMessage = WM_APP + 0x1000;

/// Posts a copy of the event; nothing is kept when the window has no node or the post fails.
void PostTouchEvent(HWND window, const MultiTouchEvent& event);

/// The event that a message names, or null when none such waits for that window.
std::unique_ptr<MultiTouchEvent> TakePostedTouchEvent(HWND window, WPARAM wParam);

/// Frees what waits for a window that has just lost its node.
void DiscardPostedTouchEvents(HWND window);

QELUI_API std::size_t CountPostedTouchEvents();

} // namespace qelui::ui
