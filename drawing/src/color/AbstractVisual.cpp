#include <qelui/drawing/color/AbstractVisual.h>

#include <qelui/drawing/limner/DrawingError.h>

namespace qelui::limner {

namespace {

ColorManagementCallback sCallback = nullptr;

} // namespace

void SetColorManagementCallback(ColorManagementCallback callback)
{
    sCallback = callback;
}

void AbstractVisual::Manage(const ColorDestinationProfile& destination, const OpaqueApplicationData& data,
                            void* target) const
{
    if (!IsManaged() || !sCallback)
        ThrowDrawingError(DrawingError::NoColorManagementCallback);
    sCallback(destination, data, target);
}

} // namespace qelui::limner
