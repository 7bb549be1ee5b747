/*
 * Checks what input events say about themselves: which clicks count as double, which stored code a
 * key gets, when a shortcut matches and which touches count. Events are built by hand and queried
 * directly, so no window or dispatcher takes part. One test posts to the thread's own message
 * queue, because the flush it checks works on that queue.
 */
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/window/InputState.h>

#include <gtest/gtest.h>

namespace qelui::ui {
namespace {

// The OS code comes first here, though the event's constructor takes the character before it.
KeyboardEvent KeyDown(short osCode, wchar_t character = 0, ModKeys modKeys = kNoModKeys)
{
    return {KeyboardEvent::Action::KeyDown, character, osCode, modKeys};
}

TEST(MouseEventTest, ADoubleClickIsItsSecondRelease)
{
    const MouseEvent first(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {});
    const MouseEvent second(MouseEvent::Action::ButtonDown, MouseButton::Left, 2, {});
    MouseEvent release(MouseEvent::Action::ButtonUp, MouseButton::Left, 2, {});

    EXPECT_TRUE(first.IsLeftButtonSingleDown());
    EXPECT_FALSE(first.IsContextMenuClick());
    // A press with click count 2 is neither a single down nor a double click; the release with
    // count 2 is the double click.
    EXPECT_FALSE(second.IsLeftButtonSingleDown() || second.IsLeftButtonDoubleClick());
    EXPECT_TRUE(release.IsLeftButtonDoubleClick());

    EXPECT_TRUE(release.IsEndDragEvent(first));
    release.SetPhysicalButton(MouseButton::Right);
    EXPECT_FALSE(release.IsEndDragEvent(first));
}

TEST(KeyboardEventTest, GivesTheStoredCodeOfEachKindOfKey)
{
    // The sign of the OS code tells apart two keys that share a virtual key: -VK_END gives 37,
    // while VK_END gives 0x40000025, the same 37 with a high bit set. Keypad characters are added
    // to 0xC0000000, so '7' (0x37) gives 0xC0000037.
    const struct {
        short osCode;
        wchar_t character;
        unsigned long code;
    } cases[] = {
        {VK_RETURN, '\r', 4},
        {-VK_RETURN, '\r', 5},
        {VK_F5, 0, 11},
        {VK_F24, 0, 30},
        {-VK_END, 0, 37},
        {VK_END, 0, 0x40000025},
        {-VK_NUMLOCK, 0, 0x4000002E},
        {-1, 'x', 41},
        {'A', 'A', 0x80000041},
        {'B', 'b', 0x80000042},
        {'A', 'a', 0x80000061},
        {'1', '!', 0x80000031},
        {0, '!', 0x80000031},
        {VK_NUMPAD7, '7', 0xC0000037},
        {VK_MULTIPLY, '*', 0xC000002A},
        {'B', 2, 0xFFFF},
        {VK_SNAPSHOT, 0, 0xFFFF},
    };
    for (const auto& [osCode, character, code] : cases)
        EXPECT_EQ(KeyDown(osCode, character).GetCode().GetValue(), static_cast<Key>(code)) << osCode;
}

TEST(KeyboardEventTest, ControlCodesComeBackFromTheirOSCodes)
{
    for (auto value = static_cast<unsigned long>(Key::Space); value <= static_cast<unsigned long>(Key::ContextMenu);
         ++value) {
        const auto key = static_cast<Key>(value);
        if (key != Key::NumLock && key != Key::Command) {
            EXPECT_EQ(KeyDown(utility::KeyboardCodeToOSCode(key)).GetCode().GetValue(), key) << value;
        }
    }
}

TEST(KeyboardEventTest, ShortcutsNeedTheExactKeyAndModifiersButIgnoreCapsLock)
{
    EXPECT_TRUE(KeyDown('S', 'S', kControlKey | kCapsLockKey).CompareShortcut(Key::S, kControlKey));
    EXPECT_FALSE(KeyDown('S', 'S', kControlKey | kShiftKey).CompareShortcut(Key::S, kControlKey));
    // VK_END without the minus sign has the code 0x40000025 in the table above, so it is not
    // Key::End.
    EXPECT_FALSE(KeyDown(VK_END).CompareCode(Key::End));
    EXPECT_FALSE(KeyDown(VK_SNAPSHOT).CompareCode(KeyboardCode()));
    EXPECT_TRUE(KeyboardCode(7) < KeyboardCode(5));
}

TEST(KeyboardEventTest, AnEventWithoutCharactersHasNoShortcutCharacter)
{
    const KeyboardEvent event(std::vector<wchar_t>(), kNoModKeys, /*repeat=*/false, OS_Event());
    EXPECT_EQ(event.GetShortcutCharacter(), 0);
    EXPECT_THROW(event.GetCharacter(0), qelcore::config::Error);
}

TEST(KeyboardEventTest, FlushDropsTheSystemCharacterOnlyAfterASystemKey)
{
    for (const UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN}) {
        // A null window posts to this thread's queue. PM_REMOVE below empties it again, so the
        // character that WM_KEYDOWN leaves behind can't be mistaken for one from the second round.
        PostMessageW(nullptr, WM_SYSCHAR, 'a', 0);
        FlushPostActionKeyEvents(KeyboardEvent(OS_Event(nullptr, message, 'A', 0)));
        MSG left;
        EXPECT_EQ(PeekMessageW(&left, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE) != 0, message == WM_KEYDOWN);
    }
}

TEST(MultiTouchEventTest, OnlyCountedTouchesMatterAndTheCountFitsTheTouches)
{
    const std::vector<TouchEvent> touches{{{}, 1, TouchEvent::TouchState::TouchMove},
                                          {{}, 2, TouchEvent::TouchState::TouchUp}};
    // The touch with id 2 is the second one, so a count of 1 hides its release. Counts that don't
    // fit the two touches are clamped: 9 gives 2 and -1 gives 0.
    EXPECT_FALSE(MultiTouchEvent(touches, 1, {}, {}).IsTouchUpEvent(2));
    EXPECT_TRUE(MultiTouchEvent(touches, 2, {}, {}).IsTouchUpEvent(2));
    EXPECT_EQ(MultiTouchEvent(touches, 9, {}, {}).GetTouchCount(), 2);
    EXPECT_EQ(MultiTouchEvent(touches, -1, {}, {}).GetTouchCount(), 0);
}

} // namespace
} // namespace qelui::ui
