// Shows, with nothing but Windows' own calls, that GDI+ under Wine keeps memory for every damaged PNG that it fails to
// decode. It makes a small PNG, damages three random bytes of a copy of it again and again, decodes each copy from a
// memory stream, and prints the process's committed private memory as it goes; the intact picture, decoded as often,
// is the control.
//
//   scripts/build wine_damaged_png_memory
//   scripts/wine build/checked/bin/wine_damaged_png_memory.exe [ROUNDS]
//
// Under Wine 8 the memory grows by about 1 KB for each failed decode (from 5 to 24 MB over 20,000), and stays flat
// while the intact picture is decoded as often.

#include <windows.h>

#include <gdiplus.h>
#include <objidl.h>
#include <shlwapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSide = 120; ///< Small enough for one stored block of deflate.
constexpr int kDefaultRounds = 20000;
constexpr int kReports = 5;
constexpr int kDamagedBytes = 3;

std::uint32_t Crc32(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void AppendBigEndian(Bytes& bytes, std::uint32_t number)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(number >> shift));
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    AppendBigEndian(png, Crc32(typed.data(), typed.size()));
}

/// An RGBA picture of stripes, stored without compression.
Bytes MakePng()
{
    Bytes pixels;
    for (int y = 0; y < kSide; ++y) {
        pixels.push_back(0); // no filter
        for (int x = 0; x < kSide; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<unsigned char>(x * 2), static_cast<unsigned char>(y * 2), 128, 255});
    }
    std::uint32_t a = 1, b = 0;
    for (const unsigned char byte : pixels) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const auto length = static_cast<std::uint16_t>(pixels.size());
    Bytes zlib{0x78,
               0x01,
               0x01,
               static_cast<unsigned char>(length),
               static_cast<unsigned char>(length >> 8),
               static_cast<unsigned char>(~length),
               static_cast<unsigned char>(~length >> 8)};
    zlib.insert(zlib.end(), pixels.begin(), pixels.end());
    AppendBigEndian(zlib, b << 16 | a);

    Bytes header;
    AppendBigEndian(header, kSide);
    AppendBigEndian(header, kSide);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

/// The committed private memory of the process, in MB.
std::size_t PrivateMegabytes()
{
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t at = 0; VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == sizeof region;
         at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    }
    return total / (1024 * 1024);
}

/// Whether GDI+ decodes the bytes whole. Every object is released.
bool Decodes(const Bytes& bytes)
{
    IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
    if (!stream)
        return false;
    Gdiplus::GpBitmap* bitmap = nullptr;
    bool decoded = Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok;
    if (decoded) {
        decoded = Gdiplus::DllExports::GdipImageForceValidation(bitmap) == Gdiplus::Ok;
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
    }
    stream->Release();
    return decoded;
}

void Run(const char* name, const Bytes& png, int rounds, bool damage)
{
    std::mt19937 random(1);
    int failures = 0;
    std::printf("%s: %zu MB at the start\n", name, PrivateMegabytes());
    for (int round = 1; round <= rounds; ++round) {
        Bytes copy = png;
        for (int i = 0; damage && i < kDamagedBytes; ++i)
            copy[random() % copy.size()] ^= static_cast<unsigned char>(1 + random() % 255);
        failures += !Decodes(copy);
        if (round % (rounds / kReports) == 0)
            std::printf("%s: %zu MB after %d decodes, %d of them failed\n", name, PrivateMegabytes(), round, failures);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds =
        argc > 1 ? std::max(kReports, static_cast<int>(std::strtol(argv[1], nullptr, 10))) : kDefaultRounds;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 1;
    const Bytes png = MakePng();
    if (!Decodes(png)) {
        std::printf("The intact picture does not decode.\n");
        return 1;
    }
    Run("intact", png, rounds, /*damage=*/false);
    Run("damaged", png, rounds, /*damage=*/true);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
