#include "FakeInput.h"

#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/ui/node/UI_SubView.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <limits>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::proplist::PropList;

/// A key record as sent: virtual key, scan code, flags.
struct Key {
    WORD key;
    WORD scan;
    DWORD flags;
    bool operator==(const Key&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Key& k)
    {
        return out << "{" << k.key << ", " << k.scan << ", " << k.flags << "}";
    }
};

std::vector<Key> Keys(const FakeInput& input)
{
    std::vector<Key> keys;
    for (const INPUT& record : input.sent)
        if (record.type == INPUT_KEYBOARD)
            keys.push_back({record.ki.wVk, record.ki.wScan, record.ki.dwFlags});
    return keys;
}

/// Mouse records as flags and data.
std::vector<std::pair<DWORD, LONG>> Mice(const FakeInput& input)
{
    std::vector<std::pair<DWORD, LONG>> mice;
    for (const INPUT& record : input.sent)
        if (record.type == INPUT_MOUSE)
            mice.emplace_back(record.mi.dwFlags, static_cast<LONG>(record.mi.mouseData));
    return mice;
}

constexpr DWORD kUp = KEYEVENTF_KEYUP;
constexpr DWORD kScan = KEYEVENTF_SCANCODE;
constexpr DWORD kExtended = KEYEVENTF_EXTENDEDKEY;

TEST(KeyboardActionTest, KeyRecords)
{
    const struct {
        const char* name;
        std::function<bool()> send;
        bool result;
        std::vector<Key> keys;
    } kCases[] = {
        {"stroke",
         [] { return KeyboardAction::PerformKeyStroke('A'); },
         true,
         {{'A', 0x1E, kScan}, {'A', 0x1E, kScan | kUp}}},
        {"extended", [] { return KeyboardAction::PerformKeyDown(-VK_RETURN); }, true, {{VK_RETURN, 0, kExtended}}},
        {"no key", [] { return KeyboardAction::PerformKeyDown(KeyboardAction::kNoKey); }, false, {}},
        {"key 0", [] { return KeyboardAction::PerformKeyUp(0); }, false, {}},
        {"upper case",
         [] { return KeyboardAction::TypeChar(L'A'); },
         true,
         {{VK_SHIFT, 0x2A, kScan}, {'A', 0x1E, kScan}, {'A', 0x1E, kScan | kUp}, {VK_SHIFT, 0x2A, kScan | kUp}}},
        {"lower case",
         [] { return KeyboardAction::TypeChar(L'a'); },
         true,
         {{'A', 0x1E, kScan}, {'A', 0x1E, kScan | kUp}}},
        {"punctuation",
         [] { return KeyboardAction::TypeChar(L'?'); },
         true,
         {{VK_SHIFT, 0x2A, kScan}, {VK_OEM_2, 0, 0}, {VK_OEM_2, 0, kUp}, {VK_SHIFT, 0x2A, kScan | kUp}}},
        {"tab", [] { return KeyboardAction::TypeChar(L'\t'); }, false, {}},
        {"not ASCII", [] { return KeyboardAction::TypeChar(0xE9); }, false, {}},
        {"text stops at a failure",
         [] { return KeyboardAction::TypeText(L"a\tb"); },
         false,
         {{'A', 0x1E, kScan}, {'A', 0x1E, kScan | kUp}}},
        {"empty text", [] { return KeyboardAction::TypeText(L""); }, true, {}},
    };
    for (const auto& test : kCases) {
        FakeInput input;
        EXPECT_EQ(test.send(), test.result) << test.name;
        EXPECT_EQ(Keys(input), test.keys) << test.name;
    }
}

TEST(KeyboardActionTest, FailedKeysAreReported)
{
    {
        FakeInput input;
        input.acceptLimit = 0;
        EXPECT_FALSE(KeyboardAction(KeyboardAction::kKeyStroke, 'A').Play());
        EXPECT_TRUE(input.sent.empty()); // no key up without its key down
    }
    {
        // The key fails but Shift is still released, and the failure is reported.
        FakeInput input;
        input.acceptLimit = 1;
        EXPECT_FALSE(KeyboardAction::TypeChar(L'A'));
    }
    FakeInput input;
    EXPECT_FALSE(KeyboardAction(KeyboardAction::kNone, 'A').Play());
    EXPECT_TRUE(input.sent.empty());
}

