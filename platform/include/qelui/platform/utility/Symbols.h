#pragma once

#include <qelui/platform/Types.h>

namespace qelui::utility {

inline UTF16String GetDegreeSymbol()
{
    return L"\u00B0";
}

inline UTF16String GetDoubleAngleQuotationSymbol_Right()
{
    return L"\u00BB";
}

inline UTF16String GetSmallTriangleSymbol_BlackDown()
{
    return L"\u25BE";
}

} // namespace qelui::utility
