/*
 * Lays out, paints and drives a scrolling list of item nodes, as a column or a row, wrapped or
 * not. An inserted item is held twice: in mItems, whose order and mIndex rule layout and
 * selection, and as a child of the content view of the scroll view that Init creates, so Init has
 * to run before items can be inserted. Insertions, removals and size changes end in PlaceItems,
 * which mUpdating keeps from being entered again by the callbacks it sets off. Requests to select,
 * from items or from callers, meet in ItemRequestsSelectionChange, which keeps the item flags,
 * mSelectedItems and mCurrentItem in step. Painting goes from background to items to frame, and
 * DrawItemsInView limits an unwrapped list to the items that the clip reaches.
 */
#include <qelui/controls/lists/UI_ListBox.h>

#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/lists/ListColors.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/core/utility/Scoped.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

/// Between the frame and the scroll view.
constexpr float kScrollViewInset = 2;
/// The least width of a row, or height of a column, and the least extent of the content across the items.
constexpr float kMinExtent = 10;
// Only the starting width of an item made from text in a horizontal list; in an unwrapped column
// the layout replaces the width.
constexpr float kItemWidth = 200;
// An unwrapped column replaces the length of 1000 with its own breadth and keeps the height of 10.
// The line, 2 high at y 4, then sits in the middle: 4 above, 4 below.
constexpr RectF kDividerItemFrame{0, 0, 1000, 10};
constexpr RectF kDividerFrame{0, 4, 1000, 2};
constexpr RectF kInitialContent{0, 0, 10, 10};
/// Covers the rounding of an item's bounds to whole units, as the walk of a node's children does.
constexpr float kItemCullingMargin = 1;
/// The focus ring and the border inside it, a pixel wide each.
constexpr long kFrameWidth = 2;
/// Around the items in the recommended and the largest size.
constexpr float kRecommendedMargin = 8;
constexpr float kMaxSizeMargin = 4;

// The node itself is tested as well as its ancestors, so input aimed at the edit and at anything
// inside it is left alone. A null node gives false.
bool IsInTextEdit(const UI_Node* node)
{
    return node && (dynamic_cast<const UI_TextEdit*>(node) || FindAncestor<UI_TextEdit>(*node));
}

// Folds the letters a to z only: 'b' becomes 'B', while digits, signs and accented letters are
// compared as they are.
wchar_t FoldCase(wchar_t character)
{
    return character >= L'a' && character <= L'z' ? static_cast<wchar_t>(character - L'a' + L'A') : character;
}

/// An item's frame with its origin as it is held: far down a long list a float holds it only to a pixel or two.
RectT<double> FrameOf(const UI_SubView& item)
{
    // The sizes come from the float frame, the origin from the exact one. From 16,777,216 on, a
    // float moves in steps of 2, enough to open gaps or overlaps between neighbouring rows.
    const RectF frame = item.UI_GetLocalRectF(/*inParent=*/true);
    const PointT<double> origin = item.UI_GetExactOrigin();
    return {origin.x, origin.y, frame.width, frame.height};
}

/// One direction of a rectangle: where it starts and how long it is.
struct Axis {
    // Pointers to members let the layout and the culling be written once for both directions:
    // rect.*axis.start reads x or y, depending on the axis passed.
    double RectT<double>::* start;
    double RectT<double>::* length;
};
constexpr Axis kAxisX{&RectT<double>::x, &RectT<double>::width};
constexpr Axis kAxisY{&RectT<double>::y, &RectT<double>::height};

// The edge just past the rectangle, which is where the next item starts: a start of 40 and a
// length of 20 give 60.
double End(const RectT<double>& rect, Axis axis)
{
    return rect.*axis.start + rect.*axis.length;
}

/// Whether the rectangle, in the surface's units, covers whole pixels only: under a transform that moves by whole
/// pixels alone.
bool OnWholePixels(const SurfaceInterface& surface, const RectF& rect)
{
    // All three tests are needed: a shift of 0.5 puts even a whole-numbered rectangle across pixel
    // edges, and a whole shift does not help a rectangle that starts at 0.5.
    const MatrixF transform = surface.GetTransform();
    return transform.IsTranslation() && transform.dx == std::round(transform.dx) &&
           transform.dy == std::round(transform.dy) && RectF(RoundToIntegerRect(rect)) == rect;
}

/// Whether a paint may reach the pixels of the focus ring and the border. A paint of the items alone, as each scroll
/// step is, lies within them; stroking the frame there would cost GDI+ about what filling the whole list does, for no
/// pixel. Under a transform that scales or turns, a pixel may lie partly on the frame and partly within it.
bool FrameMayShow(const SurfaceInterface& surface, const RectF& bounds)
{
    if (!OnWholePixels(surface, bounds))
        return true;
    // For bounds of 200 by 100 the inside is 196 by 96 at (2, 2). A clip wholly within it skips
    // the frame; a clip that starts at x 1 does not.
    return !bounds.Deflated(static_cast<float>(kFrameWidth)).Contains(RectF(surface.GetClipBounds()));
}

} // namespace

UI_ListBox::UI_ListBox(bool horizontal, bool showCheckbox, bool highlightOnHover, bool wrap)
    : mSelectionColor(kListSelection),
      mHighlightColor(kListHighlight),
      mHorizontal(horizontal),
      mShowCheckbox(showCheckbox),
      mHighlightOnHover(highlightOnHover),
      mWrap(wrap)
{
    UI_SetNodeID("UI_ListBox");
    UI_ControlView::SetWantsKeyboardFocus(true);
}

