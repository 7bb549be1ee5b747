#pragma once

#include <qelui/platform/Api.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <boost/intrusive_ptr.hpp>

namespace qelui::controls {

class UI_PopupWindow;

/// A mix-in that shows one popup window at a time for its owner: it remembers the node that had the keyboard focus
/// when the popup opened, and gives the focus back when it closes. A closed popup is kept, hidden, until the next one
/// takes its place or the parent ends.
class QELUI_API UI_PopupParent {
public:
    /// A parent without a popup window.
    UI_PopupParent();
    /// A copy shares the popup window; only the parent that the window reports to is its owner.
    UI_PopupParent(const UI_PopupParent& other);
    UI_PopupParent& operator=(const UI_PopupParent& other);
    /// Drops the popup without hiding it or moving the focus; the popup reports to nobody afterwards.
    virtual ~UI_PopupParent();

    /// Shows, activates and focuses the popup, and keeps it in place of the one before, which is not hidden.
    virtual void OpenPopup(boost::intrusive_ptr<UI_PopupWindow> popup);
    /// Gives the focus back to the node that had it, if it is still in a window, and hides the popup.
    virtual void ClosePopup();

    /// Whether a popup is kept and shown.
    bool IsPoppedUp() const;
    /// The popup last opened, or null.
    UI_PopupWindow* GetPopupWindow() const { return mPopup.get(); }

private:
    void DropPopup();

    ui::UI_WeakNodeRef mFocusNode;
    boost::intrusive_ptr<UI_PopupWindow> mPopup;
};

} // namespace qelui::controls
