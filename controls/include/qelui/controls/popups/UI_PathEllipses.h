#pragma once

#include <qelui/controls/buttons/UI_TextButton.h>

namespace qelui::controls {

class UI_PathBar;

/// The flat "..." button at either end of a path bar that shows while atoms are hidden on its side; a press opens the
/// whole path in a popup.
class QELUI_API UI_PathEllipses : public UI_TextButton {
public:
    /// A flat "..." button without a bar; its node id is "UI_PathEllipses".
    UI_PathEllipses();
    ~UI_PathEllipses() override;

    /// Not kept alive; null opens nothing.
    void SetBar(UI_PathBar* bar) { mBar = bar; }
    /// The bar whose whole path the button opens; null for none.
    UI_PathBar* GetBar() const { return mBar; }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    UI_PathBar* mBar = nullptr;
};

} // namespace qelui::controls