// Items are reference counted and may outlive the list while someone else holds them. Their
// callbacks capture this list, so they are emptied here.
UI_ListBox::~UI_ListBox()
{
    for (const UI_ListBoxItemPtr& item : mItems)
        DetachItem(*item);
}

void UI_ListBox::Init()
{
    const KeepAlive alive(this);
    const SupplierInterface* const supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
    const FontP font(supplier, GetThemeFontName(0).c_str(), /*style=*/nullptr,
                     GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
    // The cast drops the fraction, so the row height is always a whole number: an ascent of 11.2
    // and a descent of 3.1 make 15.3, cut to 15, and the row is 16 high.
    const float measured =
        static_cast<float>(static_cast<std::uint32_t>(font->GetAscent() + font->GetDescent() + 1.0f)) + 1.0f;

    if (mScrollView)
        ChildRemove(mScrollView);
    mScrollView = MakeRef<UI_ScrollView>(ScrollsHorizontally() ? UI_ScrollView::kNoVerticalScrollBar
                                                               : UI_ScrollView::kNoHorizontalScrollBar);
    // No viewable area has a negative size, so the next PlaceItems sees a changed room and places
    // the items from the first one on.
    mPlacedFor = {-1, -1};
    // What the setters stored before there was a bar.
    GetRowScrollBar()->SetSnapLinesOnThumbScroll(mSnapRowsOnThumbScroll);
    mRowHeight = measured;
    GetRowScrollBar()->SetLineSize(mRowHeight);
    // The items are painted over the list's background.
    mScrollView->SetContentOpaque(true);
    mScrollView->GetContentView()->UI_SetCustomDrawFunction(mItemNotifications.Hold<bool(const UI_Node*, Limner*)>(
        [this](const UI_Node* content, Limner* limner) { return DrawItemsInView(*content, limner); }));
    mScrollView->UI_Show(true);
    ChildPushBack(mScrollView);
    UpdateSize(UI_GetLocalRectF());
    mScrollView->SetContentRectF(kInitialContent);
    UI_Invalidate();
}

UI_ScrollBar* UI_ListBox::GetRowScrollBar() const
{
    // Null until Init has created the scroll view; the setters test for this and only store their
    // value.
    if (!mScrollView)
        return nullptr;
    return mHorizontal ? mScrollView->GetScrollBarX() : mScrollView->GetScrollBarY();
}

void UI_ListBox::SetIndicateFocus(bool indicate)
{
    mIndicateFocus = indicate;
    if (!mItems.empty())
        UI_Invalidate();
}

void UI_ListBox::SetSnapRowsOnThumbScroll(bool snap)
{
    if (snap == mSnapRowsOnThumbScroll)
        return;
    mSnapRowsOnThumbScroll = snap;
    if (UI_ScrollBar* const bar = GetRowScrollBar())
        bar->SetSnapLinesOnThumbScroll(snap);
}

// Applies to every item in the list, dividers included, so a divider does not keep its height of
// 10. Init measures the row height from the font, so a height set before Init is replaced there.
void UI_ListBox::SetRowHeight(float height)
{
    if (height == mRowHeight)
        return;
    mRowHeight = height;
    {
        // Each item's size change would lay all of them out: once is enough.
        const KeepAlive alive(this);
        // PlaceItems returns at once while mUpdating is set. The block has to close before
        // LayoutItems below, or that layout would be skipped too.
        const ScValue updating(mUpdating, true);
        for (const UI_ListBoxItemPtr& item : mItems) {
            RectT<double> frame = FrameOf(*item);
            frame.height = height;
            item->UI_SetExactLocalRect(frame);
        }
    }
    if (UI_ScrollBar* const bar = GetRowScrollBar())
        bar->SetLineSize(height);
    if (!mItems.empty())
        LayoutItems();
}

void UI_ListBox::SetSelectionColor(std::uint64_t colorId)
{
    // Stored as well as passed on, because items added later take the colour from here in
    // InitializeItemNoInvalidate.
    mSelectionColor = colorId;
    for (const UI_ListBoxItemPtr& item : mItems)
        item->SetSelectionColor(colorId);
    // InsertItem and InsertItemSet refuse to work without a scroll view, so a list that has items
    // also has mScrollView.
    if (!mItems.empty())
        mScrollView->UI_Invalidate();
}

void UI_ListBox::SetHighlightColor(std::uint64_t colorId)
{
    mHighlightColor = colorId;
    for (const UI_ListBoxItemPtr& item : mItems)
        item->SetHighlightColor(colorId);
    if (!mItems.empty())
        mScrollView->UI_Invalidate();
}

// Items

UI_ListBoxItemPtr UI_ListBox::CreateDivider()
{
    const auto item = MakeRef<UI_ListBoxItem>(/*showCheckbox=*/false);
    const auto divider = MakeRef<UI_Divider>();
    divider->UI_SetLocalRectF(kDividerFrame);
    divider->UI_Show(true);
    item->ChildPushBack(divider);
    item->UI_SetLocalRectF(kDividerItemFrame);
    item->UI_Show(true);
    // Up, Down, Home, End and the search by typed letter skip items that are not selectable, and
    // so pass over dividers.
    item->SetSelectable(false);
    return item;
}

// Empty text stands for a divider. Before Init nothing is inserted, and the result holds false
// with the index as it was given.
UI_ListBox::InsertResult UI_ListBox::InsertItem(std::size_t index, const UTF16String& text)
{
    if (!mScrollView)
        return {false, index};
    if (text.empty())
        return InsertItem(index, CreateDivider());
    const auto item = MakeRef<UI_ListBoxItem>(mShowCheckbox);
    item->UI_SetLocalRectF({0, 0, mHorizontal ? kItemWidth : kMinExtent, mRowHeight});
    item->Init(text);
    return InsertItem(index, item);
}

UI_ListBox::InsertResult UI_ListBox::InsertItem(std::size_t index, UI_ListBoxItemPtr item)
{
    if (!mScrollView || !item)
        return {false, index};
    // An index past the end appends: 9 in a list of three items becomes 3, and the caller learns
    // the real place from the result.
    const std::size_t at = std::min(index, mItems.size());
    // Has to come before InitializeItem, which lays out from the item's mIndex and only if the
    // item is listed.
    Insert(at, {item});
    InitializeItem(item);
    return {true, at};
}

// Does the bookkeeping alone and leaves the node tree and the layout to the caller. The index must
// not exceed the size of mItems. Selected and current items keep their identity: two items
// inserted at 1 turn the selection {0, 1, 3} into {0, 3, 5} and the current item 1 into 3.
void UI_ListBox::Insert(std::size_t index, const std::vector<UI_ListBoxItemPtr>& items)
{
    const std::size_t count = items.size();
    mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(index), items.begin(), items.end());
    for (std::size_t i = index; i < mItems.size(); ++i)
        mItems[i]->mIndex = i;
    if (mCurrentItem != kNoItem && mCurrentItem >= index)
        mCurrentItem += count;
    // The set is sorted, so its last element tells whether any index has to move. Shifting keeps
    // the order, which is why each insertion can be hinted at the end.
    if (!mSelectedItems.empty() && *mSelectedItems.rbegin() >= index) {
        std::set<std::size_t> shifted;
        for (const std::size_t selected : mSelectedItems)
            shifted.insert(shifted.end(), selected >= index ? selected + count : selected);
        mSelectedItems = std::move(shifted);
    }
}

