#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

/// Draws the engraved frame of a group inside the insets of `rect`, except where it runs through `gap`, which may be
/// empty. Answers true.
QELUI_API bool DrawOutlineBoxFrame(const RectF& rect, float leftInset, float topInset, float rightInset,
                                   float bottomInset, const RectF& gap, float cornerRadius, limner::Limner* limner,
                                   const ui::ThemePtr& theme);

} // namespace qelui::controls
