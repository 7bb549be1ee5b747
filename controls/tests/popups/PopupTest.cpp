/*
 * Drives popup controls in a test window with mouse and keyboard input, then compares the popup's
 * value, the messages it announced, the menu it built and what it drew. Tests of the native menu
 * mostly use ScriptedPopup, which records the menu it is given and answers at once from a queue
 * instead of opening it. Tests of the drawn flyout send keys to it and then pump messages until
 * the popup has let go of it. After a menu closes, a press within the pause does not reopen it, so
 * repeated openings on one popup need AfterClosing or Rearm between them. The fixture holds a
 * reference to each popup made through Add and takes them out of the window at the end.
 */
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/controls/popups/UI_PopupButton.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/menu/PopupMenus.h>
#include <qelui/ui/placement/extents_t.h>

#include <gmock/gmock.h>

#include <array>
#include <deque>
#include <functional>
#include <sstream>
#include <thread>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ItemMark = utility::OS_Menu::ItemMark;

// Does nothing for a node that has no parent, so the fixture's destructor can call it again on
// popups that a test has already taken out. If the parent held the last reference, the node may be
// gone when this returns.
void RemoveNode(UI_Node& node)
{
    if (UI_Container* parent = node.UI_GetParentContainer())
        parent->ChildRemove(UI_NodePtr(&node));
}

/// A native menu entry as the popup built it.
struct MenuEntry {
    UTF16String text;
    // Counts from 1 for the first item, which leaves 0 free to mean that nothing was chosen. Item
    // index 2 therefore has id 3.
    unsigned long id;
    bool enabled;
    ItemMark mark;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails. The text
// is converted because the stream takes narrow characters.
void PrintTo(const MenuEntry& entry, std::ostream* out)
{
    *out << qelcore::utility::UTF16to8(entry.text) << " #" << entry.id << (entry.enabled ? "" : " disabled") << " mark "
         << static_cast<int>(entry.mark);
}

/// A popup whose native menu answers from a script, and which keeps what each menu held.
class ScriptedPopup : public UI_Popup {
public:
    using UI_Popup::IncrementValue;
    using UI_Popup::UI_Popup;

    /// Lets the next press open the menu at once.
    void Rearm() { GetPopupToggler() = PopupToggler(); }