void UI_ListBox::InsertItemSet(std::uint32_t index, const std::vector<UI_ListBoxItemPtr>& items)
{
    // One null among the items refuses the whole set, before anything has been changed.
    if (!mScrollView || items.empty() || std::find(items.begin(), items.end(), nullptr) != items.end())
        return;
    const KeepAlive alive(this);
    const std::size_t at = std::min<std::size_t>(index, mItems.size());
    Insert(at, items);
    for (const UI_ListBoxItemPtr& item : items)
        InitializeItemNoInvalidate(item);
    // Lays out once for the whole set, from the first new item; those before it keep their places.
    // The scroll below reads the item's frame and so has to wait for this.
    PlaceItems(UI_GetLocalRectF(), at);
    ScrollItemIntoView(*items.front(), /*updateNow=*/false);
    UI_Invalidate();
}

void UI_ListBox::InitializeItemNoInvalidate(const UI_ListBoxItemPtr& item)
{
    // The signature cannot be deduced from the function passed, so the calls name it through
    // operator(), the only way to give a lambda an explicit template argument.
    const auto hold = [this]<class Signature>(auto&& function) {
        return mItemNotifications.Hold<Signature>(std::forward<decltype(function)>(function));
    };
    item->SetRequestSelectionChangeNotify(hold.template operator()<void(UI_ListBoxItemPtr, ModKeys, bool)>(
        [this](UI_ListBoxItemPtr target, ModKeys modKeys, bool select) {
            ItemRequestsSelectionChange(target, modKeys, select);
        }));
    // Without hover highlighting the item gets no such callback; HighlightItem still works, as it
    // calls ItemRequestsHighlightChange directly.
    if (mHighlightOnHover)
        item->SetRequestHighlightChangeNotify(hold.template operator()<void(UI_ListBoxItemPtr, bool)>(
            [this](UI_ListBoxItemPtr target, bool highlight) { ItemRequestsHighlightChange(target, highlight); }));
    item->SetSizeChangeNotify(hold.template operator()<void(UI_ListBoxItemPtr, const RectF&)>(
        [this](UI_ListBoxItemPtr, const RectF&) { ItemSizeChanged(); }));
    item->SetHandledMouseEventNotify(hold.template operator()<void(const MouseEvent&)>(
        [this](const MouseEvent& event) { HandledMouseEventChanged(event); }));
    item->SetSelectionColor(mSelectionColor);
    item->SetHighlightColor(mHighlightColor);
    item->UI_Show(true);
    // The item goes to the end of the children whatever its index in mItems. After an insertion in
    // the middle the two orders differ, which DrawItemsInView has to detect before it relies on
    // them.
    mScrollView->GetContentView()->ChildPushBack(item);
}

void UI_ListBox::InitializeItem(const UI_ListBoxItemPtr& item)
{
    const KeepAlive alive(this);
    InitializeItemNoInvalidate(item);
    // An item that is not in mItems still becomes a child and is shown, but the layout does not
    // place it.
    if (IsListed(*item))
        PlaceItems(UI_GetLocalRectF(), item->mIndex);
    ScrollItemIntoView(*item, /*updateNow=*/false);
    UI_Invalidate();
}

