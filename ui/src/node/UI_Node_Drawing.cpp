// The drawing walk, clipping, and the cached drawings of nodes.

#include <qelui/ui/node/UI_Node.h>

#include <qelui/core/utility/Scoped.h>
#include <qelui/drawing/limner/CacheInterface.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qelui::ui {
namespace {

using limner::Limner;
using limner::ScSurfaceState;
using limner::SurfaceInterface;

/// A node that is scaled down to this or less is not drawn.
constexpr float kSmallestDrawnScale = 0.000001f;

/// Covers the rounding of a child's bounds to whole units, in its own coordinates and in its parent's.
constexpr float kCullingMargin = 1;

bool IsDrawnByParent(const UI_Node& child)
{
    return !child.UI_ReceivesEventsFromOS() && child.UI_IsShown();
}

bool IsWithinClip(const UI_Node& node, const SurfaceInterface& surface)
{
    return surface.IsWithinClipBounds(limner::RoundToIntegerRect(node.UI_GetLocalRectF()));
}

using ExactPoint = qelcore::geom::PointT<double>;
using ExactMatrix = qelcore::geom::ScaleMatrixT<double>;

/// How far from its place a float puts a coordinate of that size, at most.
double FloatError(double coordinate)
{
    constexpr double kFloatSteps = 1.0 / (1 << 23);
    return std::abs(coordinate) * kFloatSteps;
}

/// The child's bounds in its parent's coordinates, from its place as it is held, widened by what the parent's clip
/// may have lost of the place to floats.
RectF BoundsInParent(const UI_Node& child, float margin)
{
    const ScaleMatrixF held = child.UI_GetSelfToParentMatrix();
    const ExactMatrix exact = child.UI_GetExactSelfToParentMatrix();
    if (!qelcore::geom::IsBeyondFloat(exact, held))
        return held.Map(child.UI_GetLocalRectF().Inflated(margin));
    const RectT<double> bounds = exact.Map(RectT<double>(child.UI_GetLocalRectF().Inflated(margin)));
    const double slack = FloatError(std::max(std::abs(bounds.y), std::abs(bounds.x))) * 2;
    return RectF(bounds.Inflated(slack, slack));
}

/// Rules most children out by arithmetic, which is far cheaper than setting the surface up for each of them.
bool MayTouch(const UI_Node& child, const RectF& clipInParent)
{
    return BoundsInParent(child, kCullingMargin).Intersects(clipInParent);
}

/// Where the surface's origin goes for a child placed beyond what a float holds, or below such a parent, when the
/// surface only moves: there the child's place is added to its parent's exactly, and nothing at all otherwise.
std::optional<ExactPoint> ExactDrawOrigin(const ExactMatrix& exactStep, const ScaleMatrixF& step,
                                          std::optional<ExactPoint> parentOrigin, const SurfaceInterface& surface)
{
    const MatrixF now = surface.GetTransform();
    // The parent's origin counts only on the surface that it was drawn on: a cache of the parent draws elsewhere.
    constexpr double kPixel = 1;
    const auto agrees = [](double exact, float held) {
        return std::abs(exact - held) <= kPixel + 2 * FloatError(exact);
    };
    if (parentOrigin && !(agrees(parentOrigin->x, now.dx) && agrees(parentOrigin->y, now.dy)))
        parentOrigin.reset();
    if (!parentOrigin && !qelcore::geom::IsBeyondFloat(exactStep, step))
        return std::nullopt;
    if (!now.IsTranslation() || exactStep.sx != 1 || exactStep.sy != 1)
        return std::nullopt;
    const ExactPoint base = parentOrigin.value_or(ExactPoint(now.dx, now.dy));
    return ExactPoint(base.x + exactStep.tx, base.y + exactStep.ty);
}

/// The node being drawn at a place that a float does not hold, and where the surface's origin then lies, exactly.
/// Nodes draw on the main thread, depth first, so one is enough: each child drawn puts back its parent's.
struct ExactlyDrawn {
    const UI_Node* node = nullptr;
    ExactPoint origin;
};
ExactlyDrawn gExactlyDrawn;

/// Moves a surface that only moves so that its origin is `origin`: back by its own offset, which leaves no rounding,
/// and then there.
void MoveSurfaceOriginTo(SurfaceInterface& surface, const ExactPoint& origin)
{
    const MatrixF now = surface.GetTransform();
    surface.Transform(MatrixF(1, 0, 0, 1, -now.dx, -now.dy));
    surface.Transform(MatrixF(1, 0, 0, 1, static_cast<float>(origin.x), static_cast<float>(origin.y)));
}

} // namespace

bool UI_Node::UI_SupportsLimner() const
{
    return false;
}

const limner::SupplierInterface* UI_Node::UI_GetDrawSupplier() const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetDrawSupplier() : nullptr;
}

void UI_Node::UI_GetDrawSegments(std::vector<Rect32>&) const {}

bool UI_Node::UI_MoveChildPixels(const UI_Node&, const Rect32&, const Point32&)
{
    return false;
}