    // Ids that the coming menus return, the front one first. Each opening uses up one, and an
    // empty queue counts as a dismissal.
    std::deque<unsigned long> answers;
    // One element for each call of TrackNativeMenu, so the size tells how often the native menu
    // was opened.
    std::vector<std::vector<MenuEntry>> menus;

protected:
    // Takes the place of the tracking that would hold the thread until the user chose. The entries
    // are copied into plain values because the tests look at them after the press has ended.
    unsigned long TrackNativeMenu(const utility::OS_Menu& menu, const RectF& rect) override
    {
        std::vector<MenuEntry> entries;
        for (long i = 0; i < menu.Size(); ++i)
            entries.push_back({menu.GetItemText(i), menu.GetItemID(i), menu.GetItemEnabled(i), menu.GetItemMark(i)});
        menus.push_back(entries);
        // Has to come before front(), which is undefined on an empty deque. The menu has been
        // recorded by then, so a dismissed opening still counts in menus.
        if (answers.empty())
            return 0;
        const unsigned long answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class PopupTest : public ControlTest {
protected:
    // The body runs before the members and the base class are destroyed, so mWindow still exists.
    // Popups leave the window first, then the fixture drops its references, and pumping lets work
    // they had queued run while the base is still whole.
    ~PopupTest() override
    {
        for (const auto& popup : mPopups)
            RemoveNode(*popup);
        mPopups.clear();
        PumpMessages();
    }

    // Makes a popup of the given class with one item for each text, where an empty text becomes a
    // separator. Further arguments go to the constructor. The fixed frame matters to the tests: at
    // a width of 120, a press at x 20 falls on the text and one at x 110 on the arrow.
    template <class Popup = ScriptedPopup, class... Args>
    boost::intrusive_ptr<Popup> Add(std::initializer_list<const wchar_t*> texts, Args&&... args)
    {
        auto popup = mWindow->Add<Popup>({10, 10, 120, 20}, std::forward<Args>(args)...);
        for (const wchar_t* text : texts)
            popup->AddItem(text);
        popup->SetWantsKeyboardFocus(true);
        mPopups.push_back(popup);
        return popup;
    }

    /// Waits out the pause after a menu closes, in which a press does not open it again.
    static void AfterClosing() { PumpFor(Milliseconds(120)); }

    // Keeps the popups alive after a test removes them from the window. Tests about destruction
    // must clear this or build their popup without Add.
    std::vector<UI_PopupPtr> mPopups;
    // A second driver for the same window that sends its input by way of the system. Its effects
    // may arrive late, so tests that use it pump until they see the result.
    InputDriver mUser{*mWindow, InputRoute::System};
};

// Calls on the popup take indexes from 0 while the menu's ids start at 1, so DisableItem(2) shows
// up in the entry with id 3. The check style gives the radio mark both to the current value, item
// 0, and to item 3, which was checked separately. The separator arrives as a disabled entry
// without a mark.
TEST_F(PopupTest, NativeMenuHoldsTheItemsWithTheirMarks)
{
    const auto popup = Add({L"One", L"", L"Two", L"Three"});
    popup->DisableItem(2, true);
    popup->CheckItem(3, true);
    popup->SetValue(0);
    popup->SetItemCheckStyle(true);
    mInput.Click(*popup);
    ASSERT_EQ(popup->menus.size(), 1u);
    EXPECT_THAT(popup->menus[0],
                ElementsAre(MenuEntry{L"One", 1, true, ItemMark::Radio}, MenuEntry{L"", 2, false, ItemMark::None},
                            MenuEntry{L"Two", 3, false, ItemMark::None},
                            MenuEntry{L"Three", 4, true, ItemMark::Radio}));
    EXPECT_FALSE(popup->GetDownState());
}

// An answer is an id, so 3 selects index 2. Zero, an id beyond the three items and kMenuOffScreen
// all leave the value at 0 and end in a cancel. Choosing the current item is also a cancel unless
// the popup always notifies.
TEST_F(PopupTest, NativeAnswersAndWhatTheyAnnounce)
{
    struct Case {
        const char* name;
        unsigned long answer;
        bool alwaysNotify;
        UI_Popup::ItemIndex value;
        const char* messages;
    };
    const Case cases[] = {
        {"another item", 3, false, 2, "begin changed continue finish"},
        {"dismissed", 0, false, 0, "begin cancel"},
        {"the current item", 1, false, 0, "begin cancel"},
        {"the current item, always notified", 1, true, 0, "begin changed continue finish"},
        {"an id past the items", 9, false, 0, "begin cancel"},
        {"a menu on no monitor", kMenuOffScreen, false, 0, "begin cancel"},
    };
    for (const Case& c : cases) {
        // A new popup for each case starts from a known value and has no recent closing behind it,
        // so no case has to wait out the pause.
        const auto popup = Add({L"a", L"b", L"c"});
        popup->SetValue(0);
        popup->SetAlwaysNotify(c.alwaysNotify);
        popup->answers = {c.answer};
        MessageLog log(*popup);
        mInput.Click(*popup);
        EXPECT_EQ(log.TakeFolded(), c.messages) << c.name;
        EXPECT_EQ(popup->GetValue(), c.value) << c.name;
    }
}

// Answer 2 names index 1, which is the stored value. With a known value that would be a cancel,
// but SetValueUnknown makes the same choice count as a change.
TEST_F(PopupTest, AnUnknownValueCountsAsChangedAndAQuickSecondPressStaysClosed)
{
    const auto popup = Add({L"a", L"b"});
    popup->SetValue(1);
    popup->SetValueUnknown();
    popup->answers = {2};
    MessageLog log(*popup);
    mInput.Click(*popup);
    EXPECT_EQ(log.TakeFolded(), "begin changed continue finish");
    mInput.Click(*popup);
    EXPECT_EQ(popup->menus.size(), 1u); // within 0.1 s of the close
    // Without this wait the third press would be ignored like the second. Its menu finds the queue
    // empty and is dismissed, yet still raises the count to 2.
    AfterClosing();
    mInput.Click(*popup);
    EXPECT_EQ(popup->menus.size(), 2u);
}

// A popup without items runs both callbacks around a menu that never opens: TrackNativeMenu is not
// reached, so menus stays empty.
TEST_F(PopupTest, BothCallbacksRunAlsoWithoutItems)
{
    const auto popup = Add({});
    std::vector<std::string> calls;
    popup->SetPreShowMenuCallback([&](UI_Popup&) { calls.push_back("pre"); });
    popup->SetPostShowMenuCallback([&](UI_Popup&) { calls.push_back("post"); });
    mInput.Click(*popup);
    EXPECT_THAT(calls, ElementsAre("pre", "post"));
    EXPECT_TRUE(popup->menus.empty());
}

// Uses UI_Popup itself, so the system's own menu opens. That menu runs its own message loop inside
// the click, so the keys and the watchdog must be in place before the click and stay alive until
// it returns. The inner scopes see to that.
TEST_F(PopupTest, TheRealMenuChoosesByKeysAndEscapeCancels)
{
    const auto popup = Add<UI_Popup>({L"Plain", L"", L"Off", L"Chosen"});
    popup->DisableItem(2, true);
    popup->SetValue(0);
    MessageLog log(*popup);
    {
        const ModalWatchdog watchdog;
        const MenuKeys keys({VK_UP, VK_RETURN}); // the last item
        mInput.Click(*popup);
    }
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(log.TakeFolded(), "begin changed continue finish");
    // The second menu would not open if the click came within the pause after the first one
    // closed.
    AfterClosing();
    {
        const ModalWatchdog watchdog;
        const MenuKeys keys({VK_ESCAPE});
        mInput.Click(*popup);
    }
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(log.TakeFolded(), "begin cancel");
}

// From 0, Down passes the separator at 1 and the disabled item at 2 and lands on 3. The next Down
// passes 4, which is not incrementable, and lands on 5. At either end a step leaves the value
// alone and sends nothing. For keys the change is announced before the begin message, whereas a
// menu sends begin first.
TEST_F(PopupTest, KeysStepOverIneligibleItemsWithoutWrapping)
{
    struct Step {
        Key key;
        UI_Popup::ItemIndex value;
        const char* messages;
    };
    // A, separator, B (disabled), C, D (not incrementable), E.
    const auto popup = Add({L"A", L"", L"B", L"C", L"D", L"E"});
    popup->DisableItem(2, true);
    popup->SetItemIncrementable(4, false);
    popup->SetValue(0);
    popup->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    const Step steps[] = {
        {Key::Down, 3, "changed begin continue finish"},
        {Key::Down, 5, "changed begin continue finish"},
        {Key::Down, 5, ""},
        {Key::PageUp, 0, "changed begin continue finish"},
        {Key::Up, 0, ""},
        {Key::End, 5, "changed begin continue finish"},
        {Key::Home, 0, "changed begin continue finish"},
        {Key::Left, 0, ""},
    };
    MessageLog log(*popup);
    for (const Step& step : steps) {
        mInput.PressKey(step.key);
        EXPECT_EQ(popup->GetValue(), step.value) << static_cast<int>(step.key);
        EXPECT_EQ(log.TakeFolded(), step.messages) << static_cast<int>(step.key);
    }
    // The value is 0 here, where Up sent nothing in the table. With always notify the same key
    // announces a full change although the value cannot move.
    popup->SetAlwaysNotify(true);
    mInput.PressKey(Key::Up);
    EXPECT_EQ(log.TakeFolded(), "changed begin continue finish");
}

// Item 0 is a separator, so the first item a step can reach is 1. Starting before the first item,
// Down gives 1 even though 3 is stored, while starting from the stored value it gives 4. Any
// successful step makes the value known again.
TEST_F(PopupTest, StepsFromAnUnknownValueStartBeforeTheFirstItem)
{
    struct Case {
        const char* name;
        Key key;
        bool fromStart;
        // The first is set before the value is made unknown, the second is expected after the key.
        UI_Popup::ItemIndex stored, value;
    };
    const Case cases[] = {
        {"down from the start", Key::Down, true, 3, 1},
        {"down from the stored value", Key::Down, false, 3, 4},
        {"end reaches the last", Key::End, true, 3, 4},
        {"home reaches the first", Key::Home, true, 0, 1},
    };
    for (const Case& c : cases) {
        const auto popup = Add({L"", L"a", L"b", L"c", L"d"});
        popup->SetScrollFromStartAfterUnknown(c.fromStart);
        popup->SetValue(c.stored);
        popup->SetValueUnknown();
        popup->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        mInput.PressKey(c.key);
        EXPECT_EQ(popup->GetValue(), c.value) << c.name;
        EXPECT_TRUE(popup->IsValueKnown()) << c.name;
        RemoveNode(*popup);
    }
    // Up from nothing with item 0 a separator reaches nothing, and sends nothing.
    const auto popup = Add({L"", L"a"});
    MessageLog log(*popup);
    // No value has been set on this popup, so it begins at -1 and has to stay there. The call is
    // possible from here because ScriptedPopup makes IncrementValue public.
    popup->IncrementValue(-1);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(popup->GetValue(), -1);
}

// A negative turn moves to the next item and a positive one to the previous. Once mouse scrolling
// is switched off, the turn that led from 0 to 1 before leaves the value at 0.
TEST_F(PopupTest, WheelStepsWithTheUpDownCursor)
{
    const auto popup = Add({L"a", L"b", L"c"});
    popup->SetValue(0);
    mInput.MoveTo(*popup);
    // Clears whatever cursor the move has set, so that the one found below comes from the wheel
    // step.
    SetCursor(nullptr);
    mInput.Wheel(-1);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorUpDown));
    mInput.Wheel(1);
    EXPECT_EQ(popup->GetValue(), 0);
    popup->SetAllowMouseScroll(false);
    mInput.Wheel(-1);
    EXPECT_EQ(popup->GetValue(), 0);
}

// The search begins after the current item and wraps round. From "apple" the first a finds
// "avocado" at 2, the second comes back to "apple" at 0, x finds nothing and b finds "banana" at
// 1. Four letters thus give three changes. Without the searchable setting a letter does nothing.
TEST_F(PopupTest, SpaceOpensAndLettersSearchAPlainPopup)
{
    const auto popup = Add({L"apple", L"banana", L"avocado"});
    popup->SetValue(0);
    popup->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::A);
    EXPECT_EQ(popup->GetValue(), 0); // not searchable yet
    popup->SetKeyboardSearchableWhenNotEditable(true);
    MessageLog log(*popup);
    struct Step {
        wchar_t letter;
        UI_Popup::ItemIndex value;
    };
    for (const Step step : {Step{L'a', 2}, Step{L'a', 0}, Step{L'x', 0}, Step{L'b', 1}}) {
        mInput.Type(std::wstring(1, step.letter));
        EXPECT_EQ(popup->GetValue(), step.value) << static_cast<char>(step.letter);
    }
    EXPECT_EQ(log.Take(), "changed changed changed");
    mInput.PressKey(Key::Space);
    EXPECT_EQ(popup->menus.size(), 1u);
}

