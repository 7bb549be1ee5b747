/*
 * Places the ticks and numbers of a ruler in queues and paints them from there. A derived ruler
 * such as LogRuler first calls Draw, which empties the queues and sets the clip, then queues its
 * strings and ticks, and last calls the tick and string painters. Queued entries hold final pixel
 * positions, so the setters for ranges, direction and number display empty the queues. Texts
 * compete for room in the order in which they are queued, and secondary texts give way to primary
 * ones when painted. A ScRulerFont held around the work lets measuring and painting share one
 * font.
 */
#include <qelui/controls/rulers/RulerBase.h>

#include <qelui/core/text/Numbers.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>
#include <cmath>

namespace qelui::utility {

using limner::AntiAliasPolicy;
using limner::BrushP;
using limner::ColorRGBA;
using limner::FontP;
using limner::Limner;
using limner::PathP;
using limner::PenP;
using limner::ScSurfaceState;
using qelcore::utility::NumberFormat;
using qelcore::utility::NumberToString;

namespace {

/// The theme font whose name rulers take.
constexpr std::size_t kRulerFontID = 0;
/// The alpha of faint ticks and texts.
constexpr float kDisabledAlpha = 0.1f;
/// How much fainter the secondary texts are than the minor colour.
constexpr float kSecondaryTextOpacity = 0.4f;

/// The numbers that rulers abbreviate: those from a thousand on, and those below a hundredth.
constexpr double kLeastAbbreviatedLarge = 1000.0;
// Just under a hundredth, so that 0.01 itself is still written in full even when arithmetic left
// it a hair too small.
constexpr double kGreatestAbbreviatedSmall = 0.009999999;
/// Magnitudes at or below this are written as they are, with one decimal at most.
constexpr double kNegligible = 1e-9;
constexpr double kGiga = 1e9;
constexpr double kMega = 1e6;
constexpr double kKilo = 1e3;
constexpr double kGreatestMicro = 9.999e-6;
constexpr double kMicroScale = 1e6;
constexpr double kMilliScale = 1e3;
constexpr int kMicroDecimals = 6;
constexpr int kMilliDecimals = 3;
constexpr UTF16Char kMicroSign = L'\u00B5';
/// FindPrecision looks no finer than this part of a unit.
constexpr double kFinestPrecisionUnit = 0.01;
constexpr double kDecimalBase = 10.0;

/// Integer halves that truncate toward zero, as placement wants them.
constexpr long Half(long length)
{
    return length / 2;
}

UTF16String FormatNumber(double value, int decimals, bool dropTrailingZeros)
{
    const qelcore::utility::NumberFormatFlags flags =
        dropTrailingZeros ? qelcore::utility::NumberFormatFlags(NumberFormat::NoTrailingZeros)
                          : qelcore::utility::NumberFormatFlags();
    // The abbreviating branches subtract decimals from the precision and can go below zero:
    // precision 5 less 6 gives -1, which is written with no decimals.
    return NumberToString(value, /*minWholeDigits=*/1, std::max(decimals, 0), flags);
}

/// The start and the length of a rectangle along the ruler's axis.
std::pair<long, long> AlongAxis(const Rect32& rect, bool vertical)
{
    return vertical ? std::pair(rect.y, rect.height) : std::pair(rect.x, rect.width);
}

} // namespace

RulerBase::RulerBase() : mFontName(ui::GetFontName(kRulerFontID)) {}

void RulerBase::SetValueRange(double value1, double value2)
{
    mValue1 = value1;
    mValue2 = value2;
    // Queued pixels were worked out from the old range and would be painted at the wrong places.
    ClearQueues();
}

void RulerBase::SetPixelRange(int pixel1, int pixel2)
{
    mPixel1 = pixel1;
    mPixel2 = pixel2;
    ClearQueues();
}

// The text queues are sorted along the ruler's axis, so entries from before a change of direction
// can't be searched afterwards; emptying them keeps one direction per queue.
void RulerBase::SetVertical(bool vertical)
{
    mVertical = vertical;
    ClearQueues();
}

void RulerBase::HideTruncatedStrings(bool hide)
{
    mHideTruncatedStrings = hide;
    ClearQueues();
}

void RulerBase::HideAllNumbers(bool hide)
{
    mHideAllNumbers = hide;
    ClearQueues();
}

void RulerBase::SetStepFactor(double factor)
{
    mStepFactor = factor;
    ClearQueues();
}

// Both ends are offsets from the rectangle's left or top edge. Ticks read them when painted but
// texts when queued, so set them before queuing.
void RulerBase::SetMajorTickExtent(int start, int end)
{
    mMajorTickStart = start;
    mMajorTickEnd = end;
}

void RulerBase::SetMinorTickExtent(int start, int end)
{
    mMinorTickStart = start;
    mMinorTickEnd = end;
}

ColorRGBA RulerBase::GetMajorColor() const
{
    const ColorRGBA color = ui::GetColor(ui::kColorRulerMark);
    return mColorEnabled ? color : color.WithAlpha(kDisabledAlpha);
}

ColorRGBA RulerBase::GetMinorColor() const
{
    return GetMajorColor();
}

void RulerBase::Draw(Limner* limner, const Rect32& rect)
{
    // Comes before the early return, so that a call that can't paint still leaves no entries of an
    // earlier pass behind.
    ClearQueues();
    if (rect.IsEmpty() || !limner || !limner->GetSurface())
        return;
    PathP clip(limner->GetSupplier());
    clip->AddRect(rect);
    // The clip stays on the surface after the return, as the painting that follows relies on it.
    // The caller has to hold the surface state around the whole pass, as LogRuler does.
    limner->GetSurface()->Clip(clip, limner::FillType::Winding);
}

void RulerBase::GetRulerNumber(UTF16String& out, double value, int precision) const
{
    if (mHideAllNumbers) {
        // A blank rather than an empty string: QueueString turns empty text away, while the blank
        // passes that test.
        out = L" ";
        return;
    }
    const double magnitude = std::abs(value);
    if (!mAbbreviateNumbers || (magnitude > kGreatestAbbreviatedSmall && magnitude < kLeastAbbreviatedLarge)) {
        out = FormatNumber(value, precision, /*dropTrailingZeros=*/false);
        return;
    }

    struct Multiple {
        double unit;
        const wchar_t* suffix;
    };
    static constexpr Multiple kMultiples[] = {{kGiga, L"G"}, {kMega, L"M"}, {kKilo, L"k"}};
    // Zero has to be caught here, since it would otherwise pass for a micro value further down and
    // get that sign.
    if (magnitude <= kNegligible) {
        out = FormatNumber(value, std::min(precision, 1), /*dropTrailingZeros=*/false);
        return;
    }
    // Units run from large to small and the first that fits wins; in the other order 2000000 would
    // become 2000k. As it stands, 1500000 passes over G and becomes 1.5M.
    for (const Multiple& multiple : kMultiples) {
        if (magnitude >= multiple.unit) {
            out = FormatNumber(value / multiple.unit, FindPrecision(value, multiple.unit), /*dropTrailingZeros=*/true) +
                  multiple.suffix;
            return;
        }
    }
    // Scaling moves the decimal point, so the precision shrinks by as many places: 0.005 with
    // precision 3 becomes 5 with none, written 5m. The bound lies just below 1e-5, which with
    // precision 5 is written 0.01m.
    if (magnitude <= kGreatestMicro)
        out = FormatNumber(value * kMicroScale, precision - kMicroDecimals, /*dropTrailingZeros=*/false) + kMicroSign;
    else
        out = FormatNumber(value * kMilliScale, precision - kMilliDecimals, /*dropTrailingZeros=*/false) + L"m";
}

// Counts the decimals that the value needs when written in the unit, by dividing the unit by ten
// until it divides the value evenly. For 1250 in thousands, 1000 and 100 leave a rest and 10 does
// not, which gives 2 and the text 1.25k. The lower bound on the unit ends the loop for values with
// no such divisor.
int RulerBase::FindPrecision(double value, double unit) const
{
    int decimals = 0;
    while (std::fmod(value, unit) != 0.0 && unit > kFinestPrecisionUnit) {
        unit /= kDecimalBase;
        ++decimals;
    }
    return decimals;
}

void RulerBase::ClearQueues()
{
    mMajorTickValues.clear();
    mMajorTickPixels.clear();
    mMinorTickValues.clear();
    mMinorTickPixels.clear();
    mPrimaryTexts.Clear();
    mSecondaryTexts.Clear();
}

// Both ends of the pixel range count as inside. Value and pixel are added together, so that equal
// indices in the two lists belong to one tick.
void RulerBase::QueueMajorTick(double value, int pixel)
{
    if (pixel < mPixel1 || pixel > mPixel2)
        return;
    mMajorTickValues.push_back(value);
    mMajorTickPixels.push_back(pixel);
}

void RulerBase::QueueMinorTick(double value, int pixel)
{
    if (pixel < mPixel1 || pixel > mPixel2)
        return;
    mMinorTickValues.push_back(value);
    mMinorTickPixels.push_back(pixel);
}

// Returns true when the text was queued, and false when it is empty, out of range, cut off or in
// the way of an earlier one. Since earlier texts win, the end labels have to be queued before the
// numbers that should yield to them.
bool RulerBase::QueueString(Limner* limner, const Rect32& rect, const UTF16String& text, int pixel,
                            RulerTextFlags flags)
{
    if (text.empty())
        return false;
    const bool before = flags.Test(RulerTextFlag::BeforeTick);
    const bool after = !before && flags.Test(RulerTextFlag::AfterTick);
    // End labels are exempt, because they are moved back into the rectangle below.
    if ((pixel < mPixel1 || pixel > mPixel2) && !before && !after && mHideTruncatedStrings)
        return false;

    const Point32 size = MeasureString(limner, text);
    const long w = size.x;
    const long h = size.y;
    const long g = kTextGap;
    // A label keeps a little further from its end tick along a row, where it would otherwise run into the first
    // number; one and a half of its length leaves that number its room.
    constexpr long kColumnLabelDistance = 2;
    constexpr long kRowLabelDistance = 8;
    Rect32 placed{0, 0, w, h};
    if (mVertical) {
        placed.y = pixel - Half(h);
        if (before) {
            // With a height of 12 at pixel 100 the label runs from 80 to 92, clear of a number of
            // the same height centred on the tick, which starts at 94.
            placed.y = pixel - Half(3 * h) - kColumnLabelDistance;
            if (placed.y < rect.y)
                placed.y = rect.y + g;
        } else if (after) {
            placed.y = pixel + Half(h) + kColumnLabelDistance;
            if (placed.y > rect.y + rect.height - h)
                placed.y = rect.y + rect.height - g - h;
        }
        // Across the axis the major tick's extent counts for secondary texts too, so that all
        // numbers line up.
        placed.x = mTextNearTickStart ? rect.x + mMajorTickStart - g - w + 1 : rect.x + mMajorTickEnd + g + 1;
    } else {
        placed.x = pixel - Half(w) + 1;
        if (before) {
            placed.x = pixel - Half(3 * w) - kRowLabelDistance;
            if (placed.x < rect.x)
                placed.x = rect.x + g;
        } else if (after) {
            placed.x = pixel + Half(w) + kRowLabelDistance;
            if (placed.x > rect.x + rect.width - w)
                placed.x = rect.x + rect.width - g - w;
        }
        placed.y = mTextNearTickStart ? rect.y + mMajorTickStart - g - h : rect.y + mMajorTickEnd + g;
    }

    TextQueue& queue = flags.Test(RulerTextFlag::Secondary) ? mSecondaryTexts : mPrimaryTexts;
    // Compares within the text's own queue; secondary texts are held against primary ones in
    // DrawStrings.
    if (queue.Overlaps(placed, mVertical))
        return false;
    if (mHideTruncatedStrings) {
        // Tested after placement and along the axis alone: a text that sticks out across the ruler
        // is still queued.
        const bool truncated = mVertical ? placed.y < rect.y || placed.Bottom() > rect.Bottom()
                                         : placed.x < rect.x || placed.Right() > rect.Right();
        if (truncated)
            return false;
    }
    queue.Add({text, placed}, mVertical);
    return true;
}

FontP RulerBase::MakeFont(const Limner* limner) const
{
    return FontP(limner->GetSupplier(), mFontName.c_str(), /*style=*/nullptr, mFontSize);
}

Point32 RulerBase::MeasureString(Limner* limner, const UTF16String& text) const
{
    if (!limner || !limner->GetSurface() || text.empty())
        return {0, 0};
    // The kept font belongs to one supplier; for another one a font is made for this call.
    const FontP font = mDrawingFont && mDrawingFontSupplier == limner->GetSupplier() ? mDrawingFont : MakeFont(limner);
    if (!font)
        return {0, 0};
    // The half pixel and the two more of the width leave a little air around each text.
    constexpr double kWidthAllowance = 2.5;
    constexpr double kRounding = 0.5;
    const double width = limner->GetSurface()->MeasureStringWidth(font, text.c_str()) + kWidthAllowance;
    // The font's size stands for the text's height, rounded to the nearest pixel: 11.6 becomes 12.
    const double height = font->GetSize() + kRounding;
    return {TruncateToInt(width), TruncateToInt(height)};
}

void RulerBase::DrawTicks(Limner* limner, const Rect32& rect, const std::vector<int>& pixels, const ColorRGBA& color,
                          int start, int end)
{
    if (pixels.empty() || !limner || !limner->GetSurface())
        return;
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::None);
    const PenP pen(limner->GetSupplier(), color, 1.0f);
    PathP path(limner->GetSupplier());
    // Through the middle of each pixel, so that the line covers it exactly.
    constexpr float kPixelCenter = 0.5f;
    for (const int pixel : pixels) {
        // Pixel 10 gives 10.5, and a pen one unit wide then covers 10 to 11.
        const float across = static_cast<float>(pixel) + kPixelCenter;
        if (mVertical) {
            path->MoveTo(static_cast<float>(rect.x + start), across);
            path->LineTo(static_cast<float>(rect.x + end), across);
        } else {
            path->MoveTo(across, static_cast<float>(rect.y + start));
            path->LineTo(across, static_cast<float>(rect.y + end));
        }
    }
    limner->GetSurface()->StrokePath(pen, path);
}

