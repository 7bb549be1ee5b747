/*
 * Checks single rows of a flyout menu and the models behind them: which picture name a state and
 * theme give, how a picture is aligned in its column, and what a row measures, lays out, dims and
 * paints. The fixture puts a row into the test window, sizes it to its own height and shows it;
 * the tests then read its children by position. A row with a model has its mark first, then label
 * and shortcut, then an icon or swatch if it has one, while a separator's first child is its line.
 * The expected rectangles follow from a 20 wide selection column, a 22 wide icon column and a row
 * height of 24.
 */
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/popups/FlyoutMenuColors.h>
#include <qelui/drawing/color/DestinationProfile.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

TEST(MenuItemModelTest, IconNamesFollowStateAndTheme)
{
    IconMenuItem item(3, L"Brush", L"Brush", L"tip");
    EXPECT_EQ(item.GetShortcutString(), L"");
    // With only the normal name set, rollover and dark fall back to it, so a model needs no other
    // picture to be drawn in these states.
    for (const ControlState state : {ControlState{}, kControlRollover, kControlRollover | kControlDisabled})
        EXPECT_EQ(item.GetImageName(state, /*dark=*/true), L"Brush") << state.GetWord();

    item.SetImageRollover(L"R");
    item.SetImageDarkNormal(L"D");
    item.SetImageDarkRoolover(L"DR");
    struct Case {
        ControlState state;
        bool dark;
        const wchar_t* name;
    };
    // Disabled beats rollover: a disabled row under the pointer gets the normal name of its theme,
    // L"Brush" in light and L"D" in dark, and not L"R" or L"DR".
    const Case cases[] = {
        {{}, false, L"Brush"}, {kControlRollover, false, L"R"}, {kControlRollover | kControlDisabled, false, L"Brush"},
        {{}, true, L"D"},      {kControlRollover, true, L"DR"}, {kControlRollover | kControlDisabled, true, L"D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item.GetImageName(c.state, c.dark), c.name) << c.state.GetWord() << " " << c.dark;
}

TEST(MenuItemModelTest, ACopiedCustomIconModelSharesItsFunction)
{
    // The function adds the id it is given, so a total of 7 means one call with the copy's id.
    // Equal function pointers before that show that the copy shares the function object and does
    // not clone it.
    int calls = 0;
    const CustomIconMenuItem original(7, L"Custom",
                                      MakeSharedFunction<void(UI_PictureSupplyMessage*, long)>(
                                          [&calls](UI_PictureSupplyMessage*, long id) { calls += id; }),
                                      L"");
    const CustomIconMenuItem copy(original);
    EXPECT_EQ(copy.GetCustomIconItemImageFunction(), original.GetCustomIconItemImageFunction());
    (*copy.GetCustomIconItemImageFunction())(nullptr, copy.GetID());
    EXPECT_EQ(calls, 7);
}

TEST(AlignSizeInRectTest, PlacesBySideAndRoundsUp)
{
    using H = IconHorizontalAlignment;
    using V = IconVerticalAlignment;
    // The inset moves the origin to (22, 2) and the rounded offset is added to it. For the centre
    // the offsets are ceil(1.5) = 2 and ceil(2.5) = 3, which gives (24, 5).
    struct Case {
        H horizontal;
        V vertical;
        RectF expected;
    };
    // A 22 by 24 column at x 20, inset 2: 18 by 20 inside.
    const Case cases[] = {
        {H::Left, V::Top, {22, 2, 15, 15}},
        {H::Center, V::Center, {24, 5, 15, 15}}, // ceil(9 - 7.5), ceil(10 - 7.5)
        {H::Right, V::Bottom, {25, 7, 15, 15}},  // ceil(18 - 15), ceil(20 - 15)
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignSizeInRect({20, 0, 22, 24}, {15, 15}, 2, c.horizontal, c.vertical), c.expected);
}

class FlyoutMenuItemTest : public ControlTest {
protected:
    const utility::ResourceManager& mResources = *mManager.GetResourceManager();
    const utility::LimnerImageResourceCache& mImages = *mManager.GetLimnerImageResourceCache();

    BasicMenuItemPtr Model(const wchar_t* name, const wchar_t* shortcut = L"")
    {
        auto model = MakeRef<BasicMenuItem>(1, name, L"");
        model->SetShortcutString(shortcut);
        return model;
    }

    // The resources and the image cache are passed after the caller's arguments, so AddRow with a
    // width alone reaches the constructor that makes a separator. The height comes from the row
    // itself: 24 for a plain row, 5 for a separator.
    template <class Row, class... Args>
    boost::intrusive_ptr<Row> AddRow(float width, Args&&... args)
    {
        auto row = MakeRef<Row>(std::forward<Args>(args)..., mResources, mImages);
        mWindow->ChildPushBack(row);
        row->UI_SetLocalRectF({0, 0, width, static_cast<float>(row->GetHeight())});
        row->UI_Show(true);
        return row;
    }

    // Valid only for a row with a model. The cast to a reference throws std::bad_cast if the first
    // child is of another class, so a changed child order fails the test instead of measuring the
    // wrong child.
    static const UI_StaticImage& CheckImage(const ui::UI_Node& row)
    {
        return dynamic_cast<const UI_StaticImage&>(**row.ChildBegin());
    }
};

TEST_F(FlyoutMenuItemTest, CheckMarkSitsInTheSelectionColumn)
{
    // The 10 by 9 mark is centred in the 20 by 24 column with halves rounded up: x is (20 - 10) /
    // 2 = 5 and y is (24 - 9) / 2 = 7.5, so 8. At a height of 30 y is 10.5, so 11.
    const auto row = AddRow<TextFlyoutMenuItem>(200, Model(L"Open"), /*selected=*/true);
    EXPECT_EQ(row->GetHeight(), 24);
    EXPECT_EQ(row->GetSelectionColumnWidth(), 20);
    EXPECT_EQ(CheckImage(*row).UI_GetLocalRectF(true), RectF(5, 8, 10, 9));

    row->SetItemHeight(30);
    row->SetCheckMarker();
    EXPECT_EQ(CheckImage(*row).UI_GetLocalRectF(true), RectF(5, 11, 10, 9));

    // Clearing the selection leaves the mark in the tree with an empty rectangle, so the positions
    // of the other children do not shift.
    row->SetItemSelected(false);
    row->SetCheckMarker();
    EXPECT_EQ(CheckImage(*row).UI_GetLocalRectF(true), RectF());
}

TEST_F(FlyoutMenuItemTest, LabelsLeaveRoomForTheColumnsAndTheShortcutGap)
{
    // The label starts 4 after the columns and runs to the right edge: 20 + 4 = 24 leaves 176 of
    // 200, and with the icon column 20 + 22 + 4 = 46 leaves 154. The shortcut's box starts at 0
    // and ends 8 before the edge, at 192.
    const auto text = AddRow<TextFlyoutMenuItem>(200, Model(L"Open", L"Ctrl+O"), false);
    const auto icon = AddRow<IconFlyoutMenuItem>(200, MakeRef<IconMenuItem>(1, L"Open", L"", L""), false);
    const auto& textLabel = **std::next(text->ChildBegin());
    const auto& shortcut = **std::next(text->ChildBegin(), 2);
    EXPECT_EQ(textLabel.UI_GetLocalRectF(true), RectF(24, 0, 176, 24));
    EXPECT_EQ(shortcut.UI_GetLocalRectF(true), RectF(0, 0, 192, 24));
    EXPECT_EQ((**std::next(icon->ChildBegin())).UI_GetLocalRectF(true), RectF(46, 0, 154, 24));
    // Without a picture the icon keeps the default 15 by 15, centred in its column.
    EXPECT_EQ((**std::next(icon->ChildBegin(), 3)).UI_GetLocalRectF(true), RectF(24, 5, 15, 15));

    // Both comparisons pair rows with equal label and shortcut, so the text widths cancel out and
    // only the icon column's 22 is left, with a shortcut and without one.
    const auto iconSame = AddRow<IconFlyoutMenuItem>(200, MakeRef<IconMenuItem>(1, L"Open", L"", L""), false);
    auto iconModel = MakeRef<IconMenuItem>(1, L"Open", L"", L"");
    iconModel->SetShortcutString(L"Ctrl+O");
    const auto iconWithShortcut = AddRow<IconFlyoutMenuItem>(200, iconModel, false);
    EXPECT_EQ(iconWithShortcut->GetMinimumWidth() - text->GetMinimumWidth(), 22);
    EXPECT_EQ(iconSame->GetMinimumWidth() - AddRow<TextFlyoutMenuItem>(200, Model(L"Open"), false)->GetMinimumWidth(),
              22);
}

TEST_F(FlyoutMenuItemTest, SeparatorsAreFiveHighWithALineAcross)
{
    const auto separator = AddRow<TextFlyoutMenuItem>(200);
    // A separator ignores the height asked for and stays 5 high. Its minimum width of 0 means that
    // it cannot widen a menu.
    separator->SetItemHeight(40);
    EXPECT_EQ(separator->GetHeight(), 5);
    EXPECT_EQ(separator->GetMinimumWidth(), 0);
    EXPECT_TRUE(separator->IsItemASeparator());
    EXPECT_FALSE(separator->IsItemHighlightable());
    separator->UI_SetLocalRectF({0, 0, 200, 5});
    EXPECT_EQ((**separator->ChildBegin()).UI_GetLocalRectF(true), RectF(4, 2, 192, 2));
    // Beside a vertical divider the line starts at 22 and ends 2 before the right edge: 201 - 22 -
    // 2 = 177. Without one it keeps 4 clear on both sides: 200 - 8 = 192.
    separator->SetVerticalSeparator(true);
    separator->UI_SetLocalRectF({0, 0, 201, 5});
    EXPECT_EQ((**separator->ChildBegin()).UI_GetLocalRectF(true), RectF(22, 2, 177, 2));

    // A separator has no mark, picture or model: these only keep the flag.
    for (const auto& row : {BasicFlyoutMenuItemPtr(separator), BasicFlyoutMenuItemPtr(AddRow<IconFlyoutMenuItem>(200)),
                            BasicFlyoutMenuItemPtr(AddRow<ColorFlyoutMenuItem>(200))}) {
        row->SetItemEnabled(false);
        row->SetCheckMarker();
        row->SetRectAsCheckStyle(true);
        EXPECT_TRUE(row->IsItemDisabled());
    }
}

TEST_F(FlyoutMenuItemTest, DisablingDimsTheMarkPictureAndSwatchOnce)
{
    const auto icon = AddRow<IconFlyoutMenuItem>(200, MakeRef<IconMenuItem>(1, L"Icon", L"X", L""), true);
    const auto& iconImage = dynamic_cast<const UI_StaticImage&>(**std::next(icon->ChildBegin(), 3));
    icon->SetItemEnabled(false);
    // Disabling a second time must not halve the alpha again: it stays at 0.5 and does not fall to
    // 0.25. Enabling then gives exactly 1.
    icon->SetItemEnabled(false);
    EXPECT_EQ(CheckImage(*icon).GetAlpha(), 0.5f);
    EXPECT_EQ(iconImage.GetAlpha(), 0.5f);
    icon->SetItemEnabled(true);
    EXPECT_EQ(iconImage.GetAlpha(), 1.0f);

    const auto color =
        AddRow<ColorFlyoutMenuItem>(200, MakeRef<ColorMenuItem>(1, L"Red", limner::ColorRGBA(1, 0, 0), L""), false);
    const auto& swatch = dynamic_cast<const UI_Swatch&>(**std::next(color->ChildBegin(), 3));
    // The swatch is dimmed through the alpha of its colour value, not through an image alpha, so
    // the value is converted to a plain colour to read it.
    const auto alpha = [&] { return swatch.GetValue()->Convert(limner::ColorDestinationProfile()).alpha; };
    color->SetItemEnabled(false);
    EXPECT_EQ(alpha(), 0.5f);
    color->SetItemEnabled(true);
    EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(FlyoutMenuItemTest, SwatchIsSquareAndCentredInItsColumn)
{
    const auto model = MakeRef<ColorMenuItem>(1, L"Red", limner::ColorRGBA(1, 0, 0), L"");
    const auto row = AddRow<ColorFlyoutMenuItem>(200, model, false);
    const auto& swatch = **std::next(row->ChildBegin(), 3);
    EXPECT_EQ(swatch.UI_GetLocalRectF(true), RectF(21, 2, 20, 20)); // ceil(9 - 10) = -1
    // The side is the smaller of column width and row height, less 2: 22 - 2 = 20 before, 24 - 2 =
    // 22 now. Centring gives x = 22 + ceil(18 - 11) = 29 and y = 2 + ceil(10 - 11) = 1. The label
    // moves to 20 + 40 + 4 = 64.
    row->SetIconColumnWidth(40);
    row->UI_SetLocalRectF({0, 0, 201, 24});
    EXPECT_EQ(swatch.UI_GetLocalRectF(true), RectF(29, 1, 22, 22));
    EXPECT_EQ((**std::next(row->ChildBegin())).UI_GetLocalRectF(true).x, 64);
}

TEST_F(FlyoutMenuItemTest, RectangleStyleReplacesOnlyWhenAsked)
{
    const auto row = AddRow<TextFlyoutMenuItem>(200, Model(L"A"), true);
    row->SetCheckMarkIconNameNormal(L"SP_TearOff_8x16_N");
    // Passing false leaves the picture name set above in force; passing true below brings back the
    // 10 by 9 mark in its usual place. The row is given a different width after each call, and the
    // mark is read after that layout.
    row->SetRectAsCheckStyle(false);
    row->UI_SetLocalRectF({0, 0, 201, 24});
    // The tear-off grip is 8 by 16: the mark is measured from the picture that the name gives.
    EXPECT_EQ(CheckImage(*row).UI_GetLocalRectF(true).width, 8);
    row->SetRectAsCheckStyle(true);
    row->UI_SetLocalRectF({0, 0, 200, 24});
    EXPECT_EQ(CheckImage(*row).UI_GetLocalRectF(true), RectF(5, 8, 10, 9));
}

/// What a row paints its background with, for each state.
TEST_F(FlyoutMenuItemTest, BackgroundByState)
{
    struct Case {
        const char* name;
        bool separator;
        bool highlighted;
        bool disabled;
        UI_Color color;
    };
    // Only a highlighted row that is neither disabled nor a separator gets the highlight colour;
    // the other combinations keep the menu's background.
    const Case cases[] = {
        {"normal", false, false, false, kFlyoutMenuBackground},
        {"highlighted", false, true, false, kFlyoutMenuHighlight},
        {"highlighted and disabled", false, true, true, kFlyoutMenuBackground},
        {"highlighted separator", true, true, false, kFlyoutMenuBackground},
        {"disabled", false, false, true, kFlyoutMenuBackground},
    };
    // The using declaration makes SetHighlighted callable from the test, which sets the state
    // directly because there is no menu here to move a highlight.
    class Row : public TextFlyoutMenuItem {
    public:
        using TextFlyoutMenuItem::SetHighlighted;
        using TextFlyoutMenuItem::TextFlyoutMenuItem;
    };
    for (const Case& c : cases) {
        const auto row = c.separator ? AddRow<Row>(120) : AddRow<Row>(120, Model(L"Row"), false);
        row->SetHighlighted(c.highlighted);
        row->UI_SetDisabled(c.disabled);
        const auto fills = Paint(*row).GetCalls(DrawKind::Fill);
        // An ASSERT, because front() on an empty list is undefined. The background is the first
        // fill painted, and it has to cover the whole row.
        ASSERT_FALSE(fills.empty()) << c.name;
        EXPECT_EQ(fills.front().bounds, RectF(0, 0, 120, row->GetHeight())) << c.name;
        EXPECT_EQ(fills.front().color, GetColor(c.color)) << c.name;
        mWindow->ChildRemove(row);
    }
}

} // namespace
} // namespace qelui::controls
