#pragma once

#include <qelui/platform/Api.h>

namespace qelui::utility {
class OS_Menu;
}

namespace qelui::ui {

class KeyboardEvent;
class MouseEvent;
class OS_Window;
class UI_Node;

/// Internal: how record and replay, which lie above this layer, see the user's actions. An entry is null until they
/// fill it in, and no entry can consume what it sees.
///
///     if (auto record = GetRecorderHooks().menuCommand)
///         record(this, commandID);
struct RecorderHooks {
    /// Every dispatched event, before captures and filters.
    void (*mouseEvent)(UI_Node* target, const MouseEvent& event) = nullptr;
    void (*keyboardEvent)(UI_Node* target, const KeyboardEvent& event) = nullptr;

    /// A command of a window's menu bar.
    void (*menuCommand)(OS_Window* window, unsigned long commandID) = nullptr;

    /// The item chosen in a context or popup menu.
    void (*contextMenuCommand)(const utility::OS_Menu& menu, unsigned long commandID) = nullptr;

    /// The context or popup menu that is about to open; null once it has closed.
    void (*currentContextMenu)(HMENU menu) = nullptr;

    /// The user's session ends: the system ends the process as soon as the window that tells of it returns, so
    /// nothing that a host does after its message loop runs. Called once for each of the process's windows that hears
    /// of it.
    void (*sessionEnding)() = nullptr;
};

/// The process's one set of hooks, which a recorder fills and empties again.
QELUI_API RecorderHooks& GetRecorderHooks();

} // namespace qelui::ui