TEST(KeyboardActionTest, StoredKeyCodes)
{
    const struct {
        short code;
        long index;
    } kCases[] = {{KeyboardAction::kNoKey, 0},
                  {VK_SPACE, 1},
                  {-VK_RETURN, 5},
                  {VK_F24, 30},
                  {VK_MENU, 65},
                  {VK_SHIFT, 68},
                  {'A', 71},
                  {'0', 106},
                  {VK_OEM_2, 127},
                  {VK_LWIN, 0}};
    for (const auto& test : kCases)
        EXPECT_EQ(KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(test.code), test.index) << test.code;
    for (const long index : {0L, 61L, 67L, 128L, -5L, 200L})
        EXPECT_EQ(KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(index), KeyboardAction::kNoKey);
    for (long index = 1; index < 128; ++index) {
        const short code = KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(index);
        if (code != KeyboardAction::kNoKey && index != 66) {
            EXPECT_EQ(KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(code), index);
        }
    }
}

class KeyboardRecordTest : public KeyboardAction {
public:
    using KeyboardAction::TranslateKeyboardEventForUnicodeText;
};

TEST(KeyboardActionTest, InputMethodKeysBecomeTheKeyOfTheirScanCode)
{
    FakeInput input;
    constexpr LPARAM kScanOfA = 0x1E << 16;
    ui::KeyboardEvent event(ui::KeyboardEvent::Action::KeyDown, 0, VK_PROCESSKEY, ui::kNoModKeys, true,
                            ui::OS_Event(nullptr, WM_KEYDOWN, VK_PROCESSKEY, kScanOfA));
    KeyboardRecordTest::TranslateKeyboardEventForUnicodeText(event);
    EXPECT_EQ(event.GetOSCode(), 'A');
    EXPECT_TRUE(event.IsRepeat());
    EXPECT_EQ(event.GetAction(), ui::KeyboardEvent::Action::KeyDown);
}

TEST(MouseActionTest, PlayWithoutNode)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        MouseAction::ActionType type;
        MouseAction::Button button;
        std::uint32_t clicks;
        PointF location;
        std::int32_t wheel;
        bool result;
        std::vector<POINT> moves;
        std::vector<std::pair<DWORD, LONG>> mice;
    } kCases[] = {
        {"halves round up", MouseAction::kMove, MouseAction::kNoButton, 0, {10.5f, -2.5f}, 0, true, {{11, -2}}, {}},
        {"double click",
         MouseAction::kClick,
         MouseAction::kLeft,
         2,
         {1, 2},
         0,
         true,
         {{1, 2}},
         {{MOUSEEVENTF_LEFTDOWN, 0}, {MOUSEEVENTF_LEFTUP, 0}, {MOUSEEVENTF_LEFTDOWN, 0}, {MOUSEEVENTF_LEFTUP, 0}}},
        {"no clicks", MouseAction::kClick, MouseAction::kLeft, 0, {1, 2}, 0, true, {{1, 2}}, {}},
        {"right down",
         MouseAction::kButtonDown,
         MouseAction::kRight,
         0,
         {3, 3},
         0,
         true,
         {{3, 3}},
         {{MOUSEEVENTF_RIGHTDOWN, 0}}},
        {"middle up",
         MouseAction::kButtonUp,
         MouseAction::kMiddle,
         0,
         {3, 3},
         0,
         true,
         {{3, 3}},
         {{MOUSEEVENTF_MIDDLEUP, 0}}},
        {"wheel",
         MouseAction::kWheel,
         MouseAction::kNoButton,
         0,
         {4, 4},
         -1,
         true,
         {{4, 4}},
         {{MOUSEEVENTF_WHEEL, -120}}},
        {"no button", MouseAction::kButtonDown, MouseAction::kNoButton, 0, {3, 3}, 0, false, {{3, 3}}, {}},
        {"unknown button", MouseAction::kClick, static_cast<MouseAction::Button>(3), 1, {3, 3}, 0, false, {{3, 3}}, {}},
        {"too many clicks", MouseAction::kClick, MouseAction::kLeft, 4'000'000'000u, {5, 5}, 0, false, {{5, 5}}, {}},
        {"wheel overflow", MouseAction::kWheel, MouseAction::kNoButton, 0, {6, 6}, 20'000'000, false, {{6, 6}}, {}},
        {"NaN location", MouseAction::kClick, MouseAction::kLeft, 1, {kNaN, 1}, 0, false, {}, {}},
        {"huge location", MouseAction::kClick, MouseAction::kLeft, 1, {1, 1e20f}, 0, false, {}, {}},
        {"no type", MouseAction::kNone, MouseAction::kLeft, 1, {7, 7}, 0, false, {{7, 7}}, {}},
    };
    for (const auto& test : kCases) {
        FakeInput input;
        MouseAction action;
        action.SetActionType(test.type);
        action.SetButton(test.button);
        action.SetNumClicks(test.clicks);
        action.SetLocation(test.location);
        action.SetWheelDelta(test.wheel);
        EXPECT_EQ(action.Play(), test.result) << test.name;
        ASSERT_EQ(input.moves.size(), test.moves.size()) << test.name;
        for (std::size_t i = 0; i < test.moves.size(); ++i)
            EXPECT_TRUE(input.moves[i].x == test.moves[i].x && input.moves[i].y == test.moves[i].y) << test.name;
        EXPECT_EQ(Mice(input), test.mice) << test.name;
    }
}

