#include "transfer/ServedData.h"

#include <qelui/testing/MessagePump.h>

#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <qelui/core/files/File.h>

#include <shlobj.h>

namespace qelui::datatransfer::transfer_tests {
namespace {

using qelcore::filesupport::Dir;
using qelcore::filesupport::File;

constexpr wchar_t kBytesType[] = L"QELUI-Tests/Bytes";
constexpr wchar_t kLaterType[] = L"QELUI-Tests/Later";

class Transfer : public UITest {
protected:
    Transfer()
    {
        RegisterCustomDataType(kBytesType);
        RegisterCustomDataType(kLaterType);
    }

    /// A folder of the temporary folder that holds one file.
    static UTF16String MakeTemporaryFolder()
    {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        const UTF16String folder = UTF16String(base) + L"qelui-transfer-tests";
        CreateDirectoryW(folder.c_str(), nullptr);
        const UTF16String file = folder + L"\\note.txt";
        CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        return folder;
    }

    /// What the clipboard holds in a format, as another program reads it.
    static std::vector<unsigned char> ReadClipboardNatively(UINT format)
    {
        std::vector<unsigned char> bytes;
        if (!OpenClipboard(nullptr))
            return bytes;
        if (HANDLE block = GetClipboardData(format)) {
            const auto* content = static_cast<const unsigned char*>(GlobalLock(block));
            bytes.assign(content, content + GlobalSize(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return bytes;
    }
};

TEST_F(Transfer, TextAndFilesGoThroughTheClipboardAndOutliveTheirSender)
{
    const UTF16String folder = MakeTemporaryFolder();
    const UTF16String file = folder + L"\\note.txt";
    const UTF16String missing = folder + L"\\gone.txt";
    {
        OS_SendData send;
        ASSERT_TRUE(send.PutText(L"Grüße & more"));
        ASSERT_TRUE(send.PutFiles({File(file), File(missing)}, {Dir(folder)}));
        ASSERT_TRUE(send.PutAsBytes(kBytesType, "\x01\x00\x02", 3));
        ASSERT_TRUE(send.PutOnClipboard());
        EXPECT_EQ(send.GetDataObject(), nullptr);
        EXPECT_FALSE(send.PutText(L"too late"));
    }

    // Another program sees plain clipboard formats.
    const auto native = ReadClipboardNatively(CF_UNICODETEXT);
    EXPECT_EQ(UTF16String(reinterpret_cast<const wchar_t*>(native.data())), L"Grüße & more");

    const auto received = NewClipboardReceiveData();
    UTF16String text;
    EXPECT_TRUE(received->GetAsText(text));
    EXPECT_EQ(text, L"Grüße & more");
    FileList files;
    DirList dirs;
    ASSERT_TRUE(received->GetAsFiles(files, dirs));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].FullPath(), file);
    EXPECT_EQ(files[1].FullPath(), missing);
    ASSERT_EQ(dirs.size(), 1u);
    EXPECT_EQ(dirs[0].FullPath(), folder);

    ByteVector bytes(100, 0xAA);
    EXPECT_TRUE(received->GetAsBytes(kBytesType, bytes));
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_THAT(std::vector(bytes.begin(), bytes.begin() + 4), ElementsAre(1, 0, 2, 0xAA));

    std::vector<UTF16String> types{L"stale"};
    received->GetAvailablePlatformDataTypes(types);
    EXPECT_THAT(types, ::testing::IsSupersetOf(
                           {UTF16String(kUnicodeTextType), UTF16String(kFilesType), UTF16String(kBytesType)}));
    EXPECT_TRUE(received->DataAvailable(kFilesType));
    EXPECT_FALSE(received->DataAvailable(kLaterType));
    EXPECT_FALSE(received->DataAvailable(L"QELUI-Tests/Never registered"));
}

constexpr wchar_t kOtherProgramsText[] = L"Written by another program";

/// Run by the next test in a process of its own: checks what the first one copied, then copies something back.
TEST(ClipboardOfAnotherProgram, DISABLED_PastesAndCopies)
{
    OleInitialize(nullptr);
    const ScExit uninitialize([] { OleUninitialize(); });
    const auto received = NewClipboardReceiveData();
    UTF16String text;
    ASSERT_TRUE(received->GetAsText(text));
    EXPECT_EQ(text, L"Grüße & more");
    FileList files;
    DirList dirs;
    ASSERT_TRUE(received->GetAsFiles(files, dirs));
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(dirs.size(), 1u);

    const auto send = NewClipboardSendData();
    send->PutText(kOtherProgramsText);
    EXPECT_TRUE(send->PutOnClipboard());
}

TEST_F(Transfer, AnotherProgramPastesWhatThisOneCopiedAndTheOtherWayRound)
{
    const UTF16String folder = MakeTemporaryFolder();
    {
        OS_SendData send;
        send.PutText(L"Grüße & more");
        send.PutFiles({File(folder + L"\\note.txt"), File(folder + L"\\gone.txt")}, {Dir(folder)});
        ASSERT_TRUE(send.PutOnClipboard());
    }

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    UTF16String commandLine =
        L"\"" + UTF16String(program) +
        L"\" --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=ClipboardOfAnotherProgram.*";
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program, commandLine.data(), nullptr, nullptr, /*bInheritHandles=*/FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    const ScExit closeProcess([&] { CloseHandle(process.hProcess); });
    // The clipboard sends this process messages meanwhile.
    ASSERT_TRUE(PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }));
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);

