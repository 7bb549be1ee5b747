#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/popups/UI_UnitNumberPopup.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/ModalWatchdog.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using Entry = MenuKeys::Entry;

class OpenablePopup : public UI_UnitNumberPopup {
public:
    using UI_UnitNumberPopup::DoPopupMenu;
    using UI_UnitNumberPopup::UI_UnitNumberPopup;
};

class UnitNumberPopupTest : public ControlTest {
protected:
    UnitNumberPopupTest()
    {
        mPopup->GetListItems() = {L"Points", L"", L"Inches"};
        mPopup->SetPrePopupCallback([this] { calls.push_back("pre"); });
        mPopup->SetGetPopupMenuParamCallback([this](UI_Node*& node, RectF& rect) {
            calls.push_back(mPopup->GetDownState() ? "place, pressed" : "place");
            node = placeOn;
            rect = placeOn ? placeOn->UI_GetLocalRectF() : RectF();
        });
        mPopup->SetPopupCallback([this](unsigned long command) {
            chosen.push_back(command);
            if (command == kInches)
                mField->SetUnits(NumberEditUnit::Inch);
        });
    }

    ~UnitNumberPopupTest() override
    {
        if (mPopup)
            mWindow->ChildRemove(mPopup);
        mWindow->ChildRemove(mField);
    }

    /// Clicks the popup while a second thread types the keys into the menu; answers what the menu held.
    std::vector<Entry> ClickAndType(std::vector<WORD> keys)
    {
        const ModalWatchdog watchdog;
        MenuKeys menu(std::move(keys));
        mUser.Click(*mPopup);
        return menu.Wait();
    }

    static constexpr unsigned long kInches = 3;

    UI_UnitNumberEditPtr mField = mWindow->Add<UI_UnitNumberEdit>({10, 10, 100, 22});
    boost::intrusive_ptr<OpenablePopup> mPopup = mWindow->Add<OpenablePopup>({112, 10, 20, 22}, 80, 120);
    UI_Node* placeOn = mField.get();
    std::vector<std::string> calls;
    std::vector<unsigned long> chosen;
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(UnitNumberPopupTest, TheMenuHoldsTheListAndTheChoiceGoesToTheHost)
{
    EXPECT_EQ(mPopup->UI_GetNodeID(), "UI_UnitNumberPopup");
    mField->SetUnits(NumberEditUnit::Point);
    mField->SetValue(144);

    const std::vector<Entry> shown = ClickAndType({VK_UP, VK_RETURN});
    EXPECT_THAT(shown, ElementsAre(Entry{L"Points", 1, false}, Entry{L"", 2, true}, Entry{L"Inches", 3, false}));
    ASSERT_TRUE(PumpUntil([&] { return !chosen.empty(); }));
    EXPECT_THAT(chosen, ElementsAre(kInches));
    EXPECT_THAT(calls, ElementsAre("pre", "place, pressed"));
    EXPECT_FALSE(mPopup->GetDownState());
    EXPECT_EQ(mField->GetUnits(), NumberEditUnit::Inch);
    EXPECT_DOUBLE_EQ(mField->GetValue(), 144);

    PumpFor(Milliseconds(150)); // past the pause in which a press does not reopen it
    ClickAndType({VK_ESCAPE});
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen[1], 0u);
}

TEST_F(UnitNumberPopupTest, APressJustAfterTheMenuClosedDoesNotReopenIt)
{
    ClickAndType({VK_ESCAPE});
    ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 1; }));
    // The closing click lands on the popup at once, as a click outside the menu would.
    mPopup->DoPopupMenu({});
    EXPECT_THAT(calls, ElementsAre("pre", "place, pressed"));
}

TEST_F(UnitNumberPopupTest, WithoutAListOrAPlaceNoMenuOpens)
{
    struct Case {
        const char* name;
        std::vector<UTF16String> items;
        bool withPlaceCallback;
        bool withNode;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"an empty list", {}, true, true, {"pre"}},
        {"a place without node", {L"Points"}, true, false, {"pre", "place, pressed"}},
        {"no place callback", {L"Points"}, false, true, {"pre"}}, // last: it clears the callback
    };
    for (const Case& c : cases) {
        calls.clear();
        chosen.clear();
        mPopup->GetListItems() = c.items;
        placeOn = c.withNode ? mField.get() : nullptr;
        if (!c.withPlaceCallback)
            mPopup->SetGetPopupMenuParamCallback({});
        mInput.Click(*mPopup);
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_TRUE(chosen.empty()) << c.name;
        EXPECT_FALSE(mPopup->GetDownState()) << c.name;
    }
}

TEST_F(UnitNumberPopupTest, TheWheelAndADisabledPopupDoNothing)
{
    mPopup->AddItem(L"a");
    mPopup->AddItem(L"b");
    mPopup->SetValue(0);
    mInput.MoveTo(*mPopup);
    EXPECT_FALSE(mInput.Wheel(-1));
    EXPECT_EQ(mPopup->GetValue(), 0);

    mPopup->UI_SetDisabled(true);
    EXPECT_FALSE(mInput.Click(*mPopup));
    EXPECT_TRUE(calls.empty());
}

TEST_F(UnitNumberPopupTest, AnErrorFromTheMenuLeavesThePopupReleased)
{
    const auto away = MakeRef<UI_UnitNumberEdit>();
    placeOn = away.get(); // in no window, so the menu has nowhere to show
    EXPECT_ANY_THROW(mPopup->DoPopupMenu({}));
    EXPECT_FALSE(mPopup->GetDownState());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(UnitNumberPopupTest, AHostMayReleaseThePopupFromItsCallback)
{
    mPopup->SetPopupCallback([this](unsigned long command) {
        chosen.push_back(command);
        mWindow->ChildRemove(mPopup);
        mPopup.reset();
    });
    OpenablePopup* popup = mPopup.get();
    {
        const ModalWatchdog watchdog;
        MenuKeys menu({VK_ESCAPE});
        popup->DoPopupMenu({});
    }
    EXPECT_THAT(chosen, ElementsAre(0u));
    EXPECT_EQ(mPopup, nullptr);
}

} // namespace
} // namespace qelui::controls
