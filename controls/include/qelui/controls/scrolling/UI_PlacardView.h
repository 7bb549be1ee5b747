#pragma once

#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/Api.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

/// A strip that lines up nodes one after another, with a gap before the first and after each, on a flat colour of
/// the default theme. It grows along its axis as nodes and gaps are added; its thickness stays as built, and every
/// node takes it. Nodes keep the places that they were given.
class QELUI_API UI_PlacardView : public ui::UI_SubView {
public:
    /// Whether the nodes line up left to right or top to bottom.
    enum class PlacardOrientation : int { Horizontal = 0, Vertical = 1 };

    /// The colour that draws no background.
    static constexpr ui::UI_Color kNoBackground{-1};
    static constexpr float kDefaultThickness = 17;

    /// Any orientation but Horizontal lines the nodes up from the top down.
    explicit UI_PlacardView(PlacardOrientation orientation = PlacardOrientation::Horizontal, float spacing = 0,
                            ui::UI_Color background = ui::kColorBackground, float thickness = kDefaultThickness);
    ~UI_PlacardView() override;

    /// Places the node at the end of the strip, `length` long, and shows it. Null raises the contract error.
    void AddChildToPlacard(ui::UI_NodePtr child, float length);
    /// Adds empty room of `gap` at the end of the strip.
    void AddGapToPlacard(float gap);

    void UI_Draw(limner::Limner* limner) const override;

private:
    bool IsHorizontal() const { return mOrientation == PlacardOrientation::Horizontal; }
    void Grow(float length);

    PlacardOrientation mOrientation;
    float mSpacing;
    ui::UI_Color mBackground;
    float mThickness;
};

} // namespace qelui::controls
