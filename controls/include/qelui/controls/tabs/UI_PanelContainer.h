#pragma once

#include <qelui/controls/tabs/UI_TabView.h>
#include <qelui/ui/input/ModKeys.h>

#include <cstdint>

namespace qelui::controls {

class UI_ListBox;

/// Named pages chosen from a list of their names at the left; the page of the selected name shows to its right. The
/// container sizes itself to its largest page and the list, where it stands.
class QELUI_API UI_PanelContainer : public ui::UI_SubView {
public:
    using PageIndex = std::uint64_t;
    static constexpr float kDefaultSelectionWidth = 150;
    /// Room beside a measured page name in the list.
    static constexpr float kNameMargin = 10;

    /// An empty container with its list, 150 wide, and its page container.
    UI_PanelContainer();
    ~UI_PanelContainer() override;

    /// x is the width of the list.
    const PointF& GetSelectionControlSize() const { return mSelectionControlSize; }
    /// Takes effect at the next size change.
    void SetSelectionControlSize(const PointF& size) { mSelectionControlSize = size; }
    /// x is the width of the widest page name.
    const PointF& GetRecommendedSelectionControlSize() const { return mRecommendedSelectionControlSize; }

    /// The number of pages.
    virtual std::size_t GetTabCount() const;
    /// Inserts the page and its name before `index`, selects it and sizes the container. Null, or an index past the
    /// count, raises the contract error.
    virtual void AddTab(const UI_TabViewPtr& page, PageIndex index);
    /// Appends the page and its name, selects it and sizes the container.
    virtual void AddTab(const UI_TabViewPtr& page) { AddTab(page, GetTabCount()); }
    /// Selects the page's name, which shows the page.
    void DisplayTab(PageIndex index);
    /// The lowest selected index; the largest value when nothing is selected.
    PageIndex GetSelectedListItemIndex() const;
    /// Hides every page, then shows the selected one.
    virtual void HandleListSelection(ui::ModKeys modKeys);
    /// The bounds of the pages, widened by the list; in the parent's coordinates at the pages' origin.
    virtual RectF RecalculateSize() const;

    /// The list's part of `rect`: its left, as wide as the list.
    RectF LocalRectToListRect(const RectF& rect) const;
    /// The pages' part of `rect`: right of the list.
    RectF LocalRectToTabViewRect(const RectF& rect) const;
    /// Where the list lies, in the container's coordinates.
    virtual RectF GetListRect() const;
    /// Where the pages lie, in the container's coordinates.
    virtual RectF GetTabViewRect() const;

    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    void UI_SizeChanged(const RectF& bounds) override;

    /// The list of page names; the container owns it.
    UI_ListBox* GetList();
    /// The same on a constant container.
    const UI_ListBox* GetList() const;
    /// The view that holds the pages; the container owns it.
    UI_TabViewContainer* GetTabViewContainer();
    /// The same on a constant container.
    const UI_TabViewContainer* GetTabViewContainer() const;

private:
    UI_TabView* GetTabView(PageIndex index) const;

    boost::intrusive_ptr<UI_ListBox> mList;
    boost::intrusive_ptr<UI_TabViewContainer> mPages;
    PointF mSelectionControlSize{kDefaultSelectionWidth, 0};
    PointF mRecommendedSelectionControlSize{0, 0};
    HeldFunctions mHeld;
};

} // namespace qelui::controls
