/*
 * Builds the window in which a toolbar's tools are edited: a title, a palette, a divider and a row
 * of buttons. The constructor makes the controls with placeholder rectangles; the owner then asks
 * GetPreferredSize for a size that fits the palette and sets the window's rectangle, and
 * UI_SizeChanged gives palette, divider and buttons their places. Cancel, OK and the close message
 * do not close the window themselves: Choose notes the decision and tells the owner, which closes
 * the window later and reads the decision then.
 */
#include <qelui/controls/toolbars/ToolBarPopupWindow.h>

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/LocalizeString.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

// UI_SizeChanged does not move the title, so this is its final place; it ends at 30, just above
// the palette.
constexpr RectF kTitleRect{10, 5, 100, 25};
/// Where the palette begins, and what of the popup's height lies below it besides the divider.
constexpr float kPaletteTop = 34;
constexpr float kBelowPalette = 40 + 2;
/// The divider's bottom edge lies so far above the popup's bottom.
constexpr float kDividerRise = 41;
/// The row of buttons: its top above the popup's bottom, the margin at its ends and the gap between buttons.
constexpr float kButtonRise = 30;
constexpr float kButtonMargin = 10;
constexpr float kButtonGap = 10;
constexpr RectF kResetRect{0, 0, 155, 20};
constexpr RectF kChoiceRect{0, 0, 95, 20};
/// Where controls wait until the popup has its size.
constexpr RectF kPalettePlaceholder{0, 0, 100, 20};
// The height is kept: UI_SizeChanged reads it back from the divider and reckons the palette's
// height with it.
constexpr RectF kDividerPlaceholder{0, 0, 100, 2};
constexpr limner::ColorRGBA kFrameColor{0, 0, 0, 1};
constexpr float kFramePenWidth = 1;

} // namespace

// PaletteView

PaletteView::PaletteView(const UTF16String& wellName, const utility::ResourceManager* resources,
                         const utility::LimnerImageResourceCache* imageCache, const GetToolImageFunction& getImage,
                         const GetToolTipFunction& getToolTip, const ToolBarItemInfoList& items)
    : mWellName(wellName), mResources(resources), mImageCache(imageCache), mItems(items)
{
    for (const ToolBarItemInfoPtr& info : mItems) {
        ToolBarItemPtr item;
        if (info->GetToolbarItemType() == ToolBarItemInfo::kSpacer) {
            // A spacer on the bar is the bar's own; the palette offers its spacers for dropping again and again.
            if (info->IsActiveControl())
                continue;
            item = MakeRef<SpacerToolBarItem>(mWellName);
        } else {
            auto picture = MakeRef<PictureToolBarItem>(mWellName, mResources, mImageCache);
            picture->SetGetImageFunction(getImage);
            picture->SetGetTooltipFunction(getToolTip);
            item = picture;
        }
        item->SetToolInfo(info);
        item->SetEditingMode(true);
        item->UI_Show(true);
        ChildPushBack(item);
        item->UI_SetLocalRectF(CalculateButtonBounds(*info));
    }
}

PaletteView::~PaletteView() = default;

// Places a cell by its zero-based column and row: column 2 starts at kLeftMargin plus two cell
// widths and two gaps. Two records with the same column and row get the same rectangle and cover
// each other.
RectF PaletteView::CalculateButtonBounds(const ToolBarItemInfo& info)
{
    const auto column = static_cast<float>(info.GetPaletteColumn());
    const auto row = static_cast<float>(info.GetPaletteRow());
    return {column * kCellWidth + kLeftMargin + column * kCellGap, row * kCellHeight + kTopMargin + row * kCellGap,
            kCellWidth, kCellHeight};
}

// Cells do not depend on the palette's size, so the new bounds are ignored and the tools go back
// to their cells. Children that are no tool items, or have no record, stay where they are.
void PaletteView::UI_SizeChanged(const RectF&)
{
    for (const UI_NodePtr& child : Children())
        if (auto* item = dynamic_cast<ToolBarItem*>(child.get()); item && item->GetToolInfo())
            item->UI_SetLocalRectF(CalculateButtonBounds(*item->GetToolInfo()));
}

// PopupWindowViewContainer

