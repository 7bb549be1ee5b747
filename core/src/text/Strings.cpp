#include <qelui/core/text/Strings.h>

#include <qelui/core/text/TextUtils.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>

namespace qelcore::utility {
namespace {

template <class Text>
bool IsAscii(Text text)
{
    return std::ranges::all_of(text, [](auto unit) { return (unit & ~0x7F) == 0; });
}

int LengthOf(const auto& text)
{
    return boost::numeric_cast<int>(text.size());
}

} // namespace

UTF16String AsciiToUTF16(std::string_view text)
{
    UTF16String result(text.size(), L'\0');
    std::ranges::transform(text, result.begin(), [](char byte) { return static_cast<unsigned char>(byte); });
    return result;
}

UTF16String UTF8to16(std::string_view text)
{
    if (IsAscii(text))
        return AsciiToUTF16(text);
    UTF16String result(text.size(), L'\0'); // No byte gives more than one unit.
    result.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), LengthOf(text), result.data(), LengthOf(result)));
    return result;
}

StdString UTF16to8(UTF16StringView text)
{
    if (IsAscii(text))
        return StdString(text.begin(), text.end());
    const auto convert = [text](char* buffer, int capacity) {
        return WideCharToMultiByte(CP_UTF8, 0, text.data(), LengthOf(text), buffer, capacity, nullptr, nullptr);
    };
    StdString result(convert(nullptr, 0), '\0');
    convert(result.data(), LengthOf(result));
    return result;
}

bool IsValidUTF8(std::string_view text)
{
    return IsAscii(text) ||
           MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), LengthOf(text), nullptr, 0) != 0;
}

} // namespace qelcore::utility
