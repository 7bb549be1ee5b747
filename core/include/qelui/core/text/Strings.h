#pragma once

#include <qelui/core/Api.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qelcore {

using UTF16String = std::wstring;
using UTF16StringView = std::wstring_view;
using UTF16Char = wchar_t;

/// 8-bit text: UTF-8 unless its user says otherwise.
using StdString = std::string;

} // namespace qelcore

namespace qelcore::utility {

/// Widens each byte to one code unit.
QELCORE_API UTF16String AsciiToUTF16(std::string_view text);

/// Bytes that are no UTF-8 become U+FFFD.
QELCORE_API UTF16String UTF8to16(std::string_view text);

/// Half a surrogate pair becomes U+FFFD.
QELCORE_API StdString UTF16to8(UTF16StringView text);

} // namespace qelcore::utility
