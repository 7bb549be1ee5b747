/*
 * Serves reads, seeks and size queries out of a byte buffer that is filled once on construction,
 * so the caller's bytes may go away afterwards. Read and Seek share one unsigned position: Seek
 * stores it without comparing it with the buffer, and Read makes that comparison before it copies.
 */
#include "IMemoryStream.h"

#include <algorithm>
#include <cstring>

namespace qelui::limner {

IMemoryStream::IMemoryStream(const void* bytes, std::size_t byteCount)
{
    // A null pointer leaves the buffer empty whatever the count says, and Read then answers
    // E_UNEXPECTED.
    if (const auto* first = static_cast<const std::byte*>(bytes))
        mBuffer.assign(first, first + byteCount);
}

HRESULT IMemoryStream::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    const bool supported = id == IID_IUnknown || id == IID_IStream || id == IID_ISequentialStream;
    *object = supported ? static_cast<IStream*>(this) : nullptr;
    return supported ? S_OK : E_NOINTERFACE;
}

HRESULT IMemoryStream::Read(void* destination, ULONG wanted, ULONG* read)
{
    // Zeroed first, so that every early return below reports no bytes.
    if (read)
        *read = 0;
    if (!destination)
        return E_POINTER;
    if (mBuffer.empty())
        return E_UNEXPECTED;
    if (wanted == 0 || mPosition >= mBuffer.size())
        return S_FALSE;

    // The position is below the size here, so the difference cannot wrap. With 10 bytes, position
    // 7 and 8 wanted, 3 are copied and the answer is still S_OK.
    const auto count = static_cast<ULONG>(std::min<std::uint64_t>(wanted, mBuffer.size() - mPosition));
    std::memcpy(destination, mBuffer.data() + mPosition, count);
    mPosition += count;
    if (read)
        *read = count;
    return S_OK;
}

HRESULT IMemoryStream::Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition)
{
    // Unsigned sums wrap, so a position before the start lies far beyond the end.
    const auto distance = static_cast<std::uint64_t>(offset.QuadPart);
    // With 10 bytes, an offset of -3 from the end wraps round to position 7.
    switch (origin) {
    case STREAM_SEEK_SET:
        mPosition = distance;
        break;
    case STREAM_SEEK_CUR:
        mPosition += distance;
        break;
    case STREAM_SEEK_END:
        mPosition = mBuffer.size() + distance;
        break;
    default:
        return STG_E_INVALIDFUNCTION; // the position stays where it was
    }
    if (newPosition)
        newPosition->QuadPart = mPosition;
    return S_OK;
}

HRESULT IMemoryStream::Stat(STATSTG* description, DWORD flags)
{
    if (!description)
        return E_POINTER;
    *description = {};
    description->cbSize.QuadPart = mBuffer.size();
    return S_OK;
}

} // namespace qelui::limner
