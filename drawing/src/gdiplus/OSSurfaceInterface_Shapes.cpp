// Drawing rectangles, paths and images.

#include "GdiPlusMaps.h"
#include "OSBrushInterface.h"
#include "OSPathInterface.h"
#include "OSPenInterface.h"
#include "ScPixelFrame.h"
#include "TextCaches.h"

#include <qelui/drawing/limner/RectMath.h>

namespace qelui::limner {

namespace {

/// GDI+ gives up on outlines and gradients whose coordinates are too large for it, which is no reason to end a paint.
void CheckStatusButOverflow(Gdiplus::Status status)
{
    if (status != Gdiplus::ValueOverflow)
        CheckStatus(status);
}

OwnedImageAttributes CreateFadingAttributes(float opacity)
{
    const Gdiplus::ColorMatrix scaleAlpha = {{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, opacity, 0},
        {0, 0, 0, 0, 1},
    }};
    OwnedImageAttributes attributes;
    CheckStatus(GdipCreateImageAttributes(attributes.Receive()));
    CheckStatus(GdipSetImageAttributesColorMatrix(attributes.Get(), Gdiplus::ColorAdjustTypeDefault, TRUE, &scaleAlpha,
                                                  nullptr, Gdiplus::ColorMatrixFlagsDefault));
    return attributes;
}

} // namespace

bool OSSurfaceInterface::NeedsHalfPixelShift(bool onWholePixels) const
{
    return !onWholePixels || GetAntiAliasPolicy() != AntiAliasPolicy::None;
}

void OSSurfaceInterface::PaintRect(const ColorRGBA& color, const RectF& rect)
{
    if (rect.IsEmpty())
        return;

    const OwnedBrush brush = CreateSolidFill(ToGdiplusARGB(color));
    const ScPixelFrame frame(*this, NeedsHalfPixelShift(RectF(RoundToIntegerRect(rect)) == rect));
    CheckStatus(GdipFillRectangle(mOutputGraphics, brush.Get(), rect.x, rect.y, rect.width, rect.height));
    mDirty = true;
}

void OSSurfaceInterface::FillPath(const BrushInterface& brush, const PathInterface& path, FillType fillType)
{
    const auto& osBrush = BackEndCast<OSBrushInterface>(&brush);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    const ScPixelFrame frame(*this, NeedsHalfPixelShift(osPath.IsIntegral()));
    CheckStatus(GdipFillPath(mOutputGraphics, osBrush.GetNative(), osPath.GetNative(fillType)));
    mDirty = true;
}

void OSSurfaceInterface::StrokePath(const PenInterface& pen, const PathInterface& path)
{
    if (!(pen.GetWidth() > 0))
        return;

    const auto& osPen = BackEndCast<OSPenInterface>(&pen);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    const ScPixelFrame frame(*this, NeedsHalfPixelShift(osPath.IsIntegral()));
    CheckStatusButOverflow(GdipDrawPath(mOutputGraphics, osPen.GetNative(), osPath.GetNative()));
    mDirty = true;
}

void OSSurfaceInterface::ShadePath(const ShaderInterface& shader, const PathInterface& path, FillType)
{
    const auto& osBrush = BackEndCast<OSBrushInterface>(&shader);
    const auto& osPath = BackEndCast<OSPathInterface>(&path);
    const ScPixelFrame frame(*this, /*halfPixelShift=*/true);
    Gdiplus::GpPath* const native = osPath.GetNative(FillType::Winding);
    const auto* linear = dynamic_cast<const OSLinearGradientBrushInterface*>(&shader);
    if (!linear ||
        !TextCaches::OfThisThread().shades.Fill(mOutputGraphics, linear->GetStops(), native, mScratchMatrix.Get()))
        CheckStatusButOverflow(GdipFillPath(mOutputGraphics, osBrush.GetNative(), native));
    mDirty = true;
}

void OSSurfaceInterface::DrawImageImpl(const ImageInterface& image, const PointF& topLeft, float opacity)
{
    if (!(opacity > 0 && opacity <= 1))
        return;

    const auto& osImage = BackEndCast<OSImageInterface>(&image);
    const PointF size(osImage.GetPixelSize());
    const OwnedImageAttributes attributes = opacity < 1 ? CreateFadingAttributes(opacity) : OwnedImageAttributes();
    const ScPixelFrame frame(*this, /*halfPixelShift=*/false);
    CheckStatus(GdipDrawImageRectRect(mOutputGraphics, osImage.GetNative(), topLeft.x, topLeft.y, size.x, size.y, 0, 0,
                                      size.x, size.y, Gdiplus::UnitPixel, attributes.Get(), nullptr, nullptr));
    mDirty = true;
}

} // namespace qelui::limner
