#pragma once

#include "frame/Page.h"

#include <cstdint>
#include <vector>

namespace gallery {

/// Shows the last frame that an OpenGL view has rendered, so that it can be seen where the screen does not show the
/// view's own frames. It changes at the view's pace, which is the machine's.
class FrameMirror : public UI_SubView {
public:
    static constexpr long kFrameSide = 252;

    /// Call it with the view's context current.
    void ReadFrame();

    void UI_Draw(Limner* limner) const override;

private:
    mutable std::vector<std::uint32_t> mPixels = std::vector<std::uint32_t>(kFrameSide * kFrameSide);
};

} // namespace gallery
