/*
 * Exercises the file dialogs at three depths. The lowest tests hand plain records, fake windows or
 * a scripted dialog to the helper functions and to the save sink, and compare paths, extensions
 * and type indices. Above them, whole modal runs go through RunModal over a DialogScript, which
 * supplies the dialog's answers beforehand and records what the run set on it. The last group
 * opens the platform's own dialogs and works them with window steps that must act in the listed
 * order. Files are real where existence or the read-only attribute matters, and live in a
 * ScratchFolder.
 */
#include "ScriptedFileDialog.h"

#include <qelui/dialogs/navigation/OpenFileNameBuffers.h>
#include <qelui/dialogs/navigation/WinCommonFileDialogWrapper.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowScript.h>

#include <dlgs.h>
#include <gmock/gmock.h>

namespace qelui::dialogs {
namespace {

using namespace qelui::testing;
using namespace qelui::dialogs::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

/// A folder of its own under the temporary folder, with a dot in its name, emptied and removed at the end.
class ScratchFolder {
public:
    // Makes the folder at once, so PathOf and Add can be used as soon as the object exists.
    ScratchFolder()
    {
        // Counts the folders of this process. Together with the process id it keeps apart folders
        // that exist at the same time, in one run or in parallel ones.
        static int sCount = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its answer with a backslash, so the name follows directly. The second
        // folder of process 4120 is "dialogs v1.4120.2". The dots in it would show up code that
        // takes a folder's dot for the start of a file extension.
        mPath = UTF16String(temp) + L"dialogs v1." + std::to_wstring(GetCurrentProcessId()) + L"." +
                std::to_wstring(++sCount);
        CreateDirectoryW(mPath.c_str(), nullptr);
    }
    ~ScratchFolder()
    {
        // DeleteFileW refuses a read-only file, so the attribute is reset first. The files must go
        // before the folder, because RemoveDirectoryW removes an empty folder and nothing else. A
        // file that a test makes without Add is not in this list and would keep the folder on
        // disk.
        for (const UTF16String& file : mFiles) {
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        }
        RemoveDirectoryW(mPath.c_str());
    }
    // Two copies would own one folder, and the first to be destroyed would delete it under the
    // other.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const UTF16String& Path() const { return mPath; }
    UTF16String PathOf(const UTF16String& name) const { return mPath + L'\\' + name; }

