#pragma once

#include <qelui/ui/node/UI_SubView.h>

namespace qelui::dialogs {

/// One page of a UI_PagedDialog: a name for the dialog's list, the host's id, and the tree that the dialog shows
/// while the page is active. After the dialog has closed, every page hears whether it was accepted.
class QELUI_API UI_PageBase : public ui::UI_SubView {
public:
    /// @param pageID the host's id for the page, by which SetActivePage finds it; ids need not be unique.
    /// @param name the text of the page's row in the dialog's list.
    UI_PageBase(unsigned long pageID, const UTF16String& name);
    ~UI_PageBase() override;

    /// The text of the page's row in the dialog's list.
    UTF16String GetName() const { return mName; }
    /// The host's id given at construction.
    unsigned long GetPageID() const { return mPageID; }

    /// What the dialog shows for the page; it places the tree and shows and hides it.
    virtual ui::UI_NodePtr GetRoot() = 0;
    /// After the dialog closed with OK; also for pages that were never shown.
    virtual void OnDialogOK() = 0;
    /// After the dialog closed any other way.
    virtual void OnDialogCancel() = 0;
    /// The page has just been shown.
    virtual void OnPageActivated() {}
    /// The page is about to be hidden.
    virtual void OnPageWillBeDeactivated() {}

private:
    UTF16String mName;
    unsigned long mPageID;
};

using UI_PageBasePtr = boost::intrusive_ptr<UI_PageBase>;

} // namespace qelui::dialogs
