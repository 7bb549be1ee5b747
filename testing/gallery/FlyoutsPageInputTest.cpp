// The flyouts page worked with real input through the system.

#include "frame/GalleryWindow.h"

#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/testing/FindNodes.h>
#include <qelui/testing/UITest.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// The flyout that this thread shows, or null.
UI_IconFlyoutMenu* FindShownFlyout()
{
    UI_IconFlyoutMenu* shown = nullptr;
    // The enumeration visits this thread's windows only. The callback captures nothing, so it can
    // pass as a plain function pointer, and the address of the result reaches it through the
    // LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            auto* const menu = dynamic_cast<UI_IconFlyoutMenu*>(OS_Window::UI_GetWindow(window));
            if (menu && menu->IsFlyoutShown())
                *reinterpret_cast<UI_IconFlyoutMenu**>(found) = menu;
            // Going on after a match means that the last shown flyout visited is the one answered.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// Each test gets its own gallery window, shown, activated and opened on the flyouts page. Open()
// clicks an opener and waits for the flyout, and Row() then picks a row to point at or click.
class FlyoutsPageInputTest : public UITest {
protected:
    FlyoutsPageInputTest()
    {
        mWindow->UI_Show(true);
        mWindow->UI_Activate();
        mWindow->OpenPage(*gallery::PageEntry::Find(L"flyouts"));
    }
    // This body runs before the members are destroyed, so captures end while the window still
    // exists.
    ~FlyoutsPageInputTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    // Finds the first action on the page whose label is exactly this one. A missing label throws,
    // so callers can use the reference without a check.
    gallery::Action& Opener(const UTF16String& label)
    {
        std::vector<gallery::Action*> actions;
        CollectNodes(mWindow->GetPage(), actions);
        for (gallery::Action* const action : actions) {
            if (action->GetLabel() == label)
                return *action;
        }
        throw std::runtime_error("no such opener");
    }

    /// Clicks the opener and answers the flyout that it opens.
    UI_IconFlyoutMenu& Open(const UTF16String& label)
    {
        mUser.Click(Opener(label));
        // The flyout may appear only after more messages are handled. A timeout is recorded here
        // without stopping, and the null check below then ends the test.
        EXPECT_TRUE(PumpUntil([] { return FindShownFlyout() != nullptr; }));
        UI_IconFlyoutMenu* const menu = FindShownFlyout();
        if (!menu)
            throw std::runtime_error("no flyout opened");
        PumpUntilSettled();
        return *menu;
    }

    // The index counts the container's children from 0 and must be below their number, since
    // std::next checks nothing. A child of another class makes the cast throw std::bad_cast.
    const BasicFlyoutMenuItem& Row(UI_IconFlyoutMenu& menu, std::size_t index)
    {
        return dynamic_cast<const BasicFlyoutMenuItem&>(
            **std::next(menu.GetIconFlyoutMenuItemContainer()->ChildBegin(), static_cast<std::ptrdiff_t>(index)));
    }

    // Declared before the input driver, whose initializer dereferences it.
    boost::intrusive_ptr<gallery::GalleryWindow> mWindow = MakeRef<gallery::GalleryWindow>();
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(FlyoutsPageInputTest, EachFlyoutOpensFromItsButtonAndAnswersTheStatusLine)
{
    struct Case {
        const wchar_t* opener;
        std::size_t row;
        const wchar_t* status;
    };
    const Case cases[] = {
        {L"Text with shortcuts", 5, L"Text with shortcuts: row 5"},
        {L"Icons", 2, L"Icons: row 2"},
        {L"Colours", 0, L"Colours: row 0"},
        {L"Custom icons", 1, L"Custom icons: row 1"},
        {L"Long, scroll bar", 3, L"Long, scroll bar: row 3"},
        {L"Tear-off", 3, L"Tear-off: row 3"},
    };
    for (const bool dark : {false, true}) {
        mWindow->SetDark(dark);
        for (const Case& c : cases) {
            UI_IconFlyoutMenu& menu = Open(c.opener);
            // The flyout goes away after the choice, so its end is watched through a weak
            // reference; the plain references to the menu and its row must not be used after that.
            const UI_WeakNodeRef menuRef(&menu);
            // It opens below its button, left edges aligned, or beside it for the tear-off flyout.
            const gallery::Action& button = Opener(c.opener);
            // The button's place is in fractions and the flyout's frame in whole pixels, so the
            // first is rounded before the two are compared.
            const Rect32 opener = limner::RoundToIntegerRect(button.UI_LocalToGlobalF(button.UI_GetLocalRectF()),
                                                             limner::RectRounding::Nearest);
            const Rect32 frame = menu.UI_GetGlobalStructureRect();
            // The view compares the text; comparing the bare pointers would compare addresses.
            if (std::wstring_view(c.opener) == L"Tear-off")
                EXPECT_EQ(frame.x, opener.x + opener.width) << c.opener;
            else
                EXPECT_EQ(Point32(frame.x, frame.y), Point32(opener.x, opener.y + opener.height)) << c.opener;

            const BasicFlyoutMenuItem& row = Row(menu, c.row);
            mUser.MoveTo(row);
            EXPECT_TRUE(PumpUntil([&] { return row.IsItemHighlighted(); })) << c.opener;
            // Only icon rows have a picture to check. It is their fourth child, hence the 3.
            if (const auto* const icon = dynamic_cast<const IconFlyoutMenuItem*>(&row)) {
                const auto& picture = dynamic_cast<const UI_StaticImage&>(**std::next(icon->ChildBegin(), 3));
                ASSERT_NE(picture.GetImage(), nullptr) << c.opener;
                EXPECT_EQ(picture.GetImage()->GetWidth(), 16) << c.opener;
            }
            mUser.Click(row);
            EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus() == c.status; })) << c.opener;
            // The page releases the menu from a timer.
            EXPECT_TRUE(PumpUntil([&] { return menuRef.Get() == nullptr; })) << c.opener;
        }
    }
}

TEST_F(FlyoutsPageInputTest, TheKeysChooseAndEscapeDismisses)
{
    UI_IconFlyoutMenu& menu = Open(L"Selected over the button");
    // The selected row, Save, covers the button, their bottoms level.
    const gallery::Action& button = Opener(L"Selected over the button");
    const RectF opener = button.UI_LocalToGlobalF(button.UI_GetLocalRectF());
    const RectF save = Row(menu, 2).UI_GetLocalRectF(true);
    // With the flyout's top at 100 and Save 20 high at 40 within it, Save ends at 160, which a
    // button bottom of 159.6 also rounds to.
    EXPECT_EQ(static_cast<float>(menu.UI_GetGlobalStructureRect().y) + save.y + save.height,
              std::round(opener.y + opener.height));
    // This driver takes the default route instead of the system's, and the status is read straight
    // after the keys with no pumping between.
    InputDriver keys(*mWindow);
    // From row 2, Down skips rows 3 and 4 and lands on 5, which Return then chooses.
    keys.PressKey(Key::Down);
    keys.PressKey(Key::Return);
    EXPECT_EQ(mWindow->GetStatus(),
              L"Selected over the button: row 5"); // past the separator and Print, which is disabled

    Open(L"Long, scroller buttons");
    keys.PressKey(Key::Escape);
    EXPECT_EQ(mWindow->GetStatus(), L"Long, scroller buttons: dismissed");
}

} // namespace
} // namespace qelui::controls
