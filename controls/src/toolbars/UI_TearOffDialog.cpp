#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/toolbars/UI_TearOffDialog.h>

namespace qelui::controls {

namespace {

/// The size that the dialog is made with, before the row of buttons sizes its content.
const PointF kInitialSize(300, 300);

} // namespace

TearOffDialogCloseMessage::TearOffDialogCloseMessage(UI_TearOffDialog& dialog, bool closedByCloseButton)
    : ui::UI_NodeMessage(dialog), mClosedByCloseButton(closedByCloseButton)
{}

TearOffDialogCloseMessage::~TearOffDialogCloseMessage() = default;

UI_TearOffDialog::UI_TearOffDialog(ControlListener closeNotifier, ControlListener toolChangedHandler,
                                   const PointF& position, const limner::SupplierInterface* supplier,
                                   const UTF16String& title, Buttons& buttons, ui::UI_Node* parent, bool center,
                                   bool resizable, bool popupStyle)
    : UI_Dialog(supplier, title, position, kInitialSize, resizable, parent, center, popupStyle,
                /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0, ui::kDialogStandard),
      mButtons(buttons),
      mToolChangedHandler(std::move(toolChangedHandler)),
      mRadioGroup(MakeRef<UI_RadioGroup>(/*drawBorder=*/true))
{
    mCloseNotifiers.Add(std::move(closeNotifier));

    // Each image radio button sizes itself to its picture when its frame is set, so the row advances by each width.
    float x = 0, height = 0;
    for (const UI_ImageRadioButtonPtr& button : mButtons) {
        button->NotifyWhenChanged(mToolChangedHandler);
        button->UI_SetLocalRectF(RectF(x, 0, 0, height));
        const RectF size = button->UI_GetLocalRectF(/*inParent=*/false);
        x += size.width;
        height = size.height;
        button->UI_Show(true);
        mRadioGroup->ChildPushBack(button);
    }

    const ui::UI_DialogViewContainerPtr container = GetDialogViewContainer();
    container->ChildPushBack(mRadioGroup);
    mRadioGroup->UI_Show(true);
    mRadioGroup->UI_SetLocalRectF(RectF(0, 0, x, height));
    SetContentSize(PointF(x, height));
}

UI_TearOffDialog::~UI_TearOffDialog()
{
    // The notifiers belong to the dialog's creator, who may make another dialog with them.
    mCloseNotifiers.RemoveAll();
}

void UI_TearOffDialog::UpdateToolTip(int index, const UTF16String& text)
{
    if (!mRadioGroup || index < 0 || static_cast<std::size_t>(index) >= mButtons.size())
        return;
    mButtons[static_cast<std::size_t>(index)]->UI_SetToolTip(text, kToolTipWidth);
}

void UI_TearOffDialog::OnCloseButton()
{
    // A notifier commonly releases the dialog.
    const KeepAlive alive(this);
    TearOffDialogCloseMessage message(*this, /*closedByCloseButton=*/true);
    mCloseNotifiers.CallEach(&message);
    UI_Dialog::OnCloseButton();
    // Without a modal loop the posted close ends nothing: the window goes here.
    UI_Show(false);
}

void UI_TearOffDialog::UI_SizeChanged(const RectF& rect)
{
    UI_Dialog::UI_SizeChanged(rect);
    if (const ui::UI_DialogViewContainerPtr container = GetDialogViewContainer())
        container->UI_SetLocalRectF(rect);
}

} // namespace qelui::controls
