#include <qelui/core/serialization/JSON.h>

#include "Support.h"

#include <gtest/gtest.h>

namespace qelcore::serialization {
namespace {

TEST(JSON, ATreeComesBackWithItsTypes)
{
    const JSONValue array = MakeJSONValue(JSONArray());
    for (const JSONValue& element : {MakeJSONValue(-1), MakeJSONValue(UINT64_MAX), MakeJSONValue(2.0f),
                                     MakeJSONValue("\"\xC3\xA9\n"), MakeJSONValue(true), MakeJSONValue(NAN)})
        AppendToArray(array, element);
    const JSONValue root = MakeJSONValue(JSONObject());
    AddToObject(root, "items", array);

    const JSONValue copy = JSONParse(GetJSONUTF8String(root));
    EXPECT_FALSE(ObjectHasProperty(copy, "absent"));
    EXPECT_EQ(GetVariantInObject(copy, "absent"), nullptr);
    const auto items = boost::any_cast<JSONArray>(*GetVariantInObject(copy, "items"));
    EXPECT_EQ(boost::any_cast<std::int64_t>(*items.at(0)), -1);
    EXPECT_EQ(boost::any_cast<std::uint64_t>(*items.at(1)), UINT64_MAX);
    EXPECT_EQ(boost::any_cast<double>(*items.at(2)), 2.0);
    EXPECT_EQ(boost::any_cast<StdString>(*items.at(3)), "\"\xC3\xA9\n");
    EXPECT_TRUE(boost::any_cast<bool>(*items.at(4)));
    EXPECT_TRUE(items.at(5)->empty());

    EXPECT_THROW(GetVariantInObject(array, "items"), boost::bad_any_cast);
    EXPECT_THROW(GetVariantInObject(nullptr, "items"), boost::bad_any_cast);
}

TEST(JSON, RefusesMalformedAndTooDeepText)
{
    const auto nested = [](std::size_t depth) { return test::Repeat("{\"a\":", depth) + "1" + StdString(depth, '}'); };
    for (const StdString& text : {StdString(), StdString("{\"a\":1"), StdString("[1] x"), nested(1001)})
        EXPECT_EQ(JSONParse(text), nullptr);
    EXPECT_EQ(GetJSONUTF8String(JSONParse(nested(1000))), nested(1000));
}

TEST(JSON, SurvivesMutations)
{
    const StdString sample = R"({"a":[1,-2.5e3,18446744073709551615,true,null],"b":{"c":"\u00e9\ud83d\ude00\n"}})";
    std::mt19937 random(1);
    int accepted = 0;
    for (int i = 0; i < 100'000; ++i) {
        const StdString text = test::Mutate(sample, random);
        if (const JSONValue root = JSONParse(text)) {
            ++accepted;
            ASSERT_NE(JSONParse(GetJSONUTF8String(root)), nullptr) << text;
        }
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace qelcore::serialization
