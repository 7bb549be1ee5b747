/*
 * Opens a window that changes its background on each left press and runs until it is closed. main
 * starts GDI+, initialises the window layer and makes the Manager before the window, since Hello
 * takes its draw supplier from Manager::Get.
 */
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>
using namespace qelui;

struct Manager : ui::OS_NodeManager {};

class Hello : public ui::OS_Window {
    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return Manager::Get()->GetOSDrawSupplier(); }
    void UI_Draw(limner::Limner* limner) const override
    {
        utils::DrawRect(limner, UI_GetLocalRectF(), GetThemeColor(mLit ? ui::kColorFocusRing : ui::kColorBackground));
        utils::DrawString(limner, L"Tahoma", GetThemeColor(ui::kColorText), L"Click me", UI_GetLocalRectF(),
                          /*fontSize=*/24, limner::TextAlignment::Center, limner::TextTruncation::None);
    }
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override
    {
        if (!event.IsPress(ui::MouseButton::Left))
            return false;
        // UI_Draw only reads this flag; the invalidation asks for the repaint that shows the new
        // colour.
        mLit = !mLit;
        UI_Invalidate();
        return true;
    }
    // Posts WM_QUIT, on which GetMessageW answers 0 and the loop in main ends.
    void UI_PostClose() override { PostQuitMessage(0); }
    bool mLit = false;
};

int main()
{
    const utility::StartupShutdownGdiPlus gdiPlus;
    ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
    Manager manager;
    const auto window = MakeRef<Hello>();
    window->UI_CreateWindow(L"Hello", nullptr, {100, 100, 320, 200}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0);
    // The test is > 0 because GetMessageW answers -1 on an error, which would count as true.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
}
