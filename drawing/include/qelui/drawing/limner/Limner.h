#pragma once

/// The drawing context, and with it all that a drawing routine needs.

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

namespace qelui::limner {

/// What a drawing routine is handed: a surface, and the supplier of the things to draw on it with.
/// It owns neither, and lives on the stack of whoever starts the drawing.
class QELUI_API Limner {
public:
    /// Both must outlive the limner; `surface` must come from `supplier`'s back end.
    Limner(const SupplierInterface* supplier, SurfaceInterface* surface) : mSupplier(supplier), mSurface(surface) {}
    Limner(const Limner&) = default;
    Limner& operator=(const Limner&) = default;
    virtual ~Limner() = default;

    /// The back end to make pens, brushes, fonts and paths from.
    const SupplierInterface* GetSupplier() const { return mSupplier; }
    /// The surface to draw on.
    SurfaceInterface* GetSurface() const { return mSurface; }

    /// Draws one line and, with `showUnderline`, underlines the character at `underlineIndex` (npos for none).
    void DrawMnemonicString(const BrushInterface& brush, const FontInterface& font, const PenInterface& pen,
                            const wchar_t* text, const PointF& anchor, TextAlignment alignment,
                            TextTruncation truncation, float width, bool showUnderline,
                            std::size_t underlineIndex) const;

private:
    const SupplierInterface* mSupplier;
    SurfaceInterface* mSurface;
};

} // namespace qelui::limner
