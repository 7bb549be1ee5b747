/*
 * Runs the title row above a multi-column tree: it keeps the order, names and least widths of the
 * columns, picks the sort column and direction, and turns mouse work on titles and separators into
 * moves, resizes and sorts. Columns are known by ids that stay with them, while the tree counts by
 * position, so calls to the tree first translate an id through mOrder. GetColumnSpans gives
 * drawing and hit testing the same geometry. A press starts one of two captures, which call back
 * into the header as the mouse moves. The tree pointer goes null in DetachFromTree, and calls out
 * may lead there, hence the repeated checks.
 */
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/config/Error.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using ColumnID = UI_MultiColumnTreeHeaderRow::ColumnID;

namespace {

// Added to the tree's width for each column in GetColumnSpans, so a column takes one pixel more
// here than its set width.
constexpr float kColumnSeparator = 1;
constexpr float kNewColumnWidth = UI_MultiColumnTree::kDefaultColumnWidth;
/// A separator is hit from this far left of a column's right edge to this far right of it.
constexpr float kSeparatorReachLeft = 8, kSeparatorReachRight = 2;
/// A title drag starts past this many pixels sideways; a click sorts while it stays within them.
constexpr float kDragThreshold = 10;

constexpr float kTitleInset = 5;
constexpr float kTitleFontSize = 11;
constexpr float kSortArrowInset = 2;
/// Best fit leaves room for the title's inset, the sort arrow and a little more.
constexpr float kFitTitleInset = 10, kFitSortArrowRoom = 14, kFitExtra = 2;
/// Room for the triangles when the opened rows need none yet.
constexpr float kFitTriangleRoom = 20;

constexpr float kOuterGradientInset = 1, kInnerGradientInset = 2;
constexpr float kOuterGradientMiddle = 0.39f, kInnerGradientMiddle = 0.41f;
constexpr int kGradientDownwards = 90;
constexpr float kSeparatorTop = 5, kSeparatorBottom = 4;
// Three wide, so that a drop mark centred at half a pixel past the edge covers the same pixels as
// the three lines of a plain separator.
constexpr float kDropMarkWidth = 3, kDraggedFrameWidth = 3;
/// A separator's lines cover the pixel left of its column's right edge and the two right of it.
constexpr float kSeparatorInkRight = 2;

constexpr char kSortAscendingImage[] = "SP_SortArrowUp_14x8_N";
constexpr char kSortDescendingImage[] = "SP_SortArrow_14x8_N";

// Drawing keeps pointers to titles, so a column without a name needs a string that outlives the
// paint.
const UTF16String kNoTitle;

/// Lowers A to Z only, as the comparison of sort texts wants.
wchar_t LowerAscii(wchar_t unit)
{
    // Letters outside A to Z pass unchanged, so an accented capital and its small form still
    // compare as different.
    return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

// Compares unit by unit, and a text that is the start of another comes first: "Tab" is less than
// "table". "Name" and "name" are not less either way round, so they count as equal.
bool IsLessIgnoringAsciiCase(const UTF16String& a, const UTF16String& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return LowerAscii(x) < LowerAscii(y); });
}

void StrokeLine(Limner* limner, const PointF& from, const PointF& to, const ColorRGBA& color, float width)
{
    PathP line(limner->GetSupplier());
    line->MoveTo(from);
    line->LineTo(to);
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color, width), line);
}

} // namespace

// Gives each column the tree already has an id, in the tree's order, with an empty name and the
// default least width. The first one becomes the sort column. Without a tree the header stays
// empty and installs no comparison.
UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree* tree) : mTree(tree)
{
    UI_SetLayoutBinding(kBindRightEdge);
    if (!mTree)
        return;
    for (unsigned long column = 0; column < mTree->GetNumberOfColumns(); ++column) {
        const ColumnID id = mNextColumnID++;
        mOrder.push_back(id);
        mNames[id] = UTF16String();
        mMinimumWidths[id] = kDefaultMinimumWidth;
    }
    if (!mOrder.empty())
        mSortColumn = mOrder.front();
    // The function captures a plain `this` and is shared with the tree, so it can outlive the
    // header. The destructor and DetachFromTree empty it for that reason.
    mComparison = MakeSharedFunction<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)>(
        [this](UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b) { return OnSortIsRowLess(a, b); });
    mTree->SetRowSortingFunction(mComparison);
    // Last, as the tree takes a reference to the header being built.
    mTree->SetHeaderRow(this);
}

UI_MultiColumnTreeHeaderRow::~UI_MultiColumnTreeHeaderRow()
{
    // Empties the function that the tree may still share, so a later sort can't call into a
    // destroyed header.
    if (mComparison)
        *mComparison = {};
}

// Cuts the link in both directions: the tree forgets the comparison, and the header drops its
// pointer. The first step needs mTree, so the pointer is cleared after it. A drag in progress
// loses its marked column, and later calls find the null pointer and do without the tree.
void UI_MultiColumnTreeHeaderRow::DetachFromTree()
{
    if (mTree && mComparison)
        mTree->ForgetRowSortingFunction(mComparison);
    if (mComparison)
        *mComparison = {};
    mTree = nullptr;
    mColumnBeingDragged = kInvalidColumnID;
}

