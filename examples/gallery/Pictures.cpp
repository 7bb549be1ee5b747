/*
 * Compares the gallery's pictures with reference pictures pixel by pixel and reports the
 * differences on stderr. ComparePictures goes through the list, and for each entry both files are
 * decoded into plain arrays of the same pixel format, so the comparison does not depend on how a
 * PNG was stored. A mismatch in the pixels also produces a picture that marks them. Alpha plays no
 * part in the comparison. GDI+ has to be started before any of this is called.
 */
#include "Pictures.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace gallery {
namespace {

// Bitmap::Save chooses the format by this id and not by the file's extension.
constexpr CLSID kPngEncoder{0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kColorBits = 0x00FFFFFF;
// Magenta has no green, while a faded pixel has at least 127 in every channel, so a marked pixel
// cannot be mistaken for a matching one.
constexpr std::uint32_t kDifferenceColor = kOpaque | 0xFF00FF;

/// The pixels of a picture as 0xAARRGGBB, row by row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;

    // The row is widened before the multiplication, so a large picture does not overflow an int.
    // There is no range check; callers stay below width and height.
    std::uint32_t At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
};

std::optional<Pixels> ReadPicture(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        return std::nullopt;
    // The constructor reports failure only through the status. GDI+ keeps the file locked while
    // the bitmap lives, so returning a copy of the pixels also frees the file.
    Gdiplus::Bitmap bitmap(file.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return std::nullopt;
    Pixels pixels{static_cast<int>(bitmap.GetWidth()), static_cast<int>(bitmap.GetHeight()), {}};
    pixels.values.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    // With the user buffer flag LockBits writes into the memory described here, so size, stride,
    // format and address must be filled in before the call. The stride has no padding: 100 pixels
    // take 400 bytes, which matches the layout that At expects.
    Gdiplus::BitmapData data{};
    data.Width = static_cast<UINT>(pixels.width);
    data.Height = static_cast<UINT>(pixels.height);
    data.Stride = pixels.width * static_cast<INT>(sizeof(std::uint32_t));
    data.PixelFormat = PixelFormat32bppARGB;
    data.Scan0 = pixels.values.data();
    Gdiplus::Rect whole(0, 0, pixels.width, pixels.height);
    if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppARGB,
                        &data) != Gdiplus::Ok)
        return std::nullopt;
    bitmap.UnlockBits(&data);
    return pixels;
}

void WritePicture(const Pixels& pixels, const std::filesystem::path& file)
{
    // The bitmap uses the caller's memory without copying it, so the pixels must outlive it. The
    // const_cast is only for the constructor's signature, as Save just reads.
    Gdiplus::Bitmap bitmap(pixels.width, pixels.height, pixels.width * static_cast<INT>(sizeof(std::uint32_t)),
                           PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.values.data())));
    if (bitmap.Save(file.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok)
        std::fprintf(stderr, "gallery: cannot write %s\n", UTF16to8(file.native()).c_str());
}

/// Halfway to white, so that the differing pixels stand out.
std::uint32_t Faded(std::uint32_t color)
{
    constexpr std::uint32_t kWhite = 0xFF;
    std::uint32_t faded = kOpaque;
    // Each channel is averaged with 255 on its own, rounding down, so none spills into the next:
    // #204060 becomes #8f9faf.
    for (const int shift : {0, 8, 16})
        faded |= ((((color >> shift) & kWhite) + kWhite) / 2) << shift;
    return faded;
}

std::string PixelText(std::uint32_t color)
{
    // The literal's size includes the terminating zero. Masking off the alpha keeps the number to
    // six digits, which fits exactly.
    char text[sizeof "#rrggbb"];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(color & kColorBits));
    return text;
}

std::string FileName(const std::filesystem::path& file)
{
    return UTF16to8(file.filename().native());
}

