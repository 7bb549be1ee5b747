#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/window/OS_PopupWindow.h>

namespace qelui::controls {

/// One text tab stop, as a value.
struct TabStopInfo {
    /// How text aligns at the stop.
    enum class JustificationType : std::int32_t { Left = 0, Center = 1, Right = 2 };

    JustificationType justification = JustificationType::Left;
    /// In ruler units; it lies at position times the zoom from the ruler's left edge. A negative one is not drawn.
    float position = 0;

    friend bool operator==(const TabStopInfo&, const TabStopInfo&) = default;
};

/// What holds the tab stops that a ruler shows and changes. The host implements it.
class QELUI_API TabStopClientInterface : public RefCountedObject {
public:
    ~TabStopClientInterface() override = default;

    /// The stop at `index`, from 0 below the count.
    virtual TabStopInfo GetTabStop(std::int32_t index) const = 0;
    /// An index equal to the count adds a stop at the end.
    virtual void SetTabStop(std::int32_t index, const TabStopInfo& stop) = 0;
    /// Removes the stop at `index`.
    virtual void RemoveTabStop(std::int32_t index) = 0;
    /// The number of stops.
    virtual std::int32_t GetTabStopCount() const = 0;
    /// Screen units per ruler unit: above 0 and at most 1.
    virtual float GetZoom() const { return 1; }
};

using TabStopClientPtr = boost::intrusive_ptr<TabStopClientInterface>;

/// Draws the glyph of a stop, `scale` screen units per ruler unit, from `top` down, in black or white.
QELUI_API void DrawTabStopMarker(limner::Limner* limner, TabStopInfo stop, float scale, float top, bool white);

/// A horizontal ruler on which the user places, moves, removes and re-justifies tab stops with the mouse. The stops
/// belong to the client; the ruler changes them only through it.
///
/// A press on the top band selects the stop there or adds one of the chosen justification; a drag moves it, out of
/// the ruler takes it off, and back in puts it back at the end of the client's list. A click on a stop, or resting
/// on one for the tooltip delay, opens a popup above it with the three justifications to choose from.
class QELUI_API UI_TabStop : public UI_ControlView {
public:
    using JustificationType = TabStopInfo::JustificationType;

    class UI_JustifySelectionPopup;
    class UI_InnerJustifySelectionView;
    class TabInputCapture;

    /// The height of the band in which stops are drawn and hit.
    static constexpr float kTopBandHeight = 12;
    /// The timer of the popup that opens over a stop under the resting pointer.
    static constexpr long kPopupTimerID = 17;

    /// A ruler over `client`'s stops; null for a ruler without stops until SetClientInterface.
    explicit UI_TabStop(TabStopClientPtr client = nullptr);
    ~UI_TabStop() override;

    /// Forgets the selected stop and closes the popup.
    void SetClientInterface(TabStopClientPtr client);
    /// The justification of the stops added from now on.
    void SetJustificationTool(JustificationType justification) { mJustificationTool = justification; }

    /// Makes the popup on first use, so that a dialog can treat it as a window of its own.
    ui::UI_Window* GetJustificationPopupWindow();

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

private:
    friend class UI_InnerJustifySelectionView;
    friend class TabInputCapture;

    void MouseButtonDown(const ui::MouseEvent& event);
    void MouseMove(const ui::MouseEvent& event);
    void MouseButtonUp(const ui::MouseEvent& event);
    /// Ends a drag however it ends; the client's list stays as the drag left it.
    void EndDrag();

    std::int32_t IndexNearestPosition(float position) const;
    bool IsNear(std::int32_t index, float x) const;
    bool IsStop(std::int32_t index) const;
    float GetZoom() const;
    float ToRulerPosition(float x) const;
    RectF GetRulerTopBounds() const;
    void AddATabStop(float position, JustificationType justification);
    /// Puts the stop taken off back at the end of the list, at the screen x.
    void RestoreRemovedStop(float x);

    bool ShowJustificationPopup();
    void HideJustificationPopup();
    bool JustificationPopupIsShown() const;
    void StartJustificationPopupTimer();
    /// Gives the popup's stop the justification; the popup stays.
    void ChooseJustification(JustificationType justification);

    TabStopClientPtr mClient;
    bool mRemoved = false;
    JustificationType mRemovedJustification = JustificationType::Left;
    bool mMouseDown = false;
    PointF mPressPosition;
    bool mMoved = false;
    std::int32_t mSelectedStop = -1;
    std::int32_t mPopupStop = -1;
    JustificationType mJustificationTool = JustificationType::Left;
    boost::intrusive_ptr<UI_JustifySelectionPopup> mPopup;
};

using UI_TabStopPtr = boost::intrusive_ptr<UI_TabStop>;

/// The three justifications offered over a stop, in a popup window.
class QELUI_API UI_TabStop::UI_JustifySelectionPopup : public ui::OS_PopupWindow {
public:
    static constexpr float kWidth = 56;
    static constexpr float kHeight = 16;

    /// A popup for `ruler`'s selected stop, held without a reference.
    UI_JustifySelectionPopup(UI_TabStop* ruler, const limner::SupplierInterface* supplier);
    ~UI_JustifySelectionPopup() override;

    /// The strip of choices; the popup owns it.
    UI_InnerJustifySelectionView& GetInnerView() const { return *mInnerView; }

private:
    ui::UI_NodePtr mContainer;
    boost::intrusive_ptr<UI_InnerJustifySelectionView> mInnerView;
};

/// The strip of choices inside the popup. Once the ruler is gone it takes clicks and does nothing.
class QELUI_API UI_TabStop::UI_InnerJustifySelectionView : public ui::UI_SubView {
public:
    /// The popup is held without a reference.
    UI_InnerJustifySelectionView(UI_TabStop* ruler, ui::OS_PopupWindow* popup);
    ~UI_InnerJustifySelectionView() override;

    /// The choice under the pointer.
    JustificationType GetHighlighted() const { return mHighlighted; }
    /// Takes effect at the next paint.
    void SetHighlighted(JustificationType justification) { mHighlighted = justification; }
    /// The choice under an x of the view.
    static JustificationType GetChoiceAt(float x);

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    friend class UI_TabStop;

    struct Choice {
        JustificationType justification;
        float x;
    };
    static constexpr Choice kChoices[] = {
        {JustificationType::Left, 8}, {JustificationType::Center, 24}, {JustificationType::Right, 40}};

    UI_TabStop* mRuler;
    ui::OS_PopupWindow* mPopup;
    JustificationType mHighlighted = JustificationType::Left;
};

/// Follows a press on the ruler to its release.
class QELUI_API UI_TabStop::TabInputCapture : public ui::InputCapture {
public:
    /// A press on `ruler` in `press`.
    TabInputCapture(UI_TabStop* ruler, const ui::MouseEvent& press);
    ~TabInputCapture() override;

protected:
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    /// Also when Escape, a lost capture or another capture ends it: no stop follows the pointer afterwards.
    void End() override;

private:
    UI_TabStop* mRuler;
};

} // namespace qelui::controls
