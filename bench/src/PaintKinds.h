#pragma once

#include <functional>
#include <memory>

namespace qelui::bench {

/// The four kinds of drawing that controls paint with, each once on a 60 x 22 area of a shown window, through the
/// library's helpers and through the plain GDI call that paints the same area.
enum class PaintKind { Fill, Gradient, Stroke, Label };

class PaintKindCanvas {
public:
    PaintKindCanvas();
    ~PaintKindCanvas();

    std::function<void()> Helper(PaintKind kind);
    std::function<void()> PlainGdi(PaintKind kind);

private:
    struct Parts;
    std::unique_ptr<Parts> mParts;
};

} // namespace qelui::bench
