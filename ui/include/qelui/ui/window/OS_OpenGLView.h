#pragma once

#include <qelui/ui/window/OS_OpenGLViewBase.h>

namespace qelui::ui {

/// An OpenGL view with a double-buffered WGL context of 24 colour and 16 depth bits. Derive and write DrawOpenGL().
///
/// A frame starts with the colour buffer cleared; DrawOpenGL() sets the viewport and clears the depth buffer itself.
/// The context that was current before a frame is current again after it. Moving the view to another parent makes a
/// new context, so the OpenGL objects of the old one are gone.
class QELUI_API OS_OpenGLView : public OS_OpenGLViewBase {
public:
    OS_OpenGLView() = default;

protected:
    void InitOpenGL() override;
    void EndOpenGL() override;
    void PreDrawOpenGL() const override;
    void PostDrawOpenGL() const override;

private:
    HWND mWindow = nullptr;
    HDC mDC = nullptr;
    HGLRC mContext = nullptr;
    mutable HDC mSavedDC = nullptr;
    mutable HGLRC mSavedContext = nullptr;
};

} // namespace qelui::ui
