#include <qelui/drawing/limner/TextTruncation.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/limner/FontInterface.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
UTF16String Head(const wchar_t* text, std::size_t count)
{
    const UTF16StringView whole(text);
    return Head(UTF16String(whole.substr(0, std::min(whole.size(), count + 1))), count);
}

UTF16String Tail(UTF16String text, std::size_t count)
{
    qelcore::utility::TruncateStringToNumChars(text, count, /*fromEnd=*/true);
    return text;
}

/// Bisects the lengths below `limit` for the greatest one that fits; 0 when none does.
template <typename Predicate>
int FindLongest(int limit, const Predicate& fits)
{
    int longest = 0;
    for (int first = 0, count = limit; count > 0;) {
        const int half = count / 2;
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

/// How many characters are narrower than `width` together with what is measured behind them.
int FitCount(const FontInterface& font, UTF16StringView text, UTF16StringView suffix, float width)
{
    // Each prefix length is measured once. The bisection asks for a few dozen of them, which a short list holds
    // better than an array as long as a long text.
    std::vector<std::pair<int, float>> widths;
    UTF16String candidate;
    const auto candidateWidth = [&](int count) {
        const auto known = std::ranges::find(widths, count, &std::pair<int, float>::first);
        if (known != widths.end())
            return known->second;
        candidate.assign(text.substr(0, static_cast<std::size_t>(count))).append(suffix);
        const float measured = font.MeasureStringWidth(candidate.c_str(), static_cast<int>(candidate.size()));
        widths.emplace_back(count, measured);
        return measured;
    };

    const int length = static_cast<int>(text.size());
    const int count = FindLongest(length, [&](int candidateCount) { return width > candidateWidth(candidateCount); });
    // One more character can make a text narrower, as when it completes a ligature.
    return count + 1 < length && candidateWidth(count) > candidateWidth(count + 1) ? count + 1 : count;
}

UTF16String TruncatePathToWidth(const FontInterface& font, const UTF16String& path, float width)
{
    UTF16String result;
    const int length = FindLongest(static_cast<int>(path.size()) + 1, [&](int candidateLength) {
        GeneratePathEllipsisString(path, candidateLength, result);
        return width > font.MeasureStringWidth(result.c_str());
    });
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
    if (width >= font.MeasureStringWidth(text))
        return std::nullopt;

    switch (truncation) {
    case TextTruncation::PathEllipsis:
        return TruncatePathToWidth(font, text, width);
    case TextTruncation::EndEllipsis: {
        // The last character that fits before two full stops makes way for the third.
        const int count = FitCount(font, text, kEllipsis.substr(1), width);
        return count > 0 ? Head(text, count - 1).append(kEllipsis) : UTF16String();
    }
    default:
        return Head(text, FitCount(font, text, {}, width));
    }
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
