#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/controls/buttons/UI_ImageCheckbox.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/testing/ControlTest.h>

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
    std::string seen = ShownMark(*checkbox);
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
    EXPECT_EQ(seen, " empty");
}

TEST_F(WindowTest, RealClickOnACheckboxLabelTogglesItAndOneBesideItDoesNot)
{
    const auto checkbox = mWindow->Add<UI_Checkbox>({10, 10, 200, 16});
    checkbox->SetText(L"Preview");
    InputDriver input(*mWindow, InputRoute::System);
    input.Click(*checkbox, {190, 7});
    EXPECT_TRUE(checkbox->IsValueUnknown());
    input.Click(*checkbox, {25, 7});
    EXPECT_TRUE(checkbox->IsChecked());
}

TEST_F(CheckboxTest, HitsEndWithTheText)
{
    const auto lastHit = [](const UI_Node& node) {
        float x = 0;
        while (node.UI_HitTest({x + 1, 19}))
            ++x;
        return x;
    };
    const auto checkbox = Add();
    const auto radio = Add<UI_RadioButton>();
    EXPECT_EQ(lastHit(*checkbox), 36);
    EXPECT_EQ(lastHit(*radio), 36);
    EXPECT_EQ(lastHit(*Add<UI_ImageRadioButton>()), 119);
    checkbox->SetText(L"");
    radio->SetText(L"");
    EXPECT_EQ(lastHit(*checkbox), 119);
    EXPECT_EQ(lastHit(*radio), 16);
    mWindow->ChildRemove(radio);
    EXPECT_EQ(lastHit(*radio), 119);
}

TEST_F(CheckboxTest, Measures)
{
    const RectF rect(5, 6, 100, 20);
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(14, rect), std::pair(RectF(5, 6, 14, 14), RectF(22, 6, 83, 20)));
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(150, rect), std::pair(RectF(5, 6, 100, 150), RectF(108, 6, -3, 20)));
    EXPECT_EQ(UI_Checkbox::GetButtonTextRects(-2, rect).second, RectF(8, 6, 97, 20));

    const RectF low(0, 0, 100, 9);
    EXPECT_EQ(Add(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(37, 9));
    EXPECT_EQ(Add<UI_RadioButton>(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF(37, 14));
    EXPECT_EQ(mWindow->Add<UI_RadioButton>(low)->UI_GetRecommendedSize(mCanvas.GetLimner()), PointF());
    EXPECT_EQ(UI_RadioButton::UI_GetRecommendedSize(mCanvas.GetSupplier(), L"Wrap", 10), PointF(37, 14));
}

TEST_F(CheckboxTest, DisabledWinsOverDownAndKeepsTheFocusRing)
{
    const auto theme = MakeRef<Theme>();
    for (std::size_t id = 0; id < kThemeColorCount; ++id)
        theme->SetColor(id, {static_cast<float>(id), 0, 0});
    const auto colorIDs = [&](ControlState state) {
        DrawCheckBoxParams parameters(Add().get());
        parameters.SetTheme(theme);
        parameters.SetControlState(state);
        mCanvas.ClearCalls();
        UI_Checkbox::Draw(parameters, mCanvas.GetLimner());
        std::vector<float> ids;
        for (const ColorRGBA& color : mCanvas.GetColors())
            ids.push_back(color.red);
        return ids;
    };
    EXPECT_THAT(colorIDs({}), ElementsAre(83, 81, 79, 77, 117, 109, 49));
    EXPECT_THAT(colorIDs(kControlRollover), ElementsAre(91, 89, 87, 85, 118, 109, 51));
    EXPECT_THAT(colorIDs(kControlRollover | kControlDown), ElementsAre(99, 97, 95, 93, 119, 109, 52));
    EXPECT_THAT(colorIDs(kControlDisabled | kControlDown | kControlFocused),
                ElementsAre(161, 105, 103, 101, 120, 111, 53));
}

TEST_F(CheckboxTest, RadioCircleShrinksToTheHeightAndFadesWhenDisabled)
{
    const auto radio = Add<UI_RadioButton>({0, 0, 100, 7});
    EXPECT_TRUE(radio->IsValueUnknown());
    EXPECT_EQ(Paint(*radio).GetCalls(DrawKind::Fill).size(), 1u); // The shadow, and no dot.

    radio->SetValue(RadioValue::On);
    radio->SetDisabled(true);
    const DrawCall dot = Paint(*radio).GetCalls(DrawKind::Fill).back();
    EXPECT_EQ(dot.bounds, RectF(2.5f, 2.5f, 2, 2));
    EXPECT_FLOAT_EQ(dot.color.alpha, GetColor(kRadioDot).alpha * 0.55f);
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 10);
}

TEST_F(CheckboxTest, ImageMarksFitTheirPictureWhenAFrameIsSet)
{
    const RectF frame(5, 6, 100, 30);
    const auto checkbox = Add<UI_ImageCheckbox>(frame);
    const auto radio = Add<UI_ImageRadioButton>(frame);
    checkbox->SetImageSupplyFunction(SupplyImage(20, 16));
    radio->SetImageSupplyFunction(SupplyImage(20, 16));
    checkbox->UI_SetLocalRectF(frame);
    radio->UI_SetLocalRectF(frame);
    EXPECT_EQ(checkbox->UI_GetLocalRectF(/*inParent=*/true), RectF(5, 6, 20, 16));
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
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(well, mark));
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 19);
    checkbox->SetChecked(false);
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(well));

    mWindow->ChildRemove(checkbox);
    EXPECT_THAT(PaintImages(*checkbox), IsEmpty());
    EXPECT_EQ(mCanvas.GetTextCall(L"Wrap").anchor.x, 0);

    mCanvas.ClearCalls();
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
    EXPECT_THAT(PaintImages(*checkbox), ElementsAre(RectF(55, 5, 10, 10)));
    EXPECT_THAT(mCanvas.GetTexts(), IsEmpty());
    const std::vector<ColorRGBA> up = mCanvas.GetColors();
    checkbox->SetChecked(false);
    EXPECT_EQ(Paint(*checkbox).GetColors(), up);
    checkbox->SetChecked(true);
    EXPECT_NE(Paint(*checkbox).GetColors(), up);
}

} // namespace
} // namespace qelui::controls
