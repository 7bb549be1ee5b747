/*
 * A theme that computes its colours from keyframes placed along the brightness scale and takes its
 * font sizes from a table per scheme. A change of brightness recomputes the colours that have a
 * track and are not marked independent, and a change of tint repeats that pass.
 * GetSourceBrightness runs the other way, from a colour back to the brightness that would give it.
 */
#include <qelui/drawing/theme/KeyframeThemeEditor.h>

#include <cmath>

namespace qelui::ui {

namespace {

using limner::ColorRGBA;
using ColorTrack = KeyframeThemeEditor::ColorTrack;
using KeyValue = KeyframeThemeEditor::KeyValue;

constexpr float kFullCircle = 360.0f;
/// A colour this close to a keyframe's brightness comes from that keyframe.
constexpr float kBrightnessTolerance = 0.001f;

float Blend(float from, float to, float amount)
{
    return from + (to - from) * amount;
}

/// NaN, which extreme keyframes can blend to, gives 0.
float ClampToUnit(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

/// The track must not be empty.
KeyValue ValueAt(const ColorTrack& track, float brightness)
{
    // The first key beyond the brightness. An exact hit is therefore the frame before it, with
    // amount 0; values outside the track take the first or last frame.
    const auto next = track.upper_bound(brightness);
    if (next == track.begin())
        return next->second;
    const auto& [fromKey, from] = *std::prev(next);
    // A held frame keeps its value unchanged up to the next key.
    if (next == track.end() || from.mHold)
        return from;

    const auto& [toKey, to] = *next;
    // Keys in the map are distinct, so the divisor is not zero. Brightness 0.25 between keys 0 and
    // 0.5 gives 0.5.
    const float amount = (brightness - fromKey) / (toKey - fromKey);
    KeyValue value;
    value.mBrightness = Blend(from.mBrightness, to.mBrightness, amount);
    value.mAlpha = Blend(from.mAlpha, to.mAlpha, amount);

    // Hue and saturation go by how bright the colour itself has become, not by the theme's brightness.
    const float tintAmount = (value.mBrightness - fromKey) / (toKey - fromKey);
    // Between keys 0 and 1 with colour brightness 0.2 and 0.6, a theme brightness of 0.5 gives
    // 0.4, and hue and saturation then blend by 0.4, not 0.5.
    value.mHue = Blend(from.mHue, to.mHue, tintAmount);
    value.mSaturation = Blend(from.mSaturation, to.mSaturation, tintAmount);
    return value;
}

ColorRGBA ToColor(const KeyValue& value)
{
    const float saturation = ClampToUnit(value.mSaturation);
    const bool hasHue = saturation > 0.0f && std::isfinite(value.mHue);
    // Hue is cut to whole degrees and wrapped: 725.6 becomes 5. Greys and infinite hues use 0.
    const float hue = hasHue ? std::fmod(std::trunc(value.mHue), kFullCircle) : 0.0f;
    return limner::HSBtoRGB(hue, saturation, ClampToUnit(value.mBrightness), ClampToUnit(value.mAlpha));
}

} // namespace

ThemePtr KeyframeThemeEditor::Clone() const
{
    return MakeRef<KeyframeThemeEditor>(*this);
}

void KeyframeThemeEditor::SetColorKeyValue(std::size_t colorID, float key, const KeyValue& value)
{
    // NaN compares false with everything and would break the order of the map.
    Require(!std::isnan(key));
    GetColorTrack(colorID).insert_or_assign(key, value);
}

void KeyframeThemeEditor::SetIndependent(std::size_t colorID, bool independent)
{
    // This only decides whether later brightness passes touch the colour; its present value stays.
    if (independent)
        mIndependentColors.insert(colorID);
    else
        mIndependentColors.erase(colorID);
}

void KeyframeThemeEditor::SetFontSizeSchemeValue(std::size_t fontID, std::size_t scheme, float size)
{
    GetFontSizeTrack(fontID).insert_or_assign(scheme, size);
}

float KeyframeThemeEditor::GetSourceBrightness(std::size_t colorID, const ColorRGBA& color) const
{
    const ColorTrack* track = FindKeyframes(colorID);
    if (!track)
        return GetDefaultBrightness();

    float hue = 0.0f;
    float saturation = 0.0f;
    float wanted = 0.0f;
    limner::RGBtoHSB(color, hue, saturation, wanted);

    // Searched frame by frame, because the colour's brightness need not rise with the key. The
    // first frame bright enough wins.
    const auto next =
        std::ranges::find_if(*track, [&](const auto& frame) { return frame.second.mBrightness >= wanted; });
    if (next == track->end())
        return track->rbegin()->first;
    const auto& [toKey, to] = *next;
    if (next == track->begin() || to.mBrightness - wanted < kBrightnessTolerance)
        return toKey;

    const auto& [fromKey, from] = *std::prev(next);
    // The frame before is darker than wanted, so the divisor is positive. Keys 0.2 and 0.6 with
    // brightness 0.1 and 0.5 give 0.4 for a wanted 0.3.
    return Blend(fromKey, toKey, (wanted - from.mBrightness) / (to.mBrightness - from.mBrightness));
}

void KeyframeThemeEditor::DoSetBrightness(float brightness)
{
    Theme::DoSetBrightness(brightness);
    for (const auto& [colorID, track] : mColorTracks) {
        if (GetIndependent(colorID))
            continue;
        ColorRGBA color;
        InterpolateColor(colorID, brightness, color);
        SetColor(colorID, color);
    }
}

void KeyframeThemeEditor::DoSetTinting(ColorRGBA tint)
{
    Theme::DoSetTinting(tint);
    // Sets the keyframed colours again at the current brightness, after the base class has handled
    // the tint.
    DoSetBrightness(Theme::DoGetBrightness());
}

void KeyframeThemeEditor::DoSetFontSizeScheme(std::size_t scheme)
{
    Theme::DoSetFontSizeScheme(scheme);
    for (const auto& [fontID, track] : mFontSizeTracks) {
        const auto size = track.find(scheme);
        // A track may name a font the theme does not have, which is skipped; a font with no size
        // for the scheme keeps its current one.
        if (fontID < GetFontCount() && size != track.end())
            SetFontSize(fontID, size->second);
    }
}

void KeyframeThemeEditor::InterpolateColor(std::size_t colorID, float brightness, ColorRGBA& color) const
{
    if (const ColorTrack* track = FindKeyframes(colorID))
        color = ToColor(ValueAt(*track, brightness));
}

const ColorTrack* KeyframeThemeEditor::FindKeyframes(std::size_t colorID) const
{
    const auto found = mColorTracks.find(colorID);
    // An empty track counts as none, which spares the callers a check before they use its first or
    // last frame.
    return found != mColorTracks.end() && !found->second.empty() ? &found->second : nullptr;
}

} // namespace qelui::ui
