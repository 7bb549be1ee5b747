#pragma once

namespace qelui::ui {

/// A mouse button, or a set of them joined with `|`. Left is the user's primary button, wherever it lies.
enum class MouseButton : int {
    None = 0,
    Left = 1,
    Middle = 2,
    Right = 4,
    Any = Left | Middle | Right,
};

/// The set of both.
constexpr MouseButton operator|(MouseButton a, MouseButton b)
{
    return static_cast<MouseButton>(static_cast<int>(a) | static_cast<int>(b));
}

/// The buttons that both sets hold.
constexpr MouseButton operator&(MouseButton a, MouseButton b)
{
    return static_cast<MouseButton>(static_cast<int>(a) & static_cast<int>(b));
}

/// Adds the buttons of `b` to `a`.
constexpr MouseButton& operator|=(MouseButton& a, MouseButton b)
{
    return a = a | b;
}

} // namespace qelui::ui
