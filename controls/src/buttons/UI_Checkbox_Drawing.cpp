/*
 * Paints a checkbox in layers: four nested gradient rectangles for the box, then the tick or dash,
 * then the label. The control state picks one set of box colours from a constant table, and the
 * value picks the mark. Marks are polygons in a unit square, which a surface transform stretches
 * over the box, so one set of points serves any check size. Colour entries are theme identifiers
 * and turn into real colours only at drawing time.
 */
#include <qelui/controls/buttons/UI_Checkbox.h>

#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <span>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using utils::kGradientBottomToTop;
using utils::kGradientTopToBottom;

namespace {

// Picks one of four values by control state. Disabled wins over pressed and pressed over rollover,
// so a state with both kControlDown and kControlRollover gives the pressed value.
template <class T>
struct ByState {
    T normal, rollover, pressed, disabled;

    constexpr const T& operator[](ControlState state) const
    {
        if (state.Test(kControlDisabled))
            return disabled;
        if (state.Test(kControlDown))
            return pressed;
        return state.Test(kControlRollover) ? rollover : normal;
    }
};

struct Gradient {
    UI_Color start, end;
};

/// How far from its start a gradient reaches the mean of its colours.
constexpr float kOuterBevelMiddle = 0.4121f;
constexpr float kOutlineMiddle = 0.5374f;
constexpr float kInnerBevelMiddle = 0.3901f;
// A value below 0.5 brings the mean colour nearer to the start: on a face 10 units high it lies
// about 4 units in, and the end half of the blend gets the other 6.
constexpr float kFaceMiddle = 0.4011f;
constexpr float kMarkMiddle = 0.5374f;

struct BoxLook {
    Gradient outerBevel, outline, innerBevel, face;
    // Shared by the inner bevel and the face. It is reversed for rollover and pressed, while the
    // outer bevel and the outline keep running from top to bottom.
    int innerDirection;
    UI_Color label;
};

constexpr ByState<BoxLook> kBoxLooks{
    .normal = {{kCheckboxOuterBevelStart, kCheckboxOuterBevelEnd},
               {kCheckboxOutlineStart, kCheckboxOutlineEnd},
               {kCheckboxInnerBevelStart, kCheckboxInnerBevelEnd},
               {kCheckboxFaceStart, kCheckboxFaceEnd},
               kGradientTopToBottom,
               kColorLabel},
    .rollover = {{kCheckboxOuterBevelRolloverStart, kCheckboxOuterBevelRolloverEnd},
                 {kCheckboxOutlineRolloverStart, kCheckboxOutlineRolloverEnd},
                 {kCheckboxInnerBevelRolloverStart, kCheckboxInnerBevelRolloverEnd},
                 {kCheckboxFaceRolloverStart, kCheckboxFaceRolloverEnd},
                 kGradientBottomToTop,
                 kColorLabelRollover},
    .pressed = {{kCheckboxOuterBevelPressedStart, kCheckboxOuterBevelPressedEnd},
                {kCheckboxOutlinePressedStart, kCheckboxOutlinePressedEnd},
                {kCheckboxInnerBevelPressedStart, kCheckboxInnerBevelPressedEnd},
                {kCheckboxFacePressedStart, kCheckboxFacePressedEnd},
                kGradientBottomToTop,
                kColorLabelRolloverPressed},
    .disabled = {{kCheckboxOuterBevelDisabledStart, kCheckboxOuterBevelDisabledEnd},
                 {kCheckboxOutlineDisabledStart, kCheckboxOutlineDisabledEnd},
                 {kCheckboxInnerBevelDisabledStart, kCheckboxInnerBevelDisabledEnd},
                 {kCheckboxFaceDisabledStart, kCheckboxFaceDisabledEnd},
                 kGradientTopToBottom,
                 kColorLabelDisabled},
};

// Equal ends make the ring one flat colour, so it can go through the same gradient fill as the
// bevel that it replaces.
constexpr Gradient kFocusRing{kColorFieldFocusRing, kColorFieldFocusRing};

/// Its points lie in the unit square.
struct Mark {
    // These are views that own nothing, so the point arrays must live as long as the mark; the
    // arrays at namespace scope do.
    std::span<const PointF> shape, backing;
    PointF gradientStart, gradientEnd;
    Gradient colors, disabledColors;
    ByState<UI_Color> backingColors;
};

// On a box of 14 units the bar spans about 3 to 11 across and 6 to 8 down.
constexpr PointF kDashShape[] = {{0.2144f, 0.4286f}, {0.7856f, 0.4286f}, {0.7856f, 0.5714f}, {0.2144f, 0.5714f}};
// As wide as the bar, but about one unit taller at the top and at the bottom on a box of 14, which
// leaves a strip visible above and below it.
constexpr PointF kDashBacking[] = {{0.2144f, 0.3572f}, {0.7856f, 0.3572f}, {0.7856f, 0.6428f}, {0.2144f, 0.6428f}};
constexpr Mark kDash{
    .shape = kDashShape,
    .backing = kDashBacking,
    .gradientStart = {0.2144f, 0.4286f},
    .gradientEnd = {0.2144f, 0.5714f},
    .colors = {kCheckboxDashTop, kCheckboxDashBottom},
    .disabledColors = {kCheckboxDashDisabledTop, kCheckboxDashDisabledBottom},
    .backingColors = {kCheckboxDashBacking, kCheckboxDashBackingRollover, kCheckboxDashBackingPressed,
                      kCheckboxDashBackingDisabled},
};

// On a box of 14 units the lowest corner lies near (7, 10), and the long arm ends at the right
// edge, x = 14.
constexpr PointF kTickShape[] = {{0.2143f, 0.3571f}, {0.3571f, 0.3571f}, {0.5f, 0.5226f},
                                 {0.8266f, 0.0714f}, {1.0f, 0.0714f},    {0.5f, 0.7143f}};
constexpr PointF kTickBacking[] = {{0.1429f, 0.3571f}, {0.4286f, 0.3571f}, {0.5f, 0.4286f}, {0.7381f, 0.0714f},
                                   {0.9286f, 0.0714f}, {0.9286f, 0.2939f}, {0.5f, 0.8169f}};
// The gradient spans the height of the backing and not that of the tick. The tick's lowest corner
// at 0.7143 is therefore only about 86 percent of the way to the end colour.
constexpr Mark kTick{
    .shape = kTickShape,
    .backing = kTickBacking,
    .gradientStart = {0.5f, 0.0714f},
    .gradientEnd = {0.5f, 0.8169f},
    .colors = {kCheckboxTickTop, kCheckboxTickBottom},
    .disabledColors = {kCheckboxTickDisabledTop, kCheckboxTickDisabledBottom},
    .backingColors = {kCheckboxTickBacking, kCheckboxTickBackingRollover, kCheckboxTickBackingPressed,
                      kCheckboxTickBackingDisabled},
};

// Needs at least one corner, because front() is undefined on an empty span. ClosePath joins the
// last corner to the first, so the arrays need not repeat it.
PathP MakePolygon(const SupplierInterface* supplier, std::span<const PointF> corners)
{
    PathP path(supplier);
    path->MoveTo(corners.front());
    for (const PointF& corner : corners.subspan(1))
        path->LineTo(corner);
    path->ClosePath();
    return path;
}

} // namespace

