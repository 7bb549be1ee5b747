#pragma once

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::dialogs {

/// A small modal window for one long operation of the host, built from the library's archive "UI_ProgressDialog":
/// a bar, a percentage, the estimated time remaining, an extra message and a Cancel button.
///
/// The host starts the modal run (RunModal, or BeginModal with ModalDuring and EndModal) and, while it works on the
/// main thread, calls SetProgress; the estimate counts from the start of the run. Return never closes the dialog. A
/// cancelable dialog ends with Response::Cancel through its button, Escape or the close box; one built not
/// cancelable hides the button and ignores all three.
class QELUI_API UI_ProgressDialog : public ui::UI_ArchivedDialog {
public:
    /// The library's archive that the dialog is built from.
    static constexpr char kArchiveName[] = "UI_ProgressDialog";

    /// Raises the resource manager's error when the archive is missing, and kInvalidTypeConversionKey when one of its
    /// controls is missing or of another class.
    UI_ProgressDialog(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& extraText,
                      ui::UI_Node* parent, bool frameless, bool cancelable);
    /// The same, owned by a native window; null for a dialog without owner.
    UI_ProgressDialog(const limner::SupplierInterface* supplier, const UTF16String& title, const UTF16String& extraText,
                      HWND parent, bool frameless, bool cancelable);
    /// Ends a press or drag inside the dialog that is still going on.
    ~UI_ProgressDialog() override;

    /// Shows `amount` of `total` (a total of 0 counts as the amount) and, from the second run on, the time that
    /// remains at the average rate so far. A non-empty `text` stands in for the estimate.
    void SetProgress(std::uint32_t amount, std::uint32_t total, const UTF16String& text);
    /// The bar's moving stripes, and no percentage.
    void SetUnknownProgress();
    /// A full bar; the texts stay.
    void ForceFinishProgress();
    /// Widens the button to the left when the text needs it.
    void SetCancelText(const UTF16String& text);
    /// Puts the text into the message field.
    void SetExtraText(const UTF16String& text);
    /// Also shows the button, in a dialog built not cancelable too.
    void DisableCancelButton(bool disabled);
    /// False empties the estimate field from the next SetProgress on; on by default.
    void ShowTimeRemaining(bool show) { mShowTimeRemaining = show; }
    /// False empties the percentage field from the next SetProgress on; on by default.
    void ShowPercentComplete(bool show) { mShowPercentComplete = show; }

    /// Hidden in a dialog built not cancelable; see DisableCancelButton.
    controls::UI_TextButtonPtr GetCancelButton() const { return mCancelButton; }
    /// The bar that SetProgress, SetUnknownProgress and ForceFinishProgress drive.
    controls::UI_ProgressBarPtr GetProgressBar() const { return mProgressBar; }
    /// Shows the percentage done, or nothing when ShowPercentComplete is off.
    controls::UI_StaticTextPtr GetPercentageField() const { return mPercentageField; }
    /// Shows the time remaining or the caller's text, or nothing when ShowTimeRemaining is off.
    controls::UI_StaticTextPtr GetEstimatedTimeField() const { return mEstimatedTimeField; }

    /// Each stamps the start of the estimate.
    void RunModal() override;
    void BeginModal() override;

protected:
    void OnReturnKey() override {}
    void OnEscapeKey() override;
    void OnCloseButton() override;
    /// A dialog that cannot be cancelled leaves activation where it is.
    bool ActivatesWindowOnBeginModal() const override { return mCancelable; }

private:
    /// Finds the controls; raises as the constructor does.
    void Initialize();

    controls::UI_TextButtonPtr mCancelButton;
    controls::UI_ProgressBarPtr mProgressBar;
    controls::UI_StaticTextPtr mPercentageField;
    controls::UI_StaticTextPtr mEstimatedTimeField;
    utility::OS_Time mStartTime;
    bool mCancelable;
    bool mShowTimeRemaining = true;
    bool mShowPercentComplete = true;
    UTF16String mExtraText;
};

using UI_ProgressDialogPtr = boost::intrusive_ptr<UI_ProgressDialog>;

} // namespace qelui::dialogs
