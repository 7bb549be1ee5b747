#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// What a colour is converted for: a monitor and a pixel format.
struct QELUI_API ColorDestinationProfile {
    ColorDestinationProfile() = default;
    ColorDestinationProfile(const ColorDestinationProfile&) = default;
    ColorDestinationProfile& operator=(const ColorDestinationProfile&) = default;
    virtual ~ColorDestinationProfile() = default;

    /// @name Display
    /// While painting, the monitor's device name as a narrow C string, which stays valid and in its place for good.
    ///@{
    const void* GetDisplayID() const { return mDisplayID; }
    void SetDisplayID(const void* id) { mDisplayID = id; }
    ///@}

    /// @name Pixel layout
    /// The layout in which converted pixels are written; ARGB at first.
    ///@{
    PixelLayout GetPixelLayout() const { return mPixelLayout; }
    void SetPixelLayout(PixelLayout layout) { mPixelLayout = layout; }
    ///@}

    /// @name Depth
    /// Bits per channel.
    ///@{
    unsigned long GetDepth() const { return mDepth; }
    void SetDepth(unsigned long depth) { mDepth = depth; }
    ///@}

    /// 3 for the 24-bit layout, for none and for depths below 8; otherwise 4.
    std::size_t GetBytesPerPixel() const;

private:
    const void* mDisplayID = nullptr;
    PixelLayout mPixelLayout = PixelLayout::ARGB;
    unsigned long mDepth = 8;
};

/// Also says which part of an image is wanted. Both rectangles are in the local coordinates of the painting.
struct QELUI_API ImageDestinationProfile : ColorDestinationProfile {
    /// @name Bounds
    /// The area of the whole image.
    ///@{
    const Rect32& GetBounds() const { return mBounds; }
    void SetBounds(const Rect32& bounds) { mBounds = bounds; }
    ///@}

    /// @name Subregion
    /// The part to convert now.
    ///@{
    const Rect32& GetSubregion() const { return mSubregion; }
    void SetSubregion(const Rect32& subregion) { mSubregion = subregion; }
    ///@}

private:
    Rect32 mBounds;
    Rect32 mSubregion;
};

} // namespace qelui::limner
