/*
 * Compares the cost of popup menus in pairs of work handed to TimeRatio: a popup against a menu
 * built straight from Win32 calls, a popup's measuring against bare font measuring, and drawn
 * menus that differ in length or in letters. Opening goes through Press, which hands a left button
 * press straight to a node, after Rearm has reset the popup's toggler. A Win32 menu holds the
 * thread in its own modal loop, so ScClosingMenusAtOnce replaces the window's procedure for that
 * comparison and ends the menu when it goes idle.
 */
#include "Benchmark.h"

#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/placement/extents_t.h>

#include <algorithm>
#include <string>

namespace qelui::bench {
namespace {

using namespace controls;

constexpr int kMenuItems = 40;
constexpr int kSeparatorAt = 10;
// Zero-based, like the other positions. NativeMenuNode tests these two entries by index while
// MenuVersusNative loops over the array, so a third entry would need a change in both to keep the
// menus alike.
constexpr int kDisabledAt[] = {5, 20};
constexpr int kCheckedAt = 30;
constexpr int kMeasuredItems = 200;
/// A menu far taller than a screen.
constexpr int kLongMenuItems = 20'000;
constexpr RectF kPopupFrame{20, 20, 160, 20};

UTF16String ItemText(int i)
{
    return L"Item " + std::to_wstring(i);
}

/// A popup that may open again at once: the pause after a close keeps a real click from reopening, not a benchmark.
class RearmedPopup : public UI_Popup {
public:
    // Assigns a fresh toggler over the popup's own, which drops whatever the last close left in
    // it. It has to run before every press of a timed round.
    void Rearm() { GetPopupToggler() = PopupToggler(); }
};

/// The same items, shown by hand from the same press.
class NativeMenuNode : public ui::UI_SubView {
public:
    explicit NativeMenuNode(HWND owner) : mOwner(owner) {}

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override
    {
        if (!event.IsPress(ui::MouseButton::Left))
            return false;
        // The menu is built and destroyed within each press, so its whole life counts in the timed
        // work.
        const HMENU menu = CreatePopupMenu();
        for (int i = 0; i < kMenuItems; ++i) {
            const bool disabled = i == kDisabledAt[0] || i == kDisabledAt[1];
            if (i == kSeparatorAt)
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuW(menu, MF_STRING | (disabled ? MF_GRAYED : 0) | (i == kCheckedAt ? MF_CHECKED : 0),
                            static_cast<UINT_PTR>(i) + 1, ItemText(i).c_str());
        }
        // The bottom left corner of the node, in global coordinates, is where the menu's top left
        // corner goes, so that it drops down from the node.
        const RectF global = UI_LocalToGlobalF(UI_GetLocalRectF());
        // Returns only when the menu has closed, so the press lasts as long as the menu is open.
        // The chosen id is dropped, since nothing acts on it.
        TrackPopupMenuEx(menu, TPM_RETURNCMD, static_cast<int>(global.x), static_cast<int>(global.Bottom()), mOwner,
                         nullptr);
        DestroyMenu(menu);
        return true;
    }

private:
    // Must be the window that ScClosingMenusAtOnce watches: the system sends WM_ENTERIDLE to a
    // menu's owner, and with another owner the menu would stay open and hold up the round.
    HWND mOwner;
};

/// Closes every menu that the window owns as soon as it is idle, that is, painted.
class ScClosingMenusAtOnce {
public:
    explicit ScClosingMenusAtOnce(HWND window)
        : mWindow(window),
          mEarlier(reinterpret_cast<WNDPROC>(
              SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure))))
    {
        // Procedure is static and gets no object, so it finds the earlier procedure here. Only one
        // instance may live at a time, as a second would overwrite the value.
        sEarlier = mEarlier;
    }
    ScClosingMenusAtOnce(const ScClosingMenusAtOnce&) = delete;
    ScClosingMenusAtOnce& operator=(const ScClosingMenusAtOnce&) = delete;
    ~ScClosingMenusAtOnce() { SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mEarlier)); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // A menu's modal loop sends this once its message queue is empty. The check of wParam
        // leaves out the same message when it comes from a dialog box.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            EndMenu();
            return 0;
        }
        return CallWindowProcW(sEarlier, window, message, wParam, lParam);
    }

    static inline WNDPROC sEarlier = nullptr;
    HWND mWindow;
    WNDPROC mEarlier;
};

void Press(ui::UI_Node& node)
{
    const PointF centre = node.UI_GetLocalRectF().Center();
    const ui::MouseEvent press(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, centre);
    // Calls the node's handler directly with the node as its own target, so no hit test or window
    // dispatch is part of the time.
    node.UI_DoMouseEvent(&node, press);
}

double MenuVersusNative()
{
    testing::GetNodeManager();
    const auto window = MakeRef<testing::TestWindow>();
    const auto popup = testing::AddChild<RearmedPopup>(*window, kPopupFrame);
    // The entry at 10 still takes up an index, so 5, 20 and 30 name the same items here as in the
    // native menu.
    for (int i = 0; i < kMenuItems; ++i)
        popup->AddItem(i == kSeparatorAt ? UTF16String() : ItemText(i));
    for (const int i : kDisabledAt)
        popup->DisableItem(i, true);
    popup->CheckItem(kCheckedAt, true);
    popup->SetValue(0);
    const auto native = testing::AddChild<NativeMenuNode>(*window, kPopupFrame, window->GetPlatformWindow());
    testing::PumpMessages();

    // Declared after the window, so it is destroyed first and puts the earlier procedure back
    // while the window still exists.
    const ScClosingMenusAtOnce closing(window->GetPlatformWindow());
    const double ratio = TimeRatio(
        [&] {
            popup->Rearm();
            Press(*popup);
        },
        [&] { Press(*native); });
    // Children go first, then the window is hidden, and the pump runs what both have posted, so
    // that it does not spill into the next benchmark.
    window->DeleteChildren();
    window->UI_Show(false);
    testing::PumpMessages();
    return ratio;
}

