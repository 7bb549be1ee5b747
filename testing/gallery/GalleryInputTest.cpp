// The gallery worked as a user works it, with real input through the system.

#include "GalleryPageTest.h"

#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/pickers/UI_Knob.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_UnitNumberPopup.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/controls/sliders/UI_ComboSliderT.h>
#include <qelui/controls/sliders/UI_PopupSlider.h>
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/ModalWatchdog.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// Each test starts on the scrolling page, and those about other controls open their own page
// first. They find controls by class, and by caption where several are alike, scroll them into
// view where needed, and drive them with system input.
class GalleryInputTest : public GalleryPageTest {
protected:
    GalleryInputTest() : GalleryPageTest(L"scrolling") {}

    // Filled after the base constructor has opened the scrolling page. Tests that open another
    // page search that one afresh and leave these pointers alone.
    std::vector<UI_ScrollView*> mViews = FindOnPage<UI_ScrollView>();
};

TEST_F(GalleryInputTest, OneWheelNotchArrowsAndAMiddleDragScrollAView)
{
    ASSERT_FALSE(mViews.empty());
    UI_ScrollView& view = *mViews.front();
    const UI_ScrollBar& y = *view.GetScrollBarY();
    InputDriver user(*mWindow, InputRoute::System);

    // The pointer has to be over the view before the wheel turns, since the wheel step names no
    // target of its own.
    user.MoveTo(view, {60, 60});
    user.Wheel(-1);
    // The distance of a notch is a user setting, so it is asked of the system; 3 stays in place if
    // the call fails. With 3 lines of 16 each, the bar should stand at 48, give or take 1.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    ASSERT_TRUE(PumpUntil([&] { return y.GetValue().first > 0; }));
    EXPECT_NEAR(y.GetValue().first, static_cast<float>(lines) * y.GetEffectiveLineSize(), 1);
    // Ends any capture still running after the wheel, so that the click on the other bar starts
    // afresh.
    mManager.EndActiveCaptures(/*cancel=*/false);

    const UI_ScrollBar& x = *view.GetScrollBarX();
    user.Click(*x.GetScrollButton(/*first=*/false));
    EXPECT_NEAR(x.GetValue().first, x.GetEffectiveLineSize(), 1);

    const double before = x.GetValue().first;
    user.MoveTo(view, {100, 60});
    user.Press(MouseButton::Middle);
    // The content follows the pointer: dragging 20 to the left raises the horizontal value by 20.
    user.MoveBy({-20, 0});
    user.Release(MouseButton::Middle);
    EXPECT_EQ(x.GetValue().first, before + 20);
}

TEST_F(GalleryInputTest, ThePageScrollsInItsWindowAndNoLongerOnceItFits)
{
    UI_ScrollView& scroller = GetPageScroller();
    const UI_ScrollBar& bar = *scroller.GetScrollBarY();
    ASSERT_TRUE(bar.UI_IsShown()); // the page is taller than the window at first
    InputDriver user(*mWindow, InputRoute::System);
    // Kept from before the drag, because the thumb moves with the pointer and its rectangle would
    // no longer give the starting point.
    const PointF thumb = bar.GetScrollThumbRect().Center();
    user.MoveTo(bar, thumb);
    user.Press();
    user.MoveTo(bar, thumb + PointF(0, 200));
    user.Release();
    // The drag is meant to reach the end of the bar, where the bottom of the viewed part must meet
    // the bottom of the content exactly.
    const RectF viewed = scroller.GetViewedContentRectF();
    EXPECT_GT(viewed.y, 0);
    EXPECT_FLOAT_EQ(viewed.y + viewed.height, scroller.GetContentRectF().height); // at the end, no blank

    // The page is still scrolled to its end when the window grows by 400. The offset must
    // therefore return to 0 as the bar goes, and the page must take up the full viewable width.
    Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    frame.height += 400;
    mWindow->UI_SetGlobalStructureRect(frame);
    ASSERT_TRUE(PumpUntil([&] { return !bar.UI_IsShown(); }));
    EXPECT_EQ(scroller.GetViewedContentRectF().y, 0);
    EXPECT_EQ(mWindow->GetPage().UI_GetLocalRectF().width, scroller.GetViewableRectF().width);
}