    UTF16String text;
    EXPECT_TRUE(NewClipboardReceiveData()->GetAsText(text));
    EXPECT_EQ(text, kOtherProgramsText);
}

TEST_F(Transfer, ABuiltInTypeNeedsNoRegistration)
{
    OS_SendData send;
    EXPECT_TRUE(send.PutAsString(kUnicodeTextType, L"by name"));
    EXPECT_FALSE(send.PutAsString(L"QELUI-Tests/Never registered", L"lost"));
    OS_ReceiveData received(send.GetDataObject(), /*ownsReference=*/false);
    EXPECT_TRUE(received.DataAvailable(kUnicodeTextType));
    UTF16String text;
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, L"by name");
}

TEST_F(Transfer, APromiseIsKeptWhenAskedForAndABrokenOneRendersNothing)
{
    OS_SendData send;
    int calls = 0;
    ASSERT_TRUE(send.PutAsPromise(kLaterType, boost::make_shared<OS_SendDataBase::PromiseFunction::element_type>(
                                                  [&](const UTF16String& type, ByteVector& bytes) {
                                                      ++calls;
                                                      EXPECT_EQ(type, kLaterType);
                                                      bytes = {'o', 'k'};
                                                      return true;
                                                  })));
    EXPECT_EQ(calls, 0);
    OS_ReceiveData received(send.GetDataObject(), /*ownsReference=*/false);
    ByteVector bytes;
    EXPECT_TRUE(received.GetAsBytes(kLaterType, bytes));
    EXPECT_THAT(bytes, ElementsAre('o', 'k'));
    EXPECT_EQ(calls, 1);

    using Provider = OS_SendDataBase::PromiseFunction::element_type;
    for (const auto& provider : {OS_SendDataBase::PromiseFunction(), boost::make_shared<Provider>(),
                                 boost::make_shared<Provider>([](const UTF16String&, ByteVector&) -> bool {
                                     throw std::runtime_error("no data today");
                                 })}) {
        ErrorLog errors;
        ASSERT_TRUE(send.PutAsPromise(kLaterType, provider));
        FORMATETC request{static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kLaterType)), nullptr, DVASPECT_CONTENT, -1,
                          TYMED_HGLOBAL};
        STGMEDIUM medium{};
        EXPECT_EQ(send.GetDataObject()->GetData(&request, &medium), DV_E_FORMATETC);
        errors.Take();
    }
}

/// The formats that a data object lists, in its order.
std::vector<CLIPFORMAT> ListFormats(IDataObject& data)
{
    std::vector<CLIPFORMAT> formats;
    Microsoft::WRL::ComPtr<IEnumFORMATETC> enumerator;
    if (FAILED(data.EnumFormatEtc(DATADIR_GET, &enumerator)))
        return formats;
    for (FORMATETC format; enumerator->Next(1, &format, nullptr) == S_OK;)
        formats.push_back(format.cfFormat);
    return formats;
}

SIZE_T StoredSize(IDataObject& data, CLIPFORMAT format)
{
    FORMATETC request{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&request, &medium)))
        return 0;
    const SIZE_T size = GlobalSize(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return size;
}

