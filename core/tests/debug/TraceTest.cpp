/*
 * Tests the tracing, the debug database and the stream buffers that feed debug output. The Tracing
 * fixture puts its own master handler and debugger output in place, so that a test can compare
 * what each of them received. Two tests let several threads work at once and then check that
 * nothing was lost or disordered. The stream tests collect the runs that a buffer hands on and
 * look at where it cuts the text.
 */
#include <qelui/core/debug/DebugDatabase.h>
#include <qelui/core/debug/StreamBuffers.h>
#include <qelui/core/debug/Trace.h>

#include <gmock/gmock.h>

#include <mutex>
#include <thread>

namespace qelcore::debug {
namespace {

using testing::ElementsAre;

/// Collects the texts it gets, from any thread.
class CollectingHandler : public TraceHandler {
public:
    void HandleTrace(const StdString& text) override
    {
        // Threads that trace at the same time may call this together, and the vector cannot take
        // that without a lock.
        const std::lock_guard lock(mutex);
        texts.push_back(text);
    }
    std::mutex mutex;
    std::vector<StdString> texts;
};

/// Takes the master handler and the debugger output for one test, and gives them back.
class Tracing : public testing::Test {
protected:
    Tracing() { InstallMasterTraceHandler(&handler); }
    // Gives the former handler and output back while this fixture's handler still exists.
    ~Tracing() override
    {
        InstallMasterTraceHandler(previousHandler);
        SetDebuggerOutput(previousOutput);
        DebuggerTexts().clear();
    }

    static std::vector<StdString>& DebuggerTexts()
    {
        // The output function captures nothing and so cannot reach the fixture. The list is static
        // instead, and the destructor empties it for the next test.
        static std::vector<StdString> sTexts;
        return sTexts;
    }

    CollectingHandler handler;
    // Member initializers run before the constructor's body, so this still sees the handler from
    // before the test.
    TraceHandler* previousHandler = GetMasterTraceHandler();
    DebuggerOutput previousOutput = SetDebuggerOutput([](const StdString& text) { DebuggerTexts().push_back(text); });
};

TEST_F(Tracing, AStatementPassesUpToItsCategorysVolume)
{
    EXPECT_EQ(GetTraceVolume("t.fresh"), kDefaultTraceVolume);
    struct Case {
        int categoryVolume, statementVolume;
        bool passes;
    };
    // A statement passes when its volume is not above that of the category, after the latter is
    // clamped: -3 becomes the minimum and stops volume 1, and 42 becomes the maximum and lets 10
    // through.
    for (const Case& c : {Case{5, 5, true}, Case{5, 6, false}, Case{0, 1, false}, Case{10, 10, true}, Case{1, 1, true},
                          Case{-3, 1, false}, Case{42, 10, true}}) {
        SetTraceVolume("t.volume", c.categoryVolume);
        handler.texts.clear();
        QEL_TRACE("t.volume", c.statementVolume, "text");
        EXPECT_EQ(handler.texts.size(), c.passes ? 1u : 0u) << c.categoryVolume << " " << c.statementVolume;
    }
    EXPECT_EQ(GetTraceVolume("t.volume"), kMaxTraceVolume); // 42 was clamped
    SetTraceVolume("t.volume", -3);
    EXPECT_EQ(GetTraceVolume("t.volume"), kMinTraceVolume);
}

TEST_F(Tracing, ATextThatDoesNotPassIsNotEvaluated)
{
    SetTraceVolume("t.lazy", 2);
    int evaluations = 0;
    const auto text = [&] {
        ++evaluations;
        return StdString("made");
    };
    QEL_TRACE("t.lazy", 3, text());
    QEL_TRACE("t.lazy", 2, text());
    // Only the statement at volume 2 made its text, so a costly text need cost nothing while its
    // category is turned down.
    EXPECT_EQ(evaluations, 1);
    EXPECT_THAT(handler.texts, ElementsAre("made"));
}

TEST_F(Tracing, CategoriesComeWithTheirFirstStatementOrVolume)
{
    QEL_TRACE("t.cat.b", 9, "not passing, but the category exists");
    SetTraceVolume("t.cat.a", 7);
    std::vector<StdString> names;
    GetTraceCategories(names);
    const auto a = std::find(names.begin(), names.end(), "t.cat.a"),
               b = std::find(names.begin(), names.end(), "t.cat.b");
    // Checking b is enough: if a were missing, it would be the end iterator, and the comparison
    // below would fail.
    ASSERT_NE(b, names.end());
    EXPECT_LT(a, b);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(GetTraceVolume("t.cat.b"), kDefaultTraceVolume);
}

TEST_F(Tracing, DebugTraceReachesTheDebuggerButNotTheMasterHandler)
{
    DebugTrace("note");
    EXPECT_THAT(DebuggerTexts(), ElementsAre("note"));
    EXPECT_TRUE(handler.texts.empty());
    RemoveMasterTraceHandler();
    EXPECT_EQ(GetMasterTraceHandler(), nullptr);
    // Tracing without a master handler has to be harmless. The fixture's destructor installs the
    // former one again.
    QEL_TRACE("t.none", 1, "nobody hears this");
}

TEST_F(Tracing, ThreadsTraceWhileTheMasterHandlerAndVolumesChange)
{
    constexpr int kThreads = 4, kTexts = 2'000;
    CollectingHandler other;
    std::atomic<bool> stop = false;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t] {
                // Four threads share two categories, so that statements meet on the same category
                // as well as on different ones.
                const StdString category = "t.thread." + std::to_string(t % 2);
                for (int i = 0; i < kTexts; ++i)
                    QEL_TRACE(category, 1, std::to_string(t) + ":" + std::to_string(i));
            });
        }
        threads.emplace_back([&] {
            for (int i = 0; !stop; ++i) {
                InstallMasterTraceHandler(i % 2 ? &handler : &other);
                // Keeps adding and changing other categories meanwhile. Those of the tracing
                // threads are left alone, so their volume stays the same and every text passes.
                SetTraceVolume("t.thread.busy." + std::to_string(i % 50), i % 11);
            }
        });
        // The four tracing threads are joined by hand, because the fifth runs until stop is set.
        // Leaving the block without setting it would wait for that thread forever.
        for (int t = 0; t < kThreads; ++t)
            threads[t].join();
        stop = true;
    }
    // Each text reached one of the two handlers, and each thread's texts arrived there in order.
    EXPECT_EQ(handler.texts.size() + other.texts.size(), std::size_t{kThreads * kTexts});
    for (const auto* texts : {&handler.texts, &other.texts}) {
        std::vector<int> last(kThreads, -1);
        for (const StdString& text : *texts) {
            // From "3:17", stoi reads 3 and stops at the colon; the rest gives 17.
            const int thread = std::stoi(text), index = std::stoi(text.substr(text.find(':') + 1));
            // Gaps are fine here, as the missing texts went to the other handler; the sum of 8000
            // above accounts for them.
            EXPECT_GT(index, last[thread]);
            last[thread] = index;
        }
    }
}