// Cuts the item's ties to the list: no callback reaches the list any more, and IsListed refuses
// the item from then on. Removing the node from the content view is left to the caller.
void UI_ListBox::DetachItem(UI_ListBoxItem& item)
{
    item.SetRequestSelectionChangeNotify({});
    item.SetRequestHighlightChangeNotify({});
    item.SetSizeChangeNotify({});
    item.SetHandledMouseEventNotify({});
    item.mIndex = UI_ListBoxItem::kNotListed;
}

bool UI_ListBox::IsListed(const UI_ListBoxItem& item) const
{
    // The index alone is not enough: an item of another list may hold 2 as well, but then
    // mItems[2] is a different object.
    return item.mIndex < mItems.size() && mItems[item.mIndex].get() == &item;
}

void UI_ListBox::RemoveItem(std::size_t index)
{
    if (index >= mItems.size())
        return;
    const KeepAlive alive(this);
    // This reference keeps the item alive after it leaves mItems, until it has been taken from its
    // parent below.
    const UI_ListBoxItemPtr item = mItems[index];
    DetachItem(*item);
    if (mCurrentItem == index)
        mCurrentItem = kNoItem;
    else if (mCurrentItem != kNoItem && mCurrentItem > index)
        --mCurrentItem;
    // Indices above the removed one move down: removing 2 from the selection {1, 2, 4} leaves {1,
    // 3}. The selection callback is not called for this.
    std::set<std::size_t> shifted;
    for (const std::size_t selected : mSelectedItems) {
        if (selected != index)
            shifted.insert(shifted.end(), selected > index ? selected - 1 : selected);
    }
    mSelectedItems = std::move(shifted);
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < mItems.size(); ++i)
        mItems[i]->mIndex = i;
    if (UI_Node* const parent = item->UI_GetParentNode())
        parent->ChildRemove(item);
    // Only the items from the gap on have to move up, so the layout starts there.
    PlaceItems(UI_GetLocalRectF(), index);
}

void UI_ListBox::ClearItems()
{
    const KeepAlive alive(this);
    // mItems is emptied before the first item is detached, so code that runs during the loop finds
    // an empty list; the loop itself keeps the old items alive.
    for (const UI_ListBoxItemPtr& item : std::exchange(mItems, {}))
        DetachItem(*item);
    mSelectedItems.clear();
    mCurrentItem = kNoItem;
    if (mScrollView) {
        mScrollView->GetContentView()->DeleteChildren();
        UpdateSize(UI_GetLocalRectF());
    }
    UI_Invalidate();
}

UI_ListBoxItemPtr UI_ListBox::GetItem(std::size_t index) const
{
    // An index out of range gives null here, whereas the checkbox methods below require a valid
    // one.
    return index < mItems.size() ? mItems[index] : nullptr;
}

void UI_ListBox::SetCheckboxState(std::size_t index, CheckboxValue value)
{
    qelcore::config::Require(index < mItems.size());
    mItems[index]->SetCheckboxState(value);
}

CheckboxValue UI_ListBox::GetCheckboxState(std::size_t index) const
{
    qelcore::config::Require(index < mItems.size());
    return mItems[index]->GetCheckboxState();
}

// Selection and highlight

void UI_ListBox::SelectItem(std::size_t index, bool exclusive, bool select)
{
    // The choice is passed on as modifier keys: none replaces the selection, Control adds to it.
    // In a list without multiple selection both replace it.
    if (index < mItems.size())
        ItemRequestsSelectionChange(mItems[index], exclusive ? ModKeys() : ModKeys(kControlKey), select);
}

void UI_ListBox::SelectItem(const UI_ListBoxItemPtr& item, bool exclusive, bool select)
{
    if (item && IsListed(*item))
        SelectItem(item->mIndex, exclusive, select);
}

// Does nothing in a list that must keep a selection. Otherwise each listed item gets a request of
// its own, selected or not, so the selection callback runs once per item.
void UI_ListBox::DeselectAllItems()
{
    if (!mSupportNoneSelected)
        return;
    const KeepAlive alive(this);
    // Works on a copy, because a callback may change mItems during the loop. An item removed
    // meanwhile is turned away by the IsListed test.
    const std::vector<UI_ListBoxItemPtr> items = mItems;
    for (const UI_ListBoxItemPtr& item : items)
        ItemRequestsSelectionChange(item, {}, false);
}

void UI_ListBox::HighlightItem(std::size_t index)
{
    if (index >= mItems.size())
        return;
    const UI_ListBoxItemPtr item = mItems[index];
    item->SetHighlighted(true);
    // Takes the highlight from every other item, so that the one marked above is left as the only
    // one.
    ItemRequestsHighlightChange(item, true);
}

void UI_ListBox::ScrollItemIntoView(const UI_ListBoxItem& item, bool updateNow)
{
    if (mScrollView)
        mScrollView->ScrollExactRectIntoView(FrameOf(item), updateNow);
}

