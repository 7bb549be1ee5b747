/*
 * Turns the simpler descriptions of a linear shader into parallel arrays of colours and positions,
 * and passes them to the overload that takes such arrays. The arrays are local, so they last only
 * for that call.
 */
#include <qelui/drawing/limner/SupplierInterface.h>

namespace qelui::limner {

LinearShaderInterface* SupplierInterface::NewLinearShader(const PointF& start, const PointF& end,
                                                          const ColorRGBA& startColor, const ColorRGBA& endColor) const
{
    const ColorRGBA colors[] = {startColor, endColor};
    const float positions[] = {0.0f, 1.0f};
    return NewLinearShader(start, end, colors, positions, std::size(colors));
}

LinearShaderInterface* SupplierInterface::NewLinearShader(const PointF& start, const PointF& end,
                                                          const ColorStops& stops) const
{
    // `front` and `back` below need at least one stop.
    Require(!stops.empty());
    std::vector<float> positions;
    std::vector<ColorRGBA> colors;
    const auto addStop = [&](float position, const ColorRGBA& color) {
        positions.push_back(position);
        colors.push_back(color);
    };

    // The end colours are extended to cover 0 to 1: stops at 0.2 and 0.8 become 0, 0.2, 0.8 and 1,
    // the outer two repeating their neighbours' colours. The stops are not sorted here, so they
    // must come in ascending order.
    if (stops.front().first != 0.0f)
        addStop(0.0f, stops.front().second);
    for (const auto& [position, color] : stops)
        addStop(position, color);
    if (stops.back().first != 1.0f)
        addStop(1.0f, stops.back().second);
    return NewLinearShader(start, end, colors.data(), positions.data(), static_cast<unsigned>(colors.size()));
}

} // namespace qelui::limner
