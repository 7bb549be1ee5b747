// Font, colours and border of the text edit.

#include <qelui/controls/text/UI_TextEdit.h>

#include <qelui/controls/text/TextColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

struct FieldColors {
    UI_Color outerStart, outerEnd, frame, innerStart, innerEnd, background, text;
};

constexpr FieldColors kEnabledField{kTextEditOuterStart, kTextEditOuterEnd,     kTextEditFrame, kTextEditInnerStart,
                                    kTextEditInnerEnd,   kColorFieldBackground, kColorFieldText};
constexpr FieldColors kDisabledField{
    kTextEditOuterStartDisabled, kTextEditOuterEndDisabled,     kTextEditFrameDisabled, kTextEditInnerStartDisabled,
    kTextEditInnerEndDisabled,   kColorFieldBackgroundDisabled, kColorFieldTextDisabled};

constexpr float kOuterGradientMiddle = 0.41f;
constexpr float kInnerGradientMiddle = 0.39f;

const FieldColors& GetFieldColors(bool disabled)
{
    return disabled ? kDisabledField : kEnabledField;
}

/// The native field paints without transparency, so a colour is laid over what it would let through.
ColorRGBA LaidOver(const ColorRGBA& color, const ColorRGBA& under)
{
    return MixColors(under.WithAlpha(1), color.WithAlpha(1), color.alpha);
}

/// What a gradient of two colours shows at its middle stop.
ColorRGBA Middle(const ColorRGBA& start, const ColorRGBA& end)
{
    constexpr float kHalf = 0.5f;
    return MixColors(start, end, kHalf);
}

} // namespace

// Font

void UI_TextEdit::SetFont(const wchar_t* name, float size, const UTF16String* style)
{
    Require(name != nullptr);
    const KeepAlive alive(this);
    const bool faceChanged = mFontName != name || (style && mFontStyleName != *style);
    mFontName = name;
    if (style)
        mFontStyleName = *style;
    if (size != GetFontSize())
        ThemeClient::SetCustomFontSize(GetFontSizeId(), size);
    ApplyFont(faceChanged);
}

void UI_TextEdit::GetFont(UTF16String& name, UTF16String& style, float& size) const
{
    name = mFontName;
    style = mFontStyleName;
    size = GetFontSize();
}

void UI_TextEdit::SetFontName(const UTF16String& name)
{
    SetFont(name.c_str(), GetFontSize());
}

void UI_TextEdit::SetFontStyleName(const UTF16String& name)
{
    ApplyFont(/*faceChanged=*/std::exchange(mFontStyleName, name) != name);
}

float UI_TextEdit::GetFontSize() const
{
    return GetThemeFontSize(GetFontSizeId());
}

void UI_TextEdit::SetFontSizeId(std::size_t fontID)
{
    UI_TextControlBase::SetFontSizeId(fontID);
    UpdateFont();
}

void UI_TextEdit::SetCustomFontSize(float size)
{
    SetCustomFontSize(GetFontSizeId(), size);
}

void UI_TextEdit::SetCustomFontSize(std::size_t fontID, float size)
{
    const KeepAlive alive(this);
    ThemeClient::SetCustomFontSize(fontID, size);
    UpdateFont();
}

void UI_TextEdit::UpdateFont()
{
    ApplyFont(/*faceChanged=*/false);
}

void UI_TextEdit::ApplyFont(bool faceChanged)
{
    if (!mField)
        return;
    const float size = GetFontSize();
    const float pixels = size * GetScaleInWindow();
    if (std::exchange(mFieldFontSize, pixels) != pixels || faceChanged)
        mField->SetFont(mFontName.c_str(), pixels, &mFontStyleName);

    // A single line is only as high as its font, and would cut a larger one off.
    if (mLayoutFontSize && *mLayoutFontSize != size)
        UpdateAddonViews();
}

float UI_TextEdit::GetScaleInWindow() const
{
    // A host's own field that has no window is scaled with the tree.
    if (!mField->GetNode()->UI_ReceivesEventsFromOS())
        return 1;
    const PointF scale = UI_GetSelfToSpecificParentMatrix(*this, UI_GetParentEventRecipientNode()).GetScale();
    return (scale.x + scale.y) / 2;
}