// Changes the selection by the modifiers: Shift extends from the current item, Control adds one
// item, and anything else replaces the selection. Shift and Control count only with multiple
// selection. The callback runs at the end even if the selection came out the same.
void UI_ListBox::ItemRequestsSelectionChange(const UI_ListBoxItemPtr& item, ModKeys modKeys, bool select)
{
    if (!item || !IsListed(*item))
        return;
    const KeepAlive alive(this);
    const std::size_t index = item->mIndex;
    const auto choose = [this](std::size_t chosen, bool updateNow) {
        mItems[chosen]->SetSelected(true);
        ScrollItemIntoView(*mItems[chosen], updateNow);
        mSelectedItems.insert(chosen);
    };

    if (!select) {
        item->SetSelected(false);
        mSelectedItems.erase(index);
        if (mCurrentItem == index)
            mCurrentItem = kNoItem;
        // A list that must keep a selection falls back to its first item: deselecting item 3, the
        // only one selected, selects item 0, and deselecting item 0 itself selects it again.
        if (!mSupportNoneSelected && mSelectedItems.empty()) {
            choose(0, /*updateNow=*/true);
            mCurrentItem = 0;
        }
    } else if (mSupportMultipleSelections && modKeys.Test(kShiftKey) && mCurrentItem != kNoItem) {
        // With the current item 2 and a request for 5 this chooses 3, 4 and 5. The current item
        // stays 2 as the anchor, so a later Shift request for 0 again extends from 2. Both from
        // and to are references, one of them to mCurrentItem, which therefore must not be assigned
        // inside the loop.
        const auto [from, to] = std::minmax(index, mCurrentItem);
        for (std::size_t i = from; i <= to; ++i) {
            if (i != mCurrentItem)
                choose(i, /*updateNow=*/true);
        }
    } else if (mSupportMultipleSelections && modKeys.Test(kControlKey)) {
        choose(index, /*updateNow=*/true);
        mCurrentItem = index;
    } else {
        // The requested item is skipped, so it is not switched off and on again if it was selected
        // before. The size is tested each time in case the list shrinks during the loop.
        for (const std::size_t selected : std::exchange(mSelectedItems, {})) {
            if (selected != index && selected < mItems.size())
                mItems[selected]->SetSelected(false);
        }
        choose(index, /*updateNow=*/true);
        mCurrentItem = index;
    }
    SelectionChanged(modKeys);
}

void UI_ListBox::ItemRequestsHighlightChange(const UI_ListBoxItemPtr& item, bool highlight)
{
    if (!item || !IsListed(*item))
        return;
    // Has to be read before the flag is set below. The callback follows the state of this item
    // only; clearing the others does not call it by itself.
    const bool changes = item->IsHighlighted() != highlight;
    for (const UI_ListBoxItemPtr& other : mItems) {
        if (other != item && other->IsHighlighted())
            other->SetHighlighted(false);
    }
    item->SetHighlighted(highlight);
    if (changes)
        HighlightChanged();
}

// A callback emptied by its owner, when it went, is skipped.

void UI_ListBox::SelectionChanged(ModKeys modKeys)
{
    // The call goes through a temporary rather than the member, so that the callback may replace
    // mSelectedCallback while it runs. The two methods below do the same.
    if (IsCallable(mSelectedCallback))
        (*ItemSelectedCallback(mSelectedCallback))(modKeys);
}

void UI_ListBox::HighlightChanged()
{
    if (IsCallable(mHighlightedCallback))
        (*ItemHighlightedCallback(mHighlightedCallback))();
}

void UI_ListBox::HandledMouseEventChanged(const MouseEvent& event)
{
    if (IsCallable(mMouseEventCallback))
        (*ItemHandledMouseEventCallback(mMouseEventCallback))(event);
}

// Layout

void UI_ListBox::UI_SizeChanged(const RectF& bounds)
{
    UI_ControlView::UI_SizeChanged(bounds);
    UpdateSize(bounds);
}

void UI_ListBox::UpdateSize(const RectF& bounds)
{
    // Makes the remembered room invalid, which forces a full layout even if the viewable size
    // comes out as before.
    mPlacedFor = {-1, -1};
    PlaceItems(bounds, 0);
}

void UI_ListBox::PlaceItems(const RectF& bounds, std::size_t first)
{
    // Placing an item changes its bounds and may report back to the list; mUpdating ends such a
    // nested call here.
    if (!mScrollView || mUpdating)
        return;
    const KeepAlive alive(this);
    const ScValue updating(mUpdating, true);
    mScrollView->UI_SetLocalRectF(bounds.Deflated(kScrollViewInset));
    // Say the room is 196 wide and the content turns out too tall: a bar of 16 leaves 180, so the
    // second pass places everything for 180. The limit of two passes keeps a bar that comes and
    // goes with the layout from repeating this forever.
    for (int pass = 0; pass < 2; ++pass) {
        const RectF viewable = mScrollView->GetViewableRectF();
        const PointF size(viewable.width, viewable.height);
        // Items before first may keep their places only if the room is the one they were placed
        // for.
        if (size != mPlacedFor)
            first = 0;
        const PointT<double> content = PlaceItemsFrom(first, size);
        mPlacedFor = size;
        mScrollView->SetExactContentRect({0, 0, content.x, content.y});
        mScrollView->Update();
        // A bar that came or went changes the room for the items: place them all once more.
        const RectF after = mScrollView->GetViewableRectF();
        if (PointF(after.width, after.height) == size)
            break;
    }
}

