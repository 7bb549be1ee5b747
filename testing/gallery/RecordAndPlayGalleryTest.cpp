// Sessions of real input over every page of the gallery, recorded and played into a fresh gallery, which must end
// every page with the properties that the controls' archive adapters gave, and with the same picture. What moves by
// itself, while nobody works a page, is left out of both.

#include "GalleryPageTest.h"
#include "GallerySession.h"

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace qelui::automateui;
using namespace qelui::controls::session;
using Clock = std::chrono::steady_clock;

class RecordAndPlayGalleryTest : public GalleryPageTest {
protected:
    RecordAndPlayGalleryTest() : GalleryPageTest(L"buttons") {}
    ~RecordAndPlayGalleryTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }

    /// Works the pages while recording, and takes each page's end before the user goes on to the next one.
    std::vector<PageEnd> Record(const std::vector<const gallery::PageEntry*>& pages)
    {
        std::vector<PageEnd> ends;
        InputDriver user(*mWindow, InputRoute::System);
        ActionRecorder::GetInstance().StartRecording(mPath);
        const Clock::time_point start = Clock::now();
        for (const gallery::PageEntry* entry : pages) {
            WorkPage(user, *mWindow, *entry);
            const double end = std::chrono::duration<double>(Clock::now() - start).count();
            ends.push_back(TakePageEnd(*mWindow, *entry, mAdapters, /*idle=*/true));
            ends.back().time = end;
            ends.back().status = mWindow->GetStatus();
        }
        ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
        return ends;
    }

    /// Plays each page's part of the script into a fresh gallery, elsewhere on the screen, and compares its end.
    void PlayAndCompare(const std::vector<ActionList>& parts, const std::vector<PageEnd>& expected)
    {
        mWindow = MakeMovedGallery();
        for (std::size_t page = 0; page < expected.size(); ++page) {
            const std::wstring_view name = expected[page].entry->name;
            ASSERT_TRUE(PlayPage(parts[page])) << "the page " << UTF16to8(name) << " did not end playing";
            const PageEnd played = TakePageEnd(*mWindow, *expected[page].entry, mAdapters, /*idle=*/false);
            if (!expected[page].status.empty()) {
                EXPECT_EQ(UTF16to8(mWindow->GetStatus()), UTF16to8(expected[page].status)) << "page " << UTF16to8(name);
            }
            if (expected[page].digests.empty())
                EXPECT_EQ(Differences(expected[page].properties, played.properties), "") << "page " << UTF16to8(name);
            else
                EXPECT_EQ(DigestDifferences(expected[page].digests, DigestProperties(played.properties)), "")
                    << "page " << UTF16to8(name);
            Rect32 where;
            // Not a pixel may differ: what a window shows does not depend on the paints that came before.
            if (const int differing = expected[page].picture.CountDifferences(played.picture, where); differing > 0) {
                const std::filesystem::path file =
                    std::filesystem::temp_directory_path() / (UTF16String(name) + L"-played.png");
                SavePicture(played.picture, file);
                ADD_FAILURE() << "page " << UTF16to8(name) << ": " << differing << " pixels differ within " << where
                              << "; the played page is in " << UTF16to8(file.native());
            }
        }
    }

    NodeAdapterManager mAdapters;
    UTF16String mPath = [] {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        return UTF16String(folder) + L"gallery-session.xml";
    }();
};

/// The pages on which the session works the most kinds of control, a context menu and a modal dialog, in two halves
/// that are recorded and played apart, each within the watch on a loaded machine; the committed session plays every
/// page.
std::vector<const gallery::PageEntry*> GetWorkedPages(std::size_t half)
{
    static const std::vector<std::vector<const wchar_t*>> kHalves = {
        {L"buttons", L"numbers", L"pickers", L"sliders", L"text", L"transfer", L"popups"}, {L"archives", L"dialogs"}};
    std::vector<const gallery::PageEntry*> pages;
    for (const wchar_t* name : kHalves[half])
        pages.push_back(gallery::PageEntry::Find(name));
    return pages;
}

