/*
 * Drags the pointer across a colour square in a real window and counts how often the square
 * renders its field and calls its colour-manage function, added up over one drag in hue mode and
 * one in red mode. A host view closes the loop between input and square: a pick arrives in its
 * model, and the model's colour goes straight back to the square, which may then have to paint
 * again. The counters are taken or cleared after the first painting, so that setup does not count.
 */
#include "Benchmark.h"

#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/testing/InputDriver.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <boost/make_shared.hpp>

#include <limits>

namespace qelui::bench {
namespace {

using namespace sharedui;
using testing::TestWindow;

constexpr Rect32 kFrame{0, 0, 300, 300};
constexpr RectF kSquareFrame{4, 4, 260, 260};
constexpr int kDragSteps = 100;

/// Takes each pick in the square into its model and sets the square's colour back, as the colour picker does.
class PickingHost : public ui::UI_SubView, public ColorPickerModelHost {
public:
    const ColorPickerModel& GetConstModel() const override { return model; }
    // Only the picked point is read from the candidate; the channels are worked out anew in the
    // host's own model. The setup can therefore pass that same model as the candidate.
    void ModelUpdate(ColorPickerModel* candidate) override
    {
        ++picks;
        const PointF point = candidate->GetSquareViewCoords();
        model.SetSquareViewCoords(point);
        const FieldChannels channels = GetFieldChannels(model.GetMode());
        const auto set = [&](ColorChannel channel, float fraction) {
            model.SetChannelValue(channel, fraction * GetChannelRange(channel));
        };
        set(channels.squareHorizontal, FieldHorizontalValue(point.x));
        set(channels.squareVertical, FieldVerticalValue(point.y));
        // Outside the RGB modes the colour goes back as HSB, which still carries a hue when
        // saturation or brightness is 0, where RGB has none.
        if (IsRGBMode(model.GetMode())) {
            square->SetColorRGB(model.GetColorRGB());
        } else {
            double hue = 0, saturation = 0, brightness = 0;
            model.GetColorHSB(hue, saturation, brightness);
            square->SetColorHSB(hue, saturation, brightness);
        }
    }

    ColorPickerModel model;
    ColorPickerSquareViewPtr square;
    int picks = 0;
};

/// Renderings of the field and calls of the colour-manage function while a drag crosses the square, each step painted.
double RenderingsInDrag(TamixColorPickerMode mode)
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kFrame);
    const auto host = window->Add<PickingHost>(RectF(kFrame));
    host->square = testing::AddChild<ColorPickerSquareView>(*host, kSquareFrame);
    host->model.SetMode(mode);
    host->model.SetColorRGB({0.4f, 0.5f, 0.6f});
    host->model.SetColorHSB(200, 0.3, 0.6);
    host->square->SetMode(mode);
    // Gives the square its starting colour on the same path as a pick. It also raises the pick
    // count, which is why that is cleared before the drag.
    host->ModelUpdate(&host->model);
    std::size_t managed = 0;
    host->square->InstallColorManageFunction(
        boost::make_shared<ColorManageFunction>([&](void*, limner::PixelLayout, long, long, long) { ++managed; }));
    testing::PumpUntilSettled();
    const HWND handle = window->GetPlatformWindow();
    UpdateWindow(handle);

    const std::size_t renderingsBefore = host->square->GetRenderingCount();
    host->picks = 0;
    managed = 0; // the first painting rendered the field once
    testing::InputDriver input(*window);
    input.MoveTo(*host->square, {3, 3});
    input.Press();
    for (int step = 1; step <= kDragSteps; ++step) {
        // Step 1 goes to (5.54, 254.46) and step 100 to (257, 3), so both channels change at each
        // step and the pointer stays inside the 260-wide square.
        const float along = 3 + 254.0f * step / kDragSteps;
        input.MoveTo(*host->square, {along, 260 - along});
        // Paints now, since Windows merges pending paint requests and several steps could
        // otherwise share one painting.
        UpdateWindow(handle);
    }
    input.Release();
    UpdateWindow(handle);
    if (host->picks < kDragSteps)
        return std::numeric_limits<double>::infinity(); // The drag did not reach the square: nothing was measured.
    return static_cast<double>(host->square->GetRenderingCount() - renderingsBefore + managed);
}

const Figure kRenders{"colorpicker.square_renders_in_drag", 0, [] {
                          return RenderingsInDrag(TamixColorPickerMode::Hue) +
                                 RenderingsInDrag(TamixColorPickerMode::Red);
                      }};

} // namespace
} // namespace qelui::bench
