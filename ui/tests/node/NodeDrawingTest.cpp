/*
 * Draws small trees of coloured views onto a recording canvas and compares the rectangles,
 * colours, clips and images that arrive there. A view paints one rectangle and counts its own
 * drawing, so a count that stands still while an image arrives shows that a cache was replayed.
 * Draw clears the record first, so what a test reads afterwards belongs to the latest pass alone.
 * The last test reads pixels from a window instead, to see the cache work with real repainting.
 */
#include "SpyView.h"

#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/RecordingSurface.h>

namespace qelui::ui::node_tests {
namespace {

using limner::ColorRGBA;
using limner::Limner;
using Policy = UI_Node::DrawCachePolicy;

constexpr ColorRGBA kRed(1, 0, 0, 1);
constexpr ColorRGBA kBlue(0, 0, 1, 1);

class PaintedView : public UI_SubView {
public:
    using UI_SubView::UI_InvalidateLimnerCache;

    void UI_Draw(Limner* limner) const override
    {
        ++drawCount;
        // Comes before the base class's drawing, and uses the view's own coordinates; the
        // transforms are applied by the dispatch.
        limner->GetSurface()->PaintRect(color, UI_GetLocalRectF());
        UI_SubView::UI_Draw(limner);
    }
    bool UI_ReceivesEventsFromOS() const override { return isNative; }

    ColorRGBA color = kRed;
    bool isNative = false;
    // Mutable because drawing is const. Tests reset or compare it to tell real painting from a
    // replayed cache.
    mutable int drawCount = 0;

protected:
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override
    {
        // Given in local coordinates and carried up by the base class: {1, 2, 5, 5} in a panel at
        // {10, 10} reaches the root as {11, 12, 5, 5}.
        if (isNative)
            rects->emplace_back(this, UI_GetLocalRectF());
        UI_SubView::UI_GetOSControlClipRects(rects);
    }
};

using PaintedPtr = boost::intrusive_ptr<PaintedView>;

class NodeDrawingTest : public SpyTest {
protected:
    static PaintedPtr Paints(UI_Node& parent, const RectF& frame) { return AddChild<PaintedView>(parent, frame); }

    // The function runs before the node's own drawing; true means that it has replaced that
    // drawing, false lets it follow.
    static void SetDraw(UI_Node& node, std::function<bool(const UI_Node*, Limner*)> draw)
    {
        node.UI_SetCustomDrawFunction(MakeSharedFunction<bool(const UI_Node*, Limner*)>(std::move(draw)));
    }

    /// Draws the tree and answers the bounds of what reached the canvas.
    std::vector<RectF> Draw()
    {
        mCanvas.ClearCalls();
        mRoot->UI_DispatchDraw(mCanvas.GetLimner());
        // Every state saved during the pass must have been restored. An error skips this line, so
        // a test that expects one checks the depth itself.
        EXPECT_EQ(mCanvas.GetStateDepth(), 0);
        std::vector<RectF> bounds;
        std::ranges::transform(mCanvas.GetCalls(), std::back_inserter(bounds), &DrawCall::bounds);
        return bounds;
    }

