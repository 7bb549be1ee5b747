#pragma once

#include <qelui/core/text/Strings.h>

#include <locale>
#include <sstream>

namespace qelcore {

/// A string stream that reads and writes numbers the same way whatever global locale the host has set.
template <class Stream>
class ClassicStream : public Stream {
public:
    /// A stream over a copy of `text` in the classic "C" locale; an output stream appends to the text.
    explicit ClassicStream(std::basic_string_view<typename Stream::char_type> text = {})
        : Stream(std::basic_string(text), std::is_base_of_v<std::basic_ostream<typename Stream::char_type>, Stream>
                                              ? std::ios_base::ate
                                              : std::ios_base::in)
    {
        this->imbue(std::locale::classic());
    }
};

using iUTF16StringStream = ClassicStream<std::wistringstream>;
using oUTF16StringStream = ClassicStream<std::wostringstream>;
using oUTF8StringStream = ClassicStream<std::ostringstream>;
using UTF16OutputStream = std::wostream;

} // namespace qelcore
