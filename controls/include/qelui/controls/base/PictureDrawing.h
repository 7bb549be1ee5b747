#pragma once

// What the controls that show pictures have in common.

#include <qelui/controls/base/ControlState.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

/// In drawing units; (0, 0) for null.
QELUI_API PointF GetPictureSize(const limner::ImageInterface* image);

/// 1, or the theme's opacity of disabled pictures.
QELUI_API float GetPictureOpacity(ControlState state, const ui::Theme& theme);

/// Whether anything shows of a picture at that scale.
QELUI_API bool IsVisibleScale(const PointF& scale);

/// Scales the surface, and moves its origin to the whole unit at or before `origin`, until its state is restored.
QELUI_API void TransformForPicture(limner::SurfaceInterface& surface, const PointF& origin, const PointF& scale);

/// Draws a picture under that transform. Nothing is drawn for null, or at a scale that is not visible.
QELUI_API void DrawScaledPicture(limner::Limner* limner, const limner::ImageInterface* image, const PointF& origin,
                                 const PointF& scale, float opacity);

} // namespace qelui::controls
