#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace qelui::controls {

using namespace ui;
using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;

namespace {

/// A press starts the system's drag once the pointer has moved farther than this either way.
constexpr float kRowDragThreshold = 3;
constexpr std::size_t kRowIdentitySize = sizeof(std::uint64_t);
constexpr long kDragEffects = kDropEffectCopy | kDropEffectMove | kDropEffectLink;
/// Drag-over scrolls at an edge from this far beyond the tolerance band.
constexpr float kAutoScrollMargin = 2;

std::uint64_t IdentityOf(const UI_MultiColumnTreeRow* row)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(row));
}

/// The rows of the drag that a tree of this program runs. A drag's bytes name rows only while it lasts, and only
/// these: bytes from another program, or from a drag that has ended, name none.
struct RowDrag {
    RowDrag(UI_MultiColumnTree* tree, const RowList& selected) : source(tree), rows(selected)
    {
        for (const RowPtr& row : rows)
            byIdentity.emplace(IdentityOf(row.get()), row.get());
    }

    UI_MultiColumnTreePtr source;
    RowList rows;
    std::unordered_map<std::uint64_t, UI_MultiColumnTreeRow*> byIdentity;
};

const RowDrag* gRowDrag = nullptr;

class ScRowDrag {
public:
    explicit ScRowDrag(const RowDrag& drag) : mPrevious(std::exchange(gRowDrag, &drag)) {}
    ~ScRowDrag() { gRowDrag = mPrevious; }
    ScRowDrag(const ScRowDrag&) = delete;
    ScRowDrag& operator=(const ScRowDrag&) = delete;

private:
    const RowDrag* mPrevious;
};

/// Whether the row, or one of its ancestors, is among the rows.
bool LiesInOrBelow(const UI_MultiColumnTreeRow* row, const std::unordered_set<const UI_MultiColumnTreeRow*>& rows)
{
    for (; row; row = row->GetParentRowPointer())
        if (rows.contains(row))
            return true;
    return false;
}

double RoundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

} // namespace

// The tree as drag source

void UI_MultiColumnTree::SetRowsDraggedDataType(const UTF16String& type)
{
    mRowsDraggedDataType = type;
    datatransfer::RegisterCustomDataType(type);
}

void UI_MultiColumnTree::SetSelectedRowsBeingDraggedCallback(const RowsBeingDraggedFunction& function)
{
    mRowsBeingDragged = function;
    mAllowRowDragging = true;
}

bool UI_MultiColumnTree::NotifySelectedRowsBeingDragged(const MouseEvent& event)
{
    const RowsBeingDraggedFunction callback = mRowsBeingDragged;
    return callback && (*callback)(event);
}

void UI_MultiColumnTree::OnSelectedRowsBeingDragged(const MouseEvent& event)
{
    const KeepAlive alive(this);
    const RowDrag drag{this, mSelectedRows};
    const ScRowDrag current(drag);
    if (NotifySelectedRowsBeingDragged(event) || !mAllowRowDragging || drag.rows.empty())
        return;
    std::vector<unsigned char> payload(drag.rows.size() * kRowIdentitySize);
    for (std::size_t i = 0; i < drag.rows.size(); ++i) {
        const std::uint64_t identity = IdentityOf(drag.rows[i].get());
        std::memcpy(payload.data() + i * kRowIdentitySize, &identity, kRowIdentitySize);
    }
    datatransfer::OS_SendData data(event.GetOSEvent());
    if (!data.PutAsBytes(mRowsDraggedDataType, payload.data(), static_cast<unsigned long>(payload.size())))
        return;
    if (mDragImage)
        data.SetDragImage(mDragImage, {0, 0});
    // Rows dropped on a tree are moved by that tree: the effect tells nothing more.
    long effect = kDropEffectNone;
    data.DoDragAndDrop(kDragEffects, &effect);
}

void UI_MultiColumnTree::GetRowsBeingDragged(const std::vector<unsigned char>& payload,
                                             std::vector<UI_MultiColumnTreeRow*>& rows)
{
    rows.clear();
    if (!gRowDrag || payload.empty() || payload.size() % kRowIdentitySize != 0)
        return;
    for (std::size_t offset = 0; offset < payload.size(); offset += kRowIdentitySize) {
        std::uint64_t identity = 0;
        std::memcpy(&identity, payload.data() + offset, kRowIdentitySize);
        if (const auto found = gRowDrag->byIdentity.find(identity); found != gRowDrag->byIdentity.end()) {
            rows.push_back(found->second);
            continue;
        }
        // The system may pad the bytes; zeros name no row.
        const bool padding = identity == 0 && std::all_of(payload.begin() + static_cast<std::ptrdiff_t>(offset),
                                                          payload.end(), [](unsigned char byte) { return byte == 0; });
        if (!padding)
            rows.clear();
        return;
    }
}

// The tree as drop target

