/*
 * Draws the about face's picture as a view of the picture's own size, and owns the one image cache
 * that the about dialogs share.
 */
#include <qelui/sharedviews/about/PNGBackground.h>

#include "about/AboutImageCache.h"

#include <qelui/core/text/Strings.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/SurfaceInterface.h>

namespace qelui::sharedui {

SharedImageCache& AboutImageCache()
{
    // Made on the first call. It holds the images only weakly, so they can go with the last dialog
    // although this object stays.
    static SharedImageCache cache;
    return cache;
}

PNGBackground::PNGBackground(const UTF16String& imageName, const limner::SupplierInterface* supplier,
                             const utility::ResourceManager* resources)
    : AboutBaseView(supplier)
{
    mImage = AboutImageCache().Acquire()->GetImage(resources, supplier, qelcore::utility::UTF16to8(imageName),
                                                   limner::ImageFileType::PNG);
    // A missing image gives a 0 by 0 frame, and the draw then skips the picture.
    const PointF size = mImage ? PointF(float(mImage->GetWidth()), float(mImage->GetHeight())) : PointF();
    UI_SetLocalRectF({0, 0, size.x, size.y});
}

PNGBackground::~PNGBackground() = default;

void PNGBackground::UI_Draw(limner::Limner* limner) const
{
    if (mImage)
        limner->GetSurface()->DrawImage(*mImage, PointF(), /*opacity=*/1.0f);
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::sharedui
