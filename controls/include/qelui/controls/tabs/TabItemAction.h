#pragma once

#include <qelui/platform/Types.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace qelui::controls {

/// What a tab well reports to its owner. The well decides nothing itself: the owner answers, often with
/// UI_TabWell::SetFrontmost.
enum class TabItemAction : int {
    TabClicked = 0,     ///< A left press on a tab, the single tab or a tabless dragger; with the global mouse point.
    DragHoverFront = 1, ///< A drag has hovered over a background tab for a while.
    FlyoutClicked = 2,  ///< A left press on the flyout beside its menu button; index 0, with the mouse point.
    CloseClicked = 3,
    MultitabPopup = 4, ///< A click on the front multitab title; with the title's global bounds.
    FlyoutMenu = 5,    ///< The flyout's menu button; the front index, with the button's global bounds.
    BroughtToFront = 7,
    SentToBack = 8,
    LockClicked = 9,
    ContextClick = 10, ///< With the global mouse point.
    WheelSelect = 11,  ///< The tab that the wheel points at; with the mouse point.
};

/// Receives a report: the action, the index of the tab concerned and a rectangle in global integer coordinates, or
/// null. A null pointer and an empty function both mean that nobody listens.
using TabItemActionFunction = boost::function<void(TabItemAction action, int index, const Rect32* globalRect)>;
using TabItemActionCallback = boost::shared_ptr<TabItemActionFunction>;

/// Whether anybody listens.
inline bool IsListening(const TabItemActionCallback& callback)
{
    return callback && !callback->empty();
}

} // namespace qelui::controls
