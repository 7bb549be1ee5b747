/*
 * Shows the progress of an item in a cell, as a bar or a status text, with optional cancel and
 * pause buttons. AttachProgressItemControls places the controls and keeps the host's callbacks;
 * ShowHeldProgress can then bring the cell up to what the item has already reported. Later changes
 * arrive through WeakRefToStrongRef_OnProgressValueChanged, and clicks go from the buttons to the
 * host's callbacks. The paused flag ties these paths together: it decides what a click on the
 * pause button asks for and whether a progress report may bring up the bar. The controller has to
 * be owned by a shared pointer before controls are attached, as its handlers hold weak references
 * to it.
 */
#include <qelui/dialogs/progress/ProgressItemViewController.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressTimes.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Handles.h>

namespace qelui::utility {
namespace {

using namespace controls;
using qelcore::config::Localize;

constexpr char kPausedKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemViewController/Paused=Paused...";
constexpr char kWaitingKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemViewController/Waiting=Waiting...";
constexpr char kCompleteKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemViewController/Complete=Complete";
constexpr char kCancelTipKey[] = "$$$/qelui/utility/ProgressCategory/ProgressItemViewController/CancelProgress=Cancel";
constexpr char kPauseTipKey[] =
    "$$$/qelui/utility/ProgressCategory/ProgressItemViewController/PauseResumeProgress=Pause/Resume";

constexpr float kBarInset = 4;
/// The bar's inset on both sides.
constexpr float kBarMargins = 2 * kBarInset;
/// From the cell's right edge to a button's left edge, and from one button to the next.
constexpr float kButtonStep = 17;
// The bar's full amount. With 100 a percentage goes to the bar as it is, and the same constant
// marks completion in OnProgressValueChanged.
constexpr std::uint32_t kPercentTotal = 100;

/// The library's picture names; "_D" is appended for dark themes.
constexpr const char* kPictureNames[] = {"SP_Close_Xs_N", "SP_Pause_Xs_N", "SP_Play_Xs_N"};

// A suspended item looks paused too: text instead of bar, and the play picture on the button.
bool IsPausedLook(ProgressItem::ProgressState state)
{
    return state == ProgressItem::kProgressStatePaused || state == ProgressItem::kProgressStateSuspended;
}

// Calls UI_Show on a real change only, so a run of progress reports leaves a node alone that is
// already as wanted.
void Show(ui::UI_Node& node, bool show)
{
    if (node.UI_IsShown() != show)
        node.UI_Show(show);
}

// The frame is in the cell's own coordinates. Binding and frame are set before the control joins
// the cell.
void PlaceInCell(ui::UI_SubView& cell, const ui::UI_SubViewPtr& control, const RectF& frame, ui::LayoutBinding binding)
{
    control->UI_SetLayoutBinding(binding);
    control->UI_SetLocalRectF(frame);
    cell.ChildPushBack(control);
}

} // namespace

// The controls are made here but neither placed nor wired: no shared pointer owns the object yet,
// so weak_from_this would give an empty reference. InstallHandlers does that work on the first
// attach.
ProgressItemViewController::ProgressItemViewController(const limner::SupplierInterface* supplier)
    : mProgressBar(MakeRef<UI_ProgressBar>()),
      mStatusText(MakeRef<UI_StaticText>()),
      mCancelButton(MakeRef<UI_PictureButton>()),
      mPauseButton(MakeRef<UI_PictureButton>()),
      mSupplier(supplier)
{}

// A button that outlives the controller does no harm to it: the handlers hold weak references,
// which no longer lock.
ProgressItemViewController::~ProgressItemViewController()
{
    mCancel.clear();
    mPause.clear();
}

void ProgressItemViewController::InstallHandlers()
{
    // Installed once: NotifyWhenChanged adds, and a second handler would cancel twice, or pause and resume at once.
    if (mHandlersInstalled)
        return;
    mHandlersInstalled = true;
    // The controller holds the buttons and the buttons hold these handlers. A strong reference
    // here would close a cycle and keep all of them alive.
    const boost::weak_ptr<ProgressItemViewController> weak = weak_from_this();
    mCancelButton->NotifyWhenChanged(MakeListener<UI_ControlChangedMessage>([weak](UI_ControlChangedMessage* message) {
        if (const ProgressItemViewControllerPtr self = weak.lock())
            self->OnProgressCanceled(message);
    }));
    mPauseButton->NotifyWhenChanged(MakeListener<UI_ControlChangedMessage>([weak](UI_ControlChangedMessage* message) {
        if (const ProgressItemViewControllerPtr self = weak.lock())
            self->OnProgressPausedOrResumed(message);
    }));
    // The cancel picture stays the same, so its supplier is set once. The pause button's supplier
    // changes with the state, in SetPausePicture.
    mCancelButton->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([weak](UI_PictureSupplyMessage* m) {
        if (const ProgressItemViewControllerPtr self = weak.lock())
            self->ProvideCancelButtonImage(m);
    }));
}

