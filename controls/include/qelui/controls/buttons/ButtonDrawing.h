#pragma once

#include <qelui/controls/buttons/DrawButtonParameters.h>
#include <qelui/drawing/helpers/FourEdgeTupleT.h>

namespace qelui::controls {

/// The gradients of a button's body.
enum class ButtonGradient : int { OuterBevel = 0, InnerBevel = 2, Face = 4, PressedBevel = 5 };

/// Paints a button's rings, outline and gradients, and then the record's face.
QELUI_API void DrawButtonBody(limner::Limner* limner, const DrawButtonParameters& parameters);

/// Fills a rounded rectangle with one of the gradients, as it looks in a state. `colorChanges` may be null.
QELUI_API void FillButtonGradient(ButtonGradient kind, ControlState state, bool selectedAppearance,
                                  limner::Limner* limner, const ui::ThemePtr& theme, const RectF& rect, float radius,
                                  const utils::RoundedEdges& corners, const ColorChangeMap* colorChanges);

} // namespace qelui::controls
