#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/layout/views/UI_GridView.h>

namespace gallery {
namespace {

constexpr float kMargin = 10;
constexpr float kLabelHeight = 16;
constexpr float kButtonHeight = 22;
constexpr float kWideNodeWidth = 150;
constexpr float kTallNodeHeight = 50;

/// A list of lengths as the grid stores it, "32,32,", read as a list: "32, 32".
UTF16String AsList(const UTF16String& lengths)
{
    UTF16String list;
    for (const wchar_t character : lengths)
        list += character == L',' ? UTF16String(L", ") : UTF16String(1, character);
    while (list.ends_with(L" ") || list.ends_with(L","))
        list.pop_back();
    return list;
}

UTF16String DescribeGrid(const UI_GridView& view)
{
    return L"Rows " + AsList(view.GetRowHeightsAsString()) + L"; columns " + AsList(view.GetColumnWidthsAsString());
}

/// A grid view that selects the cell under a click, in edit mode.
class EditableGrid : public UI_GridView {
public:
    EditableGrid(Page& page, const PointF& size) : UI_GridView(size), mPage(page) {}

    bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event) override
    {
        if (target != this || !event.IsPress(MouseButton::Left))
            return false;
        const PointF area = GetGridRectF().Origin();
        GetGrid().SelectCell(event.GetPosition() - area);
        const int row = GetRowGuideForPosition(event.GetPosition());
        const int column = GetColumnGuideForPosition(event.GetPosition());
        mPage.Report(GetGrid().GetSelectedCell() ? L"Cell selected" : L"No cell there");
        if (row >= 0 || column >= 0)
            mPage.Report(L"On the line of row " + ToText(row) + L", column " + ToText(column));
        UI_Invalidate();
        return true;
    }

private:
    Page& mPage;
};

void AddGrid(Page& page)
{
    page.BeginSection(L"Grid view",
                      L"Edit mode: resize the window for rows and columns, click a cell, then add a node to it.");
    const auto view = MakeRef<EditableGrid>(page, PointF(Page::kWidth - 2 * kMargin, 200));
    view->SetEditMode(true);
    view->SetAddNodeToSelectedCellState(true);

    const auto update = [view = UI_GridViewPtr(view), &page] {
        view->UpdateGrid(view->UI_GetDrawSupplier());
        view->UI_Invalidate();
        page.Report(DescribeGrid(*view));
    };
    auto& count = page.Keep<int>(0);
    const auto add = [view = UI_GridViewPtr(view), update, &page](const UI_SubViewPtr& node) {
        if (!view->GetGrid().GetSelectedCell()) {
            page.Report(L"Select a cell first");
            return;
        }
        view->AddNodeToSelectedCell(node);
        view->ChildPushBack(node);
        node->UI_Show(true);
        update();
    };
    page.AddAction(L"Add a label", [add, &count] {
        const auto label = MakeRef<UI_StaticText>();
        label->SetValue(L"Label " + ToText(++count));
        label->UI_SetLocalRectF({0, 0, 40, kLabelHeight});
        add(label);
    });
    page.AddAction(L"Add a wide button", [add, &page, &count] {
        const UTF16String text = L"Button " + ToText(++count);
        const auto button = Watch(page, MakeRef<UI_TextButton>(), text);
        button->SetText(text);
        button->UI_SetLocalRectF({0, 0, kWideNodeWidth, kButtonHeight});
        add(button);
    });
    page.AddAction(L"Add a tall panel", [add] {
        const auto panel = MakePanel();
        panel->UI_SetLocalRectF({0, 0, 60, kTallNodeHeight});
        add(panel);
    });
    page.AddAction(L"Cell borders", [view = UI_GridViewPtr(view), &page] {
        UI_GridView::SetDrawCellBordersState(!UI_GridView::CanDrawCellBorders());
        view->UI_Invalidate();
        page.Report(UI_GridView::CanDrawCellBorders() ? L"Cell borders on" : L"Cell borders off");
    });
    page.AddAction(L"Edit mode", [view = UI_GridViewPtr(view), &page] {
        view->SetEditMode(!view->IsEditMode());
        page.Report(view->IsEditMode() ? L"Edit mode: the grid follows the frame" : L"The grid keeps its lines");
    });

    UI_GridView::SetDrawCellBordersState(true);
    const auto panel = page.AddFilling(MakePanel());
    view->UI_SetLayoutBinding(kBindStretch);
    Place(*panel, UI_SubViewPtr(view), panel->UI_GetLocalRectF().Deflated(kMargin));
    panel->UI_SetLayoutsChildren(true);

    // A few nodes to start with, each in the cell that holds its origin.
    const RectF area = view->GetGridRectF();
    const auto startWith = [&](const UI_SubViewPtr& node, unsigned long long row, unsigned long long column,
                               const PointF& size) {
        const PointF origin = area.Origin() + PointF(UI_Grid::kNewColumnWidth * static_cast<float>(column),
                                                     UI_Grid::kNewRowHeight * static_cast<float>(row));
        Place(*view, node, {origin + PointF(UI_GridView::kNodeInset, UI_GridView::kNodeInset), size});
    };
    const auto title = MakeRef<UI_StaticText>();
    title->SetValue(L"Name");
    startWith(title, 0, 0, {40, kLabelHeight});
    const auto wide = Watch(page, MakeRef<UI_TextButton>(), L"Wider than its cell");
    wide->SetText(L"Wider than its cell");
    startWith(wide, 1, 1, {kWideNodeWidth, kButtonHeight});
    update();
}

void Build(Page& page)
{
    AddGrid(page);
}

const PageEntry kEntry{PageEntry::Group::Layout, L"grid", L"A grid view whose rows and columns fit their nodes", Build};

} // namespace
} // namespace gallery
