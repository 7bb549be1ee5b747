#include "OSPenInterface.h"

#include "BlendCache.h"
#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qelui::limner {

namespace {

constexpr float kDefaultMiterLimit = 3;

} // namespace

OSPenInterface::OSPenInterface(const ColorRGBA& color, float width) : mColor(ToGdiplusARGB(color))
{
    CheckStatus(GdipCreatePen1(mColor, width, Gdiplus::UnitWorld, mPen.Receive()));
    mShape.width = width;
    SetMiterLimit(kDefaultMiterLimit);
    SetLineJoin(LineJoin::Miter);
    SetLineCap(LineCap::Flat);
}

std::optional<Gdiplus::ARGB> OSPenInterface::GetPlainLineColor() const
{
    // A mitre at a right angle reaches the square root of two times half the width beyond the corner's centre line.
    constexpr float kRightAngleMiter = 1.5f;
    constexpr float kPlainWidth = 1;
    const bool plain = mShape.width == kPlainWidth && !mShape.dashed && mShape.cap == LineCap::Flat &&
                       mShape.join == LineJoin::Miter && mShape.miterLimit >= kRightAngleMiter;
    return plain ? std::optional(mColor) : std::nullopt;
}

void OSPenInterface::SetWidth(float width)
{
    CheckStatus(GdipSetPenWidth(mPen.Get(), width));
    mShape.width = width;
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
    mShape.miterLimit = limit;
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
    mShape.join = join;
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
    mShape.cap = cap;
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
    mShape.dashed = true;
}

void OSPenInterface::GetDashArray(int count, float* dashes) const
{
    CheckStatus(dashes && count > 0 ? GdipGetPenDashArray(mPen.Get(), dashes, count) : Gdiplus::InvalidParameter);
}

std::optional<float> OSPenInterface::Describe(BlendKey& key, bool joins) const
{
    // A mitred join reaches out by half the width times the miter limit, a square cap by half the diagonal of the
    // width. Devices that draw wide lines themselves may go as far as their own miter limit.
    constexpr float kSquareCapReach = 1.4143f;
    constexpr float kDeviceMiterLimit = 10;

    float width = 0, miterLimit = 0;
    Gdiplus::LineJoin join{};
    Gdiplus::LineCap startCap{}, endCap{};
    Gdiplus::DashCap dashCap{};
    Gdiplus::PenAlignment alignment{};
    INT dashCount = 0;
    if (GdipGetPenWidth(mPen.Get(), &width) != Gdiplus::Ok ||
        GdipGetPenMiterLimit(mPen.Get(), &miterLimit) != Gdiplus::Ok ||
        GdipGetPenLineJoin(mPen.Get(), &join) != Gdiplus::Ok ||
        GdipGetPenStartCap(mPen.Get(), &startCap) != Gdiplus::Ok ||
        GdipGetPenEndCap(mPen.Get(), &endCap) != Gdiplus::Ok ||
        GdipGetPenDashCap197819(mPen.Get(), &dashCap) != Gdiplus::Ok ||
        GdipGetPenMode(mPen.Get(), &alignment) != Gdiplus::Ok ||
        GdipGetPenDashCount(mPen.Get(), &dashCount) != Gdiplus::Ok)
        return std::nullopt;
    std::vector<float> dashes(static_cast<std::size_t>(std::max(dashCount, 0)));
    if (dashCount > 0 && GdipGetPenDashArray(mPen.Get(), dashes.data(), dashCount) != Gdiplus::Ok)
        return std::nullopt;

    key.Add(mColor).Add(width).Add(miterLimit).Add(join).Add(startCap).Add(endCap).Add(dashCap).Add(alignment);
    key.Add(std::span<const float>(dashes));
    // Caps of other kinds than these are figures of their own, which may reach as far as a join.
    const auto plainCap = [](Gdiplus::LineCap cap) {
        return cap == Gdiplus::LineCapFlat || cap == Gdiplus::LineCapSquare || cap == Gdiplus::LineCapRound;
    };
    const bool farReach = joins || !plainCap(startCap) || !plainCap(endCap) || dashCap == Gdiplus::DashCapTriangle;
    // A line of flat ends, a rectangle round its segment, reaches no farther than half its width beyond the segment's
    // bounds, whichever way it runs.
    const bool flat = startCap == Gdiplus::LineCapFlat && endCap == Gdiplus::LineCapFlat &&
                      (dashCount == 0 || dashCap == Gdiplus::DashCapFlat);
    const float reach = width / 2 *
                        (farReach ? std::max({miterLimit, kDeviceMiterLimit, kSquareCapReach})
                         : flat   ? 1.0f
                                  : kSquareCapReach);
    return std::isfinite(reach) ? std::optional(reach) : std::nullopt;
}

int OSPenInterface::GetDashCount() const
{
    int count = 0;
    GdipGetPenDashCount(mPen.Get(), &count);
    return count;
}

} // namespace qelui::limner