TEST_F(GalleryInputTest, OnThePanelsPageASplitterDragsAndASectionCloses)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"panels"));
    const std::vector<UI_SplitterView*> splitters = FindOnPage<UI_SplitterView>();
    const std::vector<UI_SectionView*> sections = FindOnPage<UI_SectionView>();
    ASSERT_FALSE(splitters.empty());
    ASSERT_FALSE(sections.empty());
    InputDriver user(*mWindow, InputRoute::System);

    UI_SplitterView& splitter = *splitters.front();
    // Both rectangles are taken before the drag, as the later expectations are worked out from the
    // starting layout.
    const RectF bounds = splitter.UI_GetLocalRectF();
    const RectF bar = splitter.GetSplitArea();
    user.MoveTo(splitter, bar.Center());
    user.Press();
    user.MoveBy({bounds.width / 4, 0});
    // A quarter of the width takes the split from one half to 0.75. It is read with the button
    // still down, so the split has to follow the drag live.
    EXPECT_NEAR(splitter.GetSplitPercentage(), 0.75f, 0.01f);
    user.Release();
    // The left view ends one bar's width before the split: at 400 wide with a bar of 8, that is
    // 300 - 8 = 292.
    EXPECT_NEAR(splitter.GetTopLeftView()->UI_GetLocalRectF().width, bounds.width * 0.75f - bar.width, 1);

    UI_SectionView& section = *sections.front();
    ASSERT_TRUE(section.GetOpened());
    // The point lies in the header, which toggles the section; the content below it is then
    // hidden.
    user.Click(section, {10, 9});
    EXPECT_FALSE(section.GetOpened());
    EXPECT_FALSE(section.GetContentView()->UI_IsShown());
    EXPECT_EQ(section.UI_GetLocalRectF().height,
              UI_SectionView::kDefaultHeaderHeight + 1); // the page's host resized it
}

TEST_F(GalleryInputTest, OnARulerAClickAddsAStopAndItsPopupChangesItsJustification)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"panels"));
    const std::vector<UI_TabStop*> rulers = FindOnPage<UI_TabStop>();
    ASSERT_EQ(rulers.size(), 2u);
    UI_TabStop& ruler = *rulers.front();
    // The rulers are at the bottom of the page, which scrolls to them.
    UI_ScrollView& scroller = GetPageScroller();
    // The ruler's rectangle goes through global coordinates into those of the content view, which
    // is what the scroller is given. The click and the popup's expected place come after this,
    // since scrolling moves the ruler on the screen.
    scroller.ScrollIntoView(
        scroller.GetContentView()->UI_GlobalToLocalF(ruler.UI_LocalToGlobalF(ruler.UI_GetLocalRectF())), true);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(ruler, {110, 5});
    auto& popup = dynamic_cast<UI_TabStop::UI_JustifySelectionPopup&>(*ruler.GetJustificationPopupWindow());
    ASSERT_TRUE(PumpUntil([&] { return popup.UI_IsShown(); }));
    // The popup is 56 by 16 and centred on the click's x: from 110 - 28 = 82 to 138. Its top at
    // -17 puts its bottom at -1, just above the ruler. The click's y plays no part.
    const Rect32 place = ruler.UI_LocalToGlobal(Rect32(110 - 28, -17, 56, 16));
    EXPECT_EQ(popup.UI_GetGlobalStructureRect(), place);

    // At 48 of 56 across, the click falls near the popup's right end.
    user.Click(popup.GetInnerView(), {48, 8}); // the right justification
    EXPECT_FALSE(popup.UI_IsShown());
}

TEST_F(GalleryInputTest, OnThePickersPageADialPointsAtAPressAndAKnobTurnsWithADrag)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"pickers"));
    // A knob is an angle picker too, so this one list holds both kinds, and the casts below tell
    // them apart. Disabled ones and those without a known value are passed over.
    const std::vector<UI_AnglePicker*> dials = FindOnPage<UI_AnglePicker>();
    const auto picker = std::find_if(dials.begin(), dials.end(), [](const UI_AnglePicker* dial) {
        return !dynamic_cast<const UI_Knob*>(dial) && dial->GetEditBox() && dial->IsEnabled() && dial->IsValueKnown();
    });
    const auto knob = std::find_if(dials.begin(), dials.end(), [](const UI_AnglePicker* dial) {
        return dynamic_cast<const UI_Knob*>(dial) && dial->IsEnabled() && dial->IsValueKnown();
    });
    ASSERT_NE(picker, dials.end());
    ASSERT_NE(knob, dials.end());
    ShowOnPage(**picker);
    InputDriver user(*mWindow, InputRoute::System);
    const RectF dial = (*picker)->GetDialRect();
    // A third of the width stays inside the dial, whose edge is half a width from its centre: for
    // a dial of 60, the press is 20 out of 30. Straight to the right reads as 90.
    user.Click(**picker, dial.Center() + PointF(dial.width / 3, 0));
    EXPECT_EQ((*picker)->GetValue(), 90);
    // The qualified call reads the field's text, degree sign included, instead of its number.
    EXPECT_EQ((*picker)->GetEditBox()->UI_TextEdit::GetValue(), L"90\u00B0");

    ShowOnPage(**knob);
    // The knob turns by the distance dragged and not towards the pointer, so the expected value is
    // relative to this one: 20 to the right adds 20.
    const double before = (*knob)->GetValue();
    user.MoveTo(**knob, {10, 20});
    user.Press();
    EXPECT_EQ((*knob)->GetValue(), before) << "no jump at the press";
    user.MoveBy({20, 0});
    user.Release();
    EXPECT_EQ((*knob)->GetValue(), before + 20);
}

