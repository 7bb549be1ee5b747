#include <qelui/controls/layouts/UI_ControlLayouts.h>
#include <qelui/testing/RecordingSupplier.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::layout {
namespace {

/// A text whose sizes the test chooses: one line, or wrapped.
struct SizedText : controls::UI_StaticText {
    // The answer follows the control's multiline flag, so the leaf must set that flag to see the
    // other size.
    PointF UI_GetMinimumRecommendedSize(limner::Limner*) const override { return GetIsMultiline() ? wrapped : line; }
    PointF line;
    PointF wrapped;
};

struct SizedButton : controls::UI_TextButton {
    PointF UI_GetRecommendedSize(limner::Limner*) const override
    {
        ++measured;
        return recommended;
    }
    PointF recommended;
    // Mutable because measuring is a const call.
    mutable int measured = 0;
};

class ControlLayouts : public testing::UITest {
protected:
    testing::RecordingSupplier mSupplier;
};

TEST_F(ControlLayouts, ATextWrapsOnlyWhenThatTakesMoreThanALineAndAHalf)
{
    const struct {
        PointF line, wrapped;
        bool multiline;
        PointF size;
    } cases[] = {
        {{57.3f, 14}, {30, 21}, false, {60, 15}},
        {{57.3f, 14}, {30, 21.5f}, true, {32, 23}},
    };
    for (const auto& [line, wrapped, multiline, size] : cases) {
        const auto text = MakeRef<SizedText>();
        text->line = line;
        text->wrapped = wrapped;
        UI_TextLayout leaf(text, {30, 99}, &mSupplier);
        EXPECT_EQ(leaf.GetInitialSize(), size) << wrapped;
        EXPECT_EQ(text->GetIsMultiline(), multiline);
        // The text keeps the width it was given and a height of 0, not the 99.
        EXPECT_EQ(text->UI_GetLocalRectF(), RectF(0, 0, 30, 0));
    }
}

TEST_F(ControlLayouts, AButtonTakesItsLabelsSizeButNoLessThanTheMinimum)
{
    // The leaf adds 5 to the label's width: 40 gives 45, raised to the minimum of 50, while 46
    // gives 51.
    for (const auto& [recommended, width] : {std::pair{40.0f, 50.0f}, std::pair{46.0f, 51.0f}}) {
        const auto button = MakeRef<SizedButton>();
        button->recommended = {recommended, 10};
        UI_TextButtonLayout leaf(button, {50, 22}, &mSupplier);
        EXPECT_EQ(leaf.GetInitialSize(), PointF(width, 22)) << recommended;
    }

    const auto button = MakeRef<SizedButton>();
    button->recommended = {80.2f, 30};
    UI_TextButtonLayout leaf(button, {50, 22}, &mSupplier);
    EXPECT_EQ(leaf.GetInitialSize(), PointF(86, 30));
    // Compared with the earlier count, so a repeated call must not measure again, however often
    // the first one did.
    const int measured = button->measured;
    leaf.GetInitialSize();
    EXPECT_EQ(button->measured, measured);
    // A new text makes the leaf measure again at the next call, which then finds 120 + 5.
    button->SetText(L"Longer");
    button->recommended = {120, 30};
    EXPECT_EQ(leaf.GetInitialSize(), PointF(125, 30));

    // A node that is no button leaves the last size standing.
    leaf.SetNode(MakeRef<ui::UI_SubView>());
    EXPECT_EQ(leaf.GetInitialSize(), PointF(125, 30));
}

TEST_F(ControlLayouts, MarkButtonsMeasureAtTheirProvisionalSize)
{
    const auto checkbox = MakeRef<controls::UI_Checkbox>();
    checkbox->SetText(L"Remember me");
    UI_CheckboxLayout leaf(checkbox, {200, 20}, &mSupplier);
    EXPECT_EQ(checkbox->UI_GetLocalRectF(), RectF(0, 0, 200, 20));
    const PointF size = leaf.GetInitialSize();
    EXPECT_EQ(size.x, std::ceil(size.x));
    EXPECT_GT(size.x, 0);
}

} // namespace
} // namespace qelui::layout
