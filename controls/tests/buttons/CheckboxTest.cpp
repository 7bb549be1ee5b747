/*
 * Checks checkboxes, radio buttons and their image versions: how clicks change the value, where
 * hits end, how they measure and what they paint. Values are often judged by the painted mark, so
 * a listener's view of the control is tested together with its drawing. The sizes build on each
 * other: a mark of 14, a gap of 3 and a label that is 20 wide make 37. Tests that paint share
 * mCanvas, which has to be read before the next painting or cleared in between. The two tables of
 * looks call the static Draw with parameters alone, without any control.
 */
#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/controls/buttons/UI_ImageCheckbox.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CheckboxTest : public ControlTest {
protected:
    /// With a label that is 20 wide.
    template <class Mark = UI_Checkbox>
    boost::intrusive_ptr<Mark> Add(const RectF& frame = {10, 10, 120, 20})
    {
        const auto mark = mWindow->Add<Mark>(frame);
        mark->SetText(L"Wrap");
        mark->SetCustomFontSize(10);
        return mark;
    }

    // Reads the state from the painting. The box alone takes four shades and a mark adds a fifth,
    // which is the last one; a mark less than 3 high is the dash, a taller one the tick.
    std::string ShownMark(const UI_Checkbox& checkbox)
    {
        constexpr std::size_t kBoxLayers = 4;
        const std::vector<DrawCall> shades = Paint(checkbox).GetCalls(DrawKind::Shade);
        if (shades.size() == kBoxLayers)
            return "empty";
        return shades.back().bounds.height < 3 ? "dash" : "tick";
    }
};

TEST_F(CheckboxTest, ClicksGoRoundTheThreeStatesAndListenersSeeTheNewValue)
{
    const auto checkbox = Add();
    checkbox->SetTriState(true);
    // A new checkbox has an unknown value and shows the dash. The first click leads from there to
    // the tick, whereas the dash that follows a tick leads to the empty box.
    std::string seen = ShownMark(*checkbox);
    // The listener paints the checkbox at the moment it is called, so the new value must be in
    // place before the message goes out.
    checkbox->NotifyWhenChanged(MakeListener([&] { seen += " " + ShownMark(*checkbox); }));
    for (int click = 0; click < 4; ++click)
        mInput.Click(*checkbox, {7, 7});
    EXPECT_EQ(seen, "dash tick dash empty tick");

    seen.clear();
    checkbox->SetTriState(false);
    checkbox->ToggleState();
    EXPECT_EQ(checkbox->GetValue(), CheckboxValue::Unchecked);
    checkbox->SetValue(CheckboxValue::Mixed);
    mInput.Click(*checkbox, {7, 7});
    // ToggleState, SetValue and the click together may leave only one entry here.
    EXPECT_EQ(seen, " empty");
}

TEST_F(WindowTest, RealClickOnACheckboxLabelTogglesItAndOneBesideItDoesNot)
{
    const auto checkbox = mWindow->Add<UI_Checkbox>({10, 10, 200, 16});
    checkbox->SetText(L"Preview");
    InputDriver input(*mWindow, InputRoute::System);
    // The frame is 200 wide, so x = 190 is inside the control but far behind the end of the text.
    // The value is still unknown afterwards, which shows that the click did nothing.
    input.Click(*checkbox, {190, 7});
    EXPECT_TRUE(checkbox->IsValueUnknown());
    // The box and the gap end at 17, so x = 25 is on the label.
    input.Click(*checkbox, {25, 7});
    EXPECT_TRUE(checkbox->IsChecked());
}

