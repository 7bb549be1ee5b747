#include <qelui/drawing/color/DestinationProfile.h>

#include <climits>

namespace qelui::limner {

std::size_t ColorDestinationProfile::GetBytesPerPixel() const
{
    const bool hasFourthChannel = mPixelLayout != PixelLayout{} && mPixelLayout != PixelLayout::BGR;
    return hasFourthChannel && mDepth >= CHAR_BIT ? 4 : 3;
}

} // namespace qelui::limner
