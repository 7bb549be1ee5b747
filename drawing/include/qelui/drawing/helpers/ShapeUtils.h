#pragma once

#include <qelui/drawing/limner/Limner.h>

namespace qelui {

namespace ui {
class CustomSettingsManager;
}

/// Gives `path` a new path of the ellipse inside the rectangle; with a null supplier, adds to the path it holds.
QELUI_API void GetEllipsePath(const limner::SupplierInterface* supplier, const RectF& rect, limner::PathP* path);

/// The same for a rounded rectangle. Corners shrink to half a side where the radius does not fit.
QELUI_API void GetRoundedRectPath(const limner::SupplierInterface* supplier, const RectF& rect, float radius,
                                  limner::PathP* path);

/// Strokes along the rectangle's edges without anti-aliasing.
QELUI_API void StrokeRect(limner::Limner& limner, const Rect32& rect, const limner::ColorRGBA& color, float width);

/// Draws the text on a pill in the middle of the rectangle, in the default theme's font and colours; nothing when the
/// rectangle less `inset` is too narrow.
QELUI_API void DrawTextWithRoundedRect(limner::Limner& limner, const RectF& rect, const UTF16String& text, float inset,
                                       bool highlighted);

/// List boxes are flat on Windows, so this draws nothing.
QELUI_API void DrawListBoxShadow(const RectF& rect, limner::Limner* limner);

/// The y of the baseline that centres one line vertically in the rectangle: by the em size and on a whole unit, or,
/// with the custom setting kFontDependentBaselines, by the font's ascent and descent.
QELUI_API float GetFontBaseline(const limner::FontP& font, const RectF& rect);

/// Tells GetFontBaseline where to find the custom settings; the node manager does so. The source may answer null.
QELUI_API void SetBaselineSettingsSource(ui::CustomSettingsManager* (*source)());

} // namespace qelui
