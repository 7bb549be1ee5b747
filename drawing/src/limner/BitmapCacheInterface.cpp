#include <qelui/drawing/limner/BitmapCacheInterface.h>

#include <qelui/drawing/limner/RectMath.h>

namespace qelui::limner {

namespace {

std::type_index GetSupplierType(const SurfaceInterface& surface)
{
    const SupplierInterface* const supplier = surface.GetSupplier();
    return typeid(*supplier);
}

MatrixF DropWholePixelOffset(MatrixF matrix)
{
    matrix.dx -= std::floor(matrix.dx);
    matrix.dy -= std::floor(matrix.dy);
    return matrix;
}

} // namespace

BitmapCacheInterface::BitmapCacheInterface(const SurfaceInterface& target, const RectF& rect)
    : mRect(rect),
      mSupplierType(GetSupplierType(target)),
      mAntiAliasPolicy(target.GetAntiAliasPolicy()),
      mInterpolationPolicy(target.GetInterpolationPolicy())
{
    target.GetOutputTransform(&mSurfaceTransform);
    mSurfaceDestRect = RoundToIntegerRect(mSurfaceTransform.Map(rect), RectRounding::Outward);
    if (mSurfaceDestRect.IsEmpty())
        return;

    mSurface.ResetFromSupplier(target.GetSupplier(), mSurfaceDestRect.width, mSurfaceDestRect.height,
                               /*forScreen=*/false);
    mSurface->SetAntiAliasPolicy(mAntiAliasPolicy);
    mSurface->SetInterpolationPolicy(mInterpolationPolicy);
    mSurfaceTransform *= MatrixF::Translation(-PointF(mSurfaceDestRect.Origin()));
    mSurface->Transform(mSurfaceTransform);
    mHeldState.emplace(*mSurface);
}

bool BitmapCacheInterface::IsValid(const SurfaceInterface& target, const RectF& rect) const
{
    return GetSupplierType(target) == mSupplierType && rect == mRect &&
           DropWholePixelOffset(target.GetTransform()) == DropWholePixelOffset(mSurfaceTransform) &&
           target.GetAntiAliasPolicy() == mAntiAliasPolicy && target.GetInterpolationPolicy() == mInterpolationPolicy;
}

} // namespace qelui::limner
