/*
 * Lets a test tell from a recorded draw call which theme color was painted. MakeColorIdTheme
 * writes the index of each color into its red and alpha channels, GetColorId and GetAlphaId read
 * it back, and ExpectLayer and ExpectShade compare calls with the expected layers.
 * ScColorIdDefaultTheme puts such colors into the shared default theme, so painting must happen
 * during its lifetime.
 */
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>
#include <numbers>

namespace qelui::testing {

using namespace limner;

namespace {

// Id 37 gets alpha 0.963, and (1 - 0.963) * 1000 rounds back to 37. Ids must stay below 1000 for
// alpha to remain positive.
constexpr float kAlphaIds = 1000;

} // namespace

ui::ThemePtr MakeColorIdTheme(ui::IconType icons)
{
    const auto theme = MakeRef<ui::Theme>();
    for (std::size_t id = 0; id < ui::kThemeColorCount; ++id)
        theme->SetColor(id, {static_cast<float>(id), 0, 0, 1 - static_cast<float>(id) / kAlphaIds});
    if (icons == ui::kIconTypeDark) {
        // Negative green and blue mark the text color of the dark icon type, while red and alpha
        // still give the same id.
        constexpr float kDarker = -static_cast<float>(ui::kColorText);
        theme->SetColor(ui::kColorText,
                        {static_cast<float>(ui::kColorText), kDarker, kDarker, theme->GetColor(ui::kColorText).alpha});
    }
    return theme;
}

ScColorIdDefaultTheme::ScColorIdDefaultTheme()
{
    ui::Theme& theme = ui::Theme::Get();
    const ui::ThemePtr ids = MakeColorIdTheme();
    for (std::size_t id = 0; id < ui::kThemeColorCount; ++id) {
        mSaved.push_back(theme.GetColor(id));
        theme.SetColor(id, ids->GetColor(id));
    }
    // Sent once all colors are in place, so that no listener sees a mixture of old and new.
    theme.NotifyThemeChanged();
}

ScColorIdDefaultTheme::~ScColorIdDefaultTheme()
{
    ui::Theme& theme = ui::Theme::Get();
    for (std::size_t id = 0; id < mSaved.size(); ++id)
        theme.SetColor(id, mSaved[id]);
    theme.NotifyThemeChanged();
}

void SetTheme(ui::UI_Node& node, const ui::ThemePtr& theme)
{
    node.UI_SetThemeSupplier(boost::make_shared<boost::function<ui::ThemePtr()>>([theme] { return theme; }));
}

std::size_t GetColorId(const ColorRGBA& color)
{
    return static_cast<std::size_t>(std::lround(color.red));
}

std::size_t GetAlphaId(const ColorRGBA& color)
{
    return static_cast<std::size_t>(std::lround((1 - color.alpha) * kAlphaIds));
}

void PrintTo(const ShadeLayer& layer, std::ostream* out)
{
    *out << "shade of " << layer.bounds << " from " << layer.first << " to " << layer.second << ", middle "
         << layer.middle << ", angle " << layer.angle;
}

int GetGradientAngle(const DrawCall& call)
{
    constexpr double kHalfTurn = 180;
    // Screen y grows downwards, hence the minus sign: a gradient running straight down has the
    // angle -90.
    const PointF along = call.gradient.end - call.gradient.start;
    return static_cast<int>(std::lround(std::atan2(-along.y, along.x) * kHalfTurn / std::numbers::pi));
}

void ExpectShade(const DrawCall& call, const ShadeLayer& layer)
{
    SCOPED_TRACE(::testing::PrintToString(layer));
    EXPECT_EQ(call.kind, DrawKind::Shade);
    EXPECT_EQ(call.bounds, layer.bounds);
    // Ends the function on failure, which keeps the index below within the colors.
    ASSERT_EQ(call.gradient.colors.size(), 3u);
    EXPECT_EQ(GetColorId(call.gradient.colors.front()), layer.first);
    // The middle color is the mean of both ends and need not be a whole id: 4 and 7 give 5.5, so
    // red is compared unrounded.
    EXPECT_FLOAT_EQ(call.gradient.colors[1].red, (static_cast<float>(layer.first) + layer.second) / 2);
    EXPECT_EQ(GetColorId(call.gradient.colors.back()), layer.second);
    EXPECT_THAT(call.gradient.positions, ::testing::ElementsAre(0, layer.middle, 1));
    EXPECT_EQ(GetGradientAngle(call), layer.angle);
}

void ExpectLayer(const DrawCall& call, const PaintedLayer& layer)
{
    // Empty bounds in the expected layer mean that the bounds are not compared. Such a shade is
    // checked below, by its end colors, middle position and angle.
    if (layer.kind == DrawKind::Shade && !layer.bounds.IsEmpty()) {
        ExpectShade(call, {layer.bounds, layer.first, layer.second, layer.middle, layer.angle});
        return;
    }
    EXPECT_EQ(call.kind, layer.kind);
    if (layer.kind == DrawKind::Shade) {
        ASSERT_FALSE(call.gradient.colors.empty());
        EXPECT_EQ(GetColorId(call.gradient.colors.front()), layer.first);
        EXPECT_EQ(GetColorId(call.gradient.colors.back()), layer.second);
        EXPECT_EQ(call.gradient.positions.at(1), layer.middle);
        EXPECT_EQ(GetGradientAngle(call), layer.angle);
        return;
    }
    EXPECT_EQ(GetColorId(call.color), layer.first);
    if (!layer.bounds.IsEmpty()) {
        EXPECT_EQ(call.bounds, layer.bounds);
    }
}

} // namespace qelui::testing
