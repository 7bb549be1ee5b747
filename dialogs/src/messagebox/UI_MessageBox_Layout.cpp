#include <qelui/dialogs/messagebox/UI_MessageBox.h>

#include <qelui/controls/layouts/UI_ControlLayouts.h>
#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/Spacers.h>

#include "messagebox/MessageBoxSupport.h"

#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelui::dialogs {

using namespace layout;

namespace {

/// The dialog's content before the layout sizes it.
const PointF kProvisionalContentSize{15, 15};
/// However little room a monitor leaves, the message is not wrapped narrower than a button.
constexpr float kNarrowestTextWidth = UI_MessageBox::kTextButtonWidth;

/// The message's leaf, which measures the message anew when the box must wrap it narrower.
class MessageTextLayout : public UI_TextLayout {
public:
    using UI_TextLayout::UI_TextLayout;

    /// Takes the size of the message wrapped at `width`, which also sets the message's multi-line setting.
    void WrapAt(float width, const limner::SupplierInterface* supplier)
    {
        mInitialSize =
            UI_TextLayout(boost::static_pointer_cast<controls::UI_StaticText>(mNode), PointF(width, 0), supplier)
                .GetInitialSize();
    }
};

} // namespace

void UI_MessageBox::PopulateControls()
{
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    SetContentSize(kProvisionalContentSize);

    mMessageLayout = MakeRef<MessageTextLayout>(mMessageText, PointF(kMaxTextWidth, 0), supplier);
    mStaticTextLayoutDecorator = MakeRef<LayoutJoiner>(mMessageLayout, nullptr, LayoutPlacement_BelowDO::GetSharedPtr(),
                                                       ExtraSpace_Keep::GetSharedPtr());
    mSmartLayout = mStaticTextLayoutDecorator;

    if (mIconImage) {
        mIconLayoutDecorator = MakeRef<SpacerOnTheLeft>(mSmartLayout, kSpaceBetweenIconAndText, /*keep=*/false);
        const Rect32 image = mIconImage->GetImageRect();
        const auto icon = MakeRef<UI_NodeLayout>(
            mIconImage, PointF(static_cast<float>(image.width), static_cast<float>(image.height)));
        const auto column = MakeRef<SpacerOnTheBottom>(MakeRef<AlignHorizontallyCentered>(icon), 0, /*keep=*/true);
        mSmartLayout = MakeRef<LayoutJoiner>(column, mIconLayoutDecorator, LayoutPlacement_LeftOfDO::GetSharedPtr(),
                                             ExtraSpace_Pass::GetSharedPtr());
    }

    mPreButtonLayoutDecorator = MakeRef<SpacerOnTheBottom>(mSmartLayout, kRowSpacingAboveAndBelow, /*keep=*/false);
    mSmartLayout = mPreButtonLayoutDecorator;

    LayoutButtons(std::numeric_limits<float>::infinity());
}

void UI_MessageBox::LayoutButtons(float rowWidth)
{
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    std::vector<SmartLayoutPtr> cells;
    std::vector<float> widths;
    for (const ButtonInfo& info : mButtons) {
        cells.push_back(MakeRef<AlignHorizontallyCentered>(MakeRef<AlignVerticallyCentered>(
            MakeRef<UI_TextButtonLayout>(info.button, PointF(kTextButtonWidth, kTextButtonHeight), supplier))));
        widths.push_back(cells.back()->GetInitialSize().x);
    }

    // The rows lie one below the other, each pushed to the right edge, the buttons in order from the top left.
    SmartLayoutPtr layout = mPreButtonLayoutDecorator;
    auto cell = cells.begin();
    for (const std::size_t count : detail::BreakIntoRows(widths, kTextButtonSpacingBetween, rowWidth)) {
        LayoutDecoratorPtr row;
        for (const auto end = cell + static_cast<std::ptrdiff_t>(count); cell != end; ++cell) {
            const auto joiner = MakeRef<LayoutJoiner>(*cell, row, LayoutPlacement_RightOfDO::GetSharedPtr(),
                                                      ExtraSpace_Pass::GetSharedPtr());
            row = MakeRef<SpacerOnTheRight>(joiner, kTextButtonSpacingBetween, /*keep=*/false);
        }
        if (layout != mPreButtonLayoutDecorator)
            layout = MakeRef<SpacerOnTheBottom>(layout, kTextButtonSpacingBetween, /*keep=*/false);
        // Without the gap after the last button, pushed to the right edge.
        const auto rightAligned =
            MakeRef<SpacerOnTheLeft>(MakeRef<AlignVerticallyCentered>(row->GetDecoratedObject()), 0, /*keep=*/true);
        layout = MakeRef<LayoutJoiner>(rightAligned, layout, LayoutPlacement_BelowDO::GetSharedPtr(),
                                       ExtraSpace_Pass::GetSharedPtr());
    }
    mSmartLayout = MakeRef<SpacerOnAllSides>(layout, kTopAndBottomMargins);
}

