#pragma once

#include <qelui/drawing/theme/Theme.h>

#include <set>

namespace qelui::ui {

/// A theme whose colours follow its brightness. A colour may have a track of keyframes at brightness values, between
/// which it is blended, and a font may have a size for each font size scheme. KeyframeThemeParser fills one from XML.
///
/// Edits take effect when a brightness, tint or scheme is next applied, or at Update.
class QELUI_API KeyframeThemeEditor : public Theme {
public:
    /// One keyframe of a colour: what the colour is at the keyframe's brightness.
    struct KeyValue {
        float mHue = 0.0f; ///< Degrees.
        float mSaturation = 0.0f;
        float mBrightness = 0.0f;
        float mAlpha = 1.0f;
        bool mHold = false; ///< The value holds up to the next key, without blending.

        constexpr KeyValue() = default;
        /// `hue` in degrees; the others from 0 to 1. With `hold` the colour keeps this value up to the next keyframe
        /// instead of blending towards it.
        constexpr KeyValue(float hue, float saturation, float brightness, float alpha, bool hold)
            : mHue(hue), mSaturation(saturation), mBrightness(brightness), mAlpha(alpha), mHold(hold)
        {}
        friend constexpr bool operator==(const KeyValue&, const KeyValue&) = default;
    };

    /// Keyframes by the theme's brightness.
    using ColorTrack = std::map<float, KeyValue>;
    /// Sizes by font size scheme.
    using FontSizeTrack = std::map<std::size_t, float>;

    using Theme::Theme;

    ThemePtr Clone() const override;

    /// Unlike a plain theme's, this tells only whether the colour has a track.
    bool HasColor(std::size_t colorID) const override { return HasColorTrack(colorID); }

    /// A colour without a track keeps the palette's value; one with an empty track is opaque black.
    bool HasColorTrack(std::size_t colorID) const { return mColorTracks.contains(colorID); }
    /// @name Colour tracks
    /// A colour's keyframes, to read, edit or replace; the getters make an empty track when there is none.
    ///@{
    ColorTrack& GetColorTrack(std::size_t colorID) { return mColorTracks[colorID]; }
    const ColorTrack& GetColorTrack(std::size_t colorID) const { return mColorTracks[colorID]; }
    void SetColorTrack(std::size_t colorID, const ColorTrack& track) { GetColorTrack(colorID) = track; }
    ///@}
    /// Adds or replaces a keyframe. A key that is NaN raises the contract error.
    void SetColorKeyValue(std::size_t colorID, float key, const KeyValue& value);
    /// Leaves the colour with an empty track.
    void ClearColorKeyValue(std::size_t colorID) { GetColorTrack(colorID).clear(); }
    /// Removes every colour track.
    void ClearColorKeyValues() { mColorTracks.clear(); }

    /// @name Independent colours
    /// An independent colour keeps the palette's value although it has a track.
    ///@{
    void SetIndependent(std::size_t colorID, bool independent);
    bool GetIndependent(std::size_t colorID) const { return mIndependentColors.contains(colorID); }
    ///@}

    /// Whether the font has a track of sizes.
    bool HasFontSizeTrack(std::size_t fontID) const { return mFontSizeTracks.contains(fontID); }
    /// @name Font size tracks
    /// A font's sizes by scheme, to read, edit or replace; the getters make an empty track when there is none.
    ///@{
    FontSizeTrack& GetFontSizeTrack(std::size_t fontID) { return mFontSizeTracks[fontID]; }
    const FontSizeTrack& GetFontSizeTrack(std::size_t fontID) const { return mFontSizeTracks[fontID]; }
    void SetFontSizeTrack(std::size_t fontID, const FontSizeTrack& track) { GetFontSizeTrack(fontID) = track; }
    ///@}
    /// A font keeps its size under a scheme for which it has none. Tracks of fonts that the theme lacks do nothing.
    void SetFontSizeSchemeValue(std::size_t fontID, std::size_t scheme, float size);
    /// Leaves the font with an empty track.
    void ClearFontSizeSchemeValue(std::size_t fontID) { GetFontSizeTrack(fontID).clear(); }
    /// Removes every font size track.
    void ClearFontSizeSchemeValues() { mFontSizeTracks.clear(); }

    /// The theme brightness at which the track first gets as bright as `color`; the default one without keyframes.
    float GetSourceBrightness(std::size_t colorID, const limner::ColorRGBA& color) const;

    /// @name Strict mode
    /// A note for the host's editing tools; the theme itself behaves the same either way.
    ///@{
    void SetStrictMode(bool strict) { mStrictMode = strict; }
    bool GetStrictMode() const { return mStrictMode; }
    ///@}

protected:
    void DoSetBrightness(float brightness) override;
    void DoSetTinting(limner::ColorRGBA tint) override;
    void DoSetFontSizeScheme(std::size_t scheme) override;

    /// The track's colour at that brightness. Without keyframes `color` stays as it is.
    void InterpolateColor(std::size_t colorID, float brightness, limner::ColorRGBA& color) const;

private:
    /// Null for a track that is missing or empty.
    const ColorTrack* FindKeyframes(std::size_t colorID) const;

    mutable std::map<std::size_t, ColorTrack> mColorTracks;
    mutable std::map<std::size_t, FontSizeTrack> mFontSizeTracks;
    std::set<std::size_t> mIndependentColors;
    bool mStrictMode = false;
};

} // namespace qelui::ui
