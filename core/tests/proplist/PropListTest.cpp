#include <qelui/core/proplist/PropListUtils.h>

#include <qelui/core/files/ByteStream.h>
#include <qelui/core/xml/Parser.h>

#include "Support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <malloc.h>

#include <cfloat>
#include <numeric>

namespace qelcore::proplist::utils {
namespace {

using namespace std::string_literals;

StdString ToXML(const PropList& list)
{
    StdString xml;
    WritePropList(xml, list);
    return xml;
}

PropList FromXML(std::string_view xml)
{
    PropList list;
    ReadPropList(xml, list);
    return list;
}

StdString DocumentWith(const StdString& value)
{
    return "<prop.map version='4'><prop.list><prop.pair><key>k</key>" + value + "</prop.pair></prop.list></prop.map>";
}

PropList SmallList()
{
    PropList list;
    list.SetValue("<\xC3\xA9>", L"a&b\r");
    WritePoint32(*list.NewSubList("sub"), "at", {1, -2});
    list.SetValue("x", 0.5f);
    return list;
}

TEST(PropList, ReadsOnlyTheStoredType)
{
    PropList list;
    list.SetValue("number", 7L);
    list.SetValue("text", "bytes");
    int signedValue = 0;
    unsigned long unsignedValue = 1;
    bool flag = false;
    EXPECT_TRUE(list.GetValue("number", signedValue));
    EXPECT_FALSE(list.GetValue("number", unsignedValue));
    EXPECT_FALSE(list.GetValue("text", flag));
    EXPECT_FALSE(list.GetValue("absent", signedValue));
    EXPECT_EQ(signedValue, 7);
    EXPECT_EQ(unsignedValue, 1u);
    EXPECT_EQ(list.GetSubList("number"), nullptr);

    geom::Rect32 rect(1, 2, 3, 4);
    WritePoint32(list, "point", {5, 6});
    EXPECT_FALSE(ReadRect32(list, "point", rect));
    EXPECT_EQ(rect, geom::Rect32(1, 2, 3, 4));
}

TEST(PropList, CopiesDeeplyEvenFromItsOwnSubList)
{
    const PropList original = SmallList();
    PropList copy = original;
    copy.GetSubList("sub")->SetValue("more", true);
    EXPECT_EQ(original, SmallList());
    copy = *copy.GetSubList("sub");
    EXPECT_EQ(copy.GetKeys(), (std::vector<StdString>{"at", "more"}));
}

TEST(PropListXML, EveryValueComesBackExactly)
{
    UTF16String everyUnit(0x10000, L'\0');
    std::iota(everyUnit.begin(), everyUnit.end(), L'\0');
    const PropList::Value values[] = {true,
                                      false,
                                      std::int16_t{INT16_MIN},
                                      std::uint16_t{UINT16_MAX},
                                      INT32_MIN,
                                      UINT32_MAX,
                                      INT64_MIN,
                                      UINT64_MAX,
                                      0.1f,
                                      FLT_MAX,
                                      FLT_TRUE_MIN,
                                      -INFINITY,
                                      0.1 + 0.2,
                                      -DBL_MAX,
                                      DBL_TRUE_MIN,
                                      ""s,
                                      " \r\n\t\0 "s,
                                      "not UTF-8: \xE9\xFF"s,
                                      utility::UTF16to8(everyUnit),
                                      ToXML(SmallList()),
                                      everyUnit,
                                      L""s,
                                      std::vector<int>{1, -2},
                                      std::vector<float>{},
                                      std::vector<StdString>{"\xFF", "a"},
                                      std::vector<UTF16String>{L"", L" \xDC00"},
                                      PropList::SubList(PropList()),
                                      PropList::SubList(SmallList())};

    PropList list;
    for (const PropList::Value& value : values) {
        list.SetValue(std::to_string(&value - values), value);
        if (const auto* text = std::get_if<StdString>(&value))
            list.SetValue(*text, true);
    }
    const PropList copy = FromXML(ToXML(list));
    ASSERT_EQ(copy.GetKeys(), list.GetKeys());
    for (const auto& [key, value] : list.GetEntries())
        EXPECT_TRUE(copy.GetEntries().at(key) == value) << key;
}

TEST(PropListXML, ReadsTheFormOfStoredFiles)
{
    const PropList list = FromXML(R"(<?xml version='1.0'?>
        <prop.map version='1'> <prop.list>
          <prop.pair> <key>count</key> <int type='unsigned' size='32'> 3 </int> </prop.pair>
          <prop.pair> <key>big</key> <float>-1.07374e+008</float> </prop.pair>
          <prop.pair> <key>spot</key>
            <array> <array.type><int type='signed' size='32'/></array.type>
              <int type='signed' size='32'>8</int> <int type='signed' size='32'>3</int> </array>
          </prop.pair>
        </prop.list> </prop.map>)");
    PropList expected;
    expected.SetValue("count", 3u);
    expected.SetValue("big", -1.07374e8f);
    WritePoint32(expected, "spot", {8, 3});
    EXPECT_EQ(list, expected);

    const StdString xml = ToXML(list);
    EXPECT_TRUE(xml.starts_with("<?xml version='1.0'?>\r\n<prop.map version='4'>\r\n<prop.list>"));
    EXPECT_LT(xml.find("<key>big"), xml.find("<key>count"));
}

TEST(PropListXML, KeysComeInByteOrderAndTheLastOfARepeatedKeyHolds)
{
    const PropList list = FromXML("<prop.map version='4'><prop.list>"
                                  "<prop.pair><key>b</key><true/></prop.pair>"
                                  "<prop.pair><key>\xC3\xA9</key><true/></prop.pair>"
                                  "<prop.pair><key>a</key><int type='signed' size='32'>1</int></prop.pair>"
                                  "<prop.pair><key>ab</key><true/></prop.pair>"
                                  "<prop.pair><key>a</key><int type='signed' size='32'>2</int></prop.pair>"
                                  "</prop.list></prop.map>");
    EXPECT_EQ(list.GetKeys(), (std::vector<StdString>{"a", "ab", "b", "\xC3\xA9"}));
    int a = 0;
    EXPECT_TRUE(list.GetValue("a", a));
    EXPECT_EQ(a, 2);
}

TEST(PropListXML, BadTextLeavesTheListAsItWas)
{
    PropList list = SmallList();
    for (const StdString& xml :
         {"<prop.list/>"s, "<prop.map version='4'/>"s, "<prop.map version='9'><prop.list/></prop.map>"s,
          DocumentWith(""), DocumentWith("<true/><true/>"), DocumentWith("<what/>"), DocumentWith("<int>1x</int>"),
          DocumentWith("<int type='unsigned'>-1</int>"), DocumentWith("<int size='16'>40000</int>"),
          DocumentWith("<float/>"), DocumentWith("<string><true/></string>"), DocumentWith("<array/>"),
          DocumentWith("<array><int>1</int><float>1</float></array>"), DocumentWith("<array><true/></array>")})
        EXPECT_EQ(test::RaisedKey([&] { ReadPropList(xml, list); }), kMalformedPropListKey) << xml;

    const StdString whole = DocumentWith("<string>a&amp;b</string>");
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_EQ(test::RaisedKey([&] { ReadPropList(whole.substr(0, length), list); }), xml::kMalformedXMLKey)
            << length;
    EXPECT_EQ(list, SmallList());
}

TEST(PropListXML, WritesNothingThatItCouldNotRead)
{
    PropList list;
    PropList* innermost = &list;
    for (int level = 0; level < 499; ++level)
        innermost = innermost->NewSubList("k");
    EXPECT_TRUE(FromXML(ToXML(list)) == list);
    innermost->SetValue("k", true);
    EXPECT_EQ(test::RaisedKey([&] { ToXML(list); }), kPropListTooDeepKey);
}

/// The deepest list that the reader takes: each level's one pair holds the next level, and the innermost list holds a
/// value, so a copy or a comparison that stopped short would differ.
StdString DeepestDocument()
{
    // The map and the outermost list take two elements; each nested list takes its pair and itself.
    constexpr std::size_t kNestedLists = (xml::kMaxNestingDepth - 2) / 2 - 1;
    StdString xml = "<prop.map version='4'><prop.list>";
    for (std::size_t level = 0; level < kNestedLists; ++level)
        xml += "<prop.pair><key>k</key><prop.list>";
    xml += "<prop.pair><key>v</key><true/></prop.pair>";
    for (std::size_t level = 0; level < kNestedLists; ++level)
        xml += "</prop.list></prop.pair>";
    return xml + "</prop.list></prop.map>";
}

/// Runs `work` on a thread of which it may use only the last kStackBytes of the stack, and answers whether it came
/// back in time. A walk that recursed level by level through the deepest list would need far more, and a thread whose
/// stack overflows ends or stops without a word.
template <class Work>
bool RunsOnASmallStack(Work work)
{
    constexpr std::size_t kStackBytes = 64 * 1024;
    constexpr DWORD kDeadlineMs = 60'000;
    struct Run {
        Work& work;
        bool done = false;
    } run{work};
    const auto start = [](void* parameter) -> DWORD {
        auto& run = *static_cast<Run*>(parameter);
        ULONG_PTR low = 0, high = 0;
        GetCurrentThreadStackLimits(&low, &high);
        // Everything but the last kStackBytes is taken first; the allocation touches each page on its way down.
        const std::size_t free = reinterpret_cast<ULONG_PTR>(&low) - low;
        volatile auto* taken = static_cast<char*>(_alloca(free - kStackBytes));
        taken[0] = 0;
        run.work();
        run.done = true;
        return 0;
    };
    const HANDLE thread = CreateThread(nullptr, 0, start, &run, 0, nullptr);
    if (!thread)
        return false;
    const bool ended = WaitForSingleObject(thread, kDeadlineMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended && run.done;
}

TEST(PropListXML, TheDeepestListThatReadsCopiesComparesWritesAndDies)
{
    const StdString xml = DeepestDocument();
    bool same = false, different = true, written = false;
    EXPECT_TRUE(RunsOnASmallStack([&] {
        PropList list;
        ReadPropList(xml, list);
        PropList copy = list;
        same = copy == list;
        PropList* innermost = &copy;
        while (PropList* next = innermost->GetSubList("k"))
            innermost = next;
        innermost->SetValue("v", false);
        different = copy == list;
        copy = list;
        written = ToXML(copy) == ToXML(FromXML(xml));
    }));
    EXPECT_TRUE(same);
    EXPECT_FALSE(different);
    EXPECT_TRUE(written);
}

TEST(PropListXML, SurvivesMutations)
{
    const StdString sample = ToXML(SmallList());
    std::mt19937 random(1);
    int accepted = 0;
    for (int i = 0; i < 100'000; ++i) {
        const StdString xml = test::Mutate(sample, random);
        PropList list;
        if (test::RaisedKey([&] { ReadPropList(xml, list); }).empty()) {
            ++accepted;
            ASSERT_TRUE(FromXML(ToXML(list)) == list) << xml;
        } else {
            ASSERT_TRUE(list.IsEmpty()) << xml;
        }
    }
    EXPECT_GT(accepted, 0);
}

TEST(PropListFile, LoadsWhatWasSavedAndTellsMissingFromDamaged)
{
    const test::TemporaryFolder folder;
    const UTF16String path = folder / L"list.xml";
    PropList list;
    EXPECT_FALSE(LoadPropList(path, list));
    SavePropList(path, SmallList());
    EXPECT_TRUE(LoadPropList(path, list));

    filesupport::WriteWholeFile(filesupport::File(path), "");
    EXPECT_FALSE(LoadPropList(path, list, /*ignoreErrors=*/true));
    EXPECT_EQ(test::RaisedKey([&] { LoadPropList(path, list); }), xml::kMalformedXMLKey);
    EXPECT_EQ(list, SmallList());
    EXPECT_EQ(test::RaisedKey([&] { SavePropList(folder / L"absent\\list.xml", list); }), filesupport::kWriteFailedKey);
}

} // namespace
} // namespace qelcore::proplist::utils
