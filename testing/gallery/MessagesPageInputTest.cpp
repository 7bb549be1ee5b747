// The choosers of the messages page, opened with a real click and worked from a watch thread.

#include "frame/GalleryWindow.h"
#include "frame/Widgets.h"

#include <qelui/dialogs/picker/UI_FilePicker.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowScript.h>

#include <gtest/gtest.h>

namespace gallery {
namespace {

using namespace qelui::testing;
using qelui::controls::FilePickerType;
using qelui::controls::UI_FilePicker;

// Opens the choosers of the messages page and checks the values and the status line that they
// leave behind. The constructor brings the window up and opens the page; the tests then look up an
// action or a picker and hand it to one of the two click helpers. A helper sets up the script for
// the dialog before it clicks, then waits until the steps are done and the window has settled.
// Results are therefore read only after the helper returns.
class MessagesPageInputTest : public UITest {
protected:
    MessagesPageInputTest()
    {
        // The clicks go through the system's input, so the window has to be on screen and active
        // before any test runs.
        mWindow->UI_Show(true);
        mWindow->UI_Activate();
        mWindow->OpenPage(*PageEntry::Find(L"messages"));
    }

    // Searches the page's tree depth first by exact label. The walk doesn't stop at a match, so
    // the last of several equal labels wins. It throws when there is none, so a returned reference
    // always names a real node.
    Action& FindAction(const UTF16String& label) const
    {
        Action* found = nullptr;
        // A std::function gives the lambda a name by which it can call itself for the children.
        const std::function<void(UI_Node&)> search = [&](UI_Node& node) {
            for (const UI_NodePtr& child : node.Children()) {
                if (auto* action = dynamic_cast<Action*>(child.get()); action && action->GetLabel() == label)
                    found = action;
                search(*child);
            }
        };
        search(mWindow->GetPage());
        if (!found)
            throw std::runtime_error("no such action");
        return *found;
    }

    /// Clicks the action while the script works the windows that it opens.
    void ClickWhile(const UTF16String& label, std::vector<WindowStep> steps)
    {
        // Counted before the steps are moved into the script, as the vector's size can't be relied
        // on afterwards.
        const auto count = static_cast<int>(steps.size());
        // Declared before the script, so it is destroyed after it and still stands while the
        // script is torn down.
        const ModalWatchdog watchdog;
        const WindowScript script(mWindow->GetPlatformWindow(), std::move(steps));
        InputDriver user(*mWindow, InputRoute::System);
        user.Click(FindAction(label));
        EXPECT_TRUE(PumpUntil([&] { return script.StepsDone() == count; }, Milliseconds(1000)));
        PumpUntilSettled();
    }

    /// The page's picker of the type.
    UI_FilePicker& FindPicker(FilePickerType type) const
    {
        UI_FilePicker* found = nullptr;
        const std::function<void(UI_Node&)> search = [&](UI_Node& node) {
            for (const UI_NodePtr& child : node.Children()) {
                // Unlike the search for actions, the first match is kept, and disabled pickers are
                // passed over because a click has to open the dialog.
                if (auto* picker = dynamic_cast<UI_FilePicker*>(child.get());
                    picker && !found && picker->GetPickerType() == type && !picker->IsDisabled())
                    found = picker;
                search(*child);
            }
        };
        search(mWindow->GetPage());
        if (!found)
            throw std::runtime_error("no such picker");
        return *found;
    }

    /// Clicks the picker's button while the script works the dialog.
    void ClickWhile(UI_FilePicker& picker, std::vector<WindowStep> steps)
    {
        const ModalWatchdog watchdog;
        const WindowScript script(mWindow->GetPlatformWindow(), std::move(steps));
        InputDriver user(*mWindow, InputRoute::System);
        user.Click(*picker.GetBrowseButton());
        // The count is fixed at one, so callers pass a script of exactly one step.
        EXPECT_TRUE(PumpUntil([&] { return script.StepsDone() == 1; }, Milliseconds(1000)));
        PumpUntilSettled();
    }

    boost::intrusive_ptr<GalleryWindow> mWindow = MakeRef<GalleryWindow>();
};

TEST_F(MessagesPageInputTest, APickerShowsTheChosenFileAndKeepsItsPathWhenCancelled)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time from sharing a file. The temp
    // path already ends in a backslash.
    const UTF16String name = UTF16String(temp) + L"gallery picked " + std::to_wstring(GetCurrentProcessId()) + L".txt";
    // The open dialog needs an existing file to accept. An older one is emptied, and the handle is
    // closed at once so that it doesn't hold the file.
    CloseHandle(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));

    UI_FilePicker& picker = FindPicker(FilePickerType::OpenFile);
    ClickWhile(picker, {{WindowKind::SystemDialog, [&](HWND dialog) { TypeAndAccept(dialog, name.c_str()); }}});
    EXPECT_EQ(picker.GetValue(), name);
    EXPECT_EQ(picker.GetPathText()->GetValue(), name);
    EXPECT_EQ(mWindow->GetStatus(), L"File picker: finish, " + name);

    UI_FilePicker& folders = FindPicker(FilePickerType::Folder);
    // Read before the dialog opens: cancelling must leave this value, and the status line still
    // reports a finish with it.
    const UTF16String held = folders.GetValue();
    ClickWhile(folders, {{WindowKind::SystemDialog, Cancel}});
    EXPECT_EQ(folders.GetValue(), held);
    EXPECT_EQ(mWindow->GetStatus(), L"Folder picker: finish, " + held);
    DeleteFileW(name.c_str());
}

TEST_F(MessagesPageInputTest, TheChoosersReportTheirAnswerOnTheStatusLine)
{
    ClickWhile(L"Open\x2026", {{WindowKind::SystemDialog, Cancel}});
    EXPECT_EQ(mWindow->GetStatus(), L"Open: cancelled");
    ClickWhile(L"Folder\x2026", {{WindowKind::SystemDialog, Cancel}});
    EXPECT_EQ(mWindow->GetStatus(), L"Folder: cancelled");

    // A new name of the second type, Tables, gets its extension.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const UTF16String name = UTF16String(temp) + L"gallery report " + std::to_wstring(GetCurrentProcessId());
    // The name is typed without an extension: "gallery report 1234" must be reported as "gallery
    // report 1234.csv", with the type's label after it.
    ClickWhile(L"Save as\x2026",
               {{WindowKind::SystemDialog, [&](HWND dialog) { TypeAndAccept(dialog, name.c_str()); }}});
    EXPECT_EQ(mWindow->GetStatus(), L"Save as: " + name + L".csv (type Tables (*.csv))");
}

} // namespace
} // namespace gallery
