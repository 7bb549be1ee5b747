/*
 * Paints tabs, the strip beneath them and the flyout area from a record or a rectangle with flags.
 * DrawTabItem and DrawSingleTab inset the record's rectangle, clip to it and pass it to
 * DrawTabShape, which shades the body, strokes the outline and gives background tabs their base
 * line. The flyout paints the strip first and then lays one or two tabs over it. Colours are
 * looked up by id through GetTabColor on each call, so a record's theme takes effect at the next
 * paint. Where shaders are disabled, flat fills replace the gradients.
 */
#include "tabs/TabDrawing.h"

#include <qelui/controls/tabs/TabColors.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/ui/node/UI_Node.h>

#include <algorithm>
#include <array>

namespace qelui::controls::tabs {

using namespace limner;

namespace {

/// How far the outline lies inside the tab's rectangle, so that a one-unit pen covers whole pixels.
constexpr float kOutlineInset = 0.5f;
/// The foot at the end of an outline that joins the next tab's base line.
constexpr float kOutlineFoot = 2;
/// How far the base line reaches past a background tab at both ends.
constexpr float kBaseLineOverhang = 2;
/// A background tab under the pointer lightens its top by this factor.
constexpr float kRolloverBrightening = 1.3f;
/// The height of the fade at the bottom of a coloured front tab.
constexpr float kFrontTintFadeHeight = 5;
/// The lines that set the chip apart: white below it on light faces, black above it on dark ones.
constexpr float kChipLineBelowY = 16;
constexpr float kChipLineAboveY = 5;
constexpr ColorRGBA kChipLineOnLight{1, 1, 1, 1};
constexpr ColorRGBA kChipLineOnDark{0, 0, 0, 1};

struct TabColors {
    ColorRGBA top, bottom, outline;
};

struct TabFaceIds {
    ui::UI_Color top, bottom;
};
constexpr TabFaceIds kFrontFace{kFrontTabTop, kFrontTabBottom};
constexpr TabFaceIds kBackFace{kBackTabTop, kBackTabBottom};

// Channels stop at 1: 0.5 becomes 0.65, while 0.8 would become 1.04 and is cut to 1. Alpha stays
// as it was, and black remains black.
ColorRGBA Brightened(ColorRGBA color)
{
    color.red = std::min(color.red * kRolloverBrightening, 1.0f);
    color.green = std::min(color.green * kRolloverBrightening, 1.0f);
    color.blue = std::min(color.blue * kRolloverBrightening, 1.0f);
    return color;
}

// Keeps the red, green and blue values, so that a gradient to this colour changes only in opacity
// and does not drift towards black.
ColorRGBA Transparent(ColorRGBA color)
{
    color.alpha = 0;
    return color;
}

TabColors GetTabColors(const DrawTabItemParameters& record)
{
    const ui::ThemePtr& theme = record.GetTheme();
    const TabFaceIds& face = record.GetFrontmost() ? kFrontFace : kBackFace;
    TabColors colors{GetTabColor(theme, face.top), GetTabColor(theme, face.bottom), {}};
    // Only the top colour changes, so the pointer makes the gradient stronger and leaves the lower
    // end of the face as it was.
    if (record.GetRollover())
        colors.top = Brightened(colors.top);
    // The order of the tests matters: a dialog gets the quiet outline whatever the other flags
    // say, and focus counts only for a front tab outside a dialog.
    const ui::UI_Color outline = record.GetDialog()       ? kTabOutlineQuiet
                                 : !record.GetFrontmost() ? kBackTabOutline
                                 : record.GetFocused()    ? kTabOutlineFocused
                                                          : kTabOutlineQuiet;
    colors.outline = GetTabColor(theme, outline);
    return colors;
}

/// The outline of a tab, open at the bottom (on the right when vertical), with a foot that joins the next tab.
PathP MakeTabOutline(const SupplierInterface* supplier, const RectF& r, bool vertical)
{
    constexpr float d = kOutlineInset;
    PathP path(supplier);
    // An empty handle goes back to the caller; the functions that paint with the path test it
    // first.
    if (!path)
        return path;
    // The vertical form runs from the lower right corner along the bottom, up the left side and
    // back along the top, and its foot points upwards.
    if (vertical) {
        path->MoveTo(PointF{r.Right(), r.Bottom() - d});
        path->LineTo(PointF{r.Right() - d, r.Bottom() - d});
        path->LineTo(PointF{r.x + d, r.Bottom() - d});
        path->LineTo(PointF{r.x + d, r.y + d});
        path->LineTo(PointF{r.Right() - d, r.y + d});
        path->LineTo(PointF{r.Right() - d, r.y + d - kOutlineFoot});
        path->LineTo(PointF{r.Right(), r.y + d - kOutlineFoot});
    } else {
        // For a rectangle (0, 1, 50, 20) the line rises from (0.5, 21) to (0.5, 1.5), crosses to
        // (49.5, 1.5), drops to (49.5, 20.5) and ends with the foot at (51.5, 20.5) and (51.5,
        // 21).
        path->MoveTo(PointF{r.x + d, r.Bottom()});
        path->LineTo(PointF{r.x + d, r.Bottom() - d});
        path->LineTo(PointF{r.x + d, r.y + d});
        path->LineTo(PointF{r.Right() - d, r.y + d});
        path->LineTo(PointF{r.Right() - d, r.Bottom() - d});
        path->LineTo(PointF{r.Right() - d + kOutlineFoot, r.Bottom() - d});
        path->LineTo(PointF{r.Right() - d + kOutlineFoot, r.Bottom()});
    }
    return path;
}

// Does nothing when the shader or the path could not be made, so callers can hand over a path
// handle without testing it.
void ShadeTwoStops(Limner* limner, const PathP& path, const PointF& start, const PointF& end, const ColorRGBA& first,
                   const ColorRGBA& second)
{
    const std::array<ColorRGBA, 2> colors{first, second};
    constexpr std::array<float, 2> positions{0, 1};
    const LinearShaderP shader(limner->GetSupplier(), start, end, colors.data(), positions.data(), colors.size());
    if (shader && path)
        limner->GetSurface()->ShadePath(*shader, *path, FillType::Winding);
}

// Also skips the drawing when its path or pen is missing.
void StrokeLine(Limner* limner, const PointF& from, const PointF& to, const ColorRGBA& color, float width)
{
    PathP line(limner->GetSupplier());
    const PenP pen(limner->GetSupplier(), color, width);
    if (!line || !pen)
        return;
    line->MoveTo(from);
    line->LineTo(to);
    limner->GetSurface()->StrokePath(*pen, *line);
}

/// The body, outline and (for a background tab) base line that every tab form shares. `rect` is already inset.
void DrawTabShape(const DrawTabItemParameters& record, RectF rect, Limner* limner)
{
    const bool vertical = record.GetIsVertical();
    const TabColors colors = GetTabColors(record);
    const PathP outline = MakeTabOutline(limner->GetSupplier(), rect, vertical);
    // The gradient runs from left to right in a vertical tab and from top to bottom otherwise.
    // Without shaders the whole body takes the bottom colour.
    if (limner->GetSupplier()->GetShadersEnabled()) {
        const PointF end = vertical ? PointF(rect.Right(), rect.y) : PointF(rect.x, rect.Bottom());
        ShadeTwoStops(limner, outline, rect.Origin(), end, colors.top, colors.bottom);
    } else if (const BrushP brush(limner->GetSupplier(), colors.bottom); brush && outline) {
        limner->GetSurface()->FillPath(*brush, *outline, FillType::Winding);
    }
    // Stroked after the body, since the fill uses the same path and would cover the inner half of
    // the line.
    if (const PenP pen(limner->GetSupplier(), colors.outline, kTabStrokeSize); pen && outline)
        limner->GetSurface()->StrokePath(*pen, *outline);

    if (record.GetFrontmost())
        return;
    // Background tabs stand on a line that front tabs interrupt.
    if (!record.GetFocused())
        (vertical ? rect.width : rect.height) -= 1;
    // The line lands in the same place with and without focus, because callers have already taken
    // one unit off a focused background tab and the step above takes it off an unfocused one. For
    // a horizontal tab with its bottom at 22, both ways lead to 21 and a line at 20.5. Changing
    // one of the two places alone would make the line jump with the focus.
    const ColorRGBA& base = GetTabColor(record.GetTheme(), kTabWellBottom);
    if (vertical) {
        const float x = rect.Right() - kOutlineInset;
        StrokeLine(limner, {x, rect.y - kBaseLineOverhang}, {x, rect.Bottom() + kBaseLineOverhang}, base, 1);
    } else {
        const float y = rect.Bottom() - kOutlineInset;
        StrokeLine(limner, {rect.x - kBaseLineOverhang, y}, {rect.Right() + kBaseLineOverhang, y}, base, 1);
    }
}

// A missing tint and a fully transparent one both count as no chip. The null test comes before the
// alpha test, and callers rely on it when they dereference the tint.
bool HasChip(const DrawTabItemParameters& record)
{
    return !record.GetDialog() && record.GetTintColor() && record.GetTintColor()->alpha > 0;
}

} // namespace

const ColorRGBA& GetTabColor(const ui::ThemePtr& theme, std::size_t colorID)
{
    return theme ? theme->GetColor(colorID) : ui::GetColor(colorID);
}

void DrawTabItem(const DrawTabItemParameters& record, Limner* limner)
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    RectF rect = record.GetRectF();
    rect.y += 1;
    rect.height -= 1;
    if (!record.GetFrontmost() && record.GetFocused())
        rect.height -= 1;
    ui::UI_Node::UI_ClipToRect(rect, limner);
    // The copy forces the horizontal form, whatever the record asks for; DrawSingleTab is the one
    // that honours the vertical flag.
    DrawTabItemParameters form = record;
    form.SetIsVertical(false);
    DrawTabShape(form, rect, limner);