// Columns

ColumnID UI_MultiColumnTreeHeaderRow::InsertColumn(const UTF16String& name, ColumnID after, ColumnID requestedID)
{
    // Checked before anything changes.
    qelcore::config::Require(mTree != nullptr);
    const KeepAlive alive(this);
    // The widths are read before the number of columns changes, as they are set again by position
    // afterwards. With widths 50 and 80, a column put after the first makes the list 50,
    // kNewColumnWidth, 80.
    std::vector<float> widths;
    for (unsigned long column = 0; column < mTree->GetNumberOfColumns(); ++column)
        widths.push_back(mTree->GetColumnWidth(column));
    const auto inOrder = [this](ColumnID id) { return std::find(mOrder.begin(), mOrder.end(), id) != mOrder.end(); };
    ColumnID id = requestedID;
    // A requested id that is in use is refused. Without a request the counter steps over ids that
    // callers picked themselves: with the counter at 3 and 3 taken, the column gets 4 and the
    // counter moves on to 5.
    if (id != kInvalidColumnID) {
        if (inOrder(id))
            return kInvalidColumnID;
    } else {
        id = mNextColumnID;
        while (inOrder(id))
            ++id;
        mNextColumnID = id + 1;
    }
    // Here the invalid id means "before all others", not an error. An `after` that names no column
    // ends the call below, before the order or the tree has changed.
    if (after == kInvalidColumnID) {
        mOrder.push_front(id);
        widths.insert(widths.begin(), kNewColumnWidth);
    } else {
        const auto place = std::find(mOrder.begin(), mOrder.end(), after);
        if (place == mOrder.end())
            return kInvalidColumnID;
        const auto index = static_cast<std::size_t>(std::distance(mOrder.begin(), place));
        mOrder.insert(std::next(place), id);
        // The limit keeps the insertion inside the list if the tree has fewer columns than the
        // header's order.
        widths.insert(widths.begin() + static_cast<std::ptrdiff_t>(std::min(index + 1, widths.size())),
                      kNewColumnWidth);
    }
    mNames[id] = name;
    // Holds the tree through the calls below, since mTree is a plain link that DetachFromTree may
    // clear meanwhile.
    const UI_MultiColumnTreePtr tree(mTree);
    tree->SetNumberOfColumns(GetCountOfColumns());
    for (std::size_t column = 0; column < widths.size(); ++column)
        tree->SetColumnWidth(static_cast<unsigned long>(column), widths[column]);
    // The first column of an empty header becomes the sort column, as there was none to keep.
    if (mOrder.size() == 1)
        mSortColumn = id;
    // Set afresh even for a requested id that was used earlier, whose old least width RemoveColumn
    // left in the map.
    mMinimumWidths[id] = kDefaultMinimumWidth;
    return id;
}

ColumnID UI_MultiColumnTreeHeaderRow::AppendColumn(const UTF16String& name, ColumnID requestedID)
{
    // With no columns this passes the invalid id, which InsertColumn reads as the front; in an
    // empty header that is the end as well.
    return InsertColumn(name, mOrder.empty() ? kInvalidColumnID : mOrder.back(), requestedID);
}

void UI_MultiColumnTreeHeaderRow::RemoveColumn(ColumnID column)
{
    if (column == kInvalidColumnID)
        return;
    const KeepAlive alive(this);
    // The column is first moved to the end, silently, so the tree then removes its last column and
    // the others keep their positions. The index test comes first because back() must not be
    // called on an empty order.
    if (GetIndexOfColumn(column) >= 0 && mOrder.back() != column)
        MoveColumn(column, -1, /*silent=*/true);
    mNames.erase(column);
    // The least width stays: ids are not given out again while the counter runs upwards.
    const long index = GetIndexOfColumn(column);
    if (index >= 0) {
        if (mTree)
            UI_MultiColumnTreePtr(mTree)->RemoveColumn(static_cast<unsigned long>(index));
        mOrder.remove(column);
    }
    // The sort falls back to the first column left, or to none. The rows are not sorted again
    // here.
    if (mSortColumn == column)
        mSortColumn = mOrder.empty() ? kInvalidColumnID : mOrder.front();
}

