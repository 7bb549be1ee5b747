#pragma once

#include "transfer/FormatEnumerator.h"

#include <qelui/ui/transfer/OS_SendDataBase.h>

#include <map>

namespace qelui::datatransfer {

/// Outgoing data as OLE sees it. It keeps plain bytes, and makes each receiver a medium of its own from them.
class OS_DataObject final : public ComObject<IDataObject> {
public:
    /// Replaces the entry that matches `format`, or appends one.
    void Store(const FORMATETC& format, ByteVector bytes);
    void Promise(CLIPFORMAT format, const UTF16String& type, OS_SendDataBase::PromiseFunction provider);

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* request, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* request) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override;
    /// The shell keeps its drag image here.
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL takeMedium) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;

    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        OwnedFormat format;
        ByteVector bytes;
    };

    struct PromisedType {
        UTF16String type;
        OS_SendDataBase::PromiseFunction provider;
    };

    Entry* FindEntry(const FORMATETC& request);
    bool RenderPromise(const FORMATETC& request, STGMEDIUM& medium) const;

    std::vector<Entry> mEntries;
    std::map<CLIPFORMAT, PromisedType> mPromises;
};

} // namespace qelui::datatransfer
