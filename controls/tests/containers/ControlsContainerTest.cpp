/*
 * Checks a container whose controls can be dragged, nudged, resized and zoomed by hand, and whose
 * layout can be saved to a property list or a file and restored. The fixture puts three controls
 * into the container's content view, and the tests compare their frames before and after. For a
 * move, pressing the middle button with a modifier key starts a capture, which takes pointer steps
 * and arrow keys until the button is released. For a layout, the tests save it, change the live
 * controls or damage the saved list, and restore.
 */
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/containers/MoveNodeCapture.h>
#include <qelui/controls/containers/UI_ContainerControlView.h>
#include <qelui/controls/containers/UI_ControlsContainer.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/WindowScript.h>
#include <qelui/ui/window/InputState.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using qelcore::proplist::PropList;
using ::testing::StartsWith;
namespace proplist = qelcore::proplist::utils;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

RectF Frame(const UI_Node& node)
{
    // With inParent the frame is counted within the parent, so the container's zoom does not
    // change the numbers.
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

/// A container of three buttons, the middle one a group with a label inside.
class ControlsContainerTest : public ControlTest {
protected:
    static constexpr RectF kFirst{10, 10, 60, 20};
    static constexpr RectF kGroup{100, 40, 80, 50};
    static constexpr RectF kThird{20, 120, 60, 20};

    ControlsContainerTest()
    {
        // The controls go into the content view, not the container itself, and their order is that
        // of the saved entries: Control-1 is mGroup. The label lies deeper and gets no entry of
        // its own.
        UI_SubView& content = *mContainer->GetContentView();
        mFirst = AddChild<UI_TextButton>(content, kFirst);
        mGroup = AddChild<UI_ControlView>(content, kGroup);
        mLabel = AddChild<UI_StaticText>(*mGroup, {5, 5, 40, 14});
        mThird = AddChild<UI_TextButton>(content, kThird);
    }
    // A test that stops in the middle of a drag leaves a capture behind. Cancelling it here,
    // before the members are destroyed, ends it while the fixture still holds the container and
    // its controls.
    ~ControlsContainerTest() override { mManager.EndActiveCaptures(/*cancel=*/true); }

    /// Delivers an arrow key, as the window would, with modifier keys that the driver cannot hold (Caps Lock).
    static bool SendKey(Key key, ModKeys modKeys)
    {
        // Only the key down is sent, straight to the node with the focus, and the result tells
        // whether it was handled. The event carries modKeys alone, whatever keys the driver is
        // holding.
        const KeyboardEvent event(KeyboardEvent::Action::KeyDown, 0, utility::KeyboardCodeToOSCode(key), modKeys);
        return UI_Node::UI_DispatchKeyboardEvent(UI_Node::UI_GetKeyboardFocusLeafNode(), event);
    }

    /// Begins a move of a control with Control and the middle button, without moving it.
    void BeginMove(const UI_Node& control)
    {
        mInput.HoldModKeys(kControlKey);
        mInput.MoveTo(control, {2, 2});
        ASSERT_TRUE(mInput.Press(MouseButton::Middle));
        // Control is needed only for the press; the move goes on without it. The middle button
        // stays down, and the caller has to release it.
        mInput.HoldModKeys(kNoModKeys);
    }

    // Gives the whole layout as text, so that one comparison covers the zoom, size and frames
    // together.
    static StdString LayoutText(const UI_ControlsContainer& container)
    {
        PropList layout;
        SaveControlsLayout(container, layout);
        StdString xml;
        proplist::WritePropList(xml, layout);
        return xml;
    }

    UI_ControlsContainerPtr mContainer = mWindow->Add<UI_ControlsContainer>({0, 0, 300, 200});
    boost::intrusive_ptr<UI_TextButton> mFirst;
    boost::intrusive_ptr<UI_ControlView> mGroup;
    boost::intrusive_ptr<UI_StaticText> mLabel;
    boost::intrusive_ptr<UI_TextButton> mThird;
};

// Saving and restoring

TEST_F(ControlsContainerTest, ASavedLayoutBringsPlacesAndZoomBack)
{
    mContainer->SetScale({1.5f, 0.75f});
    PropList layout;
    SaveControlsLayout(*mContainer, layout);

    StdString version;
    EXPECT_TRUE(layout.GetValue("QEL_ControlsLayout", version));
    EXPECT_EQ(version, "1.2");
    const PropList& data = *layout.GetSubList("QEL_ControlsLayout Data");
    float x = 0, y = 0;
    EXPECT_TRUE(data.GetSubList("Scale")->GetValue("X", x) && data.GetSubList("Scale")->GetValue("Y", y));
    EXPECT_EQ(PointF(x, y), PointF(1.5f, 0.75f));
    PointF size;
    EXPECT_TRUE(proplist::ReadPointF32(data, "LayoutSize", size));
    EXPECT_EQ(size, PointF(300, 200));
    const PropList& controls = *data.GetSubList("ControlList");
    std::uint32_t count = 0;
    EXPECT_TRUE(controls.GetValue("ControlMax", count));
    EXPECT_EQ(count, 3u);
    EXPECT_THAT(controls.GetKeys(), ::testing::ElementsAre("Control-0", "Control-1", "Control-2", "ControlMax"));
    StdString className;
    EXPECT_TRUE(controls.GetSubList("Control-0")->GetValue("ControlClassName", className));
    EXPECT_EQ(className, "class qelui::controls::UI_TextButton");
    RectF frame;
    EXPECT_TRUE(proplist::ReadRectF32(*controls.GetSubList("Control-1"), "ControlRect", frame));
    EXPECT_EQ(frame, kGroup);

    // Through the file's text, as a host keeps it.
    StdString xml;
    proplist::WritePropList(xml, layout);
    mContainer->SetScale({1, 1});
    for (UI_ControlView* const control :
         {static_cast<UI_ControlView*>(mFirst.get()), mGroup.get(), static_cast<UI_ControlView*>(mThird.get())})
        control->UI_SetLocalRectF(Frame(*control).Translated({7, 9}));
    EXPECT_EQ(mContainer->RestoreLayout(xml), PointF(300, 200));
    EXPECT_EQ(mContainer->GetScale(), PointF(1.5f, 0.75f));
    EXPECT_EQ(Frame(*mFirst), kFirst);
    EXPECT_EQ(Frame(*mGroup), kGroup);
    EXPECT_EQ(Frame(*mThird), kThird);
    EXPECT_TRUE(mContainer->UI_IsShown());
    EXPECT_EQ(LayoutText(*mContainer), xml);

    // Into fewer controls: the first two move, the third entry is left out.
    mContainer->GetContentView()->ChildRemove(mThird);
    mFirst->UI_SetLocalRectF({0, 0, 1, 1});
    EXPECT_EQ(mContainer->RestoreLayout(xml), PointF(300, 200));
    EXPECT_EQ(Frame(*mFirst), kFirst);
}

TEST_F(ControlsContainerTest, ALayoutWithoutOrOfAnotherVersionChangesNothing)
{
    struct Case {
        const char* name;
        const char* version; // null: none
        const char* key;
    };
    // A version of the wrong type counts as no version: the third case stores the right number as
    // a UTF16String, and the key is the same as for a missing one. A readable but older number
    // gives the other key.
    const Case cases[] = {
        {"no version", nullptr, kInvalidControlLayoutDefinitionKey},
        {"an older version", "1.1", kIncompatibleControlLayoutDefinitionKey},
        {"a version of another type", "", kInvalidControlLayoutDefinitionKey},
    };
    PropList saved;
    // The saved list holds zoom 2 and the frame kFirst, while the live container goes back to zoom
    // 1 and gets a 5 x 5 frame. If values were applied before the version is checked, the
    // comparisons in the loop would show it.
    mContainer->SetScale({2, 2});
    SaveControlsLayout(*mContainer, saved);
    mContainer->SetScale({1, 1});
    mFirst->UI_SetLocalRectF({0, 0, 5, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList layout = saved;
        if (!c.version)
            layout.Remove("QEL_ControlsLayout");
        else if (*c.version)
            layout.SetValue("QEL_ControlsLayout", StdString(c.version));
        else
            layout.SetValue("QEL_ControlsLayout", UTF16String(L"1.2"));
        EXPECT_THAT([&] { RestoreControlsLayout(layout, *mContainer); }, RaisesKey(c.key));
        EXPECT_EQ(mContainer->GetScale(), PointF(1, 1));
        EXPECT_EQ(Frame(*mFirst), RectF(0, 0, 5, 5));
        EXPECT_TRUE(mContainer->UI_IsShown());
    }
    // Text that cannot be parsed fails before there is a version to look at, and raises the
    // configuration error instead.
    EXPECT_THAT([&] { mContainer->RestoreLayout("<plist"); }, ::testing::Throws<qelcore::config::Error>());
}

TEST_F(ControlsContainerTest, WhatIsValidInADamagedLayoutIsAppliedAndTheRestLeftOut)
{
    constexpr RectF kMoved{1, 2, 30, 40};
    struct Case {
        const char* name;
        std::function<void(PropList& data)> damage;
        PointF scale;
        PointF size;
        RectF first;
    };
    // The damage functions capture this helper by reference, so it has to stay in scope as long as
    // cases is used.
    const auto controls = [](PropList& data) -> PropList& { return *data.GetSubList("ControlList"); };
    // Each part of the layout stands alone: one bad zoom factor leaves the other in force, so {2,
    // 1} has X from the list and Y as it was. A first frame of kFirst means that the entry was
    // passed over and the control not moved.
    const Case cases[] = {
        {"intact", [](PropList&) {}, {2, 0.5f}, {300, 200}, kMoved},
        {"a zero and a NaN scale",
         [](PropList& data) {
             data.GetSubList("Scale")->SetValue("X", 0.0f);
             data.GetSubList("Scale")->SetValue("Y", kNaN);
         },
         {1, 1},
         {300, 200},
         kMoved},
        {"a negative and an infinite scale",
         [](PropList& data) {
             data.GetSubList("Scale")->SetValue("X", -2.0f);
             data.GetSubList("Scale")->SetValue("Y", std::numeric_limits<float>::infinity());
         },
         {1, 1},
         {300, 200},
         kMoved},
        {"one scale factor only",
         [](PropList& data) { data.GetSubList("Scale")->Remove("Y"); },
         {2, 1},
         {300, 200},
         kMoved},
        {"no scale", [](PropList& data) { data.Remove("Scale"); }, {1, 1}, {300, 200}, kMoved},
        {"a frame with NaN",
         [&](PropList& data) {
             proplist::WriteRectF32(*controls(data).GetSubList("Control-0"), "ControlRect", {kNaN, 0, 10, 10});
         },
         {2, 0.5f},
         {300, 200},
         kFirst},
        {"an entry without a frame",
         [&](PropList& data) { controls(data).GetSubList("Control-0")->Clear(); },
         {2, 0.5f},
         {300, 200},
         kFirst},
        {"a frame that is a string",
         [&](PropList& data) { controls(data).GetSubList("Control-0")->SetValue("ControlRect", StdString("1 2 3 4")); },
         {2, 0.5f},
         {300, 200},
         kFirst},
        {"no size", [](PropList& data) { data.Remove("LayoutSize"); }, {2, 0.5f}, {0, 0}, kMoved},
        {"a size of the wrong length",
         [](PropList& data) { data.SetValue("LayoutSize", std::vector<float>{1, 2, 3}); },
         {2, 0.5f},
         {0, 0},
         kMoved},
        {"the greatest count",
         [&](PropList& data) { controls(data).SetValue("ControlMax", 4294967295u); },
         {2, 0.5f},
         {300, 200},
         kMoved},
        {"no count", [&](PropList& data) { controls(data).Remove("ControlMax"); }, {2, 0.5f}, {300, 200}, kFirst},
        {"no control list", [](PropList& data) { data.Remove("ControlList"); }, {2, 0.5f}, {300, 200}, kFirst},
    };
    const RectF savedFirst = Frame(*mFirst);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values to be saved are set, saved and damaged, and then the live ones are put back,
        // so a value that changes at the restore can only come from the list.
        mContainer->SetScale({2, 0.5f});
        mFirst->UI_SetLocalRectF(kMoved);
        PropList layout;
        SaveControlsLayout(*mContainer, layout);
        c.damage(*layout.GetSubList("QEL_ControlsLayout Data"));
        mContainer->SetScale({1, 1});
        mFirst->UI_SetLocalRectF(savedFirst);

        // The size returned is the one in the list, and {0, 0} when that is missing or has the
        // wrong number of values. A count of 4294967295 is far beyond the three entries, and the
        // restore still ends with the same result as the intact list; with no count, no control is
        // moved.
        EXPECT_EQ(RestoreControlsLayout(layout, *mContainer), c.size);
        EXPECT_EQ(mContainer->GetScale(), c.scale);
        EXPECT_EQ(Frame(*mFirst), c.first);
        EXPECT_EQ(Frame(*mThird), kThird);
        EXPECT_TRUE(mContainer->UI_IsShown());
    }
    // Still usable: a real drag moves a control.
    mContainer->SetScale({1, 1});
    BeginMove(*mFirst);
    mInput.MoveBy({5, 0});
    mInput.Release(MouseButton::Middle);
    EXPECT_EQ(Frame(*mFirst), savedFirst.Translated({5, 0}));
}

TEST_F(ControlsContainerTest, TheContainerIsHiddenMeanwhileAndShownAgainAsItWas)
{
    std::vector<bool> shownWhileMoving;
    mFirst->UI_InstallSizeChangedNotifyFunction(
        MakeSharedFunction<void()>([&] { shownWhileMoving.push_back(mContainer->UI_IsShown()); }));
    PropList layout;
    SaveControlsLayout(*mContainer, layout);
    mFirst->UI_SetLocalRectF({0, 0, 9, 9});
    // Setting the small frame has already called the function; clearing leaves only what the
    // restore adds.
    shownWhileMoving.clear();
    RestoreControlsLayout(layout, *mContainer);
    EXPECT_THAT(shownWhileMoving, ::testing::ElementsAre(false));
    EXPECT_TRUE(mContainer->UI_IsShown());

    // A hidden one stays hidden.
    mContainer->UI_Show(false);
    mFirst->UI_SetLocalRectF({0, 0, 9, 9});
    RestoreControlsLayout(layout, *mContainer);
    EXPECT_FALSE(mContainer->UI_IsShown());
    EXPECT_EQ(Frame(*mFirst), kFirst);
    mContainer->UI_Show(true);

    // Without a data list, and when a step raises, it shows again too.
    PropList bare;
    bare.SetValue("QEL_ControlsLayout", StdString("1.2"));
    EXPECT_EQ(RestoreControlsLayout(bare, *mContainer), PointF(0, 0));
    EXPECT_TRUE(mContainer->UI_IsShown());

    // The frame is changed before the raising function is installed, as the change itself would
    // otherwise raise here, outside the check. It also gives the restore a size to change, which
    // is what calls the function.
    mFirst->UI_SetLocalRectF({0, 0, 9, 9});
    mFirst->UI_InstallSizeChangedNotifyFunction(
        MakeSharedFunction<void()>([] { ThrowError(ErrorLevel::Normal, "The host refuses."); }));
    EXPECT_THAT([&] { RestoreControlsLayout(layout, *mContainer); }, RaisesKey("The host refuses."));
    EXPECT_TRUE(mContainer->UI_IsShown());
}

// Moving by the mouse

TEST_F(ControlsContainerTest, ShiftOrControlWithTheMiddleButtonDragsTheOutermostControl)
{
    struct Case {
        const char* name;
        ModKeys modKeys;
        bool moves;
    };
    const Case cases[] = {
        {"Control", kControlKey, true},
        {"Shift and Control", kShiftKey | kControlKey, true},
        {"no modifier key", kNoModKeys, false},
        {"Alt: the keys only", kControlKey | kAltKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mGroup->UI_SetLocalRectF(kGroup);
        mInput.HoldModKeys(c.modKeys);
        // The press lands on the label, two levels down, but what moves is its ancestor directly
        // in the content view. The label's own frame stays the same because it is counted from the
        // group.
        mInput.MoveTo(*mLabel, {3, 3});
        mInput.Press(MouseButton::Middle);
        mInput.MoveBy({12, 4});
        mInput.MoveBy({8, 4});
        mInput.Release(MouseButton::Middle);
        mInput.HoldModKeys(kNoModKeys);
        // 12 + 8 = 20 across and 4 + 4 = 8 down. With Shift and Control together the move keeps
        // both directions, unlike with Shift alone.
        EXPECT_EQ(Frame(*mGroup), c.moves ? kGroup.Translated({20, 8}) : kGroup);
        EXPECT_EQ(Frame(*mLabel), RectF(5, 5, 40, 14));
        EXPECT_FALSE(mManager.GetInputCapture());
    }
}

TEST_F(ControlsContainerTest, ShiftAloneKeepsTheDragToOneAxis)
{
    mInput.HoldModKeys(kShiftKey);
    mInput.MoveTo(*mFirst, {2, 2});
    mInput.Press(MouseButton::Middle);
    mInput.MoveBy({30, 5});
    // 30 across is more than 5 down, so the smaller part is dropped.
    EXPECT_EQ(Frame(*mFirst), kFirst.Translated({30, 0}));
    // The further step measures from the place already kept to the axis.
    mInput.MoveBy({0, 35});
    // From the kept place (30, 0) the step leads to (30, 35). Now 35 down is the larger part, and
    // 30 across is dropped. The 5 units lost in the first step do not come back, or the result
    // would be 40.
    EXPECT_EQ(Frame(*mFirst), kFirst.Translated({0, 35}));
    mInput.Release(MouseButton::Middle);
}

TEST_F(ControlsContainerTest, TheDragFollowsThePointerOnTheScreenWhateverTheZoom)
{
    mContainer->SetScale({2, 4});
    BeginMove(*mFirst);
    mInput.MoveBy({10, 8});
    mInput.Release(MouseButton::Middle);
    // Pointer steps are divided by the zoom of their direction: 10 / 2 = 5 and 8 / 4 = 2.
    EXPECT_EQ(Frame(*mFirst), kFirst.Translated({5, 2}));
}

TEST_F(ControlsContainerTest, OnlyAControlInsideTheContentMoves)
{
    // A container with its own bars: they are controls too, but never moved.
    const auto barred = mWindow->Add<UI_ControlsContainer>({0, 210, 200, 80}, UI_ScrollView::Flags());
    // Content of 1000 x 1000 in a view of 200 x 80 needs scroll bars; the assertion below makes
    // sure that there is one to press.
    barred->SetContentRectF({0, 0, 1000, 1000});
    barred->Update();
    UI_ScrollBar& bar = *barred->GetScrollBarY();
    ASSERT_TRUE(bar.UI_IsShown());
    const RectF barFrame = Frame(bar);
    mInput.HoldModKeys(kControlKey);
    mInput.MoveTo(bar, {5, 30});
    mInput.Press(MouseButton::Middle);
    EXPECT_FALSE(boost::dynamic_pointer_cast<MoveNodeCapture>(mManager.GetInputCapture()));
    mInput.MoveBy({10, 10});
    mInput.Release(MouseButton::Middle);
    EXPECT_EQ(Frame(bar), barFrame);

    // A container that sees events before its children is given no target on the way down, and moves nothing
    // then; the press comes back to it with its target on the way up.
    const auto first = mWindow->Add<UI_ControlsContainer>({200, 210, 100, 80}, UI_ScrollView::kMouseBeforeChildren);
    const auto button = AddChild<UI_TextButton>(*first->GetContentView(), {10, 10, 50, 20});
    // Control is still held from the first half of the test, so this press can begin a move.
    mInput.MoveTo(*button, {2, 2});
    mInput.Press(MouseButton::Middle);
    mInput.MoveBy({10, 10});
    mInput.Release(MouseButton::Middle);
    mInput.HoldModKeys(kNoModKeys);
    EXPECT_EQ(Frame(*button), RectF(20, 20, 50, 20));
}

TEST_F(ControlsContainerTest, RemovingTheDraggedControlDuringTheDragIsHarmless)
{
    const KeepAlive held(mFirst); // the test's own pointer, as a host's would be
    BeginMove(*mFirst);
    // The control loses its parent while the move is under way, and held keeps the object itself
    // alive. The capture goes on taking keys until the release ends it.
    mContainer->GetContentView()->ChildRemove(mFirst);
    mFirst = nullptr;
    mInput.MoveBy({10, 10});
    EXPECT_TRUE(SendKey(Key::Right, kNoModKeys));
    mInput.Release(MouseButton::Middle);
    EXPECT_FALSE(mManager.GetInputCapture());
}

// Moving and resizing by the keys

TEST_F(ControlsContainerTest, TheArrowsNudgeOrResizeTheMovedControlAndEscapePutsItBack)
{
    struct Case {
        Key key;
        ModKeys modKeys;
        RectF change; // added to the frame
    };
    // A plain step is 1 unit, with Shift 10 and with Control 0.1. Caps Lock turns the same steps
    // from moving the frame to changing its width or height, with Right and Down making it larger.
    const Case cases[] = {
        {Key::Right, kNoModKeys, {1, 0, 0, 0}},
        {Key::Left, kShiftKey, {-10, 0, 0, 0}},
        {Key::Down, kControlKey, {0, 0.1f, 0, 0}},
        {Key::Up, kNoModKeys, {0, -1, 0, 0}},
        {Key::Right, kCapsLockKey, {0, 0, 1, 0}},
        {Key::Right, kCapsLockKey | kShiftKey, {0, 0, 10, 0}},
        {Key::Up, kCapsLockKey | kControlKey, {0, 0, 0, -0.1f}},
        {Key::Left, kCapsLockKey | kShiftKey, {0, 0, -10, 0}},
        {Key::Down, kCapsLockKey, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.key) << " with " << int(c.modKeys.GetWord()));
        BeginMove(*mFirst);
        EXPECT_TRUE(SendKey(c.key, c.modKeys));
        const RectF expected(kFirst.x + c.change.x, kFirst.y + c.change.y, kFirst.width + c.change.width,
                             kFirst.height + c.change.height);
        const RectF frame = Frame(*mFirst);
        EXPECT_FLOAT_EQ(frame.x, expected.x);
        EXPECT_FLOAT_EQ(frame.y, expected.y);
        EXPECT_FLOAT_EQ(frame.width, expected.width);
        EXPECT_FLOAT_EQ(frame.height, expected.height);
        // Other keys move nothing, and Escape cancels.
        SendKey(Key::PageDown, kNoModKeys);
        SendKey(Key::KeypadRight, kNoModKeys);
        EXPECT_EQ(Frame(*mFirst), frame);
        mInput.PressKey(Key::Escape);
        EXPECT_EQ(Frame(*mFirst), kFirst);
        // Escape has already put the frame back, but the driver still holds the button; its
        // release must not bring the nudged frame back.
        mInput.Release(MouseButton::Middle);
        EXPECT_EQ(Frame(*mFirst), kFirst);
    }

    // Zoomed, a step is one unit of the screen; a control does not shrink below nothing.
    mContainer->SetScale({2, 2});
    BeginMove(*mFirst);
    SendKey(Key::Right, kNoModKeys);
    EXPECT_EQ(Frame(*mFirst), kFirst.Translated({0.5f, 0}));
    for (int i = 0; i < 4; ++i)
        SendKey(Key::Up, kCapsLockKey | kShiftKey);
    EXPECT_EQ(Frame(*mFirst).height, 0);
    mInput.Release(MouseButton::Middle);
}

TEST_F(ControlsContainerTest, AMoveBegunWithAltTakesOnlyTheKeys)
{
    mInput.HoldModKeys(kControlKey | kAltKey);
    mInput.MoveTo(*mFirst, {2, 2});
    mInput.Press(MouseButton::Middle);
    // Alt counts at the moment of the press: letting it go does not give the move back to the
    // pointer, and only the arrow takes effect.
    mInput.HoldModKeys(kNoModKeys);
    EXPECT_TRUE(boost::dynamic_pointer_cast<MoveNodeCapture>(mManager.GetInputCapture()));
    mInput.MoveBy({20, 20});
    EXPECT_EQ(Frame(*mFirst), kFirst);
    SendKey(Key::Down, kNoModKeys);
    EXPECT_EQ(Frame(*mFirst), kFirst.Translated({0, 1}));
    mInput.Release(MouseButton::Middle);
    EXPECT_FALSE(mManager.GetInputCapture());
}

// Zoom, focus and the menu

TEST_F(ControlsContainerTest, TheWheelWithTheMiddleButtonHeldZooms)
{
    struct Case {
        const char* name;
        ModKeys modKeys;
        bool middleHeld;
        int notches;
        PointF before, after;
    };
    // A notch adds or takes 0.1, and a result of zero or less becomes 0.1. So 0.15 - 0.1 = 0.05 is
    // kept, while 0.05 - 0.1 and 1 - 3 both end at 0.1. Shift holds the X factor and Alt the Y
    // factor, and with both keys nothing changes.
    const Case cases[] = {
        {"in", kNoModKeys, true, 1, {1, 1}, {1.1f, 1.1f}},
        {"out by two", kNoModKeys, true, -2, {1, 1}, {0.8f, 0.8f}},
        {"Shift: only down", kShiftKey, true, 1, {1, 1}, {1, 1.1f}},
        {"Alt: only across", kAltKey, true, 1, {1, 1}, {1.1f, 1}},
        {"Shift and Alt: neither", kShiftKey | kAltKey, true, 1, {1, 1}, {1, 1}},
        {"a factor at nothing becomes a tenth", kNoModKeys, true, -1, {0.1f, 0.15f}, {0.1f, 0.05f}},
        {"below a tenth while above nothing", kNoModKeys, true, -1, {0.15f, 0.15f}, {0.05f, 0.05f}},
        {"out from below a tenth", kNoModKeys, true, -1, {0.05f, 0.05f}, {0.1f, 0.1f}},
        {"far out", kNoModKeys, true, -30, {1, 1}, {0.1f, 0.1f}},
        {"without the middle button", kNoModKeys, false, 1, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mContainer->SetScale(c.before);
        mInput.HoldModKeys(c.modKeys);
        // This point lies outside the three controls: the farthest right edge is 100 + 80 = 180
        // and the lowest bottom 120 + 20 = 140. So the press with Shift finds no control to move.
        mInput.MoveTo(*mContainer, {250, 180}); // the bare content
        if (c.middleHeld)
            mInput.Press(MouseButton::Middle);
        EXPECT_EQ(mInput.Wheel(c.notches), c.after != c.before);
        if (c.middleHeld)
            mInput.Release(MouseButton::Middle);
        mInput.HoldModKeys(kNoModKeys);
        EXPECT_FLOAT_EQ(mContainer->GetScale().x, c.after.x);
        EXPECT_FLOAT_EQ(mContainer->GetScale().y, c.after.y);
    }
}

TEST_F(ControlsContainerTest, TabWalksTheControlsAndAClickOnTheBackgroundTakesTheFocus)
{
    mFirst->SetWantsKeyboardFocus(true);
    mThird->SetWantsKeyboardFocus(true);
    mContainer->SetWantsKeyboardFocus(true);
    mFirst->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::Tab);
    EXPECT_TRUE(mThird->UI_HasKeyboardFocus());
    mInput.PressKey(Key::Tab, kShiftKey);
    EXPECT_TRUE(mFirst->UI_HasKeyboardFocus());

    EXPECT_TRUE(mInput.Click(*mContainer, {250, 180}));
    // With leafOnly the container itself must have the focus; a focused control inside it would
    // not do.
    EXPECT_TRUE(mContainer->UI_HasKeyboardFocus(/*leafOnly=*/true));
}

TEST_F(ControlsContainerTest, AMiddleDoubleClickOffersToSaveAndRestore)
{
    const ModalWatchdog watchdog;
    // The menu runs its own loop until it closes, so the Escape that closes it is lined up before
    // the press that opens it.
    MenuKeys keys({VK_ESCAPE});
    mInput.Click(*mContainer, {250, 180}, MouseButton::Middle);
    EXPECT_TRUE(mInput.Press(MouseButton::Middle, /*clickCount=*/2));
    mInput.Release(MouseButton::Middle);
    EXPECT_THAT(keys.Wait(), ::testing::ElementsAre(MenuKeys::Entry{L"Save Control Layout...", 1, false},
                                                    MenuKeys::Entry{L"Restore Control Layout...", 2, false}));
    EXPECT_EQ(Frame(*mFirst), kFirst);
}

/// A file of the test's own in the temporary folder, removed at the end.
class ScratchFile {
public:
    ScratchFile()
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // GetTempPathW ends the folder with a backslash, so the name follows directly. The process
        // number keeps test runs side by side apart.
        mPath = UTF16String(folder) + L"qelui-layout-" + std::to_wstring(GetCurrentProcessId()) + L".xml";
        // A file left by an earlier process with the same number could make a later load succeed
        // even if nothing had been saved.
        DeleteFileW(mPath.c_str());
    }
    ~ScratchFile() { DeleteFileW(mPath.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const UTF16String& Path() const { return mPath; }

private:
    UTF16String mPath;
};

TEST_F(ControlsContainerTest, TheMenuSavesToAFileAndRestoresFromIt)
{
    const ScratchFile file;
    // The number of Down keys picks the entry: 1 for Save and 2 for Restore, in the order of the
    // menu. Keys and dialog script are both in place before the press, because the menu and the
    // dialog run inside it. The result is the number of script steps done, so 1 means that the
    // dialog appeared and was given the path.
    const auto choose = [&](WORD steps) {
        const ModalWatchdog watchdog;
        std::vector<WORD> keys(steps, VK_DOWN);
        keys.push_back(VK_RETURN);
        const MenuKeys menu(keys);
        const WindowScript dialog(mWindow->GetPlatformWindow(), {{WindowKind::SystemDialog, [&](HWND box) {
                                                                      TypeAndAccept(box, file.Path().c_str());
                                                                  }}});
        mInput.Click(*mContainer, {250, 180}, MouseButton::Middle);
        mInput.Press(MouseButton::Middle, /*clickCount=*/2);
        mInput.Release(MouseButton::Middle);
        return dialog.StepsDone();
    };
    // A menu closes at once if the window loses activation meanwhile to the end of an earlier dialog.
    const auto settle = [&] { return SettleInFront(mWindow->GetPlatformWindow()); };
    mContainer->SetScale({1.2f, 1.2f});
    ASSERT_TRUE(settle());
    ASSERT_EQ(choose(1), 1);
    ASSERT_TRUE(settle());
    PropList saved;
    ASSERT_TRUE(proplist::LoadPropList(file.Path(), saved));
    PropList expected;
    SaveControlsLayout(*mContainer, expected);
    EXPECT_EQ(saved, expected);

    mContainer->SetScale({0.5f, 2});
    mGroup->UI_SetLocalRectF({0, 0, 10, 10});
    ASSERT_EQ(choose(2), 1);
    EXPECT_EQ(mContainer->GetScale(), PointF(1.2f, 1.2f));
    EXPECT_EQ(Frame(*mGroup), kGroup);
}

// The container control view

TEST_F(ControlsContainerTest, AContainerControlViewHoldsAContainerThatFollowsItsSize)
{
    const auto view = mWindow->Add<UI_ContainerControlView>({300, 0, 90, 70});
    EXPECT_EQ(view->UI_GetNodeID(), "UI_ContainerControlView");
    UI_ControlsContainer* const container = view->GetControlsContainer();
    EXPECT_EQ(view->ChildGet(0).get(), container);
    EXPECT_EQ(container->UI_GetNodeID(), "UI_ControlsContainer");
    EXPECT_EQ(container->GetViewFlags(), UI_ScrollView::kNoScrollBars);
    EXPECT_TRUE(container->UI_IsShown());
    EXPECT_EQ(Frame(*container), RectF(0, 0, 90, 70));
    view->UI_SetLocalRectF({310, 5, 60, 40});
    // The origin stays at 0, as the container's frame is counted from the view; only the size
    // follows.
    EXPECT_EQ(Frame(*container), RectF(0, 0, 60, 40));

    // Its controls move as the container's do.
    const auto button = AddChild<UI_TextButton>(*container->GetContentView(), {5, 5, 30, 20});
    mInput.HoldModKeys(kShiftKey | kControlKey);
    mInput.MoveTo(*button, {2, 2});
    mInput.Press(MouseButton::Middle);
    mInput.MoveBy({4, 6});
    mInput.Release(MouseButton::Middle);
    mInput.HoldModKeys(kNoModKeys);
    EXPECT_EQ(Frame(*button), RectF(9, 11, 30, 20));

    // The variable container is a plain pointer that keeps nothing alive, so it must not be used
    // from here on. Asking the view for its container now raises, both with no child and with a
    // child of another type.
    view->ChildRemove(view->ChildGet(0));
    EXPECT_THAT([&] { view->GetControlsContainer(); }, RaisesKey(qelcore::config::kInvalidTypeConversionKey));
    view->UI_SetLocalRectF({300, 0, 80, 60}); // nothing left to follow it, and no error
    view->ChildPushBack(MakeRef<UI_SubView>());
    EXPECT_THAT([&] { std::as_const(*view).GetControlsContainer(); },
                RaisesKey(qelcore::config::kInvalidTypeConversionKey));
}

} // namespace
} // namespace qelui::controls