// Puts the column before the one that stands at newIndex, counted while the moved column is still
// in its old place. An index of -1, or one out of range, means the end. Unknown columns and a move
// onto the column's own position do nothing.
void UI_MultiColumnTreeHeaderRow::MoveColumn(ColumnID column, long newIndex, bool silent)
{
    const long old = GetIndexOfColumn(column);
    if (old < 0)
        return;
    if (newIndex >= static_cast<long>(mOrder.size()) || newIndex < -1)
        newIndex = -1;
    if (old == newIndex)
        return;
    const KeepAlive alive(this);
    mOrder.remove(column);
    // Taking the column out shifts those behind it one to the left, so a move to the right inserts
    // one place earlier. In the order 1 2 3 4, moving 1 to index 2 gives 2 1 3 4, and moving 4 to
    // index 1 gives 1 4 2 3.
    if (newIndex < 0)
        mOrder.push_back(column);
    else
        mOrder.insert(std::next(mOrder.begin(), newIndex <= old ? newIndex : newIndex - 1), column);
    // The tree gets newIndex as it was before that correction, so both sides must count positions
    // in the same way.
    if (mTree)
        UI_MultiColumnTreePtr(mTree)->MoveColumn(static_cast<unsigned long>(old), newIndex, silent);
    UI_Invalidate();
}

ColumnID UI_MultiColumnTreeHeaderRow::GetColumnAt(unsigned long index) const
{
    return index < mOrder.size() ? *std::next(mOrder.begin(), index) : kInvalidColumnID;
}

// Gives -1 for an id that is not in the order. Callers must test for it before the cast to
// unsigned long, which would turn it into a huge position.
long UI_MultiColumnTreeHeaderRow::GetIndexOfColumn(ColumnID column) const
{
    const auto found = std::find(mOrder.begin(), mOrder.end(), column);
    return found == mOrder.end() ? -1 : static_cast<long>(std::distance(mOrder.begin(), found));
}

UTF16String UI_MultiColumnTreeHeaderRow::GetColumnName(ColumnID column) const
{
    const auto found = mNames.find(column);
    return found == mNames.end() ? UTF16String() : found->second;
}

// An unknown id is ignored; no name is stored for a column that doesn't exist.
void UI_MultiColumnTreeHeaderRow::SetColumnName(ColumnID column, const UTF16String& name)
{
    if (const auto found = mNames.find(column); found != mNames.end())
        found->second = name;
}

// An unknown column or a missing tree gives 0, so a caller can't tell these from a column of no
// width.
float UI_MultiColumnTreeHeaderRow::GetColumnWidth(ColumnID column) const
{
    const long index = GetIndexOfColumn(column);
    return index < 0 || !mTree ? 0.0f : mTree->GetColumnWidth(static_cast<unsigned long>(index));
}

// Passes the width on as it is. The least width is not applied here; ColumnSeparatorCapture does
// that before it calls.
void UI_MultiColumnTreeHeaderRow::SetColumnWidth(ColumnID column, float width)
{
    const long index = GetIndexOfColumn(column);
    if (index >= 0 && mTree)
        UI_MultiColumnTreePtr(mTree)->SetColumnWidth(static_cast<unsigned long>(index), width);
}

// Gives -1 for an id without an entry, which sets it apart from a least width of 0.
float UI_MultiColumnTreeHeaderRow::GetColumnAllowedMinimumWidth(ColumnID column) const
{
    const auto found = mMinimumWidths.find(column);
    return found == mMinimumWidths.end() ? -1.0f : found->second;
}

void UI_MultiColumnTreeHeaderRow::SetColumnAllowedMinimumWidth(ColumnID column, float width)
{
    if (const auto found = mMinimumWidths.find(column); found != mMinimumWidths.end())
        found->second = width;
}

// Takes the wider of the contents, as measured by the mBestFitWidth callback, and the title with
// room for its sort arrow. Contents of 50 and a title of 70 give max(50, 70 + 10 + 14) = 94, and
// 96 with the extra. Without a callback nothing happens.
void UI_MultiColumnTreeHeaderRow::ResizeColumnToFitContents(ColumnID column)
{
    if (!mBestFitWidth || !mTree)
        return;
    const KeepAlive alive(this);
    const UI_MultiColumnTreePtr tree(mTree);
    float width = (*mBestFitWidth)(column);
    const long index = GetIndexOfColumn(column);
    // The opened rows' triangles share this column with its contents, so their width is added to
    // that of the contents before the title is compared.
    if (index >= 0 && static_cast<unsigned long>(index) == tree->GetDrawSpinnerBeforeColumn()) {
        const float triangles = tree->GetOpenedRowsSpinnerColumnMinWidth();
        width += triangles == 0 && tree->GetAllowChildren() ? kFitTriangleRoom : triangles;
    }
    if (const auto name = mNames.find(column); name != mNames.end()) {
        // Outside a window the header has no supplier of its own.
        const SupplierInterface* supplier = UI_GetDrawSupplier();
        if (!supplier)
            supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier();
        if (supplier) {
            const FontP font(supplier, GetFontName(kFontUI).c_str(), /*style=*/nullptr, kTitleFontSize);
            // Without a font the title can't be measured, and the contents alone decide.
            if (font)
                width = std::max(width,
                                 font->MeasureStringWidth(name->second.c_str()) + kFitTitleInset + kFitSortArrowRoom);
        }
    }
    // Written as a negation so that a width that is not a number is turned away along with a
    // negative one.
    if (!(width >= 0) || index < 0)
        return;
    tree->SetColumnWidth(static_cast<unsigned long>(index), width + kFitExtra);
}

