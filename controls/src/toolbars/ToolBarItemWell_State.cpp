/*
 * Passes the state of a tool, looked up by its id, to the well's records and child nodes, and
 * draws the editing frame and the grid lines. Enabled and down state go to both: the records keep
 * them while the layout rebuilds the nodes, and the nodes show them. Settings such as colours and
 * the cycle index go straight to the node, and an id without a node is ignored. Drawing reads the
 * row properties and node rectangles that the last layout left behind.
 */
#include <qelui/controls/toolbars/ToolBarItemWell.h>

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>

namespace qelui::controls {

using namespace ui;
using limner::ColorRGBA;

namespace {

constexpr UI_Color kEditingFrameColor = kColorPanelFocus;
constexpr UI_Color kGridLineColor = kColorSeparator;
constexpr float kLinePenWidth = 1;

/// The insets of plain-mode grid lines: inside the editing frame while editing.
struct GridInsets {
    // UI_Draw takes a off at the left, b at the top of row 0, c at the right and d at the bottom;
    // b and the bottom limit from d take effect just while editing.
    float a, b, c, d;
};
constexpr GridInsets kEditingGridInsets{1, 1, 2, 2};
constexpr GridInsets kPlainGridInsets{0, 0, 1, 1};

void DrawLine(limner::Limner* limner, const limner::PenP& pen, const PointF& from, const PointF& to)
{
    const limner::PathP path(limner->GetSupplier());
    path->MoveTo(from.x, from.y);
    path->LineTo(to.x, to.y);
    limner->GetSurface()->StrokePath(pen, path);
}

} // namespace

// Asks the node and not the record, so a tool that has no node counts as disabled whatever its
// record says.
bool ToolBarItemWell::IsToolEnabled(std::uint32_t toolID) const
{
    const ToolBarItem* item = FindToolByID(toolID);
    return item && item->IsEnabled();
}

void ToolBarItemWell::EnableTool(std::uint32_t toolID, bool enabled)
{
    EnableTools({{toolID, enabled}});
}

void ToolBarItemWell::EnableTools(const std::map<std::uint32_t, bool>& enabled)
{
    // Each record with a listed id is set, inactive ones and duplicates included, so that nodes
    // made later can start from it.
    for (const auto& info : mItems)
        if (const auto found = enabled.find(info->GetToolID()); found != enabled.end())
            info->SetEnabled(found->second);
    // Only the first item of each id, as a lookup by id finds it.
    std::set<std::uint32_t> done;
    const UI_NodeList children = Children();
    for (const auto& child : children) {
        auto* item = dynamic_cast<ToolBarItem*>(child.get());
        if (!item || !item->GetToolInfo())
            continue;
        const std::uint32_t id = item->GetToolID();
        if (const auto found = enabled.find(id); found != enabled.end() && done.insert(id).second)
            item->Enable(found->second);
    }
}

bool ToolBarItemWell::GetDownState(std::uint32_t toolID) const
{
    const ToolBarItem* item = FindToolByID(toolID);
    return item && item->GetDownState();
}

// The record is written as well as the node, because CreateToolBarItem sets the down state of a
// new picture item from its record.
void ToolBarItemWell::SetDownState(std::uint32_t toolID, bool down)
{
    for (const auto& info : mItems)
        if (info->GetToolID() == toolID)
            info->SetDown(down);
    if (ToolBarItem* item = FindToolByID(toolID))
        item->SetDownState(down);
}

void ToolBarItemWell::ToggleDownState(std::uint32_t toolID)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->ToggleDownState();
}

void ToolBarItemWell::SetSpringLoaded(std::uint32_t toolID, bool springLoaded)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->SetSpringLoaded(springLoaded);
}

void ToolBarItemWell::SetDownColor(std::uint32_t toolID, const ColorRGBA& color)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->SetDownColor(color);
}

void ToolBarItemWell::SetCycleIndex(std::uint32_t toolID, std::uint32_t index)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->SetCycleIndex(index);
}

void ToolBarItemWell::SetColorChangeMap(std::uint32_t toolID, const ToolColorChangeMap& map, bool useFirst)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->SetColorChangeMap(map, useFirst);
}

void ToolBarItemWell::ResetColors(std::uint32_t toolID)
{
    if (ToolBarItem* item = FindToolByID(toolID))
        item->ResetColors();
}

