#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>

#include "GdiPlusCalls.h"
#include "TextCaches.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

namespace qelui::limner {

ScAcquireSurfaceHDC::ScAcquireSurfaceHDC(SurfaceInterface* surface) : mSurface(BackEndCast<OSSurfaceInterface>(surface))
{}

ScAcquireSurfaceHDC::~ScAcquireSurfaceHDC()
{
    if (mDC) {
        GdipReleaseDC(mSurface.mOutputGraphics, mDC);
        // Whatever drew on the device context meanwhile, the surface did not follow.
        mSurface.ForgetSolidAreaOfDevice();
    }
}

ScAcquireSurfaceHDC::operator HDC() const
{
    if (mDC)
        return mDC;
    // GDI code gets the device context as it was before the surface drew lines on it by GDI.
    TextCaches::OfThisThread().gdiText.PutBack();
    mSurface.PaintHeldFill();
    mSurface.SaveDCStateBeforeLending();
    if (GdipGetDC(mSurface.mOutputGraphics, &mDC) != Gdiplus::Ok)
        mDC = nullptr;
    return mDC;
}

} // namespace qelui::limner
