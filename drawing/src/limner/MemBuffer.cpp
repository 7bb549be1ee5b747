/*
 * Holds a block of pixels whose start and rows are aligned to 16 bytes. The constructor settles
 * the row size first, since the data size, the allocation with its retries, and the later passes
 * over the pixels all depend on it.
 */
#include <qelui/drawing/limner/MemBuffer.h>

#include <qelui/drawing/color/PixelSwizzle.h>
#include <qelui/drawing/limner/LowMemoryRetry.h>

#include <algorithm>

namespace qelui::limner {

namespace {

constexpr int kAlignment = 16;

short CalculateRowBytes(short width, short numChannels)
{
    // Adding 15 before the division rounds up: 10 pixels of 4 channels give 40 + 15 = 55, and 55 /
    // 16 * 16 = 48.
    const int padded = width * numChannels + kAlignment - 1;
    Require(width >= 0 && numChannels >= 0 && padded <= std::numeric_limits<short>::max());
    return static_cast<short>(padded / kAlignment * kAlignment);
}

} // namespace

MemBuffer::MemBuffer(short width, short height, short numChannels)
    : mWidth(width), mHeight(height), mNumChannels(numChannels), mRowBytes(CalculateRowBytes(width, numChannels))
{
    // This comes before `GetDataSize`, where a negative height would turn into a huge unsigned
    // size.
    Require(height >= 0);
    RetryOnLowMemory(GetDataSize() + kAlignment, [this] { Alloc(); });
}

void MemBuffer::ClearBuffer()
{
    std::fill_n(mData, GetDataSize(), 0);
}

void MemBuffer::SwapColorChannels()
{
    constexpr int kColorChannels = 4;
    if (mNumChannels < kColorChannels)
        return;
    // Going row by row leaves the padding at the end of each row out of the swap.
    for (int row = 0; row < mHeight; ++row)
        inplace_swizzle<PixelLayout::ARGB, PixelLayout::BGRA>(mData + row * mRowBytes, mWidth);
}

std::size_t MemBuffer::GetDataSize() const
{
    return static_cast<std::size_t>(mHeight) * mRowBytes;
}

void MemBuffer::Alloc()
{
    // The spare 16 bytes leave room for `std::align` to move the start by up to 15. The contents
    // stay uninitialised until written or cleared.
    std::size_t size = GetDataSize() + kAlignment;
    mAllocation = std::make_unique_for_overwrite<char[]>(size);
    void* start = mAllocation.get();
    mData = static_cast<char*>(std::align(kAlignment, GetDataSize(), start, size));
}

} // namespace qelui::limner
