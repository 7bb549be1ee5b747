#pragma once

// Damages valid texts in the ways that files from outside are damaged.

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelui::fuzz {

/// Makes damaged copies of a set of valid texts. Mutation `number` of a seed is the same on every run and in every
/// order, so that one found faulty can be made again on its own.
class Mutator {
public:
    /// @param samples valid texts, which outlive the mutator
    /// @param tokens pieces of the format's own syntax, to insert where they do not belong
    /// Changes a text in a way that keeps its format whole, so that the change reaches the reader's deeper checks.
    using Rewrite = std::string (*)(const std::string& text, std::mt19937_64& random);

    /// @param format names the format, so that each format gets mutations of its own from one seed
    /// @param rewrite may be null
    Mutator(std::span<const std::string> samples, std::span<const std::string_view> tokens, std::uint64_t seed,
            std::string_view format, Rewrite rewrite = nullptr);

    std::string Make(std::uint64_t number) const;

private:
    using Random = std::mt19937_64;

    void MutateOnce(std::string& text, Random& random) const;

    std::span<const std::string> mSamples;
    std::vector<std::string_view> mTokens; ///< The format's own, and those that every format is given.
    std::uint64_t mSeed;
    std::uint32_t mFormat; ///< A hash of the format's name.
    Rewrite mRewrite;
};

} // namespace qelui::fuzz
