#include <qelui/core/serialization/JSON.h>

#include "Support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <random>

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

    const JSONValue twice = JSONParse(R"({"a":1,"a":[2]})");
    EXPECT_EQ(GetJSONUTF8String(twice), R"({"a":[2]})");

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

double ReadNumber(const StdString& text)
{
    const JSONValue root = JSONParse("[" + text + "]");
    return root ? boost::any_cast<double>(*boost::any_cast<JSONArray>(*root).at(0)) : NAN;
}

StdString WriteNumber(double number)
{
    const JSONValue array = MakeJSONValue(JSONArray());
    AppendToArray(array, MakeJSONValue(number));
    const StdString text = GetJSONUTF8String(array);
    return text.substr(1, text.size() - 2);
}

TEST(JSON, ReadsEveryNumberToTheNearestDouble)
{
    // The compiler's reading of each literal is the reference.
    const std::pair<const char*, double> cases[] = {
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"2.2250738585072012e-308", 2.2250738585072012e-308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.4703282292062327e-324", 0.0},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623158e308", 1.7976931348623158e308},
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"9007199254740993.0", 9007199254740992.0},
        {"9007199254740995.0", 9007199254740996.0},
        {"7.3177701707893310e15", 7.3177701707893310e15},
        {"8.988465674311579e307", 8.988465674311579e307},
        {"0.30000000000000004", 0.30000000000000004},
        {"123456789012345678901234567890e-10", 123456789012345678901234567890e-10},
        {"-0.0", -0.0},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0},
    };
    for (const auto& [text, number] : cases) {
        const double read = ReadNumber(text);
        EXPECT_EQ(read, number) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(number)) << text;
    }
}

TEST(JSON, WritesTheShortestTextThatReadsBackExactly)
{
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {2.0, "2.0"},
        {-0.0, "-0.0"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
        {1.0 / 3, "0.3333333333333333"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {123456789.0, "123456789.0"},
        {HUGE_VAL, "null"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(WriteNumber(number), text) << text;

    // Random bit patterns cover every exponent, and their 17-digit texts are where a reader's rounding shows.
    std::mt19937_64 random(14);
    for (int i = 0; i < 200'000; ++i) {
        const double number = std::bit_cast<double>(random());
        if (!std::isfinite(number))
            continue;
        char digits[40];
        const char* end = std::to_chars(std::begin(digits), std::end(digits), number, std::chars_format::general,
                                        std::numeric_limits<double>::max_digits10)
                              .ptr;
        const StdString precise(std::string_view(digits, end));
        const double read = ReadNumber(precise.find_first_of(".e") == StdString::npos ? precise + ".0" : precise);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(number)) << precise;
        const StdString shortest = WriteNumber(number);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadNumber(shortest)), std::bit_cast<std::uint64_t>(number)) << shortest;
    }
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
            const StdString written = GetJSONUTF8String(root);
            const JSONValue copy = JSONParse(written);
            ASSERT_NE(copy, nullptr) << text;
            ASSERT_EQ(GetJSONUTF8String(copy), written) << text;
        }
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
} // namespace qelcore::serialization
