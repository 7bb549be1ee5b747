#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/Printers.h>

namespace qelui::ui {
namespace {

using limner::ColorRGBA;
using ::testing::ElementsAre;

constexpr ColorRGBA kRed{1, 0, 0};
constexpr std::size_t kHostColor = 400;

TEST(ThemeTest, HasTheSamePaletteAtEveryBrightness)
{
    const std::pair<std::size_t, ColorRGBA> samples[] = {
        {0, {1, 1, 1, 0.75f}},
        {8, {0, 152 / 255.0f, 1, 0.74f}},
        {kColorFocusRing, {83 / 255.0f, 182 / 255.0f, 249 / 255.0f}},
        {245, {0, 0.8f, 0.1f, 0.5f}},
        {kColorText, {0.15f, 0.15f, 0.15f}},
        {383, {0.87f, 0.87f, 0.87f}},
    };
    Theme theme;
    for (const float brightness : {0.0f, 0.9f}) {
        theme.SetBrightness(brightness);
        EXPECT_EQ(theme.GetBrightness(), brightness);
        for (const auto& [id, color] : samples)
            EXPECT_EQ(theme.GetColor(id), color) << id;
    }
    EXPECT_EQ(theme.GetThemeChangeCount(), 0u);
}

TEST(ThemeTest, UpdateRestoresThePaletteAndKeepsTheHostsColors)
{
    Theme theme;
    const ColorRGBA& text = theme.GetColor(kColorText);
    theme.SetColor(kColorText, {1, 1, 1});
    theme.SetColor(kHostColor, kRed);
    EXPECT_EQ(text, ColorRGBA(1, 1, 1));
    EXPECT_EQ(theme.GetIconType(), kIconTypeLight);

    theme.Update();
    EXPECT_EQ(theme.GetIconType(), kIconTypeDark);
    EXPECT_EQ(theme.GetColor(kHostColor), kRed);
    EXPECT_EQ(theme.GetColor(kColorNone), ColorRGBA(0, 0, 0, 1));
    EXPECT_FALSE(theme.HasColor(kColorNone));
}

TEST(ThemeTest, HasAtLeastThreeFonts)
{
    const Theme theme(0, 1);
    EXPECT_EQ(theme.GetFontName(kFontTertiary), L"Tahoma");
    EXPECT_EQ(theme.GetFontSize(kFontTertiary), 11);
    EXPECT_THAT([&] { theme.GetFontSize(3); }, testing::RaisesContractError());
    EXPECT_EQ(Theme(0, 4).GetFontName(3), L"Tahoma");
}

TEST(ThemeTest, NotifiesItsOwnSubscribersButNotThoseOfItsOriginal)
{
    const auto theme = MakeRef<Theme>();
    std::vector<std::uint64_t> counts;
    HeldFunctions gone;
    theme->InstallThemeChangedFunction(gone.Hold([] { ADD_FAILURE(); }));
    theme->InstallThemeChangedFunction(MakeSharedFunction([&] { counts.push_back(theme->GetThemeChangeCount()); }));
    gone.Clear();
    theme->SetColor(kHostColor, kRed);
    theme->SetFontSize(kFontUI, 13);
    theme->SetTinting(kRed);
    theme->NotifyThemeChanged();

    const ThemePtr copy = theme->Clone();
    EXPECT_EQ(copy->GetThemeChangeCount(), 0u);
    EXPECT_EQ(copy->GetColor(kHostColor), kRed);
    EXPECT_EQ(copy->GetFontSize(kFontUI), 13);
    EXPECT_EQ(copy->GetTinting(), kRed);
    copy->NotifyThemeChanged();
    EXPECT_THAT(counts, ElementsAre(1));
}

class ThemeRegistryTest : public ::testing::Test {
protected:
    ThemeRegistryTest() { Theme::Terminate(); }
    ~ThemeRegistryTest() override { Theme::Initialize(mOriginal); }

    static std::vector<UTF16String> GetNames()
    {
        std::vector<UTF16String> names;
        for (auto entry = Theme::ThemeRegistryBegin(); entry != Theme::ThemeRegistryEnd(); ++entry)
            names.push_back(entry->first);
        return names;
    }

    const ThemePtr mOriginal = &Theme::Get();
    const ThemePtr mTheme = MakeRef<Theme>();
};

TEST_F(ThemeRegistryTest, ANameKeepsItsFirstTheme)
{
    EXPECT_EQ(Theme::GetThemeName(mTheme), L"");
    EXPECT_TRUE(Theme::RegisterTheme(L"Night", nullptr));
    EXPECT_TRUE(Theme::RegisterTheme(L"Night", mTheme));
    EXPECT_FALSE(Theme::RegisterTheme(L"Night", MakeRef<Theme>()));
    EXPECT_TRUE(Theme::RegisterTheme(L"Dusk", mTheme));
    EXPECT_EQ(Theme::GetTheme(L"Night"), mTheme);
    EXPECT_EQ(Theme::GetThemeName(mTheme), L"Dusk");
}

TEST_F(ThemeRegistryTest, MakesTheDefaultThemeWheneverItIsMissing)
{
    Theme::RegisterTheme(L"Night", mTheme);
    EXPECT_EQ(Theme::GetTheme(L"Day"), nullptr);
    EXPECT_THAT(GetNames(), ElementsAre(L"DefaultMorvelTheme", L"Night"));
    EXPECT_NE(&Theme::Get(), mOriginal.get());

    mTheme->SetColor(kColorText, kRed);
    Theme::Initialize(mTheme);
    EXPECT_THAT(GetNames(), ElementsAre(L"DefaultMorvelTheme"));
    EXPECT_EQ(GetColor(kColorText), kRed);

    Theme::Initialize(nullptr);
    EXPECT_EQ(GetColor(kColorText), Theme().GetColor(kColorText));
    EXPECT_EQ(mTheme->GetRefCount(), 1);
}

} // namespace
} // namespace qelui::ui
