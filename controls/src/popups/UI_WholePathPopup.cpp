/*
 * Builds a popup that shows copies of a path bar's children wrapped into as many rows as they
 * need, so that a long path can be seen whole. The constructor measures and fills the rows, nests
 * them in a container, a scroll view and a view container, and only then places the window.
 * Placement starts at the bar's top left corner, moves up to stay on the monitor, and shortens the
 * frames when the monitor is too low for the content. The popup and its copied atoms refer back to
 * the bar until DetachBar cuts those links.
 */
#include <qelui/controls/popups/UI_WholePathPopup.h>

#include <qelui/controls/popups/UI_PathAtomArrow.h>
#include <qelui/controls/popups/UI_PathAtomButton.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/popups/UI_PlacardContainer.h>
#include <qelui/controls/scrolling/UI_PlacardView.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/OS_ViewContainer.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

constexpr float kRowHeight = UI_WholePathPopup::kRowHeight;

boost::intrusive_ptr<UI_PlacardView> MakeRow()
{
    return MakeRef<UI_PlacardView>(UI_PlacardView::PlacardOrientation::Horizontal, 0.0f, kColorBackground, kRowHeight);
}

/// A copy of an atom or a separator arrow, or null for any other node.
UI_NodePtr CopyElement(UI_Node& element)
{
    if (auto* const atom = dynamic_cast<UI_PathAtomButton*>(&element))
        return MakeRef<UI_PathAtomButton>(UI_PathAtomButtonPtr(atom));
    if (const auto* const arrow = dynamic_cast<const UI_PathAtomArrow*>(&element))
        return MakeRef<UI_PathAtomArrow>(*arrow);
    // Null makes the constructor pass over this child, so it takes no room in a row.
    return nullptr;
}

} // namespace

// The placard container

UI_PlacardContainer::UI_PlacardContainer()
{
    UI_SetNodeID("UI_PlacardContainer");
}

UI_PlacardContainer::~UI_PlacardContainer() = default;

void UI_PlacardContainer::UI_Draw(Limner* limner) const
{
    {
        // The inner scope ends the surface state before the children draw, so they don't run under
        // the settings made for the background.
        SurfaceInterface* const surface = limner->GetSurface();
        const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
        const ColorRGBA& background = GetThemeColor(kColorBackground);
        if (background.alpha > 0)
            surface->PaintRect(background, UI_GetLocalRectF());
    }
    UI_DispatchDrawToChildren(limner);
}

// Placing

Rect32 PlaceWholePathPopup(const Rect32& bar, const PointF& content, const Rect32& monitor)
{
    // With a monitor from y 0 to 1000 and a bar at y 900, content 300 high would end at 1200, so
    // it moves up to y 700. Content 1200 high gets y 0 and height 1000.
    Rect32 placed(bar.x, bar.y, static_cast<std::int32_t>(content.x), static_cast<std::int32_t>(content.y));
    if (monitor.y + monitor.height < placed.y + placed.height) {
        if (monitor.height >= placed.height) {
            placed.y = monitor.y + monitor.height - placed.height;
        } else {
            placed.y = monitor.y;
            placed.height = monitor.height;
        }
    }
    return placed;
}

// The popup