TEST_F(CheckboxTest, HitsEndWithTheText)
{
    // Walks right along the lowest row of a control 20 high until the next point misses, and
    // returns the last x that hit. The point at 0 itself is never tested.
    const auto lastHit = [](const UI_Node& node) {
        float x = 0;
        while (node.UI_HitTest({x + 1, 19}))
            ++x;
        return x;
    };
    const auto checkbox = Add();
    const auto radio = Add<UI_RadioButton>();
    // Box, gap and label cover 37 units, 0 to 36. The image radio button does not stop at its text
    // and takes hits over its whole width of 120.
    EXPECT_EQ(lastHit(*checkbox), 36);
    EXPECT_EQ(lastHit(*radio), 36);
    EXPECT_EQ(lastHit(*Add<UI_ImageRadioButton>()), 119);
    checkbox->SetText(L"");
    radio->SetText(L"");
    // With no label the checkbox takes hits over its whole frame, but the radio button only over
    // circle and gap, 14 + 3, so 16 is the last.
    EXPECT_EQ(lastHit(*checkbox), 119);
    EXPECT_EQ(lastHit(*radio), 16);
    // The local reference keeps the radio button alive outside the window. Without a parent it
    // takes hits over its whole frame again.
    mWindow->ChildRemove(radio);
    EXPECT_EQ(lastHit(*radio), 119);
}

TEST_F(CheckboxTest, Measures)
{
    const RectF rect(5, 6, 100, 20);
    // The text starts at 5 + 14 + 3 = 22 and gets the remaining 100 - 17 = 83.
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(14, rect), std::pair(RectF(5, 6, 14, 14), RectF(22, 6, 83, 20)));
    // A box wider than the rectangle is cut to 100 in width but keeps its height of 150. The
    // text's width is not held at zero and comes out as -3.
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(150, rect), std::pair(RectF(5, 6, 100, 150), RectF(108, 6, -3, 20)));
    // A negative size counts as zero, which leaves only the gap: the text starts at 5 + 3 = 8 and
    // is 97 wide.
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(-2, rect).second, RectF(8, 6, 97, 20));

    const RectF low(0, 0, 100, 9);
    // In a frame only 9 high the checkbox recommends 9, while the radio button still asks for its
    // full 14. Without a label the radio button recommends nothing at all.
    EXPECT_EQ(Add(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(37, 9));
    EXPECT_EQ(Add<UI_RadioButton>(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(37, 14));
    EXPECT_EQ(mWindow->Add<UI_RadioButton>(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF());
    EXPECT_EQ(UI_RadioButton::UI_GetRecommendedSize(mCanvas.GetSupplier(), L"Wrap", 10), PointF(37, 14));
}

TEST_F(CheckboxTest, PaintsTheBoxMarkAndLabelOfEachState)
{
    constexpr int kDown = utils::kGradientTopToBottom, kUp = utils::kGradientBottomToTop;
    struct Look {
        ControlState state;
        CheckboxValue value;
        /// The four layers of the box, outside in; then the mark's backing, its gradient, and the label.
        std::size_t layers[4][2];
        int innerAngle;
        std::size_t backing, mark[2], label;
    };
    // Disabled wins over down: both disabled rows share their inner three layers. Focus changes
    // only the outermost layer, to 161, and does so for a disabled box too.
    const Look looks[] = {
        {{}, CheckboxValue::Checked, {{83, 84}, {81, 82}, {79, 80}, {77, 78}}, kDown, 121, {113, 114}, 49},
        {kControlRollover, CheckboxValue::Mixed, {{91, 92}, {89, 90}, {87, 88}, {85, 86}}, kUp, 118, {109, 110}, 51},
        {kControlRollover | kControlDown,
         CheckboxValue::Checked,
         {{99, 100}, {97, 98}, {95, 96}, {93, 94}},
         kUp,
         123,
         {113, 114},
         52},
        {kControlDown | kControlFocused,
         CheckboxValue::Mixed,
         {{161, 161}, {97, 98}, {95, 96}, {93, 94}},
         kUp,
         119,
         {109, 110},
         52},
        {kControlDisabled | kControlDown | kControlFocused,
         CheckboxValue::Checked,
         {{161, 161}, {105, 106}, {103, 104}, {101, 102}},
         kDown,
         124,
         {115, 116},
         53},
        {kControlDisabled,
         CheckboxValue::Mixed,
         {{107, 108}, {105, 106}, {103, 104}, {101, 102}},
         kDown,
         120,
         {111, 112},
         53},
    };
    constexpr RectF kFrame(5, 6, 100, 20);
    constexpr float kMarkMiddle = 0.5374f;
    // Each layer lies one unit inside the one before, except that the last is inset only at top
    // and bottom.
    const RectF layerBounds[] = {{5, 6, 14, 14}, {6, 7, 12, 12}, {7, 8, 10, 10}, {7, 9, 10, 8}};
    const float layerMiddles[] = {0.4121f, 0.5374f, 0.3901f, 0.4011f};
    // The label sits in a band as tall as the box, from the top.
    RecordingCanvas band;
    // Draws the label by itself to learn where its anchor belongs. The height is the box's 14 and
    // not the frame's 20, so a label centred in the whole frame would fail.
    utils::DrawString(band.GetLimner(), L"Tahoma", {}, L"Wrap", {22, 6, 83, 14}, 10, TextAlignment::Left,
                      TextTruncation::EndEllipsis);

    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << look.state.GetWord());
        DrawCheckBoxParams parameters;
        parameters.SetTheme(MakeColorIdTheme());
        parameters.SetRectF(kFrame);
        parameters.SetCheckSize(14);
        parameters.SetString(L"Wrap");
        parameters.SetFontSize(10);
        parameters.SetCheckboxValue(look.value);
        parameters.SetControlState(look.state);
        // The canvas is shared by all the looks, and the indices below count from the first call
        // of this one.
        mCanvas.ClearCalls();
        UI_Checkbox::Draw(parameters, mCanvas.GetLimner());

        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        ASSERT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Shade, DrawKind::Shade, DrawKind::Shade, DrawKind::Shade,
                                                    DrawKind::Fill, DrawKind::Shade, DrawKind::Text));
        for (std::size_t layer = 0; layer < std::size(look.layers); ++layer) {
            // The two outer layers always run downwards; only the inner two turn round when the
            // box is hovered or pressed.
            ExpectShade(calls[layer], {layerBounds[layer], look.layers[layer][0], look.layers[layer][1],
                                       layerMiddles[layer], layer < 2 ? kDown : look.innerAngle});
        }
        EXPECT_EQ(GetColorId(calls[4].color), look.backing);
        const DrawCall& mark = calls[5];
        // The mark is drawn in a unit square, which the transform enlarges to the box's 14 and
        // moves to the frame's corner at (5, 6).
        EXPECT_EQ(mark.transform, MatrixF::Scaling(14, 14) * MatrixF::Translation({5, 6}));
        EXPECT_EQ(GetColorId(mark.gradient.colors.front()), look.mark[0]);
        EXPECT_EQ(GetColorId(mark.gradient.colors.back()), look.mark[1]);
        EXPECT_THAT(mark.gradient.positions, ElementsAre(0, kMarkMiddle, 1));
        EXPECT_EQ(GetGradientAngle(mark), kDown);
        EXPECT_EQ(GetColorId(calls[6].color), look.label);
        EXPECT_EQ(calls[6].anchor, band.GetTextCall(L"Wrap").anchor);
    }
}

