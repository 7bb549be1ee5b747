#pragma once

#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/sharedviews/colorpicker/ColorInterface.h>
#include <qelui/sharedviews/colorpicker/UI_ColorPickerControlsContainer.h>

namespace qelui::sharedui {

/// The library's modal colour picker: a UI_ColorPickerControlsContainer with OK and Cancel. It opens on a dark grey in
/// red mode, with the "Red" button focused; SetColor then shows the host's colour above that grey in the chip.
///
/// Every change of the colour reaches the colour-changed functions at once, during RunModal. OK or Cancel is the
/// response of the dialog view container. Cancel restores no colour: a host that cancels undoes what its functions
/// did.
///
/// \code
/// const auto* supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier(); // the supplier that nodes draw with
/// const auto dialog = MakeRef<ColorPickerDialog>(supplier, owner, /*hdrSupported=*/false);
/// dialog->SetColor(color);
/// dialog->InstallColorChangedFunction(mHeld.Hold([this, dialog] { Preview(dialog->GetColorRGB()); }));
/// dialog->RunModal();
/// if (dialog->GetDialogViewContainer()->GetResponse() == ui::UI_Dialog::Response::Ok)
/// \endcode
class QELUI_API ColorPickerDialog : public ColorInterface, public ui::UI_Dialog {
public:
    static constexpr char kTitleKey[] = "$$$/qelui/controls/ColorPickerDlog/Title=Color Picker";
    static constexpr char kOkKey[] = "$$$/qelui/controls/ColorPickerDlog/OK=OK";
    static constexpr char kCancelKey[] = "$$$/qelui/controls/ColorPickerDlog/Cancel=Cancel";
    static constexpr char kNodeID[] = "ColorPickerDialog";
    /// The grey that a new dialog opens on.
    static constexpr limner::ColorRGBA kOpeningColor{0.25f, 0.25f, 0.25f, 1.0f};

    static constexpr PointF kContentSize{500, 285};
    static constexpr RectF kPickerFrame{8, 8, 500, 285};
    static constexpr RectF kOkFrame{395, 12, 95, 20};
    static constexpr RectF kCancelFrame{395, 40, 95, 20};

    /// @param supplier draws the content, and must outlive the dialog.
    /// @param parent the node whose window owns the dialog; may be null.
    /// @param hdrSupported the RGB fields take values beyond 0 .. 255.
    ColorPickerDialog(const limner::SupplierInterface* supplier, ui::UI_Node* parent, bool hdrSupported);
    ~ColorPickerDialog() override;

    /// The picker's colour; alpha is always 1.
    limner::ColorRGBA GetColorRGB() const override;
    /// Shows the colour in the picker; the chip's lower half keeps the colour that it goes back to.
    void SetColor(const limner::ColorRGBA& color) override;
    /// Adds a function that the picker calls after each change of its colour; see UI_ColorPickerControlsContainer.
    void InstallColorChangedFunction(UI_ColorPickerControlsContainer::ColorChangedFunction function);

    /// The picker that the dialog shows; it lives as long as the dialog.
    const UI_ColorPickerControlsContainerPtr& GetControlsContainer() const { return mPicker; }

    bool UI_SupportsLimner() const override { return true; }
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override { return false; }
    bool UI_WantsKeyboardFocus() const override { return true; }
    /// The dialog view container follows the dialog.
    void UI_SizeChanged(const RectF& bounds) override;

private:
    UI_ColorPickerControlsContainerPtr mPicker;
};

using ColorPickerDialogPtr = boost::intrusive_ptr<ColorPickerDialog>;

} // namespace qelui::sharedui
