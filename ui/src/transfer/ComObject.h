#pragma once

#include <qelui/platform/Types.h>

#include <ole2.h>
#include <wrl/client.h>

#include <atomic>

namespace qelui::datatransfer {

using Microsoft::WRL::ComPtr;

/// QueryInterface for an object that has one interface besides IUnknown.
template <class Interface>
HRESULT QuerySoleInterface(Interface* self, REFIID id, void** object)
{
    if (id != __uuidof(IUnknown) && id != __uuidof(Interface)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    self->AddRef();
    *object = self;
    return S_OK;
}

/// The IUnknown of an object that its last release deletes. Make one with MakeComObject.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        return object ? QuerySoleInterface<Interface>(this, id, object) : E_INVALIDARG;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++mRefCount; }

    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG count = --mRefCount;
        if (count == 0)
            delete this;
        return count;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> mRefCount = 0;
};

template <class T, class... Args>
ComPtr<T> MakeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

/// Runs `body` and answers `failure` when it runs out of memory, as data of any size may make it.
template <class Result, class Body>
Result UnlessOutOfMemory(Result failure, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return failure;
    }
}

} // namespace qelui::datatransfer
