#include <qelui/controls/popups/UI_PicturePopup.h>

#include "popups/PopupSupport.h"

#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/controls/popups/PopupColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using popup_support::ByState;
using popup_support::RoundHalfUp;
using popup_support::StrokeVerticalLine;

namespace {

constexpr char kNodeID[] = "UI_PicturePopup";

/// A factor this small or smaller draws nothing.
constexpr float kSmallestScale = 0.01f;
/// Without the divider, the picture takes most of the arrow column and the arrow moves right.
constexpr float kPictureWidening = 16;
constexpr float kArrowShift = 2;
constexpr float kDividerTop = 4;
constexpr float kDividerBottom = 5;
constexpr float kArrowWidth = 7;
constexpr float kArrowHeight = 5;
constexpr float kArrowShadowDark = 2;
constexpr float kArrowShadowLight = -1;

/// The arrow that stays in light-theme colours: dark glass with a light glow above it.
constexpr ColorRGBA kLightThemeArrow{0, 0, 0, 0.9f};
constexpr ColorRGBA kLightThemeArrowShadow{1, 1, 1, 0.2f};

struct FaceColors {
    UI_Color dividerMiddle, dividerOuter, arrowStart, arrowEnd, arrowShadow;
};
constexpr FaceColors kNormalFace{kPopupDividerMiddle, kPopupDividerOuter, kStepperArrowApex, kStepperArrowBase,
                                 kStepperArrowShadow};
constexpr FaceColors kRolloverFace{kPopupDividerMiddleRollover, kPopupDividerOuterRollover, kStepperArrowApexRollover,
                                   kStepperArrowBaseRollover, kStepperArrowShadowRollover};
constexpr FaceColors kDownFace{kPopupDividerMiddlePressed, kPopupDividerOuterPressed, kStepperArrowApexPressed,
                               kStepperArrowBasePressed, kStepperArrowShadowPressed};
// A disabled picture arrow takes the disabled stepper colours in another order: it runs from the stepper's shadow to
// its apex, over a shadow in the stepper's base colour.
constexpr FaceColors kDisabledFace{kPopupDividerMiddleDisabled, kPopupDividerOuterDisabled, kStepperArrowShadowDisabled,
                                   kStepperArrowApexDisabled, kStepperArrowBaseDisabled};

} // namespace

UI_PicturePopup::UI_PicturePopup() : UI_Popup(PopupType::Plain, /*numeric=*/false)
{
    UI_Popup::SetDrawDivider(false);
    UI_SetNodeID(kNodeID);
}

UI_PicturePopup::~UI_PicturePopup() = default;

void UI_PicturePopup::SetDrawDivider(bool draw)
{
    SetAndInvalidate(mDrawPopupArrow, draw);
    UI_Popup::SetDrawDivider(draw);
}

void UI_PicturePopup::SetImageSupplyFunction(const ImageSupplyFunction& function)
{
    SetAndInvalidate(mImageSupplyFunction, function);
}

const ImageInterface* UI_PicturePopup::GetImage() const
{
    if (!mImageSupplyFunction)
        return nullptr;
    UI_PictureSupplyMessage message(GetControlState(/*asDrawn=*/true), *this);
    SendControlMessage(mImageSupplyFunction, &message);
    return message.GetImage();
}

Rect32 UI_PicturePopup::GetImageRect() const
{
    const ImageInterface* image = GetImage();
    return image ? Rect32(0, 0, image->GetWidth(), image->GetHeight()) : Rect32();
}

void UI_PicturePopup::Draw(const DrawPicturePoppupParameters& parameters, Limner* limner)
{
    const DrawPicturePopup face(parameters);
    const ScButtonFace withFace(parameters, face);
    UI_Button::Draw(parameters, limner);
}