TEST_F(CheckboxTest, RadioCircleShrinksToTheHeightAndFadesWhenDisabled)
{
    const auto radio = Add<UI_RadioButton>({0, 0, 100, 7});
    EXPECT_TRUE(radio->IsValueUnknown());
    EXPECT_EQ(Paint(*radio).GetCalls(DrawKind::Fill).size(), 1u); // The shadow, and no dot.

    radio->SetValue(RadioValue::On);
    radio->SetDisabled(true);
    // The dot is the last fill, after the two shadows. A height of 7 halves the 14-unit design, so
    // the dot of 4 at (5, 5) becomes one of 2 at (2.5, 2.5).
    const DrawCall dot = Paint(*radio).GetCalls(DrawKind::Fill).back();
    EXPECT_EQ(dot.bounds, RectF(2.5f, 2.5f, 2, 2));
    EXPECT_FLOAT_EQ(dot.color.alpha, GetColor(kRadioDot).alpha * 0.55f);
    // The label follows the shrunken circle: 7 + 3 = 10.
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 10);
}

TEST_F(CheckboxTest, PaintsTheRadioCircleDotAndLabelOfEachState)
{
    // In the 14-unit design square: the centre C = (7, 7) and C' = (7, 8) below it.
    struct Disc {
        DrawKind kind;
        std::size_t color;
        RectF bounds;
    };
    // Each of these is one possible call. Focus takes the place of the shadow, and a pressed
    // button adds a disc between the shadow and the face.
    const Disc shadow{DrawKind::Fill, 0, {1, 2, 12, 12}}, focus{DrawKind::Fill, 8, {0, 0, 14, 14}},
        pressed{DrawKind::Fill, 11, {2, 2, 10, 10}}, ring{DrawKind::Stroke, 1, {1.5f, 1.5f, 11, 11}},
        dotShadow{DrawKind::Fill, 10, {5, 6, 4, 4}}, dot{DrawKind::Fill, 9, {5, 5, 4, 4}};
    // The pressed face sits one unit lower; the ring does not move with it.
    constexpr RectF kFace(2, 2, 10, 10), kLoweredFace(2, 3, 10, 10);
    // One state with its calls in drawing order: what lies under the face, the face, what lies
    // over it, and the label's colour.
    struct Look {
        ControlState state;
        RadioValue value;
        std::vector<Disc> under;
        ShadeLayer face;
        std::vector<Disc> over;
        std::size_t label;
    };
    constexpr int kDown = utils::kGradientTopToBottom;
    constexpr float kMiddle = 0.2967f;
    const Look looks[] = {
        {{}, RadioValue::Off, {shadow}, {kFace, 2, 3, kMiddle, kDown}, {ring}, 12},
        {kControlRollover, RadioValue::On, {shadow}, {kFace, 4, 5, kMiddle, kDown}, {ring, dotShadow, dot}, 12},
        {kControlRollover | kControlDown,
         RadioValue::Off,
         {shadow, pressed},
         {kLoweredFace, 6, 7, kMiddle, kDown},
         {ring},
         12},
        {kControlFocused, RadioValue::On, {focus}, {kFace, 2, 3, kMiddle, kDown}, {ring, dotShadow, dot}, 12},
        {kControlDisabled | kControlFocused,
         RadioValue::On,
         {focus},
         {kFace, 2, 3, kMiddle, kDown},
         {ring, dotShadow, dot},
         13},
    };
    constexpr float kDisabledOpacity = 0.55f;
    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << look.state.GetWord());
        DrawRadioButtonParams parameters;
        parameters.SetTheme(MakeColorIdTheme());
        parameters.SetRectF({0, 0, 100, 20});
        parameters.SetButtonSize(14);
        parameters.SetString(L"Wrap");
        parameters.SetFontSize(10);
        parameters.SetRadioValue(look.value);
        parameters.SetControlState(look.state);
        mCanvas.ClearCalls();
        UI_RadioButton::Draw(parameters, mCanvas.GetLimner());

        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        // The 1 stands for the face, and the label adds another call. A hovered button that is on
        // has 1 + 1 + 3 discs, so 6 calls.
        const std::size_t discs = look.under.size() + 1 + look.over.size();
        ASSERT_EQ(calls.size(), discs + 1);
        const float opacity = look.state.Test(kControlDisabled) ? kDisabledOpacity : 1;
        const auto expectDisc = [&](const DrawCall& call, const Disc& disc) {
            EXPECT_EQ(call.kind, disc.kind);
            EXPECT_EQ(GetColorId(call.color), disc.color);
            // The theme gives each colour an alpha of its own, 1 less a thousandth of its index.
            // That proves the opacity is multiplied in and does not replace it: colour 8 has
            // 0.992, and 0.5456 when disabled.
            EXPECT_FLOAT_EQ(call.color.alpha, (1 - disc.color / 1000.0f) * opacity);
            EXPECT_EQ(call.bounds, disc.bounds);
        };
        for (std::size_t i = 0; i < look.under.size(); ++i)
            expectDisc(calls[i], look.under[i]);
        const DrawCall& face = calls[look.under.size()];
        ExpectShade(face, look.face);
        EXPECT_FLOAT_EQ(face.gradient.colors.back().alpha, (1 - look.face.second / 1000.0f) * opacity);
        for (std::size_t i = 0; i < look.over.size(); ++i)
            expectDisc(calls[look.under.size() + 1 + i], look.over[i]);
        EXPECT_EQ(calls.back().kind, DrawKind::Text);
        EXPECT_EQ(GetColorId(calls.back().color), look.label);
    }
}

