#pragma once

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

/// The small arrow between two atoms of a path bar, drawn in its dimmed colours while disabled. It takes no input.
class QELUI_API UI_PathAtomArrow : public UI_ControlView {
public:
    static constexpr float kGlyphWidth = 12;
    static constexpr float kGlyphHeight = 10;

    /// @param pointsLeft the glyph points left, else right
    explicit UI_PathAtomArrow(bool pointsLeft);
    /// Takes the direction and the disabled state.
    explicit UI_PathAtomArrow(const UI_PathAtomArrow& other);
    ~UI_PathAtomArrow() override;

    /// Whether the glyph points left.
    bool PointsLeft() const { return mPointsLeft; }

    void UI_Draw(limner::Limner* limner) const override;

private:
    bool mPointsLeft;
};

using UI_PathAtomArrowPtr = boost::intrusive_ptr<UI_PathAtomArrow>;

} // namespace qelui::controls
