#pragma once

#include <qelui/controls/scrolling/UI_ScrollBar.h>

namespace qelui::controls {

/// The thin horizontal scroller of a row of tabs that do not fit: a scroll bar without arrows on a flat track of
/// its own colour, which no state changes. Its value range is the visible part of the row.
class QELUI_API UI_TabSlider : public UI_ScrollBar {
public:
    /// A horizontal bar without arrows.
    UI_TabSlider();
    ~UI_TabSlider() override;

    void UI_Draw(limner::Limner* limner) const override;
};

} // namespace qelui::controls
