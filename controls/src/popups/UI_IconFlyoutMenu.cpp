/*
 * Lays out a popup menu's rows, places the menu beside an anchor and reports the chosen position
 * to its handlers. AddButtons measures and stacks the rows and fills mPositions, which selection,
 * scrolling and view making then index. DoFlyout picks a placement, cuts the menu to the monitor
 * if needed, scrolls it and shows it; SelectItem hides it and calls the handlers, with -1 when the
 * menu is dismissed. mShown is set at the end of the first and cleared at the start of the second,
 * so one opening gives one answer. Rows make their views only as showing, scrolling or resizing
 * brings them near the viewed part.
 */
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>

#include "LabelFonts.h"

#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/popups/FlyoutMenuColors.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/ui/window/OS_Window.h>

#include <algorithm>
#include <limits>

namespace qelui::controls {

using namespace ui;
using limner::Limner;
using qelcore::geom::RectCorner;

namespace {

/// The scroller buttons' height.
constexpr float kScrollerButtonHeight = 15;
/// Scroll view flags: no bars, no panning, events go on; or a vertical bar only.
constexpr UI_ScrollView::Flags kScrollerViewFlags =
    UI_ScrollView::kPanMode | UI_ScrollView::kNoPanning | UI_ScrollView::kPassMouseEvents;
constexpr UI_ScrollView::Flags kScrollBarViewFlags =
    UI_ScrollView::kNoHorizontalScrollBar | UI_ScrollView::kNoPanning | UI_ScrollView::kPassMouseEvents;
/// The size that the content view starts with.
constexpr RectF kInitialContentRect{0, 0, 10, 10};
/// The vertical separator keeps this far from the top and bottom of the menu, or of its scroller buttons.
constexpr float kVerticalDividerInset = 2;
constexpr float kVerticalDividerWidth = 2;
/// Scrolls as far as the content goes towards its end.
constexpr float kScrollToEnd = static_cast<float>(std::numeric_limits<std::int32_t>::min());
/// Rows this near the viewed part of the content make their views before they come into it.
constexpr float kViewsAhead = 24;

/// The menu's scroll view, which tells the menu where its content has gone before the rows there are painted.
class FlyoutScrollView final : public UI_ScrollView {
public:
    FlyoutScrollView(Flags flags, UI_SubViewPtr content, std::function<void()> scrolled)
        : UI_ScrollView(flags, std::move(content)), mScrolled(std::move(scrolled))
    {}

