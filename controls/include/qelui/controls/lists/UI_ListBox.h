#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qelui::controls {

/// A column, or a row, of items in a scroll view, with single or multiple selection, a light under the pointer when
/// asked for, arrow keys, type-ahead, checkboxes and dividers. The list owns its items; an item's index is its place.
///
/// Call Init once after construction: until then no item can be added. The callbacks hear the user's and the
/// program's selection changes, highlight changes and the mouse events that the items used.
///
///     const auto list = MakeRef<UI_ListBox>();
///     list->Init();
///     list->AppendItem(L"First");
class QELUI_API UI_ListBox : public UI_ControlView {
public:
    /// The lines over and under an item and their pens. A paint of the items in view makes them for its first item
    /// that shows them, and the items of the same rectangle and colours after it share them rather than each making
    /// its own.
    struct DividerStrokes {
        const limner::SupplierInterface* supplier = nullptr; ///< Of the lines and pens.
        RectF rect;
        limner::ColorRGBA top, bottom;
        limner::PathP topLine, bottomLine;
        limner::PenP topPen, bottomPen;
    };

    using ModKeys = qelcore::utility::Flags<unsigned char>;
    using ItemSelectedCallback = SharedFunction<void(ModKeys modKeys)>;
    using ItemHighlightedCallback = SharedFunction<void()>;
    using ItemHandledMouseEventCallback = SharedFunction<void(const ui::MouseEvent& event)>;
    using InsertResult = std::pair<bool, std::size_t>;

    /// Appends where an index is asked for.
    static constexpr std::size_t kAppend = 4294967295u;
    static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

    /// A vertical list without checkboxes, light or wrapping; call Init before use.
    UI_ListBox() : UI_ListBox(false, false, false, false) {}
    /// `wrap` flows the items into rows for a horizontal list, into columns for a vertical one.
    UI_ListBox(bool horizontal, bool showCheckbox, bool highlightOnHover, bool wrap);
    ~UI_ListBox() override;

    /// Makes the scroll view and measures the row height.
    virtual void Init();
    /// The scroll view that holds the items; null before Init.
    UI_ScrollViewPtr GetScrollView() const { return mScrollView; }

    // Options; none of these repaints unless it says so.

    /// Off, as at first, the list keeps an item selected once one is.
    void SetSupportNoneSelected(bool support) { mSupportNoneSelected = support; }
    /// A press on no item empties the selection, where none selected is allowed.
    void SetSupportDeselectAllOnEmptyListClick(bool support) { mDeselectAllOnEmptyClick = support; }
    /// Shift and Control presses select several items; off at first.
    void SetSupportMultipleSelections(bool support) { mSupportMultipleSelections = support; }
    /// See SetSupportMultipleSelections.
    bool GetSupportMultipleSelections() const { return mSupportMultipleSelections; }
    /// Whether the arrow keys and typing move the selection; on at first.
    void SetSelectWithKeyboard(bool select) { mSelectWithKeyboard = select; }
    /// Whether a release, rather than the press, selects the item; off at first.
    void SetSelectableOnMouseUp(bool selectable) { mSelectableOnMouseUp = selectable; }
    /// See SetSelectableOnMouseUp.
    bool GetSelectableOnMouseUp() const { return mSelectableOnMouseUp; }
    /// Whether lines show between the items of a vertical list; on at first.
    void SetDisplaysDivider(bool displays) { mDisplaysDivider = displays; }
    /// Only a vertical list draws dividers.
    bool GetDisplaysDivider() const { return mDisplaysDivider && IsVertical(); }
    /// For text items made afterwards.
    void SetShowCheckbox(bool show) { mShowCheckbox = show; }
    /// See SetShowCheckbox.
    bool GetShowCheckbox() const { return mShowCheckbox; }
    /// Whether the frame is painted; on at first.
    void SetDisplayBorder(bool display) { mDisplayBorder = display; }
    /// Whether the items lie top to bottom.
    bool IsVertical() const { return !mHorizontal; }
    /// Repaints when there are items.
    void SetIndicateFocus(bool indicate);
    /// See SetSnapRowsOnThumbScroll.
    bool ShouldSnapRowsOnThumbScroll() const { return mSnapRowsOnThumbScroll; }
    /// Whether dragging the scroll bar's thumb stops at whole rows.
    void SetSnapRowsOnThumbScroll(bool snap);
    /// In pixels, as Init measured it or SetRowHeight set it.
    float GetRowHeight() const { return mRowHeight; }
    /// Gives every item that height and the bar that line size, and lays the items out once.
    virtual void SetRowHeight(float height);
    /// Theme colour ids for every item; repaint when there are items.
    void SetSelectionColor(std::uint64_t colorId);
    /// The light under the pointer; see SetSelectionColor.
    void SetHighlightColor(std::uint64_t colorId);

