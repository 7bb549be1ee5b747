#include "OSPenInterface.h"

#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"

namespace qelui::limner {

namespace {

constexpr float kDefaultMiterLimit = 3;

} // namespace

OSPenInterface::OSPenInterface(const ColorRGBA& color, float width)
{
    CheckStatus(GdipCreatePen1(ToGdiplusARGB(color), width, Gdiplus::UnitWorld, mPen.Receive()));
    SetMiterLimit(kDefaultMiterLimit);
    SetLineJoin(LineJoin::Miter);
    SetLineCap(LineCap::Flat);
}

void OSPenInterface::SetWidth(float width)
{
    CheckStatus(GdipSetPenWidth(mPen.Get(), width));
}

float OSPenInterface::GetWidth() const
{
    float width = 0;
    GdipGetPenWidth(mPen.Get(), &width);
    return width;
}

void OSPenInterface::SetMiterLimit(float limit)
{
    CheckStatus(GdipSetPenMiterLimit(mPen.Get(), limit));
}

float OSPenInterface::GetMiterLimit() const
{
    float limit = 0;
    GdipGetPenMiterLimit(mPen.Get(), &limit);
    return limit;
}

void OSPenInterface::SetLineJoin(LineJoin join)
{
    CheckStatus(GdipSetPenLineJoin(mPen.Get(), ToGdiplusLineJoin(join)));
}

LineJoin OSPenInterface::GetLineJoin() const
{
    Gdiplus::LineJoin join = Gdiplus::LineJoinMiter;
    GdipGetPenLineJoin(mPen.Get(), &join);
    return FromGdiplusLineJoin(join);
}

void OSPenInterface::SetLineCap(LineCap cap)
{
    const Gdiplus::LineCap bothEnds = ToGdiplusLineCap(cap);
    CheckStatus(GdipSetPenLineCap197819(mPen.Get(), bothEnds, bothEnds, Gdiplus::DashCapFlat));
}

LineCap OSPenInterface::GetLineCap() const
{
    Gdiplus::LineCap cap = Gdiplus::LineCapFlat;
    GdipGetPenStartCap(mPen.Get(), &cap);
    return FromGdiplusLineCap(cap);
}

void OSPenInterface::SetDashArray(const float* dashes, int count)
{
    CheckStatus(GdipSetPenDashArray(mPen.Get(), dashes, count));
}

void OSPenInterface::GetDashArray(int count, float* dashes) const
{
    CheckStatus(dashes && count > 0 ? GdipGetPenDashArray(mPen.Get(), dashes, count) : Gdiplus::InvalidParameter);
}

int OSPenInterface::GetDashCount() const
{
    int count = 0;
    GdipGetPenDashCount(mPen.Get(), &count);
    return count;
}

} // namespace qelui::limner
