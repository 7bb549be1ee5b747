#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

/// The face of a stepper button: a small arrow over its shadow, pointing up or down. The scroll buttons of popups
/// paint their arrows with it too.
class QELUI_API DrawStepper : public DrawButtonFace {
public:
    /// Which way the arrow points.
    enum class StepperDirection : int { Up = 0, Down = 1 };

    /// The face of an arrow pointing `direction`.
    explicit DrawStepper(StepperDirection direction) : mDirection(direction) {}
    DrawStepper(const DrawStepper&) = default;
    DrawStepper& operator=(const DrawStepper&) = default;

    /// Which way the arrow points.
    StepperDirection GetDirection() const { return mDirection; }

    /// Centres the arrow in the rectangle; the offset is not used.
    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    StepperDirection mDirection;
};

/// A pair of up and down arrow buttons beside a number field. It changes no value itself: its owner installs an up and
/// a down handler, which it calls once for each click, at the release, and again and again while a button is held.
class QELUI_API UI_Stepper : public UI_ControlView, public UI_ColorChangeSupport {
public:
    /// How the two buttons are painted.
    enum class StepperStyle : int {
        Arrows = 0,        ///< Plain arrows.
        Buttons = 1,       ///< Arrows on buttons.
        ButtonsOnHover = 2 ///< Buttons while the pointer is over the stepper, plain arrows otherwise.
    };

    /// Gets the button's Continue message: one for each click, and one for each repeat while the button is held.
    using StepHandler = SharedFunction<void(UI_InteractiveControlChangedMessage*)>;

    /// One of the two buttons, painted by DrawStepper.
    class QELUI_API UI_StepperUpDownButton : public UI_Button {
    public:
        /// A button whose arrow points `direction`, painted as plain arrows at first.
        explicit UI_StepperUpDownButton(DrawStepper::StepperDirection direction);

        /// Which way the button's arrow points.
        DrawStepper::StepperDirection GetDirection() const { return mDirection; }
        /// How the button is painted.
        StepperStyle GetDrawStyle() const { return mDrawStyle; }
        /// Repaints when the style changes.
        void SetDrawStyle(StepperStyle style) { SetAndInvalidate(mDrawStyle, style); }

        void UI_Draw(limner::Limner* limner) const override;

    private:
        StepperStyle mDrawStyle = StepperStyle::Arrows;
        DrawStepper::StepperDirection mDirection;
    };

    using UI_StepperUpDownButtonPtr = boost::intrusive_ptr<UI_StepperUpDownButton>;

    /// A stepper with plain arrows and no handlers.
    UI_Stepper();
    ~UI_Stepper() override;

    /// Arrows at first.
    StepperStyle GetDrawStyle() const { return mDrawStyle; }
    /// Gives both buttons the style, and repaints.
    void SetDrawStyle(StepperStyle style);

    /// Each replaces the handler. A handler without arguments ignores the message. An empty one is not called.
    void SetUpCallback(StepHandler handler) { mUpHandler = std::move(handler); }
    /// The same for a handler that takes no message.
    void SetUpCallback(const SharedFunction<void()>& handler) { SetUpCallback(IgnoringTheMessage(handler)); }
    /// See SetUpCallback.
    void SetDownCallback(StepHandler handler) { mDownHandler = std::move(handler); }
    /// The same for a handler that takes no message.
    void SetDownCallback(const SharedFunction<void()>& handler) { SetDownCallback(IgnoringTheMessage(handler)); }

    /// The upper button; the stepper owns it.
    const UI_StepperUpDownButtonPtr& GetUpButton() const { return mUpButton; }
    /// The lower button; the stepper owns it.
    const UI_StepperUpDownButtonPtr& GetDownButton() const { return mDownButton; }

    void UI_Draw(limner::Limner* limner) const override;

protected:
    /// The up button takes the upper half, rounded up, and overlaps the down button by a pixel.
    void UI_SizeChanged(const RectF& bounds) override;

private:
    static StepHandler IgnoringTheMessage(const SharedFunction<void()>& handler);

    void OnUpButtonChange(UI_InteractiveControlChangedMessage* message);
    void OnDownButtonChange(UI_InteractiveControlChangedMessage* message);
    bool ShouldDrawLikeButton() const;

    UI_StepperUpDownButtonPtr mUpButton;
    UI_StepperUpDownButtonPtr mDownButton;
    StepperStyle mDrawStyle = StepperStyle::Arrows;
    StepHandler mUpHandler;
    StepHandler mDownHandler;
    /// The stepper's listeners on its buttons, which may outlive it while a press capture holds one.
    HeldFunctions mListeners;
};

using UI_StepperPtr = boost::intrusive_ptr<UI_Stepper>;

/// What a stepper button is drawn from: the button's record and the arrow's direction.
class QELUI_API DrawStepperParameters : public DrawButtonParameters {
public:
    DrawStepperParameters() = default;
    /// The defaults for null.
    explicit DrawStepperParameters(const UI_Stepper::UI_StepperUpDownButton* button);

    /// Which way the arrow points; up by default.
    DrawStepper::StepperDirection GetDirection() const { return mDirection; }
    /// See GetDirection.
    void SetDirection(DrawStepper::StepperDirection direction) { mDirection = direction; }

    void SetDefaults() override;

private:
    DrawStepper::StepperDirection mDirection = DrawStepper::StepperDirection::Up;
};

} // namespace qelui::controls