// Sorting

void UI_MultiColumnTreeHeaderRow::SetSortColumn(ColumnID column)
{
    if (GetIndexOfColumn(column) < 0)
        return;
    const KeepAlive alive(this);
    // Stored before SortTree, because the comparison reads it during the sort.
    mSortColumn = column;
    if (mTree)
        UI_MultiColumnTreePtr(mTree)->SortTree();
    UI_Invalidate();
}

void UI_MultiColumnTreeHeaderRow::SetSortDirection(bool ascending)
{
    if (ascending == mSortAscending)
        return;
    const KeepAlive alive(this);
    mSortAscending = ascending;
    if (mTree)
        UI_MultiColumnTreePtr(mTree)->SortTree();
    UI_Invalidate();
}

// Passes may nest, and each call needs a matching EndSortPass. The outermost call fixes the
// column's position, so the comparisons in between need no search through the order.
void UI_MultiColumnTreeHeaderRow::BeginSortPass()
{
    if (mSortPassDepth++ == 0)
        mSortPassColumn = GetIndexOfColumn(mSortColumn);
}

void UI_MultiColumnTreeHeaderRow::EndSortPass()
{
    // The texts are keyed by row pointer, so they are dropped when the outermost pass ends; kept
    // longer, they could stand for changed or deleted rows.
    if (--mSortPassDepth == 0)
        mSortTexts.clear();
}

// Tells UI_Draw whether a sort arrow makes sense. A sorting function other than the header's own
// is enough by itself, but the header's comparison also needs the tree's cell sort data to have
// something to compare.
bool UI_MultiColumnTreeHeaderRow::SortsRows() const
{
    if (!mTree || !IsCallable(mTree->mRowSorting))
        return false;
    return mTree->mRowSorting != mComparison || IsCallable(mTree->mCellSortData);
}

// Asks the tree once for each row in a pass, although a sort compares a row many times. The row
// alone is the key, so a pass must keep to one column.
const UTF16String& UI_MultiColumnTreeHeaderRow::GetSortText(UI_MultiColumnTreeRow* row, unsigned long column)
{
    const auto found = mSortTexts.find(row);
    if (found != mSortTexts.end())
        return found->second;
    return mSortTexts.emplace(row, mTree->GetCellSortData(row, column)).first->second;
}

// Within a pass it compares kept texts, outside one it fetches both afresh. If there is no tree or
// no sort column, neither row is less, so all rows count as equal.
bool UI_MultiColumnTreeHeaderRow::OnSortIsRowLess(UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b)
{
    if (!mTree)
        return false;
    if (mSortPassDepth > 0) {
        if (mSortPassColumn < 0)
            return false;
        const auto column = static_cast<unsigned long>(mSortPassColumn);
        // The first reference is still in use while the second call may insert, so mSortTexts must
        // be a map that leaves references valid on insertion, as std::map and std::unordered_map
        // do.
        const UTF16String& textA = GetSortText(a, column);
        const UTF16String& textB = GetSortText(b, column);
        // Descending order swaps the operands instead of negating the result. Equal texts then
        // still give false both ways, which a sort needs from its comparison.
        return mSortAscending ? IsLessIgnoringAsciiCase(textA, textB) : IsLessIgnoringAsciiCase(textB, textA);
    }
    const long index = GetIndexOfColumn(mSortColumn);
    if (index < 0)
        return false;
    const auto column = static_cast<unsigned long>(index);
    const UTF16String textA = mTree->GetCellSortData(a, column), textB = mTree->GetCellSortData(b, column);
    return mSortAscending ? IsLessIgnoringAsciiCase(textA, textB) : IsLessIgnoringAsciiCase(textB, textA);
}

// What the user may do

void UI_MultiColumnTreeHeaderRow::SetAllowColumnResizingByUser(bool allow, bool allowFirstColumn)
{
    mAllowColumnResizing = allow;
    mAllowFirstColumnResize = allowFirstColumn;
}

void UI_MultiColumnTreeHeaderRow::SetAllowColumnMovingByUser(bool allow, bool allowFirstColumn)
{
    mAllowColumnMoving = allow;
    mAllowFirstColumnMove = allowFirstColumn;
}

bool UI_MultiColumnTreeHeaderRow::MayMove(ColumnID column) const
{
    return mAllowUserColumnMove && (!IsFirstColumn(column) || GetAllowUserFirstColumnMove());
}

// The first column needs its own permission on top of the general one.
bool UI_MultiColumnTreeHeaderRow::MayResize(ColumnID column) const
{
    return mAllowColumnResizing && (!IsFirstColumn(column) || GetAllowUserFirstColumnResize());
}

// Geometry

float UI_MultiColumnTreeHeaderRow::GetFirstColumnX() const
{
    const UI_ScrollViewPtr scroller = mTree ? mTree->GetScrollView() : nullptr;
    return scroller ? -scroller->GetViewedContentRectF().x : 0.0f;
}

