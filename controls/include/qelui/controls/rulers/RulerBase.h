#pragma once

#include <qelui/drawing/limner/Limner.h>

#include <utility>
#include <vector>

namespace qelui::utility {

/// How QueueString places a text against its tick, and which queue it joins.
enum class RulerTextFlag : unsigned long {
    Centered = 0,   ///< Centred on the tick: the numbers.
    BeforeTick = 1, ///< Before the tick, towards smaller coordinates: the first end label.
    AfterTick = 2,  ///< After the tick: the second end label.
    Secondary = 4,  ///< Into the secondary queue, whose texts give way to the primary ones.
};

using RulerTextFlags = Flags<unsigned long>;

/// A text that a ruler means to draw, with the rectangle that it takes.
struct RulerText {
    UTF16String text;
    Rect32 rect;
};

/// The base of the measuring scales: it maps a value range onto a pixel range along one axis, draws ticks, numbers and
/// two end labels beside them, and keeps any two texts from overlapping.
///
/// A ruler is no node. A view owns it through an intrusive pointer, configures it, sets its pixel range whenever its
/// layout changes, and on each paint calls Draw with the rectangle that the ruler may use. A subclass supplies the
/// mapping and fills the queues of ticks and texts in its Draw, which follows one pattern:
///
///     ScSurfaceState state(surface);
///     RulerBase::Draw(limner, rect);            // clears the queues and clips
///     QueueString(limner, rect, GetLabel1(), GetPixel1(), RulerTextFlag::BeforeTick);
///     QueueString(limner, rect, GetLabel2(), GetPixel2(), RulerTextFlag::AfterTick);
///     ...                                       // ticks and numbers, most important first
///     DrawMajorTicks(limner, rect);
///     DrawMinorTicks(limner, rect);
///     DrawStrings(limner);
///
/// Pixels are in the coordinates of the drawing rectangle: y for a vertical ruler, x for a horizontal one.
class QELUI_API RulerBase : public RefCountedObject {
public:
    static constexpr int kRecommendedMajorTickLength = 8;
    static constexpr int kRecommendedMinorTickLength = 5;
    static constexpr int kRecommendedHorizontalRulerHeight = 25;
    static constexpr int kRecommendedVerticalRulerWidth = 40;

    RulerBase(const RulerBase&) = delete;
    RulerBase& operator=(const RulerBase&) = delete;

    /// The text at pixel 1 and the one at pixel 2.
    void SetLabel1(const UTF16String& label) { mLabel1 = label; }
    /// The text at pixel 1.
    const UTF16String& GetLabel1() const { return mLabel1; }
    /// The text at pixel 2; takes effect at the next Draw.
    void SetLabel2(const UTF16String& label) { mLabel2 = label; }
    /// The text at pixel 2.
    const UTF16String& GetLabel2() const { return mLabel2; }

    /// Value 1 belongs to pixel 1 and value 2 to pixel 2; value 2 may be the smaller one.
    void SetValueRange(double value1, double value2);
    /// The value at pixel 1.
    virtual double GetValue1() const { return mValue1; }
    /// The value at pixel 2.
    virtual double GetValue2() const { return mValue2; }

    /// The ruler's extent along its axis; pixel 1 is not greater than pixel 2.
    void SetPixelRange(int pixel1, int pixel2);
    /// The start of the pixel range.
    int GetPixel1() const { return mPixel1; }
    /// The end of the pixel range.
    int GetPixel2() const { return mPixel2; }

    /// Which axis the ruler measures along; empties the queues.
    void SetVertical(bool vertical);
    /// Whether the ruler measures along y.
    bool IsVertical() const { return mVertical; }

    /// Drops texts that would not fit inside the drawing rectangle, and numbers of ticks outside the pixel range.
    void HideTruncatedStrings(bool hide);
    /// See HideTruncatedStrings.
    bool IsHidingTruncatedStrings() const { return mHideTruncatedStrings; }

    /// Shows every number as one space, which still takes room.
    void HideAllNumbers(bool hide);
    /// See HideAllNumbers.
    bool IsHidingAllNumbers() const { return mHideAllNumbers; }

    /// The number of major divisions over the whole range; below 1 the ruler chooses.
    void SetStepFactor(double factor);
    /// 0, the ruler's own choice, until set.
    double GetStepFactor() const { return mStepFactor; }

    /// Across the axis, from the rectangle's left edge (vertical) or top edge (horizontal).
    void SetMajorTickExtent(int start, int end);
    /// The same for the minor ticks.
    void SetMinorTickExtent(int start, int end);
    /// Texts on the tick-start side (left of a vertical ruler, above a horizontal one) instead of beyond the ticks.
    void SetTextNearTickStart(bool nearStart) { mTextNearTickStart = nearStart; }

    /// Writes large and small numbers with k, M, G, m and the micro sign.
    void SetAbbreviateNumbers(bool abbreviate) { mAbbreviateNumbers = abbreviate; }
    /// See SetAbbreviateNumbers.
    bool IsAbbreviatingNumbers() const { return mAbbreviateNumbers; }

    /// When off, ticks and texts are drawn faint.
    void SetColorEnabled(bool enabled) { mColorEnabled = enabled; }
    /// See SetColorEnabled; on at first.
    bool IsColorEnabled() const { return mColorEnabled; }

    /// In points; takes effect at the next Draw.
    void SetFontSize(float size) { mFontSize = size; }
    /// In points; 11 by default.
    float GetFontSize() const { return mFontSize; }

    /// The theme's ruler colour, faint when the colour is off.
    virtual limner::ColorRGBA GetMajorColor() const;
    /// The major colour, unless a subclass says otherwise.
    virtual limner::ColorRGBA GetMinorColor() const;

