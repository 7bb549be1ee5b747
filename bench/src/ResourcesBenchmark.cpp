/*
 * Times repeated image requests to one LimnerImageResourceCache against requests that each get a
 * new, empty cache. CachedImage runs this comparison twice, with and without a surface scaled by
 * 2, and reports the larger ratio. SingleResolution stands in as the resource source for both,
 * hiding the names that hold an '@'.
 */
#include "Benchmark.h"

#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

/// The library's resources, less their double-resolution forms.
class SingleResolution : public utility::OS_ResourceManager {
public:
    SingleResolution() : OS_ResourceManager(utility::GetLibraryModule()) {}

    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        // A name with '@' is reported as absent without asking the base class; other names are
        // looked up as usual.
        return name.find(L'@') == UTF16String::npos && OS_ResourceManager::HasBinary(name, type);
    }
};

/// The worse of the plain request and the one at scale 2.
double CachedImage()
{
    constexpr int kCalls = 500;
    constexpr char kName[] = "SP_LockAll_Xs_N";
    constexpr auto kType = limner::ImageFileType::PNG;

    const limner::SupplierInterface* const supplier = testing::GetNodeManager().GetOSDrawSupplier();
    const SingleResolution resources;
    // One pixel is enough, since nothing is drawn and the surface only carries the scale. The
    // probe owns the limner that the surface comes from, so it must outlive the requests.
    testing::PixelProbe probe(1, 1);
    limner::SurfaceInterface* const zoomed = probe.GetLimner().GetSurface();
    zoomed->Transform(MatrixF::Scaling(2, 2));

    const auto ratioOf = [](auto request) {
        // Local to each call of ratioOf, so the plain and the scaled request do not fill each
        // other's cache.
        const utility::LimnerImageResourceCache warm;
        const auto repeated = [&] {
            for (int i = 0; i < kCalls; ++i)
                Require(request(warm) != nullptr);
        };
        const auto first = [&] {
            for (int i = 0; i < kCalls; ++i)
                Require(request(utility::LimnerImageResourceCache()) != nullptr);
        };
        return TimeRatio(repeated, first);
    };
    return std::max(
        ratioOf([&](const auto& cache) { return cache.GetImage(&resources, supplier, kName, kType); }),
        ratioOf([&](const auto& cache) { return cache.GetImage(&resources, supplier, kName, kType, zoomed); }));
}

const Figure kCachedImage{"resources.cached_image", 0.02, CachedImage};

} // namespace
} // namespace qelui::bench
