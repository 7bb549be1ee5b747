#pragma once

#include <qelui/platform/Api.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

/// A named page of a tab container or a panel container. Subclasses answer true to give its tab a close box, a
/// gripper, or the well's tabless form.
class QELUI_API UI_TabView : public ui::UI_SubView {
public:
    /// An unnamed page.
    UI_TabView();
    ~UI_TabView() override;

    /// The name that its tab shows.
    UTF16String GetName() const { return mName; }
    /// Stores only: a tab already made keeps its text.
    void SetName(const UTF16String& name) { mName = name; }

    bool UI_WantsKeyboardFocus() const override { return true; }
    /// Whether the page's tab shows a close box; false here.
    virtual bool ShowClose() const { return false; }
    /// Whether the page's tab shows a gripper; false here.
    virtual bool ShowGripper() const { return false; }
    /// Whether the page allows the well's tabless form; false here.
    virtual bool AllowTabless() const { return false; }

private:
    UTF16String mName;
};

using UI_TabViewPtr = boost::intrusive_ptr<UI_TabView>;

/// Holds the pages of a container in page order; page i is child i.
class QELUI_API UI_TabViewContainer : public ui::UI_SubView {
public:
    /// An empty container of pages.
    UI_TabViewContainer();
    ~UI_TabViewContainer() override;

    bool UI_WantsKeyboardFocus() const override { return true; }
};

} // namespace qelui::controls
