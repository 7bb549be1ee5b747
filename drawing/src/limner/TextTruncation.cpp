#include <qelui/drawing/limner/TextTruncation.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/LetterWidthTable.h>

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <utility>

namespace qelui::limner {

namespace {

/// How many characters a path keeps before its ellipsis, room permitting.
constexpr std::size_t kPathHeadLength = 7;

UTF16String Head(UTF16String text, std::size_t count)
{
    qelcore::utility::TruncateStringToNumChars(text, count);
    return text;
}

/// The first `count` characters of a text that may be far longer, without copying all of it: where the core library
/// cuts depends on no unit beyond the one after the cut.
UTF16String Head(UTF16StringView text, std::size_t count)
{
    return Head(UTF16String(text.substr(0, std::min(text.size(), count + 1))), count);
}

UTF16String Tail(UTF16String text, std::size_t count)
{
    qelcore::utility::TruncateStringToNumChars(text, count, /*fromEnd=*/true);
    return text;
}

/// Bisects the lengths below `limit` for the greatest one that fits; 0 when none does.
template <typename Predicate>
std::size_t FindLongest(std::size_t limit, const Predicate& fits)
{
    std::size_t longest = 0;
    for (std::size_t first = 0, count = limit; count > 0;) {
        const std::size_t half = count / 2;
        if (fits(first + half)) {
            longest = first + half;
            first = longest + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return longest;
}

/// The widths of a text's first characters followed by a suffix, each length measured once. A cut asks for a few
/// dozen of them, which a short list holds better than an array as long as a long text.
class PrefixWidths {
public:
    /// `text` must hold every length asked for; it is not copied.
    PrefixWidths(const FontInterface& font, const wchar_t* text, UTF16StringView suffix)
        : mFont(font), mText(text), mSuffix(suffix)
    {}

    float operator()(std::size_t count)
    {
        const auto known = std::ranges::find(mWidths, count, &std::pair<std::size_t, float>::first);
        if (known != mWidths.end())
            return known->second;
        // A prefix without a suffix is measured where it stands: most labels fit, and are measured once, whole.
        float measured = 0;
        if (mSuffix.empty()) {
            measured = mFont.MeasureStringWidth(mText, static_cast<int>(count));
        } else {
            mCandidate.assign(mText, count).append(mSuffix);
            measured = mFont.MeasureStringWidth(mCandidate.c_str(), static_cast<int>(mCandidate.size()));
        }
        mWidths.emplace_back(count, measured);
        return measured;
    }

private:
    /// The widths that a text which fits, or is cut near a measured length, asks for, held without taking memory.
    static constexpr std::size_t kUsualWidths = 4;

    const FontInterface& mFont;
    const wchar_t* mText;
    UTF16StringView mSuffix;
    boost::container::small_vector<std::pair<std::size_t, float>, kUsualWidths> mWidths;
    UTF16String mCandidate;
};

/// The start of a text that decides where it is cut at a width: its shortest prefix of those tried that is wider, and
/// the character after it, if any.
struct CutReach {
    UTF16StringView start;
    std::size_t wider = 0; ///< The length of the prefix that is wider than the width, the cut lying within it.
};

/// A text no longer than this is measured whole before it is cut.
constexpr std::size_t kFirstPiece = 256;

/// The first `most` characters of the text, or all of it where it is shorter, without looking further.
UTF16StringView StartOf(const wchar_t* text, std::size_t most)
{
    return {text, wcsnlen(text, most)};
}

/// Where the text is cut at `width`: nothing where the whole of it is no wider. A line grows wider with each character
/// that it takes, so that a prefix wider than the width shows the whole text wider and holds the cut: a label shows a
/// little of a long text, which is measured in pieces that double until one passes the width, rather than whole. A
/// piece ends only between two characters that stand alone, as one ending within a pair or a cluster could be wider
/// than the whole.
std::optional<CutReach> FindCutReach(PrefixWidths& widths, const wchar_t* text, float width)
{
    for (std::size_t piece = kFirstPiece;; piece *= 2) {
        // The character after the piece tells whether the text goes on, and whether the piece may end there.
        const UTF16StringView start = StartOf(text, piece + 1);
        if (start.size() <= piece) {
            if (width >= widths(start.size()))
                return std::nullopt;
            return CutReach{start, start.size()};
        }
        if (StandsAlone(start[piece - 1]) && StandsAlone(start[piece]) && width < widths(piece))
            return CutReach{start, piece};
    }
}

/// How many characters are narrower than `width` together with the suffix that `widths` measures behind them.
std::size_t FitCount(PrefixWidths& widths, const CutReach& reach, float width)
{
    const std::size_t count =
        FindLongest(reach.wider, [&](std::size_t candidate) { return width > widths(candidate); });
    // One more character can make a text narrower, as when it completes a ligature.
    return count + 1 < reach.start.size() && widths(count) > widths(count + 1) ? count + 1 : count;
}

UTF16String TruncatePathToWidth(const FontInterface& font, const UTF16String& path, float width)
{
    UTF16String result;
    const auto length = static_cast<unsigned>(FindLongest(path.size() + 1, [&](std::size_t candidateLength) {
        GeneratePathEllipsisString(path, static_cast<unsigned>(candidateLength), result);
        return width > font.MeasureStringWidth(result.c_str());
    }));
    GeneratePathEllipsisString(path, length, result);
    return result;
}

} // namespace

UTF16String TruncateString(const FontInterface& font, const wchar_t* text, TextTruncation truncation, float width)
{
    std::optional<UTF16String> shortened = TruncateIfTooWide(font, text, truncation, width);
    return shortened ? std::move(*shortened) : UTF16String(text);
}

std::optional<UTF16String> TruncateIfTooWide(const FontInterface& font, const wchar_t* text, TextTruncation truncation,
                                             float width)
{
    Require(text);
    // A path keeps its end, so that the whole of it is measured.
    if (truncation == TextTruncation::PathEllipsis)
        return width >= font.MeasureStringWidth(text) ? std::nullopt
                                                      : std::optional(TruncatePathToWidth(font, text, width));

    PrefixWidths bare(font, text, {});
    const std::optional<CutReach> reach = FindCutReach(bare, text, width);
    if (!reach)
        return std::nullopt;
    if (truncation != TextTruncation::EndEllipsis)
        return Head(reach->start, FitCount(bare, *reach, width));
    // The last character that fits before two full stops makes way for the third.
    PrefixWidths dotted(font, text, kEllipsis.substr(1));
    const std::size_t count = FitCount(dotted, *reach, width);
    return count > 0 ? Head(reach->start, count - 1).append(kEllipsis) : UTF16String();
}

void GeneratePathEllipsisString(const UTF16String& source, unsigned length, UTF16String& result)
{
    if (length >= source.size()) {
        result = source;
        return;
    }

    UTF16String shortened;
    if (length > kPathHeadLength)
        shortened = Head(source, kPathHeadLength);
    if (length > 0)
        shortened += kEllipsis;
    if (length > shortened.size())
        shortened += Tail(source, length - shortened.size());
    result = std::move(shortened);
}

} // namespace qelui::limner
