#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/theme/UI_Color.h>

#include <array>

namespace qelui::ui {

/// The colours of the default look, by colour id.
extern const std::array<limner::ColorRGBA, kThemeColorCount> kBasePalette;

} // namespace qelui::ui
