#pragma once

#include <qelui/platform/Types.h>

namespace qelui::limner {

/// Fills paths and glyphs with the colour it was made with.
class QELUI_API BrushInterface : public RefCountedObject {};

} // namespace qelui::limner
