#pragma once

#include <qelui/drawing/limner/Handles.h>

namespace qelui::limner {

/// An image decoded from the bytes of a file. Empty with a null supplier, or bytes that cannot be decoded.
class QELUI_API FileImageP : public ImageP {
public:
    FileImageP() = default;
    /// Decodes `byteCount` bytes of a PNG or JPEG file through the supplier.
    FileImageP(const SupplierInterface* supplier, ImageFileType type, const void* bytes, std::size_t byteCount);
};

} // namespace qelui::limner
