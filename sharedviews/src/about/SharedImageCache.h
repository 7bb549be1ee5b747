#pragma once

#include <qelui/drawing/resources/LimnerImageResourceCache.h>

#include <memory>

namespace qelui::sharedui {

/// An image cache that several dialogs share: it lives while any of them holds it, and the next one after the last
/// makes a fresh one. The views of those dialogs find it through Current while a holder lives.
class SharedImageCache {
public:
    using CachePtr = std::shared_ptr<utility::LimnerImageResourceCache>;

    /// The live cache, or a new one.
    CachePtr Acquire()
    {
        CachePtr cache = mCache.lock();
        if (!cache) {
            cache = std::make_shared<utility::LimnerImageResourceCache>();
            mCache = cache;
        }
        return cache;
    }

    /// The live cache; null when no holder lives.
    CachePtr Current() const { return mCache.lock(); }

private:
    std::weak_ptr<utility::LimnerImageResourceCache> mCache;
};

} // namespace qelui::sharedui