    /// An empty file; the path of one that the test will make.
    UTF16String Add(const UTF16String& name, bool readOnly = false)
    {
        const UTF16String path = PathOf(name);
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL, nullptr);
        // The file was opened without sharing, so the handle has to be closed before a dialog or a
        // sink can open the same file.
        CloseHandle(file);
        mFiles.push_back(path);
        return path;
    }

private:
    UTF16String mPath;
    std::vector<UTF16String> mFiles;
};

// Places in this list count from 0, while the platform's type index counts from 1 and uses 0 for
// no type. Tables is therefore index 1 here and type 2 in a record or a script.
const FileDialogFilters kTextAndTables{{L"Text (*.txt)", L"txt", L"txt"}, {L"Tables (*.csv)", L"csv", L"csv"}};

// Reduces the files to their full paths in the same order, so that the matchers can compare them
// with plain strings.
std::vector<UTF16String> Paths(const std::vector<qelcore::filesupport::File>& files)
{
    std::vector<UTF16String> paths;
    for (const auto& file : files)
        paths.push_back(file.FullPath());
    return paths;
}

// The classic dialogs' records, as plain values

/// A record whose name buffer holds the given strings, each ended by a null, and one more null.
struct FilledRecord {
    // Lays the strings out as the classic dialog does. {"C:\work", "a.txt"} becomes 7 characters,
    // a null, 5 characters, a null and the closing null, 15 in all.
    FilledRecord(std::initializer_list<const wchar_t*> strings, WORD fileExtension, DWORD filterIndex = 1)
    {
        for (const wchar_t* text : strings) {
            buffer.insert(buffer.end(), text, text + wcslen(text));
            buffer.push_back(L'\0');
        }
        buffer.push_back(L'\0');
        // Taken after the last push_back, since a growing vector moves its characters. For the
        // same reason a copied FilledRecord would still point into the buffer of its source; the
        // tables here construct theirs in place.
        record.lpstrFile = buffer.data();
        record.nMaxFile = static_cast<DWORD>(buffer.size());
        record.nFileExtension = fileExtension;
        record.nFilterIndex = filterIndex;
    }
    std::vector<wchar_t> buffer;
    OPENFILENAMEW record{};
};

// One string is a full path. With several, the first is the folder and the others are names, which
// keep their order. A drive root already ends in a backslash and must not get a second one.
TEST(ClassicFileDialogTest, OpenResultsAreOnePathOrAFolderJoinedToEachName)
{
    const struct {
        const char* name;
        FilledRecord filled;
        std::vector<UTF16String> expected;
    } kCases[] = {
        {"one file", {{L"C:\\work\\a.txt"}, 11}, {L"C:\\work\\a.txt"}},
        {"three files",
         {{L"C:\\work", L"b.txt", L"a.txt", L"c.txt"}, 0},
         {L"C:\\work\\b.txt", L"C:\\work\\a.txt", L"C:\\work\\c.txt"}},
        {"a drive root", {{L"C:\\", L"a.txt", L"b.txt"}, 0}, {L"C:\\a.txt", L"C:\\b.txt"}},
        {"one file without extension", {{L"C:\\work\\notes"}, 0}, {L"C:\\work\\notes"}},
        {"nothing", {{L""}, 0}, {}},
    };
    for (const auto& test : kCases)
        EXPECT_EQ(GetOpenFileNameResults(test.filled.record), test.expected) << test.name;

    // A list that fills the buffer to its end stops there.
    FilledRecord cut({L"C:\\work", L"a.txt", L"b.txt"}, 0);
    // The strings take 8, 6 and 6 characters with their nulls, and the closing null makes 21. With
    // 18 left, the last name starts at 14 and has room for "b.tx" without a null, so the reader
    // must stop at nMaxFile and not look for a terminator.
    cut.record.nMaxFile -= 3; // Cuts into "b.txt".
    EXPECT_THAT(GetOpenFileNameResults(cut.record), ElementsAre(L"C:\\work\\a.txt", L"C:\\work\\b.tx"));
}

// The extension is compared without regard to case, so "report.TXT" stays as it is. A different
// one is kept and the type's is appended, giving "report.csv.txt". A type with an empty default
// extension adds nothing. The filter index counts from 1 and the answered index from 0.
TEST(ClassicFileDialogTest, SaveResultsEndInTheSelectedTypesExtension)
{
    const FileDialogFilters filters{{L"Text", L"txt", L"txt"}, {L"Any", L"*", L""}};
    const struct {
        const wchar_t* typed;
        // The offset of the extension in the path: in "C:\report.TXT" the dot is at 9 and the
        // extension starts at 10. The cases use 0 where the path has none.
        WORD fileExtension;
        DWORD filterIndex;
        const wchar_t* expected;
        std::uint64_t index;
    } kCases[] = {
        {L"C:\\report.TXT", 10, 1, L"C:\\report.TXT", 0},
        {L"C:\\report", 0, 1, L"C:\\report.txt", 0},
        {L"C:\\report.csv", 10, 1, L"C:\\report.csv.txt", 0},
        {L"C:\\report.csv", 10, 2, L"C:\\report.csv", 1},
        {L"C:\\report", 0, 2, L"C:\\report", 1},
        // What the platform reports for a name it could not place, and for a dialog without types.
        {L"C:\\report", 0xFFFF, 1, L"C:\\report", 7},
        {L"C:\\report", 0, 0, L"C:\\report", 7},
    };
    for (const auto& test : kCases) {
        const FilledRecord filled({test.typed}, test.fileExtension, test.filterIndex);
        // A value outside the list of two types, so that a case expecting 7 proves the index was
        // not written.
        std::uint64_t index = 7;
        EXPECT_EQ(GetSaveFileNameResult(filled.record, filters, index), test.expected) << test.typed;
        EXPECT_EQ(index, test.index) << test.typed;
    }
}

// Fills the same buffers three times. What an earlier call left there must not show through, so
// the later calls check that pointers set by the first one become null again.
TEST(ClassicFileDialogTest, ThePreparedRecordHoldsWhatFitsItsBuffers)
{
    OpenFileNameBuffers buffers;
    const FileDialogFilters filters{{L"Pictures", L"jpg;jpeg", L"jpg"}, {L"All", L"*", L""}};
    // Not a real window. The handle is just carried into the record and compared.
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    PrepareOpenFileNameBuffers(L"photo.png", L"C:\\pictures", L"Open a picture", filters, 0, owner, OFN_EXPLORER,
                               buffers);
    // A reference, so the checks after the later calls see the refilled record and not the first
    // one.
    const OPENFILENAMEW& record = buffers.record;
    EXPECT_EQ(record.lStructSize, sizeof(OPENFILENAMEW));
    EXPECT_EQ(record.hwndOwner, owner);
    EXPECT_EQ(record.Flags, DWORD(OFN_EXPLORER));
    // The selected type's default extension replaces the one of the suggested name, so "photo.png"
    // becomes "photo.jpg".
    EXPECT_STREQ(record.lpstrFile, L"photo.jpg");
    EXPECT_EQ(record.nMaxFile, OpenFileNameBuffers::kFileNameLength);
    EXPECT_EQ(record.nMaxFileTitle, OpenFileNameBuffers::kFileNameLength);
    EXPECT_STREQ(record.lpstrInitialDir, L"C:\\pictures");
    EXPECT_STREQ(record.lpstrTitle, L"Open a picture");
    EXPECT_STREQ(record.lpstrDefExt, L"jpg");
    EXPECT_EQ(record.nFilterIndex, 1u);
    // The literal's own terminator is the second null that ends the platform's filter list, and
    // std::size counts it: 9 + 13 + 4 + 4 characters and that null make 31.
    const wchar_t kFilter[] = L"Pictures\0*.jpg;*.jpeg\0All\0*.*\0";
    // Has to stop the test on a mismatch, because the comparison below reads as many characters
    // from kFilter as the buffer holds. A string comparison would end at the first null, after
    // "Pictures".
    ASSERT_EQ(buffers.filter.size(), std::size(kFilter));
    EXPECT_TRUE(std::equal(buffers.filter.begin(), buffers.filter.end(), kFilter));

    // Texts that do not fit are left out rather than cut; no types, no filter and no extension.
    const UTF16String tooLong(OpenFileNameBuffers::kInitialDirectoryLength, L'd');
    const FileDialogFilters longExtension{{L"Long", L"x", L"abcdefghijkl"}};
    PrepareOpenFileNameBuffers(L"", tooLong, UTF16String(OpenFileNameBuffers::kTitleLength, L't'), longExtension, 0,
                               nullptr, 0, buffers);
    EXPECT_EQ(record.lpstrInitialDir, nullptr);
    EXPECT_EQ(record.lpstrTitle, nullptr);
    // There is a type, but its extension is too long, so the record points to an empty text. With
    // no types at all, as in the next call, the pointer is null.
    EXPECT_STREQ(record.lpstrDefExt, L"");
    PrepareOpenFileNameBuffers(L"a", L"", L"", {}, 0, nullptr, 0, buffers);
    EXPECT_EQ(record.lpstrFilter, nullptr);
    EXPECT_EQ(record.lpstrDefExt, nullptr);
    EXPECT_EQ(record.lpstrInitialDir, nullptr);
}

/// A window that answers CDM_GETSPEC as a classic dialog would and records the texts that it is given.
struct ClassicDialogStandIn {
    // Replaces the window procedure of a plain static control, so that messages sent to the window
    // reach this object.
    ClassicDialogStandIn()
    {
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Must precede the change of procedure, since Procedure dereferences this pointer as soon
        // as a message arrives.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        previous =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    // Destroying the window still sends messages through Procedure. That works here because the
    // members outlive the destructor's body.
    ~ClassicDialogStandIn() { DestroyWindow(window); }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ClassicDialogStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == CDM_GETSPEC) {
            // Like the platform: the size that the name needs, its null included, and as much as fits.
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            // wParam is the buffer's size in characters, and one of them is kept for the null. The
            // returned size counts the whole name, so the caller can tell that a name was cut: it
            // is then larger than the buffer.
            const std::size_t copied = std::min<std::size_t>(self->typed.size(), wParam - 1);
            std::copy_n(self->typed.begin(), copied, buffer);
            buffer[copied] = L'\0';
            return static_cast<LRESULT>(self->typed.size() + 1);
        }
        if (message == CDM_SETCONTROLTEXT) {
            // wParam names the control and lParam points to the text, which is copied because the
            // sender may reuse its buffer after the message.
            self->given.emplace_back(static_cast<int>(wParam), reinterpret_cast<const wchar_t*>(lParam));
            return 0;
        }
        return CallWindowProcW(self->previous, window, message, wParam, lParam);
    }

