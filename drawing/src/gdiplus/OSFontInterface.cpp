#include "OSFontInterface.h"

#include "MeasuringContext.h"
#include "TextCaches.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>

namespace qelui::limner {

OSFontInterface::OSFontInterface(const OSSupplier& supplier, const wchar_t* family, const wchar_t* style, float size)
    : mSupplier(supplier)
{
    const UTF16StringView familyName = MakeTextView(family, kWholeText);
    const UTF16StringView styleName = MakeTextView(style, kWholeText);
    mFont = TextCaches::OfThisThread().fonts.Acquire(familyName, styleName, size);
    if (!mFont)
        ThrowGdiPlusError(DrawingError::UnableToCreateFont, UTF16String(familyName), UTF16String(styleName));
}

float OSFontInterface::MeasureStringWidth(const wchar_t* text, int length) const
{
    constexpr bool kPrecise = true;
    const UTF16StringView line = MakeTextView(text, length);
    // An empty line has no width to look up or measure, and so needs no turn at the graphics either.
    if (line.empty() || line.front() == L'\0')
        return 0;

    // A known width needs no graphics, which another thread may be using; one found missing is not looked up again.
    TextCaches& caches = TextCaches::OfThisThread();
    if (const auto cached = caches.enabled ? caches.widths.Find({mFont->serial, kPrecise, line}) : std::nullopt)
        return *cached;
    return mSupplier.mMeasuringContext->Measure([&](Gdiplus::GpGraphics* graphics) {
        return MeasureMissingStringExtent(caches, graphics, *mFont, line, TextDisplayPolicy::System, kPrecise);
    });
}

float OSFontInterface::MeasureMultiLineStringHeight(const wchar_t* text, float width, int length) const
{
    return mSupplier.mMeasuringContext->Measure([&](Gdiplus::GpGraphics* graphics) {
        return MeasureWrappedHeight(graphics, *mFont, MakeTextView(text, length), width);
    });
}

} // namespace qelui::limner