// One item with an icon or colour is enough for the popup to use the drawn flyout, so the native
// menu is never tracked. Unlike a native menu, the flyout is still open when the click returns,
// which is why the popup is still down and the keys are sent afterwards.
TEST_F(PopupTest, IconItemsOpenTheDrawnFlyout)
{
    const auto popup = Add({L"Plain"});
    popup->AddItem(L"Add", L"SP_Add_Sm_N");
    popup->AddItem(L"Red", limner::ColorRGBA(1, 0, 0));
    popup->SetValue(0);
    MessageLog log(*popup);
    mInput.Click(*popup);
    UI_IconFlyoutMenu* flyout = popup->GetFlyoutMenu();
    ASSERT_NE(flyout, nullptr);
    EXPECT_TRUE(flyout->IsFlyoutShown());
    EXPECT_TRUE(popup->menus.empty());
    EXPECT_TRUE(popup->GetDownState());
    mInput.PressKey(Key::Down);
    mInput.PressKey(Key::Return);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_FALSE(popup->GetDownState());
    EXPECT_EQ(log.TakeFolded(), "begin changed continue finish");
    // The value and the down state change with the key, but the popup lets go of the flyout only
    // later, while messages are pumped. The next opening must not start before that.
    ASSERT_TRUE(PumpUntil([&] { return popup->GetFlyoutMenu() == nullptr; }));

    // The chosen item again cancels, always notify or not.
    popup->SetAlwaysNotify(true);
    // Even when the flyout is gone, the pause after closing still has to pass. The outcome below
    // differs from the native menu, where always notify turns the choice of the current item into
    // a change.
    AfterClosing();
    mInput.Click(*popup);
    mInput.PressKey(Key::Return);
    EXPECT_EQ(log.TakeFolded(), "begin cancel");
    EXPECT_EQ(popup->GetValue(), 1);
}

// The window begins 60 above the bottom of the screen, where 80 rows cannot fit, so the flyout has
// to scroll and must not reach past the screen. The setting decides how: with scroll bars there is
// no visible up button, without them there is one.
TEST_F(PopupTest, EightyColoursNearTheBottomAreCutToTheScreen)
{
    utility::OS_MonitorInfo monitors;
    monitors.Update();
    Rect32 screen;
    monitors.GetMonitorRect(0, screen);
    for (const bool scrollBars : {true, false}) {
        // This window is separate from the fixture's, so it needs its own input driver, and the
        // test itself has to delete its children at the end of each round.
        const auto low = MakeRef<TestWindow>(Rect32(100, screen.Bottom() - 60, 300, 40));
        low->SetDrawSupplier(mCanvas.GetSupplier());
        const auto popup = AddChild<UI_Popup>(*low, {10, 10, 120, 20});
        for (int i = 0; i < 80; ++i)
            popup->AddItem(L"Colour", limner::ColorRGBA(i / 80.0f, 0.5f, 0.5f));
        popup->SetUseScrollBarsInCustomFlyout(scrollBars);
        popup->SetValue(0);
        InputDriver input(*low);
        input.Click(*popup);
        UI_IconFlyoutMenu* flyout = popup->GetFlyoutMenu();
        ASSERT_NE(flyout, nullptr);
        EXPECT_TRUE(flyout->HasScrollers());
        EXPECT_LE(flyout->UI_GetGlobalStructureRect().Bottom(), screen.Bottom());
        // A missing button and a hidden one both count as not shown, so the null check has to come
        // first.
        EXPECT_EQ(flyout->GetUpButton() != nullptr && flyout->GetUpButton()->UI_IsShown(), !scrollBars);
        input.PressKey(Key::Down);
        input.PressKey(Key::Return);
        EXPECT_EQ(popup->GetValue(), 1);
        // The face shows the chosen swatch.
        Paint(*popup);
        // Each item's red differs, so this colour can only belong to item 1. The expression is the
        // same as the one that filled the list, which makes the float comparison exact.
        EXPECT_THAT(mCanvas.GetColors(), ::testing::Contains(limner::ColorRGBA(1 / 80.0f, 0.5f, 0.5f)));
        ASSERT_TRUE(PumpUntil([&] { return popup->GetFlyoutMenu() == nullptr; }));
        low->DeleteChildren();
    }
}

