/*
 * Decodes image bytes through a supplier, and stays empty when there is no supplier or the data
 * cannot be read as an image.
 */
#include <qelui/drawing/resources/FileImageP.h>

namespace qelui::limner {

FileImageP::FileImageP(const SupplierInterface* supplier, ImageFileType type, const void* bytes, std::size_t byteCount)
{
    if (!supplier)
        return;
    try {
        Replace(supplier->NewImage(type, bytes, byteCount));
    } catch (const qelcore::config::Error& error) {
        // Any other error, even one of the same group, goes on to the caller.
        if (error.GetGroup() != kDrawingErrorGroup ||
            error.GetCode() != static_cast<long>(DrawingError::UnableToReadImageFile))
            throw;
    }
}

} // namespace qelui::limner
