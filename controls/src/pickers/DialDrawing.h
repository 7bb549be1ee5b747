#pragma once

// What the dial of an angle picker and the knob share: both are drawn in a unit square laid over their rectangle.

#include <qelui/controls/base/ControlState.h>
#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace qelui::controls::dial {

constexpr PointF kCentre{0.5f, 0.5f};
constexpr float kFullCircle = 360;
/// The dash pattern of the circle that stands for an unknown value.
constexpr float kUnknownDashes[] = {1, 1};

/// While a dial is disabled its colours fade by the alpha of kColorDisabledOpacity, all but the focus ring's; this is
/// the factor for their alpha.
inline float DisabledFade(ControlState state)
{
    return state.Test(kControlDisabled) ? ui::GetColor(ui::kColorDisabledOpacity).alpha : 1.0f;
}

inline limner::ColorRGBA Faded(limner::ColorRGBA color, float fade)
{
    color.alpha *= fade;
    return color;
}

/// Saves the surface state, switches anti-aliasing on and maps the unit square onto the rectangle. Nothing is to be
/// drawn while it is not `IsReady`: without a supplier, or for a rectangle without area.
class ScUnitSquare {
public:
    ScUnitSquare(limner::Limner* limner, const RectF& rect)
        : mSupplier(limner ? limner->GetSupplier() : nullptr),
          mSurface(limner ? limner->GetSurface() : nullptr),
          mReady(mSupplier && mSurface && rect.width > 0 && rect.height > 0 && std::isfinite(rect.width) &&
                 std::isfinite(rect.height))
    {
        if (!mReady)
            return;
        mState.emplace(*mSurface, limner::AntiAliasPolicy::AntiAliased);
        mSurface->Transform(MatrixF::Scaling(rect.width, rect.height) * MatrixF::Translation(rect.Origin()));
        mPixel = 1 / rect.width;
    }

    bool IsReady() const { return mReady; }
    const limner::SupplierInterface* GetSupplier() const { return mSupplier; }
    limner::SurfaceInterface& GetSurface() const { return *mSurface; }
    /// One pixel across the dial, in the unit square.
    float GetPixel() const { return mPixel; }

    limner::PathP Circle(const PointF& centre, float radius) const
    {
        const limner::PathP path(mSupplier);
        path->AddArc(centre, radius, 0, kFullCircle);
        path->ClosePath();
        return path;
    }

    limner::PathP Line(const PointF& from, const PointF& to) const
    {
        const limner::PathP path(mSupplier);
        path->MoveTo(from);
        path->LineTo(to);
        return path;
    }

    void Fill(const limner::PathP& path, const limner::ColorRGBA& color) const
    {
        mSurface->FillPath(limner::BrushP(mSupplier, color), path, limner::FillType::Winding);
    }

    void Stroke(const limner::PathP& path, const limner::ColorRGBA& color) const
    {
        mSurface->StrokePath(limner::PenP(mSupplier, color, mPixel), path);
    }

    /// The dashed circle of an unknown value.
    void StrokeUnknown(float radius, const limner::ColorRGBA& color) const
    {
        const limner::PenP pen(mSupplier, color, mPixel);
        pen->SetDashArray(kUnknownDashes, static_cast<int>(std::size(kUnknownDashes)));
        mSurface->StrokePath(pen, Circle(kCentre, radius));
    }

private:
    const limner::SupplierInterface* mSupplier;
    limner::SurfaceInterface* mSurface;
    bool mReady;
    float mPixel = 1;
    std::optional<limner::ScSurfaceState> mState;
};

/// The point at `radius` from the centre in the direction of `degrees`, clockwise from the right on the screen.
inline PointF PointAt(double degrees, float radius)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {kCentre.x + radius * static_cast<float>(std::cos(radians)),
            kCentre.y + radius * static_cast<float>(std::sin(radians))};
}

/// A default theme's colour, after the control's changes.
inline limner::ColorRGBA GetMappedColor(std::size_t colorID, const ColorChangeMap* changes)
{
    return ui::GetColor(UI_GetColorFromChangeMap(colorID, changes));
}

} // namespace qelui::controls::dial
