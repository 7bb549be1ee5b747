// What the back end's caches cost where they cannot help, and what drawing on a bitmap costs over bare GDI+.

#include "Benchmark.h"

#include <qelui/drawing/gdiplus/OSImageInterface.h>
#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>
#include <qelui/drawing/gdiplus/OSSurfaceP.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

#include <string>

namespace qelui::bench {
namespace {

using namespace Gdiplus::DllExports;
using namespace limner;

constexpr int kCalls = 1000;
constexpr ColorRGBA kInk{0.2f, 0.4f, 0.6f};
constexpr Gdiplus::ARGB kNativeInk = 0xFF336699;

// The size of a window's drawing cache, an offscreen image or a drag picture of a large dialog.
constexpr unsigned kBitmapWidth = 1500;
constexpr unsigned kBitmapHeight = 880;
// A button's face, a small mark and a large panel.
constexpr Rect32 kBitmapFills[] = {{10, 10, 60, 22}, {100, 40, 2, 2}, {200, 80, 120, 120}};

double BitmapFillVersusGdiPlus()
{
    const SupplierInterface* supplier = testing::PixelProbe::GetSupplier();
    const SurfaceP surface(supplier, kBitmapWidth, kBitmapHeight, /*forScreen=*/true);
    Limner limner(supplier, surface.Get());
    const ImageInterfacePtr image = surface->GetSurfaceImage();
    OwnedGraphics bare;
    Require(GdipGetImageGraphicsContext(dynamic_cast<OSImageInterface&>(*image).GetNative(), bare.Receive()) ==
            Gdiplus::Ok);
    OwnedSolidFill brush;
    GdipCreateSolidFill(kNativeInk, brush.Receive());
    const auto throughHelpers = [&] {
        for (int call = 0; call < kCalls; ++call) {
            for (const Rect32& fill : kBitmapFills)
                utils::DrawRect(&limner, RectF(fill), kInk);
        }
        surface->Flush();
    };
    const auto bareCalls = [&] {
        for (int call = 0; call < kCalls; ++call) {
            for (const Rect32& fill : kBitmapFills)
                GdipFillRectangleI(bare.Get(), brush.Get(), fill.x, fill.y, fill.width, fill.height);
        }
        GdipFlush(bare.Get(), Gdiplus::FlushIntentionSync);
    };
    return TimeRatio(throughHelpers, bareCalls, /*rounds=*/9);
}

constexpr Rect32 kWindowFrame{0, 0, 400, 200};
constexpr wchar_t kFamily[] = L"Tahoma";
constexpr float kFontSize = 11;
constexpr float kMiddle = 0.4f;

/// Fills, gradients and labels of which no two are alike: each drawing's place, size, colours and text follow a count
/// that only grows, through periods longer than any run.
class NeverRepeating {
public:
    void Draw(int drawings)
    {
        for (int drawing = 0; drawing < drawings; ++drawing, ++mCount) {
            const RectF area = NextArea();
            const ColorRGBA first = NextColor(), second = NextColor();
            utils::DrawRect(&mLimner, area, first);
            utils::DrawGradient(&mLimner, area.Translated(PointF(kShift, 0)), first, second, kMiddle,
                                utils::kGradientBottomToTop);
            utils::DrawString(&mLimner, kFamily, second, (L"Row " + std::to_wstring(mCount)).c_str(),
                              area.Translated(PointF(0, kShift)), kFontSize, TextAlignment::Center,
                              TextTruncation::None, /*showUnderline=*/false, /*mnemonic=*/false);
        }
    }

private:
    static constexpr float kShift = 40;
    // Periods that share no factor: together they come round again only after hundreds of thousands of drawings.
    static constexpr long kColumns = 120, kRows = 70, kWidths = 37, kHeights = 13, kShades = 251;
    static constexpr long kColumnStep = 7, kRowStep = 3, kLeastWidth = 20, kLeastHeight = 8;

    RectF NextArea() const
    {
        return RectF(static_cast<float>(mCount * kColumnStep % kColumns), static_cast<float>(mCount * kRowStep % kRows),
                     static_cast<float>(kLeastWidth + mCount % kWidths),
                     static_cast<float>(kLeastHeight + mCount % kHeights));
    }

    ColorRGBA NextColor()
    {
        const auto shade = [](long value) { return static_cast<float>(value % kShades) / kShades; };
        ++mColors;
        return {shade(mColors), shade(mColors / kShades), shade(mColors / kShades / kShades)};
    }

    const SupplierInterface* mSupplier = testing::PixelProbe::GetSupplier();
    testing::TestWindowPtr mWindow = [] {
        testing::GetNodeManager();
        auto made = MakeRef<testing::TestWindow>(kWindowFrame);
        testing::PumpMessages();
        return made;
    }();
    utility::ScWindowDC mDC{mWindow->GetPlatformWindow()};
    OSSurfaceP mSurface{mSupplier, mDC.Get()};
    Limner mLimner{mSupplier, mSurface.Get()};
    long mCount = 0;
    long mColors = 0;
};

constexpr int kDrawingsPerRound = 300;

double MissOverhead()
{
    NeverRepeating workload;
    return TimeRatio([&] { workload.Draw(kDrawingsPerRound); },
                     [&] {
                         const ScBackEndCachesOff off;
                         workload.Draw(kDrawingsPerRound);
                     },
                     /*rounds=*/9);
}

const Figure kBitmapFill{"draw.bitmap_fill_vs_gdiplus", 1.3, BitmapFillVersusGdiPlus};
const Figure kMissOverhead{"draw.miss_overhead", 1.1, MissOverhead};

} // namespace
} // namespace qelui::bench
