#pragma once

#include <qelui/controls/tabs/TabItemAction.h>
#include <qelui/controls/tabs/UI_TabView.h>

#include <cstdint>

namespace qelui::controls {

class UI_TabWell;

/// Named pages under a row of tabs, one tab a page: only the page of the front tab shows, in a border that takes
/// the focus colour while the focus is inside. A click on a tab brings its page to the front unless the request
/// callback refuses.
class QELUI_API UI_TabContainer : public ui::UI_SubView {
public:
    using PageIndex = std::uint64_t;
    /// Asked before a clicked tab comes to the front; false keeps the old page.
    using RequestTabClickedCallback =
        SharedFunction<bool(const boost::intrusive_ptr<UI_TabContainer>& container, PageIndex index)>;

    /// An empty container with its tab well and page container.
    UI_TabContainer();
    ~UI_TabContainer() override;

    /// Replaces the callback.
    void SetRequestTabClickedNotify(const RequestTabClickedCallback& callback) { mRequestTabClicked = callback; }

    /// The row of tabs; the container owns it.
    UI_TabWell* GetTabWell();
    /// The same on a constant container.
    const UI_TabWell* GetTabWell() const;
    /// The view that holds the pages; the container owns it.
    UI_TabViewContainer* GetTabViewContainer();
    /// The same on a constant container.
    const UI_TabViewContainer* GetTabViewContainer() const;

    /// The number of pages.
    virtual std::size_t GetTabCount() const;
    /// Null past the end.
    UI_TabView* GetTabView(PageIndex index) const;

    /// Inserts the page and its tab before `index`, and brings it to the front. Null, or an index past the count,
    /// raises the contract error.
    virtual void AddTab(const UI_TabViewPtr& page, PageIndex index);
    /// Appends the page and its tab, and brings it to the front.
    virtual void AddTab(const UI_TabViewPtr& page) { AddTab(page, GetTabCount()); }
    /// Brings the tab and its page to the front; an index past the count raises the contract error.
    virtual void BringTabToFront(PageIndex index);
    /// The largest value when no tab is in front.
    PageIndex GetFrontTabIndex() const;

    /// The page that holds the focus leaf, in any container.
    UI_TabView* GetFocusedTabView() const;
    /// Gives the page the keyboard focus unless it holds it already, and repaints; null only repaints.
    void SetFocusedTabView(UI_TabView* page);

    /// Whether the border around the pages is drawn; on at first.
    bool GetDrawBorders() const { return mDrawBorders; }
    /// Takes effect at the next paint.
    void SetDrawBorders(bool draw) { mDrawBorders = draw; }

    /// The tab row's rectangle within `rect`: its top, as high as a tab.
    RectF LocalRectToTabWellRect(const RectF& rect) const;
    /// The pages' rectangle within `rect`: below the tab row.
    RectF LocalRectToTabViewRect(const RectF& rect) const;
    /// Where the tab row lies, in the container's coordinates.
    virtual RectF GetTabWellRect() const { return LocalRectToTabWellRect(mContentRect); }
    /// Where the pages lie, in the container's coordinates.
    virtual RectF GetTabViewRect() const { return LocalRectToTabViewRect(mContentRect); }
    /// Places the tab row and the pages again, and fits the pages to their container.
    void UpdateForTabContainerChanges();
    /// What the tab row reports: a click brings the tab to the front and focuses its page, unless the request callback
    /// refuses.
    void HandleTabItemAction(TabItemAction action, PageIndex index, const Rect32* globalRect);

    bool UI_SupportsLimner() const override { return true; }
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_SizeChanged(const RectF& bounds) override;

protected:
    /// Strokes the border around the pages and under the tabs, in the focus colour while the focus is inside.
    void DrawBorders(limner::Limner* limner) const;

private:
    RequestTabClickedCallback mRequestTabClicked;
    boost::intrusive_ptr<UI_TabWell> mWell;
    boost::intrusive_ptr<UI_TabViewContainer> mPages;
    RectF mFullRect;
    RectF mContentRect;
    bool mDrawBorders = true;
    HeldFunctions mHeld;
};

} // namespace qelui::controls
