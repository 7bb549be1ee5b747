// The console's second view: the core's debug keys or trace categories in a two-column tree whose values the user
// edits. Rows carry only their key; the cell controls are made when a row comes into view.

#include "console/ConsoleOutput.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/debug/DebugDatabase.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/core/text/Strings.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>

#include <algorithm>

namespace qelui::sharedui {

using namespace controls;

namespace {

constexpr unsigned long kKeyColumn = 0;
constexpr unsigned long kValueColumn = 1;
constexpr unsigned long kColumnCount = 2;
constexpr float kRowHeight = 18.0f;
constexpr float kValueColumnWidth = 500.0f;
constexpr float kMinKeyColumnWidth = 70.0f;
constexpr float kKeyColumnPadding = 20.0f;
/// The debug entries' fields leave Tab to the nodes around them.
constexpr EditTextFlags kEntryFieldFlags = kEditTabPassesOn;

/// Case-insensitive byte order: each byte lowered as the "C" locale does, unsigned, so bytes of UTF-8 sequences
/// (above 127) keep their place; at the first difference the smaller sorts first, a prefix before the longer key.
bool KeyLess(const StdString& a, const StdString& b)
{
    const auto lower = [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 'A' && value <= 'Z' ? static_cast<unsigned char>(value - 'A' + 'a') : value;
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

void SetDebugEntryFromEdit(const StdString& key, const UI_TextEdit& field)
{
    qelcore::debug::DebugDatabase::Instance().SetEntry(key, qelcore::utility::UTF16to8(field.GetValue()));
}

void SetTraceVolumeFromEdit(const StdString& key, const UI_NumberEdit& field)
{
    qelcore::debug::SetTraceVolume(key, field.GetIntValue());
}

/// Puts `control` in the cell, over all of it, in place of what the cell held.
void FillCell(ui::UI_SubView& cell, const ui::UI_NodePtr& control)
{
    cell.DeleteChildren();
    control->UI_SetLocalRectF(cell.UI_GetLocalRectF());
    control->UI_Show(true);
    cell.ChildPushBack(control);
    cell.UI_Show(true);
}

} // namespace

void ConsoleView::CreateKeyTree()
{
    mKeyTree = MakeRef<UI_MultiColumnTree>(kColumnCount, kRowHeight);
    mKeyTree->Init(UI_ScrollView::kNoHorizontalScrollBar);
    mKeyTree->SetSupportUserSelectableRows(false);
    mKeyTree->SetDrawGridLines(/*rows=*/true, /*columns=*/false);
    mKeyTree->SetIndicateFocus(false);
    mKeyTree->SetColumnWidth(kValueColumn, kValueColumnWidth);
    RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    frame.x = frame.y = 0;
    mKeyTree->UI_SetLocalRectF(frame);
    mKeyTree->SetRowVisibilityChangedCallback(
        MakeSharedFunction<void(RowPtr)>([this](RowPtr row) { OnTreeViewRowVisibilityChanged(row); }));
    ChildPushBack(mKeyTree);
}

void ConsoleView::RebuildTreeView()
{
    mKeyTree->RemoveAllRows(/*silent=*/false);
    mRowKeys.clear();
    mKeyColumnWidth = kKeyColumnUnmeasured;

    std::vector<StdString> listed;
    if (mViewState == kDebugKeys)
        qelcore::debug::DebugDatabase::Instance().GetDebugKeys(listed);
    else
        qelcore::debug::GetTraceCategories(listed);
    std::vector<StdString> keys;
    keys.reserve(listed.size());
    std::copy_if(std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()),
                 std::back_inserter(keys), [](const StdString& key) { return !key.empty(); });
    std::sort(keys.begin(), keys.end(), KeyLess);

    std::uint64_t remaining = keys.size();
    for (const StdString& key : keys)
        AppendTreeViewKey(key, remaining);

    mKeyTree->ScrollToTop();
    UI_SizeChanged(UI_GetLocalRectF());
}

void ConsoleView::AppendTreeViewKey(const StdString& key, std::uint64_t& remaining)
{
    const bool isLast = remaining == 1;
    --remaining;
    // Every row but the last defers the layout, so the tree lays out once.
    if (RowPtr row = mKeyTree->CreateAndAppendRow(nullptr, /*noLayout=*/!isLast))
        mRowKeys.emplace(std::move(row), key);
}

void ConsoleView::OnTreeViewRowVisibilityChanged(const RowPtr& row)
{
    const auto entry = mRowKeys.find(row);
    if (entry == mRowKeys.end())
        return;
    const ui::UI_SubViewPtr keyCell = row->GetCellView(kKeyColumn);
    const ui::UI_SubViewPtr valueCell = row->GetCellView(kValueColumn);
    if (!keyCell || !valueCell)
        return;
    const StdString& key = entry->second;

    const auto label = MakeRef<UI_StaticText>();
    label->SetValue(qelcore::utility::UTF8to16(key));
    FillCell(*keyCell, label);

    if (mViewState == kDebugKeys) {
        const auto field = MakeRef<UI_TextEdit>(kEntryFieldFlags);
        field->SetValue(qelcore::utility::UTF8to16(qelcore::debug::DebugDatabase::Instance().GetEntry(key)));
        UI_TextEdit* editor = field.get();
        field->NotifyWhenChanged(MakeSharedFunction<void(ui::UI_NodeMessage*)>(
            [key, editor](ui::UI_NodeMessage*) { SetDebugEntryFromEdit(key, *editor); }));
        FillCell(*valueCell, field);
    } else {
        const auto field = MakeRef<UI_NumberEdit>();
        field->SetMinMaxValue(qelcore::debug::kMinTraceVolume, qelcore::debug::kMaxTraceVolume,
                              qelcore::debug::GetTraceVolume(key));
        field->SetDecimalPlaces(0);
        UI_NumberEdit* editor = field.get();
        field->NotifyWhenChanged(MakeSharedFunction<void(ui::UI_NodeMessage*)>(
            [key, editor](ui::UI_NodeMessage*) { SetTraceVolumeFromEdit(key, *editor); }));
        FillCell(*valueCell, field);
    }
}

void ConsoleView::UI_Draw(limner::Limner* limner) const
{
    // The key column fits the widest debug-database key, measured once after each rebuild, whatever the view.
    if (mKeyColumnWidth == kKeyColumnUnmeasured && limner) {
        std::vector<StdString> keys;
        qelcore::debug::DebugDatabase::Instance().GetDebugKeys(keys);
        const limner::FontP font(limner->GetSupplier(), GetThemeFontName(ui::kFontUI).c_str(), /*style=*/nullptr,
                                 GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
        float width = kMinKeyColumnWidth;
        for (const StdString& key : keys)
            width = std::max(width, font->MeasureStringWidth(qelcore::utility::UTF8to16(key).c_str()));
        mKeyColumnWidth = width + kKeyColumnPadding;
        mKeyTree->SetColumnWidth(kKeyColumn, mKeyColumnWidth);
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::sharedui
