/*
 * Draws the faces of popup controls straight onto a recording canvas, without a window, and
 * compares geometry, colours and the order of calls. The faces are the text popup in its plain and
 * editable forms, the picture popup, and the bare arrow button. The fixture paints with a theme
 * whose colours can be turned back into ids, so a table row can name the theme colour it expects
 * for a state. In the text faces, the last 20 units of the width go to the arrow and the rest to
 * the text, and many expected numbers follow from that split.
 */
#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/controls/popups/PopupColors.h>
#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/popups/UI_PopupButton.h>
#include <qelui/controls/text/TextColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <optional>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

constexpr RectF kFace{0, 0, 100, 20};
constexpr ControlState kNormal{0};

// The defaults describe the plain face, and each case names only what differs. Designated
// initializers must follow the order of the fields, so moving a field here can break the cases
// below.
struct FaceOptions {
    bool valueUnknown = false;
    bool editable = false;
    bool drawContainer = true;
    const wchar_t* text = L"Apple";
    // A plain pointer that owns nothing: the test has to keep the image alive until the face has
    // been painted.
    const limner::ImageInterface* image = nullptr;
    long iconColumnWidth = 0;
    bool arrowRight = false;
    bool itemHasColor = false;
    bool tightMargins = false;
};

DrawPopup MakeFace(const FaceOptions& o)
{
    // The divider is always asked for here, and the item's colour is always passed, even when
    // itemHasColor is off. The swatch test expects this same colour back.
    return DrawPopup(o.valueUnknown, o.editable, o.drawContainer, /*drawDivider=*/true, o.text, o.image,
                     o.iconColumnWidth, 11, limner::TextAlignment::Left, limner::TextTruncation::EndEllipsis,
                     o.arrowRight, o.itemHasColor, limner::ColorRGBA(0.5f, 0.25f, 0.75f), PointF(12, 12),
                     o.tightMargins);
}

class DrawPopupTest : public UITest {
protected:
    // The calls of the previous painting are dropped first, so a test may paint several times and
    // use index 0 each time. The result is the fixture's own canvas, which the next Paint
    // overwrites.
    RecordingCanvas& Paint(const DrawButtonFace& face, ControlState state, const RectF& rect = kFace)
    {
        mCanvas.ClearCalls();
        face.DrawFace(state, rect, {}, mCanvas.GetLimner(), mTheme, nullptr);
        // A face has to restore every canvas state it saved; otherwise a clip or transform would
        // leak into what is drawn next.
        EXPECT_EQ(mCanvas.GetStateDepth(), 0);
        return mCanvas;
    }

    std::vector<std::size_t> StrokeIds() const
    {
        // The ids keep the order of drawing, so comparing the whole list also checks which line
        // lies on top.
        std::vector<std::size_t> ids;
        for (const DrawCall& call : mCanvas.GetCalls(DrawKind::Stroke))
            ids.push_back(GetColorId(call.color));
        return ids;
    }

    const ScColorIdDefaultTheme mDefaultTheme; // light marks: shadows lie above
    ThemePtr mTheme = MakeColorIdTheme();
    RecordingCanvas mCanvas{200, 60};
};

