/*
 * Tests the about box: a layered face window that takes its size from a picture, and an inner
 * window that holds content over it. The fixture keeps a picture and a content archive in memory,
 * and MakeAbout builds boxes from them under the test's own window. Places, styles and stacking
 * are read back from the system's windows, not from the box's own fields. Further tests cover the
 * custom child, pictures shared between boxes, and failures during construction.
 */
#include "FaceResources.h"

#include <qelui/core/config/Error.h>
#include <qelui/core/text/Strings.h>
#include <qelui/sharedviews/about/PNGBackground.h>
#include <qelui/sharedviews/about/QELAboutDlog.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/UITest.h>
#include <qelui/testing/WindowCount.h>

namespace qelui::sharedui {
namespace {

using namespace qelui::testing;

constexpr Point32 kFaceSize{120, 80};

/// A content archive: a sub-view root at `origin` with one label of id "version".
std::string ContentArchive(PointF origin, const char* rootAdapter = "qelui::ui::UI_TransformSubView")
{
    // Writes a rectangle as the archive's "bounds" entry. It serves both label and root, so the
    // two differ only in their numbers.
    const auto bounds = [](float left, float top, float width, float height) {
        return "<prop.pair><key>bounds</key><prop.list>"
               "<prop.pair><key>.aptype</key><int type='signed' size='32'>1</int></prop.pair>"
               "<prop.pair><key>height</key><float>" +
               std::to_string(height) +
               "</float></prop.pair>"
               "<prop.pair><key>left</key><float>" +
               std::to_string(left) +
               "</float></prop.pair>"
               "<prop.pair><key>top</key><float>" +
               std::to_string(top) +
               "</float></prop.pair>"
               "<prop.pair><key>width</key><float>" +
               std::to_string(width) +
               "</float></prop.pair>"
               "</prop.list></prop.pair>";
    };
    // Each node lists its data in sections, one per class, and every written count has to match
    // the entries after it. The root is 60 by 30 at `origin`, and the label keeps its text in one
    // section and its id and bounds in another. rootAdapter changes only the class named for the
    // root, so an unknown name still gives well-formed XML.
    return std::string("<?xml version='1.0'?><prop.map version='4'><prop.list>"
                       "<prop.pair><key>UINodeArchive</key><int type='unsigned' size='32'>1</int></prop.pair>"
                       "<prop.pair><key>root</key><prop.list>"
                       "<prop.pair><key>adapter</key><ustring>") +
           rootAdapter +
           "</ustring></prop.pair>"
           "<prop.pair><key>sections</key><prop.list>"
           "<prop.pair><key>count</key><int type='unsigned' size='32'>3</int></prop.pair>"
           "<prop.pair><key>section-0</key><prop.list>"
           "<prop.pair><key>sectionName</key><ustring>qelui::ui::UI_TransformSubView</ustring></prop.pair>"
           "<prop.pair><key>children</key><prop.list>"
           "<prop.pair><key>count</key><int type='unsigned' size='32'>1</int></prop.pair>"
           "<prop.pair><key>child-0</key><prop.list>"
           "<prop.pair><key>adapter</key><ustring>qelui::controls::UI_StaticText</ustring></prop.pair>"
           "<prop.pair><key>sections</key><prop.list>"
           "<prop.pair><key>count</key><int type='unsigned' size='32'>2</int></prop.pair>"
           "<prop.pair><key>section-0</key><prop.list>"
           "<prop.pair><key>sectionName</key><ustring>qelui::controls::UI_StaticText</ustring></prop.pair>"
           "<prop.pair><key>text</key><ustring>Version 1.0</ustring></prop.pair></prop.list></prop.pair>"
           "<prop.pair><key>section-1</key><prop.list>"
           "<prop.pair><key>sectionName</key><ustring>qelui::ui::UI_Node</ustring></prop.pair>"
           "<prop.pair><key>id</key><string>version</string></prop.pair>"
           "<prop.pair><key>visible</key><true/></prop.pair>" +
           bounds(4, 4, 80, 16) +
           "</prop.list></prop.pair></prop.list></prop.pair>"
           "</prop.list></prop.pair></prop.list></prop.pair></prop.list></prop.pair>"
           "<prop.pair><key>section-1</key><prop.list>"
           "<prop.pair><key>sectionName</key><ustring>qelui::ui::UI_SubView</ustring></prop.pair></prop.list></prop.pair>"
           "<prop.pair><key>section-2</key><prop.list>"
           "<prop.pair><key>sectionName</key><ustring>qelui::ui::UI_Node</ustring></prop.pair>"
           "<prop.pair><key>visible</key><true/></prop.pair>" +
           bounds(origin.x, origin.y, 60, 30) +
           "</prop.list></prop.pair></prop.list></prop.pair></prop.list></prop.pair></prop.list></prop.map>";
}

class QELAboutDlogTest : public WindowTest {
protected:
    QELAboutDlogTest()
    {
        // The stored key is "Face.png", while the boxes ask for "Face". The alpha of 160 makes the
        // picture partly transparent.
        mResources.files[L"Face.png"] = MakePNG(kFaceSize.x, kFaceSize.y, {200, 80, 40, 160});
        // The root's place, (40, 20), is what the placement cases below expect.
        mResources.AddText(L"Content", ContentArchive({40, 20}));
    }