    void SetTransformMatrixFromScroll(bool fromUser) override
    {
        // mScrolled is a member read after the base call, so the view must outlive whatever that
        // call sets off.
        const KeepAlive alive(this);
        // The base class moves the content first, so that the callback reads the new scroll
        // position.
        UI_ScrollView::SetTransformMatrixFromScroll(fromUser);
        if (mScrolled)
            mScrolled();
    }

private:
    std::function<void()> mScrolled;
};

// True for a menu hanging straight under the anchor with its left or right edge in line. Mixed
// pairs such as BottomLeft with TopRight are neither below nor above, and AdjustPosition leaves
// them unshifted.
bool IsBelowAnchor(RectCorner anchorCorner, RectCorner menuCorner)
{
    return (anchorCorner == RectCorner::BottomLeft && menuCorner == RectCorner::TopLeft) ||
           (anchorCorner == RectCorner::BottomRight && menuCorner == RectCorner::TopRight);
}

bool IsAboveAnchor(RectCorner anchorCorner, RectCorner menuCorner)
{
    return (anchorCorner == RectCorner::TopLeft && menuCorner == RectCorner::BottomLeft) ||
           (anchorCorner == RectCorner::TopRight && menuCorner == RectCorner::BottomRight);
}

/// How far `inner` reaches out of `outer` on one axis; the far edge counts as out.
int Overflow(int start, int length, int outerStart, int outerLength)
{
    if (start < outerStart)
        return outerStart - start;
    // An exact touch passes this test but yields 0. A length of 100 in an outer range of 0 to 100
    // gives 0 from start 0 and 20 from start 20.
    if (start + length >= outerStart + outerLength)
        return start + length - (outerStart + outerLength);
    return 0;
}

} // namespace

// The answer

IconFlyoutMenuChangedMessage::IconFlyoutMenuChangedMessage(UI_IconFlyoutMenu& menu, long index)
    : UI_NodeMessage(menu), mIndex(index)
{}

IconFlyoutMenuChangedMessage::~IconFlyoutMenuChangedMessage() = default;

// The frame

IconFlyoutMenuItemContainer::IconFlyoutMenuItemContainer() : OS_ViewContainer(/*doubleBuffered=*/false)
{
    UI_SetNodeID("IconFlyoutMenuItemContainer");
}

IconFlyoutMenuItemContainer::~IconFlyoutMenuItemContainer() = default;

// Paints the background, the rows, the frame and last the menu's own drawing, in this order, so
// that rows reaching the edge do not cover the frame.
void IconFlyoutMenuItemContainer::UI_Draw(Limner* limner) const
{
    const limner::SupplierInterface* const supplier = limner->GetSupplier();
    const limner::ScSurfaceState state(limner->GetSurface());
    const limner::SurfaceP layer(supplier, limner->GetSurface(), /*opaque=*/true, /*limit=*/nullptr);
    // When there is no layer, the painting goes straight to the given surface.
    Limner layered(supplier, layer.Get() ? layer.Get() : limner->GetSurface());
    limner::SurfaceInterface& surface = *layered.GetSurface();
    const RectF bounds = UI_GetLocalRectF();
    surface.PaintRect(GetThemeColor(kFlyoutMenuBackground), bounds);
    UI_DispatchDrawToChildren(&layered);
    {
        const limner::ScSurfaceState crisp(surface, limner::AntiAliasPolicy::None);
        constexpr float kHalf = 0.5f;
        limner::PathP frame(supplier);
        // The half unit puts the stroke's middle inside the edge: for bounds 100 wide the path
        // runs from 0.5 to 99.5, and a line one unit wide fills 0 to 1 and 99 to 100.
        frame->AddRect(RectF(bounds.x + kHalf, bounds.y + kHalf, bounds.width - 1, bounds.height - 1));
        surface.StrokePath(limner::PenP(supplier, GetThemeColor(kFlyoutMenuFrame)), frame);
    }
    if (const auto* const menu = dynamic_cast<const UI_IconFlyoutMenu*>(UI_GetParentNode()))
        menu->Draw(&layered);
}

// Placement

FlyoutPlacementResult PlaceFlyoutMenu(const std::vector<FlyoutPlacement>& placements,
                                      const std::function<Rect32(std::size_t placement)>& anchorFor, Point32 size,
                                      const utility::MonitorInfo& monitors)
{
    FlyoutPlacementResult best;
    bool haveBest = false;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        // Asked for again with each placement, because DoFlyout shifts the anchor by an amount
        // that depends on the corners.
        const Rect32 anchor = anchorFor(k);
        // The menu's corner is taken in a rectangle at 0, 0 and subtracted from the anchor's
        // corner, which gives the origin at which the two corners meet.
        const Point32 origin =
            anchor.Corner(placements[k].anchorCorner) - Rect32(0, 0, size.x, size.y).Corner(placements[k].menuCorner);
        const Rect32 candidate(origin.x, origin.y, size.x, size.y);
        const Rect32 monitor = monitors.GetMonitorRectFromRect(candidate);
        const bool usable = monitor.width >= 1 && monitor.height >= 1;
        // The far edges must lie strictly inside. A menu that ends exactly on the monitor's edge
        // is not fitted, though its overflow is 0 and it would keep its size. The first placement
        // that fits is returned at once, so the order of the placements is their order of
        // preference.
        if (usable && candidate.x >= monitor.x && candidate.y >= monitor.y &&
            candidate.x + size.x < monitor.x + monitor.width && candidate.y + size.y < monitor.y + monitor.height) {
            return {k, /*fitted=*/true, origin, size, {}};
        }
        const Point32 overflow(Overflow(candidate.x, size.x, monitor.x, monitor.width),
                               Overflow(candidate.y, size.y, monitor.y, monitor.height));
        if (!haveBest || overflow.x < best.overflow.x || (best.overflow.x == 0 && overflow.y < best.overflow.y)) {
            best.placement = k;
            best.overflow = overflow;
            haveBest = true;
        }
    }
    // Without placements there is nothing to compare: the full size comes back with an origin of
    // 0, 0.
    if (!haveBest)
        return {0, /*fitted=*/false, {}, size, {}};
    // An overflow as large as the menu (an anchor off every monitor) would leave nothing: that axis keeps its size.
    best.size = {best.overflow.x < size.x ? size.x - best.overflow.x : size.x,
                 best.overflow.y < size.y ? size.y - best.overflow.y : size.y};
    // The cut size moves the corners, so the position is worked out again. A menu 200 tall that
    // stands on an anchor whose top is at 150 starts at -50 on a monitor from 0; cut by 50 to 150,
    // it starts at 0.
    const Rect32 anchor = anchorFor(best.placement);
    best.position = anchor.Corner(placements[best.placement].anchorCorner) -
                    Rect32(0, 0, best.size.x, best.size.y).Corner(placements[best.placement].menuCorner);
    return best;
}