    HWND window;
    WNDPROC previous;
    UTF16String typed;
    std::vector<std::pair<int, UTF16String>> given;
};

// The handler has two effects that are checked apart: it gives the name field a new name, and it
// writes the type's extension into the buffer that the hook data points to. An empty or too long
// name stops the first but not the second.
TEST(ClassicFileDialogTest, ChangingTheSaveTypeRenamesTheTypedName)
{
    ClassicDialogStandIn dialog;
    // Starts with "txt", the extension of the type at index 0. The remaining elements are zero, so
    // the text is terminated.
    std::array<wchar_t, OpenFileNameBuffers::kDefaultExtensionLength> extension{L't', L'x', L't'};
    const FileDialogHookData data{
        {{L"Text", L"txt", L"txt"}, {L"Tables", L"csv", L"csv"}, {L"Any", L"*", L""}}, 0, extension.data()};
    OPENFILENAMEW record{};
    // The platform's field for a caller's own data, through which the handler finds the types and
    // the extension buffer. Both are locals that outlive the calls.
    record.lCustData = reinterpret_cast<LPARAM>(&data);
    const auto change = [&](DWORD filterIndex, const UTF16String& typed) {
        record.nFilterIndex = filterIndex;
        dialog.typed = typed;
        // Cleared before each change, so that an empty list afterwards means this change sent no
        // text.
        dialog.given.clear();
        OnSaveFileTypeChange(dialog.window, record);
    };

    change(2, L"data.txt");
    EXPECT_THAT(dialog.given, ElementsAre(Pair(edt1, L"data.csv")));
    EXPECT_STREQ(extension.data(), L"csv");
    // A type without default extension takes the old extension off, dot included, and empties the
    // buffer.
    change(3, L"data.csv");
    EXPECT_THAT(dialog.given, ElementsAre(Pair(edt1, L"data")));
    EXPECT_STREQ(extension.data(), L"");
    change(1, L"");
    EXPECT_THAT(dialog.given, IsEmpty());
    EXPECT_STREQ(extension.data(), L"txt");
    // A name longer than the buffer is left as the user typed it, not cut to what fitted.
    change(2, UTF16String(600, L'n') + L".txt");
    EXPECT_THAT(dialog.given, IsEmpty());
    // No type, or one past the list, changes nothing.
    change(0, L"data.txt");
    change(4, L"data.txt");
    EXPECT_THAT(dialog.given, IsEmpty());
    // Still the value from the change to type 2 with the long name. That change did update the
    // extension, and the two indices outside the list, 0 and 4, did not.
    EXPECT_STREQ(extension.data(), L"csv");
}

