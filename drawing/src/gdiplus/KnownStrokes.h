#pragma once

// See-through lines over a colour that their caller knows, filled by GDI in the colours that GDI+'s stroke left.

#include "GdiOutput.h"
#include "MemoryBitmap.h"
#include "TextLines.h"

#include <qelui/drawing/limner/SampledTrust.h>

#include <boost/container/small_vector.hpp>

#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace qelui::limner {

/// What GDI+'s stroke of a see-through line left over one opaque colour, learnt from the device where it was stroked:
/// unsmoothed, moved by whole pixels, GDI+ covers the same pixels of a line in the same colours wherever the line
/// comes over the same colour. The pixels that differ from that colour are then filled by GDI, which reads nothing;
/// the first strokes of a kind and a sample after them (SampledTrust) are still stroked by GDI+ and compared, and the
/// first that differs leaves that kind to GDI+ for good.
class QELUI_API KnownStrokes {
public:
    /// Kinds kept beyond this make the thread forget the others first.
    static constexpr std::size_t kMaxKinds = 256;

    /// The coordinates that a key of two lines holds without taking memory: the ends of each and one more.
    static constexpr std::size_t kUsualKeyPoints = 9;

    /// A line's kind: its colour, the colour below it, the device's format and modes, and where its points lie from
    /// the whole pixel at the device's origin.
    struct Key {
        Gdiplus::ARGB color = 0;
        Gdiplus::ARGB beneath = 0;
        GdiOutput::DeviceFormat format = 0;
        TextModes modes;
        boost::container::small_vector<float, kUsualKeyPoints> points;

        std::partial_ordering operator<=>(const Key&) const = default;
        bool operator==(const Key&) const = default;
    };

    /// Pixels of one row of a stroke in one colour other than the one beneath, from the corner of its cover.
    struct Run {
        Rect32 pixels;
        Gdiplus::ARGB color = 0; ///< Its bytes of colour alone.

        bool operator==(const Run&) const = default;
    };

    /// The pixels of a kind that GDI+ may change, those within half a pixel of its points, from the device's whole
    /// pixel origin, and the trust in them.
    struct Stroke {
        Rect32 cover;
        std::vector<Gdiplus::ARGB> pixels; ///< `cover.width` to a row, as the device held them.
        /// The pixels that differ from the colour beneath, as GDI fills them, found once when the stroke is learnt.
        std::vector<Run> runs;
        SampledTrust trust;
    };

    static KnownStrokes& OfThisThread();

    /// The kind's stroke, or null where it was not learnt.
    Stroke* Find(const Key& key);
    /// Keeps what a stroke of the kind left in `cover`, from the pixels of `reach` around it read before and after
    /// the stroke, `reach.width` to a row. False, keeping nothing, where the pixels of the cover were not all of the
    /// colour that the caller told before the stroke, or where the stroke changed a pixel beyond the cover.
    bool Learn(const Key& key, const Rect32& reach, const Rect32& cover, const Gdiplus::ARGB* before,
               const Gdiplus::ARGB* after);
    std::size_t GetKindCount() const { return mStrokes.size(); }
    void Clear() { mStrokes.clear(); }

    /// The thread's bitmap for the pixels read before a stroke, or for those read after it, of that size: kept from
    /// one read to the next, as the lines read are mostly of one size and making a bitmap costs more than reading it.
    /// Null where GDI cannot make it.
    enum class Read { Before, After };
    MemoryBitmap* GetScratch(Read read, long width, long height);

private:
    struct Scratch {
        std::optional<MemoryBitmap> bitmap;
        long width = 0, height = 0;
    };

    std::map<Key, Stroke> mStrokes;
    Scratch mScratch[2];
};

} // namespace qelui::limner
