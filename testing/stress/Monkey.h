/*
 * Declares a random user that owns a gallery window, an input driver bound to that window and the
 * dice it shares with its saboteur. The run opens a page before the first step.
 */
#pragma once

#include "Dice.h"
#include "Saboteur.h"
#include "frame/GalleryWindow.h"

#include <qelui/testing/InputDriver.h>

namespace qelui::stress {

/// Plays the aimless user of a gallery window of its own.
class Monkey {
public:
    explicit Monkey(unsigned seed);
    ~Monkey();

    void OpenPage(const gallery::PageEntry& entry);
    /// Sends one random event.
    void Step();

private:
    void MoveToSomeNode();
    void MoveNearby();
    void PressOrRelease();
    void Click();
    void DoubleClick();
    void TurnWheel();
    void PressKey();
    void HoldOrReleaseKey();
    void Type();
    void TypeIntoNativeFocus();
    void ChangeModKeys();
    void Paint();
    void LetTimersTick();
    void Resize();
    void SwitchTheme();

    // Stays above mSaboteur, which is built with it, just as mWindow stays above mInput.
    Dice mDice;
    boost::intrusive_ptr<gallery::GalleryWindow> mWindow = MakeRef<gallery::GalleryWindow>();
    testing::InputDriver mInput{*mWindow};
    Saboteur mSaboteur{mDice};
    ui::MouseButton mHeldButton = ui::MouseButton::None;
};

} // namespace qelui::stress