// The common item dialog's sinks, over a scripted dialog

class FileDialogSinkTest : public WindowTest {
protected:
    // Declared before mDialog, whose initializer calls MakeDialog and hands this script to the new
    // dialog. Members are initialized in the order of their declaration.
    std::shared_ptr<DialogScript> mScript = std::make_shared<DialogScript>();
    Microsoft::WRL::ComPtr<IFileSaveDialog> mDialog{MakeDialog()};
    FileDialogFilters mFilters{{L"Pictures", L"png", L"png"}, {L"Any", L"*", L""}};
    ScratchFolder mFolder;

    IFileSaveDialog* MakeDialog()
    {
        auto* dialog = new ScriptedSaveDialog(mScript);
        return dialog;
    }

    /// The sink's answer for a chosen path, with the given flags, working the boxes that it shows with `steps`.
    HRESULT Check(WinCommonSaveDialogWrapper& sink, const UTF16String& path, std::vector<WindowStep> steps = {})
    {
        mScript->chosenPaths = {path};
        const ModalWatchdog watchdog;
        // Has to run before OnFileOk, because a message box blocks that call until one of the
        // steps has answered it. Without steps the call is expected to show no box.
        const WindowScript script(mWindow->GetPlatformWindow(), std::move(steps));
        return sink.OnFileOk(mDialog.Get());
    }

    // The sink gets the address of mFilters, so it must not outlive the fixture. The flags are
    // passed as their plain word.
    WinCommonSaveDialogWrapper MakeSink(NavigationFlags flags = {})
    {
        return {mDialog.Get(), &mFilters, mWindow.get(), mWindow->GetPlatformWindow(), flags.GetWord()};
    }
};

// Each case needs a fresh sink, since the accepted path and index stay in it between calls. The
// names do not exist in the folder, so no box comes up even for a type that completes the name.
TEST_F(FileDialogSinkTest, AcceptedNamesEndInTheTypesExtension)
{
    const struct {
        const wchar_t* chosen;
        UINT typeIndex;
        const wchar_t* accepted;
        std::optional<std::uint64_t> index;
    } kCases[] = {
        {L"picture", 1, L"picture.png", 0},
        {L"picture.PNG", 1, L"picture.PNG", 0},
        {L"picture.jpg", 1, L"picture.jpg.png", 0},
        {L"picture.", 1, L"picture..png", 0},
        {L"picture.jpg", 2, L"picture.jpg", 1},
        // No type: no filter and no extension, and no index to report.
        {L"picture", 0, L"picture", std::nullopt},
    };
    for (const auto& test : kCases) {
        WinCommonSaveDialogWrapper sink = MakeSink();
        mScript->typeIndex = test.typeIndex;
        EXPECT_EQ(Check(sink, mFolder.PathOf(test.chosen)), S_OK) << test.chosen;
        EXPECT_EQ(sink.GetAcceptedPath(), mFolder.PathOf(test.accepted)) << test.chosen;
        EXPECT_EQ(sink.GetAcceptedTypeIndex(), test.index) << test.chosen;
    }
}

