/*
 * Handles keyboard and mouse input for an open icon flyout menu and the auto-repeat of its
 * scroller buttons. The pre-event methods see input before its target does: they choose the
 * highlighted item, move the highlight, or dismiss the menu through SelectItem(-1). The highlight
 * lives both in mHighlightedPosition and in the row's own flag, and the highlight methods keep the
 * two in step. A scroller button turns a press into a timer that sends one interactive change per
 * tick until a Hover event or disabling ends it.
 */
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>

#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/ui/input/KeyboardCode.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::controls {

using namespace ui;
using Key = KeyboardCodeValue;

// The keys

bool UI_IconFlyoutMenu::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (!mShown || event.GetAction() != KeyboardEvent::Action::KeyDown || !UI_IsShown())
        return false;
    // SelectItem can lead to the menu being released, so it holds itself until the method returns.
    const KeepAlive alive(this);
    const Key key = event.GetCode().GetValue(/*withExtended=*/false);
    switch (key) {
    case Key::Space:
    case Key::Return:
    case Key::KeypadEnter:
        SelectItem(FindHighlightedItemIndex());
        // The character that the key also makes must not reach what gets the focus next.
        utility::ConsumeNextKeyEvent();
        return true;
    case Key::Tab:
        SelectItem(-1);
        // Unlike Escape, Tab is not consumed: the menu closes and the key still does its usual
        // work.
        return false;
    case Key::Escape:
        SelectItem(-1);
        return true;
    case Key::Home:
    case Key::PageUp:
    case Key::End:
    case Key::PageDown:
    case Key::Up:
    case Key::Down:
        MoveHighlight(static_cast<unsigned long>(key));
        return true;
    default:
        // Every other key is swallowed while the menu shows.
        return true;
    }
}

void UI_IconFlyoutMenu::MoveHighlight(const unsigned long& keyCode)
{
    const long count = PositionCount();
    if (count == 0)
        return;
    // The old highlight is removed before the search and its position serves as the start. If no
    // row turns out to be eligible, the menu is left without a highlight.
    long start = ClearHighlight(/*invalidate=*/true);
    if (start < 0)
        start = FindPreviousSelectedItem();
    const auto eligible = [this](long position) {
        const BasicFlyoutMenuItem* const row = RowAt(position);
        return row && row->IsItemHighlightable();
    };
    long found = -1;
    switch (static_cast<Key>(keyCode)) {
    case Key::Home:
    case Key::PageUp:
        for (long p = 0; p < count && found < 0; ++p)
            found = eligible(p) ? p : -1;
        break;
    case Key::End:
    case Key::PageDown:
        for (long p = count - 1; p >= 0 && found < 0; --p)
            found = eligible(p) ? p : -1;
        break;
    case Key::Up:
        // The start is examined last, so that a sole eligible row is found again.
        for (long step = 1; step <= count && found < 0; ++step) {
            // In C++ the remainder of a negative number is negative, hence the added count. With 5
            // rows and start 0, the first step gives -1, then 4, so Up wraps from the first row to
            // the last.
            const long p = ((start - step) % count + count) % count;
            found = eligible(p) ? p : -1;
        }
        break;
    case Key::Down:
        for (long step = 1; step <= count && found < 0; ++step) {
            // With 5 rows and start 4 the first step gives 0, so Down wraps to the top.
            const long p = (start + step) % count;
            found = eligible(p) ? p : -1;
        }
        break;
    default:
        break;
    }
    if (found < 0)
        return;
    // The row exists, since eligible refuses positions where RowAt gives null.
    SetHighlightAt(found);
    ScrollIntoView(RowAt(found)->UI_GetLocalRectF(/*inParent=*/true), /*updateNow=*/true, /*toTop=*/false);
}

long UI_IconFlyoutMenu::ClearHighlight(bool invalidate)
{
    const long position = mHighlightedPosition;
    // The position is handed back so that MoveHighlight can go on from it. It may be -1, for which
    // RowAt has to give null.
    mHighlightedPosition = -1;
    if (BasicFlyoutMenuItem* const row = RowAt(position)) {
        row->SetHighlighted(false);
        if (invalidate)
            row->UI_Invalidate();
    }
    return position;
}

void UI_IconFlyoutMenu::SetHighlightAt(long position)
{
    // The position must have a row, and the earlier highlight must already be cleared; both
    // callers see to that.
    BasicFlyoutMenuItem* const row = RowAt(position);
    row->SetHighlighted(true);
    mHighlightedPosition = position;
    row->UI_Invalidate();
}

