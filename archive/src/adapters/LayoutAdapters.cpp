#include "AdapterFamilies.h"
#include "AdapterSupport.h"
#include "base/ArchiveFormat.h"
#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/LayoutAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/layout/views/UI_GridView.h>
#include <qelui/layout/views/UI_LayoutView.h>

#include <qelui/core/config/ErrorManager.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace qelui::ui {

using adaptersupport::AddNames;

using namespace archivekeys;
using arrange::AlignmentHorizontal;
using arrange::AlignmentVertical;
using arrange::GroupArrangementType;

namespace {

// The grid view

constexpr std::string_view kRowCountKey = "NumberOfRows";
constexpr std::string_view kColumnCountKey = "NumberOfColumns";
constexpr std::string_view kRowHeightsKey = "RowHeights";
constexpr std::string_view kColumnWidthsKey = "ColumnWidths";
constexpr PointF kGridViewSize{278, 72};

/// The count that a section gives, or `current` when it has none; a negative one raises kArchivedCountNegativeKey.
unsigned long long ReadCount(const PropList& section, std::string_view key, unsigned long long current)
{
    std::int32_t count = 0;
    if (!section.GetValue(key, count))
        return current;
    if (count < 0)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kArchivedCountNegativeKey, 0, 0,
                                    /*showToUser=*/true, std::to_wstring(count));
    return static_cast<unsigned long long>(count);
}

/// The sizes that a section lists under `key`, without a copy, for a list of text may be long; an absent key gives an
/// empty list.
const UTF16String& FindSizes(const PropList& section, std::string_view key)
{
    static const UTF16String none;
    const UTF16String* sizes = archiveformat::FindValue<UTF16String>(section, key);
    return sizes ? *sizes : none;
}

// The layout view

constexpr std::string_view kLayoutModeKey = "layoutMode";
constexpr std::string_view kScaleChildrenKey = "scaleChildren";
constexpr std::string_view kLayoutEnabledKey = "layoutEnabled";
constexpr std::string_view kMaintainMarginsKey = "maintainMargins";
constexpr PointF kLayoutViewSize{240, 50};

// The arrangement view

constexpr std::string_view kArrangementTypeKey = "ArrangementType";
constexpr std::string_view kHasSeparatorsKey = "HasSeparators";
constexpr std::string_view kHorizontalSpacingKey = "HorizontalSpacing";
constexpr std::string_view kVerticalSpacingKey = "VerticalSpacing";
constexpr std::string_view kHorizontalAlignmentKey = "HorizontalAlignment";
constexpr std::string_view kVerticalAlignmentKey = "VerticalAlignment";

/// The names of a choice's values, in value order, made once.
const std::vector<UTF16String>& ArrangementTypeNames()
{
    static const std::vector<UTF16String> names{
        L"Row", L"Column", L"Flipping", L"HorizontalWrapping", L"VerticalWrapping", L"AutoLayout"};
    return names;
}

const std::vector<UTF16String>& HorizontalAlignmentNames()
{
    static const std::vector<UTF16String> names{L"Left", L"Center", L"Right"};
    return names;
}

const std::vector<UTF16String>& VerticalAlignmentNames()
{
    static const std::vector<UTF16String> names{L"Top", L"Center", L"Bottom"};
    return names;
}

/// Writes a value as the "selected" of a choice, with the names unless they are to be left out.
template <class Enum>
void WriteInlineChoice(PropList& section, std::string_view key, Enum value, const std::vector<UTF16String>& names,
                       bool omitItems)
{
    WriteChoiceList(section, key, static_cast<std::int32_t>(value),
                    omitItems ? std::span<const UTF16String>() : std::span<const UTF16String>(names));
}

/// The value of a choice list under `key`, unchecked: "selected" counts as 0 when the list lacks it. False without
/// the list.
template <class Enum>
bool ReadInlineChoice(const PropList& section, std::string_view key, Enum& value)
{
    const PropList* list = section.GetSubList(key);
    if (!list)
        return false;
    std::int32_t selected = 0;
    list->GetValue(kSelectedKey, selected);
    value = static_cast<Enum>(selected);
    return true;
}

} // namespace

// The grid view

UI_GridViewAdapter::UI_GridViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                       bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_GridView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_GridViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kRowCountKey, kColumnCountKey, kRowHeightsKey, kColumnWidthsKey});
}

