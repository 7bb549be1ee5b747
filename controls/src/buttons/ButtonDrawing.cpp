/*
 * Paints a button from its parameters: first the container, layer by layer, then an optional face
 * clipped to the room that is left. Gradient layers take their colours from an ordered rule table,
 * chosen by kind, selected appearance and state. The colours pass through the button's colour
 * change map before the theme resolves them. Where shaders are off, a gradient becomes one mixed
 * colour.
 */
#include <qelui/controls/buttons/ButtonDrawing.h>

#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr float kLineWidth = 1;
// The room moves in by kLineWidth after the ring, not by this width, so the next layer starts 1
// unit in although the ring is stroked at 2.
constexpr float kRingWidth = 2 * kLineWidth;
constexpr float kFaceRadius = 0.5f;
constexpr utils::RoundedEdges kSemiRounded{.left = false, .top = true, .right = true, .bottom = true};

/// How far from its start a gradient reaches the mean of its colours.
constexpr float kOuterBevelMiddle = 0.4121f;
constexpr float kInnerBevelMiddle = 0.3901f;
constexpr float kEarlyMiddle = 0.4011f;
constexpr float kLateMiddle = 0.6293f;
constexpr float kLatestMiddle = 0.7582f;

enum Appearance : bool { kPlain, kSelected };
enum Direction : bool { kUpwards, kDownwards };
// Has no state bits set, so a rule with it matches in every state. Such a rule must come last for
// its kind and appearance, since those after it could not be reached.
constexpr ControlState kAnyState;

// One row of the gradient table. Rows are tried in order, so a row with more state bits must stand
// before those with a part of them. A plain face that is both disabled and down takes the row for
// both bits; if the row for disabled alone came first, the pressed colours would not be found.
struct GradientRule {
    ButtonGradient kind;
    Appearance appearance;
    ControlState when;
    UI_Color start, end;
    // Position of the mean colour between 0 at the start and 1 at the end; 0.5 would give an even
    // gradient.
    float middle;
    Direction direction = kUpwards;
};

using enum ButtonGradient;

/// The first rule whose state bits are all set holds.
// clang-format off
constexpr GradientRule kGradientRules[] = {
    {OuterBevel, kSelected, kControlDisabled, kSelectedButtonOuterBevelDisabledBottom, kSelectedButtonOuterBevelDisabledTop, kOuterBevelMiddle},
    {OuterBevel, kSelected, kAnyState,        kSelectedButtonOuterBevelBottom,         kSelectedButtonOuterBevelTop,         kOuterBevelMiddle},
    {OuterBevel, kPlain,    kControlDisabled, kButtonOuterBevelDisabledBottom,         kButtonOuterBevelDisabledTop,         kOuterBevelMiddle},
    {OuterBevel, kPlain,    kAnyState,        kColorBevelBottom,                       kColorBevelTop,                       kOuterBevelMiddle},

    {InnerBevel, kSelected, kControlRollover, kSelectedButtonInnerBevelRolloverBottom, kSelectedButtonInnerBevelRolloverTop, kLateMiddle},
    {InnerBevel, kSelected, kAnyState,        kSelectedButtonInnerBevelBottom,         kSelectedButtonInnerBevelTop,         kLateMiddle},
    {InnerBevel, kPlain,    kControlRollover, kButtonInnerBevelRolloverBottom,         kButtonInnerBevelRolloverTop,         kInnerBevelMiddle},
    {InnerBevel, kPlain,    kAnyState,        kButtonInnerBevelBottom,                 kButtonInnerBevelTop,                 kInnerBevelMiddle},

    {PressedBevel, kSelected, kAnyState,        kSelectedButtonPressedBevelBottom, kSelectedButtonPressedBevelTop, kLateMiddle},
    {PressedBevel, kPlain,    kControlRollover, kButtonPressedBevelRolloverBottom, kButtonPressedBevelRolloverTop, kInnerBevelMiddle},
    {PressedBevel, kPlain,    kControlDisabled, kButtonPressedBevelDisabledBottom, kButtonPressedBevelDisabledTop, kInnerBevelMiddle},
    {PressedBevel, kPlain,    kAnyState,        kButtonPressedBevelBottom,         kButtonPressedBevelTop,         kInnerBevelMiddle},

    {Face, kSelected, kControlDisabled, kSelectedButtonFaceDisabledBottom, kSelectedButtonFaceDisabledTop, kLateMiddle},
    {Face, kSelected, kControlRollover, kSelectedButtonFaceRolloverBottom, kSelectedButtonFaceRolloverTop, kLateMiddle},
    {Face, kSelected, kControlDown,     kSelectedButtonFacePressedBottom,  kSelectedButtonFacePressedTop,  kLateMiddle},
    {Face, kSelected, kAnyState,        kSelectedButtonFaceBottom,         kSelectedButtonFaceTop,         kLateMiddle},

    {Face, kPlain, kControlDisabled | kControlDown, kButtonFaceDisabledPressedTop, kButtonFaceDisabledPressedBottom, kLateMiddle,   kDownwards},
    {Face, kPlain, kControlDisabled,                kButtonFaceDisabledTop,        kButtonFaceDisabledBottom,        kLatestMiddle, kDownwards},
    {Face, kPlain, kControlRollover | kControlDown, kButtonFaceRolloverPressedTop, kButtonFaceRolloverPressedBottom, kLateMiddle,   kDownwards},
    {Face, kPlain, kControlRollover,                kButtonFaceRolloverBottom,     kButtonFaceRolloverTop,           kEarlyMiddle},
    {Face, kPlain, kControlDown,                    kButtonFacePressedTop,         kButtonFacePressedBottom,         kLatestMiddle, kDownwards},
    {Face, kPlain, kAnyState,                       kColorButtonFaceShade,         kColorButtonFaceLight,            kEarlyMiddle},
};
// clang-format on