PopupWindowViewContainer::PopupWindowViewContainer() : OS_ViewContainer(/*doubleBuffered=*/true) {}

PopupWindowViewContainer::~PopupWindowViewContainer() = default;

void PopupWindowViewContainer::UI_Draw(limner::Limner* limner) const
{
    const limner::ScSurfaceState state(limner->GetSurface());
    UI_DispatchDrawFromRoot(GetColor(kColorBackground), limner, /*useLayer=*/true);
    // The frame is stroked after the background and the children, so that they cannot cover it. It
    // lies 1 unit inside each edge: a window of 300 by 200 gets a frame of 298 by 198 at 1, 1.
    const RectF r = UI_GetLocalRectF();
    const limner::PathP frame(limner->GetSupplier());
    frame->AddRect(RectF(r.x + 1, r.y + 1, r.width - 2, r.height - 2));
    limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), kFrameColor, kFramePenWidth), frame);
}

// ToolBarPopupWindow

ToolBarPopupWindow::ToolBarPopupWindow(const UTF16String& wellName, const limner::SupplierInterface* supplier,
                                       UI_ToolBarBase* owner, const utility::ResourceManager* resources,
                                       const GetToolImageFunction& getImage, const GetToolTipFunction& getToolTip,
                                       const utility::LimnerImageResourceCache* imageCache,
                                       const ToolBarItemInfoList& items, const SharedFunction<void()>& reset,
                                       bool hasDefaults)
    : OS_PopupWindow(supplier),
      mWellName(wellName),
      mOwner(owner),
      mItems(items),
      mReset(reset),
      mMouseFilter(UI_NodeManager::Get(), this)
{
    UI_SetNodeID("ToolBarPopupWindow");

    mViewContainer = MakeRef<PopupWindowViewContainer>();
    mViewContainer->UI_SetLocalRectF(UI_GetLocalRectF());
    mViewContainer->UI_Show(true);
    ChildPushBack(mViewContainer);

    const auto title = MakeRef<UI_StaticText>();
    title->SetValue(utility::LocalizeString("$$$/qelui/controls/UI_ToolBarPopupWindow/ButtonEditor=Button Editor"));
    title->UI_SetLocalRectF(kTitleRect);
    title->UI_Show(true);
    mViewContainer->ChildPushBack(title);

    mPalette = MakeRef<PaletteView>(mWellName, resources, imageCache, getImage, getToolTip, mItems);
    mPalette->UI_SetLocalRectF(kPalettePlaceholder);
    mPalette->UI_Show(true);
    mViewContainer->ChildPushBack(mPalette);

    mDivider = MakeRef<UI_Divider>();
    mDivider->UI_SetLocalRectF(kDividerPlaceholder);
    mDivider->UI_Show(true);
    mViewContainer->ChildPushBack(mDivider);

    // Makes one button of the bottom row and adds it to the container. The action captures this
    // window, so its listener is held through mHandlers, a member of the same window.
    const auto makeButton = [this](const char* key, const RectF& rect, bool wantsFocus, std::function<void()> action) {
        auto button = MakeRef<UI_TextButton>();
        button->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(mHandlers, std::move(action)));
        button->SetText(utility::LocalizeString(key));
        button->UI_SetLocalRectF(rect);
        button->UI_Show(true);
        if (wantsFocus)
            button->SetWantsKeyboardFocus(true);
        mViewContainer->ChildPushBack(button);
        return button;
    };
    // Without defaults there is nothing to reset to; mResetButton then stays null and
    // UI_SizeChanged skips it.
    if (hasDefaults)
        mResetButton = makeButton("$$$/qelui/controls/UI_ToolBarPopupWindow/ResetLayout=Reset Layout", kResetRect,
                                  /*wantsFocus=*/false, [this] {
                                      // Reset does not go through Choose, so the window stays open
                                      // and a later Cancel still brings back the earlier tools.
                                      // The local copy keeps the function alive while it runs,
                                      // even if mReset changes meanwhile.
                                      const SharedFunction<void()> reset = mReset;
                                      if (IsCallable(reset))
                                          (*reset)();
                                  });
    mCancelButton = makeButton("$$$/qelui/controls/UI_ToolBarPopupWindow/Cancel=Cancel", kChoiceRect,
                               /*wantsFocus=*/true, [this] { Choose(/*cancelled=*/true); });
    mOKButton = makeButton("$$$/qelui/controls/UI_ToolBarPopupWindow/OK=OK", kChoiceRect, /*wantsFocus=*/true,
                           [this] { Choose(/*cancelled=*/false); });
}