TEST_F(DrawPopupTest, PlainFaceTakesItsColoursFromTheState)
{
    struct Case {
        const char* name;
        ControlState state;
        std::size_t text, shadow, dividerMiddle, dividerOuter, arrowShadow, arrowStart, arrowEnd;
    };
    // Combined states settle the precedence: pressed wins over rollover, and disabled over
    // pressed. The label's shadow changes its colour only when disabled.
    const Case cases[] = {
        {"normal", kNormal, kColorLabel, kColorLabelShadow, kPopupDividerMiddle, kPopupDividerOuter,
         kStepperArrowShadow, kStepperArrowApex, kStepperArrowBase},
        {"rollover", kControlRollover, kColorLabelRollover, kColorLabelShadow, kPopupDividerMiddleRollover,
         kPopupDividerOuterRollover, kStepperArrowShadowRollover, kStepperArrowApexRollover, kStepperArrowBaseRollover},
        {"down", kControlDown | kControlRollover, kColorLabelRolloverPressed, kColorLabelShadow,
         kPopupDividerMiddlePressed, kPopupDividerOuterPressed, kStepperArrowShadowPressed, kStepperArrowApexPressed,
         kStepperArrowBasePressed},
        {"disabled", kControlDisabled | kControlDown, kColorLabelDisabled, kColorLabelShadowDisabled,
         kPopupDividerMiddleDisabled, kPopupDividerOuterDisabled, kStepperArrowShadowDisabled,
         kStepperArrowApexDisabled, kStepperArrowBaseDisabled},
    };
    const DrawPopup face = MakeFace({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(face, c.state);
        const std::vector<DrawCall> texts = mCanvas.GetCalls(DrawKind::Text);
        ASSERT_EQ(texts.size(), 2u);
        // The text is drawn twice, first as its shadow and then as itself, so that the shadow
        // stays underneath.
        EXPECT_EQ(GetColorId(texts[0].color), c.shadow);
        EXPECT_EQ(GetColorId(texts[1].color), c.text);
        // The clip ends where the arrow's 20 units begin: 100 - 20 = 80.
        EXPECT_EQ(texts[1].clip, RectF(0, 0, 80, 20));
        // The divider is three lines, the middle one between two outer ones of the same colour.
        EXPECT_EQ(StrokeIds(), (std::vector<std::size_t>{c.dividerOuter, c.dividerMiddle, c.dividerOuter}));

        const std::vector<DrawCall> fills = mCanvas.GetCalls(DrawKind::Fill);
        const std::vector<DrawCall> shades = mCanvas.GetCalls(DrawKind::Shade);
        // In a plain face the arrow's shadow is the only fill and the arrow itself the only
        // gradient.
        ASSERT_EQ(fills.size(), 1u);
        ASSERT_EQ(shades.size(), 1u);
        EXPECT_EQ(GetColorId(fills[0].color), c.arrowShadow);
        ASSERT_EQ(shades[0].gradient.colors.size(), 2u);
        EXPECT_EQ(GetColorId(shades[0].gradient.colors[0]), c.arrowStart);
        EXPECT_EQ(GetColorId(shades[0].gradient.colors[1]), c.arrowEnd);
    }
}

TEST_F(DrawPopupTest, FaceGeometry)
{
    // The down arrow is 7 by 5, centred in the last 20 units; under light marks its shadow lies a unit above.
    Paint(MakeFace({}), kNormal);
    // The column runs from 80 to 100, so an arrow 7 wide starts at 90 - 3.5 = 86.5. Centring its
    // height would give (20 - 5) / 2 = 7.5, and it sits at 8.
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).at(0).bounds, RectF(86.5f, 8, 7, 5));
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Fill).at(0).bounds, RectF(86.5f, 7, 7, 5));
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Stroke).at(0).bounds.x, 79.5f);
    EXPECT_EQ(mCanvas.GetTextCall(L"Apple").anchor.x, 8);

    struct Case {
        const char* name;
        FaceOptions options;
        float textX;
    };
    // The faces get a plain pointer to this image, and the local reference keeps it alive to the
    // end of the test.
    const auto image = MakeRef<RecordedImage>(12, 12);
    // The plain text starts at 8. An icon column moves it by the column's width and 3 more units,
    // here to 27.
    const Case cases[] = {
        {"tight margins", {.tightMargins = true}, 4},
        {"an icon column of 16 with an image", {.image = image.get(), .iconColumnWidth = 16}, 8 + 16 + 3},
        {"editable, without the plain face's extra room", {.editable = true}, 5},
    };
    for (const Case& c : cases) {
        Paint(MakeFace(c.options), kNormal);
        EXPECT_EQ(mCanvas.GetTextCall(L"Apple").anchor.x, c.textX) << c.name;
    }
    // The image sits at the start of its column, centred in the height.
    Paint(MakeFace(cases[1].options), kNormal);
    // The column is 16 wide and the image 12, but the image is not centred across it: x stays at
    // 8, while y is (20 - 12) / 2 = 4.
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Image).at(0).bounds, RectF(8, 4, 12, 12));

    // A right arrow in 20 by 20 at y 10: its point at y 20, its base from 17 to 24.
    Paint(MakeFace({.arrowRight = true}), kNormal, {0, 10, 100, 20});
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).at(0).bounds, RectF(88.5f, 17, 5, 7));
}

