#include <qelui/ui/window/OS_OpenGLView.h>

#include <GL/gl.h>

namespace qelui::ui {

void OS_OpenGLView::InitOpenGL()
{
    mWindow = GetPlatformWindow();
    if (!mWindow)
        return;
    mDC = GetDC(mWindow);

    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof(format);
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 16;
    format.iLayerType = PFD_MAIN_PLANE;
    SetPixelFormat(mDC, ChoosePixelFormat(mDC, &format), &format);
    mContext = wglCreateContext(mDC);
}

void OS_OpenGLView::EndOpenGL()
{
    if (!mWindow)
        return;
    wglDeleteContext(std::exchange(mContext, nullptr));
    ReleaseDC(std::exchange(mWindow, nullptr), std::exchange(mDC, nullptr));
}

void OS_OpenGLView::PreDrawOpenGL() const
{
    if (!mDC)
        return;
    mSavedDC = wglGetCurrentDC();
    mSavedContext = wglGetCurrentContext();
    wglMakeCurrent(mDC, mContext);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void OS_OpenGLView::PostDrawOpenGL() const
{
    if (!mDC)
        return;
    SwapBuffers(mDC);
    wglMakeCurrent(std::exchange(mSavedDC, nullptr), std::exchange(mSavedContext, nullptr));
}

} // namespace qelui::ui