    const bool chip = HasChip(record);
    if (record.GetFrontmost() && !chip)
        return;
    // A front tab gets here only with a chip. For a body from x 0 to 80 with its bottom at 22, the
    // fade is (1, 17, 78, 5), and it goes from transparent at its top to the full bottom colour.
    if (record.GetFrontmost() && limner->GetSupplier()->GetShadersEnabled()) {
        const RectF fade(rect.x + 1, rect.Bottom() - kFrontTintFadeHeight, rect.width - 2, kFrontTintFadeHeight);
        const ColorRGBA& bottom = GetTabColor(record.GetTheme(), kFrontTabBottom);
        ShadeTwoStops(limner, MakeTabOutline(limner->GetSupplier(), fade, /*vertical=*/false), fade.Origin(),
                      fade.BottomLeft(), Transparent(bottom), bottom);
    }
    if (!chip)
        return;
    // The chip has fixed coordinates and does not move with the record's rectangle.
    const RectF chipRect(kTabColorRect.x, kTabColorRect.y, kTabColorRect.width, kTabColorRect.height);
    limner->GetSurface()->PaintRect(*record.GetTintColor(), chipRect);
    // The chip spans y 6 to 16. A line at 16.5 fills the row from 16 to 17 just below it, and one
    // at 5.5 fills the row from 5 to 6 just above.
    const float lineY = (record.GetDarkUI() ? kChipLineAboveY : kChipLineBelowY) + kOutlineInset;
    StrokeLine(limner, {chipRect.x, lineY}, {chipRect.Right(), lineY},
               record.GetDarkUI() ? kChipLineOnDark : kChipLineOnLight, 1);
}