TEST_F(DrawPopupTest, EditableFaceDrawsAFieldInItsState)
{
    struct Case {
        ControlState state;
        std::size_t gradientStart, gradientEnd, fill, text, strokes;
    };
    // Pressing leaves the field's colours alone and takes away one stroke; disabling changes the
    // colours and keeps all three.
    const Case cases[] = {
        {kNormal, kTextEditInnerStart, kTextEditInnerEnd, kColorFieldBackground, kColorFieldText, 3},
        {kControlDown, kTextEditInnerStart, kTextEditInnerEnd, kColorFieldBackground, kColorFieldText, 2},
        {kControlDisabled, kTextEditInnerStartDisabled, kTextEditInnerEndDisabled, kColorFieldBackgroundDisabled,
         kColorFieldTextDisabled, 3},
    };
    for (const Case& c : cases) {
        Paint(MakeFace({.editable = true}), c.state);
        const std::vector<DrawCall> shades = mCanvas.GetCalls(DrawKind::Shade);
        // The arrow adds a gradient and a fill of its own after the field's, so these are lower
        // bounds and index 0 is the field.
        ASSERT_GE(shades.size(), 1u);
        ExpectShade(shades[0], {{2, 2, 78, 16}, c.gradientStart, c.gradientEnd, 0.39f, utils::kGradientTopToBottom});
        const std::vector<DrawCall> fills = mCanvas.GetCalls(DrawKind::Fill);
        ASSERT_GE(fills.size(), 1u);
        // The background lies one unit inside the gradient on each side: 78 by 16 becomes 76 by
        // 14.
        EXPECT_EQ(fills[0].bounds, RectF(3, 3, 76, 14));
        EXPECT_EQ(GetColorId(fills[0].color), c.fill);
        EXPECT_EQ(GetColorId(mCanvas.GetTextCall(L"Apple").color), c.text);
        EXPECT_EQ(mCanvas.GetCalls(DrawKind::Text).size(), 1u); // no shadow in a field
        EXPECT_EQ(mCanvas.GetCalls(DrawKind::Stroke).size(), c.strokes);
    }
}

TEST_F(DrawPopupTest, SwatchUnknownValueAndNarrowFace)
{
    Paint(MakeFace({.iconColumnWidth = 18, .itemHasColor = true}), kNormal);
    const std::vector<DrawCall> strokes = mCanvas.GetCalls(DrawKind::Stroke);
    // The swatch's outline comes first, followed by the three lines of the divider.
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(GetColorId(strokes[0].color), kPopupSwatchOutline);
    // The square of 10 by 10 is centred in the height, (20 - 10) / 2 = 5, and starts one unit into
    // its column.
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Fill).at(0).bounds, RectF(9, 5, 10, 10));
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Fill).at(0).color, limner::ColorRGBA(0.5f, 0.25f, 0.75f));
    EXPECT_EQ(mCanvas.GetTextCall(L"Apple").anchor.x, 8 + 18 + 3);

    for (const bool editable : {false, true}) {
        Paint(MakeFace({.valueUnknown = true, .editable = editable}), kNormal);
        // The label is passed to the face all the same; an unknown value hides it in the plain and
        // the editable form alike.
        EXPECT_TRUE(mCanvas.GetTexts().empty()) << editable;
    }

    // A face of 15 is narrower than the arrow's 20 units, so no room is left for text, but the
    // arrow is still drawn.
    Paint(MakeFace({}), kNormal, {0, 0, 15, 20});
    EXPECT_TRUE(mCanvas.GetTexts().empty());
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).size(), 1u);
}

TEST(PopupRectPairTest, SplitsOffTheArrowColumn)
{
    struct Case {
        RectF face, text, arrow;
    };
    // Text comes first in the pair and the arrow second. A face of 100 splits into 80 and 20. At
    // 20 or less the arrow takes the whole width, and the text's width stops at 0 instead of going
    // negative.
    const Case cases[] = {
        {{0, 0, 100, 20}, {0, 0, 80, 20}, {80, 0, 20, 20}},
        {{10, 5, 20, 20}, {10, 5, 0, 20}, {10, 5, 20, 20}},
        {{0, 0, 15, 20}, {0, 0, 0, 20}, {0, 0, 15, 20}},
    };
    for (const Case& c : cases) {
        const auto [text, arrow] = UI_Popup::GetPopupRectPair(c.face);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(arrow, c.arrow);
    }
}

TEST_F(DrawPopupTest, PopupButtonFaceIsTheArrowOverTheWholeFace)
{
    Paint(DrawButtonDownArrow(), kControlRollover, {0, 0, 20, 20});
    // This is the popup's own arrow without the text in front of it: 86.5 - 80 = 6.5, at the same
    // height.
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).at(0).bounds, RectF(6.5f, 8, 7, 5));
    EXPECT_EQ(GetColorId(mCanvas.GetCalls(DrawKind::Fill).at(0).color), kStepperArrowShadowRollover);
}

class PicturePopupFaceTest : public DrawPopupTest {
protected:
    DrawPicturePopup MakePictureFace(bool divider, bool arrow, PointF scale, bool light = false)
    {
        DrawPicturePoppupParameters parameters;
        // The parameters get a plain pointer; the picture itself is held by the fixture, so it
        // outlives every face made here.
        parameters.SetImage(mImage.get());
        parameters.SetDrawDivider(divider);
        parameters.SetDrawArrow(arrow);
        parameters.SetScale(scale);
        parameters.SetAlwaysLightTheme(light);
        return DrawPicturePopup(parameters);
    }

