#include <qelui/controls/dialog_host/UI_Dialog.h>

#include "DialogSupport.h"

#include <qelui/controls/dialog_host/PrefManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/ui/node/FindAncestor.h>

namespace qelui::ui {

using controls::HoldListener;
using controls::UI_ButtonPtr;

namespace {

constexpr char kDefaultNodeID[] = "UI_Dialog";

/// Null when the dialog's position is not to be kept.
PrefManager* FindPositionStore(const UI_Dialog& dialog)
{
    return dialog.UI_GetNodeID() != kDefaultNodeID ? PrefManager::GetPrefManager() : nullptr;
}

} // namespace

UI_Dialog::UI_Dialog(const limner::SupplierInterface* supplier, const UTF16String& title, PointF position,
                     const PointF& size, bool resizable, DialogOwner owner, bool center, bool plainPopup,
                     bool opaqueBackground, bool buffered, DWORD windowStyle, DialogFlags flags,
                     const ContainerFactory& containerFactory)
    : OS_Dialog(title, position, size, resizable, owner, center, plainPopup, opaqueBackground, buffered, windowStyle,
                flags, containerFactory),
      mSupplier(supplier)
{
    UI_SetNodeID(kDefaultNodeID);
    InstallThemeChangedFunction(mHeldFunctions.Hold([this] { GetDialogViewContainer()->UI_Invalidate(); }));
    GetDialogViewContainer()->SetOnReturnKeyCallBack(MakeSharedFunction([this] { OnReturnKey(); }));
    GetDialogViewContainer()->SetOnEscapeKeyCallBack(MakeSharedFunction([this] { OnEscapeKey(); }));
}

UI_Dialog::~UI_Dialog()
{
    // Somebody else may hold the container.
    GetDialogViewContainer()->SetOnReturnKeyCallBack(nullptr);
    GetDialogViewContainer()->SetOnEscapeKeyCallBack(nullptr);
}

// Buttons and callbacks

void UI_Dialog::SetOkButton(UI_ButtonPtr button)
{
    GetDialogViewContainer()->SetOkButton(button, /*notify=*/false);
    if (button) {
        button->NotifyWhenChanged(HoldListener(mHeldFunctions, [this] { DefaultCloseOk(); }));
        button->SetDefaultAppearance(true);
    }
}

void UI_Dialog::SetCancelButton(UI_ButtonPtr button)
{
    GetDialogViewContainer()->SetCancelButton(button, /*notify=*/false);
    if (button)
        button->NotifyWhenChanged(HoldListener(mHeldFunctions, [this] { DefaultCloseCancel(); }));
}

void UI_Dialog::SetButtons(UI_ButtonPtr ok, UI_ButtonPtr cancel)
{
    SetOkButton(std::move(ok));
    SetCancelButton(std::move(cancel));
}

void UI_Dialog::SetOkButtonOnFocus()
{
    GetDialogViewContainer()->SetOkButtonOnFocus();
}

void UI_Dialog::SetCancelButtonOnFocus()
{
    GetDialogViewContainer()->SetCancelButtonOnFocus();
}

void UI_Dialog::SetPostCloseCallback(const PostCloseCallback& callback)
{
    GetDialogViewContainer()->SetPostCloseCallback(callback);
}

void UI_Dialog::SetDialogVisibilityChangedCallback(const SharedFunction<void()>& callback)
{
    GetDialogViewContainer()->SetDialogVisibilityChangedCallback(callback);
}

void UI_Dialog::SetTextEditReturnClosesDialog(bool closes)
{
    GetDialogViewContainer()->SetTextEditReturnClosesDialog(closes);
}

void UI_Dialog::AllowUnmodifiedEnterAndReturnKeys(bool allow)
{
    GetDialogViewContainer()->AllowUnmodifiedEnterAndReturnKeys(allow);
}

void UI_Dialog::SetResponse(Response response)
{
    GetDialogViewContainer()->SetResponse(response);
}

// Closing

void UI_Dialog::DefaultCloseOk()
{
    if (IsClosePosted())
        return;
    const KeepAlive alive(this);
    SavePosition();
    GetDialogViewContainer()->DefaultCloseOk();
    if (!GetDialogViewContainer()->IsDefaultCloseOkHandled())
        PostClose();
}

void UI_Dialog::DefaultCloseCancel()
{
    if (IsClosePosted())
        return;
    const KeepAlive alive(this);
    SavePosition();
    GetDialogViewContainer()->DefaultCloseCancel();
    if (!GetDialogViewContainer()->IsDefaultCloseCancelHandled())
        PostClose();
}

void UI_Dialog::OnReturnKey()
{
    if (const controls::UI_Button* ok = GetDialogViewContainer()->GetOkButton(); ok && ok->IsDisabled())
        return;
    const KeepAlive alive(this);
    EndPendingEdit(CommitChangeReason::Accept);
    DefaultCloseOk();
}

void UI_Dialog::OnEscapeKey()
{
    const KeepAlive alive(this);
    if (const InputCapturePtr capture = UI_NodeManager::Get()->GetActiveInputCapture())
        capture->Cancel();
    EndPendingEdit(CommitChangeReason::Cancel);
    DefaultCloseCancel();
}

// Place

void UI_Dialog::Position()
{
    Rect32 frame = UI_GetGlobalStructureRect();
    const PrefManager* positions = FindPositionStore(*this);
    if (!positions || !positions->GetWindowPosition(UTF8to16(UI_GetNodeID()), frame)) {
        Center();
        return;
    }
    utility::OS_MonitorInfo().EnsureRectIsVisible(&frame, /*wholeHeight=*/false);
    UI_SetGlobalStructureRect(frame);
}

void UI_Dialog::SavePosition()
{
    if (PrefManager* positions = FindPositionStore(*this); positions && GetPlatformWindow())
        positions->SetWindowPosition(UTF8to16(UI_GetNodeID()), UI_GetGlobalStructureRect());
}

// Focus

bool UI_Dialog::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    const KeepAlive alive(this);
    const UI_NodePtr initial = std::exchange(mInitialFocus, nullptr);
    if (initial && initial->UI_IsEnabled() && initial->UI_WantsKeyboardFocus() && initial->UI_AreAllParentsVisible())
        return initial->UI_GainKeyboardFocus(reason);
    if (initial && initial->UI_GetParentContainer())
        return UI_AdvanceFocus(/*forward=*/true, initial->UI_GetIndex(), initial->UI_GetParentContainer());
    return OS_Dialog::UI_GainKeyboardFocus(reason);
}

bool UI_Dialog::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    return UI_DoAdvanceKeyboardFocus(target, event);
}

bool HasKeyboardFocusInDialog(const UI_Node& node)
{
    return node.UI_HasKeyboardFocus(/*leafOnly=*/true) && FindAncestor<UI_Dialog>(node);
}

} // namespace qelui::ui