ToolBarPopupWindow::~ToolBarPopupWindow() = default;

void ToolBarPopupWindow::Choose(bool cancelled)
{
    // Set before the owner is told, because the owner relies on it when it closes the window.
    mCancelled = cancelled;
    if (mOwner)
        mOwner->PopupWindowClosing();
}

void ToolBarPopupWindow::UI_HandleOSEvent(ui::OS_Event* event)
{
    // The close message counts as Cancel. It is not passed on, so the window stays until its owner
    // closes it; without an owner the base class handles it like other messages.
    if (event->GetMsg() == WM_CLOSE && mOwner) {
        Choose(/*cancelled=*/true);
        return;
    }
    OS_PopupWindow::UI_HandleOSEvent(event);
}

Point32 ToolBarPopupWindow::GetPreferredSize() const
{
    // Every cell must show, also when all tools share a palette row or column: a palette too small for its tools
    // leaves some that cannot be dragged.
    std::uint32_t maxRow = 0;
    std::int32_t maxColumn = 0;
    // Indices start at 0, so a highest column of 3 means 4 cells and 3 gaps, plus the left margin
    // on both sides. An empty list still counts as one cell, and kMinimumSize then sets the lower
    // bound.
    for (const ToolBarItemInfoPtr& info : mItems) {
        maxRow = std::max(maxRow, info->GetPaletteRow());
        maxColumn = std::max(maxColumn, info->GetPaletteColumn());
    }
    const auto column = static_cast<float>(maxColumn);
    const auto row = static_cast<float>(maxRow);
    const float width = (column + 1) * PaletteView::kCellWidth + PaletteView::kLeftMargin +
                        column * PaletteView::kCellGap + PaletteView::kLeftMargin;
    const float height = std::trunc((row + 1) * PaletteView::kCellHeight + PaletteView::kTopMargin +
                                    row * PaletteView::kCellGap + PaletteView::kTopMargin) +
                         kButtonRowHeight;
    // The cap comes before the cast, since converting a float beyond the range of long is
    // undefined.
    const auto side = [](float value) { return static_cast<long>(std::min(std::trunc(value), kLargestSide)); };
    return {std::max<long>(side(width), kMinimumSize.x), std::max<long>(side(height), kMinimumSize.y)};
}

void ToolBarPopupWindow::UI_SizeChanged(const RectF& bounds)
{
    const float x = bounds.x, y = bounds.y, w = bounds.width, h = bounds.height;
    // Traced for bounds of 0, 0, 500, 200 and a divider 2 high: the palette runs from 34 to 156,
    // the divider from 157 to 159, and the buttons start at 170. Reset lies at 10, Cancel at 395
    // and OK, left of Cancel, at 290.
    const float dividerHeight = mDivider->UI_GetLocalRectF().height;
    mViewContainer->UI_SetLocalRectF(bounds);
    mPalette->UI_SetLocalRectF({x, kPaletteTop, w, y + h - kBelowPalette - dividerHeight - kPaletteTop});
    mDivider->UI_SetLocalRectF({x, y + h - kDividerRise - dividerHeight, w, dividerHeight});
    const float buttonTop = y + h - kButtonRise;
    if (mResetButton) {
        const RectF reset = mResetButton->UI_GetLocalRectF();
        mResetButton->UI_SetLocalRectF({x + kButtonMargin, buttonTop, reset.width, reset.height});
    }
    const RectF cancel = mCancelButton->UI_GetLocalRectF();
    const RectF ok = mOKButton->UI_GetLocalRectF();
    mCancelButton->UI_SetLocalRectF({x + w - kButtonMargin - cancel.width, buttonTop, cancel.width, cancel.height});
    mOKButton->UI_SetLocalRectF(
        {x + w - kButtonMargin - cancel.width - kButtonGap - ok.width, buttonTop, ok.width, ok.height});
    OS_PopupWindow::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
