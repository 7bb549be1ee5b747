#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <vector>

namespace qelui::sharedui {

/// A host's colour management over a rendered field: (pixels, layout, width, height, bytes per row). It may change the
/// pixels in place.
using ColorManageFunction = boost::function<void(void*, limner::PixelLayout, long, long, long)>;
using ColorManageFunctionPtr = boost::shared_ptr<ColorManageFunction>;

class ColorPickerFieldCapture;

/// What the colour picker's square and slider share: a field of cells that it renders itself, a view colour in both
/// families, a marker, and a drag that picks. Picks go to the ColorPickerModelHost above the view, which sets the
/// view's colour back; the view never changes a model itself.
class QELUI_API ColorPickerFieldView : public controls::UI_InteractiveControlView {
public:
    ~ColorPickerFieldView() override;

    /// Which channels the field spans; moves the marker and repaints.
    void SetMode(TamixColorPickerMode mode);
    /// The mode set last; Hue at first.
    TamixColorPickerMode GetMode() const { return mMode; }

    /// Stores the colour clamped to 0 .. 1, and its hue, saturation and brightness.
    void SetColorRGB(const limner::ColorRGBA& color);
    /// Stores the three as given, hue in degrees and the others from 0 to 1, and the RGB colour that they make; moves
    /// the marker and repaints.
    void SetColorHSB(double hue, double saturation, double brightness);

    /// From the view's edge to its field; the view is the field and this on every side.
    float GetMargin() const { return mMargin; }
    /// The field's width in cells: 256 for the square, 18 for the slider.
    int GetFieldWidth() const { return mWidth; }
    /// The field's height in cells: 256 for both.
    int GetFieldHeight() const { return mHeight; }

    /// The marker, in field coordinates from 0 to 255.
    PointF GetMarker() const { return mMarker; }

    /// Null means none. The function acts from the next rendering on.
    void InstallColorManageFunction(ColorManageFunctionPtr function) { mColorManage = std::move(function); }

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

protected:
    /// A field of `width` x `height` cells with `margin` pixels around it.
    ColorPickerFieldView(int width, int height, float margin);

    /// The view colour, as the last setter left it.
    struct ViewColor {
        double red = 0, green = 0, blue = 0;
        double hue = 0, saturation = 0, brightness = 0;
    };
    /// Both families of the colour, as the last setter stored them.
    const ViewColor& GetViewColor() const { return mColor; }
    /// One channel of the view colour, as a part of its range (hue over 360).
    double GetChannelFraction(ColorChannel channel) const;

    /// The capture that follows a press of the left button.
    virtual boost::intrusive_ptr<ColorPickerFieldCapture> MakeCapture(const ui::MouseEvent& press) = 0;
    /// The marker's field point for the view colour, in field coordinates; the setters call it.
    virtual PointF ComputeMarker() const = 0;
    /// Stores a field point as the view's pick in the model.
    virtual void StoreFieldPoint(ColorPickerModel& model, const PointF& point) const = 0;
    /// Each coordinate kept to 0 .. 255; what is not a number counts as 0.
    static PointF ClampMarker(float x, float y);

    /// Where a rendering writes, and how: ARGB when the supplier takes it, else BGRA.
    std::vector<std::uint32_t>& GetPixels() const { return mPixels; }
    /// ARGB when the supplier takes it, else BGRA; null counts as not taking it.
    static limner::PixelLayout ChooseLayout(const limner::SupplierInterface* supplier);
    /// Gives a field that was `rendered` anew to the colour-manage function, when one is installed, and answers the
    /// image to draw.
    limner::BufferImageP FinishRendering(const limner::SupplierInterface* supplier, limner::PixelLayout layout,
                                         bool rendered) const;

    /// 0.25 while disabled, else 1.
    float GetDrawAlpha() const;
    /// Theme colour 20 with the draw alpha applied.
    limner::ColorRGBA GetFrameColor() const;

private:
    friend class ColorPickerFieldCapture;

    void ColorChanged();
    /// Hands the pick to the ColorPickerModelHost above.
    void PickFieldPoint(const PointF& point);

    TamixColorPickerMode mMode = TamixColorPickerMode::Hue;
    ViewColor mColor;
    PointF mMarker;
    mutable std::vector<std::uint32_t> mPixels;
    int mWidth;
    int mHeight;
    float mMargin;
    ColorManageFunctionPtr mColorManage;
};

/// The colour picker's 256 x 256 field that spans the two channels of the mode's family which the slider does not. It
/// renders its cells only when what they depend on changed, and shows a ring cursor over the field.
class QELUI_API ColorPickerSquareView : public ColorPickerFieldView {
public:
    static constexpr float kMargin = 2.0f;

    /// A 256 x 256 square with a margin of kMargin.
    ColorPickerSquareView();
    ~ColorPickerSquareView() override;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoCursor(ui::UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;

    /// How often the field was rendered since the view was made.
    std::size_t GetRenderingCount() const { return mRenderingCount; }

protected:
    boost::intrusive_ptr<ColorPickerFieldCapture> MakeCapture(const ui::MouseEvent& press) override;
    PointF ComputeMarker() const override;
    void StoreFieldPoint(ColorPickerModel& model, const PointF& point) const override;

private:
    static constexpr int kGradientValues = 9;
    static constexpr int kNeverRendered = -1000;

    /// Renders the cells unless what they depend on is as at the last rendering; answers whether it did.
    bool RenderField(limner::PixelLayout layout) const;

    mutable std::array<int, kGradientValues> mLastRGBGradient;
    mutable std::array<double, kGradientValues> mLastHSBGradient;
    mutable limner::PixelLayout mLastLayout = limner::PixelLayout::BGRA;
    mutable std::size_t mRenderingCount = 0;
};

/// The colour picker's 18 x 256 strip that spans the mode's own channel, with a triangle on each side at the value.
class QELUI_API ColorPickerSliderView : public ColorPickerFieldView {
public:
    static constexpr float kMargin = 8.0f;
    static constexpr int kWidth = 18;

    /// An 18 x 256 strip with a margin of kMargin.
    ColorPickerSliderView();
    ~ColorPickerSliderView() override;

    /// Renders the strip at every drawing.
    void UI_Draw(limner::Limner* limner) const override;

protected:
    boost::intrusive_ptr<ColorPickerFieldCapture> MakeCapture(const ui::MouseEvent& press) override;
    PointF ComputeMarker() const override;
    void StoreFieldPoint(ColorPickerModel& model, const PointF& point) const override;
};

using ColorPickerSquareViewPtr = boost::intrusive_ptr<ColorPickerSquareView>;
using ColorPickerSliderViewPtr = boost::intrusive_ptr<ColorPickerSliderView>;

} // namespace qelui::sharedui