void UI_GridViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* view = adaptersupport::NodeCast<const UI_GridView>(node.get());
    if (!view)
        return;
    const UI_Grid& grid = view->GetGrid();
    section.SetValue(kRowCountKey, boost::numeric_cast<std::int32_t>(grid.GetNumberOfRows()));
    section.SetValue(kColumnCountKey, boost::numeric_cast<std::int32_t>(grid.GetNumberOfColumns()));
    section.SetValue(kRowHeightsKey, view->GetRowHeightsAsString());
    section.SetValue(kColumnWidthsKey, view->GetColumnWidthsAsString());
}

void UI_GridViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(node.get());
    if (!view)
        return;
    UI_Grid& grid = view->GetGrid();
    const unsigned long long rows = std::max(ReadCount(section, kRowCountKey, grid.GetNumberOfRows()), 1ull);
    const unsigned long long columns = std::max(ReadCount(section, kColumnCountKey, grid.GetNumberOfColumns()), 1ull);
    // Both counts are below 2^31, so their product fits.
    adaptersupport::RequireArchivedCount(rows * columns, UI_Grid::kMaxCells);
    // The archived grid holds from now on: the frame that the node level sets next would otherwise be the view's
    // first size change, which derives the rows and columns from the size again.
    view->SetIsInitialzed(true);
    grid.SetGridSize(rows, columns);
    // A list of fewer sizes than rows or columns sets the first ones, and the numbers past the count are not read.
    view->SetRowHeightsFromString(FindSizes(section, kRowHeightsKey));
    view->SetColumnWidthsFromString(FindSizes(section, kColumnWidthsKey));
}

bool UI_GridViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_GridView>(node.get()) != nullptr;
}

bool UI_GridViewAdapter::AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(node.get());
    if (!view)
        return true;
    const limner::SupplierInterface* supplier = limner ? limner->GetSupplier() : view->UI_GetDrawSupplier();
    if (supplier)
        view->UpdateGrid(supplier);
    return true;
}

void UI_GridViewAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(parent.get());
    if (!view || !child)
        return;
    const KeepAlive alive(view);
    view->ChildPushBack(child);
    if (view->GetAddNodeToSelectedCell())
        view->AddNodeToSelectedCell(child);
    view->UpdateGrid(view->UI_GetDrawSupplier());
}

void UI_GridViewAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(parent.get());
    if (!view || !child)
        return;
    const KeepAlive alive(view);
    view->ChildRemove(child);
    view->UpdateGrid(view->UI_GetDrawSupplier());
}

UI_NodeAdapterBase::ChildIterator UI_GridViewAdapter::ChildBegin(UI_NodePtr parent) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(parent.get());
    return view ? view->ChildBegin() : ChildIterator();
}

UI_NodeAdapterBase::ChildIterator UI_GridViewAdapter::ChildEnd(UI_NodePtr parent) const
{
    auto* view = adaptersupport::NodeCast<UI_GridView>(parent.get());
    return view ? view->ChildEnd() : ChildIterator();
}

PointT<float> UI_GridViewAdapter::GetDefaultSize() const
{
    return kGridViewSize;
}

UI_NodePtr UI_GridViewAdapter::CreateNode() const
{
    return MakeRef<UI_GridView>(kGridViewSize);
}

// The layout view

UI_LayoutViewAdapter::UI_LayoutViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_LayoutView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_LayoutViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_LayoutViewAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_LayoutViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_LayoutView>(node.get());
    if (!view)
        return;
    if (std::int32_t mode = 0; ReadChoiceSelected(section, kLayoutModeKey, mode) &&
                               static_cast<std::uint32_t>(mode) <= UI_LayoutView::kVerticalMode)
        view->SetLayoutMode(static_cast<unsigned long>(mode));
    bool scaleChildren = false;
    section.GetValue(kScaleChildrenKey, scaleChildren);
    view->SetScaleChildren(scaleChildren);
    bool layoutEnabled = true;
    section.GetValue(kLayoutEnabledKey, layoutEnabled);
    view->SetLayoutEnabled(layoutEnabled);
    bool maintainMargins = true;
    section.GetValue(kMaintainMarginsKey, maintainMargins);
    view->SetMaintainMargins(maintainMargins);
}

bool UI_LayoutViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_LayoutView>(node.get()) != nullptr;
}

bool UI_LayoutViewAdapter::AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr) const
{
    // A factory may have made a root of another class for the description.
    if (auto* view = adaptersupport::NodeCast<UI_LayoutView>(node.get()))
        view->AutoLayout(limner);
    return true;
}

