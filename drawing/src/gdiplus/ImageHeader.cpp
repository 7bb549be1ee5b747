/*
 * Works out how many pixels a PNG or JPEG claims from its leading bytes alone.
 * GetClaimedPixelCount tells the format by its signature; a PNG holds its size at fixed offsets,
 * while a JPEG is walked from segment to segment until a frame header turns up.
 */
#include "ImageHeader.h"

#include <algorithm>
#include <array>

namespace qelui::limner {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kPngWidthAt = 16; ///< After the signature, the first chunk's length and its type "IHDR".
constexpr std::size_t kPngHeaderEnd = 24;
constexpr std::array<std::uint8_t, 4> kPngHeaderType{'I', 'H', 'D', 'R'};
constexpr std::size_t kPngHeaderTypeAt = 12;

constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;
constexpr std::uint8_t kJpegFirstFrame = 0xC0; ///< Frame headers run from here to 0xCF, but for three others:
constexpr std::uint8_t kJpegLastFrame = 0xCF;
constexpr std::uint8_t kJpegHuffmanTables = 0xC4;
constexpr std::uint8_t kJpegExtension = 0xC8;
constexpr std::uint8_t kJpegArithmeticConditioning = 0xCC;
constexpr std::uint8_t kJpegTemporary = 0x01; ///< This and the restart markers stand alone, without a length.
constexpr std::uint8_t kJpegFirstRestart = 0xD0;
constexpr std::uint8_t kJpegLastRestart = 0xD7;
constexpr std::size_t kJpegHeightAt = 5; ///< From the marker: the length, the sample precision, then height and width.
constexpr std::size_t kJpegWidthAt = 7;
constexpr std::size_t kJpegMarkerSize = 2;

// Does not check the index, and neither does ReadNumber, so callers compare with the size first.
std::uint8_t At(std::span<const std::byte> bytes, std::size_t index)
{
    return std::to_integer<std::uint8_t>(bytes[index]);
}

/// Big-endian, as both formats store their numbers.
std::uint64_t ReadNumber(std::span<const std::byte> bytes, std::size_t at, std::size_t size)
{
    // The bytes 0x01 0x90 give 1, then 1 << 8 | 0x90, which is 400.
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < size; ++i)
        number = number << 8 | At(bytes, at + i);
    return number;
}

bool StartsWith(std::span<const std::byte> bytes, std::span<const std::uint8_t> prefix, std::size_t at = 0)
{
    return bytes.size() >= at + prefix.size() &&
           std::ranges::equal(bytes.subspan(at, prefix.size()), prefix, [](std::byte byte, std::uint8_t expected) {
               return std::to_integer<std::uint8_t>(byte) == expected;
           });
}

std::optional<std::uint64_t> GetJpegPixelCount(std::span<const std::byte> bytes)
{
    std::size_t at = kJpegMarkerSize;
    while (at + kJpegMarkerSize <= bytes.size()) {
        if (At(bytes, at) != kJpegMarker)
            return std::nullopt;
        const std::uint8_t marker = At(bytes, at + 1);
        // Of FF FF C0 the first byte is skipped alone, so that the second can begin the marker FF
        // C0.
        if (marker == kJpegMarker) { // padding
            ++at;
            continue;
        }
        if (marker == kJpegTemporary || (marker >= kJpegFirstRestart && marker <= kJpegLastRestart)) {
            at += kJpegMarkerSize;
            continue;
        }
        // Compressed data follows the start of a scan, so the walk from length to length cannot go
        // on past it. The other test makes sure that both length bytes are there to read.
        if (marker == kJpegStartOfScan || at + kJpegMarkerSize + 2 > bytes.size())
            return std::nullopt;
        const bool isFrame = marker >= kJpegFirstFrame && marker <= kJpegLastFrame && marker != kJpegHuffmanTables &&
                             marker != kJpegExtension && marker != kJpegArithmeticConditioning;
        if (isFrame) {
            if (at + kJpegWidthAt + 2 > bytes.size())
                return std::nullopt;
            return ReadNumber(bytes, at + kJpegHeightAt, 2) * ReadNumber(bytes, at + kJpegWidthAt, 2);
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20. Even a length of zero moves on by two, so the loop ends, and
        // a length past the end fails the loop's condition.
        at += kJpegMarkerSize + ReadNumber(bytes, at + kJpegMarkerSize, 2);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::uint64_t> GetClaimedPixelCount(std::span<const std::byte> bytes)
{
    if (StartsWith(bytes, kPngSignature)) {
        // The two four-byte numbers at 16 and 20 end at 24, so this one test covers both reads.
        if (bytes.size() < kPngHeaderEnd || !StartsWith(bytes, kPngHeaderType, kPngHeaderTypeAt))
            return std::nullopt;
        // Two 32-bit factors cannot overflow the 64-bit product.
        return ReadNumber(bytes, kPngWidthAt, 4) * ReadNumber(bytes, kPngWidthAt + 4, 4);
    }
    if (bytes.size() >= kJpegMarkerSize && At(bytes, 0) == kJpegMarker && At(bytes, 1) == kJpegStartOfImage)
        return GetJpegPixelCount(bytes);
    return std::nullopt;
}

} // namespace qelui::limner
