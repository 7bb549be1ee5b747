/*
 * Checks that a radio group turns its other buttons off when one goes on, reports changes as its
 * own, and handles Tab and the arrow keys for its buttons. The fixture places one checkbox before
 * and one after a group of three buttons, so that a test can see where the focus enters and leaves
 * the group. Dots turns the buttons' values into a short text and Focus gives the focused node;
 * tests compare these after clicks, keys or direct calls.
 */
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/layout/views/UI_Composite.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class RadioGroupTest : public WindowTest {
protected:
    RadioGroupTest()
    {
        for (const float y : {0.0f, 20.0f, 40.0f})
            mButtons.push_back(AddFocusable<UI_RadioButton>(*mGroup, y));
    }

    template <class Button>
    static boost::intrusive_ptr<Button> AddFocusable(UI_Node& parent, float y)
    {
        const auto button = AddChild<Button>(parent, {0, y, 14, 14});
        button->SetWantsKeyboardFocus(true);
        return button;
    }

    /// A character for each button: "o" when it is on.
    std::string Dots() const
    {
        std::string dots;
        for (const UI_RadioButtonPtr& button : mButtons)
            dots += button->GetValue() == RadioValue::On ? 'o' : '-';
        return dots;
    }

    static UI_Node* Focus() { return UI_Node::UI_GetKeyboardFocusLeafNode(); }

    // The initializers run in this order, so the window's children are mBefore, mGroup and mAfter,
    // which is the order Tab follows.
    UI_CheckboxPtr mBefore = AddFocusable<UI_Checkbox>(*mWindow, 0);
    UI_RadioGroupPtr mGroup = mWindow->Add<UI_RadioGroup>({0, 20, 100, 100});
    UI_CheckboxPtr mAfter = AddFocusable<UI_Checkbox>(*mWindow, 130);
    std::vector<UI_RadioButtonPtr> mButtons;
};

TEST_F(RadioGroupTest, AClickTurnsTheOthersOffAndIsSentAsTheGroupsOwn)
{
    std::vector<const UI_ControlView*> senders;
    const auto noteSender =
        MakeListener<UI_ControlChangedMessage>([&](auto* message) { senders.push_back(message->GetControl()); });
    mGroup->NotifyWhenChanged(noteSender);
    mButtons[2]->NotifyWhenChanged(noteSender);
    mGroup->SetIndex(0);
    mInput.Click(*mButtons[2]);
    mInput.Click(*mButtons[2]);
    EXPECT_EQ(Dots(), "--o");
    // Each click gives two messages, the group's before the button's, even when the button is
    // already on. SetIndex gave none.
    EXPECT_EQ(senders,
              (std::vector<const UI_ControlView*>{mGroup.get(), mButtons[2].get(), mGroup.get(), mButtons[2].get()}));
}

TEST_F(RadioGroupTest, IndexCountsChildrenOfEveryKind)
{
    mGroup->ChildInsert(std::size_t{0}, MakeRef<UI_SubView>());
    mGroup->SetIndex(0);
    // Index 0 is now the plain view, which cannot be selected. GetIndex then gives 4, the number
    // of children: the view and three buttons.
    EXPECT_EQ(mGroup->GetIndex(), 4);
    EXPECT_TRUE(mGroup->IsValueUnknown());

    mGroup->SetIndex(2);
    // Child 2 is the second button, as the view in front shifts the buttons by one.
    EXPECT_EQ(Dots(), "-o-");
    EXPECT_EQ(mGroup->GetIndex(), 2);
    EXPECT_TRUE(mGroup->IsValueKnown());

    mGroup->SetValueUnknown();
    EXPECT_EQ(mGroup->GetSelectedRadioButton(), nullptr);
}

