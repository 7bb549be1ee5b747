#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// The owner of a caller's pixel memory. Surfaces and images over that memory share it; the last one frees it.
class QELUI_API DataDeleter : public RefCountedObject {
public:
    using FreeFunction = void (*)(void* memory);

    /// Nothing is freed when either is null.
    DataDeleter(void* memory, FreeFunction freeMemory) : mMemory(memory), mFreeMemory(freeMemory) {}
    DataDeleter(const DataDeleter&) = delete;
    DataDeleter& operator=(const DataDeleter&) = delete;

    ~DataDeleter() override
    {
        if (mMemory && mFreeMemory)
            mFreeMemory(mMemory);
    }

private:
    void* mMemory;
    FreeFunction mFreeMemory;
};

} // namespace qelui::limner
