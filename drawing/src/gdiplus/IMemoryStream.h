#pragma once

#include <qelui/platform/Types.h>

#include <objidl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qelui::limner {

/// A read-only COM stream over a private copy of some bytes. It counts no references: its owner keeps it alive for as
/// long as anybody may read it.
class QELUI_API IMemoryStream final : public IStream {
public:
    IMemoryStream(const void* bytes, std::size_t byteCount);
    IMemoryStream(const IMemoryStream&) = delete;
    IMemoryStream& operator=(const IMemoryStream&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    /// S_OK when it read anything, S_FALSE when it read nothing, E_UNEXPECTED when the stream has no bytes at all.
    HRESULT STDMETHODCALLTYPE Read(void* destination, ULONG wanted, ULONG* read) override;

    /// Accepts every position; outside the bytes, a read finds the end of the stream.
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER offset, DWORD origin, ULARGE_INTEGER* newPosition) override;

    /// Tells only the size.
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* description, DWORD flags) override;

    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    std::vector<std::byte> mBuffer;
    std::uint64_t mPosition = 0;
};

} // namespace qelui::limner