// Adds up the columns from left to right in header order, which must match the tree's. Widths of
// 100 and 50, unscrolled, give the spans 0 to 101 and 101 to 152. Without a tree the list is
// empty.
std::vector<UI_MultiColumnTreeHeaderRow::ColumnSpan> UI_MultiColumnTreeHeaderRow::GetColumnSpans() const
{
    std::vector<ColumnSpan> spans;
    if (!mTree)
        return spans;
    float x = GetFirstColumnX();
    unsigned long index = 0;
    for (const ColumnID column : mOrder) {
        const float right = x + mTree->GetColumnWidth(index++) + kColumnSeparator;
        spans.push_back({column, x, right});
        x = right;
    }
    return spans;
}

bool UI_MultiColumnTreeHeaderRow::IsSeparatorHidden(ColumnID column) const
{
    return std::find(mHiddenSeparators.begin(), mHiddenSeparators.end(), column) != mHiddenSeparators.end();
}

// An unknown column gets an empty rectangle at the right end of the last column.
RectF UI_MultiColumnTreeHeaderRow::GetColumnRect(ColumnID column) const
{
    const RectF local = UI_GetLocalRectF();
    float x = GetFirstColumnX();
    for (const ColumnSpan& span : GetColumnSpans()) {
        if (span.column == column)
            return {span.left, local.y, span.right - span.left, local.height};
        x = span.right;
    }
    return {x, local.y, 0, local.height};
}

// The right edge belongs to the next column, so a point on a boundary hits just one. Only x
// counts, which UI_Draw uses when it passes a y of its own.
ColumnID UI_MultiColumnTreeHeaderRow::GetColumnAtPosition(const PointF& point) const
{
    for (const ColumnSpan& span : GetColumnSpans())
        if (span.left <= point.x && point.x < span.right)
            return span.column;
    return kInvalidColumnID;
}

// A column ending at x = 101 is hit from 93 to 103. Where narrow columns make these zones overlap,
// the one further left wins. A hidden separator can't be hit and so offers no resizing.
ColumnID UI_MultiColumnTreeHeaderRow::GetColumnSeparatorAtPosition(const PointF& point) const
{
    for (const ColumnSpan& span : GetColumnSpans())
        if (span.right - kSeparatorReachLeft <= point.x && point.x <= span.right + kSeparatorReachRight &&
            !IsSeparatorHidden(span.column))
            return span.column;
    return kInvalidColumnID;
}

// Called for each move of a title drag, and with the invalid id to end it. The repaint shows the
// dragged frame at its new place or takes it away.
void UI_MultiColumnTreeHeaderRow::SetColumnBeingDragged(ColumnID column, float x)
{
    mColumnBeingDragged = column;
    mDragPosition = x;
    UI_Invalidate();
}

void UI_MultiColumnTreeHeaderRow::SetColumnMoveCursor() const
{
    ShowControlCursor(utility::kCursorClosedHand);
}

void UI_MultiColumnTreeHeaderRow::SetColumnResizeCursor() const
{
    ShowControlCursor(utility::kCursorLeftRight);
}

// Mouse and cursor

bool UI_MultiColumnTreeHeaderRow::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (UI_IsDisabled() || !mTree)
        return false;
    const KeepAlive alive(this);
    bool handled = false;
    if (event.IsPress() && !UI_HasKeyboardFocus(/*leafOnly=*/true)) {
        UI_MultiColumnTreePtr(mTree)->UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        handled = true;
    }
    // mTree is tested again because the focus change can run code that detaches the header.
    if (!event.IsPress(MouseButton::Left) || !mTree)
        return handled;
    const PointF point = event.GetPosition();
    const ColumnID separator = GetColumnSeparatorAtPosition(point);
    if (event.GetClickCount() == 2) {
        if (separator != kInvalidColumnID && MayResize(separator))
            ResizeColumnToFitContents(separator);
        return handled;
    }
    // Separators are tested before titles, since their zones lie over the ends of the titles. A
    // separator that may not be resized swallows the press, so it starts neither a drag nor a
    // sort.
    if (separator != kInvalidColumnID) {
        if (!MayResize(separator))
            return handled;
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<ColumnSeparatorCapture>(this, event, separator));
        return true;
    }
    // Starts even for a column that may not be moved, as the same capture also turns a plain click
    // into a sort.
    if (const ColumnID column = GetColumnAtPosition(point); column != kInvalidColumnID) {
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<ColumnCapture>(this, event, column));
        return true;
    }
    return handled;
}

bool UI_MultiColumnTreeHeaderRow::UI_DoCursor(UI_Node*, const PointF& point, Flags<unsigned char>)
{
    if (UI_IsDisabled() || !mTree || !mAllowColumnResizing)
        return false;
    const ColumnID separator = GetColumnSeparatorAtPosition(point);
    if (separator == kInvalidColumnID || !MayResize(separator))
        return false;
    SetColumnResizeCursor();
    return true;
}

// Drawing