    RecordingCanvas mCanvas{200, 100};
};

TEST_F(NodeDrawingTest, ChildrenAreDrawnInOrderThroughTheirTransforms)
{
    // The scale applies to the frame in its parent: {5, 5, 20, 20} becomes {10, 10, 40, 40}, and
    // the child at 5 + 1 = 6 lands at 12. The views after it are left out for being hidden,
    // native, scaled to almost nothing or starting at the right edge, 200. The one at 199.5 still
    // shows half a unit and is drawn with its full bounds.
    const PaintedPtr zoomed = Paints(*mRoot, {5, 5, 20, 20});
    zoomed->UI_SetMatrix(ScaleMatrixF::Scaling(2, 2));
    Paints(*zoomed, {1, 1, 2, 2});
    Paints(*mRoot, {0, 0, 9, 9})->UI_Show(false);
    Paints(*mRoot, {0, 0, 9, 9})->isNative = true;
    Paints(*mRoot, {0, 0, 9, 9})->UI_SetMatrix(ScaleMatrixF::Scaling(0.0000005f, 1));
    Paints(*mRoot, {200, 0, 9, 9});
    Paints(*mRoot, {199.5f, 0, 9, 9});
    EXPECT_THAT(Draw(), ElementsAre(RectF(10, 10, 40, 40), RectF(12, 12, 4, 4), RectF(199.5f, 0, 9, 9)));
}

TEST_F(NodeDrawingTest, ClipToSelfCutsChildrenButNotSiblings)
{
    const PaintedPtr clipping = Paints(*mRoot, {10, 10, 20, 20});
    clipping->UI_SetClipToSelfEnabled(true);
    Paints(*clipping, {15, 15, 50, 50});
    // Starts at 25, beyond the parent's width of 20, so it is not drawn at all and three calls
    // remain. The child before it is drawn but cut.
    Paints(*clipping, {25, 0, 5, 5});
    Paints(*mRoot, {50, 50, 5, 5});
    ASSERT_EQ(Draw().size(), 3u);
    EXPECT_EQ(mCanvas.GetCalls()[1].clip, RectF(10, 10, 20, 20));
    EXPECT_EQ(mCanvas.GetCalls()[2].clip, RectF(0, 0, 200, 100));
}

TEST_F(NodeDrawingTest, ACustomFunctionReplacesOrPrecedesTheDrawingAndMayRemoveNodes)
{
    PaintedView* view = Paints(*mRoot, {0, 0, 9, 9}).get();
    SetDraw(*view, [](const UI_Node*, Limner*) { return true; });
    EXPECT_THAT(Draw(), IsEmpty());

    Paints(*mRoot, {20, 0, 9, 9});
    // The function removes the very node being drawn. That node still paints itself, while its
    // sibling, now gone, must not be reached.
    SetDraw(*view, [&](const UI_Node*, Limner*) {
        mRoot->DeleteChildren();
        return false;
    });
    EXPECT_THAT(Draw(), ElementsAre(RectF(0, 0, 9, 9)));
}

TEST_F(NodeDrawingTest, ARootPaintsItsBackgroundAroundNativeControls)
{
    const PaintedPtr root = Paints(*mRoot, {50, 50, 100, 40});
    const PaintedPtr panel = Paints(*root, {10, 10, 30, 30});
    // A fully transparent background is not painted, and the root does not paint itself either, so
    // the panel's red is all that arrives.
    root->UI_DispatchDrawFromRoot(ColorRGBA(0, 0, 0, 0), mCanvas.GetLimner(), /*useLayer=*/false);
    EXPECT_THAT(mCanvas.GetColors(), ElementsAre(kRed));
    EXPECT_THAT(mCanvas.GetClipPaths(), IsEmpty());

    mCanvas.ClearCalls();
    Paints(*panel, {1, 2, 5, 5})->isNative = true;
    root->UI_DispatchDrawFromRoot(kBlue, mCanvas.GetLimner(), /*useLayer=*/true);
    EXPECT_THAT(mCanvas.GetColors(), ElementsAre(kBlue, kRed));
    // The root's whole area comes first, in its own coordinates although it sits at {50, 50},
    // followed by the native control's place.
    EXPECT_THAT(mCanvas.GetClipPaths(), ElementsAre("R 0 0 100 40 R 11 12 5 5"));
    EXPECT_EQ(root->drawCount, 0);
}

TEST_F(NodeDrawingTest, ACacheIsReplayedAsOneImageUntilSomethingChanges)
{
    const PaintedPtr cached = Paints(*mRoot, {10, 10, 50, 50});
    // The leaf is two levels below the cached view, so its invalidation has to climb past the view
    // between them.
    const PaintedPtr leaf = Paints(*Paints(*cached, {0, 0, 30, 30}), {0, 0, 9, 9});
    cached->UI_SetDrawCachePolicy(Policy::Always);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first paint", [] {}},
        {"leaf invalidated", [&] { leaf->UI_Invalidate(); }},
        {"leaf invalidated again", [&] { leaf->UI_Invalidate(); }},
        {"leaf hidden", [&] { leaf->UI_Show(false); }},
        {"child added", [&] { Paints(*cached, {0, 0, 1, 1}); }},
        {"theme changed", [] { Theme::Get().NotifyThemeChanged(); }},
        {"surface policy changed", [&] { mCanvas.SetAntiAliasPolicy(limner::AntiAliasPolicy::HighQuality); }},
        {"invalidated after keeping its cache",
         [&] {
             cached->UI_InvalidateLimnerCache(/*keepOwn=*/true);
             cached->UI_Invalidate();
         }},
    };
    // Two passes after a change must paint once: the first refills the cache, the second replays
    // it. The order matters, since a change needs the cache filled by the one before, and the leaf
    // is invalidated while it is still shown. Doing that twice catches a mark that is not reset by
    // repainting.
    for (const auto& [name, change] : changes) {
        cached->drawCount = 0;
        change();
        Draw();
        Draw();
        EXPECT_EQ(cached->drawCount, 1) << name;
        EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Image)) << name;
    }

    for (const Policy policy : {Policy::Never, Policy::Default, Policy::DefaultWithPreference}) {
        cached->UI_SetDrawCachePolicy(policy);
        Draw();
        EXPECT_THAT(mCanvas.GetCalls(DrawKind::Image), IsEmpty());
    }
}

TEST_F(NodeDrawingTest, AnErrorLeavesTheSurfaceAsItWasAndNoHalfDrawnCache)
{
    const PaintedPtr cached = Paints(*mRoot, {10, 10, 50, 50});
    cached->UI_SetDrawCachePolicy(Policy::Always);
    cached->UI_SetClipToSelfEnabled(true);
    const PaintedPtr leaf = Paints(*cached, {0, 0, 9, 9});
    SetDraw(*leaf, [](const UI_Node*, Limner*) -> bool { throw std::runtime_error("draw"); });
    EXPECT_THROW(Draw(), std::runtime_error);
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);

    leaf->UI_SetCustomDrawFunction(nullptr);
    Draw();
    // A cache kept from the failed pass would be replayed without the leaf and leave this at 0.
    EXPECT_EQ(leaf->drawCount, 1);
}

TEST_F(NodeDrawingTest, ACachedViewShowsItsChangesInAWindow)
{
    const auto window = MakeRef<TestWindow>();
    const PaintedPtr cached = Paints(*window, {10, 10, 50, 50});
    cached->UI_SetDrawCachePolicy(Policy::Always);
    // Covers 30 to 50 in the window both ways, so {40, 40} lies in the leaf and {15, 15} in the
    // cached view alone.
    const PaintedPtr leaf = Paints(*cached, {20, 20, 20, 20});
    EXPECT_EQ(window->ReadPixel({40, 40}), RGB(255, 0, 0));

    leaf->color = kBlue;
    // Repaints the window but not the cache: setting the colour tells nobody, so the old red is
    // replayed until the leaf is invalidated.
    window->UI_Invalidate();
    EXPECT_EQ(window->ReadPixel({40, 40}), RGB(255, 0, 0));
    leaf->UI_Invalidate();
    EXPECT_EQ(window->ReadPixel({40, 40}), RGB(0, 0, 255));
    EXPECT_EQ(window->ReadPixel({15, 15}), RGB(255, 0, 0));
}

} // namespace
} // namespace qelui::ui::node_tests
