/*
 * Turns keyboard events into row selection, cell selection, scrolling and focus moves for a
 * multi-column tree. UI_DoKeyboardEvent sorts events by action and offers them to handlers in
 * turn, and the first to return true ends the search. The handlers share mSelectedRows, whose back
 * is taken as the moving end of a range, mAnchorRow, its fixed end, and mOpenedRows, the flat
 * order that row indexes refer to. A negative index means the row is not among the opened ones, so
 * indexes are tested before use. Paging also needs mVisibleRows to be filled.
 */
#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/ui/node/FindAncestor.h>

namespace qelui::controls {

using namespace ui;
using RowPtr = UI_MultiColumnTree::RowPtr;

namespace {

constexpr ModKeys kNone = kNoModKeys;
constexpr KeyboardCode kSelectAllKey = KeyboardCode::CreateFromKeyboardChar(L'A');

bool IsKey(const KeyboardEvent& event, Key key, ModKeys modKeys)
{
    return event.CompareShortcut(key, modKeys);
}

/// The key, with no modifier or with Shift alone.
bool IsPlainOrShifted(const KeyboardEvent& event, Key key)
{
    return IsKey(event, key, kNone) || IsKey(event, key, kShiftKey);
}

// The same keys that HandleKeysToSelectCell accepts, tested up front for events from inside a text
// edit. Keep the two sets in step, or a cell key will stop working while a cell is being edited.
bool IsCellKey(const KeyboardEvent& event)
{
    return event.IsActionKeyDown() && (IsPlainOrShifted(event, Key::Tab) || IsPlainOrShifted(event, Key::Return) ||
                                       IsPlainOrShifted(event, Key::KeypadEnter));
}

} // namespace

bool UI_MultiColumnTree::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Lost)
        return false;
    const KeepAlive alive(this);
    const bool gained = UI_SubView::UI_GainKeyboardFocus(reason);
    // Focus that arrives by advancing lands on a cell: the first row is selected if none is, then
    // column 0 if no cell is. A cell that is already selected stays, since clearCell is false.
    if (gained && reason == FocusChangeReason::Advance && mSupportUserSelectableCells) {
        if (mSelectedRows.empty())
            if (const RowPtr first = GetRow(0))
                SelectRow(first, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/false);
        // Tested again after SelectRow, because a cell is selected only while exactly one row is.
        if (mSelectedCellOfSelectedRow == kNoColumn && mSelectedRows.size() == 1) {
            mSelectedCellOfSelectedRow = 0;
            ScrollCellIntoView(0, /*alignTop=*/false);
            NotifyOfCellSelectionChanged(kNoColumn, nullptr);
            if (mContentView)
                mContentView->UI_Invalidate();
        }
    }
    return gained;
}

void UI_MultiColumnTree::MoveSelectionTo(const RowPtr& row, ModKeys modKeys)
{
    // In a single-selection tree Shift has no effect here, and the row replaces the selection.
    // mAnchorRow is left alone, so a caller that wants a new anchor sets it.
    const bool extending = modKeys.Test(kShiftKey) && mSupportMultipleSelections;
    SelectRow(row, /*exclusive=*/!extending, /*silent=*/false, /*clearCell=*/true);
    ScrollRowIntoView(row, /*alignTop=*/false, 0);
}

bool UI_MultiColumnTree::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    // Handlers notify listeners and move focus, so the tree must outlive whatever those calls run.
    const KeepAlive alive(this);
    // For an event from inside a text edit, the cell keys alone are taken. Everything else returns
    // false, so typing and caret movement do not move the row selection.
    if (target && target->UI_GetParentNode() && FindAncestor<UI_TextEdit>(*target->UI_GetParentNode()))
        return mSupportUserSelectableCells && IsCellKey(event) && HandleKeysToSelectCell(event);
    if (UI_IsDisabled() || mTopLevelRows.empty())
        return false;
    // Type-ahead works on character events and comes before the mSupportUserSelectableRows test,
    // so it can still scroll to a match in a tree whose rows cannot be selected.
    if (event.IsActionKeyChar() && event.GetModKey() == kNone) {
        if (mSupportNonArrowKeysToSelectRow)
            return HandleNonArrowKeysToSelectRow(event);
        return false;
    }
    if (event.IsActionKeyDown()) {
        if (!mSupportUserSelectableRows)
            return false;
        return HandleArrowKeysToSelectRow(event) || HandleKeysToSelectCell(event) || HandleKeysToSelectAllRows(event) ||
               HandleKeysToClearSelection(event);
    }
    if (event.IsActionKeyUp())
        return HandleKeysToAdvanceFocus(event);
    return false;
}