bool UI_Node::UI_IsChildCovered(const UI_Node& child, const Rect32& area) const
{
    bool later = false;
    for (const UI_NodePtr& sibling : Children()) {
        if (later && sibling->UI_IsShown() && sibling->UI_GetLocalRect(/*inParent=*/true).Intersects(area))
            return true;
        later = later || sibling.get() == &child;
    }
    return false;
}

bool UI_Node::UI_PerformUserResizingDraw() const
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    return manager && manager->InvalidateNodeAfterUserResize(this);
}

void UI_Node::UI_Draw(Limner* limner) const
{
    UI_DispatchDrawToChildren(limner);
}

void UI_Node::UI_DispatchDraw(Limner* limner) const
{
    const KeepAlive keepAlive(this);
    if (IsCallable(mCustomDrawFunction)) {
        const auto draw = *mCustomDrawFunction; // It may replace or empty itself.
        if (draw(this, limner))
            return;
    }
    UI_Draw(limner);
}

void UI_Node::UI_DispatchDrawToChildren(Limner* limner) const
{
    if (ChildSize() == 0)
        return;

    const RectF clip = RectF(limner->GetSurface()->GetClipBounds()).Inflated(kCullingMargin);
    // A node of one child, as a list's item of its label alone is, draws it with no list of those that may show.
    if (ChildSize() == 1) {
        const UI_NodePtr child = Children().front();
        if (IsDrawnByParent(*child) && MayTouch(*child, clip)) {
            const KeepAlive keepAlive(this);
            UI_DispatchDrawToChild(child.get(), limner);
        }
        return;
    }
    UI_NodeList visible;
    for (const UI_NodePtr& child : Children()) {
        if (IsDrawnByParent(*child) && MayTouch(*child, clip))
            visible.push_back(child);
    }

    const KeepAlive keepAlive(this);
    for (const UI_NodePtr& child : visible) {
        if (child->mParent == this)
            UI_DispatchDrawToChild(child.get(), limner);
    }
}

void UI_Node::UI_DispatchDrawToChild(const UI_Node* child, Limner* limner)
{
    Require(child);
    if (!IsDrawnByParent(*child))
        return;
    const ScaleMatrixF matrix = child->UI_GetSelfToParentMatrix();
    if (!(std::abs(matrix.sx) > kSmallestDrawnScale && std::abs(matrix.sy) > kSmallestDrawnScale))
        return;

    SurfaceInterface& surface = *limner->GetSurface();
    // A child outside what is painted, as most are in a paint of a few strips, is passed over before the surface is
    // set up for it; the margin holds all that the rounding in the child's own coordinates may add.
    const RectF inParent = BoundsInParent(*child, kCullingMargin);
    if (!surface.IsWithinClipBounds(limner::RoundToIntegerRect(inParent)))
        return;
    const ScSurfaceState state(surface);
    const UI_Node* const parent = child->UI_GetParentNode();
    const std::optional<ExactPoint> parentOrigin =
        parent && gExactlyDrawn.node == parent ? std::optional(gExactlyDrawn.origin) : std::nullopt;
    const std::optional<ExactPoint> exactOrigin =
        ExactDrawOrigin(child->UI_GetExactSelfToParentMatrix(), matrix, parentOrigin, surface);
    if (exactOrigin)
        MoveSurfaceOriginTo(surface, *exactOrigin);
    else
        surface.Transform(matrix);
    const qelcore::utility::ScValue drawing(gExactlyDrawn,
                                            exactOrigin ? ExactlyDrawn{child, *exactOrigin} : ExactlyDrawn{});
    if (IsWithinClip(*child, surface))
        child->UI_DrawAndCache(limner, /*backgroundMode=*/false, nullptr);
}

void UI_Node::UI_DispatchDrawFromRoot(const limner::ColorRGBA& background, Limner* limner, bool useLayer) const
{
    if (!UI_IsShown())
        return;
    UI_ClipOSControls(limner);
    SurfaceInterface& surface = *limner->GetSurface();
    if (!IsWithinClip(*this, surface))
        return;

    const ScSurfaceState state(surface);
    if (useLayer) {
        const limner::SurfaceP layer(limner->GetSupplier(), &surface, /*opaque=*/true, /*limit=*/nullptr);
        Limner layered(limner->GetSupplier(), layer.Get());
        UI_DrawAndCache(&layered, /*backgroundMode=*/true, &background);
    } else {
        UI_DrawAndCache(limner, /*backgroundMode=*/true, &background);
    }
}

