#include "frame/Controls.h"

#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/controls/lists/UI_ListBox.h>

#include <initializer_list>
#include <string>

namespace gallery {
namespace {

constexpr float kListWidth = 170, kListHeight = 180;
constexpr float kRowListWidth = 360, kRowListHeight = 90, kHorizontalListHeight = 40;
constexpr float kRowHeight = 18;
constexpr RectF kTileFrame{0, 0, 80, 24};
constexpr int kCellSize = 48;
constexpr int kGridItems = 30;
constexpr float kGridHeight = 160;
constexpr float kCellInset = 3;

UTF16String DescribeSelection(const UI_ListBox& list)
{
    if (list.GetSelectedItems().empty())
        return L"nothing selected";
    UTF16String text = L"selected";
    for (const std::size_t index : list.GetSelectedItems()) {
        const UI_ListBoxItemPtr item = list.GetItem(index);
        const auto label = item ? item->GetItemLabel() : nullptr;
        text += L" " + (label ? label->GetValue() : std::to_wstring(index));
    }
    return text;
}

/// A list after Init, filled with the texts (an empty one is a divider) and wired to the status line.
UI_ListBoxPtr MakeList(Page& page, const UTF16String& name, std::initializer_list<const wchar_t*> texts,
                       bool horizontal = false, bool checkbox = false, bool hover = false, bool wrap = false)
{
    const auto list = MakeRef<UI_ListBox>(horizontal, checkbox, hover, wrap);
    list->Init();
    list->SetRowHeight(kRowHeight);
    for (const wchar_t* text : texts)
        list->AppendItem(UTF16String(text));
    // The callbacks hold the list; the page empties them when it closes.
    list->SetItemSelectedCallback(page.Hold<void(UI_ListBox::ModKeys)>(
        [&page, name, list](UI_ListBox::ModKeys) { page.Report(name + L": " + DescribeSelection(*list)); }));
    if (hover) {
        list->SetItemHighlightedCallback(page.Hold<void()>([&page, name, list] {
            for (std::size_t i = 0; i < list->CountItems(); ++i) {
                if (list->GetItem(i)->IsHighlighted()) {
                    page.Report(name + L": lit " + list->GetItem(i)->GetItemLabel()->GetValue());
                    return;
                }
            }
        }));
    }
    if (checkbox) {
        for (std::size_t i = 0; i < list->CountItems(); ++i) {
            const UI_ListBoxItemPtr item = list->GetItem(i);
            const auto label = item->GetItemLabel();
            if (!label)
                continue;
            item->SetRequestCheckboxNotify(
                page.Hold<void(CheckboxValue)>([&page, name, text = label->GetValue()](CheckboxValue value) {
                    page.Report(name + L": " + text + (value == CheckboxValue::Checked ? L" checked" : L" unchecked"));
                }));
        }
    }
    return list;
}

void AddVerticalLists(Page& page)
{
    page.BeginSection(L"Lists", L"Click, use the arrows, Home and End, or type a letter. Shift and Control extend the "
                                L"selection where several may be chosen.");
    const auto fruit = MakeList(page, L"List with dividers",
                                {L"Apple", L"Apricot", L"Banana", L"", L"Cherry", L"Grape", L"", L"Lemon", L"Lime",
                                 L"Mango", L"Orange", L"Peach", L"Pear", L"Plum"});
    fruit->SelectItem(2, /*exclusive=*/true, /*select=*/true);
    page.Add(L"Dividers", fruit, kListWidth, kListHeight);

    const auto tasks =
        MakeList(page, L"List with checkboxes",
                 {L"Write the text", L"Draw the pictures", L"Check the proofs", L"Print", L"Bind", L"Send out"}, false,
                 /*checkbox=*/true);
    tasks->SetCheckboxState(0, CheckboxValue::Checked);
    tasks->SetCheckboxState(1, CheckboxValue::Checked);
    for (std::size_t i = 2; i < tasks->CountItems(); ++i)
        tasks->SetCheckboxState(i, CheckboxValue::Unchecked);
    page.Add(L"Checkboxes (Space toggles)", tasks, kListWidth, kListHeight);

    const auto colours =
        MakeList(page, L"List with hover", {L"Red", L"Orange", L"Yellow", L"Green", L"Blue", L"Indigo", L"Violet"},
                 false, false, /*hover=*/true);
    colours->SetSupportMultipleSelections(true);
    colours->SetSupportNoneSelected(true);
    colours->SetSupportDeselectAllOnEmptyListClick(true);
    page.Add(L"Hover, several, none", colours, kListWidth, kListHeight);

    const auto disabled = MakeList(page, L"Disabled list", {L"One", L"Two", L"Three"});
    disabled->SelectItem(1, true, true);
    disabled->UI_SetEnabled(false);
    page.Add(L"Disabled", disabled, kListWidth, kListHeight);
}

void AddWrappingList(Page& page)
{
    page.BeginSection(L"Wrapping list", L"The tiles flow into rows and flow again when the window is resized.");
    const auto tiles = MakeList(page, L"Wrapping list", {}, /*horizontal=*/true, false, /*hover=*/true, /*wrap=*/true);
    for (const wchar_t* text :
         {L"North", L"South", L"East", L"West", L"Up", L"Down", L"Left", L"Right", L"In", L"Out", L"Near", L"Far"}) {
        const auto item = MakeRef<UI_ListBoxItem>();
        item->UI_SetLocalRectF(kTileFrame);
        item->Init(text);
        tiles->AppendItem(item);
    }
    page.AddWide(L"Horizontal, wrapping, with hover", tiles, kRowListHeight);
    const auto row = MakeList(page, L"Horizontal list",
                              {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday", L"Sunday"},
                              /*horizontal=*/true);
    row->SelectItem(0, /*exclusive=*/true, /*select=*/true);
    page.Add(L"Horizontal", row, kRowListWidth, kHorizontalListHeight);
}

/// Numbered cells that the user reorders by dragging; the numbers are the items.
class NumberGrid : public UI_GridControl {
public:
    explicit NumberGrid(Page& page) : UI_GridControl(kCellSize, kCellSize, /*reorder=*/true), mPage(page)
    {
        for (int i = 0; i < kGridItems; ++i)
            mNumbers.push_back(i + 1);
        for (int& number : mNumbers)
            AddItem(&number);
        // The faces and the page's background of one colour between them move with the cells.
        GetScrollView()->SetContentOpaque(true);
    }

    void DrawCell(Limner* limner, const RectF& cell, int index) override
    {
        const RectF face = cell.Deflated(kCellInset);
        const auto* const number = static_cast<const int*>(GetCellData(index));
        // The pressed number keeps its colour wherever the user drags it.
        const bool pressed = number && number == mPressed;
        limner->GetSurface()->PaintRect(pressed ? kAccent : Shade(*this, kHoverShade), face);
        PaintText(*this, limner, std::to_wstring(*number), face, pressed ? TextStyle::OnAccent : TextStyle::Body,
                  TextAlignment::Center);
    }

private:
    void OnLButtonDown(int index, const PointF&) override
    {
        mPressed = index > 0 ? static_cast<const int*>(GetCellData(index)) : nullptr;
        GetInnerView()->UI_Invalidate();
        if (mPressed)
            mPage.Report(L"Grid: pressed " + std::to_wstring(*mPressed));
    }
    void OnRButtonDown(int index, const PointF&) override
    {
        mPage.Report(L"Grid: right press on cell " + std::to_wstring(index));
    }
    void GridOrderChanged() override
    {
        UTF16String order;
        for (int i = 1; i <= GetNumItems(); ++i)
            order += (i > 1 ? L" " : L"") + std::to_wstring(*static_cast<const int*>(GetCellData(i)));
        mPage.Report(L"Grid: order changed to " + order);
    }

    Page& mPage;
    std::vector<int> mNumbers;
    const int* mPressed = nullptr;
};

void AddGrid(Page& page)
{
    page.BeginSection(L"Grid", L"Drag a cell to another place; Escape puts it back. Resize the window to re-flow.");
    page.AddWide(L"Grid control with reordering", MakeRef<NumberGrid>(page), kGridHeight);
}

void Build(Page& page)
{
    AddVerticalLists(page);
    AddWrappingList(page);
    AddGrid(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"lists",
                       L"List boxes with dividers, checkboxes and hover, and "
                       L"wrapping lists",
                       Build};

} // namespace
} // namespace gallery
