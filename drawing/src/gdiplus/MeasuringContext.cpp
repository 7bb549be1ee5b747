/*
 * Sets up the small bitmap and the graphics on it in which text is measured.
 */
#include "MeasuringContext.h"

#include "GdiPlusMaps.h"

namespace qelui::limner {

namespace {

constexpr unsigned kBitmapSide = 4;

} // namespace

// The graphics draws on the bitmap, so the bitmap is declared first and destroyed last.
MeasuringContext::MeasuringContext()
    : mBitmap(CreateGdiPlusBitmap(kBitmapSide, kBitmapSide, PixelFormat24bppRGB)),
      mGraphics(CreateGraphicsOn(mBitmap.Get()))
{
    CheckStatus(GdipSetTextRenderingHint(mGraphics.Get(),
                                         ToGdiplusTextHint(AntiAliasPolicy::AntiAliased, TextDisplayPolicy::System)));
}

} // namespace qelui::limner
