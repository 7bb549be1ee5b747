#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>

#include "GdiPlusCalls.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>

namespace qelui::limner {

ScAcquireSurfaceHDC::ScAcquireSurfaceHDC(SurfaceInterface* surface) : mSurface(BackEndCast<OSSurfaceInterface>(surface))
{}

ScAcquireSurfaceHDC::~ScAcquireSurfaceHDC()
{
    if (mDC)
        GdipReleaseDC(mSurface.GetOutputGraphics(), mDC);
}

ScAcquireSurfaceHDC::operator HDC() const
{
    if (!mDC && GdipGetDC(mSurface.GetOutputGraphics(), &mDC) != Gdiplus::Ok)
        mDC = nullptr;
    return mDC;
}

} // namespace qelui::limner
