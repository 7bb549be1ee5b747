/*
 * Caches decoded images by supplier type, name and file type, with the sharper variants of an
 * image appended to the first one stored. A lookup without a surface reads the plain resource and
 * then the scales from 2 upwards until one is missing. A lookup with a surface takes the stored
 * variant nearest to the surface's scale and reads a resource only if that could come nearer.
 * Scales found missing are noted in the entry, so that they are not looked for again in the same
 * resource manager.
 */
#include <qelui/drawing/resources/LimnerImageResourceCache.h>

#include <qelui/drawing/resources/FileImageP.h>
#include <qelui/drawing/resources/ResourceManager.h>

#include <boost/numeric/conversion/cast.hpp>

#include <bitset>
#include <map>
#include <optional>

namespace qelui::utility {

namespace {

using limner::ImageFileType;
using limner::ImageInterfacePtr;
using limner::SupplierInterface;

/// No resource is looked for above this scale, however far a surface is zoomed.
constexpr int kMaxResourceScale = 255;

/// Compares like a LimnerImageResourceCacheKey, without a copy of the name.
using KeyView = std::tuple<std::type_index, std::string_view, ImageFileType>;

// Suppliers of the same type share their entries. The view borrows the name, so it must not
// outlive the caller's string.
KeyView MakeKey(const SupplierInterface* supplier, std::string_view name, ImageFileType type)
{
    Require(supplier);
    return {typeid(*supplier), name, type};
}

/// The scales at which a resource manager has no usable variant of an image.
struct MissingScales {
    // The noted scales hold for this manager alone; a lookup with another one starts from an empty
    // set.
    const ResourceManager* resources = nullptr;
    // Indexed by the scale itself, hence the extra bit; bit 0 stays unused.
    std::bitset<kMaxResourceScale + 1> scales;
};

struct Entry {
    ImageInterfacePtr image; ///< Null for a resource that could not be decoded.
    MissingScales missing;
};

UTF16String GetResourceType(ImageFileType type)
{
    switch (type) {
    case ImageFileType::JPEG:
        return kResourceTypeJPEG;
    case ImageFileType::PNG:
        return kResourceTypePNG;
    }
    return {};
}

/// Nothing for a missing resource; a null image for one that cannot be decoded.
std::optional<ImageInterfacePtr> ReadImage(const ResourceManager& resources, const SupplierInterface* supplier,
                                           std::string_view name, ImageFileType type, int scale)
{
    UTF16String resourceName = UTF8to16(name);
    // The plain name stands for scale 1: "icon" at scale 2 is looked up as "icon@2x".
    if (scale != 1)
        resourceName += L'@' + std::to_wstring(scale) + L'x';
    const UTF16String resourceType = GetResourceType(type);
    // Asking first keeps a missing resource apart from a broken one, and avoids the error that
    // OS_ResourceManager::GetBinary throws for a missing one.
    if (!resources.HasBinary(resourceName, resourceType))
        return std::nullopt;

    ResourceManager::Bytes bytes;
    resources.GetBinary(resourceName, resourceType, &bytes);
    return limner::FileImageP(supplier, type, bytes.data(), bytes.size()).Get();
}

int GetWantedScale(const limner::SurfaceInterface* surface)
{
    if (!surface)
        return 1;
    const PointF factors = surface->GetTransformToScreenScale();
    // Rounding up favours shrinking a sharper image over enlarging a coarse one: a factor of 1.25
    // asks for scale 2.
    const double scale = std::ceil(std::max(factors.x, factors.y));
    // The cast throws for a scale beyond the range of int, infinity included.
    return std::isnan(scale) ? 1 : boost::numeric_cast<int>(scale);
}

} // namespace

class LimnerImageResourceCache::Entries {
public:
    Entry* Find(const KeyView& key)
    {
        const auto found = mEntries.find(key);
        return found != mEntries.end() ? &found->second : nullptr;
    }

    /// An entry that is there already stays as it is.
    Entry& Add(const KeyView& key, const ImageInterfacePtr& image)
    {
        return mEntries.try_emplace(LimnerImageResourceCacheKey(key), Entry{image, {}}).first->second;
    }

    /// Adds a variant to the stored image, or stores it as the first.
    void AddVariant(const KeyView& key, const ImageInterfacePtr& variant, int scale)
    {
        // The ratio must be set on each variant, since the lookups compare it with the wanted
        // scale to recognise an exact match.
        variant->SetScaleRatio(scale);
        // This also finds an entry whose image is null after a failed decode; the variant then
        // fills it.
        Entry& entry = Add(key, nullptr);
        // The first image stored carries the later ones, whatever its scale: it may be a 2x image
        // from the overload that takes bytes.
        if (entry.image)
            entry.image->AppendVariant(scale, variant);
        else
            entry.image = variant;
    }

