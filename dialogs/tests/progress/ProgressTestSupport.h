#pragma once

#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressCategoryContainer.h>
#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace qelui::utility::testing {

/// Runs every main-thread call posted so far: they run first in, first out.
inline void RunPostedCalls(qelui::testing::Milliseconds deadline = qelui::testing::kDefaultDeadline)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    qelcore::threads::AsyncCallFromMainThread([done] { *done = true; });
    ASSERT_TRUE(qelui::testing::PumpUntil([&] { return done->load(); }, deadline));
}

/// Leaves the process's container empty, and the notifications of emptying it delivered, at both ends of a test.
class ScEmptyContainer {
public:
    ScEmptyContainer() { Empty(); }
    ~ScEmptyContainer() { Empty(); }
    ScEmptyContainer(const ScEmptyContainer&) = delete;
    ScEmptyContainer& operator=(const ScEmptyContainer&) = delete;

private:
    static void Empty()
    {
        ProgressCategoryContainer& container = ProgressCategoryContainer::GetInstance();
        for (const ProgressCategoryPtr& category : container.GetProgressCategories())
            container.RemoveProgressCategory(category);
        RunPostedCalls();
    }
};

} // namespace qelui::utility::testing