// The sink does not keep the dialog open when there is no path to check. The run that owns the
// sink has to see from the empty accepted path that nothing was chosen.
TEST_F(FileDialogSinkTest, AResultThatCannotBeReadOrHasNoPathLetsTheDialogCloseWithNothingAccepted)
{
    WinCommonSaveDialogWrapper sink = MakeSink();
    mScript->resultFails = true;
    EXPECT_EQ(Check(sink, mFolder.PathOf(L"picture")), S_OK);
    mScript->resultFails = false;
    EXPECT_EQ(Check(sink, L""), S_OK);
    EXPECT_EQ(sink.GetAcceptedPath(), L"");
}

// Each refusal needs its box answered by the listed steps, in their order. The sinks are reused on
// purpose: a refusal must not leave its path behind as the accepted one.
TEST_F(FileDialogSinkTest, TooLongReadOnlyAndUnwantedReplacementsAreRefusedWithABox)
{
    const UTF16String existing = mFolder.Add(L"existing.png");
    const UTF16String readOnly = mFolder.Add(L"locked.png", /*readOnly=*/true);
    const WindowStep escape{WindowKind::OurBox, [](HWND box) { PostKey(box, VK_ESCAPE); }};
    // From Yes, the default, to No.
    const WindowStep answerNo{WindowKind::OurBox, [](HWND) { SendKeys({VK_RIGHT, VK_RETURN}); }};
    const WindowStep answerYes{WindowKind::OurBox, [](HWND box) { PostKey(box, VK_RETURN); }};

    WinCommonSaveDialogWrapper asking = MakeSink(kNavConfirmReplace);
    // Only a completed name is measured: one that is already long enough passes this check.
    const UTF16String longName = mFolder.PathOf(UTF16String(kMaximumSavePathLength, L'n'));
    EXPECT_EQ(Check(asking, longName, {escape}), S_FALSE);
    EXPECT_EQ(Check(asking, existing, {answerNo}), S_FALSE);
    // Two boxes in a row: agreeing to the replacement leads to the check for a read-only file,
    // which then refuses.
    EXPECT_EQ(Check(asking, readOnly, {answerYes, escape}), S_FALSE);
    EXPECT_EQ(asking.GetAcceptedPath(), L"");
    EXPECT_EQ(Check(asking, longName + L".png"), S_OK);
    EXPECT_EQ(Check(asking, existing, {answerYes}), S_OK);
    // The path accepted one call earlier, the long one, has been overwritten.
    EXPECT_EQ(asking.GetAcceptedPath(), existing);

    // Without the question an existing file is taken, but a read-only one is still refused.
    WinCommonSaveDialogWrapper silent = MakeSink();
    EXPECT_EQ(Check(silent, readOnly, {escape}), S_FALSE);
    EXPECT_EQ(Check(silent, existing), S_OK);
    EXPECT_EQ(silent.GetAcceptedPath(), existing);
    EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
}

// typedName is what the scripted dialog reports as its current name, and fileName is what the sink
// sets on it. Clearing fileName before a call shows whether the sink set anything.
TEST_F(FileDialogSinkTest, APickedNameTakesTheSelectedTypesExtensionUnlessItIsKept)
{
    mScript->typedName = L"photo.jpg";
    mScript->typeIndex = 1;
    WinCommonSaveDialogWrapper sink = MakeSink();
    EXPECT_EQ(sink.OnSelectionChange(mDialog.Get()), S_OK);
    EXPECT_EQ(mScript->fileName, L"photo.png");

    mScript->fileName.clear();
    // Without a type the name is set with the extension that it came with, so it is "photo.jpg"
    // and not empty.
    mScript->typeIndex = 0;
    EXPECT_EQ(sink.OnSelectionChange(mDialog.Get()), S_OK);
    EXPECT_EQ(mScript->fileName, L"photo.jpg");

    mScript->fileName.clear();
    mScript->typeIndex = 1;
    WinCommonSaveDialogWrapper keeping = MakeSink(kNavKeepFileExtension);
    EXPECT_EQ(keeping.OnSelectionChange(mDialog.Get()), S_OK);
    EXPECT_EQ(mScript->fileName, L"");

    void* events = nullptr;
    EXPECT_EQ(sink.QueryInterface(IID_IFileDialogControlEvents, &events), S_OK);
    EXPECT_EQ(sink.QueryInterface(IID_IShellItem, &events), E_NOINTERFACE);
    // The successful query before left a pointer here, so this shows that a failed query clears
    // it, as COM requires.
    EXPECT_EQ(events, nullptr);
}