/// A row of a drawn menu as a user meets it: its state, its child views and what it draws.
struct ShownRow {
    // True for the row of the popup's current value. It is independent of highlighted, which is
    // set for the row that End moves to.
    bool selected;
    bool highlighted;
    // One line for each child: its node id, its frame and, for a label, its text.
    std::vector<std::string> views;
    std::vector<std::string> drawn;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

// Gives only counts, because the test compares the views and the calls separately as well, and
// those failures show the contents.
void PrintTo(const ShownRow& row, std::ostream* out)
{
    *out << (row.selected ? "selected " : "") << (row.highlighted ? "highlighted " : "") << row.views.size()
         << " views, " << row.drawn.size() << " calls";
}

// Rows of a long drawn menu make their child views only when they come into view. Each case brings
// one of 3000 rows into view in its own way, records it, and then checks that the same text in a
// menu of three, where it is the last row, has the same state, views and drawing.
TEST_F(PopupTest, ARowOfALongDrawnMenuComesIntoViewAsInAShortOne)
{
    constexpr int kItems = 3000;
    // The only item that does not begin with "Item", so a typed z can find no other.
    constexpr int kFound = 2345;
    // The value in the cases that do not choose one. The rows those cases look at are other ones,
    // hence their expected selected state is false.
    constexpr int kFirstValue = 10;
    const UTF16String foundText = L"Zebra";
    const auto textOf = [&](int i) { return i == kFound ? foundText : L"Item " + std::to_wstring(i); };
    // Relies on the container's children standing in item order, one row for each item. The index
    // must be below the number of rows, and a child of another type makes the cast throw.
    const auto rowOf = [](UI_IconFlyoutMenu& menu, std::size_t index) -> BasicFlyoutMenuItem& {
        return dynamic_cast<BasicFlyoutMenuItem&>(
            **std::next(menu.GetIconFlyoutMenuItemContainer()->ChildBegin(), static_cast<std::ptrdiff_t>(index)));
    };
    // Turns the row into strings, because the long menu is closed and removed before the short one
    // exists to be compared with it.
    const auto shown = [this](BasicFlyoutMenuItem& row) {
        ShownRow result{row.IsSelected(), row.IsItemHighlighted(), {}, {}};
        for (auto child = row.ChildBegin(); child != row.ChildEnd(); ++child) {
            std::ostringstream view;
            view << (*child)->UI_GetNodeID() << ' ' << ::testing::PrintToString((*child)->UI_GetLocalRectF(true));
            if (const auto* label = dynamic_cast<const UI_StaticText*>(child->get()))
                view << ' ' << qelcore::utility::UTF16to8(label->GetValue());
            result.views.push_back(view.str());
        }
        for (const DrawCall& call : Paint(row).GetCalls())
            result.drawn.push_back(::testing::PrintToString(call));
        return result;
    };
    // Uses EXPECT because an ASSERT can only stand in a function that returns nothing. Callers
    // that need the menu check the pointer themselves.
    const auto openDrawn = [this](UI_Popup& popup) {
        mInput.Click(popup);
        UI_IconFlyoutMenu* const menu = popup.GetFlyoutMenu();
        EXPECT_TRUE(menu && menu->IsFlyoutShown());
        return menu;
    };
    // Waits until the popup has let go of its flyout and then until the pause is over. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto close = [this](UI_Popup& popup) {
        mInput.PressKey(Key::Escape);
        ASSERT_TRUE(PumpUntil([&] { return popup.GetFlyoutMenu() == nullptr; }));
        AfterClosing();
    };

