// A window that hosts four controls in a row and shows their last change in its title.

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <ole2.h> // The package builds with WIN32_LEAN_AND_MEAN, which leaves OLE out of <windows.h>.

#include <string>

using namespace qelui;
using namespace qelui::controls;

struct Manager : ui::OS_NodeManager {};

class Row : public ui::OS_Window {
public:
    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override { return Manager::Get()->GetOSDrawSupplier(); }
    // A window that hosts nodes paints its background and then its children; without this it shows black.
    void UI_Draw(limner::Limner* limner) const override
    {
        UI_DispatchDrawFromRoot(GetThemeColor(ui::kColorBackground), limner, /*useLayer=*/true);
    }
    void UI_PostClose() override { PostQuitMessage(0); }

    /// Adds a control at the next place in the row, `width` wide and `height` high, centred on the row's middle line.
    template <class Control>
    boost::intrusive_ptr<Control> Add(boost::intrusive_ptr<Control> control, float width, float height)
    {
        constexpr float kGap = 10, kMiddle = 30;
        control->UI_SetLocalRectF({mNextX, kMiddle - height / 2, width, height});
        ChildPushBack(control);
        control->UI_Show(true);
        mNextX += width + kGap;
        return control;
    }

    void Show(const std::wstring& text) { SetWindowTextW(GetPlatformWindow(/*required=*/true), text.c_str()); }

private:
    float mNextX = 10;
};

int main()
{
    OleInitialize(nullptr); // For the text edit's clipboard and drag and drop.
    {
        const utility::StartupShutdownGdiPlus gdiPlus;
        ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
        Manager manager;

        const auto window = MakeRef<Row>();
        window->UI_CreateWindow(L"Row", nullptr, {100, 100, 520, 100}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0);

        const auto button = window->Add(MakeRef<UI_TextButton>(), 80, 22);
        button->SetText(L"Apply");
        button->NotifyWhenChanged(MakeListener([&] { window->Show(L"Apply pressed"); }));

        const auto checkbox = window->Add(MakeRef<UI_Checkbox>(), 80, 16);
        checkbox->SetText(L"Preview");
        checkbox->SetChecked(true);
        checkbox->NotifyWhenChanged(
            MakeListener([&] { window->Show(checkbox->IsChecked() ? L"Preview checked" : L"Preview unchecked"); }));

        const auto direction = SliderDirection::X_POINTER_UP;
        const auto slider = window->Add(MakeRef<UI_Slider>(direction, /*hasBorder=*/false), 140,
                                        UI_Slider::GetRecommendedSize(direction, /*hasBorder=*/false));
        slider->SetExtent({0, 100});
        slider->SetValue(50);
        slider->NotifyWhenChanged(
            MakeListener([&] { window->Show(L"Volume " + std::to_wstring(static_cast<int>(slider->GetValue()))); }));

        const auto edit = window->Add(MakeRef<UI_TextEdit>(), 160, 22);
        edit->SetValue(L"Harbour");
        edit->NotifyWhenChanged(MakeListener([&] { window->Show(L"Name \"" + edit->GetValue() + L"\""); }));

        // TranslateMessage turns key presses into the characters that the text edit takes.
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        window->DeleteChildren(); // Their listeners refer to the window.
    }
    OleUninitialize();
}
