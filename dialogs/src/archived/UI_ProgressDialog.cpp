/*
 * Shows the progress of a task as a bar, a percentage and an estimate of the time left, with an
 * extra message and an optional Cancel button. Initialize fetches the controls from the tree that
 * the base class built. Each SetProgress then derives the texts from the amount, the total and the
 * time since mStartTime, which RunModal and BeginModal set. mCancelable decides whether Escape and
 * the close button have any effect.
 */
#include <qelui/dialogs/archived/UI_ProgressDialog.h>

#include <qelui/dialogs/progress/ProgressTimes.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/input/InputCapture.h>

namespace qelui::dialogs {

using namespace controls;
using ui::UI_NodeManager;

namespace {

constexpr PointF kPosition{100, 100};
constexpr char kCancelButtonID[] = "CancelButton";
constexpr char kProgressBarID[] = "ProgressBar";
constexpr char kPercentageFieldID[] = "PercentageField";
constexpr char kEstimatedTimeFieldID[] = "EstimatedTimeField";
constexpr char kExtraMessageFieldID[] = "ExtraMessageField";
constexpr wchar_t kNoProgress[] = L"0%";

const utility::ResourceManager* LibraryResources()
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    return manager ? manager->GetResourceManager() : nullptr;
}

} // namespace

UI_ProgressDialog::UI_ProgressDialog(const limner::SupplierInterface* supplier, const UTF16String& title,
                                     const UTF16String& extraText, ui::UI_Node* parent, bool frameless, bool cancelable)
    : UI_ArchivedDialog(supplier, LibraryResources(), kArchiveName, title, parent, /*center=*/true,
                        /*resizable=*/false, kPosition, {}, frameless, ui::kDialogStandard),
      mCancelable(cancelable),
      mExtraText(extraText)
{
    // Reads mCancelable and mExtraText, which the initializer list has set by now.
    Initialize();
}

UI_ProgressDialog::UI_ProgressDialog(const limner::SupplierInterface* supplier, const UTF16String& title,
                                     const UTF16String& extraText, HWND parent, bool frameless, bool cancelable)
    : UI_ArchivedDialog(supplier, LibraryResources(), kArchiveName, title, parent, /*center=*/true,
                        /*resizable=*/false, kPosition, {}, frameless, ui::kDialogStandard),
      mCancelable(cancelable),
      mExtraText(extraText)
{
    Initialize();
}

UI_ProgressDialog::~UI_ProgressDialog()
{
    // A press on Cancel that is still held must not outlive the button; a drag elsewhere is none of ours.
    if (UI_NodeManager* manager = UI_NodeManager::Get()) {
        if (const ui::InputCapturePtr capture = manager->GetInputCapture()) {
            // The base destructor has not yet dropped the tree, so a captured button can still be
            // recognised as a child of this dialog.
            const ui::UI_NodePtr node = capture->GetNode();
            if (node && (node.get() == this || node->UI_IsChildOf(*this)))
                manager->EndInputCapture(/*cancel=*/true);
        }
    }
}

void UI_ProgressDialog::Initialize()
{
    mCancelButton = GetControl<UI_TextButton>(kCancelButtonID);
    // A focused text button takes plain Return itself, and Return must never end this dialog; Space still presses it.
    mCancelButton->SetSupportLegacyWindowsKeyboardActivation(false);
    if (mCancelable) {
        SetCancelButton(mCancelButton);
    } else {
        // Disabled as well as hidden; DisableCancelButton can bring it back later.
        mCancelButton->SetDisabled(true);
        mCancelButton->UI_Show(false);
    }
    mProgressBar = GetControl<UI_ProgressBar>(kProgressBarID);
    mPercentageField = GetControl<UI_StaticText>(kPercentageFieldID);
    mPercentageField->SetValue(kNoProgress);
    mEstimatedTimeField = GetControl<UI_StaticText>(kEstimatedTimeFieldID);
    GetControl<UI_StaticText>(kExtraMessageFieldID)->SetValue(mExtraText);
}

