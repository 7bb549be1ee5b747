#include "Benchmark.h"

#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/popups/UI_PicturePopupListBox.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/window/OS_PopupWindow.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::bench {
namespace {

using controls::UI_ListBox;
using controls::UI_PicturePopupListBox;
using testing::TestWindow;

constexpr Rect32 kFrame{0, 0, 300, 60};
constexpr int kRows = 500;
constexpr int kMoves = 500;
constexpr Rect32 kListRect{0, 60, 200, 300};
/// The moves run down the visible rows and back.
constexpr float kTop = 5, kSpan = 280;

void FillAndSetUp(UI_ListBox& list)
{
    list.SetSupportNoneSelected(true);
    list.SetSupportDeselectAllOnEmptyListClick(true);
    list.SetSupportMultipleSelections(false);
    list.SetDisplaysDivider(false);
    list.SetSelectableOnMouseUp(true);
    for (int i = 0; i < kRows; ++i)
        list.AppendItem(L"Recent search " + std::to_wstring(i));
}

/// Moves the pointer over a window's list, each move dispatched at the window as the system's would be.
void MoveOver(ui::OS_Window& window)
{
    for (int i = 0; i < kMoves; ++i) {
        const float phase = static_cast<float>(i % 100) / 100;
        const PointF at(50, kTop + kSpan * (phase < 0.5f ? 2 * phase : 2 - 2 * phase));
        window.UI_DispatchMouseEvent(ui::MouseEvent(ui::MouseEvent::Action::Move, ui::MouseButton::None, 0, at),
                                     /*skipOSChildren=*/false);
    }
}

/// The popup of a picture popup list box, open with its recommended size on.
class OpenPicturePopupList {
public:
    OpenPicturePopupList()
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mPopup = mWindow->Add<UI_PicturePopupListBox>({10, 10, 40, 20});
        mPopup->SetUseRecommendedPopupSize(true);
        mPopup->SetPopupWidth(100);
        FillAndSetUp(*mPopup->GetPopupList());
        mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/false);
        testing::PumpMessages();
    }
    ~OpenPicturePopupList() { mPopup->HidePopup(); }

    void Move() { MoveOver(*mPopup->GetPopupWindow()); }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    boost::intrusive_ptr<UI_PicturePopupListBox> mPopup;
};

/// The same list in a popup window of its own.
class PlainPopupList {
public:
    PlainPopupList()
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mPopup = MakeRef<ui::OS_PopupWindow>(ui::UI_NodeManager::Get()->GetOSDrawSupplier());
        const auto container = MakeRef<ui::OS_ViewContainer>(/*doubleBuffered=*/true);
        const RectF frame(0, 0, static_cast<float>(kListRect.width), static_cast<float>(kListRect.height));
        container->UI_SetLocalRectF(frame);
        container->UI_Show(true);
        mPopup->ChildPushBack(container);
        const auto list = MakeRef<UI_ListBox>(false, false, true, false);
        list->Init();
        FillAndSetUp(*list);
        list->UI_SetLocalRectF(frame);
        list->UI_Show(true);
        container->ChildPushBack(list);
        list->UpdateSize(frame);
        mPopup->UI_SetGlobalStructureRect(kListRect);
        mPopup->UI_Show(true);
        testing::PumpMessages();
    }
    ~PlainPopupList() { mPopup->UI_Show(false); }

    void Move() { MoveOver(*mPopup); }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    ui::OS_PopupWindowPtr mPopup;
};

double ListHoverOverhead()
{
    OpenPicturePopupList popup;
    PlainPopupList plain;
    return TimeRatio([&] { popup.Move(); }, [&] { plain.Move(); });
}

/// A move over the open list may reset the timer and compare a rectangle; it measures nothing.
const Figure kListHoverOverhead{"popups.list_hover_overhead", 1.5, ListHoverOverhead};

} // namespace
} // namespace qelui::bench