    bool Remove(const KeyView& key) { return mEntries.erase(LimnerImageResourceCacheKey(key)) != 0; }

private:
    // std::less<> lets Find search with a KeyView. A map also leaves its entries in place on
    // insertion, so GetImage can hold a reference to one while it adds variants.
    std::map<LimnerImageResourceCacheKey, Entry, std::less<>> mEntries;
};

LimnerImageResourceCache::LimnerImageResourceCache() : mEntries(std::make_unique<Entries>()) {}

LimnerImageResourceCache::~LimnerImageResourceCache() = default;

ImageInterfacePtr LimnerImageResourceCache::GetImage(const ResourceManager* resources,
                                                     const SupplierInterface* supplier, std::string_view name,
                                                     ImageFileType type) const
{
    const KeyView key = MakeKey(supplier, name, type);
    // An entry with a null image ends the lookup too, so a resource that failed to decode is not
    // read again here.
    if (const Entry* entry = mEntries->Find(key))
        return entry->image;

    Require(resources);
    const std::optional<ImageInterfacePtr> image = ReadImage(*resources, supplier, name, type, /*scale=*/1);
    // A missing resource leaves no entry, so the next call looks for it again.
    if (!image)
        return nullptr;
    Entry& entry = mEntries->Add(key, *image);
    if (!entry.image)
        return nullptr;

    // The sharper variants come along at once: were they read only when a zoomed surface first asks for them, an
    // image drawn larger would look one way before that and another after, depending on what was drawn before.
    entry.missing.resources = resources;
    for (int scale = 2; scale <= kMaxResourceScale; ++scale) {
        const std::optional<ImageInterfacePtr> variant = ReadImage(*resources, supplier, name, type, scale);
        // The first gap ends the run. With @2x and @4x but no @3x, 2 is loaded and 3 noted as
        // missing; @4x is read once a surface asks for it.
        if (!variant || !*variant) {
            entry.missing.scales.set(static_cast<std::size_t>(scale));
            break;
        }
        mEntries->AddVariant(key, *variant, scale);
    }
    return entry.image;
}

ImageInterfacePtr LimnerImageResourceCache::GetImage(const ResourceManager* resources,
                                                     const SupplierInterface* supplier, std::string_view name,
                                                     ImageFileType type, const limner::SurfaceInterface* surface) const
{
    const int wanted = GetWantedScale(surface);
    const KeyView key = MakeKey(supplier, name, type);
    const Entry* entry = mEntries->Find(key);
    ImageInterfacePtr best = entry && entry->image ? entry->image->AcquireVariant(wanted, /*nearest=*/true) : nullptr;
    if (best && best->GetScaleRatio() == wanted)
        return best;

    // Only a scale nearer to the wanted one than the best stored is worth reading.
    Require(resources);
    // With nothing stored, 0 opens the whole range from 1 up to the wanted scale.
    const int stored = best ? best->GetScaleRatio().numerator() : 0;
    const bool downwards = wanted > stored;
    // The search starts at the wanted scale and moves towards the stored one. Wanted 3 with 1
    // stored tries 3, then 2; wanted 2 with 4 stored tries 2, then 3.
    const int lowest = std::max(downwards ? stored + 1 : wanted, 1);
    const int highest = std::min(downwards ? wanted : stored - 1, kMaxResourceScale);

    const MissingScales known =
        entry && entry->missing.resources == resources ? entry->missing : MissingScales{resources, {}};
    MissingScales missing = known;
    for (int step = 0; step <= highest - lowest; ++step) {
        const int scale = downwards ? highest - step : lowest + step;
        if (missing.scales[scale])
            continue;
        const std::optional<ImageInterfacePtr> image = ReadImage(*resources, supplier, name, type, scale);
        if (image && *image) {
            best = *image;
            mEntries->AddVariant(key, best, scale);
        } else {
            missing.scales.set(scale);
        }
        // A resource that exists ends the search even if it cannot be decoded; the best stored
        // variant, if any, is then the result.
        if (image)
            break;
    }

    if (missing.scales != known.scales) {
        // The entry is looked up afresh because AddVariant may have just created it. Without a
        // stored image the misses are not kept, and the next call searches again.
        if (Entry* updated = mEntries->Find(key); updated && updated->image)
            updated->missing = missing;
    }
    return best;
}

ImageInterfacePtr LimnerImageResourceCache::GetImage(const void* bytes, std::size_t byteCount,
                                                     const SupplierInterface* supplier, std::string_view name,
                                                     ImageFileType type, int scale) const
{
    Require(scale > 0);
    const ImageInterfacePtr stored = FindImage(supplier, name, type);
    ImageInterfacePtr nearest = stored ? stored->AcquireVariant(scale, /*nearest=*/true) : nullptr;
    // Without bytes to decode, the nearest stored variant, or null, has to do.
    if ((nearest && nearest->GetScaleRatio() == scale) || !bytes || byteCount == 0)
        return nearest;

    ImageInterfacePtr image = limner::FileImageP(supplier, type, bytes, byteCount).Get();
    if (!image)
        return nearest;
    // Stored under the same key as images from resources, so later lookups of either kind can find
    // it.
    mEntries->AddVariant(MakeKey(supplier, name, type), image, scale);
    return image;
}

ImageInterfacePtr LimnerImageResourceCache::FindImage(const SupplierInterface* supplier, std::string_view name,
                                                      ImageFileType type) const
{
    const Entry* entry = mEntries->Find(MakeKey(supplier, name, type));
    return entry ? entry->image : nullptr;
}

void LimnerImageResourceCache::CacheImage(const SupplierInterface* supplier, std::string_view name, ImageFileType type,
                                          const ImageInterfacePtr& image) const
{
    // An existing entry wins, even one with a null image; to replace it, call RemoveCachedImage
    // first.
    mEntries->Add(MakeKey(supplier, name, type), image);
}

bool LimnerImageResourceCache::RemoveCachedImage(const SupplierInterface* supplier, std::string_view name,
                                                 ImageFileType type) const
{
    // The variants and the noted misses go with the entry, so the next lookup with a resource
    // manager starts afresh.
    return mEntries->Remove(MakeKey(supplier, name, type));
}

} // namespace qelui::utility
