#pragma once

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>

#include <cstdint>
#include <memory>

namespace qelui::limner {

/// A GDI+ font and its metrics in pixels. The fonts that a thread asks for by the same family, style and size share
/// one.
struct SharedFont {
    /// A family that GDI+ does not know, or cannot make the font of, gives way to its generic sans-serif family. Null
    /// when that fails too.
    QELUI_API static std::shared_ptr<const SharedFont> Create(const UTF16String& family, UTF16StringView style,
                                                              float size);

    OwnedFont native;
    std::uint64_t serial =
        0; ///< Stands for the font in the caches of widths and ink; unlike an address it is never used again.
    float size = 0;
    float ascent = 0;
    float descent = 0;
    float leading = 0;
};

} // namespace qelui::limner
