#pragma once

#include "SharedFont.h"
#include <qelui/core/utility/SmallBlockAllocator.h>

#include <qelui/drawing/limner/FontInterface.h>

namespace qelui::limner {

class OSSupplier;

/// A font of the GDI+ back end. It measures in its supplier's context, so it must not measure once that is gone.
class QELUI_API OSFontInterface final : public FontInterface,
                                        public qelcore::utility::SmallBlockAllocator::Allocated<OSFontInterface> {
public:
    /// Raises DrawingError::UnableToCreateFont.
    OSFontInterface(const OSSupplier& supplier, const wchar_t* family, const wchar_t* style, float size);

    float GetAscent() const override { return mFont->ascent; }
    float GetDescent() const override { return mFont->descent; }
    float GetSize() const override { return mFont->size; }
    float GetLeading() const override { return mFont->leading; }

    float MeasureStringWidth(const wchar_t* text, int length) const override;
    float MeasureMultiLineStringHeight(const wchar_t* text, float width, int length) const override;

    const SharedFont& GetShared() const { return *mFont; }

private:
    std::shared_ptr<const SharedFont> mFont;
    const OSSupplier& mSupplier;
};

} // namespace qelui::limner