TEST_F(Transfer, TheDataObjectKeepsOneEntryAFormatInItsExactLayout)
{
    OS_SendData send;
    IDataObject& data = *send.GetDataObject();
    send.PutText(L"first");
    send.PutText(L"ab");
    EXPECT_EQ(StoredSize(data, CF_UNICODETEXT), 6u);
    send.PutFiles({}, {});
    EXPECT_EQ(StoredSize(data, CF_HDROP), sizeof(DROPFILES) + 2);
    send.PutFiles({File(L"C:\\a")}, {});
    EXPECT_EQ(StoredSize(data, CF_HDROP), sizeof(DROPFILES) + 10 + 2);

    // A promise of a stored format lists it twice, and the stored entry is served.
    using Provider = OS_SendDataBase::PromiseFunction::element_type;
    ASSERT_TRUE(
        send.PutAsPromise(kUnicodeTextType, boost::make_shared<Provider>([](const UTF16String&, ByteVector& bytes) {
                              bytes = {'x', 0, 0, 0};
                              return true;
                          })));
    EXPECT_THAT(ListFormats(data), ElementsAre(CF_UNICODETEXT, CF_HDROP, CF_UNICODETEXT));
    OS_ReceiveData received(&data, /*ownsReference=*/false);
    UTF16String text;
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, L"ab");

    FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    EXPECT_EQ(data.SetData(&format, &medium, /*fRelease=*/FALSE), E_NOTIMPL);
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, L"ab");
}

TEST_F(Transfer, TheDataObjectLivesByItsReferences)
{
    Microsoft::WRL::ComPtr<IDataObject> kept;
    {
        OS_SendData send;
        send.PutText(L"still here");
        kept = send.GetDataObject();
    }
    OS_ReceiveData received(kept.Get(), /*ownsReference=*/false);
    UTF16String text;
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, L"still here");
}

TEST_F(Transfer, SetDataCopiesWhatItCanServeAndRefusesTheRest)
{
    OS_SendData send;
    IDataObject* data = send.GetDataObject();
    FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};

    // A stream's bytes become the entry.
    const std::wstring streamed = L"streamed";
    STGMEDIUM medium{.tymed = TYMED_ISTREAM, .pstm = nullptr, .pUnkForRelease = nullptr};
    medium.pstm = SHCreateMemStream(reinterpret_cast<const BYTE*>(streamed.c_str()),
                                    static_cast<UINT>((streamed.size() + 1) * sizeof(wchar_t)));
    ASSERT_EQ(data->SetData(&format, &medium, /*fRelease=*/TRUE), S_OK);
    OS_ReceiveData received(data, /*ownsReference=*/false);
    UTF16String text;
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, streamed);

    // A bitmap is no medium that it keeps, and stays the caller's.
    FORMATETC bitmapFormat{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM bitmap{.tymed = TYMED_GDI, .hBitmap = CreateBitmap(1, 1, 1, 1, nullptr), .pUnkForRelease = nullptr};
    EXPECT_EQ(data->SetData(&bitmapFormat, &bitmap, TRUE), DV_E_TYMED);
    EXPECT_EQ(GetObjectType(bitmap.hBitmap), static_cast<DWORD>(OBJ_BITMAP));
    ReleaseStgMedium(&bitmap);

    EXPECT_EQ(data->SetData(nullptr, &medium, TRUE), E_INVALIDARG);
    EXPECT_EQ(data->GetData(&format, nullptr), E_INVALIDARG);
    EXPECT_TRUE(received.GetAsText(text));
    EXPECT_EQ(text, streamed);
}

TEST_F(Transfer, AMetafileTypeTakesOnlyMetafileBytes)
{
    constexpr wchar_t kPictureType[] = L"QELUI-Tests/Picture";
    RegisterCustomOSDataType(kPictureType, CF_ENHMETAFILE);
    OS_SendData send;
    EXPECT_FALSE(send.PutAsString(kPictureType, L"no picture"));
    EXPECT_FALSE(send.PutAsBytes(kPictureType, "nonsense", 8));

    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Rectangle(recorder, 0, 0, 10, 10);
    const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ByteVector bits(GetEnhMetaFileBits(metafile, 0, nullptr));
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    DeleteEnhMetaFile(metafile);

    ASSERT_TRUE(send.PutAsBytes(kPictureType, bits.data(), static_cast<unsigned long>(bits.size())));
    OS_ReceiveData received(send.GetDataObject(), /*ownsReference=*/false);
    ByteVector back(bits.size() + 50, 0);
    EXPECT_TRUE(received.GetAsBytes(kPictureType, back));
    EXPECT_EQ(back, bits);
}