    boost::intrusive_ptr<RecordedImage> mImage = MakeRef<RecordedImage>(16, 16);
};

TEST_F(PicturePopupFaceTest, DividerAndArrowColoursFollowTheState)
{
    struct Case {
        ControlState state;
        std::size_t middle, outer, start, end, shadow;
    };
    // The theme's colour ids, as the face's table has them: divider middle and outer lines, the arrow's gradient from
    // its tip to its base, and its shadow.
    const Case cases[] = {
        {kNormal, 57, 61, 65, 69, 73},
        {kControlRollover, 58, 62, 66, 70, 74},
        {kControlDown, 59, 63, 67, 71, 75},
        {kControlDisabled, 60, 64, 76, 68, 72},
    };
    for (const Case& c : cases) {
        Paint(MakePictureFace(true, true, {1, 1}), c.state, {0, 0, 60, 20});
        // Lines are drawn outer, middle, outer, while the table lists the middle first.
        EXPECT_EQ(StrokeIds(), (std::vector<std::size_t>{c.outer, c.middle, c.outer}));
        const DrawCall shade = mCanvas.GetCalls(DrawKind::Shade).at(0);
        EXPECT_EQ(GetColorId(shade.gradient.colors.at(0)), c.start);
        EXPECT_EQ(GetColorId(shade.gradient.colors.at(1)), c.end);
        EXPECT_EQ(GetColorId(mCanvas.GetCalls(DrawKind::Fill).at(0).color), c.shadow);
        const DrawCall image = mCanvas.GetCalls(DrawKind::Image).at(0);
        if (c.state.Test(kControlDisabled))
            EXPECT_EQ(GetAlphaId(image.color), kColorDisabledOpacity);
        else
            EXPECT_EQ(image.color.alpha, 1.0f);
    }
}

TEST_F(PicturePopupFaceTest, PictureIsCentredAndScaled)
{
    struct Case {
        const char* name;
        bool divider, arrow;
        PointF scale;
        std::optional<RectF> bounds;
    };
    // The picture is centred in what the other parts leave of the width of 60. With a divider that
    // is 40, so x = 20 - 8 = 12. With the arrow alone it is 56, so x = 28 - 8 = 20. With neither
    // it is 60, so x = 30 - 8 = 22. Twice the size keeps the centre and may reach beyond the face,
    // to y = 10 - 16 = -6.
    const Case cases[] = {
        {"in the text area", true, true, {1, 1}, RectF(12, 2, 16, 16)},
        {"twice as large", true, true, {2, 2}, RectF(4, -6, 32, 32)},
        {"arrow without divider: the face less 4", false, true, {1, 1}, RectF(20, 2, 16, 16)},
        {"neither: the whole face", false, false, {1, 1}, RectF(22, 2, 16, 16)},
        {"no scale", true, true, {0, 0}, std::nullopt},
        {"too small a scale", true, true, {0.005f, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        Paint(MakePictureFace(c.divider, c.arrow, c.scale), kNormal, {0, 0, 60, 20});
        const std::vector<DrawCall> images = mCanvas.GetCalls(DrawKind::Image);
        if (!c.bounds) {
            EXPECT_TRUE(images.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_EQ(images[0].bounds, *c.bounds) << c.name;
        // The arrow is the only gradient of this face, so counting gradients tells whether it was
        // drawn.
        EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).size(), c.arrow ? 1u : 0u) << c.name;
    }
}

TEST_F(PicturePopupFaceTest, AlwaysLightThemeFixesTheArrowOnlyAtRest)
{
    Paint(MakePictureFace(false, true, {1, 1}, /*light=*/true), kNormal, {0, 0, 60, 20});
    // At rest the arrow has fixed colours, dark over a faint white shadow, so they are compared as
    // values and not by theme id. Under the pointer the theme's rollover colours return.
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Fill).at(0).color, limner::ColorRGBA(1, 1, 1, 0.2f));
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Shade).at(0).gradient.colors.at(0), limner::ColorRGBA(0, 0, 0, 0.9f));
    Paint(MakePictureFace(false, true, {1, 1}, /*light=*/true), kControlRollover, {0, 0, 60, 20});
    EXPECT_EQ(GetColorId(mCanvas.GetCalls(DrawKind::Fill).at(0).color), kStepperArrowShadowRollover);
}

} // namespace
} // namespace qelui::controls
