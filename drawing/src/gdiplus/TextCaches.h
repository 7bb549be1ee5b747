#pragma once

#include "BlendCache.h"
#include "InkCanvas.h"
#include "ShadeCache.h"
#include "SharedFont.h"
#include "TextLayers.h"

#include <compare>
#include <map>
#include <optional>

namespace qelui::limner {

/// The GDI+ fonts that one thread has asked for.
class FontCache {
public:
    /// Null when GDI+ cannot make the font. That answer is remembered too.
    std::shared_ptr<const SharedFont> Acquire(UTF16StringView family, UTF16StringView style, float size);

private:
    struct FontKey {
        UTF16String mFamily;
        UTF16String mStyle;
        float mSize;

        auto operator<=>(const FontKey&) const = default;
    };

    std::map<FontKey, std::shared_ptr<const SharedFont>> mFonts;
};

/// What the width of a line depends on. It only refers to the text.
struct TextWidthKey {
    std::uint64_t mFont; ///< SharedFont::serial
    bool mPrecise;
    UTF16StringView mText;

    auto operator<=>(const TextWidthKey&) const = default;
};

/// The widths of the lines that one thread has measured lately.
class QELUI_API TextWidthCache {
public:
    /// A cache that has grown beyond this drops every third entry before it takes another.
    /// A window of a few thousand labels that all differ is measured again without a miss.
    static constexpr std::size_t kPruneAbove = 4096;

    std::optional<float> Find(const TextWidthKey& key) const;
    void Store(const TextWidthKey& key, float width);
    std::size_t GetEntryCount() const { return mWidths.size(); }

private:
    struct StoredKey {
        std::uint64_t font;
        bool precise;
        UTF16String text;

        operator TextWidthKey() const { return {font, precise, text}; }
    };
    struct KeyOrder {
        using is_transparent = void;
        bool operator()(const TextWidthKey& a, const TextWidthKey& b) const { return a < b; }
    };

    void Prune();

    std::map<StoredKey, float, KeyOrder> mWidths;
};

/// The caches of one thread, which that thread uses without a lock: its fonts and widths, the bitmap on which it
/// measures ink, the gradient fills that it draws as images, the blends that it copies, and the glyphs of the line of
/// text that it drew last.
struct QELUI_API TextCaches {
    /// The reference holds until a supplier is destroyed on this thread, or the last one on any.
    static TextCaches& OfThisThread();

    FontCache fonts;
    /// False while the thread has turned off its caches of results: widths, ink, shades, blends and layers of text.
    bool enabled = true;
    TextWidthCache widths;
    InkCanvas ink;
    ShadeCache shades;
    BlendCache blends;
    TextLayers layers;
};

/// A supplier's share in the text caches. Its end empties the caches of the calling thread, and the end of the last one
/// those of all threads, so that no cached font or image outlasts GDI+.
class TextCachesLease {
public:
    TextCachesLease();
    ~TextCachesLease();
    TextCachesLease(const TextCachesLease&) = delete;
    TextCachesLease& operator=(const TextCachesLease&) = delete;
};

} // namespace qelui::limner
