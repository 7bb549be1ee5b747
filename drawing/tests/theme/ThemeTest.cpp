/*
 * Checks the base theme, whose palette is fixed, together with its fonts, change notices and
 * clones and the registry that maps names to themes. The table below is an independent copy of the
 * expected palette, which a loop compares with the theme id by id. Colours under ids beyond that
 * table belong to the host and must outlive an Update. The registry is shared by the whole
 * process, so its tests run in a fixture that empties it first and puts the original default theme
 * back afterwards.
 */
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/Printers.h>

namespace qelui::ui {
namespace {

using limner::ColorRGBA;
using ::testing::ElementsAre;

constexpr ColorRGBA kRed{1, 0, 0};
// Lies beyond the 384 ids of the palette, so Update has nothing to restore it from.
constexpr std::size_t kHostColor = 400;

/// A level as the palette's table writes it: a whole number counts in 255ths, and one with a decimal point stands for
/// itself.
struct Level {
    // Both constructors are implicit so that the table can use bare numbers, and the literal's
    // type picks one: {199} is 199 / 255, about 0.78, while {0.3} stays 0.3. Writing 1 where 1.0
    // is meant gives almost black.
    Level(int steps) : value(static_cast<float>(steps) / 255.0f) {}
    Level(double exact) : value(static_cast<float>(exact)) {}
    float value;
};

/// One grey level or three levels, and an alpha.
struct PaletteEntry {
    // Two numbers are a grey and an alpha, three are red, green and blue: {0, 0.9} is black at
    // alpha 0.9, and {0, 204, 0.1} is an opaque colour with green 0.8 and blue 0.1.
    PaletteEntry(Level grey, double alpha = 1) : PaletteEntry(grey, grey, grey, alpha) {}
    // Alpha is a plain double and not a Level, so a whole 1 means opaque here and not 1 / 255.
    PaletteEntry(Level red, Level green, Level blue, double alpha = 1)
        : color{red.value, green.value, blue.value, static_cast<float>(alpha)}
    {}
    ColorRGBA color;
};

/// The base theme's colours, eight ids a row.
const PaletteEntry kPalette[] = {
    // clang-format off
    /*   0 */ {255, 0.75}, {38}, {255}, {199}, {247}, {199}, {224}, {158},
    /*   8 */ {0, 152, 255, 0.74}, {61}, {227}, {133, 134, 133}, {0, 0.9}, {0, 0.55}, {244, 0.5}, {223, 0.5},
    /*  16 */ {244, 0.5}, {223, 0.5}, {83, 182, 249}, {77}, {115}, {115}, {115}, {102},
    /*  24 */ {161}, {212}, {242}, {201}, {240}, {196}, {232}, {184},
    /*  32 */ {140}, {189}, {222}, {184}, {143}, {235, 0.4}, {128, 0.4}, {209},
    /*  40 */ {191}, {173}, {184}, {166}, {178}, {199}, {212}, {64, 0.4},
    /*  48 */ {255, 0.15}, {77}, {51}, {64}, {77}, {128}, {51, 0.4}, {255, 0.5},
    /*  56 */ {255, 0.4}, {0, 0.5}, {0, 0.55}, {0, 0.5}, {0, 0.3}, {255, 0.3}, {255, 0.3}, {255, 0.2},
    /*  64 */ {255, 0.2}, {0.3}, {0.25}, {0.3}, {153}, {0.1}, {0.05}, {0.1},
    /*  72 */ {102}, {255, 0.5}, {255, 0.5}, {255, 0.4}, {255, 0.3}, {0.87}, {0.82}, {0.97},
    /*  80 */ {0.9}, {0.38}, {0.15}, {0.82}, {0.95}, {0.77}, {0.83}, {204},
    /*  88 */ {0.9}, {0.38}, {0.15}, {0.82}, {0.95}, {0.62}, {0.72}, {0.7},
    /*  96 */ {0.62}, {0.38}, {0.15}, {0.82}, {0.95}, {0.87, 0.4}, {0.82, 0.4}, {0.97, 0.4},
    /* 104 */ {0.9, 0.4}, {0.38, 0.5}, {0.15, 0.5}, {0.82, 0.5}, {0.95, 0.5}, {51}, {0.1}, {51, 0.5},
    /* 112 */ {0.1, 0.5}, {51}, {0}, {51, 0.5}, {0, 0.5}, {255, 0.5}, {255, 0.5}, {255, 0.3},
    /* 120 */ {255, 0.25}, {255, 0.9}, {255, 0.8}, {255, 0.6}, {255, 0.45}, {0.77}, {0.82}, {0, 0.1},
    /* 128 */ {255, 0.1}, {0, 0.1}, {255, 0.05}, {0, 0.5}, {0, 0.25}, {0.77}, {0.91}, {0.56},
    /* 136 */ {0.72}, {0.83}, {0.95}, {0.65}, {0.5}, {0, 0.45}, {0, 0.45}, {0.85},
    /* 144 */ {0.88}, {0.65}, {0.83}, {0.95}, {0.9}, {0.95}, {0.7}, {0.7},
    /* 152 */ {0.42}, {0.42}, {0.42}, {0.3}, {0.1}, {0.3, 0.3}, {0.1, 0.3}, {255, 0.2},
    /* 160 */ {255, 0.1}, {83, 182, 249}, {128}, {51}, {64, 0.4}, {244}, {223}, {244, 0.5},
    /* 168 */ {223, 0.5}, {217}, {217, 0.4}, {102, 0.15}, {102, 0.35}, {250}, {230}, {250, 0.4},
    /* 176 */ {230, 0.4}, {115}, {115, 0.4}, {209}, {209, 0.4}, {0, 0.1}, {0, 0.04}, {0, 0.2},
    /* 184 */ {255, 0.2}, {128}, {51}, {128, 0.5}, {51, 0.5}, {196}, {232}, {196, 0.8},
    /* 192 */ {232, 0.8}, {184}, {143}, {189}, {222}, {255, 0.2}, {255, 0.2}, {255, 0.2},
    /* 200 */ {255, 0.2}, {0, 0.05}, {0, 0.02}, {0, 0.05}, {0, 0.02}, {0, 0.1}, {0, 0.05}, {83, 182, 249},
    /* 208 */ {186}, {230}, {0.96}, {0.88}, {0.45}, {0.83}, {0.95}, {0.96, 0.5},
    /* 216 */ {0.88, 0.5}, {0.25, 0.4}, {0.96, 0.5}, {0.88, 0.5}, {0, 113, 188, 0.9}, {0, 153, 204, 0.9}, {0, 0.55}, {255, 0.9},
    /* 224 */ {0, 113, 188}, {0, 153, 204}, {0, 0.55}, {255}, {0, 113, 188}, {0.3}, {0}, {0},
    /* 232 */ {0, 0.5}, {221}, {204}, {0, 0, 204}, {0.7}, {0}, {0.412, 0.612, 0.611, 0.5}, {0.84, 0.5},
    /* 240 */ {255, 0.5}, {0, 0.7}, {0, 0.7}, {0, 0.7}, {0, 204, 0.1}, {0, 204, 0.1, 0.5}, {230}, {0.83},
    /* 248 */ {0.95}, {0.77}, {0.91}, {0, 0.5}, {255, 0.3}, {0.3}, {255, 0.5}, {0.91, 0.5},
    /* 256 */ {0.77, 0.7}, {0.45}, {0.45}, {0.65}, {0, 0.1}, {255, 0.08}, {2, 116, 1}, {2, 164, 1},
    /* 264 */ {255, 46, 28}, {255, 86, 55}, {176, 210, 2}, {83, 182, 249}, {0.96}, {0.87}, {0.45}, {0.9},
    /* 272 */ {0.78}, {0.71}, {0.82}, {83, 182, 249}, {0, 147, 230}, {0.84}, {255}, {255, 0.3},
    /* 280 */ {0.3, 0.9}, {0.3, 0.4}, {0.15}, {0.45}, {0.85}, {204}, {0.84}, {0.65},
    /* 288 */ {0.58}, {0.48}, {255, 187, 0}, {0.55}, {0.38}, {0.38}, {0, 0.5}, {0.75},
    /* 296 */ {0.498}, {0.996}, {0.86}, {0.573}, {0.757}, {0.482}, {0.757}, {255},
    /* 304 */ {0.85}, {0.12}, {0, 0.5}, {255, 0.3}, {255, 0.15}, {77, 0.5}, {232}, {196},
    /* 312 */ {196}, {232}, {196}, {246}, {223, 0.5}, {244, 0.5}, {115}, {51},
    /* 320 */ {0.15}, {0.15}, {221}, {83, 182, 249}, {0, 0.5}, {0, 0.7}, {0.52, 0.5}, {0.52, 0.5},
    /* 328 */ {0.7}, {0.7}, {255, 0.5}, {204}, {255}, {0, 0.5}, {0}, {204},
    /* 336 */ {0}, {255, 0, 0}, {0, 0.8}, {255}, {0}, {196}, {232}, {189},
    /* 344 */ {222}, {235}, {128}, {209, 0.4}, {191, 0.4}, {212}, {242}, {201},
    /* 352 */ {240}, {166}, {178}, {255, 0.15}, {77}, {77, 0.5}, {77}, {77, 0.5},
    /* 360 */ {77, 0.5}, {77}, {77, 0.5}, {77}, {77}, {0, 153, 204}, {0.86}, {0.996},
    /* 368 */ {115}, {77}, {221}, {77}, {77}, {221}, {77}, {0},
    /* 376 */ {255}, {0}, {180}, {0.45}, {83, 182, 249}, {0, 147, 230}, {0.96}, {0.87},
    // clang-format on
};

TEST(ThemeTest, HasTheSamePaletteAtEveryBrightness)
{
    // Fails the build when a colour is added on one side only, and keeps the loop below inside the
    // table.
    static_assert(std::size(kPalette) == kThemeColorCount);
    Theme theme;
    // The value 1.5 is past the usual range and is expected back unchanged, not clamped.
    for (const float brightness : {0.25f, 0.0f, 0.9f, 1.5f}) {
        theme.SetBrightness(brightness);
        EXPECT_EQ(theme.GetBrightness(), brightness);
        for (std::size_t id = 0; id < kThemeColorCount; ++id)
            EXPECT_EQ(theme.GetColor(id), kPalette[id].color) << id;
    }
    // Setting the brightness does not count as a theme change; NotifyThemeChanged raises this
    // number.
    EXPECT_EQ(theme.GetThemeChangeCount(), 0u);
}

TEST(ThemeTest, UpdateRestoresThePaletteAndKeepsTheHostsColors)
{
    Theme theme;
    // Kept as a reference to check that SetColor writes into the same storage, so that a caller
    // holding one sees the new colour.
    const ColorRGBA& text = theme.GetColor(kColorText);
    theme.SetColor(kColorText, {1, 1, 1});
    theme.SetColor(kHostColor, kRed);
    EXPECT_EQ(text, ColorRGBA(1, 1, 1));
    // The icon type follows the text colour: white text calls for light icons even before any
    // Update.
    EXPECT_EQ(theme.GetIconType(), kIconTypeLight);

    // Puts the text colour back to the palette's, and the icon type turns dark with it.
    theme.Update();
    EXPECT_EQ(theme.GetIconType(), kIconTypeDark);
    EXPECT_EQ(theme.GetColor(kHostColor), kRed);
    // This id can be read and gives opaque black, yet the theme does not claim to have it.
    EXPECT_EQ(theme.GetColor(kColorNone), ColorRGBA(0, 0, 0, 1));
    EXPECT_FALSE(theme.HasColor(kColorNone));
}

TEST(ThemeTest, HasAtLeastThreeFonts)
{
    // One font is asked for, but ids 0 to 2 exist all the same. Id 3 breaks the contract unless
    // four are requested, as the last line does.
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
    // Tied to the holder, so clearing it ends the subscription and the failure inside must never
    // run.
    theme->InstallThemeChangedFunction(gone.Hold([] { ADD_FAILURE(); }));
    // The lambda captures the theme by reference. Capturing the counted pointer by value could
    // make the theme keep itself alive through its own subscriber.
    theme->InstallThemeChangedFunction(MakeSharedFunction([&] { counts.push_back(theme->GetThemeChangeCount()); }));
    gone.Clear();
    // The three edits send no notice of their own, so the explicit call below gives the only
    // entry. That entry is 1, which shows that the count rises before the subscribers run.
    theme->SetColor(kHostColor, kRed);
    theme->SetFontSize(kFontUI, 13);
    theme->SetTinting(kRed);
    theme->NotifyThemeChanged();

    // The clone takes over colours, font sizes and tinting but starts with a count of 0 and no
    // subscribers. Its notice therefore adds nothing to the list.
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
    // The members below are initialised before this body runs, so the default theme is already
    // held when the registry lets go of it.
    ThemeRegistryTest() { Theme::Terminate(); }
    // The members are destroyed after this body, so the original is still alive when it becomes
    // the default again.
    ~ThemeRegistryTest() override { Theme::Initialize(mOriginal); }

    static std::vector<UTF16String> GetNames()
    {
        std::vector<UTF16String> names;
        for (auto entry = Theme::ThemeRegistryBegin(); entry != Theme::ThemeRegistryEnd(); ++entry)
            names.push_back(entry->first);
        return names;
    }

    // Holds a counted reference for the length of the test, which also stops a new theme from
    // getting the same address.
    const ThemePtr mOriginal = &Theme::Get();
    const ThemePtr mTheme = MakeRef<Theme>();
};

TEST_F(ThemeRegistryTest, ANameKeepsItsFirstTheme)
{
    EXPECT_EQ(Theme::GetThemeName(mTheme), L"");
    // Registering a null theme succeeds but does not take the name, so the next call can still
    // fill it.
    EXPECT_TRUE(Theme::RegisterTheme(L"Night", nullptr));
    EXPECT_TRUE(Theme::RegisterTheme(L"Night", mTheme));
    // The name now has a theme, so a different one is refused and the first stays.
    EXPECT_FALSE(Theme::RegisterTheme(L"Night", MakeRef<Theme>()));
    EXPECT_TRUE(Theme::RegisterTheme(L"Dusk", mTheme));
    EXPECT_EQ(Theme::GetTheme(L"Night"), mTheme);
    // One theme may have several names, and the one returned here is the later registered.
    EXPECT_EQ(Theme::GetThemeName(mTheme), L"Dusk");
}

TEST_F(ThemeRegistryTest, MakesTheDefaultThemeWheneverItIsMissing)
{
    Theme::RegisterTheme(L"Night", mTheme);
    // An unknown name gives null and not the default theme, although the default is in the
    // registry by the next check.
    EXPECT_EQ(Theme::GetTheme(L"Day"), nullptr);
    EXPECT_THAT(GetNames(), ElementsAre(L"DefaultMorvelTheme", L"Night"));
    // Terminate dropped the original, so this default must be a new object. The comparison is
    // sound because mOriginal still occupies its own address.
    EXPECT_NE(&Theme::Get(), mOriginal.get());

    mTheme->SetColor(kColorText, kRed);
    // Starts the registry afresh with this theme as the default, so the name Night is gone and the
    // free GetColor reads its red text colour.
    Theme::Initialize(mTheme);
    EXPECT_THAT(GetNames(), ElementsAre(L"DefaultMorvelTheme"));
    EXPECT_EQ(GetColor(kColorText), kRed);

    Theme::Initialize(nullptr);
    EXPECT_EQ(GetColor(kColorText), Theme().GetColor(kColorText));
    // Only the fixture's member still refers to the theme, so the registry has released it both as
    // Night and as the default.
    EXPECT_EQ(mTheme->GetRefCount(), 1);
}

} // namespace
} // namespace qelui::ui