// Construction

UI_IconFlyoutMenu::UI_IconFlyoutMenu(ControlListener handler, const limner::SupplierInterface* supplier,
                                     UI_NodePtr parent, bool useScrollBars)
    : OS_PopupWindow(supplier),
      mKeyFilter(UI_NodeManager::Get(), this),
      mMouseFilter(UI_NodeManager::Get(), this),
      mUseScrollBars(useScrollBars)
{
    UI_SetNodeID("UI_IconFlyoutMenu");
    mChangeHandlers.Add(std::move(handler));
    const RectF local = UI_GetLocalRectF();

    mItemContainer = MakeRef<IconFlyoutMenuItemContainer>();
    mItemContainer->UI_SetLocalRectF(local);
    mItemContainer->UI_Show(true);
    ChildPushBack(mItemContainer);

    // The scroller buttons exist only in a menu without scroll bars. Code that uses them must
    // first check mUseScrollBars or the pointers.
    if (!useScrollBars) {
        mUpButton = MakeRef<UI_PopupScrollerButton>(DrawStepper::StepperDirection::Up);
        mDownButton = MakeRef<UI_PopupScrollerButton>(DrawStepper::StepperDirection::Down);
        mUpButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
            mHeld, [this](UI_InteractiveControlChangedMessage* message) { UpButtonPressed(message); }));
        mDownButton->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
            mHeld, [this](UI_InteractiveControlChangedMessage* message) { DownButtonPressed(message); }));
        for (const auto& button : {mUpButton, mDownButton}) {
            button->UI_Show(false);
            button->UI_SetLocalRectF(local);
            mItemContainer->ChildPushBack(button);
        }
    }

    mContentView = MakeRef<UI_SubView>();
    mContentView->UI_SetLocalRectF(kInitialContentRect);
    mContentView->UI_Show(true);
    // Until mShown is set, the callback does nothing: DoFlyout still sizes and scrolls the menu
    // then, and makes the views once for the final position.
    mScrollView =
        MakeRef<FlyoutScrollView>(useScrollBars ? kScrollBarViewFlags : kScrollerViewFlags, mContentView, [this] {
            if (mShown)
                MakeViewsOfRowsInView();
        });
    mScrollView->SetContentRectF(local);
    mScrollView->UI_SetLocalRectF(local);
    mScrollView->UI_Show(true);
    mItemContainer->ChildPushBack(mScrollView);
    // The scroll view captures the wheel after its first notch: follow every step it makes.
    mScrollView->NotifyWhenChangedInteractively(
        HoldListener<UI_InteractiveControlChangedMessage>(mHeld, [this](UI_InteractiveControlChangedMessage* message) {
            if (message->GetChangeMessage() == ChangeMessage::Continue)
                UpdateButtonsVisibility();
        }));

    if (parent) {
        if (auto* const owner = dynamic_cast<OS_Window*>(parent->UI_GetRootNode()))
            SetOwner(owner);
    }
    // Tried in this order: below and then above the anchor with left edges in line, then the same
    // with right edges in line.
    mPlacements = {{RectCorner::BottomLeft, RectCorner::TopLeft},
                   {RectCorner::TopLeft, RectCorner::BottomLeft},
                   {RectCorner::BottomRight, RectCorner::TopRight},
                   {RectCorner::TopRight, RectCorner::BottomRight}};
}