TEST_F(GalleryInputTest, OnTheSlidersPageACombinationSliderWritesItsDragIntoItsField)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"sliders"));
    const std::vector<UI_ComboSlider*> sliders = FindOnPage<UI_ComboSlider>();
    ASSERT_FALSE(sliders.empty());
    UI_ComboSlider& slider = *sliders.front();
    ShowOnPage(slider);
    InputDriver user(*mWindow, InputRoute::System);
    const double before = slider.GetValue();
    const PointF thumb = slider.GetThumbRect().Center();
    user.MoveTo(slider, thumb);
    user.Press();
    user.MoveBy({30, 0});
    user.Release();
    EXPECT_GT(slider.GetValue(), before);
    // The drag has to reach the field as a number equal to the slider's own value, and the next
    // check looks for the unit in the field's text.
    EXPECT_EQ(slider.GetEditBox()->GetValue(), slider.UI_Slider::GetValue());
    EXPECT_NE(slider.GetEditBox()->UI_TextEdit::GetValue().find(L" mm"), UTF16String::npos);
}

TEST_F(GalleryInputTest, OnTheUnitsPageTheUnitPopupChangesItsFieldsUnit)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"units"));
    const std::vector<UI_UnitNumberPopup*> popups = FindOnPage<UI_UnitNumberPopup>();
    const std::vector<UI_UnitNumberEdit*> fields = FindOnPage<UI_UnitNumberEdit>();
    // The page has several unit fields, so the one wanted is told by its caption.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const UI_UnitNumberEdit* edit) {
        return mWindow->GetPage().CaptionOf(*edit) == L"Choose a unit";
    });
    ASSERT_FALSE(popups.empty());
    ASSERT_NE(field, fields.end());
    UI_UnitNumberPopup& popup = *popups.front();
    ShowOnPage(popup);
    // Changing the unit must change only how the value is shown. Half an inch is 36 points, so the
    // text becomes 0.5 in while the value stays what it was.
    const double points = (*field)->GetValue();
    InputDriver user(*mWindow, InputRoute::System);
    {
        // The click on the popup runs a menu that holds up this thread until it closes. The
        // watchdog and the keys must therefore be in place before it, and the block ends the
        // watchdog once the menu is done.
        const ModalWatchdog watchdog;
        MenuKeys menu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); // Points, Picas, then past the separator to Inches
        user.Click(popup);
        EXPECT_EQ(menu.Wait().size(), popup.GetListItems().size());
    }
    // The field may take its new unit only after more messages are handled, so the text is read
    // after this wait.
    ASSERT_TRUE(PumpUntil([&] { return (*field)->GetUnits() == NumberEditUnit::Inch; }));
    EXPECT_EQ((*field)->UI_TextEdit::GetValue(), L"0.5 in");
    EXPECT_DOUBLE_EQ((*field)->GetValue(), points);
}

TEST_F(GalleryInputTest, OnTheUnitsPageAPresetGoesIntoItsField)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"units"));
    const std::vector<UI_UnitNumberEdit*> fields = FindOnPage<UI_UnitNumberEdit>();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const UI_UnitNumberEdit* edit) {
        return mWindow->GetPage().CaptionOf(*edit) == L"Millimetres, stepper and presets";
    });
    ASSERT_NE(field, fields.end());
    const UI_PopupButtonPtr list = (*field)->GetPopupList();
    ASSERT_TRUE(list);
    ShowOnPage(**field);
    InputDriver user(*mWindow, InputRoute::System);
    // This list opens a flyout that leaves the test running, so the keys are pressed after the
    // click instead of being prepared ahead of it.
    user.Click(*list);
    ASSERT_TRUE(PumpUntil([&] { return list->GetFlyoutMenu() != nullptr; }));
    // Home comes first so that the count starts at the first preset, whichever row is highlighted
    // on opening.
    for (const Key key : {Key::Home, Key::Down, Key::Down, Key::Return}) // the third preset, "10mm"
        user.PressKey(key);
    ASSERT_TRUE(PumpUntil([&] { return (*field)->UI_TextEdit::GetValue() == L"10.0 mm"; }));
    // Read in the unit shown, where 10 mm is 10; the tolerance leaves room for rounding in a
    // conversion.
    EXPECT_NEAR((*field)->GetValueInDisplayUnits(), 10, 1e-9);
}

