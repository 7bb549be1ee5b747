#pragma once

// The images whose bitmaps go on reading memory that must be kept for them.

#include "IMemoryStream.h"
#include <qelui/core/utility/SmallBlockAllocator.h>

#include <qelui/drawing/gdiplus/OSImageInterface.h>
#include <qelui/drawing/limner/DataDeleter.h>
#include <qelui/drawing/limner/DrawingTypes.h>

namespace qelui::limner {

/// An image decoded from a copy of a file's bytes. Raises DrawingError::UnableToReadImageFile.
class OSImageFileInterface final : public OSImageInterface,
                                   public qelcore::utility::SmallBlockAllocator::Allocated<OSImageFileInterface> {
public:
    OSImageFileInterface(const void* bytes, std::size_t byteCount);
    ~OSImageFileInterface() override { mImage.Reset(); } // before the stream

private:
    IMemoryStream mStream;
};

/// An image whose pixels are the caller's memory.
class OSImageBufferInterface final : public OSImageInterface,
                                     public qelcore::utility::SmallBlockAllocator::Allocated<OSImageBufferInterface> {
public:
    OSImageBufferInterface(unsigned width, unsigned height, int rowBytes, PixelLayout layout, void* pixels,
                           DataDeleterPtr owner);
    ~OSImageBufferInterface() override { mImage.Reset(); } // before the pixels

private:
    DataDeleterPtr mPixelOwner;
};

} // namespace qelui::limner
