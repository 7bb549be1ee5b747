// Showing the menu: the native one or the drawn flyout, and the mouse that opens it.

#include <qelui/controls/popups/UI_Popup.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/window/OS_Window.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <optional>

namespace qelui::controls {

using namespace ui;
using utility::OS_Menu;

namespace {

/// A native menu's command is the item's index plus one, so that 0 stays the answer of a dismissal.
constexpr unsigned long kFirstCommand = 1;
constexpr wchar_t kDarkIconSuffix[] = L"_D";

} // namespace

// The first callback runs before the item list is tested, so the host can fill the list there. The
// last one follows a native menu's dismissal, but for a flyout it runs as soon as
// DoCustomDrawnFlyoutMenu returns; it is skipped when the toggler refuses to open.
void UI_Popup::DoPopupMenu(ModKeys modKeys)
{
    const KeepAlive alive(this);
    CallMenuCallback(mPreShowCallback);
    if (!mItems.empty()) {
        if (!mToggler.DoPopup()) {
            // The press that closed the menu a moment ago has reached the popup too.
            ReleaseFlyout();
            return;
        }
        SetDownState(true);
        if (mHasItemImages || mShouldUseCustomDrawnMenu)
            DoCustomDrawnFlyoutMenu();
        else
            ShowNativeMenu(modKeys);
    }
    CallMenuCallback(mPostShowCallback);
}

// A popup without a parent recipient gives a null pointer, which the cast passes on, so the answer
// is false.
bool UI_Popup::IsInWindow() const
{
    return dynamic_cast<const OS_Window*>(UI_GetParentEventRecipientNode()) != nullptr;
}

unsigned long UI_Popup::TrackNativeMenu(const OS_Menu& menu, const RectF& rect)
{
    return UI_DoPopupMenu(menu, *this, rect, /*beside=*/false);
}

// With three items, commands 1 to 3 give the indexes 0 to 2, while 0 and 4 give none.
std::optional<UI_Popup::ItemIndex> UI_Popup::ChosenByCommand(unsigned long command) const
{
    // Anything that names no item, such as the answer for a popup on no monitor, is a dismissal.
    if (command < kFirstCommand || command - kFirstCommand >= mItems.size())
        return std::nullopt;
    return static_cast<ItemIndex>(command - kFirstCommand);
}

void UI_Popup::ShowNativeMenu(ModKeys modKeys)
{
    const utility::OS_MenuPtr menu = utility::CreateOSMenu();
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        const auto index = static_cast<ItemIndex>(i);
        const UTF16String& text = mItems[i].mText;
        // An item with empty text becomes a separator. It still gets its command below, so
        // commands and indexes stay in step.
        const long position = text.empty() ? menu->AppendSeparator(0) : menu->AppendItem(text.c_str(), nullptr);
        menu->SetItemEnabled(position, !IsItemDisabled(index));
        menu->SetItemID(position, static_cast<unsigned long>(i) + kFirstCommand);
        if (mChecked.contains(index) || (index == mValue && IsValueKnown())) {
            if (mItemCheckStyle)
                menu->SetItemRadioChecked(position, true);
            else
                menu->SetItemChecked(position, true);
        }
    }

    const RectF rect = UI_GetLocalRectF();
    // Typing brackets its own change through TextEditChanged, so another one is opened only when
    // no field is shown.
    std::optional<ScBeginAndEndInteractiveChange> change;
    if (!IsEditingInPlace())
        change.emplace(this);
    // The host's callbacks on the way here (hover, focus, the change that begins) may have taken the popup out of its
    // window, and a menu has nothing to drop from then: it stays shut, as if dismissed.
    const unsigned long command = menu->Size() > 0 && IsInWindow() ? TrackNativeMenu(*menu, rect) : 0;
    if (const auto chosen = ChosenByCommand(command)) {
        // Choosing the current item again counts as a choice only if the value was unknown or the
        // popup is set to notify always.
        const bool same = *chosen == mValue && IsValueKnown() && !mAlwaysNotify;
        if (!same) {
            // The value is set before the notifications, so that listeners read the new one.
            SetValue(*chosen);
            FinishedUserChange();
            ContinueInteractiveChange(modKeys);
            if (IsEditingInPlace()) {
                UpdateEditFromValue();
                SelectText();
            } else if (change) {
                change->Finish();
            }
        }
    }
    // Reached after a choice and after a dismissal alike, to undo the toggler's and the down
    // state's start in DoPopupMenu.
    mToggler.EndPopup();
    SetDownState(false);
}

