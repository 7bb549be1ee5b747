#pragma once

#include <qelui/platform/Types.h>

namespace qelui::limner {

/// Fills paths with a gradient whose geometry and colours are fixed when it is made.
class QELUI_API ShaderInterface : public RefCountedObject {};

/// Runs through its colour stops along a line.
class QELUI_API LinearShaderInterface : public ShaderInterface {};

/// Blends from the centre of a circle to its rim.
class QELUI_API RadialShaderInterface : public ShaderInterface {};

} // namespace qelui::limner