bool UI_MultiColumnTree::NotifyDropSupport(DropAction action, DropSupportData* data)
{
    const DropSupportFunction callback = mDropSupport;
    return callback && (*callback)(action, data);
}

bool UI_MultiColumnTree::IsDropValid(const DropSupportData& data, const std::vector<UI_MultiColumnTreeRow*>& rows)
{
    const std::unordered_set<const UI_MultiColumnTreeRow*> dragged(rows.begin(), rows.end());
    if (data.row) {
        // Rows dropped onto a row with a custom child would be its children, which it never shows.
        return data.row->GetCanHaveChildren() && !data.row->HasCustomChild() && !LiesInOrBelow(data.row.get(), dragged);
    }
    if (data.betweenRowIndex == kNoDropPlace)
        return false;
    if (data.betweenRowIndex < 0)
        return true;
    const RowPtr above = GetOpenedRow(static_cast<unsigned long>(data.betweenRowIndex));
    return !LiesInOrBelow(above.get(), dragged);
}

bool UI_MultiColumnTree::EvaluateDrop(DropAction action, const PointF& point, datatransfer::OS_ReceiveData& data,
                                      long& effect)
{
    const KeepAlive alive(this);
    DropSupportData record{point,
                           &data,
                           &effect,
                           action == DropAction::Enter ? nullptr : mDragOverRow,
                           action == DropAction::Enter ? kDropAboveFirstRow : mDragOverBetweenRowIndex,
                           false};
    bool valid = false;
    if (NotifyDropSupport(action, &record)) {
        valid = record.result;
    } else if (std::vector<unsigned char> bytes; data.GetAsBytes(mRowsDraggedDataType, bytes)) {
        std::vector<UI_MultiColumnTreeRow*> rows;
        GetRowsBeingDragged(bytes, rows);
        valid = !rows.empty() && IsDropValid(record, rows);
        if (valid) {
            effect = kDropEffectMove;
            mShowDragFeedback = true;
            if (mContentView)
                mContentView->UI_Invalidate();
            UI_Invalidate();
        }
    }
    mIsDropValid = valid;
    return valid;
}

bool UI_MultiColumnTree::UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    if (mSupportDragOverRow)
        mIsDragOver = true;
    // Nothing of an earlier drag says where this one lands.
    mDragOverRow.reset();
    mDragOverBetweenRowIndex = kNoDropPlace;
    return EvaluateDrop(DropAction::Enter, point, data, effect);
}

bool UI_MultiColumnTree::UI_HandleDragOver(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    const KeepAlive alive(this);
    if (mSupportDragOverRow && HasViews()) {
        // Into the content's coordinates, as the context menu's point comes out of them.
        // From the view's origin as it is held: far down a long tree a float holds it only to a pixel or two.
        const UI_ScrollView::ContentPoint viewed = mScrollView->GetViewedContentOrigin();
        const RectF place = mScrollView->UI_GetLocalRectF(/*inParent=*/true);
        const PointT<double> inContent(RoundHalfUp(point.x - place.x + viewed.x),
                                       RoundHalfUp(point.y - place.y + viewed.y));
        const RowPtr previousRow = mDragOverRow;
        const long previousIndex = mDragOverBetweenRowIndex;
        {
            const IterateOpenedRows hit(mContentView, inContent, false);
            mDragOverRow = hit.GetMouseHitRow();
        }
        if (mDragOverRow != previousRow || mDragOverBetweenRowIndex != previousIndex)
            mContentView->UI_Invalidate();
        if (mDragAutoScrolled) {
            mDragAutoScrolled = false;
        } else if (mScrollView) {
            // The view and the row held exactly, as the point is.
            RectT<double> view = mScrollView->GetExactViewedContentRect();
            if (mDragOverRow) {
                const double top = mDragOverRow->mTop;
                if (top < view.y || top + mRowHeight > view.Bottom()) {
                    view.y = top < view.y ? top : top + mRowHeight - view.height;
                    mScrollView->ScrollExactRectIntoView(view, /*updateNow=*/true);
                    view = mScrollView->GetExactViewedContentRect();
                }
            }
            const double band = mDragBetweenRowsEdgeTolerance + kAutoScrollMargin;
            bool scrolled = false;
            if (view.y >= inContent.y - band) {
                view.y -= mRowHeight;
                scrolled = true;
            } else if (inContent.y + band >= view.Bottom()) {
                view.y += mRowHeight;
                scrolled = true;
            }
            if (scrolled) {
                mScrollView->ScrollExactRectIntoView(view, /*updateNow=*/true);
                mDragAutoScrolled = true;
            }
        }
    }
    return EvaluateDrop(DropAction::Over, point, data, effect);
}

void UI_MultiColumnTree::UI_HandleDragLeave(datatransfer::OS_ReceiveData&)
{
    const KeepAlive alive(this);
    mIsDragOver = false;
    if (NotifyDropSupport(DropAction::Leave, nullptr))
        return;
    mShowDragFeedback = false;
    if (mContentView)
        mContentView->UI_Invalidate();
    UI_Invalidate();
}

