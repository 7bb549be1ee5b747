#pragma once

#include <qelui/platform/Types.h>

#include <memory>

namespace qelui::limner {

/// A block of pixel rows, each of which starts at a multiple of 16 bytes.
class QELUI_API MemBuffer : public RefCountedObject {
public:
    /// The memory is not cleared. Raises the contract error for a negative argument and for rows too long for a short.
    MemBuffer(short width, short height, short numChannels);

    short GetWidth() const { return mWidth; }
    short GetHeight() const { return mHeight; }
    /// Bytes per pixel.
    short GetNumChannels() const { return mNumChannels; }
    short GetRowBytes() const { return mRowBytes; }
    char* GetDataPtr() const { return mData; }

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