TEST_F(Transfer, AFileDropFromOutsideIsCheckedBeforeItIsRead)
{
    struct ServedFiles {
        const char* name;
        std::vector<unsigned char> bytes;
        bool read;
        std::size_t added;
    };
    const DWORD header = sizeof(DROPFILES);
    const auto cutShort = [](std::vector<unsigned char> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const ServedFiles cases[] = {
        {"well formed", FileDropBytes(header, {L"C:\\a.txt\0C:\\b.txt\0\0\0", 20}), true, 2},
        {"empty list", FileDropBytes(header, {L"\0", 1}), true, 0},
        {"short header", std::vector<unsigned char>(header - 2, 0), false, 0},
        {"list beyond the block", cutShort(FileDropBytes(header + 100, {L"C:\\a\0\0", 6}), header + 20), false, 0},
        {"list inside the header", FileDropBytes(4, {L"C:\\a.txt\0\0", 10}), false, 0},
        {"unterminated list", FileDropBytes(header, {L"C:\\a.txt\0C:\\b", 13}), false, 0},
        {"odd byte at the end", cutShort(FileDropBytes(header, {L"C:\\a.txt\0", 9}), header + 17), false, 0},
    };
    for (const auto& [name, bytes, read, added] : cases) {
        SCOPED_TRACE(name);
        const auto served = MakeComObject<ServedData>(CLIPFORMAT{CF_HDROP}, bytes);
        FileList files{File(L"C:\\kept")};
        DirList dirs;
        {
            OS_ReceiveData received(served.Get(), /*ownsReference=*/false);
            EXPECT_EQ(received.GetAsFiles(files, dirs), read);
        }
        EXPECT_EQ(files.size(), 1 + added);
        EXPECT_EQ(files[0].FullPath(), L"C:\\kept");
        EXPECT_TRUE(dirs.empty());
        EXPECT_EQ(served->mediaReleased, served->mediaServed);
        EXPECT_GT(served->mediaServed, 0);
    }
}

TEST_F(Transfer, TextFromOutsideEndsAtItsFirstZeroOrItsBlock)
{
    struct ServedText {
        const char* name;
        std::vector<unsigned char> bytes;
        UTF16String text;
    };
    const ServedText cases[] = {
        {"terminated, in a larger block", BytesOf(L"abc\0xyz\0", 16), L"abc"},
        {"unterminated", BytesOf(L"abcd", 8), L"abcd"},
        {"an odd byte", BytesOf("a\0b", 3), L"a"},
        // A block of no bytes is discarded, and cannot be read.
        {"empty block", {}, L"earlier"},
    };
    for (const auto& [name, bytes, expected] : cases) {
        SCOPED_TRACE(name);
        const auto served = MakeComObject<ServedData>(CLIPFORMAT{CF_UNICODETEXT}, bytes);
        OS_ReceiveData received(served.Get(), /*ownsReference=*/false);
        UTF16String text = L"earlier";
        EXPECT_EQ(received.GetAsText(text), !bytes.empty());
        EXPECT_EQ(text, expected);
        EXPECT_EQ(served->mediaReleased, served->mediaServed);
    }
}

TEST_F(Transfer, AWrongMediumOrAFailingObjectGivesFalseAndLeavesTheOutputs)
{
    for (const bool failsEverything : {false, true}) {
        SCOPED_TRACE(failsEverything ? "failing object" : "wrong medium");
        const auto served = MakeComObject<ServedData>(CLIPFORMAT{CF_UNICODETEXT}, BytesOf(L"text", 10));
        served->servesBitmap = !failsEverything;
        served->failsEverything = failsEverything;
        OS_ReceiveData received(served.Get(), /*ownsReference=*/false);
        UTF16String text = L"earlier";
        ByteVector bytes{7};
        FileList files;
        DirList dirs;
        EXPECT_FALSE(received.GetAsText(text));
        EXPECT_FALSE(received.GetAsString(kUnicodeTextType, text));
        EXPECT_FALSE(received.GetAsBytes(kUnicodeTextType, bytes));
        EXPECT_FALSE(received.GetAsFiles(files, dirs));
        EXPECT_EQ(text, L"earlier");
        EXPECT_THAT(bytes, ElementsAre(7));
        EXPECT_TRUE(files.empty() && dirs.empty());
        EXPECT_EQ(received.DataAvailable(kUnicodeTextType), !failsEverything);
        std::vector<UTF16String> types{L"stale"};
        received.GetAvailablePlatformDataTypes(types);
        EXPECT_EQ(types.empty(), failsEverything);
        EXPECT_EQ(served->mediaReleased, served->mediaServed);
    }
}

TEST_F(Transfer, NoDataObjectOffersNothing)
{
    OS_ReceiveData received(nullptr, /*ownsReference=*/false);
    UTF16String text;
    EXPECT_FALSE(received.GetAsText(text));
    EXPECT_FALSE(received.DataAvailable(kUnicodeTextType));
}

} // namespace
} // namespace qelui::datatransfer::transfer_tests