void UI_ProgressDialog::SetProgress(std::uint32_t amount, std::uint32_t total, const UTF16String& text)
{
    // The bar gets the adjusted total, while the percentage and the estimate start from the total
    // as passed.
    const std::uint32_t effectiveTotal = utility::GetEffectiveProgressTotal(amount, total);
    mProgressBar->SetProgress(amount, effectiveTotal);

    const std::uint64_t percentage = utility::GetProgressPercentage(amount, total);
    // A text that is switched off is written as empty instead of being skipped, so an older one
    // disappears with the next report.
    mPercentageField->SetValue(mShowPercentComplete ? utility::FormatPercentage(percentage) : UTF16String());

    // Without progress there is no rate: the time field keeps what it shows.
    if (amount == 0)
        return;
    // Before the dialog has been started there is no valid start time, and the elapsed time counts
    // as 0.
    const double elapsed = mStartTime.IsValid() ? utility::CurrentTime() - mStartTime : 0.0;
    const std::uint64_t estimate = utility::EstimateRemainingSeconds(amount, total, elapsed);
    // The caller's text replaces the estimate. Because of the return above, it is ignored while
    // the amount is 0.
    const UTF16String timeText = !text.empty() ? text : utility::FormatEstimatedTimeRemaining(estimate, percentage);
    mEstimatedTimeField->SetValue(mShowTimeRemaining ? timeText : UTF16String());
}

void UI_ProgressDialog::SetUnknownProgress()
{
    // The time field keeps its text; the next SetProgress brings the percentage back.
    mProgressBar->SetValueUnknown();
    mPercentageField->SetValue(UTF16String());
}

void UI_ProgressDialog::ForceFinishProgress()
{
    // Fills the bar only; the percentage and the time stay as last reported.
    mProgressBar->SetProgress(mProgressBar->GetTotal(), mProgressBar->GetTotal());
}

void UI_ProgressDialog::SetCancelText(const UTF16String& text)
{
    mCancelButton->SetText(text);
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    // A surface of one pixel is enough, as the limner only serves to measure the button. It is
    // declared before the limner and so outlives it.
    const limner::SurfaceP surface(supplier, 1, 1, /*forScreen=*/true);
    limner::Limner limner(supplier, surface.Get());
    const PointF recommended = mCancelButton->UI_GetRecommendedSize(&limner);

    const RectF frame = mCancelButton->UI_GetLocalRectF(/*inParent=*/true);
    // Width alone decides, and the button never gets narrower. With x 300, width 80 and a
    // recommended width of 110, x becomes 270 and the right edge stays at 380.
    if (recommended.x <= frame.width)
        return;
    // It grows to the left and up, keeping its right and bottom edges.
    mCancelButton->UI_SetLocalRectF(RectF(frame.x + frame.width - recommended.x, frame.y + frame.height - recommended.y,
                                          recommended.x, recommended.y));
}

void UI_ProgressDialog::SetExtraText(const UTF16String& text)
{
    GetControl<UI_StaticText>(kExtraMessageFieldID)->SetValue(text);
}

void UI_ProgressDialog::DisableCancelButton(bool disabled)
{
    mCancelButton->SetDisabled(disabled);
    // Shown in either state, even if Initialize hid it. Escape and the close button still follow
    // mCancelable.
    mCancelButton->UI_Show(true);
}

void UI_ProgressDialog::RunModal()
{
    // Set before the call, because the modal run returns only when the dialog has ended.
    mStartTime = utility::CurrentTime();
    OS_Dialog::RunModal();
}

void UI_ProgressDialog::BeginModal()
{
    OS_Dialog::BeginModal();
    // Set after the call, so the time spent in BeginModal does not count as elapsed.
    mStartTime = utility::CurrentTime();
}

void UI_ProgressDialog::OnEscapeKey()
{
    // Otherwise the key is swallowed, and the base class never sees it.
    if (mCancelable)
        UI_Dialog::OnEscapeKey();
}

void UI_ProgressDialog::OnCloseButton()
{
    if (mCancelable)
        UI_Dialog::OnCloseButton();
}

} // namespace qelui::dialogs