    struct Case {
        const char* name;
        /// Brings a row into view, before the menu opens or after; answers its index.
        std::function<std::size_t(UI_Popup& popup)> bringIntoView;
        bool selected;
        bool highlighted;
    };
    const Case cases[] = {
        {"the item a typed letter found, which the menu opens on",
         [&](UI_Popup& popup) {
             // Search and focus must both be in place before the letter is typed. The letter moves
             // the value from 10 to 2345 while the menu is closed, so the menu then has to open
             // far down its list.
             popup.SetKeyboardSearchableWhenNotEditable(true);
             popup.SetWantsKeyboardFocus(true);
             popup.UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
             mInput.Type(L"z");
             EXPECT_EQ(popup.GetValue(), kFound);
             openDrawn(popup);
             return std::size_t{kFound};
         },
         /*selected=*/true, /*highlighted=*/false},
        {"the last row, moved to by End",
         [&](UI_Popup& popup) {
             openDrawn(popup);
             EXPECT_TRUE(mInput.PressKey(Key::End));
             return std::size_t{kItems - 1};
         },
         false, true},
        {"the top row after the wheel",
         [&](UI_Popup& popup) {
             UI_IconFlyoutMenu* const menu = openDrawn(popup);
             // The wheel must reach the flyout, so it gets a driver of its own instead of the one
             // for the fixture's window.
             InputDriver input(*menu);
             input.MoveTo(*menu->GetScrollView());
             const float before = menu->GetScrollView()->GetViewedContentRectF().y;
             input.Wheel(-3);
             EXPECT_TRUE(PumpUntil([this] { return mManager.GetInputCapture() == nullptr; })); // the wheel's capture
             const float top = menu->GetScrollView()->GetViewedContentRectF().y;
             EXPECT_GT(top, before);
             // Finds the first row that begins at or below the top of the view and so passes over
             // one cut by the upper edge. With rows 20 high and a top of 50, say, rows 0 to 2
             // begin at 0, 20 and 40, and row 3 at 60 is taken.
             std::size_t first = 0;
             while (rowOf(*menu, first).UI_GetLocalRectF(true).y < top)
                 ++first;
             return first;
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Added without the fixture's Add, so mPopups holds no reference and the round has to
        // remove the popup itself.
        const auto longPopup = mWindow->Add<UI_Popup>({10, 10, 150, 20});
        for (int i = 0; i < kItems; ++i)
            longPopup->AddItem(textOf(i));
        longPopup->SetShouldUseCustomDrawnMenu(true);
        longPopup->SetValue(kFirstValue);
        // Also opens the menu, so the flyout can be fetched only after this.
        const std::size_t index = c.bringIntoView(*longPopup);
        UI_IconFlyoutMenu* const longMenu = longPopup->GetFlyoutMenu();
        ASSERT_NE(longMenu, nullptr);
        BasicFlyoutMenuItem& row = rowOf(*longMenu, index);
        const RectF viewed = longMenu->GetScrollView()->GetViewedContentRectF();
        const RectF frame = row.UI_GetLocalRectF(true);
        // A row that is partly out of view would not be a fair comparison with the short menu,
        // where the row is fully shown.
        ASSERT_TRUE(frame.y >= viewed.y && frame.Bottom() <= viewed.Bottom())
            << ::testing::PrintToString(viewed) << " " << ::testing::PrintToString(frame);
        PumpMessages();
        // Only the rows that have come into view, at the opening and since, have made their views.
        const auto rowsInView = static_cast<std::size_t>(viewed.height / frame.height);
        // The division above rounds down. If 10 whole rows fit, between 10 and 30 of the 3000 may
        // have views: enough for what is visible, with room for the rows shown at the opening,
        // those reached since and partly visible ones.
        std::size_t withViews = 0;
        for (std::size_t i = 0; i < kItems; ++i)
            withViews += rowOf(*longMenu, i).ChildSize() > 0 ? 1 : 0;
        EXPECT_GE(withViews, rowsInView);
        EXPECT_LE(withViews, 3 * rowsInView);
        const ShownRow inLong = shown(row);
        close(*longPopup);
        RemoveNode(*longPopup);

        // The same text last in a menu of three, in the same state.
        const auto shortPopup = mWindow->Add<UI_Popup>({10, 10, 150, 20});
        for (const UTF16String& text : {UTF16String(L"Item A"), UTF16String(L"Item B"), textOf(int(index))})
            shortPopup->AddItem(text);
        shortPopup->SetShouldUseCustomDrawnMenu(true);
        // Item 2 is the text under comparison. When the case expects it not to be selected, the
        // value rests on the first row.
        shortPopup->SetValue(c.selected ? 2 : 0);
        UI_IconFlyoutMenu* const shortMenu = openDrawn(*shortPopup);
        ASSERT_NE(shortMenu, nullptr);
        // End highlights the last row, which brings the short menu into the state that the long
        // one got from the same key.
        if (c.highlighted) {
            EXPECT_TRUE(mInput.PressKey(Key::End));
        }
        PumpMessages();
        const ShownRow inShort = shown(rowOf(*shortMenu, 2));
        EXPECT_EQ(inLong.selected, c.selected);
        EXPECT_EQ(inLong.highlighted, c.highlighted);
        // Without this, two rows that had both failed to make views would compare as equal.
        EXPECT_FALSE(inLong.views.empty());
        EXPECT_EQ(inLong.views, inShort.views);
        EXPECT_EQ(inLong.drawn, inShort.drawn);
        EXPECT_EQ(inLong, inShort);
        close(*shortPopup);
        RemoveNode(*shortPopup);
    }
}

// A popup may work out the widths of many texts without measuring each one, and this checks that
// the shortcut picks the right width. The widest text is found here by measuring every string, and
// a popup holding only that text must ask for the same width as the one holding the full list.
TEST_F(PopupTest, ALongListAsksForTheSizeThatItsWidestTextAloneAsksFor)
{
    // Measured by the system's fonts, whose letters the popup may tell a text's width from.
    const auto window = MakeRef<TestWindow>();
    window->SetDrawSupplier(mManager.GetOSDrawSupplier());
    // Mixes the numbers so that they do not grow evenly along the list: index 1 gives 7919, and
    // index 13 gives 102947, cut to 2947. With the counts used below the product stays well within
    // an int.
    const auto numbered = [](const wchar_t* prefix, int count) {
        std::vector<UTF16String> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(prefix + std::to_wstring((i * 7919) % 100000));
        return texts;
    };
    struct Case {
        const char* name;
        std::vector<UTF16String> texts;
    };
    std::vector<Case> cases = {
        {"numbered items, the widest deep in the list", numbered(L"Item ", 3000)},
        {"numbers alone, which have no letter", numbered(L"", 500)},
        {"ink past the last letter, trailing spaces and accents", numbered(L"Wolf ", 400)},
    };
    // Replaces an item in the middle, so a width taken from the first or last items alone would be
    // too small.
    cases[0].texts[2345] = L"WWWW WWWW WWWW";
    // Deals out the five endings in turn. Index 2, for example, becomes "Wolf 15838" followed by
    // two spaces. Such endings are where a width added up from letters can differ from the
    // measured one.
    for (std::size_t i = 0; i < cases[2].texts.size(); ++i)
        cases[2].texts[i] += std::array<const wchar_t*, 5>{L" f", L" T.", L"  ", L" \u00e9t\u00e9", L" 'j'"}[i % 5];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto all = AddChild<UI_Popup>(*window, {10, 10, 20, 20});
        for (const UTF16String& text : c.texts)
            all->AddItem(text);
        // Must match the popup's own font, size and draw supplier, or another text could come out
        // as the widest.
        const limner::FontP font(window->UI_GetDrawSupplier(), GetFontName(kFontUI).c_str(), nullptr,
                                 all->GetFontSize());
        // Gives the first of several equally wide texts. Which one is taken does not matter, since
        // only the width is compared.
        const auto widest = std::ranges::max_element(
            c.texts, {}, [&](const UTF16String& text) { return font->MeasureStringWidth(text.c_str()); });
        const auto alone = AddChild<UI_Popup>(*window, {10, 40, 20, 20});
        alone->AddItem(*widest);
        tamix::extents_t ofAll, ofAlone;
        all->measure(ofAll);
        alone->measure(ofAlone);
        EXPECT_EQ(ofAll.horizontal().length, ofAlone.horizontal().length) << qelcore::utility::UTF16to8(*widest);
        // Both popups are 20 wide, so this rules out that the equal lengths are merely the frames
        // they were given.
        EXPECT_GT(ofAll.horizontal().length, 20);
        window->DeleteChildren();
    }
}

// Both rounds choose the last item, and the second time it is already the value. The button still
// announces a change, without SetAlwaysNotify, where a plain popup would cancel.
TEST_F(PopupTest, PopupButtonAnnouncesEveryChoice)
{
    const auto button = Add<UI_PopupButton>({L"Cut", L"Copy"});
    button->CheckItem(0, true);
    MessageLog log(*button, /*interactive=*/false);
    for (int i = 0; i < 2; ++i) {
        // Needed for the second round, which would otherwise press within the pause after the
        // first flyout closed.
        AfterClosing();
        mInput.Click(*button);
        ASSERT_NE(button->GetFlyoutMenu(), nullptr);
        mInput.PressKey(Key::End);
        mInput.PressKey(Key::Return);
    }
    EXPECT_EQ(log.Take(), "changed changed");
    EXPECT_EQ(button->GetValue(), 1);
}

// Plain draws no frame even under the pointer, Button draws one without it, and ButtonOnHover
// depends on it. The style cast from 7 is expected to look like Plain. One button serves all
// cases, so each must either move the pointer onto it or take it away.
TEST_F(PopupTest, PopupButtonStylesFrameTheArrow)
{
    struct Case {
        UI_PopupButton::PopupButtonStyle style;
        bool hover;
        bool framed;
    };
    using Style = UI_PopupButton::PopupButtonStyle;
    const Case cases[] = {{Style::Plain, true, false},
                          {Style::Button, false, true},
                          {Style::ButtonOnHover, false, false},
                          {Style::ButtonOnHover, true, true},
                          {static_cast<Style>(7), true, false}};
    const auto button = Add<UI_PopupButton>({L"a"});
    for (const Case& c : cases) {
        button->SetDrawStyle(c.style);
        if (c.hover)
            mInput.MoveTo(*button);
        else
            mInput.Leave();
        const std::size_t calls = Paint(*button).GetCalls().size();
        // The arrow alone is a shadow and a gradient.
        EXPECT_EQ(calls > 2, c.framed) << static_cast<int>(c.style) << " " << c.hover;
        // The button's face leaves out the text of its item.
        EXPECT_TRUE(mCanvas.GetTexts().empty());
    }
}

// Only a full match selects an item: "Green" gives index 1, while "Gree" gives -1 but is kept as
// the popup's text and counts as known. An empty field gives -1 and an unknown value. Each case
// starts from "Red", so each one announces a change.
TEST_F(PopupTest, TypingInAnEditablePopup)
{
    struct Case {
        const wchar_t* typed;
        UI_Popup::ItemIndex value;
        const wchar_t* text;
        bool known;
    };
    const Case cases[] = {{L"Green", 1, L"Green", true}, {L"Gree", -1, L"Gree", true}, {L"", -1, L"", false}};
    for (const Case& c : cases) {
        const auto popup = Add({L"Red", L"Green"}, PopupType::Editable, /*numeric=*/false);
        popup->SetValue(0);
        mInput.Click(*popup, {20, 10});
        ASSERT_TRUE(popup->IsEditingInPlace());
        // The reference is good only while the field is a child of the popup, so it is not used
        // after Return.
        UI_TextEdit& field = *dynamic_cast<UI_TextEdit*>(popup->UI_ChildGetFromID(UI_Popup::kTextEditNodeID).get());
        // The popup is 120 wide, so the field leaves at least 20 at the right for the arrow.
        EXPECT_LE(field.UI_GetLocalRectF(true).Right(), 100);
        field.SelectAll();
        field.ReplaceSelection(c.typed);
        // Starts after the text has been replaced, so it holds only what Return announces.
        MessageLog log(*popup, /*interactive=*/false);
        mUser.PressKey(Key::Return);
        // The real key takes its own time through the system.
        ASSERT_TRUE(PumpUntil([&] { return !popup->IsEditingInPlace(); })) << c.typed;
        EXPECT_EQ(popup->GetValue(), c.value) << c.typed;
        EXPECT_EQ(popup->GetValueString(), c.text);
        EXPECT_EQ(popup->IsValueKnown(), c.known);
        EXPECT_EQ(log.Take(), "changed");
        // Editing ends before the field is taken out of the popup, so its removal is awaited
        // separately.
        ASSERT_TRUE(PumpUntil([&] { return popup->UI_ChildGetFromID(UI_Popup::kTextEditNodeID) == nullptr; }));
        RemoveNode(*popup);
    }
    // A press on the arrow opens the menu.
    const auto popup = Add({L"Red", L"Green"}, PopupType::Editable, /*numeric=*/false);
    mInput.Click(*popup, {110, 10});
    EXPECT_EQ(popup->menus.size(), 1u);
    EXPECT_FALSE(popup->IsEditingInPlace());
}

// Typing "ap" fills in the whole item, in the item's own spelling, and leaves the caret at 2,
// behind the typed letters. The r goes in there, and "apr" then leads to "Apricot" with the caret
// at 3. The value follows each completion already, before Return.
TEST_F(PopupTest, ACompletingPopupCompletesWhatIsTyped)
{
    const auto popup = Add({L"Apple", L"Apricot"}, PopupType::Completing, /*numeric=*/false);
    popup->SetWantsKeyboardFocus(true);
    popup->SetValue(0);
    // Gaining focus with the Advance reason starts the edit without a click and selects all five
    // letters of "Apple", so the first typed letter replaces them.
    ASSERT_TRUE(popup->UI_GainKeyboardFocus(FocusChangeReason::Advance));
    ASSERT_TRUE(popup->IsEditingInPlace());
    EXPECT_EQ(popup->GetTextSelection(), std::make_pair(std::size_t(0), std::size_t(5)));

    InputDriver& system = mUser;
    system.Type(L"ap");
    ASSERT_TRUE(PumpUntil([&] { return popup->GetEditString() == L"Apple"; }));
    EXPECT_EQ(popup->GetValue(), 0);
    EXPECT_EQ(popup->GetTextSelection(), std::make_pair(std::size_t(2), std::size_t(2)));
    system.Type(L"r");
    ASSERT_TRUE(PumpUntil([&] { return popup->GetEditString() == L"Apricot"; }));
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetTextSelection(), std::make_pair(std::size_t(3), std::size_t(3)));
    // Made only now, so the one change it holds is the one from Return and not those from the
    // typing.
    MessageLog log(*popup, /*interactive=*/false);
    system.PressKey(Key::Return);
    ASSERT_TRUE(PumpUntil([&] { return !popup->IsEditingInPlace(); }));
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_EQ(popup->GetValueString(), L"Apricot");
}