UI_WholePathPopup::UI_WholePathPopup(const SupplierInterface* supplier, UI_PathBar* bar)
    : UI_PopupWindow(supplier, bar), mBar(bar)
{
    const auto container = MakeRef<UI_PlacardContainer>();
    // Without a bar the width stays 0, no row is made and the height stays 0 too.
    RectF content(0, 0, bar ? bar->UI_GetLocalRectF().width : 0, 0);
    UI_Window* const owner = bar ? FindAncestor<UI_Window>(*bar) : nullptr;
    SetOwner(owner);

    // Rows as wide as the bar; what does not fit starts the next row, and a child wider than the bar has one alone.
    boost::intrusive_ptr<UI_PlacardView> row;
    const auto closeRow = [&] {
        RectF frame = row->UI_GetLocalRectF();
        // The height already counts the row being closed, so the third row, at a height of three
        // rows, lands two row heights down.
        frame.y = content.y + content.height - kRowHeight;
        row->UI_SetLocalRectF(frame);
        row.reset();
    };
    if (bar) {
        const UI_PlacardView& placard = *bar->GetPlacard();
        const std::vector<UI_NodePtr> children(placard.ChildBegin(), placard.ChildEnd());
        for (auto child = children.begin(); child != children.end();) {
            if (!row) {
                row = MakeRow();
                mRows.push_back(row);
                row->UI_Show(true);
                container->ChildPushBack(row);
                content.height += kRowHeight;
            }
            const UI_NodePtr copy = CopyElement(**child);
            if (!copy) {
                ++child;
                continue;
            }
            // The width comes from the child in the bar, since the copy has not been laid out
            // here.
            const float childWidth = (*child)->UI_GetLocalRectF().width;
            const float rowWidth = row->UI_GetLocalRectF().width;
            // The comparison is strict: in a bar 300 wide, a row at 200 takes a child of 99 but
            // not one of 100.
            if (content.width > childWidth + rowWidth) {
                row->AddChildToPlacard(copy, childWidth);
                ++child;
                continue;
            }
            // An empty row takes the child whatever its width; otherwise a child as wide as the
            // bar would be refused by each new row and the loop would never end. In a row that has
            // children the iterator stays put, so the same child is tried again in the next row.
            if (rowWidth == 0) {
                row->AddChildToPlacard(copy, childWidth);
                ++child;
            }
            closeRow();
        }
    }
    // The last row is still open unless its final child closed it by filling it alone.
    if (row)
        closeRow();

    container->UI_SetLocalRectF(content);
    container->UI_Show(true);
    mScrollView = MakeRef<UI_ScrollView>(UI_ScrollView::kNoHorizontalScrollBar, container);
    mScrollView->UI_SetLocalRectF(content);
    mScrollView->SetContentRectF(content);
    mScrollView->UI_Show(true);

    UI_SetNodeID("UI_WholePathPopup");
    const auto viewContainer = MakeRef<OS_ViewContainer>(/*doubleBuffered=*/true);
    viewContainer->UI_SetLocalRectF(content);
    viewContainer->UI_Show(true);
    viewContainer->ChildPushBack(mScrollView);
    ChildPushBack(viewContainer);
    mViewContainer = viewContainer;
    // This must come last, because it may resize the view container and the scroll view.
    PlaceWindow(content);
}

UI_WholePathPopup::~UI_WholePathPopup() = default;

void UI_WholePathPopup::PlaceWindow(const RectF& content)
{
    const Rect32 bar =
        mBar ? RoundToIntegerRect(mBar->UI_LocalToGlobalF(mBar->UI_GetLocalRectF()), RectRounding::Nearest) : Rect32();
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/false);
    const Rect32 monitor = monitors.GetMonitorRectFromRect(bar);
    const Rect32 placed = PlaceWholePathPopup(bar, {content.width, content.height}, monitor);
    // Both sides are truncated to whole pixels, so a content height of 60.5 placed at 60 does not
    // count as cut.
    if (placed.height < static_cast<std::int32_t>(content.height)) {
        // Cut only the frames: the content keeps its height, so the rows below scroll into view.
        const RectF frame(0, 0, static_cast<float>(placed.width), static_cast<float>(placed.height));
        mViewContainer->UI_SetLocalRectF(frame);
        mScrollView->UI_SetLocalRectF(frame);
        mScrollView->Update();
    }
    UI_SetGlobalStructureRect(placed);
}

// Must run while the rows still hold their atoms, as each copied atom keeps its own link to the
// bar that has to be cleared.
void UI_WholePathPopup::DetachBar()
{
    mBar = nullptr;
    SetPopupParent(nullptr);
    for (const auto& row : mRows) {
        for (auto child = row->ChildBegin(); child != row->ChildEnd(); ++child) {
            if (auto* const atom = dynamic_cast<UI_PathAtomButton*>(child->get()))
                atom->SetBar(nullptr);
        }
    }
}

bool UI_WholePathPopup::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    // Closing the popup may release it, so this reference holds the object until the method
    // returns.
    const KeepAlive alive(this);
    if (mBar)
        mBar->ClosePopup();
    // Each key press counts as handled, even after the bar is detached and nothing is left to
    // close.
    return true;
}

} // namespace qelui::controls
