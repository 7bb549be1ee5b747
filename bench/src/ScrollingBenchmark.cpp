#include "Benchmark.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

using controls::UI_ScrollView;
using testing::TestWindow;

constexpr Rect32 kFrame{0, 0, 400, 300};
constexpr float kButtonHeight = 22;
constexpr float kButtonWidth = 200;
constexpr int kFewButtons = 1000;
constexpr int kManyButtons = 10000;
/// Notches a round, turning the wheel each way in turn.
constexpr int kNotchesPerRound = 10;

/// A shown scroll view over a column of text buttons, scrolled to the middle.
class Column {
public:
    explicit Column(int buttons)
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        const auto content = MakeRef<ui::UI_SubView>();
        for (int i = 0; i < buttons; ++i) {
            const auto button = MakeRef<controls::UI_TextButton>();
            button->SetText(L"Button " + std::to_wstring(i));
            button->UI_SetLocalRectF({0, static_cast<float>(i) * kButtonHeight, kButtonWidth, kButtonHeight});
            button->UI_Show(true);
            content->ChildPushBack(button);
        }
        mView = mWindow->Add<UI_ScrollView>(RectF(kFrame), UI_ScrollView::Flags(), content);
        mView->SetContentRectF({0, 0, kButtonWidth, static_cast<float>(buttons) * kButtonHeight});
        mView->Update();
        mView->OffsetScroll({0, -static_cast<float>(buttons) * kButtonHeight / 2}, nullptr, nullptr, false);
        testing::PumpMessages();
    }

    /// One notch after another, dispatched at the window as the system's would be, each painted at once.
    void TurnTheWheel()
    {
        for (int i = 0; i < kNotchesPerRound; ++i) {
            const int notches = i % 2 == 0 ? -1 : 1;
            const ui::MouseEvent wheel(ui::MouseEvent::Action::Wheel, ui::MouseButton::None, 0, {200, 150},
                                       ui::kNoModKeys, {}, notches);
            mWindow->UI_DispatchMouseEvent(wheel, /*skipOSChildren=*/false);
            mWindow->UI_UpdateNow();
        }
        Consume(mView->GetViewedContentRectF());
    }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    boost::intrusive_ptr<UI_ScrollView> mView;
};

double WheelGrowth()
{
    Column many(kManyButtons);
    Column few(kFewButtons);
    return TimeRatio([&] { many.TurnTheWheel(); }, [&] { few.TurnTheWheel(); });
}

/// The same buttons are in view; only the scan for those that meet the painted area grows.
const Figure kWheelGrowth{"scroll.wheel_growth", 2, WheelGrowth};

} // namespace
} // namespace qelui::bench
