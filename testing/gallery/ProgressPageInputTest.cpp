// The progress page worked with real input through the system.

#include "GalleryPageTest.h"
#include "frame/Widgets.h"

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressCategoryContainer.h>

#include <gtest/gtest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace qelui::utility;

class ProgressPageInputTest : public GalleryPageTest {
protected:
    ProgressPageInputTest() : GalleryPageTest(L"progress")
    {
        Settle();
        Settle(); // the page feeds its jobs from its first paint on
    }

    /// Runs the posted calls and paints.
    void Settle()
    {
        std::atomic<bool> done = false;
        qelcore::threads::AsyncCallFromMainThread([&done] { done = true; });
        EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
        mWindow->UI_UpdateNow();
        mWindow->UI_UpdateNow();
    }

    /// The shown picture buttons of the rows whose tool tip this is.
    std::vector<UI_PictureButton*> Buttons(const wchar_t* tip)
    {
        std::vector<UI_PictureButton*> found;
        for (UI_PictureButton* button : FindOnPage<UI_PictureButton>()) {
            if (button->UI_GetToolTip() == tip && button->UI_IsShown() && button->UI_GetParentNode())
                found.push_back(button);
        }
        return found;
    }

    gallery::Action& ActionNamed(const wchar_t* label)
    {
        for (gallery::Action* action : FindOnPage<gallery::Action>()) {
            if (action->GetLabel() == label)
                return *action;
        }
        throw std::runtime_error("no such action");
    }

    ProgressCategoryPtr Category(const wchar_t* title) const
    {
        for (const ProgressCategoryPtr& category : ProgressCategoryContainer::GetInstance().GetProgressCategories()) {
            if (category->GetTitle() == title)
                return category;
        }
        return nullptr;
    }

    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(ProgressPageInputTest, PausePlayAndCancelARow)
{
    const std::vector<UI_PictureButton*> pauses = Buttons(L"Pause/Resume");
    ASSERT_EQ(pauses.size(), 1u) << "the running export";
    mUser.Click(*pauses.front());
    Settle();
    EXPECT_EQ(mWindow->GetStatus(), L"Poster.pdf: paused");
    mUser.Click(*pauses.front()); // where the pointer rests
    Settle();
    EXPECT_EQ(mWindow->GetStatus(), L"Poster.pdf: resumed");

    // The wheel scrolls the categories; the rows and their buttons come back with them.
    UI_MultiColumnTree& outer = *FindOnPage<UI_MultiColumnTree>().front();
    mUser.MoveTo(outer);
    mUser.Wheel(-3);
    Settle();
    EXPECT_GT(outer.GetScrollView()->GetViewedContentRectF().y, 0);
    mUser.Wheel(3);
    Settle();
    EXPECT_EQ(outer.GetScrollView()->GetViewedContentRectF().y, 0);

    // Cancel the running job at once, while the wheel is still followed: its host hears it once and the row goes.
    const ProgressCategoryPtr exports = Category(L"Exports");
    ASSERT_NE(exports, nullptr);
    const std::size_t before = exports->GetProgressItems().size();
    std::vector<UI_PictureButton*> cancels = Buttons(L"Cancel");
    ASSERT_EQ(cancels.size(), 2u) << "the running and the waiting export";
    mUser.Click(*cancels.front());
    Settle();
    EXPECT_EQ(mWindow->GetStatus(), L"Poster.pdf: canceled");
    EXPECT_EQ(exports->GetProgressItems().size(), before - 1);
    EXPECT_EQ(Buttons(L"Cancel").size(), 1u);
}

TEST_F(ProgressPageInputTest, StartFeedsBothCategoriesUntilStop)
{
    mUser.Click(ActionNamed(L"Start"));
    const ProgressCategoryPtr uploads = Category(L"Uploads");
    ASSERT_NE(uploads, nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        mWindow->UI_UpdateNow();
        const ProgressItemList items = uploads->GetProgressItems();
        return !items.empty() && items.front()->GetValue() > 20;
    }));
    Settle();
    EXPECT_GE(Buttons(L"Pause/Resume").size(), 2u) << "a running job in each category";
    mUser.Click(ActionNamed(L"Stop"));
    EXPECT_EQ(mWindow->GetStatus(), L"Jobs: stopped");
    mUser.Click(ActionNamed(L"Sweep finished"));
    Settle();
    EXPECT_EQ(mWindow->GetStatus(), L"Jobs: finished ones swept");
}

TEST_F(ProgressPageInputTest, StartRunsNewJobsOnceTheWorkersHaveEnded)
{
    mUser.Click(ActionNamed(L"Start"));
    EXPECT_EQ(mWindow->GetStatus(), L"Jobs: started");
    // Cancelling every row ends both workers, which nobody stops; Start then runs new ones.
    EXPECT_TRUE(PumpUntil([&] {
        Settle();
        if (const std::vector<UI_PictureButton*> cancels = Buttons(L"Cancel"); !cancels.empty()) {
            mUser.Click(*cancels.front());
            return false;
        }
        mUser.Click(ActionNamed(L"Start"));
        return mWindow->GetStatus() == L"Jobs: started";
    }));
    const ProgressCategoryPtr uploads = Category(L"Uploads");
    ASSERT_NE(uploads, nullptr);
    EXPECT_FALSE(uploads->GetProgressItems().empty()) << "the new jobs";
    mUser.Click(ActionNamed(L"Stop"));
    EXPECT_EQ(mWindow->GetStatus(), L"Jobs: stopped");
}

} // namespace
} // namespace qelui::controls
