#pragma once

// A session of real input over the pages of the gallery, and what a page holds at its end: every node's properties
// as its archive adapters give them, and the picture of the page's room. Recording the session and playing it into
// a fresh gallery must end each page alike; so must playing the session committed beside these tests.

#include "frame/GalleryWindow.h"

#include <qelui/automation/actions/Action.h>
#include <qelui/automation/properties/NodeAdapterManager.h>
#include <qelui/core/proplist/PropList.h>
#include <qelui/testing/InputDriver.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <source_location>
#include <vector>

namespace qelui::controls::session {

/// What the adapters give for each node of a page, by the node's place in the page (child indexes from the top).
/// A node that changes by itself while nobody works the page, as a meter fed by a signal does, holds only kLeftOut.
using PageProperties = std::map<StdString, qelcore::proplist::PropList>;

inline constexpr char kLeftOut[] = "leftOut";

/// Stops the session when one of its steps did not take, with the step's place in this code: a session that the
/// gallery does not follow fails with that place, told apart from a contract error of the library. Raises
/// std::runtime_error.
void ExpectStep(bool taken, std::source_location where = std::source_location::current());

/// The pixels of the page's room as the screen shows them, with those left out of comparisons: what moved while
/// the page stood idle, and the caret.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<bool> leftOut;

    /// The pixels that differ and are not left out on either side, and the rectangle around them. Pictures of two
    /// sizes differ everywhere.
    int CountDifferences(const Picture& other, Rect32& where) const;
};

/// Writes a PNG with the pixels left out in magenta. Raises std::runtime_error when it cannot.
void SavePicture(const Picture& picture, const std::filesystem::path& file);

/// A page at the end of its part of the session.
struct PageEnd {
    const gallery::PageEntry* entry = nullptr;
    /// Seconds from the start of the recording at which the page's part ended.
    double time = 0;
    PageProperties properties;
    /// What a committed session keeps of the properties: a digest of each node's, or kLeftOut.
    std::map<StdString, StdString> digests;
    Picture picture;
    /// The gallery's status line, which tells the last message also of what closed before the end, such as a dialog
    /// or a menu, with the answer it closed with.
    UTF16String status;
};

/// The digests of the properties, which tell a change as surely as the properties themselves.
std::map<StdString, StdString> DigestProperties(const PageProperties& properties);
/// The places whose digests differ, are missing or are new; empty when they agree.
StdString DigestDifferences(const std::map<StdString, StdString>& expected,
                            const std::map<StdString, StdString>& actual);

/// The pages worked by one part of the session. Each part starts in a fresh gallery.
std::vector<const gallery::PageEntry*> PagesOfPart(std::size_t part);
inline constexpr std::size_t kPartCount = 6;

/// Opens the page by its link in the sidebar, as a user does, and works what it shows.
void WorkPage(testing::InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry);
/// Works the controls that are the page's own, or more of them than WorkPage looks for on every page. Does nothing on
/// the pages that need no more.
void WorkPageControls(testing::InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry);
/// Works what a page leaves to the last, after the wheel that ends every page's work: a step whose effect comes on a
/// timer, such as a fold behind a twirl, would race the input after it in a replay that runs late. Does nothing on
/// the pages that leave nothing.
void FinishPageControls(testing::InputDriver& user, gallery::GalleryWindow& window, const gallery::PageEntry& entry);

/// The page as it ends. `idle` also watches it stand idle a moment and leaves out what moved meanwhile.
PageEnd TakePageEnd(gallery::GalleryWindow& window, const gallery::PageEntry& entry,
                    automateui::NodeAdapterManager& adapters, bool idle);

/// The page's nodes and keys on which two ends differ, for the message of a failure; empty when they agree.
StdString Differences(const PageProperties& expected, const PageProperties& actual);

/// Plays the actions of one page and waits until they have played; false when they did not end in time.
bool PlayPage(const automateui::ActionList& actions);

/// Splits a script at the pages' ends; each page's actions start a little after zero.
std::vector<automateui::ActionList> SplitByPage(automateui::ActionList script, const std::vector<double>& ends);

/// A gallery made as the gallery program makes it, but 200 pixels to the right of where it starts.
boost::intrusive_ptr<gallery::GalleryWindow> MakeMovedGallery();

// The committed session: a script, and for each page of it the time its part ended, its properties and its picture.

std::filesystem::path GetCommittedSessionFolder();
void SaveSession(const std::filesystem::path& folder, const automateui::ActionList& script,
                 const std::vector<PageEnd>& pages);
/// Raises std::runtime_error for a file that is missing or damaged.
void LoadSession(const std::filesystem::path& folder, automateui::ActionList& script, std::vector<PageEnd>& pages);

} // namespace qelui::controls::session