TEST_F(PopupTest, NumericTextShowsTheTextOrScrubbingCursorAndLeavesControlClicks)
{
    const auto popup = Add({L"1", L"2"}, PopupType::Editable, /*numeric=*/true);
    struct Case {
        PointF point;
        ModKeys keys;
        // Empty where the popup sets no cursor. UI_DoCursor must then return false.
        std::optional<int> cursor;
    };
    const Case cases[] = {{{20, 10}, kNoModKeys, utility::kCursorIBeam},
                          {{20, 10}, kControlKey, utility::kCursorScrub},
                          {{110, 10}, kNoModKeys, std::nullopt}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a cursor left by the case before cannot satisfy the
        // check.
        SetCursor(nullptr);
        EXPECT_EQ(popup->UI_DoCursor(popup.get(), c.point, c.keys), c.cursor.has_value());
        if (c.cursor) {
            EXPECT_EQ(GetCursor(), CursorOf(*c.cursor));
        }
    }
    const MouseEvent controlPress(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {20, 10}, kControlKey);
    // False tells the caller that the press was not taken. It must not start an edit either,
    // although this point lies on the text.
    EXPECT_FALSE(popup->UI_DoMouseEvent(popup.get(), controlPress));
    EXPECT_FALSE(popup->IsEditingInPlace());
}

