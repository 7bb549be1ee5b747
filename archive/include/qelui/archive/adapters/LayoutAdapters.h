#pragma once

/// The adapters of the layout containers: the grid view, whose children sit in the cells of a grid; the layout view,
/// which lays its children out in a row or a column; and the arrangement view, whose children an arrangement group
/// places. They take part in building a tree: attaching the children, laying out a built root and finishing a node
/// once the whole tree exists.

#include <qelui/archive/base/UI_NodeAdapterBase.h>

namespace qelui::ui {

/// "qelui::ui::UI_GridView". Not creatable by type: a grid view is made with a size.
class QELUI_API UI_GridViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_GridViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Writing: a count of rows or columns beyond a signed 32-bit value raises boost::numeric::positive_overflow.
    /// Reading: a section without a count of rows or columns keeps that count, and a count of 0 gives one. A negative
    /// count raises kArchivedCountNegativeKey; counts whose grid would have more than UI_Grid::kMaxCells cells raise
    /// kArchivedCountTooLargeKey; and after each of these the view stays as it was. A list of fewer heights or widths
    /// than rows or columns sets only the first ones, and the numbers of a longer one past the count are not read. The
    /// view keeps the archived grid when its frame is set afterwards (outside edit mode).
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Updates the grid with the drawing context's supplier, else with the view's own; answers true.
    bool AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr parent) const override;
    /// A child also goes into the selected cell while the view adds nodes there; the grid is updated after each.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    /// No children for a node of another class.
    ChildIterator ChildBegin(UI_NodePtr parent) const override;
    ChildIterator ChildEnd(UI_NodePtr parent) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::ui::UI_LayoutView". It writes no keys, and reads those of older archives: "layoutMode" (a choice of
/// "horizontal" 0 and "vertical" 1), "scaleChildren", "layoutEnabled" and "maintainMargins". A section without
/// them turns the layout on, keeps margins and scales nothing; the sub-view section read after it may override that.
class QELUI_API UI_LayoutViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_LayoutViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// Lays a layout view out; answers true for any node.
    bool AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr parent) const override;
    PointT<float> GetDefaultSize() const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// "qelui::ui::UI_ArrangementView". A view that it makes arranges nothing until Finalize, once its tree is built.
class QELUI_API UI_ArrangementViewAdapter : public UI_NodeAdapterBase {
public:
    /// Registers the adapter under its class name, in place of any other of that name. The library makes its own
    /// through the accessor at the end of this header; see UI_NodeAdapterBase for the arguments.
    UI_ArrangementViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren);

    /// Writing: without choice items, the names of the arrangement types and alignments are left out.
    /// Reading: types and alignments go to the group unchecked. The children are laid out again at the present size.
    QELUI_NODE_ADAPTER_PROPERTIES;
    bool DoesWorkWithNode(UI_NodePtr node) const override;
    /// The view itself adds the child to its arrangement, or takes it out. Null arguments do nothing.
    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override;
    void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const override;
    /// Turns arranging on.
    void Finalize(UI_NodePtr node) const override;
    /// Lays the children out again at the present size.
    void ChildPlacementChanged(UI_NodePtr parent, UI_NodePtr child) const override;

protected:
    UI_NodePtr CreateNode() const override;
};

/// The library's adapter of UI_LayoutView, made on first use; it lives as long as the library.
QELUI_API const UI_LayoutViewAdapter* GetUI_LayoutViewAdapter();
/// The library's adapter of UI_ArrangementView, made on first use; it lives as long as the library.
QELUI_API const UI_ArrangementViewAdapter* GetUI_ArrangementViewAdapter();

} // namespace qelui::ui