    /// Replaces the function called after each change of the selection, with the keys that made it.
    void SetItemSelectedCallback(const ItemSelectedCallback& callback) { mSelectedCallback = callback; }
    /// Replaces the function called after the light moved.
    void SetItemHighlightedCallback(const ItemHighlightedCallback& callback) { mHighlightedCallback = callback; }
    /// Replaces the function called with each mouse event that an item used.
    void SetItemHandledMouseEventCallback(const ItemHandledMouseEventCallback& callback)
    {
        mMouseEventCallback = callback;
    }

    // Items. Before Init nothing is inserted and the result is false.

    /// An empty text makes a divider. Inserts before the item at the index, or appends past the end; answers the
    /// item's index.
    InsertResult InsertItem(std::size_t index, const UTF16String& text);
    /// The same with an item of the caller's; the list takes it over.
    InsertResult InsertItem(std::size_t index, UI_ListBoxItemPtr item);
    /// Appends a text item, or a divider for an empty text.
    InsertResult AppendItem(const UTF16String& text) { return InsertItem(kAppend, text); }
    /// Appends the item; the list takes it over.
    InsertResult AppendItem(UI_ListBoxItemPtr item) { return InsertItem(kAppend, std::move(item)); }
    /// Inserts them all in their order at the index, or at the end, and lays out once.
    void InsertItemSet(std::uint32_t index, const std::vector<UI_ListBoxItemPtr>& items);
    /// Appends them all in their order, laying out once.
    void AppendItemSet(const std::vector<UI_ListBoxItemPtr>& items) { InsertItemSet(UINT32_MAX, items); }
    /// Calls no callback; an index past the end is ignored.
    void RemoveItem(std::size_t index);
    /// Calls no callback.
    virtual void ClearItems();
    /// The number of items, dividers included.
    std::size_t CountItems() const { return mItems.size(); }
    /// Null past the end.
    UI_ListBoxItemPtr GetItem(std::size_t index) const;
    /// A line between two groups of items, which no key or click selects.
    static UI_ListBoxItemPtr CreateDivider();
    /// The index must be below CountItems.
    void SetCheckboxState(std::size_t index, CheckboxValue value);
    /// The index must be below CountItems.
    CheckboxValue GetCheckboxState(std::size_t index) const;

    // Selection and highlight. The indexes follow the items when items come and go before them.

    /// The indexes of the selected items, in rising order.
    const std::set<std::size_t>& GetSelectedItems() const { return mSelectedItems; }
    /// The anchor of Shift ranges and the start of keys, or kNoItem.
    std::size_t GetCurrentItem() const { return mCurrentItem; }
    /// As a plain click when `exclusive`, else as a Control click. Past the end nothing happens.
    void SelectItem(std::size_t index, bool exclusive, bool select);
    /// Only for an item of this list.
    void SelectItem(const UI_ListBoxItemPtr& item, bool exclusive, bool select);
    /// The same as SelectItem with `select` false.
    void DeselectItem(std::size_t index, bool exclusive) { SelectItem(index, exclusive, false); }
    /// Only where none selected is allowed; tells the callback once per item.
    void DeselectAllItems();
    /// Lights the item and puts the light off the others.
    void HighlightItem(std::size_t index);

    // Layout and size.

    /// Places the scroll view inside the frame and lays all items out.
    virtual void UpdateSize(const RectF& bounds);
    /// Lays the items out again in the present bounds.
    virtual void LayoutItems() { UpdateSize(UI_GetLocalRectF()); }
    /// Each item's height added up, or its width for a horizontal list, within a border of 4.
    RectF GetMaxSize() const;
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

    void UI_Draw(limner::Limner* limner) const override;
    /// Moves the items' pixels inside the focus ring and the border, over the list's background of one opaque colour.
    bool UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset) override;
    /// Fills the bounds with the theme's list background. Items of that colour leave it as it is there, where it is
    /// opaque and they lie on whole pixels.
    virtual void DrawBackground(limner::Limner* limner, const ui::ThemePtr& theme) const;
    /// Paints the focus ring, while the list has the focus and shows it, and the border.
    virtual void DrawFrame(limner::Limner* limner, const ui::ThemePtr& theme) const;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoPreKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return UI_ControlView::UI_WantsKeyboardFocus(); }
    /// Gives the focus to the current item first.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

