#include <qelui/dialogs/messagebox/UI_MessageBox.h>

#include <qelui/controls/layouts/UI_ControlLayouts.h>
#include <qelui/layout/smart/AlignCentered.h>
#include <qelui/layout/smart/LayoutJoiner.h>
#include <qelui/layout/smart/Spacers.h>

#include <algorithm>

namespace qelui::dialogs {

using namespace layout;

namespace {

/// The dialog's content before the layout sizes it.
const PointF kProvisionalContentSize{15, 15};

} // namespace

void UI_MessageBox::PopulateControls()
{
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    SetContentSize(kProvisionalContentSize);

    const auto text = MakeRef<UI_TextLayout>(mMessageText, PointF(kMaxTextWidth, 0), supplier);
    mStaticTextLayoutDecorator =
        MakeRef<LayoutJoiner>(text, nullptr, LayoutPlacement_BelowDO::GetSharedPtr(), ExtraSpace_Keep::GetSharedPtr());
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

    LayoutDecoratorPtr row;
    for (const ButtonInfo& info : mButtons) {
        const auto cell = MakeRef<AlignHorizontallyCentered>(MakeRef<AlignVerticallyCentered>(
            MakeRef<UI_TextButtonLayout>(info.button, PointF(kTextButtonWidth, kTextButtonHeight), supplier)));
        const auto joiner = MakeRef<LayoutJoiner>(cell, row, LayoutPlacement_RightOfDO::GetSharedPtr(),
                                                  ExtraSpace_Pass::GetSharedPtr());
        row = MakeRef<SpacerOnTheRight>(joiner, kTextButtonSpacingBetween, /*keep=*/false);
    }
    if (row) {
        // Without the gap after the last button, pushed to the right edge.
        const auto rightAligned =
            MakeRef<SpacerOnTheLeft>(MakeRef<AlignVerticallyCentered>(row->GetDecoratedObject()), 0, /*keep=*/true);
        mSmartLayout = MakeRef<LayoutJoiner>(rightAligned, mSmartLayout, LayoutPlacement_BelowDO::GetSharedPtr(),
                                             ExtraSpace_Pass::GetSharedPtr());
    }
    mSmartLayout = MakeRef<SpacerOnAllSides>(mSmartLayout, kTopAndBottomMargins);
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
    if (!mSmartLayout)
        return;
    const KeepAlive alive(this);
    PointF size = mSmartLayout->GetInitialSize();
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