    /// The ticks as the last Draw left them.
    std::vector<double> GetMajorValues() const { return mMajorTickValues; }
    /// The minor ticks' values as the last Draw left them.
    std::vector<double> GetMinorValues() const { return mMinorTickValues; }
    /// The major ticks' pixels as the last Draw left them.
    std::vector<int> GetMajorPixels() const { return mMajorTickPixels; }
    /// The minor ticks' pixels as the last Draw left them.
    std::vector<int> GetMinorPixels() const { return mMinorTickPixels; }

    /// The pixel of a value, in the drawing rectangle's coordinates along the axis.
    virtual int GetPixelFromValue(double value) const = 0;
    /// The value of a pixel; the inverse of GetPixelFromValue.
    virtual double GetValueFromPixel(int pixel) const = 0;

    /// Prepares a drawing: empties the queues and, for a rectangle that is not empty, clips the surface to it. A
    /// subclass then draws nothing into an empty rectangle.
    virtual void Draw(limner::Limner* limner, const Rect32& rect);

protected:
    /// A horizontal ruler from 0 to 0 over no pixels, in the theme's ruler font.
    RulerBase();

    /// Keeps one font for the measuring and drawing of one Draw. A subclass's Draw holds one for its whole length;
    /// nested ones share the outermost.
    class [[nodiscard]] ScRulerFont {
    public:
        /// Makes the font of the ruler's size for `limner`'s supplier, unless an outer one already has; nothing without
        /// a supplier.
        ScRulerFont(const RulerBase& ruler, const limner::Limner* limner);
        ScRulerFont(const ScRulerFont&) = delete;
        ScRulerFont& operator=(const ScRulerFont&) = delete;
        ~ScRulerFont();

    private:
        const RulerBase& mRuler;
        bool mOwnsFont = false;
    };

    /// Formats the number of a tick with so many decimals.
    virtual void GetRulerNumber(UTF16String& out, double value, int precision) const;
    /// The decimals needed to show value / unit exactly, stopping at the hundredths of a unit.
    int FindPrecision(double value, double unit) const;

    /// Empties the queues of ticks and texts.
    void ClearQueues();
    /// Keep ticks with pixel 1 <= pixel <= pixel 2 and drop the others.
    void QueueMajorTick(double value, int pixel);
    /// The same for a minor tick.
    void QueueMinorTick(double value, int pixel);
    /// Places the text at the tick and queues it, unless it is empty, covers a queued text of its queue, or must be
    /// hidden as truncated. Returns whether it was queued.
    bool QueueString(limner::Limner* limner, const Rect32& rect, const UTF16String& text, int pixel,
                     RulerTextFlags flags);
    /// (0, 0) without a surface or for an empty text.
    Point32 MeasureString(limner::Limner* limner, const UTF16String& text) const;

    /// Strokes a line across the axis at each pixel, from `start` to `end`.
    void DrawTicks(limner::Limner* limner, const Rect32& rect, const std::vector<int>& pixels,
                   const limner::ColorRGBA& color, int start, int end);
    /// Strokes the queued major ticks across their extent, in the major colour.
    void DrawMajorTicks(limner::Limner* limner, const Rect32& rect);
    /// Strokes the queued minor ticks across their extent, in the minor colour.
    void DrawMinorTicks(limner::Limner* limner, const Rect32& rect);
    /// Draws the primary texts, then the secondary ones that overlap none of them, fainter.
    void DrawStrings(limner::Limner* limner);

    /// Between ticks and texts, and between texts and the edges of the rectangle.
    static constexpr int kTextGap = 2;

private:
    /// The texts of one queue. They lie in one row or column and never overlap, so they are also kept in order along
    /// the axis, where only a few neighbours of a new text can touch it.
    class TextQueue {
    public:
        /// The queued texts, in the order they came.
        const std::vector<RulerText>& GetTexts() const { return mTexts; }
        /// Whether the rectangle touches a queued text.
        bool Overlaps(const Rect32& rect, bool vertical) const;
        /// Queues the text; the caller has checked that it overlaps none.
        void Add(RulerText text, bool vertical);
        /// Empties the queue.
        void Clear();

    private:
        std::vector<RulerText> mTexts;
        /// The start along the axis and the index of every text with an area, by start.
        std::vector<std::pair<long, std::size_t>> mByStart;
        long mLongest = 0;
    };

    limner::FontP MakeFont(const limner::Limner* limner) const;

    UTF16String mLabel1;
    UTF16String mLabel2;
    double mValue1 = 0.0;
    double mValue2 = 0.0;
    int mPixel1 = 0;
    int mPixel2 = 0;
    bool mVertical = false;
    bool mHideTruncatedStrings = false;
    bool mHideAllNumbers = false;
    double mStepFactor = 0.0;
    UTF16String mFontName;
    float mFontSize = 11.0f;
    std::vector<double> mMajorTickValues;
    std::vector<int> mMajorTickPixels;
    int mMajorTickStart = 0;
    int mMajorTickEnd = kRecommendedMajorTickLength;
    std::vector<double> mMinorTickValues;
    std::vector<int> mMinorTickPixels;
    int mMinorTickStart = 0;
    int mMinorTickEnd = kRecommendedMinorTickLength;
    bool mTextNearTickStart = false;
    bool mAbbreviateNumbers = false;
    bool mColorEnabled = true;
    TextQueue mPrimaryTexts;
    TextQueue mSecondaryTexts;

    /// The font of the Draw in progress, and its supplier.
    mutable limner::FontP mDrawingFont;
    mutable const limner::SupplierInterface* mDrawingFontSupplier = nullptr;
};

} // namespace qelui::utility