/// True when the picture and its reference are alike; else says how they differ and writes the difference.
bool ComparePicture(const std::string& title, const std::filesystem::path& file, const std::filesystem::path& reference)
{
    const auto actual = ReadPicture(file);
    const auto expected = ReadPicture(reference);
    if (!actual) {
        std::fprintf(stderr, "gallery: %s: the picture %s was not written\n", title.c_str(), FileName(file).c_str());
        return false;
    }
    if (!expected) {
        std::fprintf(stderr, "gallery: %s has no reference picture %s\n", title.c_str(), FileName(reference).c_str());
        return false;
    }
    // Must come before the loop, which uses the same coordinates in both pictures.
    if (actual->width != expected->width || actual->height != expected->height) {
        std::fprintf(stderr, "gallery: %s is %d x %d pixels, its reference %d x %d; see %s\n", title.c_str(),
                     actual->width, actual->height, expected->width, expected->height, FileName(file).c_str());
        return false;
    }

    Pixels difference{actual->width, actual->height, std::vector<std::uint32_t>(actual->values.size())};
    long count = 0;
    // Starts inside out so that the first differing pixel sets all four sides. A single one at (3,
    // 5) gives (3, 5) to (4, 6), with right and bottom just outside.
    RECT bounds{actual->width, actual->height, 0, 0};
    std::optional<POINT> first;
    for (int y = 0; y < actual->height; ++y) {
        for (int x = 0; x < actual->width; ++x) {
            // Dropping the alpha means that pixels differing only there count as equal.
            const std::uint32_t now = actual->At(x, y) & kColorBits;
            const std::uint32_t before = expected->At(x, y) & kColorBits;
            std::uint32_t& shown = difference.values[static_cast<std::size_t>(y) * actual->width + x];
            if (now == before) {
                shown = Faded(before);
                continue;
            }
            shown = kDifferenceColor;
            ++count;
            if (!first)
                first = POINT{x, y};
            bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
        }
    }
    if (count == 0)
        return true;

    const POINT at = first.value_or(POINT{}); // the first pixel that differs, which there is
    std::filesystem::path differenceFile = file;
    // The result lands next to the new picture and not among the references: page.png gives
    // page-diff.png.
    differenceFile.replace_filename(file.stem().native() + L"-diff.png");
    WritePicture(difference, differenceFile);
    std::fprintf(stderr,
                 "gallery: %s differs from its reference in %ld pixels, within (%ld, %ld) to (%ld, %ld); the first, "
                 "at (%ld, %ld), is %s where the reference has %s; see %s and %s\n",
                 title.c_str(), count, bounds.left, bounds.top, bounds.right, bounds.bottom, at.x, at.y,
                 PixelText(actual->At(at.x, at.y)).c_str(), PixelText(expected->At(at.x, at.y)).c_str(),
                 FileName(file).c_str(), FileName(differenceFile).c_str());
    return false;
}

} // namespace

// Returns how many pictures failed plus how many references have no owner, so 0 means that all is
// well.
int ComparePictures(std::span<const Picture> pictures, bool allPages, const std::filesystem::path& folder,
                    const std::filesystem::path& references)
{
    int differing = 0;
    std::set<std::filesystem::path> expected;
    for (const Picture& picture : pictures) {
        // References are looked up below by bare file name, so a picture's file must not contain a
        // folder.
        expected.insert(picture.file);
        if (!ComparePicture(picture.title, folder / picture.file, references / picture.file))
            ++differing;
    }
    // With only some of the pages drawn, the references of the others would wrongly count as
    // ownerless. The directory check matters because the iterator throws when the folder does not
    // exist.
    if (allPages && std::filesystem::is_directory(references)) {
        for (const auto& item : std::filesystem::directory_iterator(references)) {
            if (item.path().extension() == L".png" && !expected.contains(item.path().filename())) {
                std::fprintf(stderr, "gallery: the reference %s belongs to no page or dialog\n",
                             FileName(item.path()).c_str());
                ++differing;
            }
        }
    }
    // The number printed is the size of the set, so a file listed twice counts once.
    if (differing == 0)
        std::printf("gallery: all %zu pictures match their references\n", expected.size());
    return differing;
}

} // namespace gallery