UI_Color RingColor(const DrawButtonParameters& button)
{
    // Focus is tested before the disabled state, so a focused button shows the focus colour in
    // either case. The other colours serve a default button without focus.
    if (button.IsFocused())
        return kColorFocusRing;
    return button.IsDisabled() ? kColorFrameDisabled : kColorFrame;
}

UI_Color OutlineColor(const DrawButtonParameters& button)
{
    // A selected button has one outline for enabled and one for disabled; rollover and down make
    // no difference to it.
    if (button.GetSelectedAppearance())
        return button.IsDisabled() ? kSelectedButtonOutlineDisabled : kSelectedButtonOutline;
    // Tested before rollover, so a disabled button doesn't light up under the mouse.
    if (button.IsDisabled())
        return button.IsDown() ? kButtonOutlineDisabledPressed : kButtonOutlineDisabled;
    if (button.IsRollover())
        return button.IsDown() ? kColorButtonOutlineRolloverPressed : kColorButtonOutlineRollover;
    return button.IsDown() ? kColorButtonOutlinePressed : kColorButtonOutline;
}

/// Paints a button's container layer by layer, from the outside in.
class ContainerPainter {
public:
    ContainerPainter(Limner* limner, const DrawButtonParameters& button)
        : mLimner(limner),
          mButton(button),
          mCorners(button.GetSemiRounded() ? kSemiRounded : utils::kAllCorners),
          mRoom(button.GetRectF())
    {}

    /// Answers the room inside the outline.
    RectF Paint()
    {
        // Each layer is painted into the room that the layers before it left, so the order of
        // these calls sets the geometry. With both ring and outline drawn, the face starts two
        // insets of 1 inside the button's rectangle.
        MoveInwards(PaintRing());
        MoveInwards(PaintOutline());
        // A pressed face gets square corners, one that is up gets a radius of 0.5.
        if (mButton.ShouldDrawInnerGradient())
            Fill(Face, mRoom, mButton.IsDown() ? 0 : kFaceRadius);
        if (mButton.ShouldDrawInnerBevelOutline())
            PaintInnerBevel();
        return mRoom;
    }

private:
    void MoveInwards(bool layerWasDrawn)
    {
        // A layer that wasn't drawn can still take its space, which keeps the inner layers in the
        // same place whether or not the border shows.
        if (layerWasDrawn || mButton.ShouldInsetUndrawnSpace())
            mRoom.Inset(kLineWidth);
    }

    bool PaintRing() const
    {
        // The ring takes the place of the outer bevel. It is drawn for focus or default appearance
        // even with the outline turned off, while the bevel also needs the outline.
        if (mButton.IsFocused() || mButton.GetDefaultAppearance())
            Stroke(RingColor(mButton), kRingWidth);
        else if (mButton.GetDrawOutline() && mButton.ShouldDrawOuterBevelOutline())
            Fill(OuterBevel, mRoom.Deflated(0, kLineWidth, 0, 0));
        else
            return false;
        return true;
    }

    bool PaintOutline() const
    {
        if (mButton.GetDrawOutline())
            Stroke(OutlineColor(mButton), kLineWidth);
        return mButton.GetDrawOutline();
    }

    void PaintInnerBevel() const
    {
        // An enabled button that is down gets both rims, the pressed one over the inner one. A
        // disabled button gets the pressed rim when down and a flat line when up.
        if (!mButton.IsDisabled())
            FillRim(InnerBevel);
        if (mButton.IsDown())
            FillRim(PressedBevel);
        else if (mButton.IsDisabled())
            Stroke(mButton.GetSelectedAppearance() ? kSelectedButtonInnerOutlineDisabled : kButtonInnerOutlineDisabled,
                   kLineWidth);
    }