UI_IconFlyoutMenu::~UI_IconFlyoutMenu()
{
    // Hiding deactivates the window: a client that is going away must not hear of it.
    mShown = false;
    try {
        // A button that is still repeating has a timer running, which must end before the button
        // goes.
        StopScrollerButtons();
        if (UI_IsShown())
            UI_Show(false);
        SetOwner(nullptr);
        // The rows go first, while the views above them still stand: each view that leaves afterwards tells its
        // subtree of the change, and a subtree of thousands of rows would hear of it once for every view above them.
        mPositions.clear();
        if (mContentView)
            mContentView->DeleteChildren();
    } catch (...) {
        // Nothing may leave a destructor.
    }
    // Drops the handlers even if a step above threw and cut the clean-up short.
    mChangeHandlers.RemoveAll();
}

// Rows belong to the content view, which scrolls. This is not mItemContainer, which holds the
// scroll view and the scroller buttons.
const UI_Container* UI_IconFlyoutMenu::GetIconFlyoutMenuItemContainer() const
{
    return mContentView.get();
}

UI_Container* UI_IconFlyoutMenu::GetIconFlyoutMenuItemContainer()
{
    return mContentView.get();
}

// Filling

void UI_IconFlyoutMenu::AddButtons(std::vector<BasicFlyoutMenuItemPtr>& items)
{
    UI_Container* const container = GetIconFlyoutMenuItemContainer();
    // The widest row sets the width. The rows make their views only as they come into view, and tell the widths of
    // their labels without them, in fonts made once for the menu.
    long widest = mMinimumWidth;
    long widestSelectionColumn = 0;
    long totalHeight = 0;
    LabelFonts fonts;
    for (std::size_t p = 0; p < items.size(); ++p) {
        BasicFlyoutMenuItem& item = *items[p];
        item.SetVerticalSeparator(mVerticalSeparator);
        item.SetIndex(static_cast<long>(p));
        if (item.IsItemDisabled())
            item.UI_SetDisabled(true);
        item.mViewsWhenInView = true;
        container->ChildPushBack(items[p]);
        totalHeight += item.GetHeight();
        widest = std::max(widest, item.GetMinimumWidthThrough(fonts));
        widestSelectionColumn = std::max(widestSelectionColumn, item.GetSelectionColumnWidth());
    }
    // Kept in a member because PlaceVerticalDivider needs it again whenever the menu's size
    // changes.
    mWidestSelectionColumn = widestSelectionColumn;
    if (mVerticalSeparator) {
        mVerticalDivider = MakeRef<UI_Divider>();
        mVerticalDivider->UI_Show(true);
        container->ChildPushBack(mVerticalDivider);
    }

    const RectF content(0, 0, static_cast<float>(widest), static_cast<float>(totalHeight));
    mContentView->UI_SetLocalRectF(content);
    mScrollView->SetContentRectF(content);
    // The window takes the full height of the rows here; DoFlyout cuts it later to the allowed
    // height and the monitor.
    UI_SetLocalRect(Rect32(0, 0, widest, totalHeight));

    const float width = UI_GetLocalRectF().width;
    float y = 0;
    mPositions.clear();
    // A child that is no row, such as the divider, gets a null entry, so that a position is the
    // child's place in the container. Null entries take no height: rows of 20, 6 and 20 get y 0,
    // 20 and 26.
    for (auto child = container->ChildBegin(); child != container->ChildEnd(); ++child) {
        auto* const row = dynamic_cast<BasicFlyoutMenuItem*>(child->get());
        mPositions.emplace_back(row);
        if (!row)
            continue;
        const float height = static_cast<float>(row->GetHeight());
        row->UI_SetLocalRectF({0, y, width, height});
        row->UI_Show(true);
        y += height;
    }
    PlaceVerticalDivider(UI_GetLocalRectF());
    // Found anew from the rows' own flags. If several rows are selected or highlighted, the first
    // of them counts.
    mSelectedPosition = -1;
    mHighlightedPosition = -1;
    for (long p = 0; p < PositionCount(); ++p) {
        const BasicFlyoutMenuItem* const row = mPositions[static_cast<std::size_t>(p)].get();
        if (row && row->IsSelected() && mSelectedPosition < 0)
            mSelectedPosition = p;
        if (row && row->IsItemHighlighted() && mHighlightedPosition < 0)
            mHighlightedPosition = p;
    }
    // Rows added to a menu that shows come into view at once.
    if (mShown)
        MakeViewsOfRowsInView();
}

