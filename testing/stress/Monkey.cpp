/*
 * Drives a gallery window with random input, one event per call of Step. Step picks the event from
 * a weighted table; it then goes through mInput, as a message to the native control with the
 * focus, or to the window itself. Painting is a step of its own, so several events may arrive
 * before the next repaint. The choices made here come from one seeded generator, so the rolls
 * repeat for the same seed.
 */
#include "Monkey.h"

#include <qelui/testing/MessagePump.h>

#include <array>
#include <cstdio>
#include <exception>

namespace qelui::stress {

using namespace ui;

namespace {

// Tab stands here twice, so it is picked twice as often; kModKeys and kButtons use repeats as
// weights in the same way.
constexpr std::array kKeys{Key::Tab,       Key::Tab,  Key::Space,  Key::Return,   Key::KeypadEnter,
                           Key::Escape,    Key::Left, Key::Right,  Key::Up,       Key::Down,
                           Key::Home,      Key::End,  Key::PageUp, Key::PageDown, Key::Delete,
                           Key::Backspace, Key::A,    Key::S,      Key::Digit2};
constexpr std::array kNativeKeys{VK_TAB, VK_RETURN, VK_ESCAPE, VK_UP, VK_DOWN, VK_LEFT, VK_END, VK_DELETE};
constexpr std::wstring_view kCharacters = L"0123456789.-+*/()e inm%&\u00e9";
constexpr std::array kModKeys{
    kNoModKeys, kNoModKeys, kNoModKeys, kShiftKey, kControlKey, kAltKey, kShiftKey | kControlKey};
constexpr std::array kButtons{MouseButton::Left, MouseButton::Left,  MouseButton::Left,
                              MouseButton::Left, MouseButton::Right, MouseButton::Middle};

// A node enters the list once and, if weighted, three more times, so a control is four times as
// likely to be picked as a plain subview. The node passed in is always there, so the list is never
// empty, as Pick requires.
void CollectShownNodes(const UI_Node& node, std::vector<const UI_Node*>& nodes)
{
    nodes.push_back(&node);
    for (const UI_NodePtr& child : node.Children()) {
        // Controls count several times over, or the captions would get most of the attention.
        constexpr int kWeightOfFocusable = 3;
        // Skipping a child skips its whole subtree.
        if (!child->UI_IsShown() || child->UI_ReceivesEventsFromOS())
            continue;
        CollectShownNodes(*child, nodes);
        if (child->UI_GetNodeID() != "UI_SubView" || child->UI_WantsKeyboardFocus())
            nodes.insert(nodes.end(), kWeightOfFocusable, child.get());
    }
}

} // namespace

Monkey::Monkey(unsigned seed) : mDice(seed)
{
    mWindow->UI_Show(true);
    mWindow->UI_Activate();
}

Monkey::~Monkey()
{
    // Cancelling runs the controls' code, which may raise. While an error leaves the run, that error is the one to
    // report, and this one only comes first; otherwise this one goes to the error manager.
    const bool leavingWithError = std::uncaught_exceptions() > 0;
    // A destructor is noexcept by default, so an exception that got out would end the program.
    try {
        UI_NodeManager::Get()->EndActiveCaptures(/*cancel=*/true);
    } catch (...) {
        if (!leavingWithError) {
            qelcore::config::ErrorManager::Get().ReportCurrentException();
            return;
        }
        try {
            // Rethrowing inside the handler gets at the message of a standard exception.
            throw;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Cancelling the captures raised: %s\n", error.what());
        } catch (...) {
            std::fputs("Cancelling the captures raised an unknown error.\n", stderr);
        }
    }
}

void Monkey::OpenPage(const gallery::PageEntry& entry)
{
    mWindow->OpenPage(entry);
    mSaboteur.Infiltrate(mWindow->GetPage());
    Paint();
}

void Monkey::Step()
{
    static constexpr struct {
        int weight;
        void (Monkey::*send)();
    } kEvents[] = {{200, &Monkey::MoveToSomeNode},
                   {200, &Monkey::MoveNearby},
                   {130, &Monkey::PressOrRelease},
                   {100, &Monkey::Click},
                   {20, &Monkey::DoubleClick},
                   {40, &Monkey::TurnWheel},
                   {120, &Monkey::PressKey},
                   {20, &Monkey::HoldOrReleaseKey},
                   {30, &Monkey::Type},
                   {50, &Monkey::TypeIntoNativeFocus},
                   {30, &Monkey::ChangeModKeys},
                   {45, &Monkey::Paint},
                   {10, &Monkey::LetTimersTick},
                   {3, &Monkey::Resize},
                   {2, &Monkey::SwitchTheme}};
    constexpr int kTotalWeight = 1000;

    // Each weight is taken off the roll until nothing is left: 450 falls to 250, to 50 and then to
    // -80, which picks PressOrRelease. The weights add up to kTotalWeight, so a roll always finds
    // its event; whoever changes one weight has to balance it with another.
    int roll = mDice.Between(1, kTotalWeight);
    for (const auto& [weight, send] : kEvents) {
        roll -= weight;
        if (roll <= 0)
            return (this->*send)();
    }
}

void Monkey::MoveToSomeNode()
{
    std::vector<const UI_Node*> nodes;
    CollectShownNodes(mWindow->GetPage(), nodes);
    const UI_Node& node = *mDice.Pick(nodes);
    const PointF size = node.UI_GetLocalRectF().Size();
    mInput.MoveTo(node, {size.x * mDice.Fraction(), size.y * mDice.Fraction()});
}

void Monkey::MoveNearby()
{
    // One move in twenty may go far; the others stay within 12 in each direction.
    const int reach = mDice.OneIn(20) ? 2000 : 12;
    mInput.MoveBy(PointF(Point32{mDice.Between(-reach, reach), mDice.Between(-reach, reach)}));
}

void Monkey::PressOrRelease()
{
    // The held button is stored or cleared before the input is sent, so the member is already up
    // to date if a handler raises.
    if (mHeldButton == MouseButton::None)
        mInput.Press(mHeldButton = mDice.Pick(kButtons));
    else
        mInput.Release(std::exchange(mHeldButton, MouseButton::None));
}

void Monkey::Click()
{
    const MouseButton button = mDice.Pick(kButtons);
    mInput.Press(button);
    mInput.Release(button);
}

void Monkey::DoubleClick()
{
    for (const int clickCount : {1, 2}) {
        mInput.Press(MouseButton::Left, clickCount);
        mInput.Release();
    }
}

void Monkey::TurnWheel()
{
    const auto axis = mDice.OneIn(4) ? MouseEvent::WheelAxis::Horizontal : MouseEvent::WheelAxis::Vertical;
    mInput.Wheel(mDice.Between(-3, 3), axis);
}

void Monkey::PressKey()
{
    mInput.PressKey(mDice.Pick(kKeys));
}

void Monkey::HoldOrReleaseKey()
{
    // The key is drawn afresh, so a release may come for a key that is not down.
    const Key key = mDice.Pick(kKeys);
    if (mDice.OneIn(2))
        mInput.KeyDown(key);
    else
        mInput.KeyUp(key);
}

void Monkey::Type()
{
    // The view points into kCharacters, which outlives the call; this works because Pick returns a
    // reference and not a copy.
    mInput.Type({&mDice.Pick(kCharacters), 1});
}

// Dispatched events pass native edit fields by, so these go as messages.
void Monkey::TypeIntoNativeFocus()
{
    const HWND focus = GetFocus();
    if (!focus)
        return;
    if (mDice.OneIn(3)) {
        const auto key = static_cast<WPARAM>(mDice.Pick(kNativeKeys));
        SendMessageW(focus, WM_KEYDOWN, key, 0);
        SendMessageW(focus, WM_KEYUP, key, 0);
    } else {
        SendMessageW(focus, WM_CHAR, mDice.Pick(kCharacters), 0);
    }
}

void Monkey::ChangeModKeys()
{
    mInput.HoldModKeys(mDice.Pick(kModKeys));
}

void Monkey::Paint()
{
    testing::PumpMessages();
}

void Monkey::LetTimersTick()
{
    // Now and then long enough for a held button to repeat.
    testing::PumpFor(testing::Milliseconds(mDice.OneIn(20) ? 320 : 15));
}

void Monkey::Resize()
{
    Rect32 frame = mWindow->UI_GetGlobalStructureRect();
    // One resize in four may shrink the window down to a size of 1; the others keep at least 800
    // by 800. The position stays.
    const int least = mDice.OneIn(4) ? 1 : 800;
    frame.width = mDice.Between(least, 1400);
    frame.height = mDice.Between(least, 1000);
    mWindow->UI_SetGlobalStructureRect(frame);
}

void Monkey::SwitchTheme()
{
    mWindow->SetDark(mDice.OneIn(2));
}

} // namespace qelui::stress