void UI_MultiColumnTreeHeaderRow::UI_Draw(Limner* limner) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface);
    const auto color = [this](UI_Color id) -> const ColorRGBA& {
        return ui::GetColor(UI_GetColorFromChangeMap(id, &GetColorChangeMap()));
    };
    const RectF r = UI_GetLocalRectF();
    // The first two belong to the outer gradient, the next two to the inner one and the last to
    // the bottom line. They sit in one array so that the key below can take them all in a loop.
    const ColorRGBA faceColors[] = {color(kTreeHeaderOuterTop), color(kTreeHeaderOuterBottom),
                                    color(kTreeHeaderInnerTop), color(kTreeHeaderInnerBottom),
                                    color(kTreeHeaderBottomLine)};
    const auto drawFace = [&] {
        utils::DrawGradient(limner, r.Deflated(kOuterGradientInset, kOuterGradientInset), faceColors[0], faceColors[1],
                            kOuterGradientMiddle, kGradientDownwards);
        utils::DrawGradient(limner, r.Deflated(kInnerGradientInset, kInnerGradientInset), faceColors[2], faceColors[3],
                            kInnerGradientMiddle, kGradientDownwards);
        // A line of width 1 centred half a pixel above the bottom fills exactly the last pixel
        // row.
        StrokeLine(limner, {r.x, r.Bottom() - 0.5f}, {r.Right(), r.Bottom() - 0.5f}, faceColors[4], 1);
    };
    if (!mTree) {
        drawFace();
        return;
    }
    const UTF16String& fontName = GetFontName(kFontUI);
    const bool lightMarks = GetIconType() == kIconTypeLight;
    const float shadowOffset = lightMarks ? -1.0f : 1.0f;
    const std::vector<ColumnSpan> spans = GetColumnSpans();
    const bool sorted = SortsRows();
    const ColumnID dropBefore =
        mColumnBeingDragged != kInvalidColumnID ? GetColumnAtPosition({mDragPosition, 1}) : kInvalidColumnID;
    // Tells whether `next` stands directly to the right of `column`.
    const auto follows = [&](ColumnID next, ColumnID column) {
        for (std::size_t i = 0; i + 1 < spans.size(); ++i)
            if (spans[i].column == column)
                return spans[i + 1].column == next;
        return false;
    };
    const bool dragging = mColumnBeingDragged != kInvalidColumnID;
    const ColorRGBA titleColor = color(kTreeHeaderTitle);
    const ColorRGBA shadowColor = color(kTreeHeaderTitleShadow);
    const ColorRGBA separatorOuter = color(kTreeHeaderSeparatorOuter);
    const ColorRGBA separatorColor = color(kTreeHeaderSeparator);
    // Gathered before drawing so that the key and the drawing work from the same values. `text`
    // points into mNames or to kNoTitle, so it is good for this paint only.
    struct Column {
        const ImageInterface* arrow;
        const UTF16String* text;
        bool separator;
        bool dropMark;
    };
    std::vector<Column> columns;
    columns.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ColumnSpan& span = spans[i];
        const ImageInterface* const arrow =
            mShowSortIndicator && span.column == mSortColumn && sorted
                ? GetLibraryImage(limner->GetSupplier(), mSortAscending ? kSortAscendingImage : kSortDescendingImage,
                                  lightMarks)
                : nullptr;
        const auto name = mNames.find(span.column);
        const bool separator = !IsSeparatorHidden(span.column);
        const bool last = i + 1 == spans.size();
        // The mark goes on the separator before the column under the pointer. In the order 1 2 3
        // 4, dragging 1 over 3 marks the separator of 2. Dragging it over itself or over 2 marks
        // none, since a drop there changes nothing. With no column under the pointer, the last
        // separator is marked.
        const bool dropMark = dragging && separator &&
                              ((dropBefore != kInvalidColumnID && !last && spans[i + 1].column == dropBefore &&
                                dropBefore != mColumnBeingDragged && !follows(dropBefore, mColumnBeingDragged)) ||
                               (dropBefore == kInvalidColumnID && last));
        columns.push_back({arrow, name == mNames.end() ? &kNoTitle : &name->second, separator, dropMark});
    }
    const auto drawColumn = [&](const ColumnSpan& span, const Column& column) {
        const float width = span.right - span.left;
        float arrowWidth = 0;
        if (const ImageInterface* const arrow = column.arrow) {
            const auto arrowHeight = static_cast<float>(arrow->GetHeight());
            arrowWidth = static_cast<float>(arrow->GetWidth());
            // Centres the arrow: a height of 8 in a header of 20 leaves 6 above it. An arrow
            // taller than the header starts at the top edge.
            const float top = r.height > arrowHeight ? (r.height - arrowHeight) / 2 : 0;
            surface.DrawImage(*arrow, PointF{span.right - arrowWidth - kSortArrowInset, r.y + top}, 1);
        }
        {
            // The block ends the clip with the title, because the separator below reaches two
            // pixels past the column's span.
            const ScSurfaceState title(surface);
            UI_ClipToRect({span.left, r.y, width, r.height}, limner);
            // The text loses the arrow's width at its right end: a span of 101 with an arrow 14
            // wide leaves 101 - (14 + 5) = 82, and a longer title ends in an ellipsis.
            utils::DrawTextWithShadow(limner, fontName.c_str(), titleColor, shadowColor, column.text->c_str(),
                                      {span.left + kTitleInset, r.y, width - (arrowWidth + kTitleInset), r.height},
                                      kTitleFontSize, shadowOffset, TextAlignment::Left, TextTruncation::EndEllipsis);
        }
        if (!column.separator)
            return;
        const float top = r.y + kSeparatorTop, bottom = r.Bottom() - kSeparatorBottom;
        if (column.dropMark) {
            StrokeLine(limner, {span.right + 0.5f, top}, {span.right + 0.5f, bottom}, color(kTreeHeaderDropMark),
                       kDropMarkWidth);
            return;
        }
        // Lines centred on half pixels fill whole ones. For a column ending at 101, the three
        // cover the pixels from 100 to 103, with the separator colour in the middle.
        StrokeLine(limner, {span.right - 0.5f, top}, {span.right - 0.5f, bottom}, separatorOuter, 1);
        StrokeLine(limner, {span.right + 0.5f, top}, {span.right + 0.5f, bottom}, separatorColor, 1);
        StrokeLine(limner, {span.right + 1.5f, top}, {span.right + 1.5f, bottom}, separatorOuter, 1);
    };
    const auto drawAll = [&] {
        drawFace();
        for (std::size_t i = 0; i < spans.size(); ++i)
            drawColumn(spans[i], columns[i]);
    };
    // While a title is dragged, the header changes at every move.
    if (dragging) {
        drawAll();
        const long index = GetIndexOfColumn(mColumnBeingDragged);
        const float width = index < 0 ? 0 : mTree->GetColumnWidth(static_cast<unsigned long>(index));
        PathP shape(limner->GetSupplier());
        // The offset is how far into the title it was grabbed, so that point stays under the
        // pointer: grabbed 30 in, with the pointer at 200, the frame starts at 170.
        shape->AddRect(RectF(mDragPosition - mDragOffset, r.y, width, r.height));
        surface.FillPath(BrushP(limner->GetSupplier(), color(kTreeHeaderDraggedFill)), shape);
        surface.StrokePath(PenP(limner->GetSupplier(), color(kTreeHeaderDraggedFrame), kDraggedFrameWidth), shape);
        return;
    }
    // Otherwise the header is the same from paint to paint but for what the key holds, as one drawing: its face and
    // titles lie within its bounds, and the separators' pixels right of their columns' spans.
    DrawingKey key;
    // The drop marks are left out, as they are false unless a title is dragged, and that case has
    // returned above. A new value that the drawing reads has to be added to the key, or an old
    // drawing could be taken for the current one.
    key.Add(r).Add(fontName).Add(titleColor).Add(shadowColor).Add(shadowOffset).Add(separatorOuter).Add(separatorColor);
    for (const ColorRGBA& face : faceColors)
        key.Add(face);
    RectF bounds = r;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ColumnSpan& span = spans[i];
        const Column& column = columns[i];
        key.Add(span.left).Add(span.right).Add(*column.text).Add(column.arrow).Add(column.separator);
        // Widened by the separator's reach, so the lines right of the last column lie within the
        // bounds too.
        bounds = bounds.Union({span.left, r.y, span.right - span.left + kSeparatorInkRight, r.height});
    }
    surface.DrawKept(key, bounds, drawAll);
}

