#pragma once

#include <qelui/core/debug/Trace.h>
#include <qelui/core/text/Streams.h>
#include <qelui/core/text/TextUtils.h>

#include <array>
#include <streambuf>

namespace qelcore::debug {

/// A stream buffer of 16-bit units that hands each flushed run of text to OutputString(). Units collect in an area of
/// kAreaSize inside the object; a full area is handed on when the next unit arrives, and the rest at each flush. A
/// high surrogate at the end of a full area waits for the next run, so that no run splits a pair. Units still pending
/// when the buffer dies are dropped. Like any stream buffer, one thread writes it at a time.
template <class Unit>
class UTF16StreamBufferImpl : public std::basic_streambuf<Unit> {
public:
    using Traits = typename std::basic_streambuf<Unit>::traits_type;
    using IntType = typename Traits::int_type;

    static constexpr std::size_t kAreaSize = 1024;

    /// An empty area; nothing is handed on until the first flush or a full area.
    UTF16StreamBufferImpl() { ResetArea(0); }
    UTF16StreamBufferImpl(const UTF16StreamBufferImpl&) = delete;
    UTF16StreamBufferImpl& operator=(const UTF16StreamBufferImpl&) = delete;

protected:
    /// Gets one run of text, terminated by a null unit.
    virtual void OutputString(const Unit* text) = 0;

    IntType overflow(IntType unit) override
    {
        if (Traits::eq_int_type(unit, Traits::eof()))
            return Traits::not_eof(unit);
        const std::size_t pending = PendingCount();
        if (pending == kAreaSize) {
            const bool splitsPair = utility::IsHighSurrogate(static_cast<UTF16Char>(mArea[pending - 1]));
            Flush(splitsPair ? pending - 1 : pending);
        }
        *this->pptr() = Traits::to_char_type(unit);
        this->pbump(1);
        return unit;
    }

    int sync() override
    {
        Flush(PendingCount());
        return 0;
    }

private:
    std::size_t PendingCount() const { return static_cast<std::size_t>(this->pptr() - this->pbase()); }

    /// Hands on the first `count` pending units and keeps the others at the front of the area.
    void Flush(std::size_t count)
    {
        const std::size_t pending = PendingCount();
        if (count > 0) {
            const std::basic_string<Unit> text(mArea.data(), count);
            Traits::move(mArea.data(), mArea.data() + count, pending - count);
            ResetArea(pending - count);
            OutputString(text.c_str());
        }
    }

    void ResetArea(std::size_t kept)
    {
        this->setp(mArea.data(), mArea.data() + kAreaSize);
        this->pbump(static_cast<int>(kept));
    }

    std::array<Unit, kAreaSize> mArea{};
};

/// Hands each run to DebugTrace, in UTF-8: the first buffer of the Debug stream.
template <class Unit>
class DebugStreamBuffer : public UTF16StreamBufferImpl<Unit> {
protected:
    void OutputString(const Unit* text) override { DebugTrace(utility::UTF16to8(text)); }
};

QELCORE_EXTERN_TEMPLATE(class QELCORE_API UTF16StreamBufferImpl<UTF16Char>);
QELCORE_EXTERN_TEMPLATE(class QELCORE_API DebugStreamBuffer<UTF16Char>);

} // namespace qelcore::debug

namespace qelcore::utility {

using UTF16StreamBuffer = std::basic_streambuf<UTF16Char>;

/// Installs `buffer` into the stream and answers the one it had. Pending text stays in the old buffer.
QELCORE_API UTF16StreamBuffer* SetStreamBuffer(UTF16OutputStream& stream, UTF16StreamBuffer* buffer);

} // namespace qelcore::utility

namespace qelcore::utility::streams {

/// The process's stream for developers' notes. Its first buffer passes what is flushed to debug::DebugTrace; a
/// console may put its own in for a while. Written by one thread at a time, as any stream.
QELCORE_API extern UTF16OutputStream& Debug;

} // namespace qelcore::utility::streams
