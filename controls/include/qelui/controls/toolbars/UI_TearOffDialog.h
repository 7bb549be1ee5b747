#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>

#include <vector>

namespace qelui::controls {

class UI_RadioGroup;
class UI_TearOffDialog;

/// Tells the close notifiers of a tear-off dialog that it closes; its subject is the dialog.
class QELUI_API TearOffDialogCloseMessage : public ui::UI_NodeMessage {
public:
    /// A message whose subject is `dialog`; `closedByCloseButton` when the close box closed it.
    TearOffDialogCloseMessage(UI_TearOffDialog& dialog, bool closedByCloseButton);
    ~TearOffDialogCloseMessage() override;

    /// Whether the user closed it with its close box.
    bool WasClosedByCloseButton() const { return mClosedByCloseButton; }

private:
    bool mClosedByCloseButton;
};

/// The small floating window that a tool flyout is torn off into: one row of image radio buttons, one a tool, in a
/// radio group. It runs no modal loop; its creator shows it, holds it while it shows, hears the buttons through the
/// tool-changed handler and forgets it when a close notifier hears TearOffDialogCloseMessage.
class QELUI_API UI_TearOffDialog : public ui::UI_Dialog {
public:
    using Buttons = std::vector<UI_ImageRadioButtonPtr>;

    /// The content is as large as the row of buttons, each sized to its picture.
    /// @param position of the frame's top left corner, on the screen.
    /// @param supplier draws the content, and must outlive the dialog.
    /// @param parent the owner window's node; may be null.
    UI_TearOffDialog(ControlListener closeNotifier, ControlListener toolChangedHandler, const PointF& position,
                     const limner::SupplierInterface* supplier, const UTF16String& title, Buttons& buttons,
                     ui::UI_Node* parent, bool center, bool resizable, bool popupStyle);
    ~UI_TearOffDialog() override;

    /// Changes nothing for an index that holds no button.
    void UpdateToolTip(int index, const UTF16String& text);

    /// Tells the close notifiers, then closes and hides the dialog. A notifier may release the dialog.
    void OnCloseButton() override;
    /// The container follows the frame; the row of buttons stays as it was laid out.
    void UI_SizeChanged(const RectF& rect) override;

    /// The buttons, one a tool, in the row's order.
    const Buttons& GetButtons() const { return mButtons; }
    /// The group that holds the buttons; the dialog owns it.
    UI_RadioGroup* GetRadioGroup() const { return mRadioGroup.get(); }

private:
    /// The tool-tip width of the buttons.
    static constexpr long kToolTipWidth = 400;

    Buttons mButtons;
    ControlListeners mCloseNotifiers;
    ControlListener mToolChangedHandler;
    boost::intrusive_ptr<UI_RadioGroup> mRadioGroup;
};

using UI_TearOffDialogPtr = boost::intrusive_ptr<UI_TearOffDialog>;

} // namespace qelui::controls