bool UI_MultiColumnTree::HandleArrowKeysToSelectRow(const KeyboardEvent& event)
{
    const ModKeys modKeys = event.GetModKey();
    const bool shift = modKeys.Test(kShiftKey);
    const bool extending = shift && mSupportMultipleSelections;
    const bool up = IsPlainOrShifted(event, Key::Up), down = IsPlainOrShifted(event, Key::Down);
    const bool left = IsPlainOrShifted(event, Key::Left), right = IsPlainOrShifted(event, Key::Right);
    const bool home = IsPlainOrShifted(event, Key::Home), end = IsPlainOrShifted(event, Key::End);
    const bool pageUp = IsPlainOrShifted(event, Key::PageUp), pageDown = IsPlainOrShifted(event, Key::PageDown);
    // Other keys, and these keys with modifiers beyond Shift, return false here so that the next
    // handler gets its turn.
    if (!(up || down || left || right || home || end || pageUp || pageDown))
        return false;
    const RowPtr current = GetLastSelectedRow();

    const auto stepFrom = [&](const RowPtr& row, bool backwards, bool anchorAlways) {
        RowPtr from = row;
        // After a toggle click the selection may be scattered. The first Shift step collapses it
        // to the current row, so the range grows from one place; mLastClickWasToggle is reset
        // below, so later steps skip this.
        if (shift && mSelectedRows.size() > 1 && mLastClickWasToggle) {
            SelectRow(from, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
            ScrollRowIntoView(from, /*alignTop=*/false, 0);
        }
        const RowPtr next = backwards ? GetPreviousOpenedRow(from) : GetNextOpenedRow(from);
        if (!next)
            return;
        // Stepping onto a row that is already selected means the range is shrinking, so the row
        // just left is dropped. With rows 3 to 5 selected and 5 current, Up finds 4 selected and
        // deselects 5.
        if (IsRowSelected(next) && extending) {
            DeselectRow(backwards ? GetNextOpenedRow(next) : GetPreviousOpenedRow(next), false, false);
        } else {
            MoveSelectionTo(next, modKeys);
            if (!shift || anchorAlways)
                mAnchorRow = next;
        }
    };
    const auto firstSelectable = [&](bool fromBottom) -> RowPtr {
        const std::size_t count = mOpenedRows.size();
        for (std::size_t i = 0; i < count; ++i) {
            const RowPtr& row = mOpenedRows[fromBottom ? count - 1 - i : i];
            if (row->IsUserSelectable())
                return row;
            // The scan never passes the current row, so Home cannot end up below it nor End above
            // it. With no current row the whole list is searched.
            if (row == current)
                return nullptr;
        }
        return nullptr;
    };

    if (!current && (up || down || left || right)) {
        // Nothing is current: the first user-selectable row.
        if (const RowPtr first = firstSelectable(/*fromBottom=*/false))
            MoveSelectionTo(first, modKeys);
    } else if (up || down) {
        stepFrom(current, /*backwards=*/up, /*anchorAlways=*/false);
    } else if (left || right) {
        // Left closes an open parent and Right opens a closed one without stepping. Otherwise they
        // step like Up and Down, except that the anchor follows even with Shift held.
        if (current->HasChild() && left && current->IsOpen())
            CloseRow(current);
        else if (current->HasChild() && right && !current->IsOpen())
            OpenRow(current);
        else
            stepFrom(current, /*backwards=*/left, /*anchorAlways=*/true);
    } else if (home || end) {
        const RowPtr last = current;
        const bool homeKey = home;
        // Shift acts on the range from where the selection stands, even when it was closed away.
        const bool range = shift && !mSelectedRows.empty() && GetOpenedRowIndex(last) >= 0;
        if (const RowPtr target = firstSelectable(/*fromBottom=*/end)) {
            // Without a range to extend, the target alone is selected and becomes the anchor. The
            // range branch leaves mAnchorRow as it was.
            if (!range) {
                SelectRow(target, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
                mAnchorRow = target;
            } else {
                DeselectAllRows(false);
                const auto lastIndex = static_cast<std::size_t>(GetOpenedRowIndex(last));
                // The new range includes the current row. With the current row at index 4 of 10,
                // Home selects 0 to 4 and End selects 4 to 9, skipping rows the user cannot
                // select.
                const std::size_t begin = homeKey ? 0 : lastIndex;
                const std::size_t stop = homeKey ? lastIndex + 1 : mOpenedRows.size();
                for (std::size_t i = begin; i < stop && i < mOpenedRows.size(); ++i)
                    if (const RowPtr row = mOpenedRows[i]; row->IsUserSelectable())
                        SelectRow(row, /*exclusive=*/false, /*silent=*/false, /*clearCell=*/true);
            }
        }
        if (homeKey)
            ScrollToTop();
        else
            ScrollToBottom();
    } else if (mVisibleRows.empty()) {
        // Before the first paint nothing is in view to page by.
    } else if (shift && mAnchorRow && GetOpenedRowIndex(mAnchorRow) >= 0) {
        ExtendSelectionByPage(/*up=*/pageUp);
    } else if (!shift || mAnchorRow) {
        // An anchor that was closed away leaves the key as without Shift; no anchor, nothing to extend from.
        PageWithoutShift(pageUp);
    }
    // Reached for every recognised key, even when nothing moved, so a key pressed at the end of
    // the list still counts as handled.
    mLastClickWasToggle = false;
    return true;
}

// The first press goes to the edge of the view; a press when that edge row is already the sole
// selection goes up to a page further. The caller must have checked that mVisibleRows is not
// empty, since front() and back() are read directly.
void UI_MultiColumnTree::PageWithoutShift(bool pageUp)
{
    if (mAnchorRow && !IsRowVisible(mAnchorRow))
        ScrollRowIntoView(mAnchorRow, /*alignTop=*/false, 0);
    RowPtr target = pageUp ? mVisibleRows.front() : mVisibleRows.back();
    // A row in view at the last paint may have been closed away since.
    if (GetOpenedRowIndex(target) < 0)
        return;
    if (!(mSelectedRows.size() == 1 && mSelectedRows.front() == target)) {
        // An unselectable edge row is replaced by a neighbour towards the inside of the view.
        if (!target->IsUserSelectable())
            target = pageUp ? GetNextOpenedRow(target) : GetPreviousOpenedRow(target);
    } else {
        const std::size_t page = mVisibleRows.size();
        const auto index = static_cast<std::size_t>(GetOpenedRowIndex(target));
        RowPtr farthest;
        // Takes the farthest selectable row within one page. With 40 rows, a page of 10 and the
        // target at 35, PageDown looks at 36 to 39 and stops at step 5. If none is selectable,
        // target becomes null and the selection stays.
        for (std::size_t step = 1; step <= page; ++step) {
            if (pageUp ? step > index : index + step >= mOpenedRows.size())
                break;
            const RowPtr& row = mOpenedRows[pageUp ? index - step : index + step];
            if (row->IsUserSelectable())
                farthest = row;
        }
        target = farthest;
    }
    if (target) {
        SelectRow(target, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
        mAnchorRow = target;
        ScrollRowIntoView(target, /*alignTop=*/false, 0);
    }
}

void UI_MultiColumnTree::ExtendSelectionByPage(bool up)
{
    const KeepAlive alive(this);
    // A copy, because the notifications sent below may lead to mAnchorRow being changed during the
    // walk.
    const RowPtr anchor = mAnchorRow;
    RowPtr start = anchor;
    bool growing = true;
    if (!mSelectedRows.empty() && GetOpenedRowIndex(anchor) == GetOpenedRowIndex(mSelectedRows.front())) {
        // The range stands on one side of the anchor: paging the other way first shrinks it.
        const RowPtr last = mSelectedRows.back();
        if (GetOpenedRowIndex(last) < 0) {
            PageWithoutShift(up);
            return;
        }
        start = last;
        const long lastIndex = GetOpenedRowIndex(last), firstIndex = GetOpenedRowIndex(mSelectedRows.front());
        // With the anchor at 10 and the range reaching 14, PageDown grows it, while PageUp has to
        // shrink it first. A lone anchor row grows either way.
        growing = up ? lastIndex <= firstIndex : lastIndex >= firstIndex;
    }
    const bool startVisible = IsRowVisible(start);
    if (!startVisible)
        ScrollRowIntoView(start, /*alignTop=*/false, 0);
    RowPtr target = up ? mVisibleRows.front() : mVisibleRows.back();
    if (GetOpenedRowIndex(target) < 0)
        return;
    if (!startVisible || GetLastSelectedRow() == target) {
        const std::size_t page = mVisibleRows.size();
        const auto index = static_cast<std::size_t>(GetOpenedRowIndex(target));
        const std::size_t beyond = up ? index : mOpenedRows.size() - 1 - index;
        // Moving by page - 1 keeps one row of overlap. With 40 rows and a page of 10, PageDown
        // from 19 has 20 rows beyond and goes to 28; from 30 it has 9 and goes to the last row.
        if (beyond > page)
            target = mOpenedRows[up ? index - (page - 1) : index + (page - 1)];
        else
            target = up ? mOpenedRows.front() : mOpenedRows.back();
    }
    const long from = GetOpenedRowIndex(start), to = GetOpenedRowIndex(target);
    const long step = up ? -1 : 1;
    // The step direction is fixed by the key, so a target on the other side of start would never
    // be met, and the walk would run off through unrelated rows.
    if (from >= 0 && to >= 0 && (up ? to <= from : to >= from)) {
        for (long i = from;; i += step) {
            const RowPtr row = GetOpenedRow(static_cast<unsigned long>(i));
            if (!row)
                break;
            // Shrinking turns into growing at the anchor. With the anchor at 10 and the range
            // reaching 14, a PageUp to 8 deselects 14 to 11, then selects 10, 9 and 8. If the
            // target comes before the anchor is reached, it stays selected as the new end.
            if (!growing && row == anchor)
                growing = true;
            if (growing) {
                if (row->IsUserSelectable())
                    SelectRow(row, /*exclusive=*/false, /*silent=*/false, /*clearCell=*/true);
            } else if (row != target) {
                DeselectRow(row, /*all=*/false, /*silent=*/false);
            }
            if (i == to)
                break;
        }
    }
    if (!IsRowVisible(target))
        ScrollRowIntoView(target, /*alignTop=*/false, 0);
}

// Tab walks the columns and then goes on to the next row, while Enter keeps the column and changes
// row; Shift reverses both. With three columns, Tab from column 2 goes to column 0 of the next
// row, and Shift+Tab from column 0 goes to column 2 of the previous one.
bool UI_MultiColumnTree::HandleKeysToSelectCell(const KeyboardEvent& event)
{
    if (!mSupportUserSelectableCells || mSelectedRows.empty() || !event.IsActionKeyDown())
        return false;
    const bool tab = IsKey(event, Key::Tab, kNone), backTab = IsKey(event, Key::Tab, kShiftKey);
    const bool enter = IsKey(event, Key::Return, kNone) || IsKey(event, Key::KeypadEnter, kNone);
    const bool backEnter = IsKey(event, Key::Return, kShiftKey) || IsKey(event, Key::KeypadEnter, kShiftKey);
    if (!(tab || backTab || enter || backEnter))
        return false;
    const KeepAlive alive(this);
    // Copied before moveTo empties mSelectedRows, because following() still steps from this row.
    const RowPtr row = mSelectedRows.back();
    const auto moveTo = [&](const RowPtr& next) {
        // When the walk wraps round to the sole selected row, no row change is announced, but the
        // caller still moves the cell.
        if (!next || (mSelectedRows.size() == 1 && mSelectedRows.front() == next))
            return;
        mPreviouslySelectedRows = mSelectedRows;
        ClearSelected();
        AddSelected(next);
        // Listeners get their own copy, so a selection change made during the call cannot alter
        // the list they are reading.
        NotifyOfSelectionChanged(RowList(mPreviouslySelectedRows));
        if (mContentView)
            mContentView->UI_Invalidate();
    };
    // Past either end, and from a row that was closed away, the walk wraps.
    const auto following = [&](bool backwards) -> RowPtr {
        RowPtr next = backwards ? GetPreviousOpenedRow(row) : GetNextOpenedRow(row);
        if (next)
            return next;
        const std::size_t count = mOpenedRows.size();
        for (std::size_t i = 0; i < count; ++i)
            if (const RowPtr& candidate = mOpenedRows[backwards ? count - 1 - i : i]; candidate->IsUserSelectable())
                return candidate;
        return nullptr;
    };
    const auto selectColumn = [&](unsigned long column, unsigned long previous) {
        // Checked on each call, since moveTo may have found no row or a listener may have changed
        // the selection. With several rows selected the key is consumed but no cell is chosen.
        if (mSelectedRows.size() != 1)
            return;
        mSelectedCellOfSelectedRow = column;
        ScrollCellIntoView(column, /*alignTop=*/false);
        NotifyOfCellSelectionChanged(previous, nullptr);
        if (mContentView)
            mContentView->UI_Invalidate();
    };
    const unsigned long cell = mSelectedCellOfSelectedRow;
    // The count is unsigned, so subtracting from zero columns would wrap to a huge index.
    const unsigned long lastColumn = mNumberOfColumns == 0 ? 0 : mNumberOfColumns - 1;
    if (tab) {
        if (cell == kNoColumn || cell < lastColumn) {
            selectColumn(cell == kNoColumn ? 0 : cell + 1, cell);
        } else {
            moveTo(following(/*backwards=*/false));
            selectColumn(0, cell);
        }
    } else if (backTab) {
        if (cell != kNoColumn && cell >= 1) {
            selectColumn(cell - 1, cell);
        } else {
            moveTo(following(/*backwards=*/true));
            selectColumn(lastColumn, cell);
        }
    } else if (cell == kNoColumn) {
        selectColumn(0, kNoColumn);
    } else {
        moveTo(following(/*backwards=*/backEnter));
        selectColumn(cell, cell);
    }
    return true;
}

bool UI_MultiColumnTree::HandleKeysToSelectAllRows(const KeyboardEvent& event)
{
    // Without multiple selection the key is left unhandled, whereas clearing with Control and
    // Shift works in either mode.
    if (!event.IsKeyDown(kSelectAllKey, kControlKey) || !mSupportMultipleSelections)
        return false;
    if (!mTopLevelRows.empty())
        SelectAllRows(/*silent=*/false);
    return true;
}

bool UI_MultiColumnTree::HandleKeysToClearSelection(const KeyboardEvent& event)
{
    if (!event.IsKeyDown(kSelectAllKey, kControlKey | kShiftKey))
        return false;
    DeselectAllRows(/*silent=*/false);
    return true;
}

bool UI_MultiColumnTree::HandleKeysToAdvanceFocus(const KeyboardEvent& event)
{
    const bool forwards = event.CompareShortcut(Key::Tab, kControlKey);
    const bool backwards = event.CompareShortcut(Key::Tab, kControlKey | kShiftKey);
    if (!event.IsActionKeyUp() || !(forwards || backwards))
        return false;
    // Plain Tab is used for cells, so Control+Tab leaves the tree. Its key-up is recast as a
    // key-down without Control, so the focus code sees Tab or Shift+Tab.
    const KeyboardEvent advance(KeyboardEvent::Action::KeyDown, event.GetNumCharacters() ? event.GetCharacter() : L'\0',
                                event.GetOSCode(), forwards ? kNone : kShiftKey, event.IsRepeat(), event.GetOSEvent());
    return UI_DoAdvanceKeyboardFocus(this, advance);
}

bool UI_MultiColumnTree::HandleNonArrowKeysToSelectRow(const KeyboardEvent& event)
{
    if (event.GetNumCharacters() == 0)
        return false;
    const KeepAlive alive(this);
    const wchar_t wanted = qelcore::utility::FoldCase(event.GetCharacter());
    const long selected = mSelectedRows.empty() ? -1 : GetOpenedRowIndex(mSelectedRows.front());
    const std::size_t count = mOpenedRows.size();
    const std::size_t start = selected < 0 ? 0 : static_cast<std::size_t>(selected) + 1;
    // The search starts after the selected row and wraps. With five rows and index 2 selected it
    // visits 3, 4, 0, 1, 2, so the selected row is tried last. An empty list gives zero tries,
    // which keeps the modulo from dividing by zero.
    const std::size_t tries = mSelectedRows.empty() ? count - start : count;
    for (std::size_t step = 0; step < tries; ++step) {
        const RowPtr row = mOpenedRows[(start + step) % count];
        // Both sides are case-folded and just the first character of column 0 is compared, so
        // repeating a letter cycles through the matching rows.
        const UTF16String text = qelcore::utility::FoldCase(GetCellSortData(row, 0));
        if (text.empty() || text.front() != wanted)
            continue;
        if (mSupportUserSelectableRows && row->IsUserSelectable()) {
            SelectRow(row, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
            mAnchorRow = row;
        }
        ScrollRowIntoView(row, /*alignTop=*/false, 0);
        return true;
    }
    return false;
}

} // namespace qelui::controls
