/*
 * Checks which theme a node answers with: that of the nearest active owner above it, or the
 * default theme if there is none. The tests name themes on nodes, link, unlink or destroy the
 * nodes above a leaf, and ask the leaf again. Nodes answer through suppliers that can be copied
 * and handed to other nodes, so the later tests cover suppliers that are reset or that outlive
 * their maker.
 */
#include "SpyView.h"

#include <qelui/drawing/theme/Theme.h>

namespace qelui::ui::node_tests {
namespace {

class ThemeLinkTest : public SpyTest {
protected:
    // Themes are registered through static functions and would affect later tests, so the default
    // is set up again. mDefault is still held here, as members go after the destructor's body.
    ~ThemeLinkTest() override { Theme::Initialize(mDefault); }

    static ThemePtr Register(const UTF16String& name)
    {
        const auto theme = MakeRef<Theme>();
        EXPECT_TRUE(Theme::RegisterTheme(name, theme));
        return theme;
    }

    const ThemePtr mDefault = &Theme::Get();
    SpyPtr mPanel = Add(*mRoot, "panel");
    SpyPtr mLeaf = Add(*mPanel, "leaf");
};

TEST_F(ThemeLinkTest, ASubtreeFollowsItsNearestActiveOwner)
{
    // No theme has this name yet, so the root is not an active owner and the leaf stays with the
    // default. Registering the name is enough to activate it.
    mRoot->SetThemeName(L"Outer");
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);
    const ThemePtr outer = Register(L"Outer"), inner = Register(L"Inner");
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), outer);

    mRoot->ChildRemove(mPanel);
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);
    mRoot->ChildPushBack(mPanel);
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), outer);

    mPanel->SetThemeName(L"Inner");
    // The root's new name is not registered, but the leaf would not ask it anyway: the panel is
    // nearer.
    mRoot->SetThemeName(L"Unknown");
    mRoot.reset();
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), inner);
    // The leaf survives through the fixture's own pointer and has to fall back to the default once
    // its owner is destroyed.
    mPanel.reset();
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);
}

TEST_F(ThemeLinkTest, AnOwnerMadeActiveByItsFlagStillTakesItsOwnSupplier)
{
    const ThemePtr theme = Register(L"Named");
    mRoot->SetActiveThemeOwner(true);
    mRoot->UI_ResetThemeSupplier();
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);

    // The flag makes the panel active before it has a theme of its own. Naming one afterwards must
    // still replace the supplier it was using.
    mPanel->SetActiveThemeOwner(true);
    mPanel->SetThemeName(L"Named");
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), theme);
}

TEST_F(ThemeLinkTest, RenamingRefreshesDescendantsOnlyOnRequest)
{
    mRoot->SetThemeName(L"First");
    Take();
    mRoot->SetThemeName(L"Second", /*refreshAll=*/false);
    EXPECT_THAT(Take(), ElementsAre("root:theme"));
    mRoot->SetThemeName(L"Third", /*refreshAll=*/true);
    // The names are not registered, yet each renaming notifies. The order among the nodes is left
    // open.
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("root:theme", "panel:theme", "leaf:theme"));
}

TEST_F(ThemeLinkTest, OverridesHoldForOneNodeAndNotifyWhenTheyChange)
{
    constexpr limner::ColorRGBA kOrange(1, 0.5f, 0, 1);
    Take();
    for (int repeat = 0; repeat < 2; ++repeat) {
        mPanel->SetCustomThemeColor(kColorText, kOrange);
        mPanel->SetCustomFontSize(kFontUI, 33);
    }
    // Setting the same value again is silent: one note for the colour and one for the size, both
    // from the first round.
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_EQ(mPanel->GetThemeColor(kColorText), kOrange);
    EXPECT_EQ(mPanel->GetThemeFontSize(kFontUI), 33);
    EXPECT_EQ(mLeaf->GetThemeColor(kColorText), mDefault->GetColor(kColorText));

    for (int repeat = 0; repeat < 2; ++repeat) {
        mPanel->ClearCustomThemeColor(kColorText);
        mPanel->ClearCustomFontSize(kFontUI);
    }
    // Clearing notifies each time, even with nothing left to clear, so two rounds of two calls
    // give four notes.
    EXPECT_EQ(Take().size(), 4u);
    EXPECT_EQ(mPanel->GetThemeColor(kColorText), mDefault->GetColor(kColorText));
    EXPECT_EQ(mPanel->GetThemeFontSize(kFontUI), mDefault->GetFontSize(kFontUI));
}

