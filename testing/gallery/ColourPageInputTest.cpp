// The colour page worked with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>
#include <qelui/sharedviews/colorpicker/ColorPickerDialog.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/WindowScript.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace sharedui;
using namespace ui;

// Works two sets of colour views on one page: an embedded picker, whose views come first, and a
// live board, whose views come second. The tests act through the input driver, pump messages until
// a swatch, mode or status shows the effect, then compare the views with each other. A dialog runs
// its own modal loop, so whatever has to happen inside it is set up before the input that opens
// it, under a watchdog.
class ColourPageInputTest : public GalleryPageTest {
protected:
    ColourPageInputTest() : GalleryPageTest(L"colour") { mWindow->UI_UpdateNow(); }

    /// The live board's views: the second of each class on the page, after the embedded picker's.
    ColorPickerSquareView& Square() { return *FindOnPage<ColorPickerSquareView>().at(1); }
    // Index 1 relies on the page's order of views; at() throws if the page has fewer than two of
    // them.
    ColorPickerChipView& Chip() { return *FindOnPage<ColorPickerChipView>().at(1); }
    // Looks the swatch up again on each call, so a wait that polls it reads the current colour.
    limner::ColorRGBA Swatch() { return FindOnPage<UI_Swatch>().at(1)->GetValue()->Convert({}); }

    // Returns a reference and so throws when no label matches, which ends the test at the lookup.
    gallery::Action& FindAction(const UTF16String& label)
    {
        for (gallery::Action* action : FindOnPage<gallery::Action>()) {
            if (action->GetLabel() == label)
                return *action;
        }
        throw std::runtime_error("no such action");
    }

    UI_ColorPickerControlsContainer& Picker() { return *FindOnPage<UI_ColorPickerControlsContainer>().at(0); }
    limner::ColorRGBA PickerSwatch() { return FindOnPage<UI_Swatch>().at(0)->GetValue()->Convert({}); }
    // The ID must exist in the picker's content, as the result is dereferenced unchecked.
    UI_Node& PickerChild(const char* id) { return *Picker().GetContentView()->UI_ChildGetFromID(id); }

    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(ColourPageInputTest, TheEmbeddedPickerFollowsDragsTypedHexModesAndTheChip)
{
    using Ids = UI_ColorPickerControlsContainer;
    // Kept until the last step, where the chip must bring this colour back after a drag, a mode
    // change and typed hex.
    const limner::ColorRGBA opening = PickerSwatch();
    UI_Node& square = PickerChild(Ids::kSquareViewID);
    mUser.Drag(square, {40, 200}, {220, 30});
    ASSERT_TRUE(PumpUntil([&] { return PickerSwatch() != opening; }));
    EXPECT_EQ(PickerSwatch(), Picker().GetConstModel().GetColorRGB());
    EXPECT_TRUE(mWindow->GetStatus().starts_with(L"Picker: #")) << mWindow->GetStatus();

    auto& group = dynamic_cast<UI_RadioGroup&>(PickerChild(Ids::kRadioGroupID));
    // The mode's enum value serves as the child index, so the group's buttons must stand in the
    // order of TamixColorPickerMode.
    mUser.Click(*group.ChildGet(static_cast<std::size_t>(TamixColorPickerMode::Blue)));
    ASSERT_TRUE(PumpUntil([&] { return Picker().GetConstModel().GetMode() == TamixColorPickerMode::Blue; }));

    auto& hex = dynamic_cast<UI_TextEdit&>(PickerChild(Ids::kHexFieldID));
    mUser.Click(hex);
    // With the old text selected, typing replaces it instead of adding to it; the newline then
    // commits the entry.
    hex.SelectAll();
    mUser.Type(L"ff8000\n");
    // ff is 255, so red is 255/255 = 1; 80 is 128, so green is 128/255, about 0.502; 00 gives 0.
    EXPECT_TRUE(PumpUntil([&] { return PickerSwatch() == limner::ColorRGBA(1, 128 / 255.0f, 0); }));
    EXPECT_EQ(hex.GetValue(), L"ff8000");

    mUser.Click(PickerChild(Ids::kChipViewID), {30, 60});
    EXPECT_TRUE(PumpUntil([&] { return PickerSwatch() == opening; })) << "the chip's lower half goes back";
}

TEST_F(ColourPageInputTest, TheDialogOpensOnThePickersColourAndCancelLeavesThePicker)
{
    const limner::ColorRGBA before = PickerSwatch();
    bool shown = false;
    {
        const ModalWatchdog watchdog;
        // Scheduled ahead of the click, because the dialog's modal loop has to run this call while
        // the dialog is open.
        const DelayedCall cancel(
            [&] {
                auto* const dialog = dynamic_cast<ColorPickerDialog*>(OS_Window::UI_GetWindow(GetActiveWindow()));
                // A failed assertion here leaves only the lambda, not the test; the check of
                // `shown` after the block catches that, as well as a call that never ran.
                ASSERT_NE(dialog, nullptr);
                shown = IsWindowVisible(dialog->GetPlatformWindow());
                EXPECT_EQ(dialog->GetColorRGB(), before);
                InputDriver(*dialog, InputRoute::System).PressKey(Key::Escape);
            },
            Milliseconds(200));
        mUser.Click(FindAction(L"Colour picker dialog\u2026"));
        EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus() == L"Dialog: cancelled"; })) << mWindow->GetStatus();
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(PickerSwatch(), before);
}