class RecordAndPlayHalf : public RecordAndPlayGalleryTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(RecordAndPlayHalf, AFreshGalleryEndsEveryPageOfTheSessionAlike)
{
    const std::vector<PageEnd> recorded = Record(GetWorkedPages(GetParam()));
    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    ASSERT_FALSE(script.empty());
    std::vector<double> times;
    for (const PageEnd& page : recorded)
        times.push_back(page.time);
    PlayAndCompare(SplitByPage(std::move(script), times), recorded);
}

INSTANTIATE_TEST_SUITE_P(Halves, RecordAndPlayHalf, ::testing::Values<std::size_t>(0, 1));

class CommittedSession : public RecordAndPlayGalleryTest, public ::testing::WithParamInterface<std::size_t> {};

/// The session beside these tests, recorded over every page part by part, each part in a fresh gallery; its parts play
/// apart.
TEST_P(CommittedSession, PlaysToTheValuesAndPicturesOfItsRecording)
{
    ActionList script;
    std::vector<PageEnd> pages;
    LoadSession(GetCommittedSessionFolder(), script, pages);
    ASSERT_EQ(pages.size(), gallery::PageEntry::All().size()) << "the session works every page";

    // Each page's part starts with the page's link, so the parts of some pages play as well without the others.
    std::vector<double> times;
    for (const PageEnd& page : pages)
        times.push_back(page.time);
    const std::vector<ActionList> parts = SplitByPage(std::move(script), times);
    const std::vector<const gallery::PageEntry*> mine = PagesOfPart(GetParam());
    std::vector<ActionList> selected;
    std::vector<PageEnd> expected;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (std::find(mine.begin(), mine.end(), pages[page].entry) != mine.end()) {
            selected.push_back(parts[page]);
            expected.push_back(pages[page]);
        }
    }
    ASSERT_EQ(expected.size(), mine.size());
    PlayAndCompare(selected, expected);
}

INSTANTIATE_TEST_SUITE_P(Parts, CommittedSession, ::testing::Range<std::size_t>(0, kPartCount));

class RemakeTheCommittedSession : public RecordAndPlayGalleryTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    /// What the parts recorded so far, one after the other, as if recorded in one go.
    struct Session {
        ActionList script;
        std::vector<PageEnd> pages;
        /// Seconds from the start of the first part to the end of the last recorded one.
        double end = 0;
    };
    static Session& GetSession()
    {
        static Session session;
        return session;
    }
};

/// Run by hand, with the folder to write into in QELUI_GALLERY_SESSION, after an intended change of the gallery. Each
/// part is recorded in a fresh gallery, as it plays, and within the time that a test may take; the last part writes the
/// whole session, so the parts run in order in one program.
TEST_P(RemakeTheCommittedSession, RecordsItsPart)
{
    const wchar_t* const folder = _wgetenv(L"QELUI_GALLERY_SESSION");
    ASSERT_NE(folder, nullptr) << "QELUI_GALLERY_SESSION names no folder";
    Session& session = GetSession();
    std::size_t before = 0;
    for (std::size_t part = 0; part < GetParam(); ++part)
        before += PagesOfPart(part).size();
    ASSERT_EQ(session.pages.size(), before) << "the parts before this one have not been recorded in this program";

    std::vector<PageEnd> pages = Record(PagesOfPart(GetParam()));
    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    // Only what happens before a page's end belongs to it, so what the part recorded after its last page is left out.
    const double start = session.end;
    for (const ActionPtr& action : script) {
        if (action->GetTimestamp() >= pages.back().time)
            break;
        action->SetTimestamp(action->GetTimestamp() + start);
        session.script.push_back(action);
    }
    for (PageEnd& page : pages) {
        page.time += start;
        session.pages.push_back(std::move(page));
    }
    session.end = session.pages.back().time;
    if (GetParam() + 1 == kPartCount)
        SaveSession(folder, session.script, session.pages);
}

INSTANTIATE_TEST_SUITE_P(DISABLED_Parts, RemakeTheCommittedSession, ::testing::Range<std::size_t>(0, kPartCount));

} // namespace
} // namespace qelui::controls
