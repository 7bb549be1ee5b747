// The archives page's form worked with real input through the system.

#include "GalleryPageTest.h"
#include "frame/Widgets.h"

#include <qelui/controls/buttons/UI_Checkbox.h>

#include <gtest/gtest.h>

#include <set>

namespace qelui::controls {
namespace {

using namespace qelui::testing;

// Drives the archives page's form with real clicks and judges each step by the window's status
// line. The test first checks that the archive's nodes exist, then has the form written out twice:
// once untouched, which must report unchanged text, and once after a checkbox is ticked, which
// must report a change. Both lookups return null when nothing matches, so a test asserts the
// pointer before using it.
class ArchivesPageInputTest : public GalleryPageTest {
protected:
    ArchivesPageInputTest() : GalleryPageTest(L"archives") {}

    gallery::Action* WriteAgain()
    {
        for (gallery::Action* action : FindOnPage<gallery::Action>()) {
            if (action->GetLabel() == L"Write the form again")
                return action;
        }
        return nullptr;
    }

    UI_Checkbox* CheckboxNamed(const wchar_t* text)
    {
        for (UI_Checkbox* checkbox : FindOnPage<UI_Checkbox>()) {
            if (checkbox->GetText() == text)
                return checkbox;
        }
        return nullptr;
    }

    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(ArchivesPageInputTest, TheFormIsBuiltWholeAndWrittenAgainAsItIs)
{
    // Every node that the archive describes is on the page.
    std::set<StdString> ids;
    // The set folds equal IDs into one, so the check below finds missing nodes but not duplicate
    // or extra ones.
    for (const ui::UI_Node* node : FindOnPage<ui::UI_Node>())
        ids.insert(node->UI_GetNodeID());
    for (const char* id :
         {"form",      "buttonsLabel", "ok",        "cancel",    "zoomLabel", "zoom",        "alignLabel", "align",
          "details",   "detailsText",  "splitter",  "leftPane",  "rightPane", "rulers",      "snap",       "sizes",
          "sizeSmall", "sizeMedium",   "sizeLarge", "nameLabel", "name",      "copiesLabel", "copies"})
        EXPECT_TRUE(ids.contains(id)) << id;

    gallery::Action* writeAgain = WriteAgain();
    ASSERT_TRUE(writeAgain);
    mUser.Click(*writeAgain);
    EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus().starts_with(L"The text is unchanged"); }))
        << UTF16to8(mWindow->GetStatus());

    // A change that the archive holds shows in the next writing.
    UI_Checkbox* snap = CheckboxNamed(L"Snap to grid");
    ASSERT_TRUE(snap);
    mUser.Click(*snap);
    // The tick must have landed before the next writing, which would otherwise still match the
    // built form.
    EXPECT_TRUE(PumpUntil([&] { return snap->GetValue() == CheckboxValue::Checked; }));
    mUser.Click(*writeAgain);
    // The status still holds the unchanged message from the first click, so only the second
    // writing can end this wait.
    EXPECT_TRUE(PumpUntil([&] { return mWindow->GetStatus() == L"The text has changed since the form was built"; }))
        << UTF16to8(mWindow->GetStatus());
}

} // namespace
} // namespace qelui::controls
