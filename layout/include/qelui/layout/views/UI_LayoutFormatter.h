#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

namespace qelui::ui {
class UI_GridView;
}

namespace qelui::layout {

/// The replaceable strategy of a grid view: it sizes the rows and columns to what the nodes of the cells need, places
/// the cells and their nodes, and grows the view, and every grid view around it, when occupied cells no longer fit.
/// The grid view owns its formatter.
///
/// This base only grows the view. A layout that would come back into the same formatter while it grows the view
/// returns at once.
class QELUI_API UI_LayoutFormatter {
public:
    /// The room that a row or column gets beyond what its cells need, once it has to grow.
    static constexpr float kExtraRoom = 4;

    UI_LayoutFormatter() = default;
    UI_LayoutFormatter(const UI_LayoutFormatter&) = default;
    UI_LayoutFormatter& operator=(const UI_LayoutFormatter&) = default;
    virtual ~UI_LayoutFormatter();

    /// Grows `view` to the cells that hold nodes, if they reach beyond its bounds. `supplier` measures the nodes.
    virtual void RecalcLayout(const limner::SupplierInterface* supplier, ui::UI_GridView& view);

protected:
    /// @name In progress
    /// Whether a layout of this formatter is under way; one that comes back into it returns at once.
    ///@{
    bool IsFormatterInProgress() const { return mInProgress; }
    void SetFormatterProgressState(bool inProgress) { mInProgress = inProgress; }
    ///@}

    /// Makes `view` as large as `contentRect` plus both margins on every side, keeping its origin, and lays out
    /// again each grid view that contains it.
    virtual void ResizeGridView(const limner::SupplierInterface* supplier, const RectF& contentRect,
                                ui::UI_GridView& view);
    /// Widens the columns and heightens the rows whose cells need more, each then by kExtraRoom beyond the need.
    /// Never shrinks them; does nothing without a supplier.
    virtual void CalculateCellSizes(const limner::SupplierInterface* supplier, ui::UI_GridView& view);

private:
    bool mInProgress = false;
};

/// Sizes the rows and columns, places the cells row by row in the grid area with their nodes, hides the cells that
/// fall outside it, and then grows the view as the base does.
class QELUI_API UI_SimpleLayoutFormatter : public UI_LayoutFormatter {
public:
    void RecalcLayout(const limner::SupplierInterface* supplier, ui::UI_GridView& view) override;
};

/// Leaves cells, nodes and the view as they are: for hosts that place the nodes themselves.
class QELUI_API UI_FlowLayoutFormatter : public UI_LayoutFormatter {
public:
    void RecalcLayout(const limner::SupplierInterface* supplier, ui::UI_GridView& view) override;
};

} // namespace qelui::layout