UTF16String ToolBarItemWell::UI_GetToolTip() const
{
    const GetToolTipFunction function = mGetToolTip;
    // Space without a tool id, or an id without space, falls through to the node's own tip. A
    // callback that leaves the text alone yields an empty tip, not that fallback.
    if (mReservedRightSpace > 0 && mReservedToolID != 0 && IsCallable(function)) {
        UTF16String text;
        (*function)(mReservedToolID, text);
        return text;
    }
    return UI_Node::UI_GetToolTip();
}

void ToolBarItemWell::PrepareForDeletion()
{
    const KeepAlive alive(this);
    mSavedRecords.clear();
    mPlaceholder.reset();
    mPreviewAt.reset();
    RemoveAllItems();
    mItems.clear();
}

void ToolBarItemWell::UI_Draw(limner::Limner* limner) const
{
    UI_Node::UI_Draw(limner);
    const RectF r = UI_GetLocalRectF();
    if (mEditing) {
        const limner::ScSurfaceState state(limner->GetSurface());
        const limner::PathP path(limner->GetSupplier());
        path->AddRect(RectF(r.x + 1, r.y + 1, r.width - 2, r.height - 2));
        limner->GetSurface()->StrokePath(
            limner::PenP(limner->GetSupplier(), GetColor(kEditingFrameColor), kLinePenWidth), path);
    }
    if (!mPlain)
        return;

    const limner::PenP pen(limner->GetSupplier(), GetColor(kGridLineColor), kLinePenWidth);
    const GridInsets& inset = mEditing ? kEditingGridInsets : kPlainGridInsets;
    const float bottomLimit = r.y + r.height - inset.d;
    const auto limitY = [&](float y) { return mEditing ? std::min(y, bottomLimit) : y; };

    // The items by place, collected once: the first item of each place, as a lookup by grid finds it.
    std::map<std::pair<std::uint32_t, std::int32_t>, const ToolBarItem*> byPlace;
    for (const auto& child : Children())
        if (const auto* item = dynamic_cast<const ToolBarItem*>(child.get()); item && item->GetToolInfo())
            byPlace.emplace(std::pair(item->GetToolInfo()->GetRow(), item->GetToolInfo()->GetColumn()), item);

    // Adding up bare row heights matches the layout because plain mode has set the top margin and
    // the row gap to 0.
    float y = r.y;
    for (std::uint32_t row = 0; row < mRowCount; ++row) {
        if (y + mRowGrid > r.y + r.height)
            break;
        const float rowHeight = Row(row).height;
        const float bottom = y + rowHeight;
        if (bottom < r.y + r.height - 1)
            DrawLine(limner, pen, {r.x + inset.a, bottom}, {r.x + r.width - inset.c, bottom});

        const float top = y + (mEditing && row == 0 ? inset.b : 0);
        const std::int32_t lastColumn = Row(row).lastColumn;
        PointF previous;
        // Starts at column 0, so items in negative columns get no lines of their own.
        auto place = byPlace.lower_bound({row, 0});
        for (; place != byPlace.end() && place->first.first == row && place->first.second <= lastColumn; ++place) {
            const std::int32_t column = place->first.second;
            const ToolBarItem& item = *place->second;
            const RectF b = item.UI_GetLocalRectF(/*inParent=*/true);
            const float edgeBottom = b.y + b.height - 1;
            // An item lower than its row needs a bottom line of its own, since the row's line runs
            // further down.
            if (b.height < rowHeight && b.y + b.height < r.y + r.height - 1) {
                float startX = b.x + (mEditing && column == 0 ? inset.a : 0);
                float endX = mEditing ? std::min(b.x + b.width, r.x + r.width - inset.c) : b.x + b.width;
                DrawLine(limner, pen, {startX, edgeBottom}, {endX, edgeBottom});
            }
            if (column != 0) {
                const PointF end(b.x, limitY(edgeBottom));
                // The left line is skipped where the item before has just drawn it: with items
                // from 0 to 24 and from 24 on, both 20 high in the first row, each line ends at
                // (24, 19). With different heights both are drawn.
                if (end != previous)
                    DrawLine(limner, pen, {b.x, top}, end);
            }
            // A variable-width item in the last column is stretched towards the well's right edge,
            // so a line there would only double the border. In row 0 this holds only while no
            // space is reserved beside it.
            const bool reachesRight = column == lastColumn && item.GetToolInfo()->GetIsVariableWidth() && !mEditing &&
                                      (row != 0 || mReservedRightSpace == 0);
            if (!reachesRight && !(b.x + b.width > r.x + r.width - inset.c)) {
                const PointF end(b.x + b.width, limitY(edgeBottom));
                DrawLine(limner, pen, {b.x + b.width, top}, end);
                previous = end;
            }
        }
        y = bottom;
    }
}

} // namespace qelui::controls
