#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

#include <optional>
#include <string_view>

namespace qelui::limner {

inline constexpr std::wstring_view kEllipsis = L"...";

/// The text shortened to the width, possibly to nothing; a text that fits is returned whole.
/// TextTruncation::None cuts like TextTruncation::End here.
QELUI_API UTF16String TruncateString(const FontInterface& font, const wchar_t* text, TextTruncation truncation,
                                     float width);

/// As TruncateString, but nothing for a text that fits, which is never copied. A text cut at its end is measured only
/// as far as a prefix that is wider than `width`, which holds the cut: little more than a label shows of a long text.
QELUI_API std::optional<UTF16String> TruncateIfTooWide(const FontInterface& font, const wchar_t* text,
                                                       TextTruncation truncation, float width);

/// Makes a text of about `length` characters from the start and the end of `source` around an ellipsis.
/// A length that the source does not exceed gives the source.
QELUI_API void GeneratePathEllipsisString(const UTF16String& source, unsigned length, UTF16String& result);

} // namespace qelui::limner
