#pragma once

#include "BlendCache.h"
#include "ClipStarts.h"
#include "GdiText.h"
#include "GlyphStore.h"
#include "InkCanvas.h"
#include "ShadeCache.h"
#include "SharedFont.h"
#include "TextLayers.h"

#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/LetterWidthTable.h>

#include <boost/intrusive_ptr.hpp>

#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace qelui::limner {

/// The GDI+ fonts that one thread has asked for, kept for the thread's life: a font is asked for again at every call of
/// a label helper, and the thread's caches know a font by the serial of the one made.
class FontCache {
public:
    /// Null when GDI+ cannot make the font. That answer is remembered too.
    std::shared_ptr<const SharedFont> Acquire(UTF16StringView family, UTF16StringView style, float size);

private:
    struct FontKey {
        UTF16String mFamily;
        UTF16String mStyle;
        float mSize;
    };
    /// What a font is asked for by, compared without copying the names: every label asks for its font as it draws.
    struct FontRequest {
        UTF16StringView family;
        UTF16StringView style;
        float size;

        auto operator<=>(const FontRequest&) const = default;
    };
    struct ByRequest {
        using is_transparent = void;
        static FontRequest Of(const FontRequest& request) { return request; }
        static FontRequest Of(const FontKey& key) { return {key.mFamily, key.mStyle, key.mSize}; }
        bool operator()(const auto& left, const auto& right) const { return Of(left) < Of(right); }
    };

    std::map<FontKey, std::shared_ptr<const SharedFont>, ByRequest> mFonts;
};

/// The font object that a supplier made last on one thread, which it gives again for the same request: every cell of
/// a page asks for the theme's font as it draws, and a font object made anew takes memory, the thread's table of fonts
/// and a shared count that the cells' drawing has pushed out of the processor's cache by the next cell.
class QELUI_API RecentFont {
public:
    /// The font that the supplier of the serial made last here, if it was for the same family, style and size.
    FontInterface* Find(std::uint64_t supplier, UTF16StringView family, UTF16StringView style, float size) const;
    /// Remembers the font in place of the one before.
    void Keep(std::uint64_t supplier, UTF16StringView family, UTF16StringView style, float size, FontInterface* font);

private:
    std::uint64_t mSupplier = 0; ///< TextCachesLease::GetSerial of the supplier; never used again by another.
    UTF16String mFamily;
    UTF16String mStyle;
    float mSize = 0;
    boost::intrusive_ptr<FontInterface> mFont;
};

/// What the width of a line depends on. It only refers to the text.
struct TextWidthKey {
    std::uint64_t mFont; ///< SharedFont::serial
    bool mPrecise;
    UTF16StringView mText;

    auto operator<=>(const TextWidthKey&) const = default;
};

/// The widths of the lines that one thread has measured lately, and nothing else: how a width is found is
/// MeasureStringExtent's. A page of labels that all differ is stored on every paint that scrolls, so an entry takes no
/// allocation of its own: the entries lie in the order stored, their texts one after another in one buffer, and an
/// index of open addressing finds them by a hash of their key. The entry stored or found last is compared first, as
/// a label that is measured to fit its text asks for the same width again as it draws it.
class QELUI_API TextWidthCache {
public:
    /// A cache that has grown beyond this lets every third entry go, in the order stored, before it takes another.
    /// A window of a few thousand labels that all differ is measured again without a miss.
    static constexpr std::size_t kPruneAbove = 4096;

    std::optional<float> Find(const TextWidthKey& key) const;
    void Store(const TextWidthKey& key, float width);
    /// Lets go of the precise widths of one font's lines.
    void ForgetPrecise(std::uint64_t font);
    std::size_t GetEntryCount() const { return mEntries.size(); }

private:
    static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};

    struct Entry {
        std::uint64_t font;
        std::uint64_t hash;
        std::size_t textStart; ///< In mTexts.
        std::size_t textLength;
        float width;
        bool precise;
    };

    static std::uint64_t Hash(const TextWidthKey& key);
    bool Matches(const Entry& entry, const TextWidthKey& key, std::uint64_t hash) const;
    /// The width of the entry stored or found last, where it is the key's.
    std::optional<float> FindRecent(const TextWidthKey& key) const;
    /// The slot of the index that holds the key's entry, or the free slot where it would go.
    std::size_t FindSlot(const TextWidthKey& key, std::uint64_t hash) const;
    /// Keeps the entries that `keep` chooses, in their order, with their texts packed anew and the index rebuilt.
    template <class Keep>
    void KeepOnly(Keep keep);
    void RebuildIndex(std::size_t slots);
    void Prune();

    std::vector<Entry> mEntries;
    std::vector<wchar_t> mTexts;
    /// Positions in mEntries, kNoEntry for a free slot; a power of two in size, never more than half full.
    std::vector<std::uint32_t> mIndex;
    /// The position of the entry stored or found last; kNoEntry once the entries have moved.
    mutable std::uint32_t mRecent = kNoEntry;
};