void RulerBase::DrawMajorTicks(Limner* limner, const Rect32& rect)
{
    DrawTicks(limner, rect, mMajorTickPixels, GetMajorColor(), mMajorTickStart, mMajorTickEnd);
}

void RulerBase::DrawMinorTicks(Limner* limner, const Rect32& rect)
{
    DrawTicks(limner, rect, mMinorTickPixels, GetMinorColor(), mMinorTickStart, mMinorTickEnd);
}

void RulerBase::DrawStrings(Limner* limner)
{
    if (!limner || !limner->GetSurface())
        return;
    // Points into the secondary queue, which must not change until the last text is drawn.
    std::vector<const RulerText*> secondary;
    // This check waits until now because major and minor numbers are queued in turns, so a primary
    // text may arrive after the secondary one that it covers.
    for (const RulerText& text : mSecondaryTexts.GetTexts())
        if (!mPrimaryTexts.Overlaps(text.rect, mVertical))
            secondary.push_back(&text);

    limner::SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
    const FontP font = mDrawingFont && mDrawingFontSupplier == limner->GetSupplier() ? mDrawingFont : MakeFont(limner);
    const auto draw = [&](const RulerText& text, const BrushP& brush) {
        const PointF anchor(static_cast<float>(text.rect.x + Half(text.rect.width)),
                            GetFontBaseline(font, RectF(text.rect)));
        surface.DrawString(brush, font, text.text.c_str(), anchor, limner::TextAlignment::Center);
    };
    const BrushP majorBrush(limner->GetSupplier(), GetMajorColor());
    for (const RulerText& text : mPrimaryTexts.GetTexts())
        draw(text, majorBrush);
    if (secondary.empty())
        return;
    const ColorRGBA minor = GetMinorColor();
    // Multiplies rather than replaces the alpha, so that a faint ruler's secondary texts stay
    // fainter than its numbers: 0.1 becomes 0.04.
    const BrushP minorBrush(limner->GetSupplier(), minor.WithAlpha(minor.alpha * kSecondaryTextOpacity));
    for (const RulerText* text : secondary)
        draw(*text, minorBrush);
}