void UI_Popup::DoCustomDrawnFlyoutMenu()
{
    ReleaseFlyout();
    // Each row is built with references to both objects, so the flyout cannot be made without
    // them.
    qelcore::config::Require(mResources && mImages);
    const utility::ResourceManager& resources = *mResources;
    const utility::LimnerImageResourceCache& images = *mImages;

    // Clears what the previous flyout's listener was held by before a new listener is made from
    // it.
    mFlyoutHeld.Clear();
    const ControlListener handler = HoldListener<IconFlyoutMenuChangedMessage>(
        mFlyoutHeld, [this](IconFlyoutMenuChangedMessage* message) { FlyoutMenuChanged(message); });
    mFlyout = MakeRef<UI_IconFlyoutMenu>(handler, UI_GetDrawSupplier(), UI_NodePtr(this), mUseScrollBarsInCustomFlyout);
    // A second reference, so that the flyout lasts to the end of this function even if a callback
    // on the way makes the popup release mFlyout.
    const boost::intrusive_ptr<UI_IconFlyoutMenu> flyout = mFlyout;
    flyout->SetThemeName(Theme::GetThemeName(UI_GetCurrentTheme()), /*refreshAll=*/false);
    if (mPositionSelectedItemOnPopup)
        flyout->SetAdjustPositionOfSelectedItem(true);
    const RectF rect = UI_GetLocalRectF();
    // The popup's width is the least the flyout may have, so that it is not narrower than the face
    // it drops from.
    flyout->SetFlyoutMenuMinWidth(static_cast<long>(rect.width));
    if (mMaxFlyoutMenuHeight != 0)
        flyout->SetMaxFlyoutHeight(mMaxFlyoutMenuHeight);
    flyout->EnableVerticalSeparator(mVerticalSeparator);
    flyout->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);

    std::vector<BasicFlyoutMenuItemPtr> rows;
    rows.reserve(mItems.size());
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        const PopupItemDescriptor& item = mItems[i];
        const auto index = static_cast<ItemIndex>(i);
        const long id = static_cast<long>(i);
        // Separators have no ID, but the other rows take theirs from the item's place in the list,
        // so a chosen ID is still an index into mItems.
        if (item.mText.empty()) {
            auto separator = MakeRef<TextFlyoutMenuItem>(resources, images);
            separator->SetSelectionColumnWidth(mSelectionColumnWidth);
            rows.push_back(separator);
            continue;
        }
        const bool selected = mChecked.contains(index) || (index == mValue && IsValueKnown());
        BasicFlyoutMenuItemPtr row;
        // The first kind that fits wins: colour, custom picture, named icon, plain text. An item
        // marked for a custom picture falls through to its icon name, or to plain text, when the
        // host has set no function.
        if (item.mHasColor) {
            auto view = MakeRef<ColorFlyoutMenuItem>(MakeRef<ColorMenuItem>(id, item.mText, item.mColor, item.mText),
                                                     selected, resources, images);
            view->SetIconColumnWidth(mIconColumnWidth);
            row = view;
        } else if (item.mHasCustomIcon && mCustomIconFunction) {
            auto view = MakeRef<IconFlyoutMenuItem>(
                MakeRef<CustomIconMenuItem>(id, item.mText, mCustomIconFunction, item.mText), selected, resources,
                images);
            view->SetIconColumnWidth(mIconColumnWidth);
            row = view;
        } else if (!item.mIconName.empty()) {
            auto model = MakeRef<IconMenuItem>(id, item.mText, item.mIconName, item.mText);
            // An icon named "Pen" uses "Pen_D" for both dark states, so that picture has to exist
            // beside the normal one.
            model->SetImageDarkNormal(item.mIconName + kDarkIconSuffix);
            model->SetImageDarkRoolover(item.mIconName + kDarkIconSuffix);
            auto view = MakeRef<IconFlyoutMenuItem>(model, selected, resources, images);
            view->SetIconColumnWidth(mIconColumnWidth);
            row = view;
        } else {
            auto view = MakeRef<TextFlyoutMenuItem>(MakeRef<BasicMenuItem>(id, item.mText, item.mText), selected,
                                                    resources, images);
            if (!item.mFontStyleName.empty())
                view->SetItemTextFont(item.mFontStyleName);
            row = view;
        }
        row->SetItemEnabled(!IsItemDisabled(index));
        row->SetSelectionColumnWidth(mSelectionColumnWidth);
        row->SetItemHeight(mItemHeight);
        row->SetCheckMarkIconNameNormal(mCheckMarkImageName);
        row->SetCheckMarkIconNameDark(mDarkCheckMarkImageName);
        rows.push_back(row);
    }
    flyout->AddButtons(rows);

    const RectF anchor = UI_LocalToGlobalF(rect);
    // This change stays open when the function returns; FlyoutMenuChanged finishes or cancels it.
    if (!IsEditingInPlace())
        BeginInteractiveChange();
    if (UI_ToolTipManager* tips = UI_NodeManager::Get()->GetToolTipManager(); tips && tips->GetTipsEnabled())
        tips->DisposeTip();
    flyout->DoFlyout(anchor);
}

