/*
 * Drives a paged dialog with pages that write their hook calls into one shared log, so that a test
 * can compare the order of calls as well as their presence. The fixture owns the dialog and the
 * log, and its AddPage builds a page that refers to that log, hands it to the dialog and returns
 * it. Layout tests add pages, call UpdateDialogSizes and then read frames, while the others
 * activate pages or run the modal loop and then read the log.
 */
#include <qelui/dialogs/archived/UI_PagedDialog.h>

#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ui::Key;

/// A page of the host whose tree is a plain view of a given size; it notes its hooks in a shared log.
class LoggingPage : public UI_PageBase {
public:
    LoggingPage(unsigned long id, const UTF16String& name, const PointF& size, std::vector<std::string>& log)
        : UI_PageBase(id, name), mRoot(MakeRef<ui::UI_SubView>()), mLog(log)
    {
        mRoot->UI_SetLocalRectF(RectF(PointF(), size));
    }
    ui::UI_NodePtr GetRoot() override { return mRoot; }
    void OnDialogOK() override { Note("OK"); }
    void OnDialogCancel() override { Note("Cancel"); }
    void OnPageActivated() override { Note("activated"); }
    void OnPageWillBeDeactivated() override { Note("will be deactivated"); }

private:
    // One entry is the page's name, a space and the hook, so the page General gives "General
    // activated", and the tests compare whole strings.
    void Note(const char* what) { mLog.push_back(UTF16to8(GetName()) + " " + what); }

    ui::UI_SubViewPtr mRoot;
    std::vector<std::string>& mLog;
};

class PagedDialogTest : public WindowTest {
protected:
    UI_PagedDialogPtr mDialog = MakeRef<UI_PagedDialog>(mManager.GetOSDrawSupplier(), L"Settings", mWindow.get());
    std::vector<std::string> mLog;

    boost::intrusive_ptr<LoggingPage> AddPage(unsigned long id, const wchar_t* name, const PointF& size)
    {
        auto page = MakeRef<LoggingPage>(id, name, size, mLog);
        mDialog->AddPage(page);
        return page;
    }
    PointF ContentSize() const
    {
        const RectF content = mDialog->GetDialogViewContainer()->UI_GetLocalRectF();
        return {content.width, content.height};
    }
};

TEST_F(PagedDialogTest, TheDialogFitsTheLargestPageAndTheBindingsFollow)
{
    const auto first = AddPage(1, L"General", {300, 200});
    const auto second = AddPage(2, L"Files", {420, 150});
    EXPECT_FALSE(first->GetRoot()->UI_IsShown());
    // The archive's buttons may grow a little to their texts' measures, and the dialog with them.
    const PointF archived = ContentSize();
    // Takes the button's bottom right corner through global coordinates into the container's, so
    // the result does not depend on which nodes lie between the two.
    const auto CancelCorner = [&] {
        const RectF cancel = mDialog->GetCancelButton()->UI_GetLocalRectF();
        return mDialog->GetDialogViewContainer()->UI_GlobalToLocalF(
            mDialog->GetCancelButton()->UI_LocalToGlobalF(PointF(cancel.width, cancel.height)));
    };
    const PointF corner = CancelCorner();

    mDialog->UpdateDialogSizes();
    // Width and height are the maxima over both pages taken separately: 420 comes from Files and
    // 200 from General. Against 387 by 358 the content grows by 33 across and shrinks by 158 down.
    EXPECT_EQ(ContentSize(), archived + PointF(420 - 387, 200 - 358));
    for (const auto& page : {first, second}) {
        EXPECT_EQ(page->GetRoot()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 420, 200));
        EXPECT_EQ(page->GetRoot()->UI_GetParentNode(), mDialog->GetPageArea().get());
    }
    // The page area took the change, and the buttons kept to the bottom right corner.
    const RectF area = mDialog->GetPageArea()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(area.width, 420);
    EXPECT_EQ(area.height, 200);
    EXPECT_EQ(CancelCorner(), corner + PointF(420 - 387, 200 - 358));
}

TEST_F(PagedDialogTest, ALongPageNameWidensTheListAndNarrowsThePageArea)
{
    AddPage(1, L"Colour management and soft proofing of documents", {300, 200});
    const float archivedWidth = ContentSize().x;
    mDialog->UpdateDialogSizes();
    const RectF list = mDialog->GetPageList()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF area = mDialog->GetPageArea()->UI_GetLocalRectF(/*inParent=*/true);
    const float growth = list.width - 130;
    EXPECT_GT(growth, 0);
    EXPECT_EQ(area.x, 156 + growth);
    EXPECT_EQ(area.width, 300); // Shrunk by the growth, then fitted to the page.
    // The list's growth comes off the page area first, leaving 387 - growth, and the fit to 300
    // changes the content by the rest. With a growth of 100 the area would drop to 287 and the
    // content then widen by 13.
    EXPECT_EQ(ContentSize().x, archivedWidth + 300 - (387 - growth));
}