// If the ruler already keeps a font, this object leaves it alone and doesn't own it, so nested
// scopes share the outermost font and the inner ones don't release it early.
RulerBase::ScRulerFont::ScRulerFont(const RulerBase& ruler, const Limner* limner) : mRuler(ruler)
{
    if (ruler.mDrawingFont || !limner || !limner->GetSupplier())
        return;
    ruler.mDrawingFont = ruler.MakeFont(limner);
    ruler.mDrawingFontSupplier = limner->GetSupplier();
    mOwnsFont = true;
}

RulerBase::ScRulerFont::~ScRulerFont()
{
    if (!mOwnsFont)
        return;
    mRuler.mDrawingFont = FontP();
    // Cleared along with the font, since the two are compared and used as a pair.
    mRuler.mDrawingFontSupplier = nullptr;
}

// Searches the index of starts instead of all texts. The direction has to be the one used in Add,
// or the order means nothing.
bool RulerBase::TextQueue::Overlaps(const Rect32& rect, bool vertical) const
{
    if (rect.IsEmpty() || mByStart.empty())
        return false;
    const auto [start, length] = AlongAxis(rect, vertical);
    // Only a text that starts less than the longest length before this one can reach into it.
    const auto first = std::ranges::lower_bound(mByStart, start - mLongest, {}, [](const auto& e) { return e.first; });
    // With a longest text of 40, a rectangle from 100 to 130 is compared with texts that start
    // from 60 up to 129; the full rectangles then decide.
    for (auto entry = first; entry != mByStart.end() && entry->first < start + length; ++entry)
        if (mTexts[entry->second].rect.Intersects(rect))
            return true;
    return false;
}

void RulerBase::TextQueue::Add(RulerText text, bool vertical)
{
    // Texts without an area are kept in the list but not indexed, so they block no other text.
    if (!text.rect.IsEmpty()) {
        const auto [start, length] = AlongAxis(text.rect, vertical);
        const auto position = std::ranges::upper_bound(mByStart, start, {}, [](const auto& e) { return e.first; });
        // Takes the size before the text is appended below, which is the index that the text is
        // about to get.
        mByStart.insert(position, {start, mTexts.size()});
        mLongest = std::max(mLongest, length);
    }
    mTexts.push_back(std::move(text));
}

void RulerBase::TextQueue::Clear()
{
    mTexts.clear();
    // Has to go with the texts, as its entries are indices into them.
    mByStart.clear();
    mLongest = 0;
}

} // namespace qelui::utility