TEST_F(RadioGroupTest, RealTabStopsOnceAndArrowsSkipADisabledButtonWithoutWrapping)
{
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*mGroup);
    mGroup->SetIndex(0);
    mButtons[1]->SetDisabled(true);
    input.Click(*mBefore);

    // Each step starts where the one before left off. An arrow that finds no further button stays
    // put but still sends a message, while Tab enters at the button that is on and sends none.
    const struct {
        Key key;
        ModKeys modKeys;
        const char* dots;
        UI_NodePtr focus;
        const char* messages;
    } steps[] = {
        {Key::Tab, kNoModKeys, "o--", mButtons[0], ""},
        {Key::Up, kNoModKeys, "o--", mButtons[0], "changed"},
        {Key::Down, kNoModKeys, "--o", mButtons[2], "changed"},
        {Key::Right, kNoModKeys, "--o", mButtons[2], "changed"},
        {Key::Tab, kShiftKey, "--o", mBefore, ""},
        {Key::Tab, kNoModKeys, "--o", mButtons[2], ""},
        {Key::Left, kNoModKeys, "o--", mButtons[0], "changed"},
        {Key::Tab, kNoModKeys, "o--", mAfter, ""},
        {Key::Tab, kShiftKey, "o--", mButtons[0], ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        input.PressKey(step.key, step.modKeys);
        EXPECT_EQ(Dots(), step.dots);
        EXPECT_EQ(Focus(), step.focus.get());
        EXPECT_EQ(log.Take(), step.messages);
    }
}

TEST_F(RadioGroupTest, UpNeverChoosesADisabledFirstButton)
{
    mButtons[0]->SetDisabled(true);
    mButtons[1]->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::Up);
    // Not even the focused button is turned on when Up finds none to go to.
    EXPECT_EQ(Dots(), "---");
}

TEST_F(RadioGroupTest, TabVisitsAControlOfAnotherKindNextToTheButton)
{
    const auto inner = AddFocusable<UI_Checkbox>(*mGroup, 60);
    mInput.Click(*mButtons[2]);
    mInput.PressKey(Key::Tab);
    EXPECT_EQ(Focus(), inner.get());
}

TEST_F(RadioGroupTest, TabLooksIntoALayoutContainerBesideTheButton)
{
    const auto composite = AddChild<UI_Composite>(*mGroup, {0, 60, 100, 20});
    const auto inner = AddFocusable<UI_Checkbox>(*composite, 0);
    mInput.Click(*mButtons[2]);
    mInput.PressKey(Key::Tab);
    EXPECT_EQ(Focus(), inner.get());
}

TEST_F(RadioGroupTest, KeysFromANestedButtonThatNeverJoinedAreHarmless)
{
    const auto group = mWindow->Add<UI_RadioGroup>({200, 0, 100, 100});
    const auto panel = AddChild(*group, {0, 0, 100, 100});
    UI_RadioButtonPtr last;
    for (const float y : {0.0f, 20.0f, 40.0f})
        last = AddFocusable<UI_RadioButton>(*panel, y);
    mInput.Click(*last);
    // The buttons are children of the panel, not of the group, so the group has not taken them in
    // and the key goes unhandled.
    EXPECT_FALSE(mInput.PressKey(Key::Down));

    group->AssociateRadioButton(last);
    EXPECT_EQ(group->GetSelectedRadioButton(), last);
    mInput.PressKey(Key::Tab, kShiftKey);
    EXPECT_EQ(Focus(), mAfter.get());
}

TEST_F(RadioGroupTest, AListenerMayReleaseTheGroupAndItsButtonsOutliveIt)
{
    mInput.Click(*mButtons[0]);
    // The exchange clears mGroup first; the pointer it returns lives to the end of the statement,
    // so its hold on the group ends only after ChildRemove is done.
    mGroup->NotifyWhenChanged(MakeListener([this] { mWindow->ChildRemove(std::exchange(mGroup, nullptr)); }));
    mInput.PressKey(Key::Down);
    ASSERT_EQ(mGroup, nullptr);
    EXPECT_FALSE(mButtons[1]->UI_HasKeyboardFocus());

    mButtons[2]->PerformAction(/*down=*/true, kNoModKeys, /*interactive=*/false);
    // Without the group, nothing turns the second button off when the third goes on.
    EXPECT_EQ(Dots(), "-oo");
}

} // namespace
} // namespace qelui::controls
