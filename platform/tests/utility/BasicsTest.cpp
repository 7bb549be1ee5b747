#include <qelui/platform/Version.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/utility/LocalizeString.h>
#include <qelui/platform/utility/NotifyFunctionList.h>

#include <gtest/gtest.h>

namespace qelui::utility {
namespace {

struct Base : RefCountedObject {};
struct Derived : Base {};

TEST(Version, IsTheNumberAndTheCodeName)
{
    EXPECT_EQ(config::GetVersionString(), L"2.0.0.Vendril");
}

TEST(CheckedDynamicCast, RaisesForNullAndForAnotherClass)
{
    const boost::intrusive_ptr<Base> derived = MakeRef<Derived>();
    EXPECT_EQ(CheckedDynamicCast<Derived>(derived), derived);

    const Base base;
    for (const Base* object : {&base, static_cast<const Base*>(nullptr)}) {
        try {
            CheckedDynamicCast<Derived>(object);
            ADD_FAILURE() << "Nothing was raised.";
        } catch (const qelcore::config::Error& error) {
            EXPECT_STREQ(error.what(), "Invalid type conversion.");
            EXPECT_EQ(error.GetGroup(), 105u);
            EXPECT_EQ(error.GetCode(), 21);
        }
    }
}

TEST(AddHeldFunction, TheFunctionIsEmptiedWhenItsListDies)
{
    SharedFunction<> function;
    {
        NotifyFunctionList list;
        function = ui::AddHeldFunction(list, [] {});
        EXPECT_TRUE(IsCallable(function));
    }
    EXPECT_FALSE(IsCallable(function));
}

TEST(LocalizeString, GivesAKeysTextAndNothingForWhatIsNoKey)
{
    EXPECT_EQ(LocalizeString("$$$/qelui/controls/UI_ToolBar/ButtonEditor=Button Editor"), L"Button Editor");
    EXPECT_EQ(LocalizeString("Button Editor"), L"");
}

} // namespace
} // namespace qelui::utility