// Places the items from first on and returns the extent of the content. It continues from the end
// of the item before, so that one must already be in place: with rows of 20 and first at 3, item 2
// ends at 60 and item 3 starts there.
PointT<double> UI_ListBox::PlaceItemsFrom(std::size_t first, PointF viewable)
{
    first = std::min(first, mItems.size());
    // Items follow each other along the flow, the x axis of a horizontal list; a wrapping list starts a new line
    // across it, lower or further right by the item's own extent, when an item would pass the room.
    const Axis flow = mHorizontal ? kAxisX : kAxisY;
    const Axis across = mHorizontal ? kAxisY : kAxisX;
    const float room = std::max(mHorizontal ? viewable.x : viewable.y, kMinExtent);
    const float breadth = std::max(mHorizontal ? viewable.y : viewable.x, kMinExtent);
    // Summed exactly, however many items lie before.
    const RectT<double> previous = first > 0 ? FrameOf(*mItems[first - 1]) : RectT<double>();
    double along = End(previous, flow);
    double line = previous.*across.start;

    // A size hook of an item may remove items.
    for (std::size_t i = first; i < mItems.size(); ++i) {
        UI_ListBoxItem& item = *mItems[i];
        RectT<double> frame = FrameOf(item);
        if (!mWrap) {
            frame.*across.length = breadth;
        } else {
            // In a horizontal list with room for 500, items of 200 by 20 start at 0 and 200. The
            // third would end at 600, so it goes to 0 on the line at 20.
            if (along + frame.*flow.length > room) {
                along = 0;
                line += frame.*across.length;
            }
            frame.*across.start = line;
        }
        frame.*flow.start = along;
        along += frame.*flow.length;
        // Unchanged items are left alone, which spares their size hooks. The reference is not used
        // after the call, since a hook may have removed the item.
        if (FrameOf(item) != frame)
            item.UI_SetExactLocalRect(frame);
    }

    const RectT<double> last = mItems.empty() ? RectT<double>() : FrameOf(*mItems.back());
    // Once a wrapping list has more than one line it fills the room along the flow; with a single
    // line it is as long as its items. Three items of 200 by 20 in a room of 500 give 500 by 40.
    const double flowExtent = !mWrap ? End(last, flow) : line > 0 ? room : along;
    // Unwrapped items are stretched to the breadth, so the content asks for no more than the
    // minimum across and causes no scrolling that way.
    const double acrossExtent = !mWrap ? kMinExtent : End(last, across);
    return mHorizontal ? PointT<double>(flowExtent, acrossExtent) : PointT<double>(acrossExtent, flowExtent);
}

// Adds up the items along the flow, as if the list did not wrap, and takes the largest across it.
// The margin is added along the flow but is only a lower bound across: three rows of 100 by 20
// give 100 by 64.
RectF UI_ListBox::GetMaxSize() const
{
    RectF size(0, 0, kMaxSizeMargin, kMaxSizeMargin);
    for (const UI_ListBoxItemPtr& item : mItems) {
        const RectF frame = item->UI_GetLocalRectF(/*inParent=*/true);
        if (mHorizontal) {
            size.width += frame.width;
            size.height = std::max(size.height, frame.height);
        } else {
            size.height += frame.height;
            size.width = std::max(size.width, frame.width);
        }
    }
    return size;
}

PointF UI_ListBox::UI_GetRecommendedSize(Limner* limner) const
{
    float width = 0;
    for (const UI_ListBoxItemPtr& item : mItems)
        width = std::max(width, item->UI_GetRecommendedSize(limner).x);
    // Counts every item as one row of mRowHeight, not by its actual height: three items with rows
    // of 16, the widest 90, give 98 by 56.
    const float height = std::max(static_cast<float>(mItems.size()) * mRowHeight, kMinExtent);
    return {width + kRecommendedMargin, height + kRecommendedMargin};
}

// Drawing

void UI_ListBox::UI_Draw(Limner* limner) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    const ThemePtr theme = UI_GetCurrentTheme();
    mBackgroundUnderItems.reset();
    // The colour holds only while the items are painted over it. This clears it even if painting
    // throws, so no later call meets a stale value.
    const qelcore::utility::ScExit forget([this] { mBackgroundUnderItems.reset(); });
    DrawBackground(limner, theme);
    {
        const ScSurfaceState clipped(surface);
        utils::ClipToRect(UI_GetLocalRectF(), limner);
        UI_Node::UI_Draw(limner);
    }
    // The items have been painted by now, so the plain background can no longer be assumed under
    // the frame.
    mBackgroundUnderItems.reset();
    DrawFrame(limner, theme);
}

namespace {

/// The list that is drawing its items on this thread, and the content view that holds them.
struct ItemsBeingDrawn {
    const UI_Node* content = nullptr;
    const UI_ListBox* list = nullptr;
};
thread_local ItemsBeingDrawn tItemsBeingDrawn;

} // namespace

const UI_ListBox* UI_ListBox::FindListDrawing(const UI_Node* content)
{
    // Gives a list only while DrawItemsInView is painting that very content view on this thread,
    // and null otherwise.
    return content && content == tItemsBeingDrawn.content ? tItemsBeingDrawn.list : nullptr;
}