bool UI_MultiColumnTree::UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    const KeepAlive alive(this);
    DropSupportData record{point, &data, &effect, mDragOverRow, mDragOverBetweenRowIndex, false};
    mIsDragOver = false;
    if (NotifyDropSupport(DropAction::Drop, &record))
        return record.result;
    mShowDragFeedback = false;
    if (mContentView)
        mContentView->UI_Invalidate();
    UI_Invalidate();
    std::vector<unsigned char> bytes;
    if (!data.GetAsBytes(mRowsDraggedDataType, bytes))
        return false;
    std::vector<UI_MultiColumnTreeRow*> rows;
    GetRowsBeingDragged(bytes, rows);
    if (rows.empty() || !IsDropValid(record, rows))
        return false;
    MoveDroppedRows(rows, /*ontoRow=*/record.row != nullptr);
    effect = kDropEffectMove;
    return true;
}

void UI_MultiColumnTree::MoveDroppedRows(const std::vector<UI_MultiColumnTreeRow*>& rows, bool ontoRow)
{
    // The place is worked out once, before removals renumber the opened rows.
    RowPtr parent, after;
    if (ontoRow) {
        parent = mDragOverRow;
    } else if (mDragOverBetweenRowIndex >= 0) {
        const RowPtr above = GetOpenedRow(static_cast<unsigned long>(mDragOverBetweenRowIndex));
        if (above && above->IsOpen() && above->HasChild() && !above->HasCustomChild()) {
            parent = above;
        } else if (above) {
            parent = above->GetParentRow();
            after = above;
        }
    }
    // A removal may release a row's last reference, and the rows may come from another tree.
    const RowList moving(rows.begin(), rows.end());
    const UI_MultiColumnTreePtr source = gRowDrag ? gRowDrag->source : UI_MultiColumnTreePtr(this);
    if (source.get() != this)
        source->DropViewsOfRowsLeaving({rows.begin(), rows.end()});
    for (const RowPtr& row : moving) {
        source->RemoveRow(row, /*topLevelOnly=*/false, /*noLayout=*/true);
        InsertRow(row, parent, after, /*noLayout=*/true, /*noSort=*/true);
    }
    if (source.get() != this)
        source->LayoutAfterRemoveRow();
    LayoutAfterInsertRow(nullptr, /*noSort=*/!ontoRow);
}

void UI_MultiColumnTree::DropViewsOfRowsLeaving(const std::unordered_set<const UI_MultiColumnTreeRow*>& rows)
{
    // Their views belong to this tree's content: the tree they go to makes its own.
    RowList leaving;
    for (const RowPtr& row : mVisibleRows)
        if (LiesInOrBelow(row.get(), rows))
            leaving.push_back(row);
    for (const RowPtr& row : leaving)
        NotifyOfRowVisibilityAboutToChange(row);
    std::erase_if(mVisibleRows, [&](const RowPtr& row) { return LiesInOrBelow(row.get(), rows); });
    for (const RowPtr& row : leaving) {
        DropRowViews(row);
        NotifyOfRowVisibilityChanged(row);
    }
}

// The row drag capture

RowDragCapture::RowDragCapture(UI_MultiColumnTreeInnerView* content, const MouseEvent& initialEvent)
    : InputCapture(content, initialEvent)
{}

RowDragCapture::~RowDragCapture() = default;

UI_MultiColumnTreeInnerView* RowDragCapture::GetInnerView() const
{
    return utility::CheckedDynamicCast<UI_MultiColumnTreeInnerView>(GetNode().get());
}

bool RowDragCapture::DoMouseEvent(const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::Move)) {
        const PointF start = GetInitialMouseEvent().GetPosition(), point = event.GetPosition();
        if (std::abs(point.x - start.x) > kRowDragThreshold || std::abs(point.y - start.y) > kRowDragThreshold) {
            mStarted = true;
            UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
        }
    } else if (event.IsAction(MouseEvent::Action::ButtonUp)) {
        // A release before the drag started ends as a click.
        UI_MultiColumnTreeInnerView* const content = GetInnerView();
        content->UI_DoMouseEvent(content, event);
    }
    return false;
}

void RowDragCapture::End()
{
    if (!mStarted)
        return;
    mStarted = false;
    // The tree may be gone while its content lives on in this capture.
    if (const UI_MultiColumnTreePtr tree = GetInnerView()->GetColumnTree())
        tree->OnSelectedRowsBeingDragged(GetPreviousMouseEvent());
}

bool RowDragCapture::DoCursor(const PointF& position, ModKeys modKeys)
{
    const UI_MultiColumnTree* const tree = GetInnerView()->GetColumnTree();
    const UI_MultiColumnTree::CursorOverrideFunction override = tree ? tree->mCursorOverride : nullptr;
    return override && (*override)(position, modKeys, UI_MultiColumnTree::CursorHint::RowDrag);
}

} // namespace qelui::controls