PointT<float> UI_LayoutViewAdapter::GetDefaultSize() const
{
    return kLayoutViewSize;
}

UI_NodePtr UI_LayoutViewAdapter::CreateNode() const
{
    return MakeRef<UI_LayoutView>();
}

// The arrangement view

UI_ArrangementViewAdapter::UI_ArrangementViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                     bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_ArrangementView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_ArrangementViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kArrangementTypeKey, kHasSeparatorsKey, kHorizontalSpacingKey, kVerticalSpacingKey,
                     kHorizontalAlignmentKey, kVerticalAlignmentKey});
}

void UI_ArrangementViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const
{
    const auto* view = adaptersupport::NodeCast<const UI_ArrangementView>(node.get());
    if (!view)
        return;
    WriteInlineChoice(section, kArrangementTypeKey, view->ArrangementType(), ArrangementTypeNames(), omitChoiceItems);
    section.SetValue(kHasSeparatorsKey, view->HasSeparators());
    section.SetValue(kHorizontalSpacingKey, view->HorizontalSpacing());
    section.SetValue(kVerticalSpacingKey, view->VerticalSpacing());
    WriteInlineChoice(section, kHorizontalAlignmentKey, view->HorizontalAlignment(), HorizontalAlignmentNames(),
                      omitChoiceItems);
    WriteInlineChoice(section, kVerticalAlignmentKey, view->VerticalAlignment(), VerticalAlignmentNames(),
                      omitChoiceItems);
}

void UI_ArrangementViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_ArrangementView>(node.get());
    if (!view)
        return;
    const KeepAlive alive(view);
    if (GroupArrangementType type{}; ReadInlineChoice(section, kArrangementTypeKey, type))
        view->SetArrangementType(type, /*parent=*/nullptr);
    bool separators = false;
    section.GetValue(kHasSeparatorsKey, separators);
    view->EnableSeparators(separators);
    float horizontalSpacing = 0;
    section.GetValue(kHorizontalSpacingKey, horizontalSpacing);
    view->SetHorizontalSpacing(horizontalSpacing);
    float verticalSpacing = 0;
    section.GetValue(kVerticalSpacingKey, verticalSpacing);
    view->SetVerticalSpacing(verticalSpacing);
    if (AlignmentHorizontal alignment{}; ReadInlineChoice(section, kHorizontalAlignmentKey, alignment))
        view->SetHorizontalAlignment(alignment);
    if (AlignmentVertical alignment{}; ReadInlineChoice(section, kVerticalAlignmentKey, alignment))
        view->SetVerticalAlignment(alignment);
    view->RelayoutChildren();
}

bool UI_ArrangementViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ArrangementView>(node.get()) != nullptr;
}

void UI_ArrangementViewAdapter::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    if (parent && child)
        parent->ChildPushBack(std::move(child));
}

void UI_ArrangementViewAdapter::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    if (parent && child)
        parent->ChildRemove(std::move(child));
}

void UI_ArrangementViewAdapter::Finalize(UI_NodePtr node) const
{
    if (auto* view = adaptersupport::NodeCast<UI_ArrangementView>(node.get()))
        view->arrange::DynamicGroup::EnableArrangement(true);
}

void UI_ArrangementViewAdapter::ChildPlacementChanged(UI_NodePtr parent, UI_NodePtr) const
{
    if (auto* view = adaptersupport::NodeCast<UI_ArrangementView>(parent.get()))
        view->RelayoutChildren();
}

UI_NodePtr UI_ArrangementViewAdapter::CreateNode() const
{
    const auto view = MakeRef<UI_ArrangementView>();
    view->arrange::DynamicGroup::EnableArrangement(false);
    return view;
}

// The library's objects

namespace {

const UI_GridViewAdapter* GetGridViewAdapter()
{
    static const UI_GridViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/false,
                                            /*canHaveChildren=*/true);
    return &adapter;
}

} // namespace

const UI_LayoutViewAdapter* GetUI_LayoutViewAdapter()
{
    static const UI_LayoutViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/true);
    return &adapter;
}

const UI_ArrangementViewAdapter* GetUI_ArrangementViewAdapter()
{
    static const UI_ArrangementViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                                   /*canHaveChildren=*/true);
    return &adapter;
}

void RegisterLayoutAdapters()
{
    GetGridViewAdapter();
    GetUI_LayoutViewAdapter();
    GetUI_ArrangementViewAdapter();
}

} // namespace qelui::ui