void UI_Checkbox::Draw(const DrawCheckBoxParams& parameters, Limner* limner)
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    UI_ClipToRect(parameters.GetRectF(), limner);
    auto [box, label] = GetButtonTextRects(parameters.GetCheckSize(), parameters.GetRectF());
    const BoxLook& look = kBoxLooks[parameters.GetControlState()];

    const auto fill = [&](const RectF& rect, const Gradient& colors, float middle, int direction) {
        // The insets can use up a small box: one 4 units wide has no width left after losing 2 on
        // both sides, and its inner layers are skipped.
        if (!rect.IsEmpty())
            utils::DrawRoundedGradient(limner, rect, /*radius=*/0, parameters.GetThemeColor(colors.start),
                                       parameters.GetThemeColor(colors.end), middle, direction);
    };
    // The layers go from the largest to the smallest, each leaving a rim of the one below. A box
    // of 14 gives an outline of 12 and an inner bevel of 10; the face is then inset along one axis
    // only, so the inner bevel shows as two thin strips. Another order would cover the smaller
    // layers.
    const RectF inside = box.Deflated(2);
    // Focus recolours the outermost layer instead of adding one, so the box keeps its size.
    fill(box, parameters.IsFocused() ? kFocusRing : look.outerBevel, kOuterBevelMiddle, kGradientTopToBottom);
    fill(box.Deflated(1), look.outline, kOutlineMiddle, kGradientTopToBottom);
    fill(inside, look.innerBevel, kInnerBevelMiddle, look.innerDirection);
    fill(inside.Deflated(0, 1), look.face, kFaceMiddle, look.innerDirection);

    DrawCheckbox(parameters.GetValueUnknown(), parameters.GetCheckboxValue())
        .DrawFace(parameters.GetControlState(), box, /*offset=*/{}, limner, parameters.GetTheme(),
                  /*colorChanges=*/nullptr);

    // The box and the mark are already drawn here, so a checkbox without text loses only the
    // label.
    if (parameters.GetString().empty() || parameters.GetFontSize() == 0)
        return;
    // The label rectangle has the height of the whole control. Cutting it to the check size keeps
    // the text level with the box when the control is taller.
    label.height = parameters.GetCheckSize();
    utils::DrawString(limner, parameters.GetTheme()->GetFontName(kFontUI).c_str(), parameters.GetThemeColor(look.label),
                      parameters.GetString().c_str(), label, parameters.GetFontSize(), TextAlignment::Left,
                      TextTruncation::EndEllipsis, parameters.GetDisplayMnemonics(), parameters.GetAllowMnemonics(),
                      parameters.GetMnemonicLocation());
}

