#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/Types.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace qelui::limner {

/// All that the pixels of a drawing depend on besides the pixels below it and the surface's own state (its transform,
/// clip and modes), written down as bytes by the one who draws: see SurfaceInterface::DrawKept.
class DrawingKey {
public:
    /// A number or an enumerator, by its bytes.
    template <class Value>
        requires std::is_arithmetic_v<Value> || std::is_enum_v<Value>
    DrawingKey& Add(Value value)
    {
        mBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    /// An object by its address, for those that live unchanged as long as the key may be met again.
    DrawingKey& Add(const void* object) { return Add(reinterpret_cast<std::uintptr_t>(object)); }
    /// A rectangle by its four coordinates.
    DrawingKey& Add(const RectF& rect) { return Add(rect.x).Add(rect.y).Add(rect.width).Add(rect.height); }
    /// A colour by its four components.
    DrawingKey& Add(const ColorRGBA& color) { return Add(color.red).Add(color.green).Add(color.blue).Add(color.alpha); }
    /// The text with its length, so that two texts in a row are told apart from one.
    DrawingKey& Add(const UTF16String& text)
    {
        Add(text.size());
        mBytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
        return *this;
    }

    /// Says that the drawing is made of fills, linear gradients and lines of straight edges alone, at coordinates on
    /// sixteenths of a unit, with no text, curve or image: moved by whole pixels over the same pixels, it leaves the
    /// same pixels moved alike. A back end may then give it back wherever it comes so, as a scroll thumb at each of its
    /// places along a track, where a drawing that may round otherwise is given back only at the place where it was
    /// drawn.
    DrawingKey& MovesWithWholePixels()
    {
        mMovesWithWholePixels = true;
        return *this;
    }

    /// All that was added, in order.
    const std::string& GetBytes() const { return mBytes; }
    /// Whether MovesWithWholePixels was said.
    bool GetMovesWithWholePixels() const { return mMovesWithWholePixels; }

private:
    std::string mBytes;
    bool mMovesWithWholePixels = false;
};

} // namespace qelui::limner