// The list is all or nothing: "C:\b" and "C:\a" are dropped too when the item between them has no
// path. A null array gives an empty list as well.
TEST(FileDialogItemsTest, OneItemWithoutPathEmptiesTheList)
{
    const auto paths = [](std::vector<UTF16String> items) {
        Microsoft::WRL::ComPtr<IShellItemArray> array;
        // Attach takes over the reference that the new object starts with; assigning the pointer
        // would add a second one.
        array.Attach(new PathItems(std::move(items)));
        return GetShellItemArrayPaths(array.Get());
    };
    EXPECT_THAT(paths({L"C:\\b", L"C:\\a"}), ElementsAre(L"C:\\b", L"C:\\a"));
    EXPECT_THAT(paths({L"C:\\b", L"", L"C:\\a"}), IsEmpty());
    EXPECT_THAT(GetShellItemArrayPaths(nullptr), IsEmpty());
}

// Whole runs over scripted dialogs

class ScriptedFileDialogTest : public WindowTest {
protected:
    std::shared_ptr<DialogScript> mScript = std::make_shared<DialogScript>();
    ScratchFolder mFolder;
};

// Runs one dialog object three times, so that each run also shows what it takes over from the one
// before: filters and index as set in between, but no files from an earlier result.
TEST_F(ScriptedFileDialogTest, TheOpenRunSetsTheDialogUpAndReturnsTheFilesInTheirOrder)
{
    const auto registered = ScriptOpenDialog(mScript);
    mScript->chosenPaths = {L"C:\\b.txt", L"C:\\a.txt"};
    // Type 2 of the platform is index 1 of the list. The dialog is set up with index 0, hence type
    // 1 below, and the user's change to type 2 comes back as index 1.
    mScript->typeIndex = 2;
    OS_FileOpenDialog dialog(mWindow.get(), kTextAndTables, 0, kNavAllowMultipleSelection | kNavDontAddToRecent);
    dialog.SetWindowTitle(L"Open");
    dialog.SetDefaultFileName(L"notes.md");
    dialog.RunModal();
    EXPECT_EQ(mScript->title, L"Open");
    EXPECT_EQ(mScript->fileName, L"notes.txt");
    EXPECT_THAT(mScript->types, ElementsAre(Pair(L"Text (*.txt)", L"*.txt"), Pair(L"Tables (*.csv)", L"*.csv")));
    EXPECT_EQ(mScript->selectedType, 1u);
    // Compares the two bits alone, so that other options the run sets do not matter here.
    EXPECT_EQ(mScript->options & (FOS_ALLOWMULTISELECT | FOS_DONTADDTORECENT),
              FILEOPENDIALOGOPTIONS(FOS_ALLOWMULTISELECT | FOS_DONTADDTORECENT));
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_THAT(Paths(dialog.GetFiles()), ElementsAre(L"C:\\b.txt", L"C:\\a.txt"));
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 1u);

    // No types: none set, and the type index 0 that the dialog then answers leaves the selected index alone.
    mScript->types.clear();
    mScript->typeIndex = 0;
    mScript->chosenPaths = {L"C:\\b.txt", L""};
    dialog.SetFileFilters({});
    dialog.SetSelectedFilterIndex(3);
    dialog.RunModal();
    EXPECT_THAT(mScript->types, IsEmpty());
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 3u);
    // An item without path: the user accepted, but no file came of it.
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_EQ(dialog.GetFile(), qelcore::filesupport::File());

    // What the platform's Show returns when the user cancels.
    mScript->showResult = HRESULT_FROM_WIN32(ERROR_CANCELLED);
    dialog.RunModal();
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseCancel);
    EXPECT_THAT(dialog.GetFiles(), IsEmpty());
    EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
    EXPECT_EQ(GetActiveWindow(), mWindow->GetPlatformWindow());
}

// The name goes through two types. "report" is offered as "report.txt" for the initial type, then
// the script chooses type 2 and the sink completes the chosen path to "report.csv".
TEST_F(ScriptedFileDialogTest, TheSaveRunAnswersOnlyANameThatItsSinkAccepted)
{
    const auto registered = ScriptSaveDialog(mScript);
    mScript->chosenPaths = {mFolder.PathOf(L"report")};
    mScript->typeIndex = 2;
    OS_FileSaveAsDialog dialog(mWindow.get(), kTextAndTables, 0, L"report", kNavConfirmReplace);
    dialog.RunModal();
    // The sink asks about replacing, after it has completed the name. The platform's own prompt
    // would be a second question, so it is off even though kNavConfirmReplace is given.
    EXPECT_EQ(mScript->options & FOS_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(mScript->options & FOS_PATHMUSTEXIST, FILEOPENDIALOGOPTIONS(FOS_PATHMUSTEXIST));
    EXPECT_EQ(mScript->fileName, L"report.txt");
    EXPECT_THAT(mScript->fileOkAnswers, ElementsAre(S_OK));
    EXPECT_EQ(mScript->advised, 0); // Unadvised after the run.
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_THAT(Paths(dialog.GetFiles()), ElementsAre(mFolder.PathOf(L"report.csv")));
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 1u);

    // A result that cannot be read closes the dialog with no name, not with an empty one.
    mScript->resultFails = true;
    dialog.SetSelectedFilterIndex(0);
    dialog.RunModal();
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseCancel);
    EXPECT_THAT(dialog.GetFiles(), IsEmpty());
    // The script still answers type 2, but without an accepted name the index set before the run
    // is kept.
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 0u);
}

