#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/ListAdapters.h>
#include <qelui/archive/adapters/MeterAdapters.h>
#include <qelui/archive/adapters/PopupAdapters.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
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

class RoundTripLookTest : public ArchiveTest {};

TEST_F(RoundTripLookTest, ARebuiltViewLooksAsTheOneThatWasWritten)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, kViewWidth, kViewHeight});
    root->UI_Show(true);
    const auto place = [](const UI_NodePtr& node, const RectF& frame) {
        node->UI_SetLocalRectF(frame);
        node->UI_Show(true);
        if (auto* control = dynamic_cast<UI_ControlView*>(node.get()))
            control->SetDisabled(false);
    };

    const auto ok = Make<UI_TextButton>(GetUI_TextButtonAdapter(), root);
    place(ok, {10, 10, 90, 22});
    ok->SetText(L"OK");
    ok->SetDefaultAppearance(true);
    const auto checkbox = Make<UI_Checkbox>(GetUI_CheckboxAdapter(), root);
    place(checkbox, {110, 12, 110, 16});
    checkbox->SetText(L"Remember");
    checkbox->SetValue(CheckboxValue::Checked);
    const auto radio = Make<UI_RadioButton>(GetUI_RadioButtonAdapter(), root);
    place(radio, {230, 12, 110, 16});
    radio->SetText(L"Portrait");
    const auto triangle = Make<UI_DisclosureTriangleButton>(GetUI_DisclosureTriangleButtonAdapter(), root);
    place(triangle, {10, 44, 120, 18});
    triangle->SetText(L"Details");
    const auto popup = Make<UI_PopupListBox>(GetUI_PopupListBoxAdapter(), root);
    place(popup, {140, 42, 120, 22});
    popup->SetItems({PopupItemDescriptor(L"Small"), PopupItemDescriptor(L"Large")});
    const auto meter = Make<UI_LevelMeter>(GetUI_LevelMeterAdapter(), root);
    place(meter, {280, 40, 12, 110});
    meter->SetLevel(0.5f);
    const auto bar = Make<UI_ProgressBar>(GetUI_ProgressBarAdapter(), root);
    place(bar, {10, 80, 250, 14});
    bar->SetProgress(30, 120);

    const RoundTrip trip = RoundTripOf(root);
    ASSERT_EQ(trip.rewritten, trip.written);
    const std::vector<testing::Pixel> written = Picture(root);
    EXPECT_GT(std::ranges::count_if(written, [](testing::Pixel pixel) { return pixel != PixelProbe::kWhite; }),
              0);
    const std::vector<testing::Pixel> rebuilt = Picture(trip.Root());
    ASSERT_EQ(rebuilt.size(), written.size());
    std::size_t differing = 0;
    for (std::size_t index = 0; index < written.size(); ++index)
        differing += rebuilt[index] != written[index];
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace qelui::ui
