#pragma once

#include <qelui/platform/Api.h>

namespace qelui::ui {

/// The system's touch and gesture calls. The library makes them through this table, so that tests can stand in for
/// a touch screen.
struct TouchSystem {
    decltype(&::GetSystemMetrics) getSystemMetrics = &::GetSystemMetrics;
    decltype(&::IsTouchWindow) isTouchWindow = &::IsTouchWindow;
    decltype(&::RegisterTouchWindow) registerTouchWindow = &::RegisterTouchWindow;
    decltype(&::UnregisterTouchWindow) unregisterTouchWindow = &::UnregisterTouchWindow;
    decltype(&::GetTouchInputInfo) getTouchInputInfo = &::GetTouchInputInfo;
    decltype(&::CloseTouchInputHandle) closeTouchInputHandle = &::CloseTouchInputHandle;
    decltype(&::SetGestureConfig) setGestureConfig = &::SetGestureConfig;
    decltype(&::GetGestureInfo) getGestureInfo = &::GetGestureInfo;
    decltype(&::CloseGestureInfoHandle) closeGestureInfoHandle = &::CloseGestureInfoHandle;
};

QELUI_API TouchSystem& GetTouchSystem();

/// Asks for zoom, rotation and two-finger panning; one finger stays a mouse.
void ConfigureGestures(HWND window);

} // namespace qelui::ui