protected:
    /// What an item asks for on a press: selects or deselects it by the keys held, as the options allow, and tells the
    /// selection callback.
    virtual void ItemRequestsSelectionChange(const UI_ListBoxItemPtr& item, ModKeys modKeys, bool select);
    /// Lights the item, or puts its light off, and the light of every other item; tells the highlight callback of a
    /// change.
    void ItemRequestsHighlightChange(const UI_ListBoxItemPtr& item, bool highlight);
    /// Calls the selection callback with the keys that made the change.
    virtual void SelectionChanged(ModKeys modKeys);
    /// Calls the highlight callback.
    virtual void HighlightChanged();
    /// Calls the mouse-event callback with an event that an item used.
    void HandledMouseEventChanged(const ui::MouseEvent& event);
    /// An item's size changed: lays the items out again.
    void ItemSizeChanged() { LayoutItems(); }
    /// Sets the item up, lays it out, scrolls it into view and repaints.
    virtual void InitializeItem(const UI_ListBoxItemPtr& item);

    void UI_SizeChanged(const RectF& bounds) override;

private:
    void InitializeItemNoInvalidate(const UI_ListBoxItemPtr& item);
    /// Takes the list's notifications off an item that leaves it.
    static void DetachItem(UI_ListBoxItem& item);
    /// Whether the item is one of this list's; its index then names it.
    bool IsListed(const UI_ListBoxItem& item) const;
    /// Puts the items into the list at the index, renumbers those after them, and shifts the selection with them.
    void Insert(std::size_t index, const std::vector<UI_ListBoxItemPtr>& items);
    /// Places the items from `first` on, or all of them when the viewable size changed since the last time.
    void PlaceItems(const RectF& bounds, std::size_t first);
    /// Places the items from `first` on, and answers the content size, held exactly.
    PointT<double> PlaceItemsFrom(std::size_t first, PointF viewable);
    UI_ScrollBar* GetRowScrollBar() const;
    /// Draws the items of the content view that the paint reaches; false where the walk of its children must.
    bool DrawItemsInView(const ui::UI_Node& content, limner::Limner* limner) const;
    void ScrollItemIntoView(const UI_ListBoxItem& item, bool updateNow);
    void SelectByKey(std::size_t index) { SelectItem(index, /*exclusive=*/true, /*select=*/true); }
    bool SelectPrevious();
    bool SelectNext();
    bool SelectTypedAhead(wchar_t character);
    /// Whether the items scroll sideways.
    bool ScrollsHorizontally() const { return mHorizontal != mWrap; }

    friend class UI_ListBoxItem;
    /// The list whose DrawItemsInView is drawing the children of `content` on this thread now; null where none is.
    /// An item so drawn finds its list without a search up its ancestors, which casts each of them.
    static const UI_ListBox* FindListDrawing(const ui::UI_Node* content);
    /// Whether the items are being drawn by DrawItemsInView, which keeps their dividers' strokes in mDividerStrokes.
    mutable bool mSharesDividers = false;
    mutable std::optional<DividerStrokes> mDividerStrokes;
    /// The opaque colour that DrawBackground filled the list with, while its children are drawn over it.
    mutable std::optional<limner::ColorRGBA> mBackgroundUnderItems;
    /// Whether a face of `color` over `rect`, in the surface's units, would paint only what the background under the
    /// items shows there already: the same opaque colour on whole pixels.
    bool BackgroundShows(const limner::SurfaceInterface& surface, const limner::ColorRGBA& color,
                         const RectF& rect) const;
    /// Whether `rect`, in the surface's units, covers whole pixels only, so that a face filled over it covers each of
    /// them wholly.
    static bool CoversWholePixels(const limner::SurfaceInterface& surface, const RectF& rect);

    UI_ScrollViewPtr mScrollView;
    ItemSelectedCallback mSelectedCallback;
    ItemHighlightedCallback mHighlightedCallback;
    ItemHandledMouseEventCallback mMouseEventCallback;
    std::set<std::size_t> mSelectedItems;
    std::uint64_t mSelectionColor;
    std::uint64_t mHighlightColor;
    std::size_t mCurrentItem = kNoItem;
    bool mSupportMultipleSelections = false;
    bool mSupportNoneSelected = false;
    bool mDeselectAllOnEmptyClick = false;
    bool mHorizontal;
    bool mShowCheckbox;
    bool mHighlightOnHover;
    bool mWrap;
    float mRowHeight = 14;
    bool mIndicateFocus = true;
    bool mSelectWithKeyboard = true;
    bool mDisplaysDivider = true;
    bool mSelectableOnMouseUp = false;
    bool mUpdating = false;
    bool mSnapRowsOnThumbScroll = false;
    bool mDisplayBorder = true;
    std::vector<UI_ListBoxItemPtr> mItems;
    /// The viewable size that the items were last placed for.
    PointF mPlacedFor{-1, -1};
    HeldFunctions mItemNotifications;
};

using UI_ListBoxPtr = boost::intrusive_ptr<UI_ListBox>;

} // namespace qelui::controls
