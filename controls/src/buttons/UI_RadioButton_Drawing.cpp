#include <qelui/controls/buttons/UI_RadioButton.h>

#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/drawing/helpers/ShapeUtils.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// The circle is designed on a square of the default size, and scaled from there.
constexpr float kDesignSize = UI_RadioButton::GetDefaultButtonSize();
constexpr float kFocusRadius = kDesignSize / 2;
constexpr float kShadowRadius = kFocusRadius - 1;
constexpr float kFaceRadius = kShadowRadius - 1;
constexpr float kDotRadius = kShadowRadius / 3;
constexpr float kRingRadius = (kFaceRadius + kShadowRadius) / 2;
constexpr float kRingWidth = kShadowRadius - kFaceRadius;
constexpr PointF kCenter{kDesignSize / 2, kDesignSize / 2};
constexpr PointF kLoweredCenter = kCenter + PointF(0, 1);

constexpr float kNegligibleSizeChange = 0.01f;
constexpr float kDisabledOpacity = 0.55f;
/// How far from its top the face reaches the mean of its colours.
constexpr float kFaceMiddle = 0.2967f;

class CirclePainter {
public:
    CirclePainter(Limner* limner, const DrawRadioButtonParams& button)
        : mSupplier(limner->GetSupplier()), mSurface(*limner->GetSurface()), mButton(button)
    {}

    void Paint(const PointF& origin, float size) const
    {
        const ScSurfaceState state(mSurface);
        const float scale = std::abs(size - kDesignSize) < kNegligibleSizeChange ? 1 : size / kDesignSize;
        mSurface.Transform(MatrixF::Scaling(scale, scale) * MatrixF::Translation(origin));

        if (mButton.IsFocused())
            Fill(kCenter, kFocusRadius, Color(kRadioFocus));
        else
            Fill(kLoweredCenter, kShadowRadius, Color(kRadioShadow));

        if (mButton.IsDown()) {
            Fill(kCenter, kFaceRadius, Color(kRadioPressedShadow));
            PaintFace(kLoweredCenter, Color(kRadioFacePressedTop), Color(kRadioFacePressedBottom));
        } else if (mButton.IsRollover()) {
            PaintFace(kCenter, Color(kRadioFaceRolloverTop), Color(kRadioFaceRolloverBottom));
        } else {
            PaintFace(kCenter, Color(kRadioFaceTop), Color(kRadioFaceBottom));
        }
        mSurface.StrokePath(PenP(mSupplier, Color(kRadioRing), kRingWidth), Circle(kCenter, kRingRadius));

        if (mButton.GetRadioValue() == RadioValue::On) {
            Fill(kLoweredCenter, kDotRadius, Color(kRadioDotShadow));
            Fill(kCenter, kDotRadius, Color(kRadioDot));
        }
    }

private:
    ColorRGBA Color(UI_Color id) const
    {
        const ColorRGBA& color = mButton.GetThemeColor(id);
        return mButton.IsDisabled() ? color.WithAlpha(color.alpha * kDisabledOpacity) : color;
    }

    PathP Circle(const PointF& center, float radius) const
    {
        PathP path;
        GetEllipsePath(mSupplier, RectF(center, PointF()).Inflated(radius), &path);
        return path;
    }

    void Fill(const PointF& center, float radius, const ColorRGBA& color) const
    {
        mSurface.FillPath(BrushP(mSupplier, color), Circle(center, radius));
    }

    void PaintFace(const PointF& center, const ColorRGBA& top, const ColorRGBA& bottom) const
    {
        if (!mSupplier->GetShadersEnabled()) {
            Fill(center, kFaceRadius, MixColors(bottom, top, Theme::Get().GetBrightness()));
            return;
        }
        const ColorRGBA colors[] = {top, MixColors(top, bottom, 0.5f), bottom};
        const float positions[] = {0, kFaceMiddle, 1};
        const PointF radius(0, kFaceRadius);
        mSurface.ShadePath(
            LinearShaderP(mSupplier, center - radius, center + radius, colors, positions, std::size(colors)),
            Circle(center, kFaceRadius));
    }

    const SupplierInterface* mSupplier;
    SurfaceInterface& mSurface;
    const DrawRadioButtonParams& mButton;
};

void PaintLabel(Limner* limner, const DrawRadioButtonParams& button, const RectF& rect)
{
    if (button.GetString().empty() || button.GetFontSize() == 0)
        return;
    const SupplierInterface* const supplier = limner->GetSupplier();
    const FontP font(supplier, button.GetTheme()->GetFontName(kFontUI).c_str(), /*style=*/nullptr,
                     button.GetFontSize());
    const ColorRGBA& color = button.GetThemeColor(button.IsDisabled() ? kRadioLabelDisabled : kRadioLabel);
    const BrushP brush(supplier, color);
    const wchar_t* const text = button.GetString().c_str();
    const PointF anchor(rect.x, GetFontBaseline(font, rect));

    if (button.GetAllowMnemonics())
        limner->DrawMnemonicString(brush, font, PenP(supplier, color), text, anchor, TextAlignment::Left,
                                   TextTruncation::EndEllipsis, rect.width, button.GetDisplayMnemonics(),
                                   button.GetMnemonicLocation());
    else
        limner->GetSurface()->DrawString(brush, font, text, anchor, TextAlignment::Left, TextTruncation::EndEllipsis,
                                         rect.width);
}

} // namespace

void UI_RadioButton::Draw(const DrawRadioButtonParams& parameters, Limner* limner)
{
    const RectF& rect = parameters.GetRectF();
    const float size = std::min(parameters.GetButtonSize(), rect.height);
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    UI_ClipToRect(rect, limner);

    auto [box, label] = GetButtonTextRects(size, rect);
    if (size > 0)
        CirclePainter(limner, parameters).Paint(box.Origin(), size);
    label.height = size;
    PaintLabel(limner, parameters, label);
}

} // namespace qelui::controls
