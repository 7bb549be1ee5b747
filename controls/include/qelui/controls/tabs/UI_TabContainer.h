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

    UI_TabContainer();
    ~UI_TabContainer() override;

    void SetRequestTabClickedNotify(const RequestTabClickedCallback& callback) { mRequestTabClicked = callback; }

    UI_TabWell* GetTabWell();
    const UI_TabWell* GetTabWell() const;
    UI_TabViewContainer* GetTabViewContainer();
    const UI_TabViewContainer* GetTabViewContainer() const;

    virtual std::size_t GetTabCount() const;
    /// Null past the end.
    UI_TabView* GetTabView(PageIndex index) const;

    /// Inserts the page and its tab before `index`, and brings it to the front. Null, or an index past the count,
    /// raises the contract error.
    virtual void AddTab(const UI_TabViewPtr& page, PageIndex index);
    virtual void AddTab(const UI_TabViewPtr& page) { AddTab(page, GetTabCount()); }
    virtual void BringTabToFront(PageIndex index);
    /// The largest value when no tab is in front.
    PageIndex GetFrontTabIndex() const;

    /// The page that holds the focus leaf, in any container.
    UI_TabView* GetFocusedTabView() const;
    void SetFocusedTabView(UI_TabView* page);

    bool GetDrawBorders() const { return mDrawBorders; }
    void SetDrawBorders(bool draw) { mDrawBorders = draw; }

    RectF LocalRectToTabWellRect(const RectF& rect) const;
    RectF LocalRectToTabViewRect(const RectF& rect) const;
    virtual RectF GetTabWellRect() const { return LocalRectToTabWellRect(mContentRect); }
    virtual RectF GetTabViewRect() const { return LocalRectToTabViewRect(mContentRect); }
    void UpdateForTabContainerChanges();
    void HandleTabItemAction(TabItemAction action, PageIndex index, const Rect32* globalRect);

    bool UI_SupportsLimner() const override { return true; }
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_SizeChanged(const RectF& bounds) override;

protected:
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