void UI_Popup::FlyoutMenuChanged(IconFlyoutMenuChangedMessage* message)
{
    if (!message)
        return;
    const KeepAlive alive(this);
    const long chosen = message->GetItemIndex();
    // The focus is moved before the value changes, so the notifications below run with it already
    // out of the flyout.
    if (mWantsFocusOnFlyoutDismiss)
        UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    else if (UI_Node* parent = UI_GetParentNode())
        parent->UI_GainKeyboardFocus(FocusChangeReason::Transferred);

    mToggler.EndPopup();
    SetDownState(false);
    // A negative index is a dismissal. With item 2 as the known value, choosing 2 cancels the
    // change just as -1 does; if the value is unknown, choosing 2 sets it and notifies.
    if (chosen >= 0 && (IsValueUnknown() || chosen != mValue)) {
        SetValue(chosen);
        FinishedUserChange();
        ContinueInteractiveChange();
        // While a field is shown the change is left open, for the field's own Finish or Cancel
        // message to end.
        if (IsEditingInPlace()) {
            UpdateEditFromValue();
            SelectText();
        } else {
            FinishInteractiveChange();
        }
    } else {
        CancelInteractiveChange();
    }
    // The flyout is what called: it goes when this has returned.
    UI_InstallTimer(0, mFlyoutReleaseTimerID);
}

bool UI_Popup::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const bool wheel = event.IsAction(MouseEvent::Action::Wheel);
    // Events aimed at a child, such as the edit field, are left to it, except for the wheel when
    // scrolling is allowed.
    if (target != this && !(wheel && mAllowMouseScroll))
        return false;
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsPress(MouseButton::Left)) {
        bool inTextArea = false;
        if (IsEditable()) {
            const RectF textArea = GetPopupRectPair(UI_GetLocalRectF()).first;
            inTextArea = textArea.Contains(event.GetPosition());
        }
        // Calls the base class on purpose: the popup's own UI_GainKeyboardFocus would start
        // editing, even for a press outside the text area that is meant to open the menu.
        if (GetChangeFocusOnClick())
            UI_Button::UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        if (!inTextArea) {
            // A press on a popup that the host's callbacks have just taken out of its window opens nothing.
            if (IsInWindow())
                DoPopupMenu(event.GetModKey());
            return true;
        }
        // A Control-press on a number is left to what scrubs it.
        if (mNumeric && event.GetModKey() == kControlKey)
            return false;
        BeginInPlaceEdit(FocusChangeReason::MouseClick);
        return true;
    }
    if (wheel && mAllowMouseScroll && event.GetMouseWheelDelta() != 0) {
        if (const utility::ResourceManager* resources = UI_NodeManager::GetConst()->GetResourceManager())
            resources->DisplayCursor(utility::kCursorUpDown);
        // The sign is turned round, so a positive delta moves towards the first item: a delta of 1
        // at item 3 goes to item 2, if that one can be chosen.
        IncrementValue(-event.GetMouseWheelDelta());
        return true;
    }
    return false;
}

} // namespace qelui::controls