void UI_TextEdit::UI_NodeChanged(NodeChange change)
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::UI_NodeChanged(change);
    if (change == NodeChange::Parent || change == NodeChange::Transform)
        SubViewParentTransformChanged();
}

void UI_TextEdit::SubViewParentTransformChanged()
{
    if (ChildSize() > 0)
        UpdateFont();
}

// Colours

void UI_TextEdit::SetCustomTextColor(const ColorRGBA& color, bool disabled)
{
    SetCustomThemeColor(GetFieldColors(disabled).text, color);
    UpdateColors();
}

void UI_TextEdit::ClearCustomTextColor(bool disabled)
{
    ClearCustomThemeColor(GetFieldColors(disabled).text);
    UpdateColors();
}

void UI_TextEdit::UpdateColors(bool)
{
    const FieldColors& colors = GetFieldColors(IsDisabled());
    if (!mField || ChildSize() == 0)
        return;
    // The field stands inside the border, so a translucent background is laid over the layers that the border paints
    // beneath it, in the order that Draw paints them, and the field shows what the border's inside shows.
    ColorRGBA under = GetThemeColor(kColorBackground);
    if (ShouldDisplayBorder()) {
        under = LaidOver(Middle(GetThemeColor(colors.outerStart), GetThemeColor(colors.outerEnd)), under);
        under = LaidOver(GetThemeColor(colors.frame), under);
        under = LaidOver(Middle(GetThemeColor(colors.innerStart), GetThemeColor(colors.innerEnd)), under);
    }
    const ColorRGBA background = LaidOver(GetThemeColor(colors.background), under);
    mField->SetColors(LaidOver(GetThemeColor(colors.text), background), background);
}

void UI_TextEdit::UI_DisabledStateChanged()
{
    UpdateColors();
    UI_InteractiveControlView::UI_DisabledStateChanged();
}

void UI_TextEdit::ThemeChanged()
{
    UpdateColors();
    UpdateFont();
}

void UI_TextEdit::UI_ThemeUpdated(ThemeUpdateFlags flags)
{
    const KeepAlive alive(this);
    ThemeChanged();
    UI_InteractiveControlView::UI_ThemeUpdated(flags);
}

// Border

void UI_TextEdit::Draw(const DrawTextEditParameters& parameters, Limner* limner)
{
    if (!parameters.GetDisplayBorder())
        return;

    const auto fill = [&](const RectF& rect, UI_Color color) {
        utils::DrawRoundedFill(limner, rect, parameters.GetThemeColor(color), parameters.GetCornerRadius());
    };
    const auto shade = [&](const RectF& rect, UI_Color start, UI_Color end, float middle, int direction) {
        utils::DrawRoundedGradient(limner, rect, parameters.GetCornerRadius(), parameters.GetThemeColor(start),
                                   parameters.GetThemeColor(end), middle, direction);
    };

    const FieldColors& colors = GetFieldColors(parameters.IsDisabled());
    const RectF& outer = parameters.GetRectF();
    const RectF frame = outer.Deflated(1);
    const RectF inner = frame.Deflated(1);
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    utils::ClipToRect(outer, limner);

    if (parameters.GetErrorState())
        fill(outer, kTextEditError);
    else if (parameters.IsFocused())
        fill(outer, kColorFieldFocusRing);
    else
        shade(outer.Deflated(0, 1, 0, 0), colors.outerStart, colors.outerEnd, kOuterGradientMiddle,
              utils::kGradientBottomToTop);
    fill(frame, colors.frame);
    shade(inner, colors.innerStart, colors.innerEnd, kInnerGradientMiddle, utils::kGradientTopToBottom);
    fill(inner, colors.background);
}

void UI_TextEdit::UI_Draw(Limner* limner) const
{
    Draw(DrawTextEditParameters(this), limner);
    UI_Node::UI_Draw(limner);
}

DrawTextEditParameters::DrawTextEditParameters(const UI_TextEdit* edit)
    : DrawParameters(edit),
      DrawTextControlBaseParameters(edit),
      mLook{.error = edit->GetErrorState(),
            .border = edit->ShouldDisplayBorder(),
            .cornerRadius = edit->GetCornerRadius(),
            .addonWidth = edit->mAddonHolder->UI_GetLocalRectF().width,
            .secondaryAddonWidth = edit->mSecondaryAddonHolder->UI_GetLocalRectF().width}
{}

} // namespace qelui::controls