    // With no arguments the box has a face but no inner window. A name such as L"Content" adds the
    // archive's content, and `offset` and `offsetFromArchive` decide where it stands.
    QELAboutDlogPtr MakeAbout(const UTF16String& archive = {}, PointF offset = {}, bool offsetFromArchive = true)
    {
        return MakeRef<QELAboutDlog>(&mResources, L"Face", offset, archive, mWindow->UI_GetDrawSupplier(),
                                     mWindow.get(), QELAboutDlog::NodeFactory(), offsetFromArchive);
    }

    // Turns the system's edges into position and size. If the call fails, the rectangle stays all
    // zero.
    static Rect32 ScreenRect(const ui::OS_Window& window)
    {
        RECT rect{};
        GetWindowRect(window.GetPlatformWindow(), &rect);
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }

    /// Whether the first window stands over the second in the order of top-level windows.
    static bool StandsOver(HWND upper, HWND lower)
    {
        // GW_HWNDNEXT steps to the next window down, so `lower` is met only if it lies somewhere
        // beneath `upper`. Windows in between do no harm.
        for (HWND below = GetWindow(upper, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
            if (below == lower)
                return true;
        }
        return false;
    }

    // Boxes are given its address, so it has to outlive them; those made in a test body are
    // released before the fixture goes.
    FaceResources mResources;
};

TEST(CenteredFacePositionTest, HalvesByShifting)
{
    struct Case {
        Rect32 monitor;
        Point32 face;
        Point32 expected;
    };
    // Monitor and face are halved apart and then subtracted. In the second case 640 - 60 = 580
    // gives x = -1280 + 580 = -700, while halving the difference 1159 would give 579 and x = -701.
    // In the third the result is (0, -51), so a face larger than its monitor may start outside it.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {420, 260}, {302, 254}},
        {{-1280, 0, 1280, 1024}, {121, 81}, {-640 - 60, 512 - 40}},        // odd sizes round down
        {{100, 50, 101, 99}, {300, 300}, {100 + 50 - 150, 50 + 49 - 150}}, // larger than the monitor
    };
    for (const Case& c : cases)
        EXPECT_EQ(CenteredFacePosition(c.monitor, c.face), c.expected);
}

TEST_F(QELAboutDlogTest, FaceIsALayeredWindowOfThePicturesSizeThatAPressCloses)
{
    const auto about = MakeAbout();
    const HWND window = about->GetPlatformWindow();
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    const Rect32 rect = ScreenRect(*about);
    EXPECT_EQ(Point32(rect.width, rect.height), kFaceSize);
    EXPECT_EQ(about->UI_GetNodeID(), "QELAboutDlog");
    // Without an archive or a custom child there is no inner window, and so no node to find by id.
    EXPECT_EQ(about->GetInnerDialog(), nullptr);
    EXPECT_EQ(about->GetNodeForID("version"), nullptr);

    using Action = ui::MouseEvent::Action;
    // Releases and moves are left untaken and must not close the box; only the press below does.
    for (const Action action : {Action::ButtonUp, Action::Move}) {
        EXPECT_FALSE(about->UI_DoMouseEvent(about.get(), ui::MouseEvent(action, ui::MouseButton::Left, 1, {5, 5})));
        EXPECT_FALSE(about->IsClosePosted());
    }
    about->BeginModal();
    EXPECT_TRUE(
        about->UI_DoMouseEvent(about.get(), ui::MouseEvent(Action::ButtonDown, ui::MouseButton::Left, 1, {5, 5})));
    // The press only posts the close, so the test ends the modal run itself.
    EXPECT_TRUE(about->IsClosePosted());
    about->EndModal();
}

TEST_F(QELAboutDlogTest, ArchivedContentSitsOverItsPlaceOnTheFace)
{
    struct Case {
        bool offsetFromArchive;
        PointF offset;
        PointF innerOnFace;
        PointF rootInInner;
    };
    // In the first case the window takes over the root's place (40, 20) and the root moves to its
    // corner. In the second the window starts at the face's corner and the root keeps (40, 20)
    // inside it. In the third the given (10, 6) places the window although the flag is true, and
    // the root keeps its own place.
    const Case cases[] = {
        {true, {}, {40, 20}, {0, 0}},
        {false, {}, {0, 0}, {40, 20}},
        {true, {10, 6}, {10, 6}, {40, 20}}, // a given offset wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetFromArchive);
        const auto about = MakeAbout(L"Content", c.offset, c.offsetFromArchive);
        const InnerDialogPtr& inner = about->GetInnerDialog();
        ASSERT_NE(inner, nullptr);
        // The content window must not take activation away from the face when it is clicked.
        EXPECT_TRUE(GetWindowLongPtrW(inner->GetPlatformWindow(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
        const Rect32 face = ScreenRect(*about), content = ScreenRect(*inner);
        // Both rectangles are in screen coordinates, so their difference is the place on the face,
        // wherever the box came up.
        EXPECT_EQ(PointF(float(content.x - face.x), float(content.y - face.y)), c.innerOnFace);
        EXPECT_EQ(Point32(content.width, content.height), Point32(60, 30)) << "the root's size";

        const ui::UI_NodePtr label = about->GetNodeForID("version");
        ASSERT_NE(label, nullptr);
        // The archive's root has no id of its own, so it is reached as the parent of its label.
        const ui::UI_Node* root = label->UI_GetParentNode();
        const RectF frame = root->UI_GetLocalRectF(/*inParent=*/true);
        EXPECT_EQ(PointF(frame.x, frame.y), c.rootInInner);

        // The face's background lies under the content so that the picture shows through at the same place.
        const ui::UI_NodePtr background = inner->GetDialogViewContainer()->ChildGet(0);
        ASSERT_TRUE(dynamic_cast<PNGBackground*>(background.get()));
        const RectF backdrop = background->UI_GetLocalRectF(/*inParent=*/true);
        // The backdrop is shifted back by the window's own place: with the window at (40, 20) it
        // lies at (-40, -20), which brings the picture's point (40, 20) to the window's corner.
        EXPECT_EQ(PointF(backdrop.x, backdrop.y), PointF(-c.innerOnFace.x, -c.innerOnFace.y));
        EXPECT_EQ(PointF(backdrop.width, backdrop.height), PointF(float(kFaceSize.x), float(kFaceSize.y)));

        // The content window and the nodes within it count as children of the box. The face's own
        // view container, the parent window and null do not.
        EXPECT_TRUE(about->UI_IsChild(inner));
        EXPECT_TRUE(about->UI_IsChild(background));
        EXPECT_TRUE(about->UI_IsChild(label));
        EXPECT_FALSE(about->UI_IsChild(about->GetDialogViewContainer()));
        EXPECT_FALSE(about->UI_IsChild(mWindow));
        EXPECT_FALSE(about->UI_IsChild(nullptr));

        // Shown and activated, the face stays under its content, whichever of them the order held first.
        SetWindowPos(about->GetPlatformWindow(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        about->BeginModal();
        EXPECT_TRUE(StandsOver(inner->GetPlatformWindow(), about->GetPlatformWindow()));

        // A press that no control takes, on the content's window, closes the box.
        EXPECT_TRUE(inner->UI_DoMouseEvent(
            inner.get(), ui::MouseEvent(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, {1, 1})));
        EXPECT_TRUE(about->IsClosePosted());
        about->EndModal();
    }
}

/// The changes of place and order that the thread's windows are told of, in their order.
class WindowPosLog {
public:
    struct Change {
        HWND window;
        UINT flags;
    };

    // Hooks this thread only and sees messages sent to its windows. The hook procedure gets no
    // pointer to the log and finds it through sLog, so one log at a time may exist.
    WindowPosLog() : mHook(SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId())) { sLog = this; }
    // The hook goes before the pointer is cleared, so no record is written to a log that is being
    // destroyed.
    ~WindowPosLog()
    {
        UnhookWindowsHookEx(mHook);
        sLog = nullptr;
    }
    // A copy would remove the same hook a second time and clear sLog under the original.
    WindowPosLog(const WindowPosLog&) = delete;
    WindowPosLog& operator=(const WindowPosLog&) = delete;

    bool IsHooked() const { return mHook != nullptr; }
    std::vector<Change> changes;

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // lParam leads to the message, whose own lParam points to the WINDOWPOS. That is valid
        // only during the call, so window and flags are copied out.
        if (code == HC_ACTION && sLog && message->message == WM_WINDOWPOSCHANGED) {
            const auto* position = reinterpret_cast<const WINDOWPOS*>(message->lParam);
            sLog->changes.push_back({message->hwnd, position->flags});
        }
        // Passed on in every case, recorded or not, so that other hooks of the chain still run.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline WindowPosLog* sLog = nullptr;
    HHOOK mHook;
};

TEST_F(QELAboutDlogTest, ShowingTheFaceMovesTheContentInTheWindowOrderAfterwards)
{
    // A window manager stacks the frame of a face just shown above all windows, and hears of nothing but real changes
    // of the order: the content, which the system already holds over its owner, has to change its place in the order
    // once the face shows, or the manager leaves it under the face's frame.
    const auto about = MakeAbout(L"Content");
    const InnerDialogPtr inner = about->GetInnerDialog();
    ASSERT_NE(inner, nullptr);
    const HWND face = about->GetPlatformWindow(), content = inner->GetPlatformWindow();
    // Started after the box is built, so the changes made during construction are not in the log.
    WindowPosLog log;
    ASSERT_TRUE(log.IsHooked());
    about->BeginModal();
    // Finds the moment when the face becomes visible, which is the starting point for the check
    // below.
    const auto shown = std::ranges::find_if(log.changes, [&](const WindowPosLog::Change& change) {
        return change.window == face && (change.flags & SWP_SHOWWINDOW);
    });
    ASSERT_NE(shown, log.changes.end()) << "the face was not shown";
    // Searching from `shown` onwards leaves out earlier moves of the content. A change without
    // SWP_NOZORDER is one that touched the order.
    EXPECT_TRUE(std::any_of(shown, log.changes.end(), [&](const WindowPosLog::Change& change) {
        return change.window == content && !(change.flags & SWP_NOZORDER);
    })) << "the content kept its place in the order after the face showed";
    EXPECT_TRUE(StandsOver(content, face));
    EXPECT_EQ(GetWindow(content, GW_OWNER), face);
    about->EndModal();
}

TEST_F(QELAboutDlogTest, CustomChildIsAddedOnceAndShowsAndHidesWithTheBox)
{
    const auto about = MakeAbout({}, {8, 4});
    const auto first = MakeRef<ui::UI_SubView>();
    first->UI_SetLocalRectF({30, 20, 50, 24});
    about->SetCustomChildNode(first);
    const InnerDialogPtr inner = about->GetInnerDialog();
    ASSERT_NE(inner, nullptr);
    // The node's own position goes into the window's place, so it ends at the corner and keeps
    // only its size. The window then stands at (8, 4) + (30, 20) = (38, 24) on the face.
    EXPECT_EQ(first->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 50, 24));
    const Rect32 face = ScreenRect(*about), content = ScreenRect(*inner);
    EXPECT_EQ(Point32(content.x - face.x, content.y - face.y), Point32(38, 24));

    about->SetCustomChildNode(MakeRef<ui::UI_SubView>());
    EXPECT_EQ(about->GetInnerDialog(), inner) << "content is added once";
    // The two children are the face's background and the first node; the second node was not
    // added.
    EXPECT_EQ(inner->GetDialogViewContainer()->ChildSize(), 2u);

    // The content window follows the first showing and the hiding, but the later showing leaves it
    // hidden.
    about->UI_Show(true);
    EXPECT_TRUE(inner->UI_IsShown());
    about->UI_Show(false);
    EXPECT_FALSE(inner->UI_IsShown());
    about->UI_Show(true);
    EXPECT_FALSE(inner->UI_IsShown()) << "showing again refreshes the content without showing it";
}

TEST_F(QELAboutDlogTest, ArchiveBuiltBoxIgnoresACustomChild)
{
    const auto about = MakeAbout(L"Content");
    const InnerDialogPtr inner = about->GetInnerDialog();
    about->SetCustomChildNode(MakeRef<ui::UI_SubView>());
    EXPECT_EQ(about->GetInnerDialog(), inner);
    // Background and archive root, as before the call: content from an archive counts as the one
    // content a box may have.
    EXPECT_EQ(inner->GetDialogViewContainer()->ChildSize(), 2u);
}

TEST_F(QELAboutDlogTest, TwoBoxesShareTheirPicturesUntilTheLastGoes)
{
    auto first = MakeAbout();
    const auto second = MakeAbout();
    // The first box goes before the second gets its content, so the background made next depends
    // on pictures that outlast the first box.
    first = nullptr;
    const auto node = MakeRef<ui::UI_SubView>();
    node->UI_SetLocalRectF({0, 0, 20, 20});
    second->SetCustomChildNode(node);
    const auto* background =
        dynamic_cast<PNGBackground*>(second->GetInnerDialog()->GetDialogViewContainer()->ChildGet(0).get());
    ASSERT_NE(background, nullptr);
    EXPECT_NE(background->GetImage(), nullptr) << "the face still draws after the other box went";
}

TEST_F(QELAboutDlogTest, BadPicturesAndArchivesRaiseAndLeaveNothingBehind)
{
    // Three kinds of bad input: XML that breaks off, well-formed XML naming an unknown class, and
    // four bytes that are no picture.
    mResources.AddText(L"Broken", "<prop.map version='4'><prop.list>");
    mResources.AddText(L"NoRoot", ContentArchive({0, 0}, "qelui::NoSuchClass"));
    mResources.files[L"Garbage.png"] = {1, 2, 3, 4};
    struct Case {
        const wchar_t* image;
        const wchar_t* archive;
        bool invalidType;
    };
    // The flag tells which error key is due. Missing or unreadable pictures and the unknown root
    // class raise the type conversion key, while a broken or absent archive has to raise some
    // other key.
    const Case cases[] = {
        {L"Missing", L"", true},
        {L"Garbage", L"", true},
        {L"Face", L"NoRoot", true},
        {L"Face", L"Broken", false},
        {L"Face", L"MissingArchive", false},
    };
    // The temporary box is gone at the end of this statement, so what it leaves in caches is not
    // taken for a leak and its windows are not in the count below.
    MakeAbout(L"Content"); // warms up the caches
    const int windows = CountThreadWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(qelcore::utility::UTF16to8(UTF16String(c.image) + L"/" + c.archive));
        const int leaked = CountLeakedGdiObjects([&] {
            // The error is caught inside the counted function, so the half-built box is already
            // unwound when the GDI objects are counted again.
            try {
                MakeRef<QELAboutDlog>(&mResources, c.image, PointF(), c.archive, mWindow->UI_GetDrawSupplier(),
                                      mWindow.get(), QELAboutDlog::NodeFactory(), true);
                ADD_FAILURE() << "no error";
            } catch (const qelcore::config::Error& error) {
                EXPECT_EQ(error.GetKey() == qelcore::config::kInvalidTypeConversionKey, c.invalidType)
                    << error.GetKey();
            }
        });
        EXPECT_EQ(leaked, 0);
        // An unchanged count shows that windows created before the failure were destroyed as well.
        EXPECT_EQ(CountThreadWindows(), windows);
    }
}

} // namespace
} // namespace qelui::sharedui
