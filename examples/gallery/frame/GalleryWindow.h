#pragma once

#include "frame/GalleryTheme.h"
#include "frame/Page.h"

#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/ui/window/OS_Window.h>

#include <map>
#include <vector>

namespace gallery {

/// The gallery's window: the list of pages, the theme switch, the open page and the status line.
/// Closing it ends the message loop.
class GalleryWindow : public OS_Window {
public:
    GalleryWindow();
    ~GalleryWindow() override;

    void OpenPage(const PageEntry& entry);
    Page& GetPage() const { return *mPage; }
    /// What the status line shows: the page's last message.
    const UTF16String& GetStatus() const { return mStatus; }

    void SetDark(bool dark);
    /// Makes the window as tall as the open page needs to show whole, as far as the screen has room, or gives it back
    /// its first size. For pictures of whole pages.
    void ShowWholePage(bool whole);
    void SetStatus(const UTF16String& text);
    /// A note that stays at the start of the status line, before each message, until it is emptied.
    void SetStatusNote(const UTF16String& note);

    bool UI_SupportsLimner() const override { return true; }
    const SupplierInterface* UI_GetDrawSupplier() const override;
    void UI_Draw(Limner* limner) const override;

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_PostClose() override;

private:
    void AddSidebar();
    void AddHeaderAndStatusLine();
    /// Gives the list of pages the height of the window, cut back to the last row that shows whole as the list
    /// stands scrolled.
    void FitSidebar();
    /// Scrolls the list of pages so that it shows the link whole.
    void ShowInSidebar(const UI_Node& link);
    /// Gives the page the width of its room and the height of its exhibits, and lets the room scroll it.
    void FitPage();

    GalleryTheme mTheme;
    UI_SubViewPtr mContent;
    boost::intrusive_ptr<qelui::controls::UI_ScrollView> mSidebar;
    /// The panel under the list of pages, where the list stops short of the window's bottom.
    UI_SubViewPtr mSidebarFoot;
    /// The list's titles and links from top to bottom, in its content's coordinates.
    std::vector<RectF> mSidebarRows;
    float mSidebarHeight = 0;
    UI_SubViewPtr mHeader;
    boost::intrusive_ptr<qelui::controls::UI_ScrollView> mPageScroller;
    UI_SubViewPtr mPageHolder;
    bool mFittingPage = false;
    UI_SubViewPtr mStatusLine;
    std::map<const PageEntry*, boost::intrusive_ptr<Action>> mPageLinks;
    boost::intrusive_ptr<Action> mLightLink;
    boost::intrusive_ptr<Action> mDarkLink;
    const PageEntry* mEntry = nullptr;
    boost::intrusive_ptr<Page> mPage;
    UTF16String mStatus;
    UTF16String mStatusNote;
    HeldFunctions mHeldFunctions;
};

} // namespace gallery