float UI_MessageBox::GetWidestContent() const
{
    // The monitor that Center places the box on, less the box's frame.
    const utility::OS_MonitorInfo monitors;
    monitors.Update();
    const HWND owner = GetWindow(GetPlatformWindow(/*required=*/true), GW_OWNER);
    Rect32 monitor;
    if (owner && !IsIconic(owner))
        monitor = monitors.GetMonitorRectFromRect(UI_GetGlobalStructureRect(owner));
    else
        monitors.GetMonitorRect(0, monitor);
    if (monitor.IsEmpty())
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(monitor.width - (UI_GetGlobalStructureRect().width - UI_GetLocalRect().width));
}

void UI_MessageBox::PopulateCheckbox()
{
    // Below the message, right of the icon; in a box without icon, between the message and the buttons' row spacing.
    const LayoutDecoratorPtr at = mIconLayoutDecorator ? mIconLayoutDecorator : mPreButtonLayoutDecorator;
    if (!at || !mCheckbox)
        return;
    at->InsertLayoutDecorator(MakeRef<SpacerOnTheBottom>(nullptr, kRowSpacingAboveAndBelow, /*keep=*/false));
    at->InsertLayoutDecorator(
        MakeRef<LayoutJoiner>(MakeRef<UI_CheckboxLayout>(mCheckbox, PointF(0, kCheckboxHeight), UI_GetDrawSupplier()),
                              nullptr, LayoutPlacement_BelowDO::GetSharedPtr(), ExtraSpace_Pass::GetSharedPtr()));
}

void UI_MessageBox::UpdateSmartLayout()
{
    if (mSmartLayout)
        FitSmartLayout(GetWidestContent());
}

void UI_MessageBox::FitSmartLayout(float widestContent)
{
    if (!mSmartLayout)
        return;
    const KeepAlive alive(this);
    PointF size = mSmartLayout->GetInitialSize();
    // A box wider than its monitor puts its buttons on as many rows as it takes to fit, and wraps its message narrower
    // by as much as the block above the buttons is too wide.
    if (size.x > widestContent && mPreButtonLayoutDecorator && mButtons.size() > 1) {
        LayoutButtons(widestContent - 2 * kLeftAndRightMargins);
        size = mSmartLayout->GetInitialSize();
    }
    if (size.x > widestContent && mPreButtonLayoutDecorator && mMessageLayout) {
        const float excess = mPreButtonLayoutDecorator->GetInitialSize().x - (widestContent - 2 * kLeftAndRightMargins);
        const float text = mMessageLayout->GetInitialSize().x;
        if (excess > 0 && text > kNarrowestTextWidth + UI_TextLayout::kPadding.x) {
            static_cast<MessageTextLayout&>(*mMessageLayout)
                .WrapAt(std::max(kNarrowestTextWidth, std::floor(text - excess - UI_TextLayout::kPadding.x)),
                        UI_GetDrawSupplier());
            size = mSmartLayout->GetInitialSize();
        }
    }
    size.x = std::max(size.x, mMinimumWidth);
    size.y = std::max(size.y, mMinimumHeight);
    SetContentSize(size);
    mSmartLayout->SetLocation(GetDialogViewContainer()->UI_GetLocalRectF(/*inParent=*/true));
}

void UI_MessageBox::UI_SizeChanged(const RectF& bounds)
{
    UI_Dialog::UI_SizeChanged(bounds);
    GetDialogViewContainer()->UI_SetLocalRectF(bounds);
    if (mSmartLayout)
        mSmartLayout->SetLocation(bounds);
}

} // namespace qelui::dialogs
