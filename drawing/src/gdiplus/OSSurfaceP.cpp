/*
 * Swaps the held surface for a new window surface from the supplier, made before the old one goes.
 */
#include <qelui/drawing/gdiplus/OSSurfaceP.h>

#include "GdiPlusCalls.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>

namespace qelui::limner {

void OSSurfaceP::New(const SupplierInterface* supplier, HDC dc, HRGN clipRegion)
{
    mSurface.reset(BackEndCast<OSSupplier>(supplier).NewWindowSurface(dc, clipRegion, /*forScreen=*/true));
}

} // namespace qelui::limner