void UI_Node::UI_DrawAndCache(Limner* limner, bool backgroundMode, const limner::ColorRGBA* background) const
{
    const KeepAlive keepAlive(this);
    SurfaceInterface& surface = *limner->GetSurface();

    const bool useCache = UI_UseLimnerCache(limner);
    if (!useCache || (mLimnerCache && !UI_IsLimnerCacheValid(surface)))
        UI_InvalidateLimnerCache(/*keepOwn=*/false);

    if (useCache && !mLimnerCache) {
        const auto preference = mDrawCachePolicy == DrawCachePolicy::DefaultWithPreference
                                    ? limner::CachePreference::Preferred
                                    : limner::CachePreference::Default;
        const auto cache = surface.PushCacheStack(UI_GetLocalRectF(), preference);
        const ScExit popCache([&] { surface.PopCacheStack(cache, preference); });
        if (cache) {
            SurfaceInterface* target = cache->GetSurface() ? cache->GetSurface() : &surface;
            Limner caching(target->GetSupplier(), target);
            UI_DrawSelf(&caching, backgroundMode, background);
            target->Flush();
            UI_SetLimnerCache(cache);
        }
    }

    if (mLimnerCache)
        surface.DrawCache(*mLimnerCache);
    else
        UI_DrawSelf(limner, backgroundMode, background);
}

void UI_Node::UI_DrawSelf(Limner* limner, bool backgroundMode, const limner::ColorRGBA* background) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    std::optional<ScSurfaceState> clipState;
    if (mClipToSelfEnabled) {
        clipState.emplace(surface);
        UI_ClipToSelf(limner);
    }

    if (!backgroundMode) {
        UI_DispatchDraw(limner);
        return;
    }
    if (background && background->alpha > 0) {
        surface.SetAntiAliasPolicy(limner::AntiAliasPolicy::AntiAliased);
        surface.PaintRect(*background, UI_GetLocalRectF());
    }
    UI_DispatchDrawToChildren(limner);
}

void UI_Node::UI_ClipToRect(const RectF& rect, Limner* limner)
{
    limner->GetSurface()->ClipToRect(rect);
}

void UI_Node::UI_ClipToSelf(Limner* limner) const
{
    UI_ClipToRect(UI_GetLocalRectF(), limner);
}

RectF UI_Node::UI_GetOSControlsRectF() const
{
    return UI_GetLocalRectF(/*inParent=*/false);
}

void UI_Node::UI_GetOSControlClipRects(OSControlClipRects* rects) const
{
    for (const UI_NodePtr& child : Children())
        child->UI_GetOSControlClipRects(rects);
}

void UI_Node::UI_ClipOSControls(Limner* limner) const
{
    OSControlClipRects controls;
    UI_GetOSControlClipRects(&controls);
    if (controls.empty())
        return;

    SurfaceInterface& surface = *limner->GetSurface();
    const limner::PathP path(surface.GetOutputSupplier());
    path->AddRect(UI_GetLocalRectF());
    for (const auto& [node, rect] : controls)
        path->AddRect(UI_GlobalToLocalF(node ? node->UI_LocalToGlobalF(rect) : rect));
    surface.GetNonConstOutputSurface()->Clip(path, limner::FillType::Alternate);
}

void UI_Node::UI_Invalidate(const Rect32*, InvalidateFlags flags)
{
    if (!flags.Test(kInvalidateKeepCache))
        UI_InvalidateLimnerCache(/*keepOwn=*/false);
}

void UI_Node::UI_SetDrawCachePolicy(DrawCachePolicy policy)
{
    if (std::exchange(mDrawCachePolicy, policy) != policy)
        UI_Invalidate();
}

bool UI_Node::UI_UseLimnerCache(Limner* limner) const
{
    if (mDrawCachePolicy == DrawCachePolicy::Never)
        return false;
    return mDrawCachePolicy == DrawCachePolicy::Always || limner->GetSupplier()->PrefersToCacheAggressively();
}

bool UI_Node::UI_IsLimnerCacheValid(const SurfaceInterface& surface) const
{
    return mCachedTheme && mCachedTheme == FindCurrentTheme() &&
           mCachedTheme->GetThemeChangeCount() == mCachedThemeChangeCount && mLimnerCache &&
           mLimnerCache->IsValid(surface, UI_GetLocalRectF());
}

limner::CacheInterfacePtr UI_Node::UI_GetLimnerCache() const
{
    return mLimnerCache;
}

void UI_Node::UI_SetLimnerCache(limner::CacheInterfacePtr cache) const
{
    mLimnerCache = std::move(cache);
    mCachedTheme = FindCurrentTheme();
    if (mCachedTheme)
        mCachedThemeChangeCount = mCachedTheme->GetThemeChangeCount();

    // A cache must move the seed even without a theme, or no invalidation would ever reach it.
    if (UI_NodeManager* manager = UI_NodeManager::Get(); manager && (mCachedTheme || mLimnerCache))
        manager->IncrementLimnerCacheSeed();
}

void UI_Node::UI_InvalidateLimnerCache(bool keepOwn) const
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    if (!manager)
        return;
    const std::uint64_t seed = manager->GetLimnerCacheSeed();
    if (seed == mCacheInvalidatedSeed)
        return;

    if (!keepOwn && mLimnerCache)
        UI_SetLimnerCache(nullptr);
    if (const UI_Node* parent = UI_GetParentNode())
        parent->UI_InvalidateLimnerCache(/*keepOwn=*/false);
    if (!mLimnerCache)
        mCacheInvalidatedSeed = seed;
}

} // namespace qelui::ui
