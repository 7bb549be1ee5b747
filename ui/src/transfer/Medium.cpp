/*
 * Converts between plain bytes and the storage media of OLE, and between bytes and the text and
 * file lists they carry. MakeMedium builds a global block, stream or metafile from bytes, and
 * ReadMedium copies the bytes back out without releasing the medium. The encoders and decoders
 * work on bytes alone, so they do not depend on the medium used.
 */
#include "transfer/Medium.h"

#include <qelui/platform/win32/Handles.h>

#include <shlobj.h>

#include <algorithm>
#include <cstring>

namespace qelui::datatransfer {

using utility::ScGlobalLock;
using utility::UniqueGlobal;

namespace {

UniqueGlobal NewGlobalBlock(UINT flags, ByteSpan bytes)
{
    // The system may round the size up, and zeroing keeps the extra bytes defined. Empty input
    // skips the lock below, since a movable block of size zero cannot be locked.
    UniqueGlobal block(GlobalAlloc(flags | GMEM_ZEROINIT, bytes.size()));
    if (block && !bytes.empty()) {
        const ScGlobalLock lock(block.get());
        if (!lock)
            return nullptr;
        std::memcpy(lock.Get(), bytes.data(), bytes.size());
    }
    return block;
}

IStream* NewStream(ByteSpan bytes)
{
    // A stream over global memory needs a movable block.
    UniqueGlobal block = NewGlobalBlock(GMEM_MOVEABLE, bytes);
    IStream* stream = nullptr;
    if (!block || FAILED(CreateStreamOnHGlobal(block.get(), /*fDeleteOnRelease=*/TRUE, &stream)))
        return nullptr;
    // From here the stream frees the block. Before this point a failure leaves it to the smart
    // pointer, so it is freed once either way.
    block.release();
    return stream;
}

HENHMETAFILE NewMetafile(ByteSpan bytes)
{
    return bytes.empty() ? nullptr : SetEnhMetaFileBits(SaturatingCast<UINT>(bytes.size()), bytes.data());
}

std::optional<ByteVector> ReadGlobalBlock(HGLOBAL block)
{
    const ScGlobalLock lock(block);
    if (!lock)
        return std::nullopt;
    const auto bytes = lock.GetSpan<unsigned char>();
    return ByteVector(bytes.begin(), bytes.end());
}

std::optional<ByteVector> ReadStream(IStream* stream)
{
    constexpr ULONG kChunkSize = 4096;

    if (!stream)
        return std::nullopt;
    // A stream that cannot seek is read from where it stands.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ByteVector bytes;
    for (;;) {
        unsigned char chunk[kChunkSize];
        ULONG count = 0;
        // The count comes from a foreign stream, and one above the chunk size would make the
        // insert read past the buffer. A short read is not the end, only a count of zero is: 5000
        // bytes may arrive as 4096, 904 and 0.
        if (FAILED(stream->Read(chunk, kChunkSize, &count)) || count > kChunkSize)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

std::optional<ByteVector> ReadMetafile(HENHMETAFILE metafile)
{
    // The first call only asks for the size, the second copies the bits.
    const UINT size = metafile ? GetEnhMetaFileBits(metafile, 0, nullptr) : 0;
    ByteVector bytes(size);
    if (size == 0 || GetEnhMetaFileBits(metafile, size, bytes.data()) == 0)
        return std::nullopt;
    return bytes;
}

void AppendBytes(ByteVector& bytes, const void* data, std::size_t size)
{
    const auto* first = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

void AppendText(ByteVector& bytes, const UTF16String& text)
{
    // The extra unit is the terminator: "ab" gives 6 bytes, and an empty text gives 2.
    AppendBytes(bytes, text.c_str(), (text.size() + 1) * sizeof(UTF16Char));
}

/// All whole units, zeros included; the bytes need not be aligned.
UTF16String ToUnits(ByteSpan bytes)
{
    // An odd last byte is dropped, so 7 bytes give 3 units.
    UTF16String units(bytes.size() / sizeof(UTF16Char), L'\0');
    std::copy_n(bytes.begin(), units.size() * sizeof(UTF16Char), reinterpret_cast<unsigned char*>(units.data()));
    return units;
}

UTF16String FromSystemCodePage(ByteSpan bytes)
{
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // The explicit length carries the conversion past the zeros between paths. The buffer has one
    // unit per byte, and the resize cuts it to the number really written.
    const int size = SaturatingCast<int>(bytes.size());
    UTF16String units(size, L'\0');
    units.resize(MultiByteToWideChar(CP_ACP, 0, text, size, units.data(), size));
    return units;
}

} // namespace

bool MakeMedium(DWORD kind, ByteSpan bytes, STGMEDIUM& medium)
{
    medium = {};
    // Only the branch for the requested kind assigns its handle. The type is set after success, so
    // a failed medium stays TYMED_NULL and there is nothing in it to release.
    const bool made = (kind == TYMED_HGLOBAL && (medium.hGlobal = NewGlobalBlock(GMEM_FIXED, bytes).release())) ||
                      (kind == TYMED_ISTREAM && (medium.pstm = NewStream(bytes))) ||
                      (kind == TYMED_ENHMF && (medium.hEnhMetaFile = NewMetafile(bytes)));
    if (made)
        medium.tymed = kind;
    return made;
}

std::optional<ByteVector> ReadMedium(const STGMEDIUM& medium)
{
    switch (medium.tymed) {
    case TYMED_HGLOBAL:
        return ReadGlobalBlock(medium.hGlobal);
    case TYMED_ISTREAM:
        return ReadStream(medium.pstm);
    case TYMED_ENHMF:
        return ReadMetafile(medium.hEnhMetaFile);
    default:
        return std::nullopt;
    }
}

ByteVector EncodeText(const UTF16String& text)
{
    ByteVector bytes;
    AppendText(bytes, text);
    return bytes;
}

UTF16String DecodeText(ByteSpan bytes)
{
    UTF16String text = ToUnits(bytes);
    // Without a zero, find gives npos, the largest value, and the minimum keeps the whole text.
    text.resize(std::min(text.find(L'\0'), text.size()));
    return text;
}

ByteVector EncodeFileDrop(const FileList& files, const DirList& dirs)
{
    const DROPFILES header{.pFiles = sizeof(DROPFILES), .pt = {}, .fNC = FALSE, .fWide = TRUE};
    ByteVector bytes;
    AppendBytes(bytes, &header, sizeof(header));
    for (const auto& file : files)
        AppendText(bytes, file.FullPath());
    for (const auto& dir : dirs)
        AppendText(bytes, dir.FullPath());
    // An empty text adds the second zero that ends the list. For the one path "C:\a" that makes 20
    // bytes of header, 10 of path and 2 of end mark, 32 in all.
    AppendText(bytes, {});
    return bytes;
}

std::optional<std::vector<UTF16String>> DecodeFileDrop(ByteSpan bytes)
{
    DROPFILES header;
    if (bytes.size() < sizeof(header))
        return std::nullopt;
    // Copied out, since the bytes need not be aligned for the structure.
    std::memcpy(&header, bytes.data(), sizeof(header));
    // The offset comes from the sender, so it must point behind the header and inside the bytes
    // before it is used.
    if (header.pFiles < sizeof(header) || header.pFiles >= bytes.size())
        return std::nullopt;

    const ByteSpan listBytes = bytes.subspan(header.pFiles);
    const UTF16String list = header.fWide ? ToUnits(listBytes) : FromSystemCodePage(listBytes);
    std::vector<UTF16String> paths;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(L'\0', start);
        if (end == UTF16String::npos)
            return std::nullopt;
        // An empty path is the end mark. In "a\0b\0\0" the starts are 0, 2 and 4, and the zero at
        // 4 ends the list; without it the search runs out and the whole list is refused.
        if (end == start)
            return paths;
        paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace qelui::datatransfer
