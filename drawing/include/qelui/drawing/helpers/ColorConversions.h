#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/win32/Conversions.h>

namespace qelui::utility {

/// Drops the alpha. Components outside 0 to 1 wrap around.
inline COLORREF QELtoWIN(const limner::ColorRGBA& color)
{
    const auto toByte = [](float component) { return static_cast<BYTE>(RoundToInt(component * 255.0f)); };
    return RGB(toByte(color.red), toByte(color.green), toByte(color.blue));
}

/// The system's colour, opaque, with each component from 0 to 1.
constexpr limner::ColorRGBA WINtoQEL(COLORREF color)
{
    constexpr float kStep = 1.0f / 255.0f;
    return {GetRValue(color) * kStep, GetGValue(color) * kStep, GetBValue(color) * kStep};
}

} // namespace qelui::utility
