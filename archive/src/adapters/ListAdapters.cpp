#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/ListAdapters.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>

namespace qelui::ui {

using namespace adaptersupport;
using controls::UI_ListBox;
using controls::UI_MultiColumnTree;
using controls::UI_PathBar;

namespace {

constexpr std::string_view kWantsFocusKey = "wantsFocus";

// The size that an editor gives a new list box or tree.
constexpr PointT<float> kListSize{100, 200};

} // namespace

// List boxes

UI_ListBoxAdapter::UI_ListBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_ListBox", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_ListBoxAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ListBox>(node.get()) != nullptr;
}

PointT<float> UI_ListBoxAdapter::GetDefaultSize() const
{
    return kListSize;
}

UI_NodePtr UI_ListBoxAdapter::CreateNode() const
{
    const auto list = MakeRef<UI_ListBox>(/*horizontal=*/false, /*showCheckbox=*/false, /*highlightOnHover=*/false,
                                          /*wrap=*/false);
    list->Init();
    return list;
}

// Multi-column trees

UI_MultiColumnTreeAdapter::UI_MultiColumnTreeAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                     bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_MultiColumnTree", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_MultiColumnTreeAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kWantsFocusKey});
}

void UI_MultiColumnTreeAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    if (const auto* tree = adaptersupport::NodeCast<const UI_MultiColumnTree>(node.get()))
        section.SetValue(kWantsFocusKey, tree->GetWantsKeyboardFocus());
}

void UI_MultiColumnTreeAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* tree = adaptersupport::NodeCast<UI_MultiColumnTree>(node.get());
    if (!tree)
        return;
    bool wantsFocus = false;
    section.GetValue(kWantsFocusKey, wantsFocus);
    tree->SetWantsKeyboardFocus(wantsFocus);
}

bool UI_MultiColumnTreeAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_MultiColumnTree>(node.get()) != nullptr;
}

PointT<float> UI_MultiColumnTreeAdapter::GetDefaultSize() const
{
    return kListSize;
}

UI_NodePtr UI_MultiColumnTreeAdapter::CreateNode() const
{
    const auto tree =
        MakeRef<UI_MultiColumnTree>(UI_MultiColumnTree::kDefaultNumberOfColumns, UI_MultiColumnTree::kDefaultRowHeight);
    tree->Init();
    return tree;
}

// Path bars

UI_PathBarAdapter::UI_PathBarAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_PathBar", baseAdapter, canCreateObject, canHaveChildren)
{}

bool UI_PathBarAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_PathBar>(node.get()) != nullptr;
}

UI_NodePtr UI_PathBarAdapter::CreateNode() const
{
    return MakeRef<UI_PathBar>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_ListBoxAdapter* GetUI_ListBoxAdapter()
{
    // The sub-view level, not the control view's: archives of lists carry no control-view section.
    static const UI_ListBoxAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

const UI_MultiColumnTreeAdapter* GetUI_MultiColumnTreeAdapter()
{
    static const UI_MultiColumnTreeAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                                   /*canHaveChildren=*/false);
    return &adapter;
}

const UI_PathBarAdapter* GetUI_PathBarAdapter()
{
    static const UI_PathBarAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                           /*canHaveChildren=*/false);
    return &adapter;
}

void RegisterListAdapters()
{
    GetUI_ListBoxAdapter();
    GetUI_MultiColumnTreeAdapter();
    GetUI_PathBarAdapter();
}

} // namespace qelui::ui
