#pragma once

/// The adapters of the list box, the multi-column tree and the path bar. Their content comes from the host at run
/// time, so an archive only places and sizes them (and says whether the tree takes the focus): a built list box or
/// tree is empty. They follow the sub-view level directly. None can have children.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::controls::UI_ListBox": a vertical list without check boxes, ready for items. No keys of its own.
class QELUI_API UI_ListBoxAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ListBoxAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// 100 by 200.
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_MultiColumnTree": a tree of one column with rows 18 high, ready for rows. A section without
/// "wantsFocus" keeps the tree from taking the focus.
class QELUI_API UI_MultiColumnTreeAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_MultiColumnTreeAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// 100 by 200.
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::controls::UI_PathBar": no keys of its own.
class QELUI_API UI_PathBarAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_PathBarAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    bool DoesWorkWithNode(UI_NodePtr node) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's own adapter objects.
QELUI_API const UI_ListBoxAdapter* GetUI_ListBoxAdapter();
/// The library's adapter of UI_MultiColumnTree, made on first use; it lives as long as the library.
QELUI_API const UI_MultiColumnTreeAdapter* GetUI_MultiColumnTreeAdapter();
/// The library's adapter of UI_PathBar, made on first use; it lives as long as the library.
QELUI_API const UI_PathBarAdapter* GetUI_PathBarAdapter();

} // namespace qelui::ui
