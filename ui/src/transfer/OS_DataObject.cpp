/*
 * Serves outgoing data to OLE from two stores: entries whose bytes are at hand, and promises whose
 * provider makes the bytes when they are asked for. GetData looks at the entries first and builds
 * a new medium for each request, so receivers never share one. SetData turns a foreign medium into
 * an entry, and EnumFormatEtc lists both stores.
 */
#include "transfer/OS_DataObject.h"

#include "transfer/Formats.h"
#include "transfer/Medium.h"

#include <algorithm>

namespace qelui::datatransfer {

namespace {

/// The media in which the bytes of an offered medium can be handed out again.
DWORD GetServableMedia(DWORD offered)
{
    switch (offered) {
    // Blocks and streams are both built from plain bytes, so either can stand in for the other.
    // Metafile bits only make sense as a metafile.
    case TYMED_HGLOBAL:
    case TYMED_ISTREAM:
        return TYMED_HGLOBAL | TYMED_ISTREAM;
    case TYMED_ENHMF:
        return TYMED_ENHMF;
    default:
        return TYMED_NULL;
    }
}

/// One medium of a set.
DWORD LowestBit(DWORD media)
{
    // Adding one to the complement leaves just the lowest set bit in common: for 5, block and
    // stream together, the result is 1, the block. Zero stays zero.
    return media & (~media + 1);
}

} // namespace

void OS_DataObject::Store(const FORMATETC& format, ByteVector bytes)
{
    Entry entry{OwnedFormat(format), std::move(bytes)};
    // One shared medium is enough to replace an entry. An entry for the same format with no medium
    // in common stays beside the new one.
    if (Entry* earlier = FindEntry(format))
        *earlier = std::move(entry);
    else
        mEntries.push_back(std::move(entry));
}

void OS_DataObject::Promise(CLIPFORMAT format, const UTF16String& type, OS_SendDataBase::PromiseFunction provider)
{
    mPromises.insert_or_assign(format, PromisedType{type, std::move(provider)});
}

OS_DataObject::Entry* OS_DataObject::FindEntry(const FORMATETC& request)
{
    const auto found = std::ranges::find_if(mEntries, [&](const Entry& each) { return each.format.Matches(request); });
    return found == mEntries.end() ? nullptr : &*found;
}

bool OS_DataObject::RenderPromise(const FORMATETC& request, STGMEDIUM& medium) const
{
    // A promise is served only as whole content in the usual medium of its format, so a request
    // that does not allow this is refused before the provider runs.
    const OwnedFormat format(DescribeFormat(request.cfFormat));
    const auto found = mPromises.find(request.cfFormat);
    if (found == mPromises.end() || !format.Matches(request) || !IsCallable(found->second.provider))
        return false;

    ByteVector bytes;
    bool provided = false;
    GuardedCall([&] {
        // Copies, since the provider may withdraw or replace itself.
        const UTF16String type = found->second.type;
        const auto provide = *found->second.provider;
        provided = provide(type, bytes);
    });
    // A provider that reports success but leaves no bytes counts as a failure.
    return provided && !bytes.empty() && MakeMedium(format.GetMedia(), bytes, medium);
}

HRESULT OS_DataObject::GetData(FORMATETC* request, STGMEDIUM* medium)
{
    if (!request || !medium)
        return E_INVALIDARG;
    *medium = {};
    const Entry* entry = FindEntry(*request);
    // A match guarantees a common medium, so the set is not empty here. If the receiver takes
    // several, it gets the one with the lowest bit.
    const bool rendered = entry
                              ? MakeMedium(LowestBit(entry->format.GetMedia() & request->tymed), entry->bytes, *medium)
                              : RenderPromise(*request, *medium);
    return rendered ? S_OK : DV_E_FORMATETC;
}

HRESULT OS_DataObject::QueryGetData(FORMATETC* request)
{
    return request && (FindEntry(*request) || mPromises.contains(request->cfFormat)) ? S_OK : DV_E_FORMATETC;
}

HRESULT OS_DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    if (!canonical)
        return E_INVALIDARG;
    // COM wants the pointer cleared even when the call is not implemented, as callers may look at
    // it.
    canonical->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT OS_DataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL takeMedium)
{
    // Data is accepted only together with ownership of its medium.
    if (!takeMedium)
        return E_NOTIMPL;
    if (!format || !medium)
        return E_INVALIDARG;
    // The entry is served in the media that both the descriptor and the bytes allow.
    FORMATETC stored = *format;
    // A descriptor for block and metafile that comes with a block keeps only the block, since
    // bytes from a block cannot be served as a metafile.
    stored.tymed &= GetServableMedia(medium->tymed);
    if (!stored.tymed)
        return DV_E_TYMED;

    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
        std::optional<ByteVector> bytes = ReadMedium(*medium);
        if (!bytes)
            return E_OUTOFMEMORY;
        Store(stored, std::move(*bytes));
        // After a failure the medium stays the caller's.
        ReleaseStgMedium(medium);
        return S_OK;
    });
}

HRESULT OS_DataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    // Cleared before the other checks, so the caller finds null after any failure.
    if (enumerator)
        *enumerator = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    if (!enumerator)
        return E_INVALIDARG;

    return UnlessOutOfMemory(E_OUTOFMEMORY, [&] {
        std::vector<OwnedFormat> formats;
        for (const Entry& entry : mEntries)
            formats.push_back(entry.format);
        // Promises follow the stored entries, in the order of their format numbers, and listing
        // them runs no provider.
        for (const auto& [format, promise] : mPromises)
            formats.emplace_back(DescribeFormat(format));
        *enumerator = MakeComObject<FormatEnumerator>(std::move(formats)).Detach();
        return S_OK;
    });
}

} // namespace qelui::datatransfer