void UI_IconFlyoutMenu::MakeViewsOfRowsInView()
{
    // The rows lie in order one below the other, as AddButtons placed them.
    auto last = mPositions.end();
    // Null entries at the end, such as the divider's, are left out: the search below counts a null
    // as lying above the view, which at the end would break its order.
    while (last != mPositions.begin() && !*std::prev(last))
        --last;
    const RectF viewed = mScrollView->GetViewedContentRectF();
    const float top = viewed.y - kViewsAhead;
    const float bottom = viewed.Bottom() + kViewsAhead;
    // A binary search for the first row that reaches past `top`, so a long menu does not test each
    // row on every scroll. With rows 20 tall and a view that starts at 100, top is 76: the rows
    // ending at 20, 40 and 60 are passed over and the one from 60 to 80 comes first.
    auto row = std::partition_point(mPositions.begin(), last, [&](const BasicFlyoutMenuItemPtr& candidate) {
        return !candidate || candidate->UI_GetLocalRectF(/*inParent=*/true).Bottom() <= top;
    });
    const KeepAlive alive(this);
    for (; row != last; ++row) {
        if (!*row)
            continue;
        if ((*row)->UI_GetLocalRectF(/*inParent=*/true).y >= bottom)
            break;
        // A reference of its own holds the row while it makes its views, even if its entry is
        // cleared meanwhile.
        const BasicFlyoutMenuItemPtr kept = *row;
        kept->MakeItemViews();
    }
}

// Null both for a position out of range, such as the -1 of no selection, and for an entry that is
// no row, so callers must test the result.
BasicFlyoutMenuItem* UI_IconFlyoutMenu::RowAt(long position) const
{
    if (position < 0 || position >= PositionCount())
        return nullptr;
    return mPositions[static_cast<std::size_t>(position)].get();
}

// Showing

void UI_IconFlyoutMenu::AdjustPosition(const RectCorner& anchorCorner, const RectCorner& menuCorner, Rect32& rect) const
{
    if (!mAdjustPositionOfSelectedItem)
        return;
    const bool below = IsBelowAnchor(anchorCorner, menuCorner);
    if (!below && !IsAboveAnchor(anchorCorner, menuCorner))
        return;
    // The shift lays the selected row over the anchor. Below the anchor, the heights up to and
    // including that row are taken off: with rows 20 tall and the third selected, the menu moves
    // up 60, and that row's bottom meets the anchor's bottom.
    long shift = 0;
    bool found = false;
    for (const BasicFlyoutMenuItemPtr& row : mPositions) {
        if (!row)
            continue;
        const bool selectedRow = row->IsSelected() && !row->IsItemASeparator();
        if (below) {
            shift -= row->GetHeight();
            if (selectedRow) {
                found = true;
                break;
            }
        } else {
            // Above the anchor, the heights from the selected row to the end are added: with five
            // rows 20 tall and the third selected, the menu moves down 60, and that row's top
            // meets the anchor's top.
            found = found || selectedRow;
            if (found)
                shift += row->GetHeight();
        }
    }
    // Without a selected row the heights were summed for nothing, and the anchor stays as it was.
    if (found)
        rect.y += shift;
}