TEST_F(PagedDialogTest, AClickOnANameDeactivatesTheOldPageBeforeActivatingTheNew)
{
    AddPage(1, L"General", {300, 200});
    // ID 7 on the second row keeps the page's ID apart from its row number, so the check for 7
    // below cannot pass by counting rows.
    const auto files = AddPage(7, L"Files", {300, 200});
    mDialog->UpdateDialogSizes();
    EXPECT_EQ(mDialog->GetActivePageID(), 0u);
    // An ID that no page has leaves the active page as it was, here 0 for none.
    mDialog->SetActivePage(99);
    EXPECT_EQ(mDialog->GetActivePageID(), 0u);

    mDialog->SetActivePage(1);
    // Activating the page that is already active calls no hook, so the log holds one entry.
    mDialog->SetActivePage(1);
    EXPECT_THAT(mLog, ElementsAre("General activated"));
    mLog.clear();

    mDialog->UI_Show(true);
    PumpUntilSettled();
    const float rowHeight = mDialog->GetPageList()->GetRowHeight();
    // One and a half row heights down is the middle of the second row, which belongs to Files.
    InputDriver(*mDialog, InputRoute::System).Click(*mDialog->GetPageList(), {20, rowHeight * 1.5f});
    EXPECT_THAT(mLog, ElementsAre("General will be deactivated", "Files activated"));
    EXPECT_EQ(mDialog->GetActivePageID(), 7u);
    EXPECT_TRUE(files->GetRoot()->UI_IsShown());
    mDialog->UI_Show(false);
}

TEST_F(PagedDialogTest, AfterTheRunEveryPageHearsTheAnswerAlsoPagesNeverShown)
{
    const struct {
        const char* name;
        std::function<void(UI_PagedDialog&)> close;
        const char* heard;
    } kCases[] = {
        {"OK", [](UI_PagedDialog& d) { InputDriver(d, InputRoute::System).Click(*d.GetOKButton()); }, "OK"},
        {"Cancel", [](UI_PagedDialog& d) { InputDriver(d, InputRoute::System).Click(*d.GetCancelButton()); }, "Cancel"},
        {"Escape", [](UI_PagedDialog& d) { InputDriver(d, InputRoute::System).PressKey(Key::Escape); }, "Cancel"},
        {"close box", [](UI_PagedDialog& d) { SendMessageW(d.GetPlatformWindow(), WM_SYSCOMMAND, SC_CLOSE, 0); },
         "Cancel"},
    };
    for (const auto& [name, close, heard] : kCases) {
        SCOPED_TRACE(name);
        // AddPage works on the member, so the new dialog has to be in place there before its pages
        // are added.
        mDialog = MakeRef<UI_PagedDialog>(mManager.GetOSDrawSupplier(), L"Settings", mWindow.get());
        AddPage(1, L"A", {300, 200});
        AddPage(2, L"B", {300, 200});
        mDialog->UpdateDialogSizes();
        mDialog->SetActivePage(1);
        // SetActivePage has logged "A activated", which must not mix with the answers.
        mLog.clear();
        const ModalWatchdog watchdog;
        // The modal run returns only after the dialog closes, so the closing action is scheduled
        // beforehand and runs inside the loop.
        const DelayedCall call([&] { close(*mDialog); });
        mDialog->RunModalAndProcessResponse(/*focusPageList=*/true);
        // B was never activated, yet it hears the answer too, after A, in the order in which the
        // pages were added.
        EXPECT_THAT(mLog, ElementsAre(std::string("A ") + heard, std::string("B ") + heard));
    }
}

TEST_F(PagedDialogTest, APageWithoutATreeIsRefusedAndChangesNothing)
{
    struct Empty : UI_PageBase {
        Empty() : UI_PageBase(1, L"Empty") {}
        ui::UI_NodePtr GetRoot() override { return nullptr; }
        void OnDialogOK() override {}
        void OnDialogCancel() override {}
    };
    EXPECT_THAT([&] { mDialog->AddPage(nullptr); }, RaisesContractError());
    EXPECT_THAT([&] { mDialog->AddPage(MakeRef<Empty>()); }, RaisesContractError());
    // Neither refused page may leave a row behind in the list.
    EXPECT_EQ(mDialog->GetPageList()->CountItems(), 0u);
}

} // namespace
} // namespace qelui::dialogs