// A null script makes the common item dialog unavailable, for opening and for saving, and the run
// must fall back to the classic one.
TEST_F(ScriptedFileDialogTest, WithoutTheCommonItemDialogTheClassicOneRuns)
{
    const auto noOpen = ScriptOpenDialog(nullptr);
    const auto noSave = ScriptSaveDialog(nullptr);
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        // Declared outside the inner block because the step writes to it through a reference, so
        // it has to outlive the script.
        bool classic = false;
        const ModalWatchdog watchdog;
        {
            const WindowScript script(mWindow->GetPlatformWindow(), {{WindowKind::SystemDialog, [&](HWND dialog) {
                                                                          // The name field of the classic dialog.
                                                                          classic =
                                                                              GetDlgItem(dialog, cmb13) != nullptr;
                                                                          Cancel(dialog);
                                                                      }}});
            std::unique_ptr<OS_FileDialog> dialog;
            if (save)
                dialog =
                    std::make_unique<OS_FileSaveAsDialog>(mWindow.get(), kTextAndTables, 0, L"a", NavigationFlags());
            else
                dialog = std::make_unique<OS_FileOpenDialog>(mWindow.get(), kTextAndTables, 0, NavigationFlags());
            dialog->RunModal();
            EXPECT_EQ(dialog->GetResponse(), OS_NavigationDialog::kResponseCancel);
            // One step means one dialog: after the cancel no other dialog was shown.
            EXPECT_EQ(script.StepsDone(), 1);
        }
        EXPECT_TRUE(classic);
        EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
    }
}

// The platform's own dialogs, worked from a watch thread

class RealFileDialogTest : public WindowTest {
protected:
    /// Runs the dialog while the script works its windows; answers how many steps acted.
    int Run(OS_NavigationDialog& dialog, std::vector<WindowStep> steps)
    {
        const ModalWatchdog watchdog;
        const WindowScript script(mWindow->GetPlatformWindow(), std::move(steps));
        dialog.RunModal();
        return script.StepsDone();
    }

    // A native modal run disables the owner while it is open. Afterwards the owner must be enabled
    // and also active, or the focus would have gone to another window.
    void ExpectOwnerGivenBack()
    {
        EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
        EXPECT_EQ(GetActiveWindow(), mWindow->GetPlatformWindow());
    }

    ScratchFolder mFolder;
    // Yes is the default button, so the arrow moves to No before Return presses it. The step for
    // Yes needs Return alone.
    const WindowStep mAnswerNo{WindowKind::OurBox, [](HWND) { SendKeys({VK_RIGHT, VK_RETURN}); }};
    const WindowStep mAnswerYes{WindowKind::OurBox, [](HWND) { SendKeys({VK_RETURN}); }};
    const WindowStep mEscape{WindowKind::OurBox, [](HWND) { SendKeys({VK_ESCAPE}); }};
};

TEST_F(RealFileDialogTest, TheOpenDialogReturnsTheTypedFile)
{
    const UTF16String chosen = mFolder.Add(L"a.txt");
    OS_FileOpenDialog dialog(mWindow.get(), kTextAndTables, 0, NavigationFlags());
    // The step types a bare name, which the dialog looks up in this folder.
    dialog.SetDefaultDirectory(mFolder.Path());
    EXPECT_EQ(Run(dialog, {{WindowKind::SystemDialog, [](HWND dialog) { TypeAndAccept(dialog, L"a.txt"); }}}), 1);
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_THAT(Paths(dialog.GetFiles()), ElementsAre(chosen));
    ExpectOwnerGivenBack();
}

