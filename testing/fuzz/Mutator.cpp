#include "Mutator.h"

#include <algorithm>
#include <array>

namespace qelui::fuzz {
namespace {

constexpr int kMostMutationsAtOnce = 4;
constexpr std::size_t kLongestSpan = 64;
constexpr std::size_t kLongestInsertion = 16;
constexpr std::size_t kMostRepeats = 3000; ///< Past the nesting limits of the readers.

/// Tokens that matter to every reader: numbers at and past the limits of their types, and bytes that are no UTF-8.
constexpr std::array<std::string_view, 28> kCommonTokens = {
    "0",
    "-0",
    "-1",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775808",
    "18446744073709551616",
    "340282366920938463463374607431768211456",
    "1e308",
    "1e309",
    "-1e999",
    "5e-324",
    "1e-999",
    "0x7fffffff",
    "NaN",
    "-nan",
    "inf",
    "-Infinity",
    "3.5e38",
    "65536",
    "\xC3",
    "\xED\xA0\x80",
    "\xF4\x90\x80\x80",
    "\xEF\xBB\xBF",
    std::string_view("\0", 1),
    "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
};

enum class Mutation {
    FlipBit,
    SetByte,
    InsertBytes,
    InsertToken,
    DeleteSpan,
    Truncate,
    DuplicateSpan,
    ReplaceNumber,
    ReplaceValue,
    NestDeeply,
    SpliceSample,
    RewriteWhole, ///< Counts twice as often as each of the others, where the format has a rewrite.
    RewriteWholeAgain,
    Count
};

/// A position in the text, its end included.
std::size_t Position(const std::string& text, std::mt19937_64& random)
{
    return std::uniform_int_distribution<std::size_t>(0, text.size())(random);
}

std::size_t SpanLength(const std::string& text, std::size_t start, std::mt19937_64& random)
{
    return std::uniform_int_distribution<std::size_t>(0, std::min(kLongestSpan, text.size() - start))(random);
}

bool IsDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

/// FNV-1a, which stays the same across runs and builds, as std::hash need not.
std::uint32_t Hash(std::string_view text)
{
    constexpr std::uint32_t kOffsetBasis = 2166136261u, kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    for (const char byte : text)
        hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    return hash;
}

} // namespace

Mutator::Mutator(std::span<const std::string> samples, std::span<const std::string_view> tokens, std::uint64_t seed,
                 std::string_view format, Rewrite rewrite)
    : mSamples(samples), mTokens(tokens.begin(), tokens.end()), mSeed(seed), mFormat(Hash(format)), mRewrite(rewrite)
{
    mTokens.insert(mTokens.end(), kCommonTokens.begin(), kCommonTokens.end());
}

std::string Mutator::Make(std::uint64_t number) const
{
    std::seed_seq seeds{static_cast<std::uint32_t>(mSeed), static_cast<std::uint32_t>(mSeed >> 32),
                        static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(number >> 32), mFormat};
    Random random(seeds);
    std::string text = mSamples[std::uniform_int_distribution<std::size_t>(0, mSamples.size() - 1)(random)];
    // Mostly one change, so that many texts stay well formed around it and reach the reader's deeper checks.
    int count = 1;
    while (count < kMostMutationsAtOnce && std::bernoulli_distribution(0.5)(random))
        ++count;
    for (int mutation = 0; mutation < count; ++mutation)
        MutateOnce(text, random);
    return text;
}

void Mutator::MutateOnce(std::string& text, Random& random) const
{
    const auto choose = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto mutation = static_cast<Mutation>(choose(static_cast<std::size_t>(Mutation::Count)));
    const std::size_t at = Position(text, random);
    switch (mutation) {
    case Mutation::FlipBit:
        if (at < text.size())
            text[at] = static_cast<char>(text[at] ^ (1 << choose(8)));
        break;
    case Mutation::SetByte:
        if (at < text.size())
            text[at] = static_cast<char>(choose(256));
        break;
    case Mutation::InsertBytes: {
        std::string bytes(1 + choose(kLongestInsertion), '\0');
        std::ranges::generate(bytes, [&] { return static_cast<char>(choose(256)); });
        text.insert(at, bytes);
        break;
    }
    case Mutation::InsertToken:
        text.insert(at, mTokens[choose(mTokens.size())]);
        break;
    case Mutation::DeleteSpan:
        text.erase(at, SpanLength(text, at, random));
        break;
    case Mutation::Truncate:
        text.resize(at);
        break;
    case Mutation::DuplicateSpan: {
        const std::string span = text.substr(at, SpanLength(text, at, random));
        text.insert(Position(text, random), span);
        break;
    }
    case Mutation::ReplaceNumber: {
        // The first run of digits from a random place, so that the text stays well formed around it.
        const auto digits = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), IsDigit);
        const auto end = std::find_if_not(digits, text.end(), IsDigit);
        const std::string_view number = kCommonTokens[choose(kCommonTokens.size())];
        text.replace(digits, end, number.begin(), number.end());
        break;
    }
    case Mutation::ReplaceValue: {
        // The next element's text or attribute's value, or what follows a separator, becomes a token.
        const std::size_t start = std::min(text.find_first_of(">\"=:,( ", at), text.size());
        const std::size_t from = std::min(start + 1, text.size());
        const std::size_t end = std::min(text.find_first_of("<\",:) ", from), text.size());
        text.replace(from, end - from, mTokens[choose(mTokens.size())]);
        break;
    }
    case Mutation::NestDeeply: {
        const std::string span = text.substr(at, 1 + SpanLength(text, at, random) / 4);
        const std::size_t repeats = 1 + choose(kMostRepeats);
        std::string nested;
        nested.reserve(span.size() * repeats);
        for (std::size_t repeat = 0; repeat < repeats; ++repeat)
            nested += span;
        text.insert(at, nested);
        break;
    }
    case Mutation::SpliceSample: {
        const std::string& other = mSamples[choose(mSamples.size())];
        const std::size_t from = Position(other, random);
        text.insert(at, other.substr(from, SpanLength(other, from, random)));
        break;
    }
    case Mutation::RewriteWhole:
    case Mutation::RewriteWholeAgain:
        if (mRewrite)
            text = mRewrite(text, random);
        else
            text.erase(at, 1);
        break;
    case Mutation::Count:
        break;
    }
}

} // namespace qelui::fuzz
