/*
 * Fills the table of default colours, which the Theme constructor and Theme::DoSetBrightness copy
 * whole. A colour's id is its position, and the number before a group of entries is the id of its
 * first one, so inserting or removing an entry shifts all the ids after it. The length of the list
 * is deduced and must equal kThemeColorCount, or the assignment does not compile; the last row
 * starts at 380 and holds four, so the ids run from 0 to 383. The header is needed for linking
 * too: its extern declaration keeps the const table from being local to this source.
 */
#include "theme/Palette.h"

namespace qelui::ui {

namespace {

using limner::ColorRGBA;

// Maps a level of 0 to 255 onto 0 to 1: 0 gives 0, 51 gives 0.2, 204 gives 0.8 and 255 gives 1.
// Nothing clamps the result, so a level of 510 would give 2. Like the three helpers below, it must
// stay constexpr: the table is constinit, which requires its value at compile time. In return the
// table is ready before any dynamic initialisation runs, and a Theme built by another global
// object finds it filled.
constexpr float Level8(int level)
{
    // The cast has to come before the division. In whole numbers 128 / 255 is 0, and each level
    // below 255 would turn black; as floats it is about 0.502.
    return static_cast<float>(level) / 255.0f;
}

// Takes the level as a fraction, not as 0 to 255: Grey(0.3f) is a dark grey, whereas Grey(77)
// would compile and yield channels of 77. The table uses this form for levels that need not fall
// on an 8-bit step. 0.3 times 255 is 76.5, so Grey(0.3f) lies between Grey8(76) and Grey8(77), and
// swapping one form for the other slightly changes the colour.
constexpr ColorRGBA Grey(float level, float alpha = 1.0f)
{
    // The channels are passed on without being multiplied by alpha, so white at 0.75 is {1, 1, 1,
    // 0.75}. With three equal channels, the mean that Theme::GetIconType compares with 0.5 is the
    // level itself, apart from rounding.
    return {level, level, level, alpha};
}

// Takes the level as 0 to 255 but alpha as a fraction, as in Grey8(64, 0.4f), which gives channels
// of about 0.251 and an alpha of 0.4. A fraction passed as the level would be cut to a whole
// number: 0.3f becomes 0, which is black. Leaving alpha out makes the colour opaque.
constexpr ColorRGBA Grey8(int level, float alpha = 1.0f)
{
    // Around the middle, one step decides on which side of 0.5 a grey falls: 127 gives about 0.498
    // and 128 about 0.502. For the text colour, that step switches the icon type a theme reports.
    return Grey(Level8(level), alpha);
}

// Serves the entries whose channels differ, again with alpha as a fraction: Rgb8(0, 113, 188,
// 0.9f) gives about {0, 0.443, 0.737, 0.9}. Three entries, 238, 244 and 245, call ColorRGBA
// directly because their channels are written as fractions; passing those through here would cut
// them to 0.
constexpr ColorRGBA Rgb8(int red, int green, int blue, float alpha = 1.0f)
{
    // Each channel is scaled on its own and in the order red, green, blue. Rgb8(83, 182, 249)
    // becomes about {0.325, 0.714, 0.976}, with alpha left as given.
    return {Level8(red), Level8(green), Level8(blue), alpha};
}

} // namespace

// clang-format off
constinit const std::array<ColorRGBA, kThemeColorCount> kBasePalette = std::to_array({
    /*   0 */ Grey8(255, 0.75f),       Grey8(38),               Grey8(255),              Grey8(199),
    /*   4 */ Grey8(247),              Grey8(199),              Grey8(224),              Grey8(158),
    /*   8 */ Rgb8(0, 152, 255, 0.74f), Grey8(61),               Grey8(227),              Rgb8(133, 134, 133),
    /*  12 */ Grey8(0, 0.9f),          Grey8(0, 0.55f),         Grey8(244, 0.5f),        Grey8(223, 0.5f),
    /*  16 */ Grey8(244, 0.5f),        Grey8(223, 0.5f),        Rgb8(83, 182, 249),      Grey8(77),
    /*  20 */ Grey8(115),              Grey8(115),              Grey8(115),              Grey8(102),
    /*  24 */ Grey8(161),              Grey8(212),              Grey8(242),              Grey8(201),
    /*  28 */ Grey8(240),              Grey8(196),              Grey8(232),              Grey8(184),
    /*  32 */ Grey8(140),              Grey8(189),              Grey8(222),              Grey8(184),
    /*  36 */ Grey8(143),              Grey8(235, 0.4f),        Grey8(128, 0.4f),        Grey8(209),
    /*  40 */ Grey8(191),              Grey8(173),              Grey8(184),              Grey8(166),
    /*  44 */ Grey8(178),              Grey8(199),              Grey8(212),              Grey8(64, 0.4f),
    /*  48 */ Grey8(255, 0.15f),       Grey8(77),               Grey8(51),               Grey8(64),
    /*  52 */ Grey8(77),               Grey8(128),              Grey8(51, 0.4f),         Grey8(255, 0.5f),
    /*  56 */ Grey8(255, 0.4f),        Grey8(0, 0.5f),          Grey8(0, 0.55f),         Grey8(0, 0.5f),
    /*  60 */ Grey8(0, 0.3f),          Grey8(255, 0.3f),        Grey8(255, 0.3f),        Grey8(255, 0.2f),
    /*  64 */ Grey8(255, 0.2f),        Grey(0.3f),              Grey(0.25f),             Grey(0.3f),
    /*  68 */ Grey8(153),              Grey(0.1f),              Grey(0.05f),             Grey(0.1f),
    /*  72 */ Grey8(102),              Grey8(255, 0.5f),        Grey8(255, 0.5f),        Grey8(255, 0.4f),
    /*  76 */ Grey8(255, 0.3f),        Grey(0.87f),             Grey(0.82f),             Grey(0.97f),
    /*  80 */ Grey(0.9f),              Grey(0.38f),             Grey(0.15f),             Grey(0.82f),
    /*  84 */ Grey(0.95f),             Grey(0.77f),             Grey(0.83f),             Grey8(204),
    /*  88 */ Grey(0.9f),              Grey(0.38f),             Grey(0.15f),             Grey(0.82f),
    /*  92 */ Grey(0.95f),             Grey(0.62f),             Grey(0.72f),             Grey(0.7f),
    /*  96 */ Grey(0.62f),             Grey(0.38f),             Grey(0.15f),             Grey(0.82f),
    /* 100 */ Grey(0.95f),             Grey(0.87f, 0.4f),       Grey(0.82f, 0.4f),       Grey(0.97f, 0.4f),
    /* 104 */ Grey(0.9f, 0.4f),        Grey(0.38f, 0.5f),       Grey(0.15f, 0.5f),       Grey(0.82f, 0.5f),
    /* 108 */ Grey(0.95f, 0.5f),       Grey8(51),               Grey(0.1f),              Grey8(51, 0.5f),
    /* 112 */ Grey(0.1f, 0.5f),        Grey8(51),               Grey8(0),                Grey8(51, 0.5f),
    /* 116 */ Grey8(0, 0.5f),          Grey8(255, 0.5f),        Grey8(255, 0.5f),        Grey8(255, 0.3f),
    /* 120 */ Grey8(255, 0.25f),       Grey8(255, 0.9f),        Grey8(255, 0.8f),        Grey8(255, 0.6f),
    /* 124 */ Grey8(255, 0.45f),       Grey(0.77f),             Grey(0.82f),             Grey8(0, 0.1f),
    /* 128 */ Grey8(255, 0.1f),        Grey8(0, 0.1f),          Grey8(255, 0.05f),       Grey8(0, 0.5f),
    /* 132 */ Grey8(0, 0.25f),         Grey(0.77f),             Grey(0.91f),             Grey(0.56f),
    /* 136 */ Grey(0.72f),             Grey(0.83f),             Grey(0.95f),             Grey(0.65f),
    /* 140 */ Grey(0.5f),              Grey8(0, 0.45f),         Grey8(0, 0.45f),         Grey(0.85f),
    /* 144 */ Grey(0.88f),             Grey(0.65f),             Grey(0.83f),             Grey(0.95f),
    /* 148 */ Grey(0.9f),              Grey(0.95f),             Grey(0.7f),              Grey(0.7f),
    /* 152 */ Grey(0.42f),             Grey(0.42f),             Grey(0.42f),             Grey(0.3f),
    /* 156 */ Grey(0.1f),              Grey(0.3f, 0.3f),        Grey(0.1f, 0.3f),        Grey8(255, 0.2f),
    /* 160 */ Grey8(255, 0.1f),        Rgb8(83, 182, 249),      Grey8(128),              Grey8(51),
    /* 164 */ Grey8(64, 0.4f),         Grey8(244),              Grey8(223),              Grey8(244, 0.5f),
    /* 168 */ Grey8(223, 0.5f),        Grey8(217),              Grey8(217, 0.4f),        Grey8(102, 0.15f),
    /* 172 */ Grey8(102, 0.35f),       Grey8(250),              Grey8(230),              Grey8(250, 0.4f),
    /* 176 */ Grey8(230, 0.4f),        Grey8(115),              Grey8(115, 0.4f),        Grey8(209),
    /* 180 */ Grey8(209, 0.4f),        Grey8(0, 0.1f),          Grey8(0, 0.04f),         Grey8(0, 0.2f),
    /* 184 */ Grey8(255, 0.2f),        Grey8(128),              Grey8(51),               Grey8(128, 0.5f),
    /* 188 */ Grey8(51, 0.5f),         Grey8(196),              Grey8(232),              Grey8(196, 0.8f),
    /* 192 */ Grey8(232, 0.8f),        Grey8(184),              Grey8(143),              Grey8(189),
    /* 196 */ Grey8(222),              Grey8(255, 0.2f),        Grey8(255, 0.2f),        Grey8(255, 0.2f),
    /* 200 */ Grey8(255, 0.2f),        Grey8(0, 0.05f),         Grey8(0, 0.02f),         Grey8(0, 0.05f),
    /* 204 */ Grey8(0, 0.02f),         Grey8(0, 0.1f),          Grey8(0, 0.05f),         Rgb8(83, 182, 249),
    /* 208 */ Grey8(186),              Grey8(230),              Grey(0.96f),             Grey(0.88f),
    /* 212 */ Grey(0.45f),             Grey(0.83f),             Grey(0.95f),             Grey(0.96f, 0.5f),
    /* 216 */ Grey(0.88f, 0.5f),       Grey(0.25f, 0.4f),       Grey(0.96f, 0.5f),       Grey(0.88f, 0.5f),
    /* 220 */ Rgb8(0, 113, 188, 0.9f), Rgb8(0, 153, 204, 0.9f), Grey8(0, 0.55f),         Grey8(255, 0.9f),
    /* 224 */ Rgb8(0, 113, 188),       Rgb8(0, 153, 204),       Grey8(0, 0.55f),         Grey8(255),
    /* 228 */ Rgb8(0, 113, 188),       Grey(0.3f),              Grey8(0),                Grey8(0),
    /* 232 */ Grey8(0, 0.5f),          Grey8(221),              Grey8(204),              Rgb8(0, 0, 204),
    /* 236 */ Grey(0.7f),              Grey8(0),                ColorRGBA(0.412f, 0.612f, 0.611f, 0.5f),
    /* 239 */ Grey(0.84f, 0.5f),
    /* 240 */ Grey8(255, 0.5f),        Grey8(0, 0.7f),          Grey8(0, 0.7f),          Grey8(0, 0.7f),
    /* 244 */ ColorRGBA(0.0f, 0.8f, 0.1f),                      ColorRGBA(0.0f, 0.8f, 0.1f, 0.5f),
    /* 246 */ Grey8(230),              Grey(0.83f),
    /* 248 */ Grey(0.95f),             Grey(0.77f),             Grey(0.91f),             Grey8(0, 0.5f),
    /* 252 */ Grey8(255, 0.3f),        Grey(0.3f),              Grey8(255, 0.5f),        Grey(0.91f, 0.5f),
    /* 256 */ Grey(0.77f, 0.7f),       Grey(0.45f),             Grey(0.45f),             Grey(0.65f),
    /* 260 */ Grey8(0, 0.1f),          Grey8(255, 0.08f),       Rgb8(2, 116, 1),         Rgb8(2, 164, 1),
    /* 264 */ Rgb8(255, 46, 28),       Rgb8(255, 86, 55),       Rgb8(176, 210, 2),       Rgb8(83, 182, 249),
    /* 268 */ Grey(0.96f),             Grey(0.87f),             Grey(0.45f),             Grey(0.9f),
    /* 272 */ Grey(0.78f),             Grey(0.71f),             Grey(0.82f),             Rgb8(83, 182, 249),
    /* 276 */ Rgb8(0, 147, 230),       Grey(0.84f),             Grey8(255),              Grey8(255, 0.3f),
    /* 280 */ Grey(0.3f, 0.9f),        Grey(0.3f, 0.4f),        Grey(0.15f),             Grey(0.45f),
    /* 284 */ Grey(0.85f),             Grey8(204),              Grey(0.84f),             Grey(0.65f),
    /* 288 */ Grey(0.58f),             Grey(0.48f),             Rgb8(255, 187, 0),       Grey(0.55f),
    /* 292 */ Grey(0.38f),             Grey(0.38f),             Grey8(0, 0.5f),          Grey(0.75f),
    /* 296 */ Grey(0.498f),            Grey(0.996f),            Grey(0.86f),             Grey(0.573f),
    /* 300 */ Grey(0.757f),            Grey(0.482f),            Grey(0.757f),            Grey8(255),
    /* 304 */ Grey(0.85f),             Grey(0.12f),             Grey8(0, 0.5f),          Grey8(255, 0.3f),
    /* 308 */ Grey8(255, 0.15f),       Grey8(77, 0.5f),         Grey8(232),              Grey8(196),
    /* 312 */ Grey8(196),              Grey8(232),              Grey8(196),              Grey8(246),
    /* 316 */ Grey8(223, 0.5f),        Grey8(244, 0.5f),        Grey8(115),              Grey8(51),
    /* 320 */ Grey(0.15f),             Grey(0.15f),             Grey8(221),              Rgb8(83, 182, 249),
    /* 324 */ Grey8(0, 0.5f),          Grey8(0, 0.7f),          Grey(0.52f, 0.5f),       Grey(0.52f, 0.5f),
    /* 328 */ Grey(0.7f),              Grey(0.7f),              Grey8(255, 0.5f),        Grey8(204),
    /* 332 */ Grey8(255),              Grey8(0, 0.5f),          Grey8(0),                Grey8(204),
    /* 336 */ Grey8(0),                Rgb8(255, 0, 0),         Grey8(0, 0.8f),          Grey8(255),
    /* 340 */ Grey8(0),                Grey8(196),              Grey8(232),              Grey8(189),
    /* 344 */ Grey8(222),              Grey8(235),              Grey8(128),              Grey8(209, 0.4f),
    /* 348 */ Grey8(191, 0.4f),        Grey8(212),              Grey8(242),              Grey8(201),
    /* 352 */ Grey8(240),              Grey8(166),              Grey8(178),              Grey8(255, 0.15f),
    /* 356 */ Grey8(77),               Grey8(77, 0.5f),         Grey8(77),               Grey8(77, 0.5f),
    /* 360 */ Grey8(77, 0.5f),         Grey8(77),               Grey8(77, 0.5f),         Grey8(77),
    /* 364 */ Grey8(77),               Rgb8(0, 153, 204),       Grey(0.86f),             Grey(0.996f),
    /* 368 */ Grey8(115),              Grey8(77),               Grey8(221),              Grey8(77),
    /* 372 */ Grey8(77),               Grey8(221),              Grey8(77),               Grey8(0),
    /* 376 */ Grey8(255),              Grey8(0),                Grey8(180),              Grey(0.45f),
    /* 380 */ Rgb8(83, 182, 249),      Rgb8(0, 147, 230),       Grey(0.96f),             Grey(0.87f),
});
// clang-format on

} // namespace qelui::ui
