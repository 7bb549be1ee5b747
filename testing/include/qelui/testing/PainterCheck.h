#pragma once

/// For tests that hold a painter to the colour ids, stops, angles and rectangles that it is meant to draw:
///
///     parameters.SetTheme(MakeColorIdTheme());
///     UI_Checkbox::Draw(parameters, canvas.GetLimner());
///     ExpectShade(canvas.GetCalls()[0], {{0, 0, 14, 14}, kCheckboxOuterBevelStart, kCheckboxOuterBevelEnd, 0.4121f,
///                                        utils::kGradientTopToBottom});

#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/ui/node/UI_Node.h>

#include <vector>

namespace qelui::testing {

/// A theme whose colour of each id has the id for red and a transparency of id ÷ 1000, so that what is painted with
/// it names the ids whose colour and alpha were taken. Its text colour reads as light; for dark, its green and blue are
/// made negative.
ui::ThemePtr MakeColorIdTheme(ui::IconType icons = ui::kIconTypeLight);

/// While it lives, the default theme has the colours of MakeColorIdTheme, for painters that take the default theme's
/// colours; then it has its own again. Its users are told of both changes.
class ScColorIdDefaultTheme {
public:
    ScColorIdDefaultTheme();
    ~ScColorIdDefaultTheme();
    ScColorIdDefaultTheme(const ScColorIdDefaultTheme&) = delete;
    ScColorIdDefaultTheme& operator=(const ScColorIdDefaultTheme&) = delete;

private:
    std::vector<limner::ColorRGBA> mSaved;
};

/// Gives a node, and the subtree below it, that theme.
void SetTheme(ui::UI_Node& node, const ui::ThemePtr& theme);
/// The id of a colour of MakeColorIdTheme, from its red.
std::size_t GetColorId(const limner::ColorRGBA& color);
/// The id of a colour of MakeColorIdTheme whose alpha was taken.
std::size_t GetAlphaId(const limner::ColorRGBA& color);

/// A linear gradient from one theme colour to another through their mean at `middle`, over `bounds`.
struct ShadeLayer {
    RectF bounds;
    std::size_t first = 0, second = 0;
    float middle = 0.5f;
    /// As the drawing helpers give it: utils::kGradientTopToBottom, kGradientLeftToRight and so on.
    int angle = 0;
};
void PrintTo(const ShadeLayer& layer, std::ostream* out);

/// The angle in whole degrees, counter-clockwise from the right, along which a recorded gradient runs.
int GetGradientAngle(const DrawCall& call);

/// Checks that the call shades `layer` with colours of MakeColorIdTheme: bounds, ids of both ends, the mean at the
/// middle stop, and the angle.
void ExpectShade(const DrawCall& call, const ShadeLayer& layer);

/// One row of a painter's table: a fill or a stroke in the colour `first`, or a shade as ShadeLayer has it. Empty
/// bounds are not checked, for layers whose place another test holds.
struct PaintedLayer {
    DrawKind kind = DrawKind::Fill;
    std::size_t first = 0, second = 0;
    RectF bounds;
    float middle = 0;
    int angle = 0;
};

/// Checks that the call paints `layer` with colours of MakeColorIdTheme.
void ExpectLayer(const DrawCall& call, const PaintedLayer& layer);

} // namespace qelui::testing
