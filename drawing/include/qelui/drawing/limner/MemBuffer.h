#pragma once

#include <qelui/platform/Types.h>

#include <memory>

namespace qelui::limner {

/// A block of pixel rows, each of which starts at a multiple of 16 bytes.
class QELUI_API MemBuffer : public RefCountedObject {
public:
    /// The memory is not cleared. Raises the contract error for a negative argument and for rows too long for a short.
    MemBuffer(short width, short height, short numChannels);

    /// @name Size
    /// The width and the height in pixels.
    ///@{
    short GetWidth() const { return mWidth; }
    short GetHeight() const { return mHeight; }
    ///@}
    /// Bytes per pixel.
    short GetNumChannels() const { return mNumChannels; }
    /// The bytes from the start of one row to the start of the next: a multiple of 16.
    short GetRowBytes() const { return mRowBytes; }
    /// The first byte of the first row; the buffer owns the memory.
    char* GetDataPtr() const { return mData; }

    /// Sets every byte, padding included, to 0.
    void ClearBuffer();
    /// Converts between the ARGB and BGRA layouts. Does nothing with fewer than four channels.
    void SwapColorChannels();
    /// Does nothing; a place for a breakpoint.
    void DebugMarkBuffer() {}

private:
    std::size_t GetDataSize() const;
    void Alloc();

    short mWidth;
    short mHeight;
    short mNumChannels;
    short mRowBytes;
    std::unique_ptr<char[]> mAllocation;
    char* mData = nullptr;
};

} // namespace qelui::limner