// Type index 1 completes the typed "report" to "report.csv", which exists, so the question comes
// up. After No, the same dialog is still open and its name field holds what was typed, without the
// extension. Accepting again leads to the same question, and Yes ends the run.
TEST_F(RealFileDialogTest, SavingOverAnExistingFileAsksAndNoKeepsTheDialogOpen)
{
    const UTF16String existing = mFolder.Add(L"report.csv");
    OS_FileSaveAsDialog dialog(mWindow.get(), kTextAndTables, 1, L"", kNavConfirmReplace);
    dialog.SetDefaultDirectory(mFolder.Path());
    UTF16String keptName;
    EXPECT_EQ(Run(dialog, {{WindowKind::SystemDialog, [](HWND dialog) { TypeAndAccept(dialog, L"report"); }},
                           mAnswerNo,
                           {WindowKind::SystemDialog,
                            [&](HWND dialog) {
                                keptName = GetNameFieldText(dialog);
                                Accept(dialog);
                            }},
                           mAnswerYes}),
              4);
    EXPECT_EQ(keptName, L"report");
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_THAT(Paths(dialog.GetFiles()), ElementsAre(existing));
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 1u);
    ExpectOwnerGivenBack();
}

// No confirmation flag is given, so the one box that appears is the refusal of "locked.txt".
// Closing it leads back to the dialog, which the last step cancels.
TEST_F(RealFileDialogTest, AReadOnlyFileIsRefusedAndCancellingThenAnswersNothing)
{
    mFolder.Add(L"locked.txt", /*readOnly=*/true);
    OS_FileSaveAsDialog dialog(mWindow.get(), kTextAndTables, 0, L"", NavigationFlags());
    dialog.SetDefaultDirectory(mFolder.Path());
    EXPECT_EQ(Run(dialog, {{WindowKind::SystemDialog, [](HWND dialog) { TypeAndAccept(dialog, L"locked"); }},
                           mEscape,
                           {WindowKind::SystemDialog, Cancel}}),
              3);
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseCancel);
    EXPECT_EQ(dialog.GetFile(), qelcore::filesupport::File());
    ExpectOwnerGivenBack();
}

TEST_F(RealFileDialogTest, TheClassicOpenDialogJoinsTheFolderToEachChosenName)
{
    const auto noOpen = ScriptOpenDialog(nullptr);
    const std::vector<UTF16String> chosen{mFolder.Add(L"b.txt"), mFolder.Add(L"a.txt"), mFolder.Add(L"c.txt")};
    OS_FileOpenDialog dialog(mWindow.get(), kTextAndTables, 0, kNavAllowMultipleSelection | kNavCenterOnOwner);
    dialog.SetDefaultDirectory(mFolder.Path());
    // Several names in one field have to be quoted, each on its own. The result is compared
    // without regard to order, so the test does not depend on how the platform lists them.
    EXPECT_EQ(Run(dialog, {{WindowKind::SystemDialog,
                            [](HWND dialog) { TypeAndAccept(dialog, L"\"b.txt\" \"a.txt\" \"c.txt\""); }}}),
              1);
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_THAT(Paths(dialog.GetFiles()), ::testing::UnorderedElementsAreArray(chosen));
    ExpectOwnerGivenBack();
}

// The second system dialog step works the dialog that is shown again after No. Its cancel ends the
// run, and the refused name must not appear among the files.
TEST_F(RealFileDialogTest, RefusingToReplaceReopensTheClassicSaveDialog)
{
    const auto noSave = ScriptSaveDialog(nullptr);
    mFolder.Add(L"data.txt");
    OS_FileSaveAsDialog dialog(mWindow.get(), kTextAndTables, 0, L"data", kNavConfirmReplace);
    dialog.SetDefaultDirectory(mFolder.Path());
    EXPECT_EQ(Run(dialog, {{WindowKind::SystemDialog, [](HWND dialog) { TypeAndAccept(dialog, L"data.txt"); }},
                           mAnswerNo,
                           {WindowKind::SystemDialog, Cancel}}),
              3);
    EXPECT_EQ(dialog.GetResponse(), OS_NavigationDialog::kResponseCancel);
    EXPECT_THAT(dialog.GetFiles(), IsEmpty());
    ExpectOwnerGivenBack();
}

TEST_F(RealFileDialogTest, TheFolderChooserReturnsTheTypedFolder)
{
    OS_FolderChooserDialog chooser(mWindow.get(), NavigationFlags());
    // A copy that lives until the end of the test, because the step passes its characters on while
    // the dialog runs.
    const UTF16String path = mFolder.Path();
    EXPECT_EQ(Run(chooser, {{WindowKind::SystemDialog, [&](HWND dialog) { TypeAndAccept(dialog, path.c_str()); }}}), 1);
    EXPECT_EQ(chooser.GetResponse(), OS_NavigationDialog::kResponseOK);
    EXPECT_EQ(chooser.GetDirectory(), qelcore::filesupport::Dir(mFolder.Path()));
    ExpectOwnerGivenBack();
}

} // namespace
} // namespace qelui::dialogs