// Binds the picture into a new supply function. This does not repaint the button, so callers
// invalidate it when it may be on screen already.
void ProgressItemViewController::SetPausePicture(Picture picture)
{
    const boost::weak_ptr<ProgressItemViewController> weak = weak_from_this();
    mPauseButton->SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([weak, picture](UI_PictureSupplyMessage* message) {
            if (const ProgressItemViewControllerPtr self = weak.lock()) {
                if (picture == Picture::Play)
                    self->ProvidePlayButtonImage(message);
                else
                    self->ProvidePauseButtonImage(message);
            }
        }));
}

void ProgressItemViewController::ProvideCancelButtonImage(UI_PictureSupplyMessage* message) const
{
    ProvideImage(Picture::Cancel, message);
}

void ProgressItemViewController::ProvidePauseButtonImage(UI_PictureSupplyMessage* message) const
{
    ProvideImage(Picture::Pause, message);
}

void ProgressItemViewController::ProvidePlayButtonImage(UI_PictureSupplyMessage* message) const
{
    ProvideImage(Picture::Play, message);
}

// The enumerator's value is the index into kPictureNames, so the order of Picture and of that
// table must agree.
void ProgressItemViewController::ProvideImage(Picture picture, UI_PictureSupplyMessage* message) const
{
    try {
        message->SetImage(GetThemedLibraryImage(mSupplier, kPictureNames[static_cast<int>(picture)]));
    } catch (...) {
        // A missing picture leaves the button without one.
    }
}

