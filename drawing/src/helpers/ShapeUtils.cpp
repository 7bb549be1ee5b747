#include <qelui/drawing/helpers/ShapeUtils.h>

#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/settings/CustomSettingsManager.h>

#include <atomic>

namespace qelui {

using namespace limner;

namespace {

ui::CustomSettingsManager* (*sSettingsSource)() = nullptr;

/// The setting's last answer, in the lowest bit, above the revision of the settings that gave it: every label asks,
/// and the settings find it by its name.
std::atomic<std::uint64_t> sKnownBaselineSetting = 0;

bool UseFontDependentBaselines()
{
    ui::CustomSettingsManager* const settings = sSettingsSource ? sSettingsSource() : nullptr;
    if (!settings)
        return false;
    const std::uint64_t revision = settings->GetRevision();
    const std::uint64_t known = sKnownBaselineSetting.load(std::memory_order_relaxed);
    if (known >> 1 == revision)
        return (known & 1) != 0;
    const bool fontDependent = settings->GetBoolSetting(ui::settings::kFontDependentBaselines, /*defaultValue=*/false);
    sKnownBaselineSetting.store(revision << 1 | (fontDependent ? 1 : 0), std::memory_order_relaxed);
    return fontDependent;
}

/// The whole units that a measured text is given, with some to spare.
float GetRoomFor(float extent)
{
    return RoundToInt(extent + 0.5f);
}

} // namespace

void GetEllipsePath(const SupplierInterface* supplier, const RectF& rect, PathP* path)
{
    // How far, in radii, the control points of the cubic closest to a quarter circle lie from its ends.
    constexpr double kControlDistance = 0.5522847498308;
    const auto kx = static_cast<float>(rect.width * 0.5 * kControlDistance);
    const auto ky = static_cast<float>(rect.height * 0.5 * kControlDistance);
    const auto [cx, cy] = rect.Center();
    const auto [left, top] = rect.TopLeft();
    const auto [right, bottom] = rect.BottomRight();

    path->New(supplier);
    PathInterface& outline = *path;
    outline.MoveTo(cx, top);
    outline.BezierTo(PointF(cx + kx, top), PointF(right, cy - ky), PointF(right, cy));
    outline.BezierTo(PointF(right, cy + ky), PointF(cx + kx, bottom), PointF(cx, bottom));
    outline.BezierTo(PointF(cx - kx, bottom), PointF(left, cy + ky), PointF(left, cy));
    outline.BezierTo(PointF(left, cy - ky), PointF(cx - kx, top), PointF(cx, top));
    outline.ClosePath();
}

void GetRoundedRectPath(const SupplierInterface* supplier, const RectF& rect, float radius, PathP* path)
{
    path->New(supplier);
    PathInterface& outline = *path;
    if (radius <= 0) {
        outline.AddRect(rect);
        return;
    }

    const PointF radii(std::min(radius, rect.width / 2), std::min(radius, rect.height / 2));
    const auto [kx, ky] = radii / 2;
    const auto [left, top] = rect.TopLeft();
    const auto [right, bottom] = rect.BottomRight();
    // Where the straight sides begin and end.
    const auto [x1, y1] = rect.TopLeft() + radii;
    const auto [x2, y2] = rect.BottomRight() - radii;

    outline.MoveTo(x1, top);
    outline.LineTo(x2, top);
    outline.BezierTo(PointF(x2 + kx, top), PointF(right, y1 - ky), PointF(right, y1));
    outline.LineTo(right, y2);
    outline.BezierTo(PointF(right, y2 + ky), PointF(x2 + kx, bottom), PointF(x2, bottom));
    outline.LineTo(x1, bottom);
    outline.BezierTo(PointF(x1 - kx, bottom), PointF(left, y2 + ky), PointF(left, y2));
    outline.LineTo(left, y1);
    outline.BezierTo(PointF(left, y1 - ky), PointF(x1 - kx, top), PointF(x1, top));
    outline.ClosePath();
}

void StrokeRect(Limner& limner, const Rect32& rect, const ColorRGBA& color, float width)
{
    const PathP path(limner.GetSupplier());
    path->AddRect(rect);
    const ScSurfaceState state(limner.GetSurface(), AntiAliasPolicy::None);
    limner.GetSurface()->StrokePath(PenP(limner.GetSupplier(), color, width), path);
}

void DrawTextWithRoundedRect(Limner& limner, const RectF& rect, const UTF16String& text, float inset, bool highlighted)
{
    constexpr PointF kPillPadding(12.0f, 4.0f);
    constexpr float kPillMargin = 10.0f;
    constexpr float kPillRadius = 8.0f;

    const RectF inner = rect.Deflated(inset);
    const float available = inner.width - 2 * (kPillPadding.x + kPillMargin);
    if (available <= 0)
        return;

    const SupplierInterface* const supplier = limner.GetSupplier();
    const FontP font(supplier, ui::GetFontName(ui::kFontUI).c_str(), /*style=*/nullptr, ui::GetFontSize(ui::kFontUI));
    const float lineWidth = GetRoomFor(font->MeasureStringWidth(text.c_str()));
    const PointF size(std::min(lineWidth, available),
                      GetRoomFor(font->MeasureMultiLineStringHeight(text.c_str(), available)));
    const PointF origin(Round(inner.Origin() + (inner.Size() - size) / 2));

    PathP pill;
    GetRoundedRectPath(supplier, RectF(origin, size).Inflated(kPillPadding.x, kPillPadding.y), kPillRadius, &pill);
    limner.GetSurface()->FillPath(BrushP(supplier, ui::GetColor(ui::kColorPanelOutlineInactive)), pill,
                                  FillType::Winding);

    const BrushP textBrush(supplier, ui::GetColor(highlighted ? ui::kColorText : ui::kColorTextDisabled));
    limner.GetSurface()->DrawMultiLineString(textBrush, font, text.c_str(), RectF(origin, {available, size.y}),
                                             lineWidth <= available ? TextAlignment::Left : TextAlignment::Center);
}

void DrawListBoxShadow(const RectF&, Limner*) {}

float GetFontBaseline(const FontP& font, const RectF& rect)
{
    if (UseFontDependentBaselines()) {
        const float ascent = font->GetAscent();
        return rect.y + ascent + (rect.height - (ascent + font->GetDescent())) / 2;
    }

    constexpr float kTypicalAscentPerEm = 0.9f;
    const float size = font->GetSize();
    return RoundToInt(size * kTypicalAscentPerEm + rect.y + (rect.height - size) / 2);
}

void SetBaselineSettingsSource(ui::CustomSettingsManager* (*source)())
{
    sSettingsSource = source;
}

} // namespace qelui