TEST_F(ColourPageInputTest, TheDialogTellsNothingToAPageThatClosedUnderIt)
{
    // Started by a key, the action runs without the tree holding its page.
    FindAction(L"Colour picker dialog\u2026").UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    // A weak reference doesn't keep the page alive and reads as null once the page is gone, which
    // proves below that it was destroyed under the dialog.
    const UI_WeakNodeRef left(&mWindow->GetPage());
    UTF16String status;
    const ModalWatchdog watchdog;
    // Captures by reference, so the locals it uses are declared before it and outlive it.
    const DelayedCall cancel(
        [&] {
            auto* const dialog = dynamic_cast<ColorPickerDialog*>(OS_Window::UI_GetWindow(GetActiveWindow()));
            ASSERT_NE(dialog, nullptr);
            mWindow->OpenPage(*gallery::PageEntry::Find(L"welcome"));
            ASSERT_EQ(left.Get(), nullptr);
            // Read after the new page has opened, so that any later difference can come only from
            // the dialog's closing.
            status = mWindow->GetStatus();
            InputDriver(*dialog).PressKey(Key::Escape);
        },
        Milliseconds(200));
    InputDriver(*mWindow).PressKey(Key::Space);
    // Both conditions are needed: before the dialog opens there is no modal window either, and the
    // wait would end at once.
    ASSERT_TRUE(PumpUntil([&] { return cancel.HasRun() && !mManager.HasModalWindow(); }));
    EXPECT_EQ(mWindow->GetStatus(), status);
}

TEST_F(ColourPageInputTest, ADragColoursChipAndSwatchAndEscapeTakesItBack)
{
    const limner::ColorRGBA opening = Swatch();
    mUser.Click(Square(), {200, 40});
    ASSERT_TRUE(PumpUntil([&] { return Swatch() != opening; }));
    EXPECT_EQ(Chip().GetColor(), Swatch());
    // The marker lies 2 less than the click on both axes: (200, 40) gives (198, 38).
    EXPECT_NEAR(Square().GetMarker().x, 198, 0.01);
    EXPECT_NEAR(Square().GetMarker().y, 38, 0.01);
    EXPECT_TRUE(mWindow->GetStatus().starts_with(L"Colour: #")) << mWindow->GetStatus();

    // The colour to which Escape must return: the one before the drag, not the one the page opened
    // with.
    const limner::ColorRGBA picked = Swatch();
    mUser.MoveTo(Square(), {100, 150});
    mUser.Press();
    mUser.MoveTo(Square(), {60, 200});
    ASSERT_TRUE(PumpUntil([&] { return Swatch() != picked; }));
    // The gallery's window does not get the real keyboard under a display without a window manager: the keys are
    // dispatched as the window would dispatch them, into the real drag.
    InputDriver keys(*mWindow);
    keys.PressKey(Key::Up, kShiftKey);
    // The drag to y = 200 left the marker at 198. Shift with the arrow must lift it by more than
    // 9, to above 189.
    EXPECT_TRUE(PumpUntil([&] { return Square().GetMarker().y < 198 - 9; })) << Square().GetMarker();
    // Sent while the button is still down, since only a running drag can be taken back; the
    // release comes after.
    keys.PressKey(Key::Escape);
    mUser.Release();
    EXPECT_TRUE(PumpUntil([&] { return Swatch() == picked; }));

    mUser.Click(Chip(), {30, 60});
    EXPECT_TRUE(PumpUntil([&] { return Swatch() == opening; })) << "the chip's lower half goes back";
}

TEST_F(ColourPageInputTest, ModeButtonsSwitchTheViewsAndTheNativeChooserSetsTheColour)
{
    // Scrolls the button into view, because real pointer input can only reach what is visible.
    ShowOnPage(FindAction(L"Red"));
    mUser.Click(FindAction(L"Red"));
    ASSERT_TRUE(PumpUntil([&] { return Square().GetMode() == TamixColorPickerMode::Red; }));

    // Taken after the mode switch, as the colour that the chooser is to open on.
    const limner::ColorRGBA opening = Swatch();
    bool owned = false;
    {
        const ModalWatchdog watchdog;
        // The script must exist before the click, since it answers the chooser from within the
        // chooser's own modal loop.
        const WindowScript script(mWindow->GetPlatformWindow(), {{WindowKind::SystemDialog, [&](HWND chooser) {
                                                                      owned = GetWindow(chooser, GW_OWNER) ==
                                                                              mWindow->GetPlatformWindow();
                                                                      // Posted rather than sent, so the handler returns
                                                                      // before the chooser deals with OK and closes.
                                                                      PostMessageW(chooser, WM_COMMAND, IDOK, 0);
                                                                  }}});
        mUser.Click(FindAction(L"Native chooser\u2026"));
        EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus().starts_with(L"Native chooser: #"); }));
    }
    EXPECT_TRUE(owned) << "the chooser belongs to the gallery's window";
    const limner::ColorRGBA chosen = Swatch();
    // The chooser holds whole bytes, so a channel may move by up to half a step, 0.5/255 or about
    // 0.002. For example, 0.25 is 63.75 steps, rounds to 64 and comes back as about 0.251.
    for (const auto& [before, after] : {std::pair(opening.red, chosen.red), std::pair(opening.green, chosen.green),
                                        std::pair(opening.blue, chosen.blue)})
        EXPECT_NEAR(after, before, 0.5 / 255) << "the colour it opened on, in steps of a byte";
    EXPECT_EQ(Chip().GetColor(), chosen);
}

} // namespace
} // namespace qelui::controls