// The two installed functions replace the popup's own making and removing of its field. Starting
// an edit while one is running removes the old field before a new one is made, which gives the
// first three calls, and leaving the window gives the last.
TEST_F(PopupTest, AHostSuppliesAndTakesTheField)
{
    const auto popup = Add({L"Red"}, PopupType::Editable, /*numeric=*/false);
    const auto holder = mWindow->Add<UI_SubView>({200, 10, 100, 20});
    std::vector<std::string> calls;
    popup->InstallCreateInPlaceEditFunction(MakeSharedFunction<UI_TextEdit*(UI_Popup*)>([&](UI_Popup*) {
        calls.push_back("create");
        // The popup's child list keeps the field alive once the temporary reference from AddChild
        // ends, so a plain pointer can be returned.
        return AddChild<UI_TextEdit>(*popup, {0, 0, 10, 10}).get();
    }));
    popup->InstallRemoveInPlaceEditFunction(
        MakeSharedFunction<void(UI_Popup*, UI_TextEdit*)>([&](UI_Popup* owner, UI_TextEdit* field) {
            calls.push_back("remove");
            owner->ChildRemove(UI_NodePtr(field));
        }));
    popup->BeginInPlaceEdit(FocusChangeReason::Programmatic);
    EXPECT_TRUE(popup->IsEditingInPlace());
    popup->BeginInPlaceEdit(FocusChangeReason::Programmatic);
    // Has to happen inside the test, because the installed functions refer to the local list of
    // calls, which no longer exists when the fixture removes its popups.
    RemoveNode(*popup); // a parent change removes the field at once
    EXPECT_THAT(calls, ElementsAre("create", "remove", "create", "remove"));
    RemoveNode(*holder);
}

// The swatch is square with a side 8 less than the popup's height, and never below 0: 20 gives 12,
// 16 gives 8, and 5 gives 0.
TEST_F(PopupTest, FaceSizeAndIconSize)
{
    const auto popup = Add({});
    struct Case {
        float height;
        float side;
    };
    for (const Case c : {Case{20, 12}, Case{16, 8}, Case{5, 0}}) {
        popup->UI_SetLocalRectF({10, 10, 120, c.height});
        DrawPopupParameters parameters(popup.get());
        EXPECT_EQ(parameters.GetItemColorSwatchSize(), PointF(c.side, c.side)) << c.height;
    }
    const float fontSize = 11;
    EXPECT_EQ(UI_Popup::UI_GetRecommendedSize(nullptr, {}, fontSize, 0, 0, 0, 18, {}, false, false), PointF(33, 20));
    EXPECT_EQ(UI_Popup::UI_GetRecommendedSize(nullptr, {}, fontSize, 0, 0, 0, 18, {}, false, true), PointF(30, 20));
    // With 90 and 60 in these two places the width comes out as 60, while zeros there leave it at
    // 33.
    EXPECT_EQ(UI_Popup::UI_GetRecommendedSize(nullptr, {}, fontSize, 90, 60, 0, 18, {}, false, false).x, 60);

    popup->AddItem(L"A long item");
    const PointF withItems = UI_Popup::UI_GetRecommendedSize(mCanvas.GetSupplier(), popup->GetItems(), fontSize, 0, 0,
                                                             0, 18, {}, true, false);
    const PointF plain = UI_Popup::UI_GetRecommendedSize(mCanvas.GetSupplier(), popup->GetItems(), fontSize, 0, 0, 0,
                                                         18, {}, false, false);
    EXPECT_GT(plain.x, 33);
    // 33 is the width without any items, as checked above. Asking with the items' columns replaces
    // that share by 22 and by the 18 that was passed in.
    EXPECT_EQ(withItems.x, plain.x + 22 + 18 - 33); // no icons: the check column and the spacing
    const PointF recommended = popup->UI_GetRecommendedSize(mCanvas.GetLimner());
    EXPECT_EQ(recommended.x, plain.x);
}

// Index 4 lies beyond the only item, so the face has neither text nor icon to show. Going back to
// 0 proves that the item can be drawn and that the empty result was due to the value.
TEST_F(PopupTest, AFaceNamingNoItemDrawsNoTextOrIcon)
{
    const auto popup = Add({L"Add"});
    popup->SetItemIconName(0, L"SP_Add_Sm_N");
    popup->SetValue(4);
    Paint(*popup);
    EXPECT_TRUE(mCanvas.GetTexts().empty());
    EXPECT_TRUE(mCanvas.GetCalls(DrawKind::Image).empty());
    popup->SetValue(0);
    EXPECT_THAT(Paint(*popup).GetTexts(), ::testing::Contains(L"Add"));
}

// Until a supply function is installed, the image rectangle is empty and no image is painted.
// Afterwards the rectangle takes the picture's size, while the recommended size stays zero.
TEST_F(PopupTest, PicturePopupAsksForItsPicture)
{
    const auto popup = Add<UI_PicturePopup>({L"a"});
    EXPECT_EQ(popup->GetImageRect(), Rect32());
    EXPECT_TRUE(PaintImages(*popup).empty());
    popup->SetImageSupplyFunction(SupplyImage(16, 16));
    EXPECT_EQ(popup->GetImageRect(), Rect32(0, 0, 16, 16));
    EXPECT_EQ(PaintImages(*popup).size(), 1u);
    EXPECT_EQ(popup->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF());

    popup->SetDrawDivider(true);
    EXPECT_TRUE(popup->ShouldDrawPopupArrow());
    // Switching the arrow off wins over the divider for ShouldDrawPopupArrow, but the divider's
    // own setting remains.
    popup->SetDrawPopupArrow(false);
    EXPECT_TRUE(popup->GetDrawDivider());
    EXPECT_FALSE(popup->ShouldDrawPopupArrow());
    EXPECT_FALSE(popup->IsEditable());
}

// Lifetimes

