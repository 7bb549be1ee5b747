/*
 * Checks how errors are thrown, caught and reported, and how keys become texts. Most tests raise
 * errors inside GuardedCall and look at what reaches the reporter or standard error. The error
 * manager and the localizer are shared by the whole process, so each test that sets something
 * there puts it back.
 */
#include <qelui/core/config/Localizer.h>

#include "Support.h"

#include <gmock/gmock.h>

namespace qelcore::config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void RaiseGuarded(const char* text)
{
    GuardedCall([text] { ThrowError(ErrorLevel::Normal, text); });
}

TEST(Error, CarriesItsKeyCodesAndFilledText)
{
    try {
        ThrowError(ErrorLevel::Normal, "$$$/test/Failed=@1 after @0", 101, 33, false, L"@1", L"\u00E9");
    } catch (const Error& error) {
        EXPECT_EQ(error.GetKey(), "$$$/test/Failed=@1 after @0");
        // "@0" is filled with "@1" and "@1" with an accented e, which shows that a filled-in text
        // is not searched for placeholders again.
        EXPECT_STREQ(error.what(), "\xC3\xA9 after @1");
        EXPECT_EQ(error.GetGroup(), 101u);
        EXPECT_EQ(error.GetCode(), 33);
    }
    EXPECT_EQ(test::RaisedKey([] { Require(false); }), kContractViolationKey);
}

TEST(ErrorManager, ReportsEveryKindOfException)
{
    test::ReportedErrors reported;
    EXPECT_TRUE(GuardedCall([] {}));
    RaiseGuarded("ours");
    EXPECT_FALSE(GuardedCall([] { throw std::runtime_error("standard"); }));
    // An exception that is no std::exception has no text to pass on, so a general one is expected.
    EXPECT_FALSE(GuardedCall([] { throw 7; }));
    EXPECT_THAT(reported.texts, ElementsAre("ours", "standard", HasSubstr("unknown")));
}

TEST(ErrorManager, WritesToStandardErrorWhatNoReporterTakes)
{
    testing::internal::CaptureStderr();
    RaiseGuarded("no reporter");
    // This reporter first raises an error of its own and then throws. The inner error must not
    // call it again, and the outer one must not get lost, so both belong on standard error.
    const auto previous = ErrorManager::Get().SetReporter([](const Error&) {
        RaiseGuarded("inside the reporter");
        throw 7;
    });
    RaiseGuarded("broken reporter");
    ErrorManager::Get().SetReporter(previous);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                AllOf(HasSubstr("no reporter"), HasSubstr("inside the reporter"), HasSubstr("broken reporter")));
}

TEST(ErrorManager, HoldsReportsUntilTheOutermostPaintEnds)
{
    test::ReportedErrors reported;
    {
        const ScPaintBracket outer;
        {
            const ScPaintBracket inner;
            RaiseGuarded("while painting");
        }
        // The inner bracket has ended here, but the outer one still holds the report back.
        EXPECT_THAT(reported.texts, IsEmpty());
    }
    EXPECT_THAT(reported.texts, ElementsAre("while painting"));
}

TEST(ErrorManager, DeferredReportersPassOnOrDropWhatTheyHeld)
{
    test::ReportedErrors reported;
    auto outer = ErrorManager::Get().CreateDeferredErrorReporter(true);
    RaiseGuarded("kept");
    auto inner = ErrorManager::Get().CreateDeferredErrorReporter(true);
    RaiseGuarded("dropped");
    // Decides what Finish does with the held errors: "dropped" goes nowhere, while "kept" waits in
    // the outer reporter until that is destroyed.
    inner->SetReportErrorWhenFinished(false);
    inner->Finish();
    EXPECT_THAT(reported.texts, IsEmpty());
    outer.reset();
    RaiseGuarded("later");
    EXPECT_THAT(reported.texts, ElementsAre("kept", "later"));
}

TEST(ErrorManager, FreesMemoryOnlyThroughTheHostsHandler)
{
    EXPECT_FALSE(ErrorManager::Get().FreeMemory(10));
    ErrorManager::Get().SetFreeMemoryHandler([](std::size_t byteCount) { return byteCount == 10; });
    EXPECT_TRUE(ErrorManager::Get().FreeMemory(10));
    ErrorManager::Get().SetFreeMemoryHandler({});
}

TEST(Localizer, AnswersTheTranslationOrTheDefaultText)
{
    Localizer::Get().SetTranslations({{"$$$/test/Yes", L"Ja"}});
    // Only the first "=" separates key and default, and only parentheses around the whole key are
    // stripped. A text in parentheses without a key gives an empty string.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"$$$/test/Yes=Yes", L"Ja"},
        {"$$$/test/Sum=a=b (c)", L"a=b (c)"},
        {"($$$/test/Sum=a (c))", L"a (c)"},
        {"$$$/test/Marks=Don^}t#{endl}go", L"Don\u2019t\r\ngo"},
        {"$$$/test/NoDefault", L""},
        {"(plain=text)", L""},
        {"(", L""},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(Localize(key), text) << key;
    EXPECT_EQ(LocalizeIfKey(L"(plain)"), L"(plain)");
    Localizer::Get().SetTranslations({});
}

} // namespace
} // namespace qelcore::config
