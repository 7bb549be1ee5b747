#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace qelui::testing {

/// An image supply function that answers a blank image of that size.
inline controls::ConstControlListener SupplyImage(int width, int height)
{
    return controls::MakeListener<controls::UI_PictureSupplyMessage>(
        [image = MakeRef<RecordedImage>(width, height)](auto* request) { request->SetImage(image.get()); });
}

/// A control that keeps the areas that it invalidates, in its own coordinates; a call without a rectangle counts as its
/// whole frame.
template <class Control>
class InvalidationSpy : public Control {
public:
    using Control::Control;

    void UI_Invalidate(const Rect32* rect = nullptr, ui::InvalidateFlags flags = {}) override
    {
        invalidated.push_back(rect ? *rect : this->UI_GetLocalRect());
        Control::UI_Invalidate(rect, flags);
    }

    /// The areas since the last call.
    std::vector<Rect32> Take() { return std::exchange(invalidated, {}); }

    std::vector<Rect32> invalidated;
};

/// A WindowTest whose nodes measure with the fixed-width font, and are drawn on a recording canvas.
class ControlTest : public UITest {
protected:
    ControlTest() { mWindow->SetDrawSupplier(mCanvas.GetSupplier()); }
    ~ControlTest() override { mManager.DisableMnemonics(); }

    /// Answers the canvas, with only this drawing on it.
    RecordingCanvas& Paint(const ui::UI_Node& node)
    {
        mCanvas.ClearCalls();
        {
            const limner::ScSurfaceState state(mCanvas);
            node.UI_Draw(mCanvas.GetLimner());
        }
        EXPECT_EQ(mCanvas.GetStateDepth(), 0);
        return mCanvas;
    }

    /// Where the node draws its images.
    std::vector<RectF> PaintImages(const ui::UI_Node& node)
    {
        std::vector<RectF> bounds;
        for (const DrawCall& call : Paint(node).GetCalls(DrawKind::Image))
            bounds.push_back(call.bounds);
        return bounds;
    }

    RecordingCanvas mCanvas;
    TestWindowPtr mWindow = MakeRef<TestWindow>();
    InputDriver mInput{*mWindow};
};

} // namespace qelui::testing
