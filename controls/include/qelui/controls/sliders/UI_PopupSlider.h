#pragma once

#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_PopupViewContainer.h>
#include <qelui/ui/window/OS_PopupWindow.h>

#include <boost/function.hpp>

#include <cstdint>

namespace qelui::controls {

class UI_PopupSlider;

/// Frames the slider of a popup slider: the slider fills it but for a pixel on each side, where a line is drawn in
/// the default theme's popup border colour over the background.
class QELUI_API PopupSliderViewContainer : public ui::OS_PopupViewContainer {
public:
    /// A container that paints no background with `transparentBackground`, and draws through a buffer with
    /// `doubleBuffered`.
    PopupSliderViewContainer(bool transparentBackground, bool doubleBuffered);
    ~PopupSliderViewContainer() override;

    void UI_Draw(limner::Limner* limner) const override;

protected:
    void UI_SizeChanged(const RectF& bounds) override;
};

using PopupSliderViewContainerPtr = boost::intrusive_ptr<PopupSliderViewContainer>;

/// The window in which a popup slider shows its slider. It watches every mouse event of the application while it
/// lives, and closes its popup, accepting, when it is deactivated, on a press or a wheel turn outside it (which still
/// reaches its target), on a press or release on its own background, and on Return, Enter or Tab; Escape closes it
/// cancelling. It is held by its popup slider, and reports to it only while that lives.
class QELUI_API UI_SliderPopupWindow : public ui::OS_PopupWindow {
public:
    /// @param supplier draws the slider; it must outlive the window
    /// @param owner is not kept alive; its window, when it has one, becomes the owner of this one
    UI_SliderPopupWindow(const limner::SupplierInterface* supplier, UI_PopupSlider* owner);
    ~UI_SliderPopupWindow() override;

    /// The container that frames the slider; the window owns it.
    PopupSliderViewContainer& GetViewContainer() const { return *mViewContainer; }
    /// The popup that opened the window; null once detached.
    UI_PopupSlider* GetOwnerPopup() const { return mOwner; }
    /// From now on the window's rules only hide it.
    void DetachOwner() { mOwner = nullptr; }
    /// Makes the popup slider's present window the owner of this one, or none.
    void FindOwnerWindow();

    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;

private:
    /// Ends the owner's change, if it is open, and hides the window.
    void Close(bool cancelled);

    UI_PopupSlider* mOwner;
    PopupSliderViewContainerPtr mViewContainer;
    ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
};

using UI_SliderPopupWindowPtr = boost::intrusive_ptr<UI_SliderPopupWindow>;

/// A popup button that opens a horizontal slider in a small window under it, right-aligned with it and reaching
/// further left by the popup width; above it when the screen ends below. The user drags the slider, and the popup
/// closes as its window's rules say.
///
/// Each opening is one interactive change of the popup slider: Begin as it opens, then Finish after the value-changed
/// message, or Cancel for Escape; the slider's value is kept either way. The slider sends its own messages as it
/// moves: hosts listen to GetSlider().
class QELUI_API UI_PopupSlider : public UI_Popup {
public:
    using PreCallback = boost::function<void()>;

    static constexpr char kNodeID[] = "UI_PopupSlider";

    /// @param popupWidth how much wider than the control the popup window is, to its left, in pixels
    /// @param popupHeight the popup window's height, in pixels
    UI_PopupSlider(int popupWidth, int popupHeight);
    /// Hides an open popup without a message; its window reports to nobody afterwards.
    ~UI_PopupSlider() override;

    /// Used at the next opening.
    int GetPopupWidth() const { return mPopupWidth; }
    /// See GetPopupWidth.
    void SetPopupWidth(int width) { mPopupWidth = width; }
    /// The popup window's height, in pixels.
    int GetPopupHeight() const { return mPopupHeight; }
    /// Used at the next opening.
    void SetPopupHeight(int height) { mPopupHeight = height; }

    /// Callers set its extent, value, steps and listeners. At first its extent is (0, 100) and its value 50.
    const UI_SliderPtr& GetSlider() const { return mSlider; }
    /// The slider's value.
    double GetValue() const { return mSlider->GetValue(); }
    /// Called at the start of each opening, where a host readies the slider; an empty function removes it.
    void SetPreCallback(PreCallback callback) { mPreCallback.swap(callback); }

    /// Whether the slider's window is open.
    bool IsPopupOpen() const { return mPopupOpen; }
    /// Null until the first opening.
    UI_SliderPopupWindow* GetPopupWindow() const { return mPopupWindow.get(); }

    /// Only events addressed to the control while it is enabled; a turn of the wheel goes on to its parents.
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

protected:
    friend class UI_SliderPopupWindow;

    /// Opens the popup; nothing while it is open, or just after it closed.
    void DoPopupMenu(ui::ModKeys modKeys) override;
    /// For a host that forwards the slider's mouse events: a press or release closes the popup, accepting.
    void ItemHandledMouseEventFunction(const ui::MouseEvent& event);
    /// Ends the change of an open popup, without hiding the window.
    void PopupWindowClosing(bool cancelled);

private:
    UI_SliderPtr mSlider;
    int mPopupWidth;
    int mPopupHeight;
    UI_SliderPopupWindowPtr mPopupWindow;
    bool mPopupOpen = false;
    /// The press now on its way to the control has just closed the popup.
    bool mClosedByPressOnControl = false;
    PreCallback mPreCallback;
};

using UI_PopupSliderPtr = boost::intrusive_ptr<UI_PopupSlider>;

/// Where a popup slider's window goes, in screen pixels, for a control at `control` on `monitor`: under it, from
/// `popupWidth` left of it to its right edge; above it when it would cross the monitor's bottom and there is room
/// above; else under it, cut at the monitor's bottom.
QELUI_API Rect32 PlacePopupSlider(const Rect32& control, std::int32_t popupWidth, std::int32_t popupHeight,
                                  const Rect32& monitor);

} // namespace qelui::controls
