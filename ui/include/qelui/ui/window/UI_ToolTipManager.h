#pragma once

#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/window/UI_ToolTip.h>

namespace qelui::ui {

/// Holds the one tooltip on screen and the rules for when a tip may show. The node manager owns it.
/// Nodes get their tips through UI_Node::UI_SetToolTip(); all times are seconds.
class QELUI_API UI_ToolTipManager {
public:
    UI_ToolTipManager(const UI_ToolTipManager&) = delete;
    UI_ToolTipManager& operator=(const UI_ToolTipManager&) = delete;
    ~UI_ToolTipManager();

    /// Replaces the tip on screen at once; while tips are off, it only removes it.
    void DisplayTip(const UTF16String& text, const UI_Node* owner, long width);
    /// Shows `tip`, made by the caller, in place of the present one; nothing shows while tips are disabled.
    void DisplayTip(UI_ToolTipPtr tip);
    /// Removes the tip that is on screen, if any.
    void DisposeTip();

    /// Whether a tip is on screen and belongs to that node.
    bool OwnerOfDisplayedTip(const UI_Node* node) const;
    /// Forgets the owner of the tip on screen, as when that node dies; the tip stays.
    void ClearOwnerOfDisplayedTip();

    /// False also while a UI_SuspendToolTips lives.
    bool GetTipsEnabled() const { return mTipsEnabled && mSuspendCount == 0; }
    /// A tip that is on screen stays.
    void SetTipsEnabled(bool enabled) { mTipsEnabled = enabled; }

    /// How long the pointer must rest now: no time at all just after a tip came or went.
    float GetDisplayDelay() const;

    /// How long a tip stays; longer texts stay longer.
    static float GetDisplayTime();
    /// How long a tip of that text stays: longer for longer texts.
    static float GetDisplayTime(const UTF16String& text);

    /// How long the pointer must rest for a first tip.
    static float GetInitialDisplayDelay();
    /// Sets how long the pointer must rest for a first tip, for every node.
    static void SetInitialDisplayDelay(float seconds);

    /// For how long after a tip came or went the next one shows at once.
    static float GetReDisplayDelay();
    /// Sets for how long after a tip the next one shows at once, for every node.
    static void SetReDisplayDelay(float seconds);

    /// Removes the tip, whichever way the activation went.
    void ApplicationActivationChanged(bool frontmost);
    /// Has the node manager call ApplicationActivationChanged() from now on.
    void RegisterForActivationChanges();

private:
    friend class UI_NodeManager;
    friend class UI_SuspendToolTips;

    UI_ToolTipManager();

    void SuspendIncrement() { ++mSuspendCount; }
    void SuspendDecrement() { --mSuspendCount; }

    bool mTipsEnabled = true;
    int mSuspendCount = 0;
    UI_ToolTipPtr mDisplayedTip;
    utility::OS_Time mLastChangeTime;
    bool mRegisteredForActivationChanges = false;
};

} // namespace qelui::ui
