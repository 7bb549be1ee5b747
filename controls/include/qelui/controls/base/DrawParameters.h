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
    DrawParameters() : DrawParameters(nullptr) {}
    /// As the control is now; the defaults for null. The record refers to the control's colour changes, so it must not
    /// outlive the control.
    explicit DrawParameters(const UI_ControlView* control);
    DrawParameters(const DrawParameters&) = default;
    DrawParameters& operator=(const DrawParameters&) = default;
    virtual ~DrawParameters() = default;

    /// An empty rectangle in no state, with the default theme. A derived record's SetDefaults resets only what it adds.
    void SetDefaults() { *this = DrawParameters(); }

    ControlState GetControlState() const { return mState; }
    void SetControlState(ControlState state) { mState = state; }
    bool IsDown() const { return mState.Test(kControlDown); }
    bool IsRollover() const { return mState.Test(kControlRollover); }
    bool IsDisabled() const { return mState.Test(kControlDisabled); }
    bool IsFocused() const { return mState.Test(kControlFocused); }

    bool GetValueUnknown() const { return mValueUnknown; }
    void SetValueUnknown(bool unknown) { mValueUnknown = unknown; }

    const RectF& GetRectF() const { return mRect; }
    void SetRectF(const RectF& rect) { mRect = rect; }

    const ui::ThemePtr& GetTheme() const { return mTheme; }
    void SetTheme(ui::ThemePtr theme) { mTheme = std::move(theme); }
    /// May be null.
    const ColorChangeMap* GetColorChangeMap() const { return mColorChanges; }
    void SetColorChangeMap(const ColorChangeMap* changes) { mColorChanges = changes; }

    /// A colour of the record's theme, as it is or by way of the colour changes.
    const limner::ColorRGBA& GetThemeColor(std::size_t colorID) const { return mTheme->GetColor(colorID); }
    const limner::ColorRGBA& GetChangedColor(std::size_t colorID) const
    {
        return GetThemeColor(UI_GetColorFromChangeMap(colorID, mColorChanges));
    }

    bool GetAllowMnemonics() const { return mAllowMnemonics; }
    void SetAllowMnemonics(bool allow) { mAllowMnemonics = allow; }
    bool GetDisplayMnemonics() const { return mDisplayMnemonics; }
    void SetDisplayMnemonics(bool display) { mDisplayMnemonics = display; }
    std::size_t GetMnemonicLocation() const { return mMnemonicLocation; }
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
