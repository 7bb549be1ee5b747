#pragma once

/// Names of the node tree for headers that only pass nodes and events along.

#include <qelui/drawing/limner/LimnerFwd.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <vector>

namespace qelui::datatransfer {
class OS_DropTarget;
class OS_ReceiveData;
} // namespace qelui::datatransfer

namespace qelui::ui {

class EventCapture;
class GestureCapture;
class InputCapture;
class KeyboardEvent;
class MouseEvent;
class MultiTouchEvent;
class OS_Event;
class OS_Window;
class Theme;
class TouchCapture;
class UI_Container;
class UI_Node;
class UI_NodeManager;
class UI_NodeTimerData;
class UI_NodeTimerManager;
class UI_SubView;
class UI_ToolTipManager;
class UI_Window;

using UI_NodePtr = boost::intrusive_ptr<UI_Node>;
using UI_ConstNodePtr = boost::intrusive_ptr<const UI_Node>;
using UI_SubViewPtr = boost::intrusive_ptr<UI_SubView>;
using UI_NodeList = std::vector<UI_NodePtr>;

/// The timers that one node installed, oldest first. Its window's timer manager owns the records.
using UI_NodeTimerList = std::vector<UI_NodeTimerData*>;

/// Why the keyboard focus moves.
enum class FocusChangeReason {
    Advance = 0,      ///< Tab or Shift+Tab; only nodes that want focus from an advance accept it.
    Mnemonic = 1,     ///< A control's mnemonic key.
    MouseClick = 2,   ///< A control takes the focus on a click.
    Programmatic = 3, ///< Code sets or restores the focus, or the system gave it to a window.
    Transferred = 4,  ///< A node gave the focus up, or left the tree, and an ancestor takes over.
    Lost = 5,         ///< The focus is taken away and nobody gets it.
};

} // namespace qelui::ui
