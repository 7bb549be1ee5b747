#pragma once

#include <qelui/platform/Types.h>

namespace qelui::utility {

/// The degree sign, U+00B0, for angles.
inline UTF16String GetDegreeSymbol()
{
    return L"\u00B0";
}

/// The right-pointing double angle quotation mark, U+00BB, which marks a submenu or a path's separator.
inline UTF16String GetDoubleAngleQuotationSymbol_Right()
{
    return L"\u00BB";
}

/// The small black down-pointing triangle, U+25BE, which marks a popup.
inline UTF16String GetSmallTriangleSymbol_BlackDown()
{
    return L"\u25BE";
}

} // namespace qelui::utility