void DrawCheckbox::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                            const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    // Unchecked has no mark, and an empty rectangle leaves no area to scale the unit square to.
    if (rect.IsEmpty() || (mShownValue != CheckboxValue::Checked && mShownValue != CheckboxValue::Mixed))
        return;
    const Mark& mark = mShownValue == CheckboxValue::Checked ? kTick : kDash;
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    const ScSurfaceState unitSquare(surface, AntiAliasPolicy::AntiAliased);
    // The scaling has to act before the move, or the origin would be scaled as well. For a box of
    // 14 by 14 at (2, 3), the point (0.5, 0.5) lands at (9, 10).
    surface->Transform(MatrixF::Scaling(rect.width, rect.height) * MatrixF::Translation(rect.Origin()));

    // The backing goes first, since the mark is painted over it.
    surface->FillPath(BrushP(supplier, theme->GetColor(mark.backingColors[state])),
                      MakePolygon(supplier, mark.backing));

    // Rollover and pressed change only the backing; the mark itself has just an enabled and a
    // disabled gradient.
    const Gradient& gradient = state.Test(kControlDisabled) ? mark.disabledColors : mark.colors;
    const ColorRGBA start = theme->GetColor(gradient.start), end = theme->GetColor(gradient.end);
    // The even mix is placed at kMarkMiddle, a little past half way, so the start colour fades
    // slightly more slowly than the end colour comes in.
    const ColorRGBA colors[] = {start, MixColors(start, end, 0.5f), end};
    const float positions[] = {0, kMarkMiddle, 1};
    utils::HandleGradient(limner, MakePolygon(supplier, mark.shape), mark.gradientStart, mark.gradientEnd, colors,
                          positions, std::size(colors));
}

} // namespace qelui::controls
