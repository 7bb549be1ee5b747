#pragma once

#include "transfer/ComObject.h"

#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <cstring>

namespace qelui::datatransfer::transfer_tests {

using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Frees the block of a medium that it is attached to, and counts that.
class ReleaseCounter : public ComObject<IUnknown> {
public:
    ReleaseCounter(int& releases, HGLOBAL block) : mReleases(releases), mBlock(block) {}
    ~ReleaseCounter() override { ++mReleases; }

private:
    int& mReleases;
    utility::UniqueGlobal mBlock;
};

/// A data object of another program, as badly made as a test wants it: it serves one format from raw bytes, in the
/// medium it is told, and fails what it is told to fail. Every medium it hands out counts its release.
class ServedData : public ComObject<IDataObject> {
public:
    ServedData(CLIPFORMAT format, std::vector<unsigned char> bytes) : format(format), bytes(std::move(bytes)) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* request, STGMEDIUM* medium) override
    {
        if (failsEverything || request->cfFormat != format || !(request->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (void* content = GlobalLock(block)) {
            std::memcpy(content, bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        *medium = {};
        medium->tymed = servesBitmap ? TYMED_GDI : TYMED_HGLOBAL;
        if (!servesBitmap)
            medium->hGlobal = block;
        medium->pUnkForRelease = MakeComObject<ReleaseCounter>(mediaReleased, block).Detach();
        ++mediaServed;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* request) override
    {
        return !failsEverything && request->cfFormat == format ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** enumerator) override
    {
        *enumerator = nullptr;
        if (failsEverything)
            return E_FAIL;
        FORMATETC offered{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &offered, enumerator);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    CLIPFORMAT format;
    std::vector<unsigned char> bytes;
    /// Answers a request for a global block with an empty bitmap medium.
    bool servesBitmap = false;
    bool failsEverything = false;
    int mediaServed = 0;
    int mediaReleased = 0;
};

inline std::vector<unsigned char> BytesOf(const void* data, std::size_t size)
{
    const auto* first = static_cast<const unsigned char*>(data);
    return {first, first + size};
}

/// A file drop: the header, then the paths as they stand, zeros included.
inline std::vector<unsigned char> FileDropBytes(DWORD listOffset, std::wstring_view paths)
{
    DROPFILES header{};
    header.pFiles = listOffset;
    header.fWide = TRUE;
    std::vector<unsigned char> bytes = BytesOf(&header, sizeof(header));
    bytes.resize(std::max<std::size_t>(bytes.size(), listOffset));
    const auto list = BytesOf(paths.data(), paths.size() * sizeof(wchar_t));
    bytes.insert(bytes.end(), list.begin(), list.end());
    return bytes;
}

} // namespace qelui::datatransfer::transfer_tests