    void FillRim(ButtonGradient kind) const
    {
        // Puts the surface's clip back at the end of the scope; without it, later layers would be
        // clipped to the rim too.
        const ScSurfaceState state(mLimner->GetSurface());
        PathP rim(mLimner->GetSupplier());
        rim->AddRect(mRoom.Deflated(kLineWidth));
        rim->AddRect(mRoom);
        // With the alternate fill rule, two nested rectangles enclose only the band between them,
        // so the fill below reaches a rim of kLineWidth and leaves the face untouched.
        mLimner->GetSurface()->Clip(rim, FillType::Alternate);
        // The gradient spans the whole room, not the rim's thickness, so the colour along the
        // sides changes with the height.
        Fill(kind, mRoom);
    }

    void Fill(ButtonGradient kind, const RectF& rect, float radius = 0) const
    {
        FillButtonGradient(kind, mButton.GetControlState(), mButton.GetSelectedAppearance(), mLimner,
                           mButton.GetTheme(), rect, radius, mCorners, mButton.GetColorChangeMap());
    }

    void Stroke(UI_Color color, float width) const
    {
        utils::DrawOutline(mLimner, mRoom, mButton.GetChangedColor(color), /*radius=*/0, mCorners, width);
    }

    Limner* mLimner;
    // Held by reference, so the parameters must outlive the painter.
    const DrawButtonParameters& mButton;
    utils::RoundedEdges mCorners;
    // The space not yet taken by a layer. MoveInwards shrinks it, and the paint methods only read
    // it.
    RectF mRoom;
};

} // namespace

void DrawButtonBody(Limner* limner, const DrawButtonParameters& parameters)
{
    // Without a container, nothing takes room from the face and it may use the whole rectangle.
    const RectF room =
        parameters.GetDrawContainer() ? ContainerPainter(limner, parameters).Paint() : parameters.GetRectF();
    if (const DrawButtonFace* face = parameters.GetDrawButtonFace()) {
        const ScSurfaceState state(limner->GetSurface());
        utils::ClipToRect(room, limner);
        // The face is given the full rectangle, not the room, so its content is placed the same
        // whichever layers were drawn; the clip above keeps it off the border.
        face->DrawFace(parameters.GetControlState(), parameters.GetRectF(), parameters.GetOffset(), limner,
                       parameters.GetTheme(), parameters.GetColorChangeMap());
    }
}

void FillButtonGradient(ButtonGradient kind, ControlState state, bool selectedAppearance, Limner* limner,
                        const ThemePtr& theme, const RectF& rect, float radius, const utils::RoundedEdges& corners,
                        const ColorChangeMap* colorChanges)
{
    // Takes the first row that fits. For a selected face that is both disabled and rolled over,
    // that is the disabled row, because it stands before the rollover row.
    const auto rule = std::ranges::find_if(kGradientRules, [&](const GradientRule& candidate) {
        return candidate.kind == kind && candidate.appearance == Appearance{selectedAppearance} &&
               state.TestAll(candidate.when);
    });
    // Each kind in the table ends with a kAnyState row for both appearances, so the search fails
    // only for a kind that has no rows. The rule must not be read before this test.
    if (rule == std::end(kGradientRules) || rect.IsEmpty())
        return;

    const SupplierInterface* const supplier = limner->GetSupplier();
    // The map works on colour IDs, so it has to be applied before the theme turns the ID into a
    // colour.
    const ColorRGBA start = theme->GetColor(UI_GetColorFromChangeMap(rule->start, colorChanges));
    const ColorRGBA end = theme->GetColor(UI_GetColorFromChangeMap(rule->end, colorChanges));
    PathP path(supplier);
    utils::FormRoundedRect(path, rect, radius, corners);

    if (!supplier->GetShadersEnabled()) {
        // One colour stands for the whole gradient, mixed from its two ends with the theme's
        // brightness as the weight.
        limner->GetSurface()->FillPath(BrushP(supplier, MixColors(end, start, Theme::Get().GetBrightness())), path);
        return;
    }
    // Three stops bend the gradient. For a plain face with no state bits, the mean colour sits at
    // 0.4011, so half of the colour change happens in the lowest 40 percent of the height and the
    // rest is spread over the other 60.
    const ColorRGBA colors[] = {start, MixColors(start, end, 0.5f), end};
    const float positions[] = {0, rule->middle, 1};
    // Both directions are vertical, along the left edge; the direction only decides which end gets
    // the start colour.
    const auto [from, to] = rule->direction == kUpwards ? std::pair(rect.BottomLeft(), rect.TopLeft())
                                                        : std::pair(rect.TopLeft(), rect.BottomLeft());
    limner->GetSurface()->ShadePath(LinearShaderP(supplier, from, to, colors, positions, std::size(colors)), path);
}

} // namespace qelui::controls