// Puts the controls into the cell in their first look: the status text shown, the bar hidden. An
// empty callback means that its button is not offered and takes no width from the bar and the
// text.
void ProgressItemViewController::AttachProgressItemControls(const ui::UI_SubViewPtr& cell, const CancelFunction& cancel,
                                                            const PauseFunction& pause,
                                                            ProgressItem::ProgressState state,
                                                            const UTF16String& statusText)
{
    if (!cell)
        return;
    InstallHandlers();
    mPaused = IsPausedLook(state);
    // Each offered button shortens the bar and the text by its advance, so that neither runs under
    // the buttons.
    const float reserved = (cancel.empty() ? 0 : kButtonAdvance) + (pause.empty() ? 0 : kButtonAdvance);
    const RectF local = cell->UI_GetLocalRectF();
    const float width = local.width, height = local.height;

    // The bar is placed now but stays hidden until OnProgressValueChanged sees an amount above
    // zero.
    PlaceInCell(*cell, mProgressBar, {kBarInset, (height - kBarHeight) / 2, width - kBarMargins - reserved, kBarHeight},
                ui::kBindRightEdge);
    mProgressBar->UI_Show(false);

    const limner::FontP font(mSupplier, cell->GetThemeFontName(UI_StaticText::GetDefaultFontName()).c_str(),
                             /*style=*/nullptr, cell->GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
    const float baseline = GetFontBaseline(font, local);
    // The caller's text wins. Without one, the paused look decides between "Paused..." and
    // "Waiting...".
    mStatusText->SetValue(!statusText.empty() ? statusText : Localize(mPaused ? kPausedKey : kWaitingKey));
    PlaceInCell(*cell, mStatusText,
                {local.x + UI_MultiColumnTree::GetCellTextLeftInset(), (height - baseline) / 2,
                 width - kBarMargins - reserved, baseline},
                ui::kBindRightEdge);
    mStatusText->UI_Show(true);

    // Buttons are laid out from the right. In a cell 200 wide cancel stands at 183 and pause at
    // 166; without cancel, pause moves up to 183.
    float buttonLeft = width - kButtonStep;
    if (!cancel.empty()) {
        PlaceInCell(*cell, mCancelButton, {buttonLeft, (height - kButtonSize) / 2, kButtonSize, kButtonSize},
                    ui::kBindMoveWithRight);
        mCancelButton->UI_SetToolTip(Localize(kCancelTipKey), kToolTipWidth);
        mCancelButton->UI_Show(true);
        mCancel = cancel;
        buttonLeft -= kButtonStep;
    }
    if (!pause.empty()) {
        // Centred as the bar is, not as the cancel button.
        PlaceInCell(*cell, mPauseButton, {buttonLeft, (height - kBarHeight) / 2, kButtonSize, kButtonSize},
                    ui::kBindMoveWithRight);
        SetPausePicture(mPaused ? Picture::Play : Picture::Pause);
        mPauseButton->UI_SetToolTip(Localize(kPauseTipKey), kToolTipWidth);
        // A paused item needs the button at once, to be resumed. Otherwise it appears with the
        // first progress above zero.
        mPauseButton->UI_Show(mPaused);
        mPause = pause;
    }
}

// The controls stay in the cell, and the callbacks and the paused flag are kept.
void ProgressItemViewController::HideProgressItemControls()
{
    for (ui::UI_Node* control :
         {static_cast<ui::UI_Node*>(mProgressBar.get()), static_cast<ui::UI_Node*>(mStatusText.get()),
          static_cast<ui::UI_Node*>(mCancelButton.get()), static_cast<ui::UI_Node*>(mPauseButton.get())}) {
        if (control->UI_IsShown())
            control->UI_Show(false);
    }
}

// Entry for a listener that must not keep the controller alive. A change that comes after the
// controller is gone is dropped.
void ProgressItemViewController::WeakRefToStrongRef_OnProgressValueChanged(
    const boost::weak_ptr<ProgressItemViewController>& weak, const ProgressItemPtr& item, const UTF16String& message)
{
    if (const ProgressItemViewControllerPtr self = weak.lock())
        self->OnProgressValueChanged(item, message);
}

// Picks the look by the first case that fits: suspended, complete, not begun, or running. Calls
// from other threads are ignored, as the controls are changed here.
void ProgressItemViewController::OnProgressValueChanged(const ProgressItemPtr& item, const UTF16String& message)
{
    if (!item || !qelcore::threads::CurrentThreadIsMainThread())
        return;
    // Suspension is tested first, so its message replaces the bar whatever the amount. Setting the
    // paused flag makes the next click ask for a resume.
    if (item->GetProgressState() == ProgressItem::kProgressStateSuspended) {
        Show(*mProgressBar, false);
        mStatusText->SetValue(message);
        Show(*mStatusText, true);
        mPaused = true;
        SetPausePicture(Picture::Play);
        if (mPauseButton->UI_IsShown())
            mPauseButton->UI_Invalidate();
        else
            mPauseButton->UI_Show(true);
        return;
    }

    const float percent = SetBarAmount(*item);
    // An exact comparison works, as GetItemPercentage returns exactly 100 for a complete item.
    if (percent == static_cast<float>(kPercentTotal)) {
        Show(*mProgressBar, false);
        mStatusText->SetValue(!message.empty() ? message : Localize(kCompleteKey));
        Show(*mStatusText, true);
        return;
    }
    // Nothing done yet: the text that attaching set stays in view.
    if (percent == 0)
        return;
    // A paused item keeps its text, but the hidden bar has already taken the new amount, which a
    // resume then shows.
    if (!mPaused) {
        Show(*mStatusText, false);
        Show(*mProgressBar, true);
    }
    if (!mPause.empty())
        Show(*mPauseButton, true);
}

// For an item that made progress before it was attached. SetProgress stamps the start time, so an
// item without a valid one has no amount to show.
void ProgressItemViewController::ShowHeldProgress(const ProgressItemPtr& item)
{
    if (!item || !qelcore::threads::CurrentThreadIsMainThread() || !item->GetStartTime().IsValid())
        return;
    if (item->GetProgressState() == ProgressItem::kProgressStateSuspended) {
        // Attaching gave the suspended look already, with the item's message or, without one, "Paused..."; the bar
        // takes the amount that a resume shows.
        SetBarAmount(*item);
        return;
    }
    // The message that a change of the status would carry; only a complete item shows it.
    OnProgressValueChanged(item, item->GetStatusMessage());
}

// Returns the percentage with its fraction, while the bar takes a whole number. An amount of 30
// out of 120 gives 25; 1 out of 300 gives about 0.33, which callers still see as begun.
float ProgressItemViewController::SetBarAmount(const ProgressItem& item)
{
    float value = 0, maxValue = 0;
    item.GetProgress(value, maxValue);
    const float percent = GetItemPercentage(value, maxValue, item.IsComplete());
    mProgressBar->SetProgress(SaturatingCast<std::uint32_t>(percent), kPercentTotal);
    return percent;
}

void ProgressItemViewController::OnProgressCanceled(UI_ControlChangedMessage*)
{
    if (mCancel.empty())
        return;
    const ProgressItemViewControllerPtr self = shared_from_this(); // the host may drop the controller
    // The call runs on a copy, so the member may be replaced or cleared while the host's function
    // runs.
    const CancelFunction cancel = mCancel;
    cancel(self);
}

// Asks the host for the opposite of the present look, then updates the controls to match.
void ProgressItemViewController::OnProgressPausedOrResumed(UI_ControlChangedMessage*)
{
    if (mPause.empty())
        return;
    const ProgressItemViewControllerPtr self = shared_from_this();
    const bool pausing = !mPaused;
    // Passed to the host as a variable, because the host may write another state into it; the
    // resume branch below reads that answer.
    ProgressItem::ProgressState requested =
        pausing ? ProgressItem::kProgressStatePaused : ProgressItem::kProgressStateResumed;
    const PauseFunction pause = mPause;
    pause(self, requested);

    bool paused = true;
    if (pausing) {
        SetPausePicture(Picture::Play);
        mPauseButton->UI_Invalidate();
        mStatusText->SetValue(Localize(kPausedKey));
    } else {
        if (requested == ProgressItem::kProgressStateResumed) {
            SetPausePicture(Picture::Pause);
            mPauseButton->UI_Invalidate();
        }
        // A resume that the host answers with a pause or a suspension keeps the paused look.
        paused = IsPausedLook(requested);
    }
    // Exactly one of bar and text is shown, by the same value that becomes the paused flag.
    Show(*mProgressBar, !paused);
    Show(*mStatusText, paused);
    mPaused = paused;
}

} // namespace qelui::utility