TEST_F(CheckboxTest, ImageMarksFitTheirPictureWhenAFrameIsSet)
{
    const RectF frame(5, 6, 100, 30);
    const auto checkbox = Add<UI_ImageCheckbox>(frame);
    const auto radio = Add<UI_ImageRadioButton>(frame);
    checkbox->SetImageSupplyFunction(SupplyImage(20, 16));
    radio->SetImageSupplyFunction(SupplyImage(20, 16));
    // The frame is set once more because the fitting happens when a frame is set, and Add had set
    // it before there was a picture.
    checkbox->UI_SetLocalRectF(frame);
    radio->UI_SetLocalRectF(frame);
    EXPECT_EQ(checkbox->UI_GetLocalRectF(/*inParent=*/true), RectF(5, 6, 20, 16));
    // The radio button adds 4 to the picture's 20 by 16 in each direction, while the checkbox
    // takes the picture's size as it is.
    EXPECT_EQ(radio->UI_GetLocalRectF(/*inParent=*/true), RectF(5, 6, 24, 20));

    radio->SetFitImageSize(false);
    radio->UI_SetLocalRectF(frame);
    EXPECT_EQ(radio->UI_GetLocalRectF(/*inParent=*/true), frame);
}

TEST_F(CheckboxTest, ImageMarkShowsInItsWellUnlessKnownToBeOff)
{
    const RectF well(0, 0, 16, 16), mark(3, 3, 10, 10);
    const auto checkbox = Add<UI_ImageCheckbox>();
    checkbox->SetImageSupplyFunction(SupplyImage(10, 10));
    // A new checkbox's value is unknown, and the mark shows. It is centred in the well, (16 - 10)
    // / 2 = 3 from the edge, and the label starts at 16 + 3 = 19.
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(well, mark));
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 19);
    checkbox->SetChecked(false);
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(well));

    mWindow->ChildRemove(checkbox);
    // Outside a window neither well nor mark is painted, and the label moves to the left edge.
    EXPECT_THAT(PaintImages(*checkbox), IsEmpty());
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 0);

    mCanvas.ClearCalls();
    // With no supplier even the label is left out, so the canvas must stay empty.
    Limner withoutSupplier(nullptr, &mCanvas);
    checkbox->UI_Draw(&withoutSupplier);
    EXPECT_THAT(mCanvas.GetCalls(), IsEmpty());
}

TEST_F(CheckboxTest, ImageCheckboxLikeAButtonIsPressedOnlyWhenChecked)
{
    const auto checkbox = Add<UI_ImageCheckbox>();
    checkbox->SetImageSupplyFunction(SupplyImage(10, 10));
    checkbox->SetDrawsLikeAButton(true);
    checkbox->SetValue(CheckboxValue::Mixed);
    // The picture is centred in the whole frame of 120 by 20, which gives (55, 5), and there is no
    // label.
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(RectF(55, 5, 10, 10)));
    EXPECT_THAT(mCanvas.GetTexts(), IsEmpty());
    // A copy, because the next Paint records over the same canvas. Mixed and unchecked must give
    // equal colours, and checked must differ from both.
    const std::vector<ColorRGBA> up = mCanvas.GetColors();
    checkbox->SetChecked(false);
    EXPECT_EQ(Paint(*checkbox).GetColors(), up);
    checkbox->SetChecked(true);
    EXPECT_NE(Paint(*checkbox).GetColors(), up);
}

} // namespace
} // namespace qelui::controls