TEST(MouseActionTest, NoMoveWhenTheCursorIsThereOrUnreadable)
{
    FakeInput input;
    input.cursor = {5, 5};
    EXPECT_TRUE(MouseAction::PerformMouseMove({5, 5}));
    input.cursorReadable = false;
    EXPECT_FALSE(MouseAction::PerformMouseMove({6, 6}));
    EXPECT_TRUE(input.moves.empty());
}

class MouseNodeTest : public WindowTest {};

TEST_F(MouseNodeTest, PlaysInTheNodesCoordinates)
{
    mWindow->UI_SetNodeID("Main");
    const auto button = mWindow->Add({30, 40, 20, 10});
    button->UI_SetNodeID("Button");
    const auto twin = mWindow->Add({30, 60, 20, 10});
    twin->UI_SetNodeID("Twin");

    FakeInput input;
    MouseAction action;
    action.SetActionType(MouseAction::kMove);
    action.SetLocation({2, 3});
    action.SetNodeIdentifier(ParentToChildIdContainer(button, nullptr));
    ASSERT_TRUE(action.Play());
    const PointF expected = button->UI_LocalToGlobalF(PointF(2, 3));
    ASSERT_EQ(input.moves.size(), 1u);
    EXPECT_EQ(input.moves[0].x, std::lround(expected.x));
    EXPECT_EQ(input.moves[0].y, std::lround(expected.y));
    EXPECT_EQ(action.GetLocation(), PointF(2, 3));

    ASSERT_TRUE(MouseAction::PerformMouseMoveToNode(ParentToChildIdContainer(twin, nullptr)));
    const PointF centre = twin->UI_LocalToGlobalF(PointF(10, 5));
    EXPECT_EQ(input.moves.back().x, std::lround(centre.x));
    EXPECT_EQ(input.moves.back().y, std::lround(centre.y));

    // Two nodes on one path play nothing.
    twin->UI_SetNodeID("Button");
    ParentToChildIdContainer ambiguous(button, nullptr);
    ambiguous.back().SetIdIndex(-1);
    action.SetNodeIdentifier(ambiguous);
    input.moves.clear();
    EXPECT_FALSE(action.Play());
    EXPECT_TRUE(input.moves.empty());
}

TEST_F(MouseNodeTest, RecordingAimsAtTheDeepestNodeUnderThePointer)
{
    mWindow->UI_SetNodeID("Main");
    const auto group = mWindow->Add({10, 10, 100, 100});
    group->UI_SetNodeID("Group");
    const auto leaf = AddChild(*group, {20, 20, 30, 30});
    leaf->UI_SetNodeID("Leaf");

    MouseAction action;
    const ui::MouseEvent event(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Right, 1, {35, 36});
    ASSERT_TRUE(action.RecordInto(1.5, mWindow, event));
    EXPECT_EQ(action.GetTimestamp(), 1.5);
    EXPECT_EQ(action.GetNodeIdentifier(), ParentToChildIdContainer(leaf, nullptr));
    EXPECT_EQ(action.GetLocation(), PointF(5, 6));
    EXPECT_EQ(action.GetRecordedGlobalLocation(), PointF(35, 36));
    EXPECT_EQ(action.GetActionType(), MouseAction::kButtonDown);
    EXPECT_EQ(action.GetButton(), MouseAction::kRight);
}

} // namespace
} // namespace qelui::automateui
