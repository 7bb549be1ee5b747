#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>

namespace qelui::limner {

/// A typeface in one style and size. All measures are in drawing units. It must not outlive its supplier.
class QELUI_API FontInterface : public RefCountedObject {
public:
    /// @name Ascent and descent
    /// How far the font's glyphs reach above and below the baseline; both are positive.
    ///@{
    virtual float GetAscent() const = 0;
    virtual float GetDescent() const = 0;
    ///@}
    /// The em size that the font was made with.
    virtual float GetSize() const = 0;
    /// The line spacing less ascent and descent.
    virtual float GetLeading() const = 0;

    /// The width of the text on one line.
    virtual float MeasureStringWidth(const wchar_t* text, int length = kWholeText) const = 0;
    /// The height of the text wrapped at the width.
    virtual float MeasureMultiLineStringHeight(const wchar_t* text, float width, int length = kWholeText) const = 0;
};

} // namespace qelui::limner
