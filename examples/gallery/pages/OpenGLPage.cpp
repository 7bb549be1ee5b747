/*
 * Spins a triangle in a native OpenGL child window and shows a copy of its latest frame in an
 * ordinary node. A timer in TriangleView advances the angle and asks for a redraw; DrawOpenGL
 * renders and then has FrameMirror read the pixels back, which in turn invalidates the mirror.
 * Build sets up two possible parents and an action that moves the view between them.
 */
#include "pages/OpenGLPage.h"

#include <qelui/ui/window/OS_OpenGLView.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <GL/gl.h>

namespace gallery {

void FrameMirror::ReadFrame()
{
    // Needs the OpenGL context to be current, so it is called from within DrawOpenGL. mPixels must
    // have room for kFrameSide squared pixels of four bytes; rows of such pixels meet OpenGL's
    // default alignment of 4 without padding.
    glReadPixels(0, 0, kFrameSide, kFrameSide, GL_BGRA_EXT, GL_UNSIGNED_BYTE, mPixels.data());
    UI_Invalidate();
}

void FrameMirror::UI_Draw(Limner* limner) const
{
    // The flip sends row y to -y and the translation brings it to kFrameSide - y, back inside the
    // node. In the opposite order the image would land outside.
    const ScSurfaceState state(limner->GetSurface());
    // OpenGL counts its rows from the bottom.
    limner->GetSurface()->Transform(MatrixF::Scaling(1, -1) * MatrixF::Translation(0, kFrameSide));
    const BufferImageP image(limner->GetSupplier(), kFrameSide, kFrameSide, kFrameSide * sizeof(std::uint32_t),
                             PixelLayout::BGRX, mPixels.data(), /*owner=*/nullptr);
    limner->GetSurface()->DrawImage(image, PointF());
}

namespace {

constexpr long kFrameSide = FrameMirror::kFrameSide;
constexpr float kPadding = 10;
constexpr ColorRGBA kNight{0.08f, 0.12f, 0.2f};

/// Turns a triangle while it is in a window.
class TriangleView : public OS_OpenGLView {
public:
    explicit TriangleView(boost::intrusive_ptr<FrameMirror> mirror) : mMirror(std::move(mirror)) {}

    // Runs for each new parent, so the timer is installed again after a move, under the same id.
    void UI_SetParent(UI_Container* parent) override
    {
        OS_OpenGLView::UI_SetParent(parent);
        UI_InstallTimer(kFrameSeconds, kFrameTimer);
    }

    bool UI_DoTimerNotify(long id) override
    {
        // At 30 frames a second this makes 45 degrees a second, a full turn in 8 s.
        mDegrees += kDegreesPerFrame;
        UI_Invalidate();
        return true;
    }

protected:
    void DrawOpenGL() const override
    {
        const Rect32 bounds = UI_GetLocalRect(/*inParent=*/false);
        glViewport(0, 0, bounds.width, bounds.height);
        glClearColor(kNight.red, kNight.green, kNight.blue, kNight.alpha);
        glClear(GL_COLOR_BUFFER_BIT);
        // The matrix outlasts the frame. Without the reset, each rotation would be added to the
        // earlier ones, and the triangle would turn faster and faster.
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
        // Has to follow glEnd, since glReadPixels is an error between glBegin and glEnd.
        mMirror->ReadFrame();
    }

private:
    static constexpr long kFrameTimer = 1;
    static constexpr float kFrameSeconds = 1.0f / 30;
    static constexpr float kDegreesPerFrame = 1.5f;

    boost::intrusive_ptr<FrameMirror> mMirror;
    float mDegrees = 0;
};

void PaintStage(const UI_Node& node, Limner* limner)
{
    PaintPanel(node, limner);
    utils::DrawRect(limner, node.UI_GetLocalRectF().Deflated(kPadding), kNight);
}

void Build(Page& page)
{
    page.BeginSection(L"An OpenGL view", L"It gets a new rendering context with each new parent.");

    const auto addPanel = [&](const UTF16String& caption, auto content) {
        // The padding added here is taken off again by Deflated, which leaves the content exactly
        // the square that ReadFrame reads.
        constexpr float kSide = kFrameSide + 2 * kPadding;
        const auto panel = page.Add(caption, MakeRef<Canvas>(PaintStage), kSide, kSide);
        return Place(*panel, content, panel->UI_GetLocalRectF().Deflated(kPadding));
    };
    const auto first = addPanel(L"First parent", MakeRef<UI_OSSubViewAdapter>());
    const auto second = addPanel(L"Second parent", MakeRef<UI_OSSubViewAdapter>());
    const auto mirror = addPanel(L"Its last frame, read back", MakeRef<FrameMirror>());
    second->UI_Show(false);
    const auto view = MakeRef<TriangleView>(mirror);
    HostNativeView(*first, view);

    page.NewRow();
    page.AddAction(L"Move it to the other parent", [&page, view, first, second] {
        // Finds the present parent at the time of the click, so the action works in both
        // directions. The captured view holds a reference throughout the move.
        const auto [from, to] = first->HasOSChildView() ? std::pair(first, second) : std::pair(second, first);
        from->UI_Show(false);
        HostNativeView(*to, view);
        page.Report(to == first ? L"Moved to the first parent" : L"Moved to the second parent");
    });
    page.AddWide(
        {},
        MakeLabel(
            L"Wine 8 renders the frames of a child window but does not put them on the screen; there, watch the copy.",
            TextStyle::Caption),
        22);
}

const PageEntry kEntry{PageEntry::Group::Foundations, L"opengl", L"A native child window that renders with OpenGL",
                       Build};

} // namespace
} // namespace gallery