bool UI_ListBox::DrawItemsInView(const UI_Node& content, Limner* limner) const
{
    // Unwrapped, the items follow each other along the flow in their order and do not overlap, so those that the paint
    // reaches are found by halving the list rather than by asking each item, which costs a long list more than drawing
    // a page of it. That holds while the content's children are the items in the same order; else the walk of the
    // children draws them.
    if (mWrap || content.ChildSize() != mItems.size())
        return false;
    const Axis flow = mHorizontal ? kAxisX : kAxisY;
    // Far down a long list the clip's place, held in a float, may be off by what a float loses there.
    const RectF clipBounds(limner->GetSurface()->GetClipBounds());
    // The relative step of a float near its value. At 16,777,216 two such steps make 4, so the
    // slack is 5 with the margin; near the top of the list it stays about 1.
    constexpr double kFloatStep = 1.0 / (1 << 23);
    const double slack =
        kItemCullingMargin + 2 * kFloatStep * std::max(std::abs(double(clipBounds.x)), std::abs(double(clipBounds.y)));
    const RectT<double> clip = RectT<double>(clipBounds).Inflated(slack, slack);
    const auto reach = [](const UI_ListBoxItemPtr& item) { return FrameOf(*item).Inflated(kItemCullingMargin); };
    // Needs the item ends to rise along the flow, as the unwrapped layout makes them. With rows of
    // 20 and a clip that starts at 1000, item 48 ends at 980 and is passed over, while item 49 is
    // the first taken. For 100,000 items this takes about 17 tests.
    const auto first = std::ranges::partition_point(
        mItems, [&](const UI_ListBoxItemPtr& item) { return End(reach(item), flow) <= clip.*flow.start; });
    // Gathered before anything is painted, with a reference to each, because painting may run
    // hooks that change mItems and would invalidate the iterators.
    std::vector<UI_ConstNodePtr> shown;
    for (auto item = first; item != mItems.end() && reach(*item).*flow.start < End(clip, flow); ++item) {
        const auto index = static_cast<std::size_t>(item - mItems.begin());
        // Checks the order of the children only where it matters. Returning false is still
        // possible here because nothing has been drawn yet; later the ordinary walk would paint
        // items twice.
        if (content.ChildGet(index).get() != item->get())
            return false;
        if ((*item)->UI_IsShown() && reach(*item).Intersects(clip))
            shown.emplace_back(*item);
    }
    const KeepAlive alive(&content);
    // The strokes are let go with the paint: they belong to its supplier. An item's paint may draw another list's
    // items, whose paint ends before it goes on.
    struct ScShareDividers {
        // Keeps the outer list's entry and puts it back at the end, so a list nested in an item
        // does not erase the record of the list around it.
        ScShareDividers(const UI_ListBox& list, const UI_Node& content)
            : list(list), outer(std::exchange(tItemsBeingDrawn, {&content, &list}))
        {
            list.mSharesDividers = true;
        }
        ~ScShareDividers()
        {
            tItemsBeingDrawn = outer;
            list.mSharesDividers = false;
            list.mDividerStrokes.reset();
        }
        ScShareDividers(const ScShareDividers&) = delete;
        ScShareDividers& operator=(const ScShareDividers&) = delete;

        const UI_ListBox& list;
        const ItemsBeingDrawn outer;
    } sharing(*this, content);
    for (const UI_ConstNodePtr& item : shown) {
        // A host's hook in an item drawn before may have taken another out of the list.
        if (item->UI_GetParentNode() == &content)
            UI_DispatchDrawToChild(item.get(), limner);
    }
    return true;
}

bool UI_ListBox::UI_MoveChildPixels(const UI_Node& child, const Rect32& area, const Point32& offset)
{
    // A translucent background lets through what lies behind the list, and that does not move with
    // the items, so moving the pixels would leave a wrong picture.
    if (UI_GetCurrentTheme()->GetColor(kListBackground).alpha < 1)
        return false;
    // The focus ring and the border inside it are drawn over the items.
    return UI_ControlView::UI_MoveChildPixels(child, area.Intersection(UI_GetLocalRect().Deflated(kFrameWidth)),
                                              offset);
}

void UI_ListBox::DrawBackground(Limner* limner, const ThemePtr& theme) const
{
    // Only an opaque colour is remembered: painting a translucent one a second time would change
    // the pixels.
    const ColorRGBA& color = theme->GetColor(kListBackground);
    limner->GetSurface()->PaintRect(color, UI_GetLocalRectF());
    // A list of a kind of its own may paint over the background once this has filled it.
    if (color.alpha >= 1 && typeid(*this) == typeid(UI_ListBox))
        mBackgroundUnderItems = color;
}

bool UI_ListBox::BackgroundShows(const SurfaceInterface& surface, const ColorRGBA& color, const RectF& rect) const
{
    // A face painted over the same opaque colour changes a pixel only where it covers part of it.
    return mBackgroundUnderItems && *mBackgroundUnderItems == color && OnWholePixels(surface, rect);
}

bool UI_ListBox::CoversWholePixels(const SurfaceInterface& surface, const RectF& rect)
{
    return OnWholePixels(surface, rect);
}

// Runs after the items and paints over them. The ring takes the outermost pixel and the border the
// next, two in all; kFrameWidth has to match this, since FrameMayShow and UI_MoveChildPixels both
// depend on it.
void UI_ListBox::DrawFrame(Limner* limner, const ThemePtr& theme) const
{
    const RectF bounds = UI_GetLocalRectF();
    if (!FrameMayShow(*limner->GetSurface(), bounds))
        return;
    // Focus on a node inside the list counts as well as focus on the list itself.
    if (mIndicateFocus && UI_HasKeyboardFocus(/*leafOnly=*/false))
        utils::DrawOutline(limner, bounds, theme->GetColor(UI_Color::kColorFieldFocusRing), /*radius=*/0);
    if (mDisplayBorder)
        utils::DrawOutline(limner, bounds.Deflated(1), theme->GetColor(kListBorder), /*radius=*/0);
}