// The title capture

ColumnCapture::ColumnCapture(UI_MultiColumnTreeHeaderRow* header, const MouseEvent& initialEvent, ColumnID column)
    : InputCapture(header, initialEvent), mColumn(column)
{}

ColumnCapture::~ColumnCapture() = default;

UI_MultiColumnTreeHeaderRow* ColumnCapture::GetHeaderRow() const
{
    return utility::CheckedDynamicCast<UI_MultiColumnTreeHeaderRow>(GetNode().get());
}

// One capture serves both uses of a title press: it becomes a drag once the pointer has gone far
// enough sideways, and otherwise may count as a click when the button is released.
bool ColumnCapture::DoMouseEvent(const MouseEvent& event)
{
    // Held by reference, because a move or sort below can run code that lets go of the header.
    const boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow> header = GetHeaderRow();
    const PointF start = GetInitialMouseEvent().GetPosition(), point = event.GetPosition();
    if (event.IsAction(MouseEvent::Action::Move)) {
        if (!header->MayMove(mColumn))
            return false;
        // Checked only until the drag starts; after that, coming back near the start doesn't end
        // it. The offset is taken from where the pointer is now, not from where the button went
        // down.
        if (!mMoving && std::abs(point.x - start.x) > kDragThreshold) {
            mMoving = true;
            header->SetColumnBeingDraggedOffset(point.x - header->GetColumnRect(mColumn).x);
        }
        if (mMoving)
            header->SetColumnBeingDragged(mColumn, point.x);
        return false;
    }
    if (!event.IsAction(MouseEvent::Action::ButtonUp))
        return false;
    if (mMoving) {
        // Only moves the column. The drag's marks are cleared in End.
        Drop(point);
    } else if (std::abs(point.x - start.x) < kDragThreshold && std::abs(point.y - start.y) < kDragThreshold &&
               header->GetColumnAtPosition(point) == mColumn) {
        // A click on the sort column turns the direction round. On another column the direction
        // stays, so after a descending sort the new column is sorted descending too.
        if (header->GetSortColumn() == mColumn)
            header->SetSortDirection(!header->IsSortDirectionAscending());
        else
            header->SetSortColumn(mColumn);
    }
    return false;
}

