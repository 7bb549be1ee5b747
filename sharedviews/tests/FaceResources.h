/*
 * Supplies resources from memory: FaceResources answers lookups from a map, and MakePNG builds the
 * bytes of a picture to put there. Tests fill the map directly or through AddText before they hand
 * the object to the code that reads it.
 */
#pragma once

#include <qelui/drawing/resources/OS_ResourceManager.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace qelui::sharedui {

/// A host's resources that lie in a table under "name.type": pictures made here and archives written inline.
struct FaceResources : utility::OS_ResourceManager {
    FaceResources() : OS_ResourceManager(GetModuleHandleW(nullptr)) {}

    bool HasBinary(const UTF16String& name, const UTF16String& type) const override
    {
        return files.contains(name + L'.' + type);
    }
    void GetBinary(const UTF16String& name, const UTF16String& type, Bytes* bytes) const override
    {
        const auto found = files.find(name + L'.' + type);
        // Thrown before the output is written, so the caller's bytes stay as they were.
        if (found == files.end())
            ThrowError(ErrorLevel::Normal, "Unable to access resource");
        *bytes = found->second;
    }

    // Files the text under the type "xml", so "Content" is stored as "Content.xml". A second text
    // of the same name replaces the first.
    void AddText(const UTF16String& name, const std::string& text)
    {
        files[name + L".xml"] = Bytes(text.begin(), text.end());
    }

    std::map<UTF16String, Bytes> files;
};

/// A PNG of one colour, with its alpha, stored without compression.
inline utility::ResourceManager::Bytes MakePNG(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    using Bytes = utility::ResourceManager::Bytes;
    const auto crc = [](const std::uint8_t* data, std::size_t size) {
        std::uint32_t value = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < size; ++i) {
            value ^= data[i];
            // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the
            // polynomial is applied only when that bit is set.
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
        }
        return ~value;
    };
    // Highest byte first, as PNG wants its numbers: 120 becomes 0, 0, 0, 120.
    const auto put32 = [](Bytes& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(value >> shift));
    };
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the data alone, while the checksum covers the type as well.
    const auto chunk = [&](const char* type, const Bytes& data) {
        put32(png, std::uint32_t(data.size()));
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        put32(png, crc(body.data(), body.size()));
    };
    Bytes header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA
    chunk("IHDR", header);

    // Each row is one filter byte and 4 bytes a pixel: 120 by 80 gives 80 * 481 = 38480 bytes.
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x)
            raw.insert(raw.end(), rgba.begin(), rgba.end());
    }
    Bytes zlib{0x78, 0x01};
    // The running Adler-32 sums over the unpacked bytes, which close the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    constexpr std::size_t kBlock = 65535;
    // A stored block's length has 16 bits, so longer data is split, and only the last block gets
    // the flag 1. The length goes low byte first, then its complement: 38480 is 0x9650, written 50
    // 96 AF 69.
    for (std::size_t start = 0; start < raw.size(); start += kBlock) {
        const std::size_t size = std::min(kBlock, raw.size() - start);
        zlib.push_back(start + size == raw.size() ? 1 : 0);
        zlib.push_back(std::uint8_t(size));
        zlib.push_back(std::uint8_t(size >> 8));
        zlib.push_back(std::uint8_t(~size));
        zlib.push_back(std::uint8_t(~size >> 8));
        zlib.insert(zlib.end(), raw.begin() + long(start), raw.begin() + long(start + size));
    }
    put32(zlib, (b << 16) | a);
    chunk("IDAT", zlib);
    chunk("IEND", {});
    return png;
}

} // namespace qelui::sharedui
