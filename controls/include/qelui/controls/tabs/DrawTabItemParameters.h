#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/drawing/limner/ColorRGBA.h>

namespace qelui::controls {

class UI_TabItemBase;

/// What the tab painters draw: a tab body, the single tab of tabless mode, and the tabs of the flyout. The rectangle,
/// state and theme come from DrawParameters.
class QELUI_API DrawTabItemParameters : public DrawParameters {
public:
    DrawTabItemParameters() = default;
    /// As the tab is now: its rectangle, state and theme, rollover from its mouse-over state, and focus, dialog and
    /// dark look from its well. Frontmost, tint and vertical keep their defaults.
    explicit DrawTabItemParameters(const UI_TabItemBase* tab);
    DrawTabItemParameters(const DrawTabItemParameters&) = default;
    DrawTabItemParameters& operator=(const DrawTabItemParameters&) = default;
    ~DrawTabItemParameters() override = default;

    /// Resets only the fields of this record.
    void SetDefaults();

    /// Whether the tab is the well's front tab.
    bool GetFrontmost() const { return mFrontmost; }
    /// See GetFrontmost.
    void SetFrontmost(bool frontmost) { mFrontmost = frontmost; }
    /// Whether the pointer is over the tab.
    bool GetRollover() const { return mRollover; }
    /// See GetRollover.
    void SetRollover(bool rollover) { mRollover = rollover; }
    /// The panel group holds the keyboard focus.
    bool GetFocused() const { return mFocused; }
    /// See GetFocused.
    void SetFocused(bool focused) { mFocused = focused; }
    /// The tab lies in a dialog, which draws flat.
    bool GetDialog() const { return mDialog; }
    /// See GetDialog.
    void SetDialog(bool dialog) { mDialog = dialog; }
    /// The colour of the chip, or null for none. Not owned: it is read during the drawing call only.
    const limner::ColorRGBA* GetTintColor() const { return mTint; }
    /// See GetTintColor.
    void SetTintColor(const limner::ColorRGBA* tint) { mTint = tint; }
    /// The theme has light marks on dark faces.
    bool GetDarkUI() const { return mDarkUI; }
    /// See GetDarkUI.
    void SetDarkUI(bool dark) { mDarkUI = dark; }
    /// The form of a well turned on its side: open on the right instead of at the bottom.
    bool GetIsVertical() const { return mVertical; }
    /// See GetIsVertical.
    void SetIsVertical(bool vertical) { mVertical = vertical; }

private:
    bool mFrontmost = false;
    bool mRollover = false;
    bool mFocused = false;
    bool mDialog = false;
    const limner::ColorRGBA* mTint = nullptr;
    bool mDarkUI = false;
    bool mVertical = false;
};

} // namespace qelui::controls
