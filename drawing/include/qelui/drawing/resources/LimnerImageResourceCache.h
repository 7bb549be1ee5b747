#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/ImageInterface.h>

#include <memory>
#include <string_view>
#include <tuple>
#include <typeindex>

namespace qelui::utility {

class ResourceManager;

/// The supplier's class, the resource name without scale suffix, and the file type.
using LimnerImageResourceCacheKey = std::tuple<std::type_index, StdString, limner::ImageFileType>;

/// Keeps the images that controls ask for by name on every draw, so that each is read and decoded once for each class
/// of supplier. Nothing is ever evicted. The node manager owns the library's cache. For the main thread only.
///
/// Names are UTF-8. A null supplier or resource manager raises the contract error.
class QELUI_API LimnerImageResourceCache {
public:
    /// An empty cache.
    LimnerImageResourceCache();
    virtual ~LimnerImageResourceCache();
    LimnerImageResourceCache(const LimnerImageResourceCache&) = delete;
    LimnerImageResourceCache& operator=(const LimnerImageResourceCache&) = delete;

    /// The stored image, or else the resource of that name with the variants "name@2x", "name@3x" and so on that
    /// follow without a gap, which a zoomed surface draws in its place. Null when it is missing or cannot be decoded;
    /// the latter is remembered until RemoveCachedImage.
    limner::ImageInterfacePtr GetImage(const ResourceManager* resources, const limner::SupplierInterface* supplier,
                                       std::string_view name, limner::ImageFileType type) const;

    /// The variant that suits the surface's scale best: the resource "name@2x" at scale 2, and so on up to 255.
    /// A null surface stands for scale 1. A scale too large for an int raises boost::bad_numeric_cast.
    limner::ImageInterfacePtr GetImage(const ResourceManager* resources, const limner::SupplierInterface* supplier,
                                       std::string_view name, limner::ImageFileType type,
                                       const limner::SurfaceInterface* surface) const;

    /// The variant of that scale, which must be positive; it is decoded from the bytes unless it is stored. Without
    /// usable bytes, the nearest variant or null.
    limner::ImageInterfacePtr GetImage(const void* bytes, std::size_t byteCount,
                                       const limner::SupplierInterface* supplier, std::string_view name,
                                       limner::ImageFileType type, int scale) const;

    /// The stored image or null; nothing is read.
    limner::ImageInterfacePtr FindImage(const limner::SupplierInterface* supplier, std::string_view name,
                                        limner::ImageFileType type) const;
    /// Stores the image, unless the name is taken.
    void CacheImage(const limner::SupplierInterface* supplier, std::string_view name, limner::ImageFileType type,
                    const limner::ImageInterfacePtr& image) const;
    /// Answers whether there was an entry.
    bool RemoveCachedImage(const limner::SupplierInterface* supplier, std::string_view name,
                           limner::ImageFileType type) const;

private:
    class Entries;

    std::unique_ptr<Entries> mEntries;
};

} // namespace qelui::utility