// Turns the release point into a position for MoveColumn: left of the header means the front, over
// a title means before that column, and over no title means the end.
void ColumnCapture::Drop(const PointF& point)
{
    UI_MultiColumnTreeHeaderRow* const header = GetHeaderRow();
    const bool firstMayMove = header->GetAllowUserFirstColumnMove();
    const long current = header->GetIndexOfColumn(mColumn);
    // Tested before the column lookup because a scrolled header can have columns at negative x. If
    // the first column is fixed, the drop does nothing.
    if (point.x < 0) {
        if (firstMayMove && current != 0)
            header->MoveColumn(mColumn, 0, /*silent=*/false);
        return;
    }
    const ColumnID target = header->GetColumnAtPosition(point);
    if (target == mColumn)
        return;
    if (target == UI_MultiColumnTreeHeaderRow::kInvalidColumnID) {
        header->MoveColumn(mColumn, -1, /*silent=*/false);
        return;
    }
    long index = header->GetIndexOfColumn(target);
    // Nothing may go before a fixed first column, so a drop on it lands just behind it.
    if (!firstMayMove && index == 0)
        index = 1;
    // Positions `current` and `current + 1` both leave the order as it is and are skipped. In the
    // order 1 2 3 4, column 2 dropped on 3 has index 2 = 1 + 1 and stays; dropped on 4 it has
    // index 3, which gives 1 3 2 4.
    if (index < current || index > current + 1)
        header->MoveColumn(mColumn, index, /*silent=*/false);
}

// Shows the closed hand from the press on, even before the pointer has gone far enough for a drag.
bool ColumnCapture::DoCursor(const PointF&, ModKeys)
{
    UI_MultiColumnTreeHeaderRow* const header = GetHeaderRow();
    if (!header->MayMove(mColumn))
        return false;
    header->SetColumnMoveCursor();
    return true;
}

void ColumnCapture::End()
{
    // Covers a cancelled drag as well as a finished one. A click that never became a drag has set
    // no marks, so there is nothing to clear.
    if (mMoving)
        GetHeaderRow()->SetColumnBeingDragged(UI_MultiColumnTreeHeaderRow::kInvalidColumnID, 0);
    mMoving = false;
}

// The separator capture

ColumnSeparatorCapture::ColumnSeparatorCapture(UI_MultiColumnTreeHeaderRow* header, const MouseEvent& initialEvent,
                                               ColumnID column)
    : InputCapture(header, initialEvent),
      mColumn(column),
      mMinimumWidth(header->GetColumnAllowedMinimumWidth(column)),
      mInitialWidth(header->GetColumnWidth(column)),
      mResizeAllowed(header->GetAllowUserFirstColumnResize() || !header->IsFirstColumn(column))
{}

ColumnSeparatorCapture::~ColumnSeparatorCapture() = default;

UI_MultiColumnTreeHeaderRow* ColumnSeparatorCapture::GetHeaderRow() const
{
    return utility::CheckedDynamicCast<UI_MultiColumnTreeHeaderRow>(GetNode().get());
}

// Resizes live, at each move, so the release has nothing left to do.
bool ColumnSeparatorCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move) || !mResizeAllowed)
        return false;
    // Counted from the width and point at the press, not from the last move, so nothing adds up
    // and the edge meets the pointer again after the limit held it. From width 100, least width 40
    // and a press at x = 200, a move to 120 gives max(20, 40) = 40, and one back to 210 gives 110.
    const float width =
        std::max(mInitialWidth + (event.GetPosition().x - GetInitialMouseEvent().GetPosition().x), mMinimumWidth);
    GetHeaderRow()->SetColumnWidth(mColumn, width);
    return true;
}

bool ColumnSeparatorCapture::DoCursor(const PointF&, ModKeys)
{
    if (!mResizeAllowed)
        return false;
    GetHeaderRow()->SetColumnResizeCursor();
    return true;
}

// A cancelled drag puts the starting width back; otherwise the width from the last move stays.
void ColumnSeparatorCapture::End()
{
    if (HasBeenCancelled())
        GetHeaderRow()->SetColumnWidth(mColumn, mInitialWidth);
}

} // namespace qelui::controls
