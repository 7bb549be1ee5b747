#include <qelui/core/debug/StreamBuffers.h>

#include "utility/Immortal.h"

namespace qelcore::debug {

template class UTF16StreamBufferImpl<UTF16Char>;
template class DebugStreamBuffer<UTF16Char>;

} // namespace qelcore::debug

namespace qelcore::utility {
namespace {

/// The stream outlives every other static, so that their destructors may still write to it.
UTF16OutputStream& MakeDebugStream()
{
    static Immortal<debug::DebugStreamBuffer<UTF16Char>> sBuffer(std::in_place);
    static Immortal<UTF16OutputStream> sStream(std::in_place, &*sBuffer);
    return *sStream;
}

} // namespace

UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, UTF16StreamBuffer* buffer)
{
    return stream.rdbuf(buffer);
}

namespace streams {

UTF16OutputStream& Debug = MakeDebugStream();

} // namespace streams
} // namespace qelcore::utility
