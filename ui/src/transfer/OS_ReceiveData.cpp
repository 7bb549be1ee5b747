/*
 * Reads incoming data from a dragged object or from the clipboard. Type names become format
 * numbers through the registered table, Read fetches one medium, copies its bytes and releases it,
 * and the getters decode those bytes. The clipboard object is fetched on first use and then kept,
 * so later questions go to the same object.
 */
#include <qelui/ui/transfer/OS_ReceiveData.h>

#include "transfer/ComObject.h"
#include "transfer/Formats.h"
#include "transfer/Medium.h"

#include <algorithm>

namespace qelui::datatransfer {

namespace {

constexpr DWORD kEveryMedium = 0xFFFFFFFF;

/// Ends the walk of an enumerator that never does. There are no more formats than this.
constexpr int kMaxListedFormats = 0x10000;

/// Calls `visit(CLIPFORMAT)` for each format that the object lists until it answers true, and answers whether it did.
template <class Visit>
bool AnyListedFormat(IDataObject& data, Visit&& visit)
{
    ComPtr<IEnumFORMATETC> formats;
    if (FAILED(data.EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
        return false;
    for (int i = 0; i < kMaxListedFormats; ++i) {
        FORMATETC format{};
        // Asking for one descriptor at a time is what allows the null count. Any answer other than
        // S_OK ends the walk.
        if (formats->Next(1, &format, nullptr) != S_OK)
            break;
        // The receiver owns the target-device block, and only the format number is needed here.
        CoTaskMemFree(format.ptd);
        if (visit(format.cfFormat))
            return true;
    }
    return false;
}

/// Fetches the bytes of a format and answers what `use(ByteVector&)` makes of them.
template <class Use>
bool Read(IDataObject* data, FORMATETC request, Use&& use)
{
    if (!data || request.cfFormat == kNoFormat)
        return false;
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&request, &medium)))
        return false;
    // The medium is released on every way out from here, also when its type is not the one
    // requested.
    const ScExit release([&] { ReleaseStgMedium(&medium); });
    return medium.tymed == request.tymed && UnlessOutOfMemory(false, [&] {
               std::optional<ByteVector> bytes = ReadMedium(medium);
               return bytes && use(*bytes);
           });
}

bool ReadString(IDataObject* data, CLIPFORMAT format, UTF16String& text)
{
    // Text is asked for in a global block whatever the format, so the medium does not follow the
    // format as it does elsewhere.
    return Read(data, DescribeFormat(format, TYMED_HGLOBAL), [&](const ByteVector& bytes) {
        text = DecodeText(bytes);
        return true;
    });
}

} // namespace

ScopedPtr<OS_ReceiveDataBase> NewClipboardReceiveData()
{
    return std::make_unique<OS_ReceiveData>();
}

OS_ReceiveData::OS_ReceiveData() : mReadsClipboard(true) {}

OS_ReceiveData::OS_ReceiveData(IDataObject* dataObject, bool ownsReference) : mDataObject(dataObject)
{
    // The member took a reference of its own, so the one handed over is given back and the count
    // comes out even.
    if (dataObject && ownsReference)
        dataObject->Release();
}

OS_ReceiveData::~OS_ReceiveData() = default;

IDataObject* OS_ReceiveData::AcquireDataObject()
{
    // A failed fetch leaves the member null, and the next call tries again.
    if (mReadsClipboard && !mDataObject)
        OleGetClipboard(&mDataObject);
    return mDataObject.Get();
}

bool OS_ReceiveData::DataAvailable(const UTF16String& type)
{
    IDataObject* data = AcquireDataObject();
    FORMATETC request = DescribeFormat(FindFormat(type), kEveryMedium);
    if (!data || request.cfFormat == kNoFormat)
        return false;
    // S_FALSE also counts as success but means no, so only S_OK is a yes. A failure leads to the
    // search through the listed formats.
    if (const HRESULT answer = data->QueryGetData(&request); SUCCEEDED(answer))
        return answer == S_OK;
    // Some objects refuse a question about several media at once.
    return AnyListedFormat(*data, [&](CLIPFORMAT format) { return format == request.cfFormat; });
}

void OS_ReceiveData::GetAvailablePlatformDataTypes(std::vector<UTF16String>& types)
{
    types.clear();
    if (IDataObject* data = AcquireDataObject()) {
        AnyListedFormat(*data, [&](CLIPFORMAT format) {
            if (const UTF16String* name = FindTypeName(format))
                types.push_back(*name);
            // Answering false keeps the walk going to the end of the list. Formats without a
            // registered name are left out.
            return false;
        });
    }
}

bool OS_ReceiveData::GetAsBytes(const UTF16String& type, ByteVector& bytes)
{
    const CLIPFORMAT format = FindFormat(type);
    // DataAvailable comes first because it also fetches the clipboard object that mDataObject then
    // holds.
    return DataAvailable(type) && Read(mDataObject.Get(), DescribeFormat(format), [&](ByteVector& received) {
               // A larger buffer from the caller keeps its size: 3 bytes received into 8 overwrite
               // the first 3 and leave the other 5 as they were. Metafile bits always replace the
               // buffer.
               if (format == CF_ENHMETAFILE || received.size() >= bytes.size())
                   bytes = std::move(received);
               else
                   std::ranges::copy(received, bytes.begin());
               return true;
           });
}

bool OS_ReceiveData::GetAsString(const UTF16String& type, UTF16String& text)
{
    // An unregistered type gives kNoFormat, which Read refuses before it asks the object.
    return ReadString(AcquireDataObject(), FindFormat(type), text);
}

bool OS_ReceiveData::GetAsText(UTF16String& text)
{
    return ReadString(AcquireDataObject(), CF_UNICODETEXT, text);
}

bool OS_ReceiveData::GetAsFiles(FileList& files, DirList& dirs)
{
    using namespace qelcore::filesupport;

    return Read(AcquireDataObject(), DescribeFormat(CF_HDROP), [&](const ByteVector& bytes) {
        const auto paths = DecodeFileDrop(bytes);
        // A malformed list fails here, before either result has been touched. Otherwise paths are
        // added to what the lists already hold.
        if (!paths)
            return false;
        for (const UTF16String& path : *paths) {
            // Only a directory that exists goes to the directories; every other path, a missing
            // one included, is treated as a file.
            if (Dir dir(path); dir.Exists())
                dirs.push_back(std::move(dir));
            else
                files.push_back(ResolveIfAliasFileOnly(File(path)));
        }
        return true;
    });
}

} // namespace qelui::datatransfer
