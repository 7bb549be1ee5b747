#include <qelui/core/utility/RefCountedObject.h>
#include <qelui/core/utility/ReleaseLastFirst.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/core/utility/Scoped.h>
#include <qelui/core/utility/SharedFunctions.h>

#include "Support.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace qelcore::utility {
namespace {

/// Guards itself while it is built and destroyed, as nodes that call out do.
struct Counted : RefCountedObject {
    explicit Counted(int& deaths) : deaths(deaths) { const KeepAlive guard(this); }
    Counted(const Counted&) = default;
    ~Counted() override
    {
        const KeepAlive guard(this);
        const boost::intrusive_ptr<Counted> reference(this);
        ++deaths;
    }

    int& deaths;
};

TEST(RefCountedObject, DiesOnceWithItsLastReference)
{
    int deaths = 0;
    auto object = MakeRef<Counted>(deaths);
    EXPECT_EQ(MakeRef<Counted>(*object)->GetRefCount(), 1);
    EXPECT_EQ(deaths, 1);
    {
        const KeepAlive guard(object);
        object.reset();
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(ReleaseLastFirst, EmptiesAListFromItsBack)
{
    /// Notes its number when it goes.
    struct Noted {
        int number;
        std::vector<int>* gone;
        Noted(int n, std::vector<int>* g) : number(n), gone(g) {}
        Noted(Noted&& other) noexcept : number(other.number), gone(std::exchange(other.gone, nullptr)) {}
        Noted& operator=(Noted&&) = delete;
        ~Noted()
        {
            if (gone)
                gone->push_back(number);
        }
    };
    std::vector<int> gone;
    std::vector<Noted> list;
    list.reserve(3);
    for (int number = 1; number <= 3; ++number)
        list.emplace_back(number, &gone);
    ReleaseLastFirst(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(gone, (std::vector<int>{3, 2, 1}));
}

TEST(SharedFunctions, WalksASnapshotAndSkipsWhatWasEmptied)
{
    StdString calls;
    SharedFunctions<void(char)> list;
    SharedFunction<void(char)> second;
    list.Add([&](char mark) {
        calls += mark;
        second->clear();
        for (int i = 0; i < 20; ++i)
            list.Add([&calls, i](char) { calls += i == 0 ? "+" : ""; });
    });
    second = list.Add([&](char) { calls += "second"; });
    list.CallEach('a');
    list.CallEach('b');
    EXPECT_EQ(calls, "ab+");
}

TEST(SharedFunctions, ACallbackMayDestroyTheListAndGoOnUsingItsCaptures)
{
    for (const bool clearOnDestroy : {false, true}) {
        StdString calls;
        auto list = std::make_unique<SharedFunctions<>>(clearOnDestroy);
        list->Add([&, text = StdString(40, 'a')] {
            list.reset();
            calls += text.back();
        });
        const auto second = list->Add([&] { calls += 'b'; });
        list->CallEach();
        EXPECT_EQ(calls, clearOnDestroy ? "a" : "ab");
        EXPECT_EQ(second->empty(), clearOnDestroy);
    }
}

TEST(SharedFunctions, DoesNotGrowWithTheCallbacksOfDeadOwners)
{
    SharedFunctions<bool(int)> list;
    list.Add([](int value) { return value == 1; });
    for (int i = 0; i < 1000; ++i) {
        HeldFunctions owner;
        list.Add(owner.Hold<bool(int)>([](int) { return true; }));
    }
    EXPECT_LT(list.GetEntryCount(), 20u);
    EXPECT_TRUE(list.CallUntilTrue(1));
    EXPECT_FALSE(list.CallUntilTrue(2));
}

TEST(HeldFunctions, DropWhatNoListHoldsAnyMoreAndStillEmptyTheRestWhenTheOwnerDies)
{
    SharedFunctions<void()> kept;
    int calls = 0;
    {
        HeldFunctions owner;
        kept.Add(owner.Hold([&] { ++calls; }));
        for (int i = 0; i < 1000; ++i) {
            SharedFunctions<void()> passing; // a list that dies before the owner
            passing.Add(owner.Hold([&] { ++calls; }));
        }
        EXPECT_LT(owner.GetEntryCount(), 20u);
        kept.CallEach();
        EXPECT_EQ(calls, 1);
    }
    kept.CallEach();
    EXPECT_EQ(calls, 1) << "the owner's end empties the callback that a list still holds";
}

TEST(SharedFunctions, KeepTheOrderOfManyCallbacksThroughRemovalsCopiesAndClearing)
{
    // Enough callbacks to fill many of the blocks that the list is kept in, so that removals close gaps across them.
    constexpr int kCount = 500;
    SharedFunctions<void(std::vector<int>&)> list;
    std::vector<SharedFunction<void(std::vector<int>&)>> made;
    for (int i = 0; i < kCount; ++i)
        made.push_back(list.Add([i](std::vector<int>& calls) { calls.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < kCount; ++i) {
        if (i % 3 == 0)
            made[static_cast<std::size_t>(i)]->clear();
        else if (i % 7 == 0)
            list.Remove(made[static_cast<std::size_t>(i)]);
        else
            expected.push_back(i);
    }
    list.RemoveEmpty();
    EXPECT_EQ(list.GetEntryCount(), expected.size());

    std::vector<int> calls;
    list.CallEach(calls);
    EXPECT_EQ(calls, expected);

    const SharedFunctions copy(list);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    calls.clear();
    copy.CallEach(calls);
    EXPECT_EQ(calls, expected);
    // Only the original empties shared callbacks; the copy still holds them but now finds nothing to call.
    SharedFunctions<void(std::vector<int>&)> original(true);
    for (const int i : expected)
        original.Add(made[static_cast<std::size_t>(i)]);
    original.Clear();
    EXPECT_EQ(copy.GetEntryCount(), expected.size());
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(Scopes, UnwindWithoutLettingASecondErrorOut)
{
    test::ReportedErrors reported;
    int depth = 1;
    config::GuardedCall([&] {
        const ScValue deeper(depth, depth + 1);
        const ScExit failing([] { throw std::runtime_error("on exit"); });
        throw std::runtime_error("in the body");
    });
    EXPECT_EQ(depth, 1);
    EXPECT_THAT(reported.texts, testing::ElementsAre("on exit", "in the body"));
}

} // namespace
} // namespace qelcore::utility