void DrawSingleTab(const DrawTabItemParameters& record, Limner* limner)
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const bool vertical = record.GetIsVertical();
    RectF rect = record.GetRectF();
    // The free unit lies opposite the open side: at the left for a vertical tab, at the top
    // otherwise.
    if (vertical) {
        rect.x += 1;
        rect.width -= 1;
    } else {
        rect.y += 1;
        rect.height -= 1;
    }
    // Matches the unit that DrawTabShape takes off an unfocused background tab, this time along
    // the axis of the form.
    if (!record.GetFrontmost() && record.GetFocused())
        (vertical ? rect.width : rect.height) -= 1;
    ui::UI_Node::UI_ClipToRect(rect, limner);
    DrawTabShape(record, rect, limner);
}

void DrawTabFocusLine(const RectF& rect, bool focused, float penWidth, Limner* limner, const ui::ThemePtr& theme)
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    // The stroke is centred on the bottom edge, so a width of 2 puts one unit above the edge and
    // one below.
    StrokeLine(limner, rect.BottomLeft(), rect.BottomRight(),
               GetTabColor(theme, focused ? kTabOutlineFocused : kTabOutlineQuiet), penWidth);
}

void DrawTabWellBackground(const RectF& rect, unsigned long flags, Limner* limner, const ui::ThemePtr& theme)
{
    SurfaceInterface* surface = limner->GetSurface();
    const Rect32 clip = surface->GetClipBounds();
    const RectF clipF(static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.width),
                      static_cast<float>(clip.height));
    // Leaves before any state or clip is set when the strip lies wholly outside the area being
    // painted.
    if (!rect.Intersects(clipF))
        return;
    const ScSurfaceState state(surface, AntiAliasPolicy::None);
    ui::UI_Node::UI_ClipToRect(rect, limner);

    // A dialog uses one colour for both ends, so the comparison below sends it to the flat fill
    // even with shaders enabled.
    const bool dialog = (flags & kStripInDialog) != 0;
    const ColorRGBA& top = GetTabColor(theme, dialog ? kTabWellDialogBackground : kTabWellTop);
    const ColorRGBA& bottom = GetTabColor(theme, dialog ? kTabWellDialogBackground : kTabWellBottom);
    if (limner->GetSupplier()->GetShadersEnabled() && top != bottom) {
        PathP whole(limner->GetSupplier());
        if (whole)
            whole->AddRect(rect);
        ShadeTwoStops(limner, whole, rect.Origin(), rect.BottomLeft(), top, bottom);
        // Both ends fade into the top colour, along the diagonal and across.
        const float side = rect.height;
        // The end pieces are squares as wide as the strip is high: a strip of 300 by 20 fades over
        // 0 to 20 and 280 to 300. They must be painted after the main gradient, which would
        // otherwise cover them.
        const RectF left(rect.x, rect.y, side, side);
        const RectF right(rect.Right() - side, rect.y, side, side);
        PathP leftEnd(limner->GetSupplier()), rightEnd(limner->GetSupplier());
        if (leftEnd)
            leftEnd->AddRect(left);
        if (rightEnd)
            rightEnd->AddRect(right);
        ShadeTwoStops(limner, leftEnd, left.Origin(), left.BottomRight(), top, Transparent(top));
        ShadeTwoStops(limner, leftEnd, left.Origin(), left.TopRight(), top, Transparent(top));
        ShadeTwoStops(limner, rightEnd, right.TopRight(), right.BottomLeft(), top, Transparent(top));
        ShadeTwoStops(limner, rightEnd, right.TopRight(), right.Origin(), top, Transparent(top));
    } else {
        surface->PaintRect(top, rect);
    }

    RectF line = rect;
    if (dialog)
        line.width += 2;
    // In a dialog the line is quiet even if the focus flag is set.
    DrawTabFocusLine(line, (flags & kStripFocused) != 0 && !dialog, kTabFocusLineWidth, limner, theme);
}

