#include "frame/Page.h"

#include <qelui/ui/window/OS_OpenGLView.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <GL/gl.h>

namespace gallery {
namespace {

/// Turns a triangle while it is in a window.
class TriangleView : public OS_OpenGLView {
public:
    void UI_SetParent(UI_Container* parent) override
    {
        OS_OpenGLView::UI_SetParent(parent);
        UI_InstallTimer(kFrameSeconds, kFrameTimer);
    }

    bool UI_DoTimerNotify(long id) override
    {
        mDegrees += kDegreesPerFrame;
        UI_Invalidate();
        return true;
    }

protected:
    void DrawOpenGL() const override
    {
        const Rect32 bounds = UI_GetLocalRect(/*inParent=*/false);
        glViewport(0, 0, bounds.width, bounds.height);
        glClearColor(0.08f, 0.12f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        glRotatef(mDegrees, 0, 0, 1);
        glBegin(GL_TRIANGLES);
        glColor3f(1, 0.3f, 0.2f);
        glVertex2f(0, 0.8f);
        glColor3f(0.2f, 0.9f, 0.4f);
        glVertex2f(-0.69f, -0.4f);
        glColor3f(0.2f, 0.5f, 1);
        glVertex2f(0.69f, -0.4f);
        glEnd();
    }

private:
    static constexpr long kFrameTimer = 1;
    static constexpr float kFrameSeconds = 1.0f / 30;
    static constexpr float kDegreesPerFrame = 1.5f;

    float mDegrees = 0;
};

void Build(Page& page)
{
    constexpr float kSide = 420;
    page.BeginSection(L"An OpenGL view", L"It gets a new rendering context with each new parent.");

    const auto addHome = [&](const UTF16String& caption) {
        const auto panel = page.Add(caption, MakePanel(), kSide, kSide);
        return Place(*panel, MakeRef<UI_OSSubViewAdapter>(), panel->UI_GetLocalRectF().Deflated(10));
    };
    const auto first = addHome(L"First parent");
    const auto second = addHome(L"Second parent");
    second->UI_Show(false);
    const auto view = MakeRef<TriangleView>();
    HostNativeView(*first, view);

    page.NewRow();
    page.AddAction(L"Move it to the other parent", [&page, view, first, second] {
        const auto [from, to] = first->HasOSChildView() ? std::pair(first, second) : std::pair(second, first);
        from->UI_Show(false);
        HostNativeView(*to, view);
        page.Report(to == first ? L"Moved to the first parent" : L"Moved to the second parent");
    });
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"opengl", L"A native child window that renders with OpenGL",
                       Build};

} // namespace
} // namespace gallery
