/*
 * Holds format descriptors that own their target-device blocks, and lists them for OLE.
 * OwnedFormat copies the block in and gives each receiver a fresh copy; FormatEnumerator walks its
 * own vector of them by position, so a clone moves independently.
 */
#include "transfer/FormatEnumerator.h"

#include <algorithm>
#include <cstring>

namespace qelui::datatransfer {

OwnedFormat::OwnedFormat(const FORMATETC& format) : mFormat(format)
{
    // The stored descriptor never keeps the caller's pointer; the block lives in mTargetDevice,
    // and tdSize gives its full length.
    if (const DVTARGETDEVICE* device = std::exchange(mFormat.ptd, nullptr)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(device);
        mTargetDevice.assign(bytes, bytes + device->tdSize);
    }
}

bool OwnedFormat::Matches(const FORMATETC& request) const
{
    return request.cfFormat == mFormat.cfFormat && request.dwAspect == mFormat.dwAspect &&
           (request.tymed & mFormat.tymed) != 0;
}

bool OwnedFormat::CopyTo(FORMATETC& format) const
{
    format = mFormat;
    if (mTargetDevice.empty())
        return true;
    format.ptd = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(mTargetDevice.size()));
    if (format.ptd)
        std::memcpy(format.ptd, mTargetDevice.data(), mTargetDevice.size());
    return format.ptd != nullptr;
}

FormatEnumerator::FormatEnumerator(std::vector<OwnedFormat> formats, std::size_t position)
    : mFormats(std::move(formats)), mPosition(position)
{}

HRESULT FormatEnumerator::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    if (!formats)
        return E_INVALIDARG;
    ULONG done = 0;
    // The copy comes last in the test, so a failed allocation leaves the position on that
    // descriptor. With three left, a request for five delivers three and answers S_FALSE.
    while (done < count && mPosition < mFormats.size() && mFormats[mPosition].CopyTo(formats[done])) {
        ++done;
        ++mPosition;
    }
    if (fetched)
        *fetched = done;
    return done == count ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Skip(ULONG count)
{
    // From position 2 of 5, skipping 10 wants 12, stops at 5 and answers S_FALSE.
    const std::size_t wanted = mPosition + count;
    mPosition = std::min(wanted, mFormats.size());
    return mPosition == wanted ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Reset()
{
    mPosition = 0;
    return S_OK;
}

HRESULT FormatEnumerator::Clone(IEnumFORMATETC** copy)
{
    if (!copy)
        return E_INVALIDARG;
    *copy = nullptr;
    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
        *copy = MakeComObject<FormatEnumerator>(mFormats, mPosition).Detach();
        return S_OK;
    });
}

} // namespace qelui::datatransfer
