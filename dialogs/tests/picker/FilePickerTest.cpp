/*
 * Tests UI_FilePicker both with a recording substitute for the dialog run and against the
 * platform's dialogs. FilePickerTest installs a runner that copies each dialog's settings into
 * mSeen and leaves the dialog cancelled; Feed passes steps of the browse button to the picker, and
 * the tests compare mSeen, the value and the message log. RealFilePickerTest installs no runner,
 * so a click opens a system dialog that a window script answers. The runner is static state of
 * UI_FilePicker, so the fixture's destructor has to put the previous one back.
 */
#include <qelui/dialogs/picker/UI_FilePicker.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/RecordingSupplier.h>
#include <qelui/testing/WindowScript.h>

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using dialogs::FileDialogFilterInfo;
using dialogs::OS_FileDialog;
using dialogs::OS_FileOpenDialog;
using dialogs::OS_FileSaveAsDialog;
using dialogs::OS_FolderChooserDialog;
using dialogs::OS_NavigationDialog;
using Step = UI_InteractiveControlChangedMessage::ChangeMessage;

/// A folder with one empty file, removed at the end.
class ScratchFiles {
public:
    // The process id and a running count keep apart the folders of parallel processes and of
    // several objects in one process. GetTempPathW ends its result with a backslash, so the name
    // can be appended directly.
    ScratchFiles()
    {
        static int sCount = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        mFolder =
            UTF16String(temp) + L"picker." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++sCount);
        CreateDirectoryW(mFolder.c_str(), nullptr);
        mFile = mFolder + L"\\notes.txt";
        // The file only has to exist. Its handle is closed at once, because it was opened without
        // sharing and would block later opens and the deletion.
        CloseHandle(
            CreateFileW(mFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    ~ScratchFiles()
    {
        // The file goes first, as RemoveDirectoryW removes only an empty folder.
        DeleteFileW(mFile.c_str());
        RemoveDirectoryW(mFolder.c_str());
    }
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;

    UTF16String mFolder;
    UTF16String mFile;
};

// Takes the node out of its parent, if it has one. The parent may hold the last reference, so the
// node must not be used afterwards unless the caller holds one too.
void Detach(ui::UI_Node& node)
{
    if (ui::UI_Container* const parent = node.UI_GetParentContainer())
        parent->ChildRemove(ui::UI_NodePtr(&node));
}

/// What a run of a dialog asked for.
struct DialogSeen {
    enum class Kind { Open, Save, Folder } kind;
    UTF16String title;
    UTF16String startFolder;
    dialogs::NavigationFlags flags;
    std::vector<FileDialogFilterInfo> filters;
};

/// Lets ChangeNotifier be fed steps of the button directly.
class StepFedPicker : public UI_FilePicker {
public:
    using UI_FilePicker::ChangeNotifier;
    using UI_FilePicker::UI_FilePicker;
    ~StepFedPicker() override
    {
        if (destroyed)
            *destroyed = true;
    }

    // Set by a test that wants to know when the picker is destroyed; the flag must outlive the
    // picker. Null means that nobody asks.
    bool* destroyed = nullptr;
};

class FilePickerTest : public ControlTest {
protected:
    FilePickerTest()
    {
        // The runner captures this fixture, so it must not stay installed once the fixture is
        // gone.
        mPreviousRunner = UI_FilePicker::SetDialogRunner([this](OS_NavigationDialog& dialog) { Record(dialog); });
    }
    ~FilePickerTest() override { UI_FilePicker::SetDialogRunner(mPreviousRunner); }

    /// Records the dialog and leaves it cancelled, as it never ran.
    void Record(OS_NavigationDialog& dialog)
    {
        // The kind starts as Folder and the casts below change it for the file dialogs; the last
        // branch checks that what remains really is a folder chooser.
        DialogSeen seen{
            DialogSeen::Kind::Folder, dialog.GetWindowTitle(), dialog.GetDefaultDirectory(), dialog.GetFlags(), {}};
        if (dynamic_cast<OS_FileSaveAsDialog*>(&dialog))
            seen.kind = DialogSeen::Kind::Save;
        else if (dynamic_cast<OS_FileOpenDialog*>(&dialog))
            seen.kind = DialogSeen::Kind::Open;
        else
            EXPECT_NE(dynamic_cast<OS_FolderChooserDialog*>(&dialog), nullptr);
        if (auto* file = dynamic_cast<OS_FileDialog*>(&dialog)) {
            seen.filters = file->GetFilters();
            EXPECT_EQ(file->GetSelectedFilterIndex(), 0u);
        }
        mSeen.push_back(seen);
        // Comes last, because the callback may release the picker; the record is already complete
        // by then.
        if (mDuringRun)
            mDuringRun();
    }

    boost::intrusive_ptr<StepFedPicker> AddPicker(FilePickerType type, long characters = 10)
    {
        auto picker = mWindow->Add<StepFedPicker>({10, 10, 300, 24}, L"&Browse...", characters);
        picker->SetPickerType(type);
        return picker;
    }

    // Hands the step to ChangeNotifier in a message from the browse button, without needing mouse
    // input or layout. A Finish may destroy the picker before this returns, if a callback or
    // listener releases it.
    static void Feed(StepFedPicker& picker, Step step)
    {
        UI_InteractiveControlChangedMessage message(step, ui::kNoModKeys, *picker.GetBrowseButton());
        picker.ChangeNotifier(&message);
    }

    UI_FilePicker::DialogRunner mPreviousRunner;
    std::vector<DialogSeen> mSeen;
    std::function<void()> mDuringRun;
};

TEST_F(FilePickerTest, ANewPickerChoosesAFolderUnderTheFolderTitleWhateverTheTypeBecomes)
{
    mManager.EnableMnemonics();
    const auto picker = AddPicker(FilePickerType::Folder);
    EXPECT_EQ(picker->GetBrowseButton()->GetText(), L"Browse...");
    EXPECT_EQ(picker->GetPathText()->GetTextTruncation(), limner::TextTruncation::PathEllipsis);
    EXPECT_EQ(picker->ChildGet(0).get(), static_cast<ui::UI_Node*>(picker->GetBrowseButton()));
    EXPECT_EQ(picker->ChildGet(1).get(), static_cast<ui::UI_Node*>(picker->GetPathText()));

    // The type changes between the runs but the title is not set, so the three runs are expected
    // to share the folder title.
    for (const FilePickerType type : {FilePickerType::Folder, FilePickerType::OpenFile, FilePickerType::SaveFile}) {
        picker->SetPickerType(type);
        Feed(*picker, Step::Finish);
    }
    // This has the form of a localisable string, yet a title set by the caller is expected back
    // unchanged.
    picker->SetPickTitle(L"$$$/not/localised=Raw");
    Feed(*picker, Step::Finish);

    ASSERT_EQ(mSeen.size(), 4u);
    EXPECT_EQ(mSeen[0].kind, DialogSeen::Kind::Folder);
    EXPECT_EQ(mSeen[1].kind, DialogSeen::Kind::Open);
    EXPECT_EQ(mSeen[2].kind, DialogSeen::Kind::Save);
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(mSeen[run].title, L"Choose Folder") << run;
    EXPECT_EQ(mSeen[3].title, L"$$$/not/localised=Raw");
    EXPECT_EQ(mSeen[0].flags, dialogs::kNavCenterOnOwner);
    EXPECT_EQ(mSeen[1].flags, dialogs::kNavCenterOnOwner);
    EXPECT_EQ(mSeen[2].flags.GetWord(), 14u);
}

TEST_F(FilePickerTest, TheTitlesAreLocalised)
{
    qelcore::config::Localizer::Get().SetTranslations(
        {{"$$$/qelformkit/controls/UI_FilePicker/FolderDlgTitle", L"Ordner"},
         {"$$$/qelformkit/controls/UI_FilePicker/FileDlgAllFilesFilter", L"Alles"}});
    const auto picker = AddPicker(FilePickerType::OpenFile);
    Feed(*picker, Step::Finish);
    // The localizer is shared with other tests. It is reset before the first ASSERT, which would
    // leave the function on failure and keep the translations for whatever runs next.
    qelcore::config::Localizer::Get().SetTranslations({});
    ASSERT_EQ(mSeen.size(), 1u);
    EXPECT_EQ(mSeen[0].title, L"Ordner");
    ASSERT_EQ(mSeen[0].filters.size(), 1u);
    EXPECT_EQ(mSeen[0].filters[0].description, L"Alles");
}

TEST_F(FilePickerTest, FileDialogsWithoutFiltersOfferAllFilesAndThePickerKeepsThatFilter)
{
    const auto picker = AddPicker(FilePickerType::SaveFile);
    Feed(*picker, Step::Finish);
    // The first run has already stored the all-files filter in the picker; the second must find it
    // there and not add another, so each run shows one filter.
    picker->SetPickerType(FilePickerType::OpenFile);
    Feed(*picker, Step::Finish);
    ASSERT_EQ(mSeen.size(), 2u);
    for (const DialogSeen& seen : mSeen) {
        ASSERT_EQ(seen.filters.size(), 1u);
        EXPECT_EQ(seen.filters[0].description, L"All Files (*.*)");
        EXPECT_EQ(seen.filters[0].extensions, L"*");
        EXPECT_EQ(seen.filters[0].defaultExtension, L"");
    }
    EXPECT_EQ(picker->GetFilter().size(), 1u);

    picker->SetFilter({{L"Tables", L"csv", L"csv"}});
    Feed(*picker, Step::Finish);
    ASSERT_EQ(mSeen.size(), 3u);
    ASSERT_EQ(mSeen[2].filters.size(), 1u);
    EXPECT_EQ(mSeen[2].filters[0].description, L"Tables");
}

TEST_F(FilePickerTest, DialogsStartWhereTheValueIsWhenItExists)
{
    const ScratchFiles files;
    // An empty startFolder means that the dialog was given no folder. The value must exist and
    // suit the type: missing.txt gives none although its folder exists, and a Folder picker whose
    // value is a file does not fall back to the folder around it.
    const struct {
        FilePickerType type;
        UTF16String value;
        UTF16String startFolder;
    } kCases[] = {
        {FilePickerType::OpenFile, files.mFile, files.mFolder},
        {FilePickerType::SaveFile, files.mFile, files.mFolder},
        {FilePickerType::OpenFile, files.mFolder + L"\\missing.txt", L""},
        {FilePickerType::OpenFile, files.mFolder, L""}, // A folder is no file to start beside.
        {FilePickerType::Folder, files.mFolder, files.mFolder},
        {FilePickerType::Folder, files.mFile, L""},
        {FilePickerType::Folder, L"", L""},
    };
    for (const auto& test : kCases) {
        const auto picker = AddPicker(test.type);
        picker->SetValue(test.value);
        mSeen.clear();
        Feed(*picker, Step::Finish);
        ASSERT_EQ(mSeen.size(), 1u);
        EXPECT_EQ(mSeen[0].startFolder, test.startFolder) << int(test.type) << " " << test.value;
        Detach(*picker);
    }
}

TEST_F(FilePickerTest, OnlyTheButtonsFinishRunsADialogAndEachRunIsReportedEvenUnconfirmed)
{
    const auto picker = AddPicker(FilePickerType::Folder);
    picker->SetValue(L"C:\\kept");
    MessageLog log(*picker);
    // The callback writes to the same log as the messages do, so the expected text also fixes
    // their order: the dialog first, then changed, then finish.
    mDuringRun = [&] { log.Add("dialog"); };
    for (const Step step : {Step::Begin, Step::Continue, Step::Continue, Step::Cancel})
        Feed(*picker, step);
    EXPECT_EQ(log.Take(), "");
    Feed(*picker, Step::Finish);
    EXPECT_EQ(log.Take(), "dialog changed finish");
    // Record left the dialog cancelled, so the value and the shown path stay although the run was
    // reported.
    EXPECT_EQ(picker->GetValue(), L"C:\\kept");
    EXPECT_EQ(picker->GetPathText()->GetValue(), L"C:\\kept");
}

TEST_F(FilePickerTest, AClickOnTheButtonRunsTheDialogOnce)
{
    const auto picker = AddPicker(FilePickerType::OpenFile);
    tamix::extents_t extents;
    // Measuring places the button, which the click then takes as its target.
    picker->measure(extents);
    MessageLog log(*picker);
    mInput.Click(*picker->GetBrowseButton());
    EXPECT_EQ(mSeen.size(), 1u);
    EXPECT_EQ(log.Take(), "changed finish");
}

TEST_F(FilePickerTest, SetValueShowsANewPathAtOnceAndSendsNothing)
{
    const auto picker = AddPicker(FilePickerType::Folder);
    MessageLog log(*picker);
    picker->SetValueUnknown();
    picker->SetValue(L"C:\\a\\b");
    EXPECT_TRUE(picker->IsValueKnown());
    EXPECT_EQ(picker->GetValue(), L"C:\\a\\b");
    EXPECT_EQ(picker->GetPathText()->GetValue(), L"C:\\a\\b");
    // The same value leaves the text alone, even one that was changed behind the picker's back.
    picker->GetPathText()->SetValue(L"other");
    picker->SetValue(L"C:\\a\\b");
    EXPECT_EQ(picker->GetPathText()->GetValue(), L"other");
    EXPECT_EQ(log.Take(), "");
}

TEST_F(FilePickerTest, TheTipAndTheFocusGoToTheParts)
{
    const auto picker = AddPicker(FilePickerType::Folder);
    picker->SetToolTip(L"Where the export goes");
    for (const ui::UI_Node* part :
         {static_cast<ui::UI_Node*>(picker->GetBrowseButton()), static_cast<ui::UI_Node*>(picker->GetPathText())}) {
        EXPECT_EQ(part->UI_GetToolTip(), L"Where the export goes");
        EXPECT_EQ(part->UI_GetToolTipWidth(), 400);
    }
    for (const bool wants : {false, true}) {
        picker->SetWantsFocus(wants);
        EXPECT_EQ(picker->GetBrowseButton()->GetWantsKeyboardFocus(), wants);
    }
}

// The path is as wide as the given number of characters, and 0 or less counts as no width. With a
// button 70.5 wide and characters 8 wide, 10 characters would give 70.5 + 80 + 5 = 155.5, rounded
// up to 156; for 0 and -3 it would be 75.5 and so 76.
TEST_F(FilePickerTest, MeasuringPlacesTheButtonAndAPathOfSoManyCapitalOs)
{
    const float size = UI_ControlView::DefaultTextSize();
    const float lineHeight = FixedWidthFont::LineHeight(size);
    for (const long characters : {10L, 0L, -3L}) {
        const auto picker = AddPicker(FilePickerType::Folder, characters);
        const PointF button =
            UI_TextButton::UI_GetRecommendedSize(mCanvas.GetSupplier(), picker->GetBrowseButton()->GetText(), size);
        const float pathWidth = characters > 0 ? characters * FixedWidthFont::CharWidth(size) : 0;
        const float height = std::max(button.y, lineHeight);
        tamix::extents_t extents;
        picker->measure(extents);
        EXPECT_EQ(extents.horizontal().length, static_cast<int>(std::ceil(button.x + pathWidth + 5))) << characters;
        EXPECT_EQ(extents.vertical().length, static_cast<int>(std::ceil(height))) << characters;
        EXPECT_EQ(picker->GetBrowseButton()->UI_GetLocalRectF(/*inParent=*/true), (RectF{0, 0, button.x, height}));
        EXPECT_EQ(picker->GetPathText()->UI_GetLocalRectF(/*inParent=*/true),
                  (RectF{button.x + 5, 0, pathWidth, height}));
        Detach(*picker);
    }
}

TEST_F(FilePickerTest, APickerPlacedByItsFrameShowsItsPartsAsMeasuringPlacesThem)
{
    // Frames are taken relative to the picker, so pickers at different places in the window can be
    // compared.
    const auto frames = [](const UI_FilePicker& picker) {
        return std::pair(picker.GetBrowseButton()->UI_GetLocalRectF(/*inParent=*/true),
                         picker.GetPathText()->UI_GetLocalRectF(/*inParent=*/true));
    };
    const auto measured = AddPicker(FilePickerType::Folder);
    tamix::extents_t extents;
    measured->measure(extents);
    // Guards the comparisons below: a path without width would also match one that was never laid
    // out.
    ASSERT_GT(frames(*measured).second.width, 0);

    // Given its frame before it is in the window, and after.
    const auto framedFirst = mWindow->Add<UI_FilePicker>({10, 40, 300, 24}, L"&Browse...", 10L);
    EXPECT_EQ(frames(*framedFirst), frames(*measured));
    const auto addedFirst = MakeRef<UI_FilePicker>(L"&Browse...", 10L);
    mWindow->ChildPushBack(addedFirst);
    addedFirst->UI_SetLocalRectF({10, 70, 300, 24});
    EXPECT_EQ(frames(*addedFirst), frames(*measured));
    // Given its frame out of any window, then put on a page that is already in the window, as on a tab.
    const auto page = mWindow->Add<ui::UI_SubView>({0, 100, 400, 40});
    const auto onPage = MakeRef<UI_FilePicker>(L"&Browse...", 10L);
    onPage->UI_SetLocalRectF({10, 10, 300, 24});
    page->ChildPushBack(onPage);
    EXPECT_EQ(frames(*onPage), frames(*measured));

    // Out of any window, as a page that is built before it is shown, a new frame leaves the parts where measuring put
    // them: without fonts they would shrink to nothing.
    const auto placed = frames(*measured);
    Detach(*measured);
    // The frame is 20 wider than the one given at first, so this is a change of size and not just
    // a move.
    measured->UI_SetLocalRectF({10, 100, 320, 24});
    EXPECT_EQ(frames(*measured), placed);
}

// Outside a window there is no supplier to measure the path's text with, so the 20 characters add
// no width and the extent is the button plus the gap of 5.
TEST_F(FilePickerTest, WithoutASupplierThePathCountsNothing)
{
    const auto picker = MakeRef<UI_FilePicker>(L"Browse...", 20);
    tamix::extents_t extents;
    picker->measure(extents);
    const PointF button =
        UI_TextButton::UI_GetRecommendedSize(nullptr, L"Browse...", UI_ControlView::DefaultTextSize());
    EXPECT_EQ(extents.horizontal().length, static_cast<int>(std::ceil(button.x + 5)));
    EXPECT_EQ(picker->GetPathText()->UI_GetLocalRectF().width, 0);
}

// The picker is released at one of three points of a Finish: 0 during the dialog, 1 from the
// changed message, 2 from the interactive one. Each time the window's reference, the last one that
// the test leaves in place, is dropped while ChangeNotifier is still at work.
TEST_F(FilePickerTest, ListenersMayReleaseThePickerDuringTheDialogOrFromItsMessages)
{
    for (const int where : {0, 1, 2}) {
        bool destroyed = false;
        auto picker = AddPicker(FilePickerType::Folder);
        picker->destroyed = &destroyed;
        // A plain pointer, as a counted one in the callback would keep the picker alive and defeat
        // the test.
        StepFedPicker* const raw = picker.get();
        auto release = [raw] { Detach(*raw); };
        if (where == 0)
            mDuringRun = release;
        else if (where == 1)
            picker->NotifyWhenChanged(MakeListener<UI_ControlMessage>([&](auto*) { release(); }));
        else
            picker->NotifyWhenChangedInteractively(MakeListener<UI_ControlMessage>([&](auto*) { release(); }));
        // The message in Feed refers to the button, so this reference keeps the button alive when
        // the picker goes.
        const UI_TextButtonPtr button = picker->GetBrowseButton();
        picker.reset(); // Only the window holds it now.
        Feed(*raw, Step::Finish);
        // The callback holds a pointer to the picker that is now gone, so it must not be left for
        // the next round.
        mDuringRun = nullptr;
        EXPECT_TRUE(destroyed) << where;
    }
}

// After the picker is destroyed, the button is put into the window by itself. The click must still
// be accepted but run no dialog: a button that still called its old owner would reach a destroyed
// object.
TEST_F(FilePickerTest, AButtonThatOutlivesItsPickerCallsNothing)
{
    auto picker = AddPicker(FilePickerType::Folder);
    const UI_TextButtonPtr button = picker->GetBrowseButton();
    Detach(*picker);
    picker.reset();
    Detach(*button);
    button->UI_SetLocalRectF({10, 10, 80, 22});
    mWindow->ChildPushBack(button);
    EXPECT_TRUE(mInput.Click(*button));
    EXPECT_TRUE(mSeen.empty());
}

/// The platform's own dialogs, answered from a watch thread.
class RealFilePickerTest : public ControlTest {
protected:
    /// Clicks the picker's button while the script works the dialog.
    int ClickAndAnswer(UI_FilePicker& picker, std::vector<WindowStep> steps)
    {
        // Both objects must exist before the click, which does not return until the modal dialog
        // has closed. The result is the number of steps carried out, so 1 for a script of one step
        // shows that the dialog appeared and was answered.
        const ModalWatchdog watchdog;
        const WindowScript script(mWindow->GetPlatformWindow(), std::move(steps));
        mInput.Click(*picker.GetBrowseButton());
        return script.StepsDone();
    }

    boost::intrusive_ptr<UI_FilePicker> AddPicker(FilePickerType type)
    {
        auto picker = mWindow->Add<UI_FilePicker>({10, 10, 300, 24}, L"Browse...", 10);
        picker->SetPickerType(type);
        tamix::extents_t extents;
        picker->measure(extents);
        return picker;
    }

    ScratchFiles mFiles;
};

TEST_F(RealFilePickerTest, AChosenFileBecomesTheValueAndIsShown)
{
    const auto picker = AddPicker(FilePickerType::OpenFile);
    MessageLog log(*picker);
    const UTF16String file = mFiles.mFile;
    EXPECT_EQ(ClickAndAnswer(
                  *picker, {{WindowKind::SystemDialog, [file](HWND dialog) { TypeAndAccept(dialog, file.c_str()); }}}),
              1);
    EXPECT_EQ(picker->GetValue(), mFiles.mFile);
    EXPECT_EQ(picker->GetPathText()->GetValue(), mFiles.mFile);
    EXPECT_TRUE(picker->IsValueKnown());
    EXPECT_EQ(log.Take(), "changed finish");
    // A modal dialog disables its owner while it is open; the window has to be usable again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(mWindow->GetPlatformWindow()));
}

// The Folder case starts from the path of a file, so cancelling is seen to keep even a value that
// does not suit the type.
TEST_F(RealFilePickerTest, CancellingKeepsTheValueAndStillReports)
{
    for (const FilePickerType type : {FilePickerType::SaveFile, FilePickerType::Folder}) {
        const auto picker = AddPicker(type);
        picker->SetValue(mFiles.mFile);
        MessageLog log(*picker);
        EXPECT_EQ(ClickAndAnswer(*picker, {{WindowKind::SystemDialog, Cancel}}), 1) << int(type);
        EXPECT_EQ(picker->GetValue(), mFiles.mFile);
        EXPECT_EQ(log.Take(), "changed finish");
        Detach(*picker);
    }
}

} // namespace
} // namespace qelui::controls