void UI_IconFlyoutMenu::HighlightRow(BasicFlyoutMenuItem& row)
{
    const long position = row.GetIndex();
    if (position == mHighlightedPosition && row.IsItemHighlighted())
        return;
    ClearHighlight(/*invalidate=*/true);
    // If the row's index does not lead back to the same row, the old highlight is gone and no new
    // one is set.
    if (RowAt(position) == &row)
        SetHighlightAt(position);
}

void UI_IconFlyoutMenu::UnhighlightRow(BasicFlyoutMenuItem& row)
{
    if (!row.IsItemHighlighted())
        return;
    row.SetHighlighted(false);
    row.UI_Invalidate();
    // The position is dropped only if it names this row, so a late call for an old row leaves a
    // newer highlight's position alone.
    if (RowAt(mHighlightedPosition) == &row)
        mHighlightedPosition = -1;
}

// The mouse

bool UI_IconFlyoutMenu::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!mShown)
        return false;
    // The nearest flyout menu around the target decides. A target inside a different flyout menu,
    // or no target at all, counts as outside.
    const UI_IconFlyoutMenu* owner = dynamic_cast<const UI_IconFlyoutMenu*>(target);
    if (!owner && target)
        owner = FindAncestor<UI_IconFlyoutMenu>(*target);
    if (owner == this)
        return false;
    // Only a press or the wheel dismisses the menu; moving the pointer outside leaves it open.
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::Wheel))
        return false;
    const KeepAlive alive(this);
    const bool consume = mIgnoreFirstOutsideClick;
    SelectItem(-1);
    return consume;
}

bool UI_IconFlyoutMenu::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // The scroller buttons must get their own events, or their repeat would never start.
    if (target && (target == mUpButton.get() || target == mDownButton.get()))
        return false;
    if (!event.IsAction(MouseEvent::Action::Wheel))
        return true;
    if (event.GetMouseWheelDelta() != 0)
        UpdateButtonsVisibility();
    return true;
}

// The scroller buttons

UI_PopupScrollerButton::UI_PopupScrollerButton(DrawStepper::StepperDirection direction)
    : mTimerID(UI_NodeManager::Get()->GetUniqueTimerID()), mDirection(direction)
{
    UI_SetNodeID("UI_PopupScrollerButton");
}

UI_PopupScrollerButton::~UI_PopupScrollerButton()
{
    // A timer left installed would go on firing for a button that no longer exists.
    if (mRepeating)
        UI_RemoveTimer(mTimerID);
}

bool UI_PopupScrollerButton::DestroyTimerAndCleanup(long id)
{
    const KeepAlive alive(this);
    // The timer and the flag are settled before listeners hear of the end, so a listener that
    // calls back finds the button idle. The call closes the change that UI_DoMouseEvent began.
    UI_RemoveTimer(id);
    mRepeating = false;
    FinishInteractiveChange();
    return true;
}

bool UI_PopupScrollerButton::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (UI_IsDisabled())
        return false;
    const KeepAlive alive(this);
    // A Hover event ends a running repeat. Any other action starts one, unless it is already
    // running.
    if (event.IsAction(MouseEvent::Action::Hover)) {
        if (!mRepeating)
            return false;
        return DestroyTimerAndCleanup(mTimerID);
    }
    if (mRepeating)
        return false;
    UI_InstallTimer(kRepeatInterval, mTimerID);
    mRepeating = true;
    BeginInteractiveChange();
    // The first step is sent at once; without it the menu would not scroll until the first
    // kRepeatInterval had passed.
    ContinueInteractiveChange();
    return true;
}

bool UI_PopupScrollerButton::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return UI_Button::UI_DoTimerNotify(id);
    const KeepAlive alive(this);
    // A button disabled in mid-repeat, for example because the end of the list is reached, stops
    // at its next tick.
    if (UI_IsDisabled())
        return DestroyTimerAndCleanup(id);
    if (mRepeating) {
        ContinueInteractiveChange();
        return true;
    }
    return UI_Button::UI_DoTimerNotify(id);
}

void UI_PopupScrollerButton::UI_Draw(limner::Limner* limner) const
{
    DrawButtonParameters parameters(this);
    const DrawStepper face(mDirection);
    const ScButtonFace withFace(parameters, face);
    parameters.SetDrawOutline(false);
    parameters.SetDrawContainer(true);
    Draw(parameters, limner);
}

} // namespace qelui::controls