void UI_IconFlyoutMenu::DoFlyout(const RectF& anchor)
{
    if (mShown)
        return;
    const KeepAlive alive(this);
    // A press on a row released elsewhere must not make the next opening click choose.
    BasicFlyoutMenuItem::ClearItemPressSeen();

    // A limit of 0 means none. The cut comes before the size is read below, so that the placement
    // works with the limited height.
    if (mMaxFlyoutHeight != 0 && UI_GetLocalRect().height > mMaxFlyoutHeight) {
        const Rect32 local = UI_GetLocalRect();
        UI_SetLocalRect({local.x, local.y, local.width, mMaxFlyoutHeight});
    }

    const Rect32 rounded = limner::RoundToIntegerRect(anchor, limner::RectRounding::Nearest);
    const Rect32 structure = UI_GetGlobalStructureRect();
    const Point32 size(structure.width, structure.height);
    utility::OS_MonitorInfo monitors;
    monitors.Update();
    const FlyoutPlacementResult place = PlaceFlyoutMenu(
        mPlacements,
        [&](std::size_t k) {
            Rect32 adjusted = rounded;
            AdjustPosition(mPlacements[k].anchorCorner, mPlacements[k].menuCorner, adjusted);
            return adjusted;
        },
        size, monitors);

    float scrollOffset = 0;
    if (!place.fitted) {
        const FlyoutPlacement& best = mPlacements[place.placement];
        // A menu above the anchor has its last rows next to it, so a cut one starts scrolled to
        // its end.
        if (mAdjustPositionOfSelectedItem && IsAboveAnchor(best.anchorCorner, best.menuCorner))
            scrollOffset = kScrollToEnd;
        // Set before UI_SizeChanged below, which reads it to decide whether the scroll view gives
        // up room to the buttons.
        if (place.size.y < size.y)
            mHasScrollers = true;
        if (place.size.x < size.x) {
            // AddButtons gave the rows the full width, so they are narrowed to what the placement
            // left.
            for (const BasicFlyoutMenuItemPtr& row : mPositions) {
                if (!row)
                    continue;
                RectF frame = row->UI_GetLocalRectF(/*inParent=*/true);
                frame.width = static_cast<float>(place.size.x);
                row->UI_SetLocalRectF(frame);
            }
        }
        UI_SetLocalRect({0, 0, place.size.x, place.size.y});
        UI_SizeChanged(UI_GetLocalRectF());
    }

    if (!mAdjustPositionOfSelectedItem)
        ScrollFirstSelectedItemIntoView(/*alignTop=*/true, /*updateNow=*/false);
    else
        mScrollView->OffsetScroll({0, scrollOffset}, nullptr, nullptr, /*updateNow=*/true);
    UpdateButtonsVisibility();

    // Needed explicitly, as mShown is still false and the scroll callback and UI_SizeChanged have
    // made no views. It comes before UI_Show, so the first painting finds them.
    MakeViewsOfRowsInView();
    UI_Move(place.position);
    UI_Show(true);
    UI_Activate();
    // Set only once the window is shown and active, so that a deactivation during these steps is
    // not taken for a dismissal.
    mShown = true;
    UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
}

void UI_IconFlyoutMenu::ScrollFirstSelectedItemIntoView(bool alignTop, bool updateNow)
{
    // Does nothing without a selection, as RowAt gives null for -1.
    if (const BasicFlyoutMenuItem* const row = RowAt(mSelectedPosition))
        ScrollIntoView(row->UI_GetLocalRectF(/*inParent=*/true), updateNow, alignTop);
}

// Choosing