TEST_F(PopupTest, AListenerMayRemoveAndReleaseThePopupFromAnyMessage)
{
    // The ways in which a choice reaches the listener: from the native menu, from a key on the
    // closed popup, from the drawn flyout and from the text field.
    enum class Path { NativeMenu, Keys, Flyout, Field };
    for (const Path path : {Path::NativeMenu, Path::Keys, Path::Flyout, Path::Field}) {
        // Built without Add, because a reference in mPopups would keep the popup alive and defeat
        // the test.
        auto popup = MakeRef<ScriptedPopup>(path == Path::Field ? PopupType::Editable : PopupType::Plain, false);
        // Used in place of the reference that is given up below. Once the listener has run, the
        // popup may be destroyed, and this pointer must not be used again.
        UI_Popup* const watched = popup.get();
        popup->UI_SetLocalRectF({10, 10, 120, 20});
        mWindow->ChildPushBack(popup);
        popup->UI_Show(true);
        popup->AddItem(L"a");
        popup->AddItem(L"b");
        if (path == Path::Flyout)
            popup->SetShouldUseCustomDrawnMenu(true);
        popup->answers = {2};
        popup->SetWantsKeyboardFocus(true);
        bool heard = false;
        popup->NotifyWhenChanged(MakeListener([&] {
            heard = true;
            RemoveNode(*watched);
        }));
        // Leaves the window as the owner, so the listener's RemoveNode can destroy the popup while
        // it is still sending its message.
        popup.reset();
        switch (path) {
        case Path::NativeMenu:
            mInput.Click(*watched);
            break;
        case Path::Keys:
            watched->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
            mInput.PressKey(Key::Down);
            break;
        case Path::Flyout:
            mInput.Click(*watched);
            mInput.PressKey(Key::Down);
            mInput.PressKey(Key::Return);
            break;
        case Path::Field:
            watched->BeginInPlaceEdit(FocusChangeReason::Programmatic);
            mUser.PressKey(Key::Return);
            break;
        }
        EXPECT_TRUE(PumpUntil([&] { return heard; })) << static_cast<int>(path);
        // Runs what the popup may have queued before it went. It is done while heard and watched,
        // to which the listener refers, still exist.
        PumpMessages();
    }
}

TEST_F(PopupTest, APopupThatAHostTakesOutOfItsWindowDuringThePressOpensNoMenu)
{
    // Hover, focus and the beginning change each reach the host before the menu would drop.
    enum class Hook { Hover, Focus, Begin };
    for (const Hook hook : {Hook::Hover, Hook::Focus, Hook::Begin}) {
        SCOPED_TRACE(static_cast<int>(hook));
        auto popup = MakeRef<ScriptedPopup>(PopupType::Plain, false);
        // The listeners stored in the popup capture this plain pointer. A counted reference would
        // make the popup keep itself alive.
        ScriptedPopup* const watched = popup.get();
        popup->UI_SetLocalRectF({10, 10, 120, 20});
        mWindow->ChildPushBack(popup);
        popup->UI_Show(true);
        popup->AddItem(L"a");
        popup->AddItem(L"b");
        popup->SetWantsKeyboardFocus(true);
        // A hook may run again after the popup has left, so the parent is looked up each time.
        const auto remove = [watched] {
            if (UI_Container* const parent = watched->UI_GetParentContainer())
                parent->ChildRemove(UI_NodePtr(watched));
        };
        switch (hook) {
        case Hook::Hover:
            popup->NotifyHover(MakeListener(remove));
            break;
        case Hook::Focus:
            popup->InstallFocusChangedFunction(MakeSharedFunction<void(UI_Node*, FocusChangeReason)>(
                [remove](UI_Node*, FocusChangeReason) { remove(); }));
            break;
        case Hook::Begin:
            popup->NotifyWhenChangedInteractively(MakeListener(remove));
            break;
        }
        mInput.Click(*popup);
        // The local reference still holds the popup, so its state can be examined after the
        // removal. The press must end with no menu recorded, the popup up again and no error
        // reported.
        EXPECT_EQ(popup->UI_GetParentNode(), nullptr);
        EXPECT_TRUE(popup->menus.empty());
        EXPECT_FALSE(popup->GetDownState());
        EXPECT_THAT(mErrors.TakeTexts(), ::testing::IsEmpty());
    }
}

// The first part destroys popups with a flyout open and a field being edited. The second opens and
// closes both kinds of menu many times on one popup. Neither may leave GDI objects behind.
TEST_F(PopupTest, DestroyingAnOpenPopupOrOpeningOftenLeavesNothing)
{
    const int leaked = CountLeakedGdiObjects([&] {
        for (int i = 0; i < 3; ++i) {
            auto popup = Add({L"a", L"b"}, PopupType::Editable, /*numeric=*/false);
            popup->SetShouldUseCustomDrawnMenu(true);
            mInput.Click(*popup, {110, 10});
            ASSERT_NE(popup->GetFlyoutMenu(), nullptr);
            popup->BeginInPlaceEdit(FocusChangeReason::Programmatic);
            // The window's reference goes here, then the fixture's and then the local one, and the
            // last of them destroys the popup. Pumping afterwards lets delayed clean-up finish
            // before the objects are counted.
            RemoveNode(*popup);
            mPopups.clear();
            popup.reset();
            PumpMessages();
        }
    });
    EXPECT_EQ(leaked, 0);

    // Many openings and closings of either menu leave nothing either.
    constexpr int kOpenings = 20;
    const auto popup = Add({L"a", L"b"});
    const int afterOpenings = CountLeakedGdiObjects([&] {
        for (int i = 0; i < kOpenings; ++i) {
            popup->SetShouldUseCustomDrawnMenu(i % 2 == 0);
            // Takes the place of AfterClosing, whose 120 ms would add almost five seconds over the
            // 40 openings of both runs.
            popup->Rearm();
            mInput.Click(*popup);
            // Only the drawn menu is still open after the click. The scripted native one has
            // already returned.
            if (popup->GetFlyoutMenu())
                mInput.PressKey(Key::Escape);
            PumpMessages();
        }
        // Belongs to the counted work, because a flyout that had not yet been released would show
        // up as a leak.
        ASSERT_TRUE(PumpUntil([&] { return popup->GetFlyoutMenu() == nullptr; }));
    });
    EXPECT_EQ(afterOpenings, 0);
    // The count runs the work twice; half the openings were native.
    EXPECT_EQ(popup->menus.size(), static_cast<std::size_t>(kOpenings));
}

} // namespace
} // namespace qelui::controls
