#pragma once

#include <qelui/controls/base/ControlState.h>
#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

class UI_ControlView;

/// What a painter needs to know of any control. Each kind of control has a record derived from this one and a static
/// Draw that takes it, so a host can paint the likeness of a control without having one.
class QELUI_API DrawParameters {
public:
    /// The defaults: an empty rectangle in no state, with the default theme.
    DrawParameters() : DrawParameters(nullptr) {}
    /// As the control is now; the defaults for null. The record refers to the control's colour changes, so it must not
    /// outlive the control.
    explicit DrawParameters(const UI_ControlView* control);
    DrawParameters(const DrawParameters&) = default;
    DrawParameters& operator=(const DrawParameters&) = default;
    virtual ~DrawParameters() = default;

    /// An empty rectangle in no state, with the default theme. A derived record's SetDefaults resets only what it adds.
    void SetDefaults() { *this = DrawParameters(); }

    /// The state to paint: down, rollover, disabled and focused bits.
    ControlState GetControlState() const { return mState; }
    /// Replaces all four bits.
    void SetControlState(ControlState state) { mState = state; }
    /// The kControlDown bit of the state.
    bool IsDown() const { return mState.Test(kControlDown); }
    /// The kControlRollover bit of the state.
    bool IsRollover() const { return mState.Test(kControlRollover); }
    /// The kControlDisabled bit of the state.
    bool IsDisabled() const { return mState.Test(kControlDisabled); }
    /// The kControlFocused bit of the state.
    bool IsFocused() const { return mState.Test(kControlFocused); }

    /// Paint the mixed look of a control whose value is unknown.
    bool GetValueUnknown() const { return mValueUnknown; }
    /// See GetValueUnknown.
    void SetValueUnknown(bool unknown) { mValueUnknown = unknown; }

    /// Where to paint, in the drawing's coordinates.
    const RectF& GetRectF() const { return mRect; }
    /// See GetRectF.
    void SetRectF(const RectF& rect) { mRect = rect; }

    /// The theme whose colours and fonts the painter uses; never null in a record made by a constructor.
    const ui::ThemePtr& GetTheme() const { return mTheme; }
    /// Must not be null when the record is drawn.
    void SetTheme(ui::ThemePtr theme) { mTheme = std::move(theme); }
    /// May be null.
    const ColorChangeMap* GetColorChangeMap() const { return mColorChanges; }
    /// The map must outlive the record; null paints the theme's colours unchanged.
    void SetColorChangeMap(const ColorChangeMap* changes) { mColorChanges = changes; }

    /// A colour of the record's theme, as it is or by way of the colour changes.
    const limner::ColorRGBA& GetThemeColor(std::size_t colorID) const { return mTheme->GetColor(colorID); }
    /// A colour of the record's theme, replaced through the colour changes when they map it.
    const limner::ColorRGBA& GetChangedColor(std::size_t colorID) const
    {
        return GetThemeColor(UI_GetColorFromChangeMap(colorID, mColorChanges));
    }

    /// Whether the label's mnemonic is taken into account at all.
    bool GetAllowMnemonics() const { return mAllowMnemonics; }
    /// See GetAllowMnemonics.
    void SetAllowMnemonics(bool allow) { mAllowMnemonics = allow; }
    /// Whether the mnemonic is underlined now.
    bool GetDisplayMnemonics() const { return mDisplayMnemonics; }
    /// See GetDisplayMnemonics.
    void SetDisplayMnemonics(bool display) { mDisplayMnemonics = display; }
    /// The index of the underlined character in the shown label; kNoMnemonic for none.
    std::size_t GetMnemonicLocation() const { return mMnemonicLocation; }
    /// See GetMnemonicLocation.
    void SetMnemonicLocation(std::size_t location) { mMnemonicLocation = location; }

private:
    ControlState mState;
    RectF mRect;
    ui::ThemePtr mTheme;
    const ColorChangeMap* mColorChanges = nullptr;
    std::size_t mMnemonicLocation = 0;
    bool mAllowMnemonics = false;
    bool mDisplayMnemonics = false;
    bool mValueUnknown = false;
};

} // namespace qelui::controls
