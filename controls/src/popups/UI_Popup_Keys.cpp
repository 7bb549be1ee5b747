// Stepping by keys and wheel, and choosing by the first letter.

#include <qelui/controls/popups/UI_Popup.h>

#include <qelui/controls/text/UI_TextEdit.h>

#include <optional>

namespace qelui::controls {

using namespace ui;

namespace {

/// Raised for a scope: the popup itself is changing the field's text.
class ScReentry {
public:
    explicit ScReentry(std::uint32_t& counter) : mCounter(counter) { ++mCounter; }
    ScReentry(const ScReentry&) = delete;
    ScReentry& operator=(const ScReentry&) = delete;
    ~ScReentry() { --mCounter; }

private:
    std::uint32_t& mCounter;
};

} // namespace

bool UI_Popup::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled() || !event.IsActionKeyDown())
        return false;
    const KeepAlive alive(this);

    // A walk that starts outside the list counts its jumps from before the first item.
    const auto count = static_cast<ItemIndex>(mItems.size());
    const bool fromOutside = mValue < 0 || (IsValueUnknown() && mScrollFromStartAfterUnknown);
    const ItemIndex from = fromOutside ? -1 : mValue;
    std::optional<std::int64_t> steps;
    bool jump = false;
    switch (event.GetCode().GetValue()) {
    case Key::Home:
    case Key::PageUp:
        steps = -from;
        jump = true;
        break;
    case Key::End:
    case Key::PageDown:
        steps = count - from - 1;
        jump = true;
        break;
    case Key::Up:
        steps = -1;
        break;
    case Key::Down:
        steps = 1;
        break;
    default:
        break;
    }
    // On the first or last item already, a jump goes on to the shortcut and the letters.
    if (steps && !(jump && *steps == 0)) {
        const ItemIndex earlierValue = mValue;
        const bool wasKnown = IsValueKnown();
        IncrementValue(*steps);
        if ((earlierValue != mValue || wasKnown != IsValueKnown()) && IsEditingInPlace())
            SelectText();
        return true;
    }

    // While typing, a space is text.
    const bool spaceInField = IsEditingInPlace() && event.GetCode() == Key::Space;
    if (!spaceInField && UI_NodeManager::Get()->CompareControlActivateShortcut(event)) {
        DoPopupMenu(event.GetModKey());
        return true;
    }

    if (mPopupType != PopupType::Plain || !mKeyboardSearchable || event.GetNumCharacters() == 0)
        return false;
    std::size_t matchLength = 0;
    const ItemIndex found = FindNextStringCaseInsensitive(UTF16String(1, event.GetCharacter(0)), matchLength);
    if (matchLength == 0)
        return false;
    const bool wasKnown = IsValueKnown();
    const ItemIndex earlierValue = mValue;
    SetValue(found);
    if (!(wasKnown && found == earlierValue && !mAlwaysNotify))
        FinishedUserChange();
    return true;
}

void UI_Popup::IncrementValue(std::int64_t steps)
{
    const KeepAlive alive(this);
    const ScReentry reentry(mReentrancy);
    if (steps == 0)
        return;

    const std::int64_t direction = steps > 0 ? 1 : -1;
    const bool fromOutside = mValue < 0 || (IsValueUnknown() && mScrollFromStartAfterUnknown);
    const ItemIndex reference = fromOutside ? -1 : mValue;
    ItemIndex position = fromOutside ? -direction : mValue;
    const auto count = static_cast<ItemIndex>(mItems.size());
    std::optional<ItemIndex> reached;
    for (std::int64_t remaining = steps; remaining != 0;) {
        position += direction;
        if (position < 0 || position >= count)
            break;
        if (IsItemEligible(position)) {
            reached = position;
            remaining -= direction;
        }
    }

    // A walk that reaches nothing, or comes back to where it started, changes nothing; always notify still tells.
    if (reached && *reached != reference) {
        SetValue(*reached);
        if (IsEditingInPlace())
            UpdateEditFromValue();
    } else if (!mAlwaysNotify) {
        return;
    }

    FinishedUserChange();
    if (IsEditingInPlace()) {
        ContinueInteractiveChange();
    } else {
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange();
        change.Finish();
    }
}

} // namespace qelui::controls