void UI_IconFlyoutMenu::SelectItem(long position)
{
    const KeepAlive alive(this);
    // A separator cannot be chosen and leaves the menu open. A position of -1 has no row, passes
    // this test and dismisses the menu.
    if (const BasicFlyoutMenuItem* const row = RowAt(position); row && row->IsItemASeparator())
        return;
    if (!mShown)
        return;
    // Cleared before hiding: UI_Show(false) can deactivate the window, and UI_ActivationChanged
    // would otherwise call this method again and answer with -1 first.
    mShown = false;
    StopScrollerButtons();
    UI_Show(false);
    IconFlyoutMenuChangedMessage message(*this, position);
    // The handlers run last, when the menu is already hidden, and may release it; the reference
    // above holds it until they return.
    mChangeHandlers.CallEach(&message);
}

// Moves the mark within the menu without calling the handlers. A position that is no row, or a
// separator, clears the present selection and marks nothing.
void UI_IconFlyoutMenu::ReSetMenuItems(long position)
{
    BasicFlyoutMenuItem* const target = RowAt(position);
    // Without a selection the previous position is the last: its row may still be the one to mark.
    if (position == FindPreviousSelectedItem() && (!target || target->IsSelected()))
        return;
    if (target && !target->IsItemASeparator()) {
        target->SetItemSelected(true);
        target->SetCheckMarker();
        target->UI_Invalidate();
    }
    // The earlier row loses its mark after the target got its own; if both are the same row, it
    // must keep it.
    if (BasicFlyoutMenuItem* const earlier = RowAt(mSelectedPosition); earlier && earlier != target) {
        earlier->SetItemSelected(false);
        earlier->SetCheckMarker();
        earlier->UI_Invalidate();
    }
    mSelectedPosition = target && !target->IsItemASeparator() ? position : mSelectedPosition;
    // If no new row was taken, the old position still stands here but its row has just been
    // unmarked, so the selection becomes -1.
    if (mSelectedPosition >= 0 && !RowAt(mSelectedPosition)->IsSelected())
        mSelectedPosition = -1;
}

long UI_IconFlyoutMenu::FindPreviousSelectedItem() const
{
    // With nothing selected the answer is the last position, not -1: 5 entries give 4. Callers
    // cannot read it as proof of a selection.
    return mSelectedPosition >= 0 ? mSelectedPosition : PositionCount() - 1;
}

void UI_IconFlyoutMenu::UI_ActivationChanged(WindowActivation activation)
{
    const KeepAlive alive(this);
    // Losing activation while shown, as by a click elsewhere, dismisses the menu. The handlers
    // called from there may release it, and the base class is still to be called.
    if (activation == WindowActivation::Deactivated && mShown)
        SelectItem(-1);
    OS_PopupWindow::UI_ActivationChanged(activation);
}

// Layout and scrolling

void UI_IconFlyoutMenu::UI_SizeChanged(const RectF& bounds)
{
    if (mItemContainer)
        mItemContainer->UI_SetLocalRectF(bounds);
    const bool scrollers = !mUseScrollBars && mHasScrollers;
    if (mScrollView) {
        // In this case mUseScrollBars is false, so the constructor has made both buttons and they
        // need no test. A height of 200 gives the up button 0 to 15, the scroll view 15 to 185 and
        // the down button 185 to 200.
        if (scrollers) {
            mUpButton->UI_SetLocalRectF({0, 0, bounds.width, kScrollerButtonHeight});
            mScrollView->UI_SetLocalRectF(
                {0, kScrollerButtonHeight, bounds.width, bounds.height - 2 * kScrollerButtonHeight});
            mDownButton->UI_SetLocalRectF(
                {0, bounds.height - kScrollerButtonHeight, bounds.width, kScrollerButtonHeight});
        } else {
            mScrollView->UI_SetLocalRectF({0, 0, bounds.width, bounds.height});
        }
        mScrollView->Update();
    }
    if (mUpButton && mDownButton) {
        mUpButton->UI_Show(scrollers);
        mDownButton->UI_Show(scrollers);
    }
    UpdateButtonsVisibility();
    PlaceVerticalDivider(bounds);
    // A menu that grows shows rows that no scroll brought into view.
    if (mShown)
        MakeViewsOfRowsInView();
    OS_PopupWindow::UI_SizeChanged(bounds);
}