void UI_PicturePopup::UI_Draw(Limner* limner) const
{
    DrawPicturePoppupParameters parameters(this);
    parameters.SetDefaultAppearance(GetDefaultAppearance());
    const ControlState state = parameters.GetControlState();
    const bool down = state.Test(kControlDown);
    const bool plain = (state & (kControlDown | kControlRollover | kControlDisabled)) == ControlState() ||
                       (state.Test(kControlDisabled) && !down);
    const bool outline = ShouldDisplayBorderAlways() || (!plain && !ShouldDisplayBorderNever());
    const bool container = ShouldDisplayContainerAlways() || (outline && !ShouldDisplayContainerNever());
    parameters.SetDrawOutline(outline);
    parameters.SetDrawContainer(container);
    if (down)
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

// The record

DrawPicturePoppupParameters::DrawPicturePoppupParameters(const UI_PicturePopup* popup)
    : DrawPopupParameters(popup),
      mImage(popup->GetImage()),
      mDrawArrow(popup->ShouldDrawPopupArrow()),
      mScale(popup->GetScale()),
      mAlwaysLightTheme(popup->GetAlwaysLightTheme())
{}

DrawPicturePoppupParameters::~DrawPicturePoppupParameters() = default;

void DrawPicturePoppupParameters::SetDefaults()
{
    DrawPopupParameters::SetDefaults();
    ResetPictureFields();
}

void DrawPicturePoppupParameters::ResetPictureFields()
{
    mImage = nullptr;
    mDrawArrow = true;
    mScale = PointF();
    mAlwaysLightTheme = false;
}

// The face

DrawPicturePopup::DrawPicturePopup(const DrawPicturePoppupParameters& parameters)
    : valueUnknown(parameters.GetValueUnknown()),
      drawDivider(parameters.GetDrawDivider()),
      drawArrow(parameters.GetDrawArrow()),
      alwaysLightTheme(parameters.GetAlwaysLightTheme()),
      scale(parameters.GetScale()),
      image(parameters.GetImage())
{}

DrawPicturePopup::~DrawPicturePopup() = default;

void DrawPicturePopup::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                                const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    auto [pictureArea, arrowArea] = GetPopupRectPair(rect);
    const FaceColors& ids = ByState(state, kNormalFace, kRolloverFace, kDownFace, kDisabledFace);
    const auto color = [&](UI_Color id) { return theme->GetColor(UI_GetColorFromChangeMap(id, colorChanges)); };
    SurfaceInterface* surface = limner->GetSurface();
    const ScSurfaceState saved(surface, AntiAliasPolicy::AntiAliased);

    if (image) {
        if (!drawDivider && drawArrow) {
            pictureArea.width += kPictureWidening;
            arrowArea.x += kArrowShift;
        } else if (!drawDivider) {
            pictureArea = rect;
        }
        if (std::abs(scale.x) > kSmallestScale && std::abs(scale.y) > kSmallestScale) {
            const bool disabled = state.Test(kControlDisabled);
            const float opacity = disabled ? color(kColorDisabledOpacity).alpha : 1.0f;
            const ScSurfaceState picture(surface);
            surface->SetInterpolationPolicy(InterpolationPolicy::LowQuality);
            const PointF centre = pictureArea.Center();
            const float width = static_cast<float>(image->GetWidth());
            const float height = static_cast<float>(image->GetHeight());
            const PointF origin(std::floor(offset.x + centre.x - width * scale.x * 0.5f),
                                std::floor(offset.y + centre.y - height * scale.y * 0.5f));
            surface->Transform(MatrixF::Scaling(scale.x, scale.y) * MatrixF::Translation(origin.x, origin.y));
            surface->DrawImage(*image, PointF(), opacity);
        }
    }

    if (arrowArea.width > 0 && arrowArea.height > 0) {
        if (drawDivider) {
            const float top = rect.y + kDividerTop;
            const float bottom = rect.y + rect.height - kDividerBottom;
            StrokeVerticalLine(limner, arrowArea.x - 0.5f, top, bottom, color(ids.dividerOuter));
            StrokeVerticalLine(limner, arrowArea.x + 0.5f, top, bottom, color(ids.dividerMiddle));
            StrokeVerticalLine(limner, arrowArea.x + 1.5f, top, bottom, color(ids.dividerOuter));
        }
        if (drawArrow) {
            const float cy = arrowArea.y + RoundHalfUp((arrowArea.height - kArrowHeight) * 0.5f);
            const float cx = arrowArea.x + arrowArea.width - RoundHalfUp((arrowArea.width - kArrowWidth) * 0.5f);
            const bool light = alwaysLightTheme && !state.Test(kControlRollover) && !state.Test(kControlDown);
            ColorRGBA start = color(ids.arrowStart), end = color(ids.arrowEnd), shadow = color(ids.arrowShadow);
            float drop = GetIconType() == kIconTypeDark ? kArrowShadowDark : kArrowShadowLight;
            if (light) {
                start = end = kLightThemeArrow;
                shadow = kLightThemeArrowShadow;
                drop = kArrowShadowLight;
            }
            const auto triangle = [&](float dy) {
                PathP path(limner->GetSupplier());
                path->MoveTo(cx, cy + dy);
                path->LineTo(cx - kArrowWidth, cy + dy);
                path->LineTo(cx - kArrowWidth / 2, cy + kArrowHeight + dy);
                path->ClosePath();
                return path;
            };
            surface->FillPath(BrushP(limner->GetSupplier(), shadow), triangle(drop), FillType::Winding);
            utils::HandleGradient(limner, triangle(0), PointF(cx - kArrowWidth / 2, cy + kArrowHeight),
                                  PointF(cx - kArrowWidth / 2, cy), start, end);
        }
    }
}

} // namespace qelui::controls
