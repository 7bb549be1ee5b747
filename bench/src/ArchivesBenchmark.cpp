#include "Benchmark.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/layout/views/UI_GridView.h>
#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/UITest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qelui::bench {
namespace {

using namespace ui;
using controls::UI_ControlView;

// The view of the first two figures: a column of text buttons beside a column of static texts, each with a label, a
// tool tip and a frame.
constexpr int kRowsOfView = 100;
constexpr float kRowHeight = 22;
constexpr float kButtonWidth = 90;
constexpr float kLabelLeft = 100;
constexpr float kLabelWidth = 160;
constexpr long kToolTipWidth = 400;

// The two trees of the growth figures: static texts in sub-views, every node with an id.
constexpr int kSmallViews = 10;
constexpr int kLargeViews = 100;
constexpr int kNodesPerView = 100;

constexpr int kProbeCalls = 1000;

/// The setters that the adapters' control, sub-view and node levels call, in their order, with what the archive holds.
void SetUpControl(UI_ControlView& control, const RectF& frame, const UTF16String& toolTip, const StdString& id)
{
    control.SetDisabled(false);
    control.SetDownState(false);
    control.SetWantsKeyboardFocus(control.GetWantsKeyboardFocus());
    control.SetSuppressFocusDrawing(control.GetSuppressFocusDrawing());
    control.UI_SetLayoutsChildren(control.UI_GetLayoutsChildren());
    control.UI_SetLayoutBinding(control.UI_GetLayoutBinding());
    control.UI_SetSubViewLayoutFlags(control.UI_GetSubViewLayoutFlags());
    control.UI_SetToolTip(toolTip, kToolTipWidth);
    control.UI_SetLocalRectF(frame);
    control.UI_Show(true);
    control.UI_SetNodeID(id);
}

/// A text button, with the setters of its text-button and button levels first, as the archive lists them.
controls::UI_TextButtonPtr MakeButton(const UTF16String& label, const RectF& frame, const UTF16String& toolTip,
                                      const StdString& id)
{
    const auto button = MakeRef<controls::UI_TextButton>();
    button->SetText(label);
    button->SetTextIndent(button->GetTextIndent());
    button->SetTextAlignment(button->GetTextAlignment());
    button->SetSpringLoaded(button->IsSpringLoaded());
    button->SetDefaultAppearance(button->GetDefaultAppearance());
    button->SetStrokeSizes(button->GetStrokeSizes());
    button->SetChangeFocusOnClick(button->GetChangeFocusOnClick());
    button->SetCornerRadius(button->GetCornerRadius());
    button->SetDownOffset(button->GetDownOffset());
    button->SetContentOffset(button->GetContentOffset());
    button->SetNotificationOnMouseDown(button->GetNotificationOnMouseDown());
    SetUpControl(*button, frame, toolTip, id);
    return button;
}

/// A static text, with the setters of its own level first.
controls::UI_StaticTextPtr MakeLabel(const UTF16String& text, const RectF& frame, const UTF16String& toolTip,
                                     const StdString& id)
{
    const auto label = MakeRef<controls::UI_StaticText>();
    label->SetValue(text);
    label->SetCustomFontSize(label->GetFontSize());
    label->SetIsMultiline(label->GetIsMultiline());
    label->SetAlignment(label->GetAlignment());
    label->SetTextTruncation(label->GetTextTruncation());
    SetUpControl(*label, frame, toolTip, id);
    return label;
}

/// The rows of the view, each a button and its label.
UI_SubViewPtr MakeViewInCode(limner::Limner* limner)
{
    const auto root = MakeRef<UI_SubView>();
    root->UI_SetSubViewLayoutFlags(kAutoLayoutEnabled);
    for (int row = 0; row < kRowsOfView; ++row) {
        const float top = static_cast<float>(row) * kRowHeight;
        const std::wstring number = std::to_wstring(row);
        root->ChildPushBack(MakeButton(L"Apply " + number, {0, top, kButtonWidth, kRowHeight},
                                       L"Applies the setting of row " + number, "button" + std::to_string(row)));
        root->ChildPushBack(MakeLabel(L"Setting " + number, {kLabelLeft, top, kLabelWidth, kRowHeight},
                                      L"What row " + number + L" sets", "label" + std::to_string(row)));
    }
    // As a builder does, the view takes its own frame once its children are in place.
    root->UI_SetLocalRectF({0, 0, kLabelLeft + kLabelWidth, kRowsOfView * kRowHeight});
    root->UI_Show(true);
    AutoLayoutSubView(root, limner);
    return root;
}

/// The XML of a tree, each node described by the adapter that makes its class.
StdString WriteTree(const UI_NodePtr& root)
{
    std::vector<UI_NodeTagPtr> tags;
    const auto tag = [&](const UI_NodePtr& node, auto& self) -> void {
        tags.push_back(MakeRef<UI_NodeTag>(node, UI_NodeAdapterBase::GetAdapterForNodeType(node.get()), UTF16String()));
        for (const UI_NodePtr& child : node->Children())
            self(child, self);
    };
    tag(root, tag);
    const auto archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(tags.front());
    return archive->GetAsXML();
}

/// A dialog template of a button and a static text for each row, in memory, as a resource would hold it.
std::vector<WORD> MakeDialogTemplate()
{
    constexpr WORD kButtonClass = 0x0080;
    constexpr WORD kStaticClass = 0x0082;
    constexpr WORD kClassIsOrdinal = 0xFFFF;
    std::vector<WORD> words;
    const auto append = [&](const void* data, std::size_t bytes) {
        const std::size_t at = words.size();
        words.resize(at + (bytes + 1) / 2);
        std::memcpy(words.data() + at, data, bytes);
    };
    const auto appendText = [&](const std::wstring& text) {
        append(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    };
    const auto alignToDword = [&] {
        if (words.size() % 2)
            words.push_back(0);
    };

    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.cdit = 2 * kRowsOfView;
    dialog.cx = 200;
    dialog.cy = static_cast<short>(kRowsOfView * 12);
    append(&dialog, sizeof dialog);
    words.push_back(0); // no menu
    words.push_back(0); // the standard class
    appendText(L"Settings");
    words.push_back(8); // the font's size in points, and its name
    appendText(L"Tahoma");
    for (int row = 0; row < kRowsOfView; ++row) {
        for (const WORD windowClass : {kButtonClass, kStaticClass}) {
            alignToDword();
            DLGITEMTEMPLATE item{};
            item.style = WS_CHILD | WS_VISIBLE | (windowClass == kButtonClass ? BS_PUSHBUTTON : SS_LEFT);
            item.x = windowClass == kButtonClass ? 4 : 60;
            item.y = static_cast<short>(row * 12);
            item.cx = windowClass == kButtonClass ? 50 : 100;
            item.cy = 11;
            item.id = static_cast<WORD>(2 * row + (windowClass == kStaticClass));
            append(&item, sizeof item);
            words.push_back(kClassIsOrdinal);
            words.push_back(windowClass);
            appendText(windowClass == kButtonClass ? L"Apply" : L"Setting " + std::to_wstring(row));
            words.push_back(0); // no creation data
        }
    }
    return words;
}

INT_PTR CALLBACK IgnoreDialogMessages(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

/// A drawing context for measuring, as the builder makes one.
struct Measuring {
    const limner::SupplierInterface* supplier = testing::GetNodeManager().GetOSDrawSupplier();
    limner::SurfaceP surface{supplier, 1, 1, /*forScreen=*/true};
    limner::Limner limner{supplier, surface.Get()};
};

double BuildVersusTemplate()
{
    const auto& manager = testing::GetNodeManager();
    Measuring measuring;
    const UI_NodeBuilderPtr builder = MakeRef<UI_NodeBuilder>(WriteTree(MakeViewInCode(&measuring.limner)));
    const std::vector<WORD> dialog = MakeDialogTemplate();
    return TimeRatio(
        [&] {
            UI_NodeIDMap ids;
            Consume(builder->Build(manager.GetOSDrawSupplier(), ids));
        },
        [&] {
            const HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                           reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr,
                                                           IgnoreDialogMessages, 0);
            DestroyWindow(window);
        });
}

double BuildVersusCode()
{
    const auto& manager = testing::GetNodeManager();
    Measuring measuring;
    limner::Limner& limner = measuring.limner;
    const UI_NodeBuilderPtr builder = MakeRef<UI_NodeBuilder>(WriteTree(MakeViewInCode(&limner)));
    return TimeRatio(
        [&] {
            UI_NodeIDMap ids;
            Consume(builder->Build(manager.GetOSDrawSupplier(), ids));
        },
        [&] {
            // The code keeps its nodes by id as well, as a dialog that finds its controls would.
            UI_NodeIDMap ids;
            const UI_SubViewPtr view = MakeViewInCode(&limner);
            for (const UI_NodePtr& child : view->Children())
                ids[child->UI_GetNodeID()] = child.get();
            Consume(view);
        });
}

/// Sub-views of static texts, every node with an id.
UI_SubViewPtr MakeNestedTree(int views)
{
    const auto root = MakeRef<UI_SubView>();
    root->UI_SetNodeID("root");
    for (int view = 0; view < views; ++view) {
        const auto group = MakeRef<UI_SubView>();
        group->UI_SetNodeID("group" + std::to_string(view));
        root->ChildPushBack(group);
        for (int node = 0; node < kNodesPerView; ++node) {
            group->ChildPushBack(MakeLabel(L"Text " + std::to_wstring(node),
                                           {0, static_cast<float>(node) * kRowHeight, kLabelWidth, kRowHeight}, {},
                                           "node" + std::to_string(view) + "." + std::to_string(node)));
        }
    }
    return root;
}

double BuildGrowth()
{
    // Describing the trees probes the adapters, whose controls need the node manager.
    testing::GetNodeManager();
    const UI_NodeBuilderPtr large = MakeRef<UI_NodeBuilder>(WriteTree(MakeNestedTree(kLargeViews)));
    const UI_NodeBuilderPtr small = MakeRef<UI_NodeBuilder>(WriteTree(MakeNestedTree(kSmallViews)));
    const auto build = [](const UI_NodeBuilderPtr& builder) {
        return [builder] {
            UI_NodeIDMap ids;
            Consume(builder->Build(nullptr, ids));
        };
    };
    return TimeRatio(build(large), build(small), /*rounds=*/7);
}

double WriteGrowth()
{
    testing::GetNodeManager();
    // Trees built on kept archives, so that every node has its entry.
    const auto keep = [](int views) {
        const auto archive = MakeRef<UI_NodeArchive>();
        UI_NodeIDMap ids;
        archive->BuildFromXML(WriteTree(MakeNestedTree(views)), ids);
        return archive;
    };
    const UI_NodeArchivePtr large = keep(kLargeViews), small = keep(kSmallViews);
    const auto write = [](const UI_NodeArchivePtr& kept) {
        return [kept] {
            const auto archive = MakeRef<UI_NodeArchive>();
            archive->BuildFromRootNode(*kept->NodeBegin());
            Consume(archive->GetAsXML());
        };
    };
    return TimeRatio(write(large), write(small), /*rounds=*/7);
}

double NodesMadeByTypeProbes()
{
    testing::GetNodeManager();
    const std::vector<UI_NodePtr> nodes{MakeRef<controls::UI_TextEdit>(), MakeRef<controls::UI_Checkbox>(),
                                        MakeRef<controls::UI_Slider>(controls::SliderDirection::X_POINTER_UP, true),
                                        MakeRef<controls::UI_ScrollBar>(controls::UI_ScrollBar::kHorizontal)};
    for (const UI_NodePtr& node : nodes)
        Consume(UI_NodeAdapterBase::GetAdapterForNodeType(node.get()));
    const std::size_t before = UI_Node::GetMadeNodeCount();
    for (int call = 0; call < kProbeCalls; ++call)
        Consume(UI_NodeAdapterBase::GetAdapterForNodeType(nodes[call % nodes.size()].get()));
    return static_cast<double>(UI_Node::GetMadeNodeCount() - before);
}

/// The archive of a grid view of that many rows and columns, as a host ships it: every row and column with a size of
/// its own. Its text is made from that of a small grid, so that no grid of that size was ever in the process.
StdString WriteGrid(int rows, int columns)
{
    const auto small = MakeRef<UI_GridView>(PointF(278, 72));
    small->SetIsInitialzed(true);
    small->UI_SetLocalRectF({0, 0, 278, 72});
    small->SetGridSize(1, 1);
    const auto archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(
        MakeRef<UI_NodeTag>(small, UI_NodeAdapterBase::GetAdapterForName(L"qelui::ui::UI_GridView"), UTF16String()));
    StdString xml = archive->GetAsXML();
    const auto replaceValue = [&xml](std::string_view key, std::string_view open, const StdString& value) {
        const std::size_t at = xml.find(open, xml.find("<key>" + StdString(key) + "</key>")) + open.size();
        xml.replace(at, xml.find('<', at) - at, value);
    };
    const auto sizes = [](int count, int smallest, int kinds) {
        StdString text;
        for (int i = 0; i < count; ++i)
            text += (i == 0 ? "" : ",") + std::to_string(smallest + i % kinds);
        return text;
    };
    constexpr std::string_view kCount = "<int type='signed' size='32'>", kText = "<ustring>";
    replaceValue("NumberOfRows", kCount, std::to_string(rows));
    replaceValue("NumberOfColumns", kCount, std::to_string(columns));
    replaceValue("RowHeights", kText, sizes(rows, 18, 13));
    replaceValue("ColumnWidths", kText, sizes(columns, 60, 41));
    return xml;
}

/// The working set that a grid view built from its archive adds, a cell: the cells, the sizes and what the build's
/// temporaries leave behind in the heaps.
double GridBytesPerCell(int rows, int columns)
{
    const auto& manager = testing::GetNodeManager();
    // A first build pays for what any build makes once.
    {
        UI_NodeIDMap ids;
        Consume(MakeRef<UI_NodeBuilder>(WriteGrid(2, 2))->Build(manager.GetOSDrawSupplier(), ids));
    }
    const StdString xml = WriteGrid(rows, columns);
    const std::size_t before = WorkingSetBytes();
    UI_NodeIDMap ids;
    const UI_NodePtr built = MakeRef<UI_NodeBuilder>(xml)->Build(manager.GetOSDrawSupplier(), ids);
    const std::size_t after = WorkingSetBytes();
    const auto* view = dynamic_cast<const UI_GridView*>(built.get());
    if (!view || view->GetGrid().GetNumberOfRows() != static_cast<unsigned long long>(rows) ||
        view->GetGrid().GetNumberOfColumns() != static_cast<unsigned long long>(columns))
        throw std::runtime_error("the archived grid was not built whole");
    return static_cast<double>(after - std::min(before, after)) / (static_cast<double>(rows) * columns);
}

constexpr int kGridCells = 1 << 20;
constexpr int kSquareGridSide = 1 << 10;

const Figure kBuildVersusTemplate{"archives.build_vs_template", 0.25, BuildVersusTemplate};
const Figure kBuildVersusCode{"archives.build_vs_code", 2, BuildVersusCode};
const Figure kBuildGrowth{"archives.build_growth", 15, BuildGrowth};
const Figure kWriteGrowth{"archives.write_growth", 15, WriteGrowth};
const Figure kTypeProbeNodes{"archives.type_probe_nodes", 0, NodesMadeByTypeProbes};
/// The most cells that an archive may hold, in one column and in a square.
const Figure kColumnGridBytes{"archives.grid_column_bytes_per_cell", 150,
                              [] { return GridBytesPerCell(kGridCells, 1); }};
const Figure kSquareGridBytes{"archives.grid_square_bytes_per_cell", 150,
                              [] { return GridBytesPerCell(kSquareGridSide, kSquareGridSide); }};

} // namespace
} // namespace qelui::bench
