#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/DialAndImageAdapters.h>
#include <qelui/archive/adapters/ListAdapters.h>
#include <qelui/archive/adapters/MeterAdapters.h>
#include <qelui/archive/adapters/NumberAdapters.h>
#include <qelui/archive/adapters/PopupAdapters.h>
#include <qelui/archive/adapters/SliderAdapters.h>
#include <qelui/archive/adapters/TextAdapters.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/pickers/UI_Knob.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/testing/PixelProbe.h>

namespace qelui::ui {
namespace {

using namespace controls;
using testing::PixelProbe;

constexpr int kViewWidth = 360;
constexpr int kViewHeight = 160;

/// What the tree under `root` looks like in a window, where the meters find a supplier for their pictures.
std::vector<testing::Pixel> Picture(const UI_NodePtr& root)
{
    const auto window = MakeRef<testing::TestWindow>();
    window->ChildPushBack(root);
    PixelProbe probe(kViewWidth, kViewHeight);
    root->UI_Draw(&probe.GetLimner());
    window->ChildRemove(root);
    return probe.GetPixels();
}

void Place(const UI_NodePtr& node, const RectF& frame)
{
    node->UI_SetLocalRectF(frame);
    node->UI_Show(true);
    if (auto* control = dynamic_cast<UI_ControlView*>(node.get()))
        control->SetDisabled(false);
}

class RoundTripLookTest : public ArchiveTest {
protected:
    /// Writes the tree and builds it again, and compares what the two trees draw.
    void ExpectRebuiltLooksAsWritten(const UI_NodePtr& root) const
    {
        const RoundTrip trip = RoundTripOf(root);
        ASSERT_EQ(trip.rewritten, trip.written);
        const std::vector<testing::Pixel> written = Picture(root);
        EXPECT_GT(std::ranges::count_if(written, [](testing::Pixel pixel) { return pixel != PixelProbe::kWhite; }), 0);
        const std::vector<testing::Pixel> rebuilt = Picture(trip.Root());
        ASSERT_EQ(rebuilt.size(), written.size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < written.size(); ++index)
            differing += rebuilt[index] != written[index];
        EXPECT_EQ(differing, 0u);
    }
};

TEST_F(RoundTripLookTest, ARebuiltViewLooksAsTheOneThatWasWritten)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, kViewWidth, kViewHeight});
    root->UI_Show(true);

    const auto ok = Make<UI_TextButton>(GetUI_TextButtonAdapter(), root);
    Place(ok, {10, 10, 90, 22});
    ok->SetText(L"OK");
    ok->SetDefaultAppearance(true);
    const auto checkbox = Make<UI_Checkbox>(GetUI_CheckboxAdapter(), root);
    Place(checkbox, {110, 12, 110, 16});
    checkbox->SetText(L"Remember");
    checkbox->SetValue(CheckboxValue::Checked);
    const auto radio = Make<UI_RadioButton>(GetUI_RadioButtonAdapter(), root);
    Place(radio, {230, 12, 110, 16});
    radio->SetText(L"Portrait");
    const auto triangle = Make<UI_DisclosureTriangleButton>(GetUI_DisclosureTriangleButtonAdapter(), root);
    Place(triangle, {10, 44, 120, 18});
    triangle->SetText(L"Details");
    const auto popup = Make<UI_PopupListBox>(GetUI_PopupListBoxAdapter(), root);
    Place(popup, {140, 42, 120, 22});
    popup->SetItems({PopupItemDescriptor(L"Small"), PopupItemDescriptor(L"Large")});
    const auto meter = Make<UI_LevelMeter>(GetUI_LevelMeterAdapter(), root);
    Place(meter, {280, 40, 12, 110});
    meter->SetLevel(0.5f);
    const auto bar = Make<UI_ProgressBar>(GetUI_ProgressBarAdapter(), root);
    Place(bar, {10, 80, 250, 14});
    bar->SetProgress(30, 120);

    ExpectRebuiltLooksAsWritten(root);
}

TEST_F(RoundTripLookTest, ARebuiltViewOfSlidersFieldsAndDialsLooksAsTheOneThatWasWritten)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, kViewWidth, kViewHeight});
    root->UI_Show(true);

    const auto slider = Make<UI_Slider>(GetUI_SliderAdapter(), root);
    Place(slider, {10, 10, 150, UI_Slider::GetDefaultSize(SliderDirection::X_POINTER_UP, /*hasBorder=*/false)});
    slider->SetValue(70);
    const auto bar = Make<UI_ScrollBar>(GetUI_ScrollBarVerticalAdapter(), root);
    Place(bar, {340, 10, UI_ScrollBar::GetDefaultSize(), 140});
    // Its value is the host's, and not archived.
    bar->SetExtent({0, 1000});
    const auto combined = Make<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter(), root);
    Place(combined, {10, 40, 300, 21});
    combined->SetExtent({20, 20000});
    combined->SetValue(440);
    combined->SetLogarithmicScaler(true);
    combined->SetHotTextLabel(L"Hz");
    const auto label = Make<UI_StaticText>(GetUI_StaticTextAdapter(), root);
    Place(label, {10, 72, 120, 16});
    label->SetValue(L"Volume");
    label->SetAlignment(ControlAlignment::End);
    const auto edit = Make<UI_NumberEdit>(GetUI_NumberEditAdapter(), root);
    Place(edit, {140, 70, 80, 20});
    edit->SetMaxValue(100);
    edit->SetValue(42);
    const auto number = Make<UI_HotTextNumber>(GetUI_HotTextNumberAdapter(), root);
    Place(number, {230, 72, 60, 16});
    number->SetMaxValue(10);
    number->SetValue(7.5);
    number->SetDecimalPlaces(1);
    number->SetTextLabel(L"dB");
    const auto knob = Make<UI_Knob>(GetUI_KnobAdapter(), root);
    Place(knob, {10, 100, 30, 30});
    knob->SetMinValue(-135);
    knob->SetMaxValue(135);
    knob->SetValue(45);
    const auto picker = Make<UI_AnglePicker>(GetUI_AnglePickerAdapter(), root);
    Place(picker, {50, 100, 30, 30});
    picker->SetValue(120);
    const auto divider = Make<UI_Divider>(GetUI_DividerAdapter(), root);
    Place(divider, {90, 114, 200, 2});

    ExpectRebuiltLooksAsWritten(root);
}

} // namespace
} // namespace qelui::ui