TEST(DebugDatabase, HoldsEntriesInKeyOrderFromAnyThread)
{
    DebugDatabase& database = DebugDatabase::Instance();
    EXPECT_EQ(database.GetEntry("db.unknown"), "");
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&database, t] {
                for (int i = 0; i < 200; ++i) {
                    database.SetEntry("db.key" + std::to_string(i % 20), std::to_string(t));
                    // Reads a key seven places ahead of the one just written, so that reads and
                    // writes by different threads overlap.
                    database.GetEntry("db.key" + std::to_string((i + 7) % 20));
                }
            });
        }
    }
    database.SetEntry("db.key3", "replaced \xC3\xA9");
    EXPECT_EQ(database.GetEntry("db.key3"), "replaced \xC3\xA9");
    // The old content shows that GetDebugKeys replaces the list and does not add to it.
    std::vector<StdString> keys{"stale"};
    database.GetDebugKeys(keys);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The database is shared by the whole process, so only keys with this test's prefix are
    // counted. Indexes modulo 20 make 20 of them, however many threads wrote.
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const StdString& key) { return key.starts_with("db.key"); }),
              20);
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "stale"), keys.end());
}

/// Keeps each run it is handed.
class RunCollector : public UTF16StreamBufferImpl<UTF16Char> {
public:
    std::vector<UTF16String> runs;

protected:
    void OutputString(const UTF16Char* text) override { runs.emplace_back(text); }
};

TEST(StreamBuffer, HandsOnFullAreasAndTheRestAtAFlush)
{
    RunCollector buffer;
    UTF16OutputStream stream(&buffer);
    stream << UTF16String(2500, L'x');
    // 2500 units fill two areas of 1024, which are handed on at once; the remaining 452 wait for
    // the flush.
    ASSERT_EQ(buffer.runs.size(), 2u);
    EXPECT_EQ(buffer.runs[0].size(), 1024u);
    EXPECT_EQ(buffer.runs[1].size(), 1024u);
    stream.flush();
    ASSERT_EQ(buffer.runs.size(), 3u);
    EXPECT_EQ(buffer.runs[2].size(), 452u);
    stream.flush();
    EXPECT_EQ(buffer.runs.size(), 3u); // nothing pending, nothing handed on
}

TEST(StreamBuffer, KeepsASurrogatePairInOneRun)
{
    RunCollector buffer;
    UTF16OutputStream stream(&buffer);
    const UTF16String pair = L"\U0001F600";
    // After 1023 units just one place is left in the area, so the pair would be cut in half. The
    // first run must therefore end one unit short and the pair open the second.
    stream << UTF16String(1023, L'a') << pair << L"b" << std::flush;
    ASSERT_EQ(buffer.runs.size(), 2u);
    EXPECT_EQ(buffer.runs[0], UTF16String(1023, L'a'));
    EXPECT_EQ(buffer.runs[1], pair + L"b");
    // Not one unit is lost or turned into a replacement character on the way.
    EXPECT_EQ(utility::UTF16to8(buffer.runs[1]), "\xF0\x9F\x98\x80"
                                                 "b");
}

TEST_F(Tracing, TheDebugStreamPassesFlushedTextToDebugTrace)
{
    utility::streams::Debug << L"caf\u00E9 " << 42 << std::flush;
    // The three insertions arrive as one text, converted to UTF-8, because nothing is passed on
    // before the flush.
    EXPECT_THAT(DebuggerTexts(), ElementsAre("caf\xC3\xA9 42"));
    EXPECT_TRUE(handler.texts.empty());

    RunCollector mine;
    utility::UTF16StreamBuffer* const first = utility::SetStreamBuffer(utility::streams::Debug, &mine);
    utility::streams::Debug << L"mine" << std::flush;
    // The stream is global and this test's buffer is local, so the first buffer must be back
    // before the test ends.
    EXPECT_EQ(utility::SetStreamBuffer(utility::streams::Debug, first), &mine);
    EXPECT_THAT(mine.runs, ElementsAre(L"mine"));
    EXPECT_EQ(DebuggerTexts().size(), 1u);
}

} // namespace
} // namespace qelcore::debug
