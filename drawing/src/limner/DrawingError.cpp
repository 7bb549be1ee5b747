#include <qelui/drawing/limner/DrawingError.h>

namespace qelui::limner {

namespace {

const char* GetMessageKey(DrawingError error)
{
    switch (error) {
    case DrawingError::NotInitialized:
        return "$$$/qelui/limner/Error/OSSupplier/GDIPlus/NotIntitialized=GDI+ not initialized.";
    case DrawingError::UnsupportedPixelFormat:
        return "$$$/qelui/limner/Error/OSSupplier/UnsupportedPixelFormat=Unsupported Pixel Format.";
    case DrawingError::UnknownAntiAliasPolicy:
        return "$$$/qelui/limner/Error/OSSupplier/UnknownAntiAliasPolicy=Unknown Anti-Alias Policy.";
    case DrawingError::UnknownInterpolationPolicy:
        return "$$$/qelui/limner/Error/OSSupplier/UnknownInterpolationPolicy=Unknown Interpolation Policy.";
    case DrawingError::UnknownFillType:
        return "$$$/qelui/limner/Error/OSSupplier/UnknownFillType=Unknown Fill Type.";
    case DrawingError::UnknownLineCapType:
        return "$$$/qelui/limner/Error/OSSupplier/UnknownLineCapType=Unknown Line Cap Type.";
    case DrawingError::UnknownLineJoinType:
        return "$$$/qelui/limner/Error/OSSupplier/UnknownLineJoinType=Unknown Line Join Type.";
    case DrawingError::UnableToReadImageFile:
        return "$$$/qelui/limner/Error/OSSupplier/UnableToReadImageFile=Unable to read image file.";
    case DrawingError::UnableToCreateImageBuffer:
        return "$$$/qelui/limner/Error/OSSupplier/UnableToCreateImageBuffer=Unable to create image buffer.";
    case DrawingError::UnableToCreateSurface:
        return "$$$/qelui/limner/Error/OSSupplier/UnableToCreateSurface=Unable to create drawing surface.";
    case DrawingError::UnableToCreateReference:
        return "$$$/qelui/limner/Error/OSSupplier/UnableToCreateReference=Unable to create drawing reference.";
    case DrawingError::UnableToCreateFont:
        return R"($$$/qelui/limner/Error/OSSupplier/UnableToCreateFont=Unable to load font "^0" "^1")";
    case DrawingError::InvalidSurfaceImage:
        return "$$$/qelui/limner/Error/OSSupplier/InvalidSurfaceImage=Invalid surface image.";
    case DrawingError::NoColorManagementCallback:
        return "$$$/qelui/limner/Error/ColorManagement/NoColorManagementCallback="
               "Color management callback not registered.";
    case DrawingError::Unspecified:
        break;
    }
    return "$$$/qelui/limner/Error/OSSupplier/Unspecified=Unspecified drawing error.";
}

} // namespace

void ThrowDrawingError(DrawingError error, bool report, const UTF16String& value0, const UTF16String& value1)
{
    ThrowError(ErrorLevel::Normal, GetMessageKey(error), kDrawingErrorGroup, static_cast<long>(error), report, value0,
               value1);
}

} // namespace qelui::limner