double MeasureOverhead()
{
    const limner::SupplierInterface* supplier = testing::GetNodeManager().GetOSDrawSupplier();
    const auto window = MakeRef<testing::TestWindow>();
    window->SetDrawSupplier(supplier);
    const auto popup = testing::AddChild<UI_Popup>(*window, kPopupFrame);
    std::vector<UTF16String> texts;
    for (int i = 0; i < kMeasuredItems; ++i) {
        // The factor spreads the numbers, so the texts differ in length as well as digits: from
        // "Item 0" and "Item 7919" up to "Item 1575881" for i = 199.
        texts.push_back(ItemText(i * 7919));
        popup->AddItem(texts.back());
    }
    const float fontSize = popup->GetFontSize();
    double ratio = TimeRatio(
        [&] {
            // A changed item costs the popup its kept width, so that each round measures every text.
            popup->SetItemString(0, texts[0]);
            tamix::extents_t extents;
            popup->measure(extents);
            Consume(extents);
        },
        [&] {
            // Built anew in every round at the popup's own font size, so the plain side pays for
            // one font and then measures the same 200 texts.
            const limner::FontP font(supplier, ui::GetFontName(ui::kFontUI).c_str(), nullptr, fontSize);
            float widest = 0;
            for (const UTF16String& text : texts)
                widest = std::max(widest, font->MeasureStringWidth(text.c_str()));
            Consume(widest);
        });
    window->DeleteChildren();
    return ratio;
}

/// Opening a drawn menu of many items, and painting it, against one of a few: both show the same rows.
double LongDrawnMenuVersusShort()
{
    testing::GetNodeManager();
    const auto window = MakeRef<testing::TestWindow>();
    const auto makePopup = [&](int items) {
        const auto popup = testing::AddChild<RearmedPopup>(*window, kPopupFrame);
        popup->SetShouldUseCustomDrawnMenu(true);
        for (int i = 0; i < items; ++i)
            popup->AddItem(ItemText(i));
        popup->SetValue(0);
        return popup;
    };
    const auto open = [](RearmedPopup& popup) {
        popup.Rearm();
        Press(popup);
        // Paints the open menu at once, inside the timed work, rather than when messages are next
        // pumped.
        popup.GetFlyoutMenu()->UI_UpdateNow();
    };
    const auto longMenu = makePopup(kLongMenuItems);
    const auto shortMenu = makePopup(kMenuItems);
    testing::PumpMessages();
    const double ratio = TimeRatio([&] { open(*longMenu); }, [&] { open(*shortMenu); }, /*rounds=*/5);
    window->DeleteChildren();
    window->UI_Show(false);
    testing::PumpMessages();
    return ratio;
}

/// A long drawn menu whose every third label holds letters outside ASCII, against one of plain labels: both are
/// opened and painted, and every label of either is its own.
double DrawnMenuOtherLettersVersusPlain()
{
    constexpr int kOtherLettersEvery = 3;
    testing::GetNodeManager();
    const auto window = MakeRef<testing::TestWindow>();
    const auto makePopup = [&](bool otherLetters) {
        const auto popup = testing::AddChild<RearmedPopup>(*window, kPopupFrame);
        popup->SetShouldUseCustomDrawnMenu(true);
        // With a step of 3, items 0, 3, 6 and so on to 19998 get the extra letters: 6667 of the
        // 20,000.
        for (int i = 0; i < kLongMenuItems; ++i)
            popup->AddItem(otherLetters && i % kOtherLettersEvery == 0 ? ItemText(i) + L" \u00E9\u4E2D" : ItemText(i));
        popup->SetValue(0);
        return popup;
    };
    const auto open = [](RearmedPopup& popup) {
        popup.Rearm();
        Press(popup);
        popup.GetFlyoutMenu()->UI_UpdateNow();
    };
    const auto other = makePopup(/*otherLetters=*/true);
    const auto plain = makePopup(/*otherLetters=*/false);
    testing::PumpMessages();
    const double ratio = TimeRatio([&] { open(*other); }, [&] { open(*plain); }, /*rounds=*/5);
    window->DeleteChildren();
    window->UI_Show(false);
    testing::PumpMessages();
    return ratio;
}

const Figure kMenuVersusNative{"popups.menu_vs_native", 1.3, MenuVersusNative};
const Figure kOtherLetters{"popups.drawn_menu_other_letters_vs_plain", 1.5, DrawnMenuOtherLettersVersusPlain};
const Figure kMeasureOverhead{"popups.measure_overhead", 1.5, MeasureOverhead};
const Figure kLongDrawnMenu{"popups.long_drawn_menu_vs_short", std::nullopt, LongDrawnMenuVersusShort};

} // namespace
} // namespace qelui::bench
