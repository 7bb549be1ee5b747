#pragma once

#include <qelui/drawing/limner/SurfaceInterface.h>

namespace qelui::limner {

/// Saves a surface's transform, clip and policies and restores them at the end of the scope.
class [[nodiscard]] ScSurfaceState {
public:
    /// @name Saving the state
    /// Pushes the surface's state, which the destructor pops. The surface must outlive the scope.
    ///@{
    explicit ScSurfaceState(SurfaceInterface& surface) : mSurface(surface) { mSurface.PushStateStack(); }
    explicit ScSurfaceState(SurfaceInterface* surface) : ScSurfaceState(*surface) {}
    ///@}

    /// Also sets the anti-alias policy for the scope.
    ScSurfaceState(SurfaceInterface& surface, AntiAliasPolicy policy) : ScSurfaceState(surface)
    {
        surface.SetAntiAliasPolicy(policy);
    }
    /// The same through a pointer, which must not be null.
    ScSurfaceState(SurfaceInterface* surface, AntiAliasPolicy policy) : ScSurfaceState(*surface, policy) {}

    ScSurfaceState(const ScSurfaceState&) = delete;
    ScSurfaceState& operator=(const ScSurfaceState&) = delete;

    ~ScSurfaceState()
    {
        try {
            mSurface.PopStateStack();
        } catch (...) {
            // A surface that cannot restore its state fails its next drawing call too, which can report it.
        }
    }

private:
    SurfaceInterface& mSurface;
};

} // namespace qelui::limner
