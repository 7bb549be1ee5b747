#include "frame/Controls.h"

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/controls/tree/UI_MultiColumnTreeHeaderRow.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/window/OS_Window.h>

#include <map>

namespace gallery {
namespace {

using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;

constexpr float kTreeWidth = 360, kTreeHeight = 220;
constexpr float kSmallTreeWidth = 220;
constexpr float kCustomChildHeight = 40;
constexpr float kNoteInset = 10, kNoteHeight = 20;
/// Best fit leaves the cell text's inset on both sides.
constexpr float kFitInset = 2 * 5;
/// The host's own colours of a few rows, in a light and a dark variant: each theme gets the one that sits among its
/// own colours, under the tree's disclosure triangles and grid lines.
struct RowColors {
    limner::ColorRGBA warm, cool, ink;
};
constexpr RowColors kLightRowColors{{0.98f, 0.90f, 0.75f}, {0.80f, 0.90f, 0.98f}, {0.1f, 0.1f, 0.1f}};
constexpr RowColors kDarkRowColors{{0.36f, 0.29f, 0.19f}, {0.17f, 0.25f, 0.33f}, {0.92f, 0.92f, 0.92f}};

/// A theme with dark text wants dark marks: it is a light one.
const RowColors& RowColorsOfTheTheme()
{
    return ui::GetIconType() == ui::kIconTypeDark ? kLightRowColors : kDarkRowColors;
}

/// The texts of a tree's cells, by row and column.
using CellTexts = std::map<const UI_MultiColumnTreeRow*, std::vector<UTF16String>>;

UTF16String TextOf(const CellTexts& texts, const RowPtr& row, unsigned long column)
{
    const auto found = row ? texts.find(row.get()) : texts.end();
    return found == texts.end() || column >= found->second.size() ? UTF16String() : found->second[column];
}

/// A tree whose cells draw their texts, wired to the status line.
boost::intrusive_ptr<UI_MultiColumnTree> MakeTree(Page& page, unsigned long columns, CellTexts& texts,
                                                  const UTF16String& name)
{
    const auto tree = MakeRef<UI_MultiColumnTree>(columns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    tree->SetWantsKeyboardFocus(true);
    UI_MultiColumnTree* const raw = tree.get();
    tree->SetDrawCellOfRowCallback(page.Hold<void(limner::Limner*, RowPtr, unsigned long, RectF)>(
        [raw, &texts](limner::Limner* limner, RowPtr row, unsigned long column, RectF cell) {
            // A row with a background of its own brings a text colour that reads on it, in either theme.
            limner::ColorRGBA ink;
            if (row->GetTextColor(ink))
                UI_MultiColumnTree::DrawCellString(
                    limner, cell, TextOf(texts, row, column), ink, UI_MultiColumnTree::GetCellTextFontSize(),
                    UI_MultiColumnTree::GetCellTextLeftInset(), raw->GetThemeFontName(ui::kFontUI), {},
                    limner::TextAlignment::Left, limner::TextTruncation::EndEllipsis);
            else
                UI_MultiColumnTree::DrawCellString(limner, raw->UI_GetCurrentTheme(), cell, TextOf(texts, row, column),
                                                   ui::kColorText, {});
        }));
    tree->SetCellSortDataFunction(page.Hold<UTF16String(RowPtr, unsigned long)>(
        [&texts](RowPtr row, unsigned long column) { return TextOf(texts, row, column); }));
    tree->SetRequestDataForCellOfRowCallback(page.Hold<UTF16String(RowPtr, unsigned long)>(
        [&texts](RowPtr row, unsigned long column) { return TextOf(texts, row, column); }));
    tree->SetRowsSelectionChangedCallback(page.Hold<void(const RowList&)>([&page, raw, &texts, name](const RowList&) {
        RowList selected;
        raw->GetSelectedRows(selected);
        UTF16String text = name + L": " + std::to_wstring(selected.size()) + L" selected";
        if (selected.size() == 1)
            text += L", " + TextOf(texts, selected.front(), 0);
        page.Report(text);
    }));
    tree->SetRowDoubleClickedCallback(page.Hold<void(RowPtr, const PointF&, ui::ModKeys, unsigned long)>(
        [&page, &texts, name](RowPtr row, const PointF&, ui::ModKeys, unsigned long column) {
            page.Report(name + L": double click on " + (row ? TextOf(texts, row, 0) : UTF16String(L"empty space")) +
                        L", column " + std::to_wstring(column));
        }));
    tree->SetCellSelectionChangedCallback(page.Hold<void(long, PointF*)>([&page, raw, name](long, PointF*) {
        page.Report(name + L": cell " + std::to_wstring(raw->GetSelectedCellOfSelectedRow()) + L" selected");
    }));
    UI_MultiColumnTree::RowOpenFunction opened =
        page.Hold<void(RowPtr, bool)>([&page, &texts, name](RowPtr row, bool open) {
            page.Report(name + L": " + TextOf(texts, row, 0) + (open ? L" opened" : L" closed"));
        });
    tree->SetRowOpenStateChangedCallback(opened);

    // Rows drag out of this tree, and into it from any tree of the page.
    tree->SetSupportDragOverRow(true);
    tree->SetSelectedRowsBeingDraggedCallback(page.Hold<bool(const ui::MouseEvent&)>([](const ui::MouseEvent&) {
        return false; // the tree runs the drag
    }));
    tree->SetDropSupportCallback(page.Hold<bool(UI_MultiColumnTree::DropAction, UI_MultiColumnTree::DropSupportData*)>(
        [&page, &texts, name](UI_MultiColumnTree::DropAction action, UI_MultiColumnTree::DropSupportData* data) {
            if (action == UI_MultiColumnTree::DropAction::Drop)
                page.Report(name + L": rows dropped " +
                            (data->row ? L"onto " + TextOf(texts, data->row, 0) : UTF16String(L"between rows")));
            return false; // the tree's own rules take or refuse the drop
        }));
    tree->SetColumnMovedCallback(
        page.Hold<void(unsigned long, unsigned long)>([&page, name](unsigned long from, unsigned long) {
            page.Report(name + L": column " + std::to_wstring(from) + L" moved");
        }));
    return tree;
}

/// Titles over the tree's columns; a double click on a separator fits the column to its texts.
void AddHeader(Page& page, UI_MultiColumnTree& tree, CellTexts& texts, const std::vector<UTF16String>& titles)
{
    const auto header = MakeRef<UI_MultiColumnTreeHeaderRow>(&tree);
    for (std::size_t column = 0; column < titles.size(); ++column)
        header->SetColumnName(header->GetColumnAt(static_cast<unsigned long>(column)), titles[column]);
    UI_MultiColumnTree* const raw = &tree;
    UI_MultiColumnTreeHeaderRow* const strip = header.get();
    header->SetColumnBestFitWidthCallback(
        page.Hold<float(unsigned long)>([raw, strip, &texts](unsigned long id) -> float {
            const limner::SupplierInterface* const supplier = raw->UI_GetDrawSupplier();
            const long index = strip->GetIndexOfColumn(id);
            if (!supplier || index < 0)
                return 0;
            const limner::FontP font(supplier, raw->GetThemeFontName(ui::kFontUI).c_str(), /*style=*/nullptr,
                                     UI_MultiColumnTree::GetCellTextFontSize());
            float widest = 0;
            for (const RowPtr& row : raw->GetOpenedRows())
                widest = std::max(
                    widest, font->MeasureStringWidth(TextOf(texts, row, static_cast<unsigned long>(index)).c_str()));
            return widest + kFitInset;
        }));
}

RowPtr AddRow(UI_MultiColumnTree& tree, CellTexts& texts, const RowPtr& parent, std::vector<UTF16String> cells)
{
    const RowPtr row = tree.CreateAndAppendRow(parent, /*noLayout=*/true);
    texts[row.get()] = std::move(cells);
    return row;
}

void AddProjectTree(Page& page, CellTexts& texts)
{
    page.BeginSection(L"Multi-column tree",
                      L"Click a title to sort, drag it to move its column, drag or double-click a separator. Click a "
                      L"triangle, use the keys; Tab walks the cells.");
    const auto tree = MakeTree(page, 3, texts, L"Project tree");
    tree->SetColumnWidth(0, 160);
    tree->SetColumnWidth(1, 90);
    tree->SetColumnWidth(2, 80);
    AddHeader(page, *tree, texts, {L"Name", L"Kind", L"Size"});
    tree->SetDrawGridLines(/*rows=*/true, /*columns=*/true);
    tree->SetSupportMultipleSelections(true);
    tree->SetSupportUserSelectableCells(true);
    tree->SetAllowOpeningAndClosingAllRowsAtOnceViaOptionKey(true);

    const RowPtr sources = AddRow(*tree, texts, nullptr, {L"Sources", L"Folder", L"12 items"});
    for (const wchar_t* file : {L"main.cpp", L"window.cpp", L"theme.cpp"})
        AddRow(*tree, texts, sources, {file, L"C++ source", L"4 KB"});
    const RowPtr art = AddRow(*tree, texts, sources, {L"Artwork", L"Folder", L"2 items"});
    AddRow(*tree, texts, art, {L"icon.png", L"Picture", L"9 KB"});
    const RowPtr splash = AddRow(*tree, texts, art, {L"splash.png", L"Picture", L"120 KB"});
    const RowPtr notes = AddRow(*tree, texts, nullptr, {L"Notes", L"Text", L"With a custom area"});
    const auto colorRows = [splash, notes, tree] {
        const RowColors& colors = RowColorsOfTheTheme();
        splash->SetBackgroundColor(colors.cool);
        splash->SetTextColor(colors.ink);
        notes->SetBackgroundColor(colors.warm);
        notes->SetTextColor(colors.ink);
        tree->UI_Invalidate();
    };
    colorRows();
    InstallThemeChangedFunction(page.Hold(colorRows));
    tree->SetRowHasCustomChild(notes, true, kCustomChildHeight);
    const RowPtr locked = AddRow(*tree, texts, nullptr, {L"Read me (not selectable)", L"Text", L"1 KB"});
    locked->SetUserSelectable(false);
    const RowPtr build = AddRow(*tree, texts, nullptr, {L"Build", L"Folder", L"closed"});
    AddRow(*tree, texts, build, {L"output.log", L"Log", L"33 KB"});
    for (int i = 1; i <= 8; ++i)
        AddRow(*tree, texts, nullptr, {L"Item " + std::to_wstring(i), L"Entry", std::to_wstring(i * 10) + L" KB"});
    tree->CloseRow(build);
    tree->CloseRow(art);
    tree->LayoutAfterRemoveRow();
    tree->ScrollToTop();

    // The custom area under "Notes" holds a label of the host's own while the row is in view.
    tree->SetRowVisibilityChangedCallback(page.Hold<void(RowPtr)>([notes](RowPtr row) {
        if (row != notes)
            return;
        if (const ui::UI_SubViewPtr area = row->GetCustomChild()) {
            const auto note = MakeRef<UI_StaticText>();
            note->SetLabelText(L"The host's own area below its row: it scrolls with the rows.");
            note->UI_SetLocalRectF({kNoteInset, kNoteInset, kTreeWidth - 2 * kNoteInset, kNoteHeight});
            note->UI_Show(true);
            area->ChildPushBack(note);
        }
    }));
    page.Add(L"Three columns, grid lines, custom backgrounds and a custom area", tree, kTreeWidth, kTreeHeight);
}

void AddPlainTrees(Page& page, CellTexts& texts)
{
    page.BeginSection(
        L"Dragging rows",
        L"Drag rows between rows, onto a row, or into the other tree; Shift and Ctrl extend the selection.");
    const auto left = MakeTree(page, 2, texts, L"Left tree");
    left->SetSupportMultipleSelections(true);
    left->SetColumnWidth(0, 120);
    const auto right = MakeTree(page, 2, texts, L"Right tree");
    right->SetColumnWidth(0, 120);
    right->SetDrawGridLines(/*rows=*/false, /*columns=*/false);
    AddHeader(page, *left, texts, {L"Fruit", L"Number"});
    for (int i = 1; i <= 12; ++i) {
        AddRow(*left, texts, nullptr, {L"Apple " + std::to_wstring(i), std::to_wstring(i)});
        AddRow(*right, texts, nullptr, {L"Pear " + std::to_wstring(i), std::to_wstring(100 + i)});
    }
    left->LayoutAfterRemoveRow();
    right->LayoutAfterRemoveRow();
    left->ScrollToTop();
    right->ScrollToTop();
    page.Add(L"Multiple selection, with titles", left, kSmallTreeWidth, kTreeHeight);
    page.Add(L"Single selection, no grid", right, kSmallTreeWidth, kTreeHeight);
}

void Build(Page& page)
{
    // One table of texts, as rows move between the trees.
    CellTexts& texts = page.Keep<CellTexts>();
    AddProjectTree(page, texts);
    AddPlainTrees(page, texts);
    // The window takes drops while the page shows.
    if (auto* window = dynamic_cast<ui::OS_Window*>(page.UI_GetRootNode()))
        page.Keep<datatransfer::OS_DropTarget>().RegisterWindow(window);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"tree", L"The multi-column tree", Build};

} // namespace
} // namespace gallery