void UI_IconFlyoutMenu::PlaceVerticalDivider(const RectF& bounds)
{
    if (!mVerticalDivider)
        return;
    // The line keeps clear of the scroller buttons when they are in use, and spans the menu's height otherwise.
    const float inset =
        !mUseScrollBars && mHasScrollers ? kScrollerButtonHeight + kVerticalDividerInset : kVerticalDividerInset;
    // The line is two units wide and centred on the column's right edge: a column of 20 puts it
    // from 19 to 21. The inset is taken off at both ends, so a height of 200 with scroller buttons
    // leaves 17 to 183.
    mVerticalDivider->UI_SetLocalRectF(
        {static_cast<float>(mWidestSelectionColumn) - 1, inset, kVerticalDividerWidth, bounds.height - 2 * inset});
}

void UI_IconFlyoutMenu::UpdateButtonsVisibility()
{
    if (mUseScrollBars || !mHasScrollers || !mUpButton || !mDownButton || !mScrollView)
        return;
    const UI_ScrollBar* const bar = mScrollView->GetScrollBarY();
    const UI_ScrollBar::Range value = bar->GetValue();
    const UI_ScrollBar::Range extent = bar->GetExtent();
    // Buttons are disabled at the ends, not hidden. With an extent of 0 to 300, a value of 0 to
    // 100 disables the up button and one of 200 to 300 the down button; anything between enables
    // both.
    if (value.second == extent.second) {
        mUpButton->UI_SetDisabled(false);
        mDownButton->UI_SetDisabled(true);
    } else {
        mUpButton->UI_SetDisabled(value.first == extent.first);
        mDownButton->UI_SetDisabled(false);
    }
}

void UI_IconFlyoutMenu::UpButtonPressed(UI_InteractiveControlChangedMessage* message)
{
    // Only Continue messages scroll, so the other messages of the same press add no extra step.
    if (message->GetChangeMessage() != ChangeMessage::Continue)
        return;
    const KeepAlive alive(this);
    // A positive offset moves the view towards the start of the content, a negative one towards
    // its end.
    mScrollView->OffsetScroll({0, mScrollSize}, nullptr, nullptr, /*updateNow=*/true);
    UpdateButtonsVisibility();
}

void UI_IconFlyoutMenu::DownButtonPressed(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() != ChangeMessage::Continue)
        return;
    const KeepAlive alive(this);
    mScrollView->OffsetScroll({0, -mScrollSize}, nullptr, nullptr, /*updateNow=*/true);
    UpdateButtonsVisibility();
}

void UI_IconFlyoutMenu::ScrollIntoView(const RectF& rect, bool updateNow, bool toTop)
{
    const RectF viewed = mScrollView->GetViewedContentRectF();
    float offset = 0;
    // With toTop the row is brought to the top edge even if it already shows. Otherwise the scroll
    // is the least that shows it: in a view from 0 to 100, a row from 120 to 140 gives 100 - 140 =
    // -40.
    if (toTop || rect.y < viewed.y)
        offset = viewed.y - rect.y;
    else if (rect.y + rect.height > viewed.y + viewed.height)
        offset = (viewed.y + viewed.height) - (rect.y + rect.height);
    // A row in view needs no scroll, and no repaint of all that shows.
    if (offset != 0)
        mScrollView->OffsetScroll({0, offset}, nullptr, nullptr, updateNow);
    UpdateButtonsVisibility();
}

void UI_IconFlyoutMenu::StopScrollerButtons()
{
    // Both pointers are null in a menu with scroll bars, which leaves nothing to stop.
    for (UI_PopupScrollerButton* const button : {mUpButton.get(), mDownButton.get()}) {
        if (button && button->IsRepeating())
            button->DestroyTimerAndCleanup(button->mTimerID);
    }
}

} // namespace qelui::controls