/// The tables of letters of the fonts that one thread measures precisely, one for each font and way of showing text.
class QELUI_API LetterTables {
public:
    /// Tables kept, at most: when there are this many, every third goes before another is made.
    static constexpr std::size_t kMaxFonts = 256;

    /// `forgetFont` is called for a font whose table may have answered widths wrongly, or goes with widths that it
    /// answered alone.
    explicit LetterTables(GlyphStore::FontForgetting forgetFont) : mForgetFont(std::move(forgetFont)) {}
    LetterTables(const LetterTables&) = delete;
    LetterTables& operator=(const LetterTables&) = delete;

    LetterWidthTable& Of(std::uint64_t font, TextDisplayPolicy textDisplay);
    void Forget(std::uint64_t font, TextDisplayPolicy textDisplay);

private:
    GlyphStore::FontForgetting mForgetFont;
    std::map<std::pair<std::uint64_t, TextDisplayPolicy>, LetterWidthTable> mTables;
};

/// The caches of one thread, which that thread uses without a lock: its fonts, widths and letters, the glyphs that it
/// keeps and the bitmap on which it measures ink, the gradient fills that it draws as images, the blends that it
/// copies, where GDI+ lets clips begin, and what stands in for GDI+'s text. Each member says what it keeps and how it
/// is bounded; this holds them together, and ForgetFont reaches all that a font's stand-ins told.
struct QELUI_API TextCaches {
    TextCaches();
    TextCaches(const TextCaches&) = delete;
    TextCaches& operator=(const TextCaches&) = delete;

    /// The reference holds until the caches of this thread are emptied (see TextCachesLease), or EmptyThisThread.
    static TextCaches& OfThisThread();
    /// Lets go of the caches of the calling thread, which starts afresh at its next drawing.
    static void EmptyThisThread();

    /// Lets go of all that is kept of the font's lines, given its SharedFont::serial, that a stand-in for measuring or
    /// drawing them may have told: their precise widths, their last inked columns and their glyphs. The font's table
    /// of letters and its glyphs put together call it when a check shows that they may have misled, or when they go
    /// with answers that they gave alone; what is let go is measured and drawn again when it is next asked.
    void ForgetFont(std::uint64_t font);

    FontCache fonts;
    RecentFont recentFont;
    /// False while the thread has turned off its caches of results: widths, ink, shades, blends and layers of text.
    bool enabled = true;
    TextWidthCache widths;
    LetterTables letters{[this](std::uint64_t font) { ForgetFont(font); }};
    GlyphStore glyphs{[this](std::uint64_t font) { ForgetFont(font); }};
    InkCanvas ink{&glyphs};
    ShadeCache shades;
    BlendCache blends;
    ClipStarts clipStarts;
    GdiText gdiText;
    TextLayers layers{glyphs};
};

/// A supplier's share in the text caches. The end of the last one empties the caches of all threads, so that no cached
/// font or image outlasts GDI+. The end of another empties those of the calling thread when no live share was taken on
/// it: a thread that is done with drawing lets go of its caches, while one that still holds a supplier keeps them
/// through the end of a supplier that it made for a moment.
class TextCachesLease {
public:
    TextCachesLease();
    ~TextCachesLease();
    TextCachesLease(const TextCachesLease&) = delete;
    TextCachesLease& operator=(const TextCachesLease&) = delete;

    /// Tells the lease from every other, before and after it, as the caches of a thread know its supplier.
    std::uint64_t GetSerial() const { return mSerial; }

private:
    DWORD mThread; ///< The thread on which the share was taken.
    std::uint64_t mSerial;
};

} // namespace qelui::limner