TEST_F(ThemeLinkTest, ASupplierWhoseMakerIsGoneRaises)
{
    for (const bool shared : {true, false}) {
        SpyPtr maker = Make("maker");
        mLeaf->UI_SetThemeSupplier(shared ? maker->GetSharedThemeSupplier() : maker->UI_GetThemeSupplier());
        // This was the last pointer to the maker. The leaf still holds the supplier, which must
        // raise and not quietly answer with the default theme.
        maker.reset();
        EXPECT_THAT([&] { mLeaf->GetThemeFontName(kFontUI); },
                    RaisesKey("$$$/qelui/ui/Error/ThemeSupplierAbsent=ThemeSupplier is empty"));
    }
}

TEST_F(ThemeLinkTest, AResetEmptiesEveryCopyOfTheDefaultSupplierThatItReplaces)
{
    // A node alone, whose default supplier only the copy holds besides itself; and one whose child holds it too.
    mRoot->ChildRemove(mPanel);
    for (const SpyPtr& node : {Make("alone"), mPanel}) {
        // Taken before the reset, to show that the old supplier itself is emptied and not merely
        // exchanged in the node.
        const ThemeSupplier copy = node->UI_GetThemeSupplier();
        node->UI_ResetThemeSupplier();
        EXPECT_FALSE(qelcore::utility::IsCallable(copy));
        EXPECT_NE(node->UI_GetThemeSupplier(), copy);
        EXPECT_EQ(node->UI_GetCurrentTheme(), mDefault);
    }
    // The leaf must have been moved to the panel's new supplier, since the one it shared before is
    // now empty.
    EXPECT_EQ(mLeaf->UI_GetThemeSupplier(), mPanel->UI_GetThemeSupplier());
    EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);

    // Unlinked again and again, a subtree keeps answering through suppliers that work.
    for (int round = 0; round < 2; ++round) {
        mRoot->ChildPushBack(mPanel);
        mRoot->ChildRemove(mPanel);
        EXPECT_TRUE(qelcore::utility::IsCallable(mLeaf->UI_GetThemeSupplier()));
        EXPECT_EQ(mLeaf->UI_GetCurrentTheme(), mDefault);
    }
}

/// Like a composite control that measures a child whenever its own theme changes.
class MeasuringView : public UI_SubView {
public:
    void UI_ThemeUpdated(ThemeUpdateFlags) override
    {
        // Asks the children in the middle of the walk, so each must already have a working
        // supplier when its parent is told.
        for (const UI_NodePtr& child : Children())
            child->GetThemeFontSize(kFontUI);
    }
};

TEST_F(ThemeLinkTest, ChildrenHaveAThemeThroughoutRemovalAndDestruction)
{
    const auto composite = AddChild<MeasuringView>(*mRoot, {});
    Add(*composite, "part");
    EXPECT_NO_THROW(mRoot->ChildRemove(composite));
    mRoot->ChildPushBack(composite);
    // The composite is still held by the test, so destroying the root unlinks it and updates its
    // theme once more.
    mRoot.reset();
    // No exception leaves a destructor, so an error raised during the destruction is looked for
    // here.
    EXPECT_THAT(mErrors.TakeTexts(), IsEmpty());
}

} // namespace
} // namespace qelui::ui::node_tests