// Input

bool UI_ListBox::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Lost)
        return false;
    const KeepAlive alive(this);
    // Offers the focus to the current item first and takes it for the list only if that item
    // declines. The comparison with the size also rules out kNoItem.
    if (mCurrentItem < mItems.size() && UI_WantsKeyboardFocus()) {
        if (const UI_ListBoxItemPtr item = mItems[mCurrentItem]; item->UI_GainKeyboardFocus(reason))
            return true;
    }
    return UI_ControlView::UI_GainKeyboardFocus(reason);
}

bool UI_ListBox::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsInTextEdit(target))
        return false;
    const KeepAlive alive(this);
    if (event.IsLeftButtonSingleDown() && mSupportNoneSelected && mDeselectAllOnEmptyClick)
        DeselectAllItems();
    if (event.IsAction(MouseEvent::Action::Move)) {
        // Clears the flags directly, so the highlight callback is not called for this.
        for (const UI_ListBoxItemPtr& item : mItems)
            item->SetHighlighted(false);
    }
    if (event.IsPress()) {
        // A press on a list that already has the focus is reported as not handled.
        if (UI_GetKeyboardFocusLeafNode() == this)
            return false;
        UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        return true;
    }
    return false;
}

bool UI_ListBox::UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent&)
{
    return false;
}

bool UI_ListBox::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    // The test for an empty list also protects SelectPrevious, which reads mItems[0] without
    // checking.
    if (IsInTextEdit(target) || UI_IsDisabled() || mItems.empty() || !event.IsActionKeyDown())
        return false;
    const KeepAlive alive(this);
    // Matches a key only without modifiers, so Shift with Down is not a step to the next item.
    const auto is = [&event](Key key) { return event.CompareShortcut(key, kNoModKeys); };
    const auto selectable = [this](std::size_t index) { return mItems[index]->IsSelectable(); };

    if (is(Key::Space)) {
        // Without checkboxes or a current item Space ends here and does not start a search by
        // letter.
        if (!mShowCheckbox || mCurrentItem >= mItems.size())
            return false;
        mItems[mCurrentItem]->ToggleCheckboxState();
        return true;
    }
    if (is(Key::Up) || is(Key::Left))
        return SelectPrevious();
    if (is(Key::Down) || is(Key::Right))
        return SelectNext();
    if (is(Key::Home) || is(Key::End)) {
        const std::size_t count = mItems.size();
        for (std::size_t step = 0; step < count; ++step) {
            // One loop serves both keys: with five items Home tries 0 to 4 and End tries 4 down to
            // 0, until one is selectable.
            const std::size_t index = is(Key::Home) ? step : count - 1 - step;
            if (selectable(index)) {
                SelectByKey(index);
                return true;
            }
        }
        return false;
    }
    return mSelectWithKeyboard && SelectTypedAhead(event.GetCharacter());
}

bool UI_ListBox::SelectPrevious()
{
    // Without a current item the search starts past the end, so the last selectable item is
    // chosen.
    std::size_t index = mCurrentItem < mItems.size() ? mCurrentItem : mItems.size();
    while (index > 0) {
        --index;
        if (mItems[index]->IsSelectable()) {
            SelectByKey(index);
            return true;
        }
    }
    // Reached when nothing above can be selected. The first item is then selected again if it can
    // be, and the key counts as handled either way.
    if (mItems[0]->IsSelectable())
        SelectByKey(0);
    return true;
}

bool UI_ListBox::SelectNext()
{
    const std::size_t count = mItems.size();
    const bool hasStart = mCurrentItem < count;
    // Without a current item the search starts at the first one. It does not wrap around at the
    // end of the list.
    for (std::size_t index = hasStart ? mCurrentItem + 1 : 0; index < count; ++index) {
        if (mItems[index]->IsSelectable()) {
            SelectByKey(index);
            return true;
        }
    }
    // On the last item the key selects that item again.
    if (hasStart && mCurrentItem == count - 1 && mItems[mCurrentItem]->IsSelectable())
        SelectByKey(mCurrentItem);
    return true;
}

bool UI_ListBox::SelectTypedAhead(wchar_t character)
{
    const std::size_t count = mItems.size();
    if (character == 0)
        return false;
    // Without a current item every item is a candidate, from the first on.
    const bool hasStart = mCurrentItem < count;
    // The current item is left out, so pressing the same letter again moves on to the next match.
    // With four items and the current one 2, the order is 3, 0, 1.
    const std::size_t visits = hasStart ? count - 1 : count;
    const std::size_t start = hasStart ? mCurrentItem + 1 : 0;
    const wchar_t wanted = FoldCase(character);
    for (std::size_t step = 0; step < visits; ++step) {
        const std::size_t index = (start + step) % count;
        const UI_ListBoxItem& item = *mItems[index];
        const boost::intrusive_ptr<UI_StaticText> label = item.GetItemLabel();
        if (!label || !item.IsSelectable())
            continue;
        const UTF16String text = label->GetValue();
        // Only the first character of the label is compared; letters typed one after another do
        // not build up a word.
        if (!text.empty() && FoldCase(static_cast<wchar_t>(text[0])) == wanted) {
            SelectByKey(index);
            return true;
        }
    }
    return false;
}

} // namespace qelui::controls