void DrawTabWellFlyout(const RectF& rect, unsigned long flags, Limner* limner, const ui::ThemePtr& theme)
{
    const bool dialog = (flags & kStripInDialog) != 0;
    const bool focused = (flags & kStripFocused) != 0 && !dialog;
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    // The lowest unit of the area stays outside the clip, as does the leftmost one when the flyout
    // joins empty space.
    RectF clip(rect.x, rect.y, rect.width, rect.height - 1);
    if (flags & kFlyoutJoinsEmptySpace) {
        clip.x += 1;
        clip.width -= 1;
    }
    ui::UI_Node::UI_ClipToRect(clip, limner);
    DrawTabWellBackground(rect, flags, limner, theme);

    DrawTabItemParameters record;
    record.SetFocused(focused);
    record.SetDialog(dialog);
    // Without a theme the record keeps the one it was constructed with.
    if (theme)
        record.SetTheme(theme);
    // An area narrower than the menu compartment is painted as a single tab.
    if (rect.width < kFlyoutMenuCompartmentWidth) {
        record.SetRectF(rect);
        DrawTabItem(record, limner);
        return;
    }
    // With a width of 45 the first tab covers 0 to 27 and the second 28 to 45, and the strip
    // painted earlier shows in the gap between them.
    record.SetRectF({rect.x, rect.y, kFlyoutMenuCompartmentWidth, rect.height});
    DrawTabItem(record, limner);
    record.SetRectF(
        {rect.x + kFlyoutGripperCompartmentLeft, rect.y, rect.width - kFlyoutGripperCompartmentLeft, rect.height});
    DrawTabItem(record, limner);
}

} // namespace qelui::controls::tabs
