#pragma once

#include <qelui/controls/popups/UI_PopupWindow.h>

#include <vector>

namespace qelui::controls {

class UI_PathBar;
class UI_PlacardView;
class UI_ScrollView;

/// The popup of a path bar that shows the whole path at once: copies of every atom and separator arrow, wrapped into
/// rows as wide as the bar, over the bar's top-left corner. Rows that do not fit on the monitor scroll vertically.
/// Any key closes it.
class QELUI_API UI_WholePathPopup : public UI_PopupWindow {
public:
    static constexpr float kRowHeight = 18;

    /// Copies the bar's row as it is now. Null `bar` makes an empty popup that reports to nobody.
    UI_WholePathPopup(const limner::SupplierInterface* supplier, UI_PathBar* bar);
    ~UI_WholePathPopup() override;

    /// The bar whose path the popup shows; null once detached.
    UI_PathBar* GetBar() const { return mBar; }
    /// The rows, top to bottom.
    const std::vector<boost::intrusive_ptr<UI_PlacardView>>& GetRows() const { return mRows; }
    /// The view that scrolls the rows; the popup owns it.
    UI_ScrollView* GetScrollView() const { return mScrollView.get(); }

    /// Forgets the bar, here and in every copied atom: for a bar that ends while the popup lives on.
    void DetachBar();

    bool UI_WantsKeyboardFocus() const override { return true; }
    /// Every key-down closes it, repeats too.
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

private:
    void PlaceWindow(const RectF& content);

    UI_PathBar* mBar;
    std::vector<boost::intrusive_ptr<UI_PlacardView>> mRows;
    boost::intrusive_ptr<UI_ScrollView> mScrollView;
    ui::UI_NodePtr mViewContainer;
};

/// Where a whole-path popup of `content` size lies for a bar at `bar` on `monitor`, all in screen pixels: over the
/// bar's top-left corner, moved up to the monitor's bottom, or cut to the monitor when it is taller.
QELUI_API Rect32 PlaceWholePathPopup(const Rect32& bar, const PointF& content, const Rect32& monitor);

} // namespace qelui::controls