TEST_F(GalleryInputTest, OnTheUnitsPageAFieldsPopupSliderChangesItLiveAndAClickElsewhereClosesIt)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"units"));
    const std::vector<UI_UnitNumberEdit*> fields = FindOnPage<UI_UnitNumberEdit>();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const UI_UnitNumberEdit* edit) {
        return mWindow->GetPage().CaptionOf(*edit) == L"Points, slider";
    });
    ASSERT_NE(field, fields.end());
    const std::vector<UI_PopupSlider*> buttons = FindOnPage<UI_PopupSlider>();
    // Other fields may have such buttons too, so the right one is known by being inside the field.
    const auto button = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const UI_PopupSlider* popup) { return popup->UI_IsChildOf(**field); });
    ASSERT_NE(button, buttons.end());
    ShowOnPage(**field);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(**button);
    ASSERT_TRUE((*button)->IsPopupOpen());
    UI_SliderPopupWindow& window = *(*button)->GetPopupWindow();
    const Rect32 under = window.UI_GetGlobalStructureRect();
    const Rect32 control = (*field)->UI_LocalToGlobal((*field)->UI_GetLocalRect());
    // One pixel of overlap is allowed: for a field from 100 to 122, the popup may start at 121 or
    // lower.
    EXPECT_GE(under.y, control.y + control.height - 1);

    UI_Slider& slider = *(*field)->GetPopupSlider();
    // Read with the popup already open, so the comparison below shows the effect of the drag
    // alone.
    const double before = (*field)->GetValue();
    user.MoveTo(slider, slider.GetThumbRect().Center());
    user.Press();
    user.MoveBy({15, 0});
    EXPECT_GT((*field)->GetValue(), before) << "the field follows the drag";
    user.Release();
    // Letting go of the slider ends the drag but must leave the popup up, or the click elsewhere
    // below would have nothing to close.
    EXPECT_TRUE((*button)->IsPopupOpen());

    // A click on another field closes the popup, and that field takes it.
    const auto other = std::find_if(fields.begin(), fields.end(), [&](const UI_UnitNumberEdit* edit) {
        return mWindow->GetPage().CaptionOf(*edit) == L"Slider and presets";
    });
    ASSERT_NE(other, fields.end());
    user.Click(**other);
    EXPECT_FALSE((*button)->IsPopupOpen());
    EXPECT_FALSE(window.UI_IsShown());
    EXPECT_TRUE((*other)->UI_HasKeyboardFocus());

    // A click on the button while open closes it without opening it again.
    PumpFor(Milliseconds(150));
    user.Click(**button);
    // Has to hold before the second click: with the popup closed, that click would open it and say
    // nothing about closing.
    ASSERT_TRUE((*button)->IsPopupOpen());
    user.Click(**button);
    EXPECT_FALSE((*button)->IsPopupOpen());
    EXPECT_FALSE(window.UI_IsShown());
}

TEST_F(GalleryInputTest, OnTheTextPageASearchBoxListsTheTermsThatContainWhatIsTyped)
{
    mWindow->OpenPage(*gallery::PageEntry::Find(L"text"));
    const std::vector<UI_SearchBox*> boxes = FindOnPage<UI_SearchBox>();
    const auto box = std::find_if(boxes.begin(), boxes.end(), [&](const UI_SearchBox* candidate) {
        return mWindow->GetPage().CaptionOf(*candidate) == L"With recent terms";
    });
    ASSERT_NE(box, boxes.end());
    ShowOnPage(**box);
    InputDriver user(*mWindow, InputRoute::System);
    // The click gives the box the keyboard, which the typed text then goes to.
    user.Click(**box, {80, 10});
    // Capitals from the middle of a term: "HOUSE" finds "Lighthouse" only if case is ignored and
    // the match may start anywhere in the term.
    user.Type(L"HOUSE");
    UI_ListBox& list = *(*box)->GetPopup()->GetPopupList();
    ASSERT_TRUE((*box)->GetPopup()->IsPopupUp());
    // Stops the test on an empty list, since the next line reads item 0.
    ASSERT_GE(list.CountItems(), 1u);
    EXPECT_EQ(list.GetItem(0)->GetItemLabel()->GetLabelText(), L"Lighthouse");
    // Down moves into the list and puts its first term into the box in place of the typed text.
    // Return then submits that term, so the history begins with it and not with "HOUSE".
    user.PressKey(Key::Down);
    EXPECT_EQ((*box)->GetValue(), L"Lighthouse");
    user.PressKey(Key::Return);
    EXPECT_EQ((*box)->GetSearchHistory()->front(), L"Lighthouse");
}

} // namespace
} // namespace qelui::controls
