#pragma once

#include <qelui/controls/buttons/UI_OwnerDrawButton.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>

#include <vector>

namespace qelui::dialogs {

/// Edits the tab stops of some text of the host: a ruler across the dialog, three buttons above it that choose the
/// justification of new stops (left, centre, right; always exactly one is down), and OK and Cancel. The stops stay in
/// the host's client, which the ruler changes live; the host keeps or undoes the changes after reading the response.
/// Built from the library's archive "UI_TabStopDialog"; the window resizes only horizontally.
class QELUI_API UI_TabStopDialog : public ui::UI_ArchivedDialog {
public:
    /// The library's archive that the dialog is built from.
    static constexpr char kArchiveName[] = "UI_TabStopDialog";
    /// The least size of the content, in pixels; the height is fixed.
    static constexpr PointF kMinimumContentSize{215, 149};
    /// The largest size of the content, in pixels; the height is fixed.
    static constexpr PointF kMaximumContentSize{16000, 149};

    /// Raises the resource manager's error when the archive is missing, and kInvalidTypeConversionKey when one of its
    /// nodes is missing or of another class.
    /// @param unused is not read.
    UI_TabStopDialog(controls::TabStopClientPtr client, const limner::SupplierInterface* supplier,
                     const UTF16String& title, const PointF& position, int unused, ui::UI_Node* parent);
    ~UI_TabStopDialog() override;

    /// The ruler that edits the client's stops.
    controls::UI_TabStopPtr GetRuler() const { return mRuler; }
    /// Closes the dialog with OK, as Return does while the button is enabled.
    controls::UI_TextButtonPtr GetOKButton() const { return mOKButton; }
    /// Closes the dialog with Cancel, as Escape and the close box do.
    controls::UI_TextButtonPtr GetCancelButton() const { return mCancelButton; }
    /// Left, centre and right, so that a button's index is its justification.
    const std::vector<boost::intrusive_ptr<controls::UI_OwnerDrawButton>>& GetJustifyButtons() const
    {
        return mJustifyButtons;
    }
    /// The justification of the button that is down, which new stops get.
    controls::TabStopInfo::JustificationType GetSelectedJustification() const
    {
        return static_cast<controls::TabStopInfo::JustificationType>(mSelectedJustification);
    }

private:
    void JustifyButtonChanged(controls::UI_ControlChangedMessage* message);
    void DrawJustifyButton(const boost::intrusive_ptr<controls::UI_OwnerDrawButton>& button,
                           limner::Limner* limner) const;

    controls::UI_TextButtonPtr mOKButton;
    controls::UI_TextButtonPtr mCancelButton;
    controls::UI_TabStopPtr mRuler;
    std::vector<boost::intrusive_ptr<controls::UI_OwnerDrawButton>> mJustifyButtons;
    std::int32_t mSelectedJustification = 0;
    HeldFunctions mHeldFunctions;
};

using UI_TabStopDialogPtr = boost::intrusive_ptr<UI_TabStopDialog>;

} // namespace qelui::dialogs
