/*
 * Tests how a node's properties are looked up by name through the adapters that fit its class. A
 * gadget class known only here gets a small chain of adapters that write fixed values, and the
 * tests read those back through NodeAdapterManager, which supplies the adapter sets, and
 * FuzzyPropertyManager, which searches them. The adapters are namespace constants shared by the
 * tests, while the question counter starts again from zero with each fixture. Later tests repeat
 * the look-ups on library controls and on a null node.
 */
#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/automation/properties/FuzzyPropertyManager.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/core/proplist/PropList.h>
#include <qelui/ui/node/UI_SubView.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

#include "../actions/TraceCapture.h"

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::proplist::PropList;
using qelcore::utility::MakeRef;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::StartsWith;
using ui::UI_NodeAdapterBase;

/// A node class that only the adapters below know, besides the library's adapters of its bases.
class Gadget : public ui::UI_SubView {
public:
    // Read only by LabelAdapter. It belongs to the object and not to its class, so two gadgets of
    // one class can get different answers from that adapter.
    bool labelled = false;
};

/// Counts how often the registry is asked about gadgets.
int gGadgetQuestions = 0;

/// The level that both gadget adapters derive from; it writes values of every stored type.
class PartAdapter : public UI_NodeAdapterBase {
public:
    // Hanging this level under the library's sub-view adapter puts it at depth 3: UI_Node is 1 and
    // UI_SubView is 2.
    PartAdapter() : UI_NodeAdapterBase(L"test::Part", ui::GetUI_SubViewAdapter(), false, false) {}

protected:
    void GetProperties(ui::UI_NodePtr, PropList& section) const override
    {
        section.SetValue("small", std::uint16_t{7});
        // Needs more than 32 bits: 0x1'0000'0005 has 5 in its low half, which is what a read into
        // a 32-bit long gives.
        section.SetValue("wide", std::int64_t{0x1'0000'0005});
        section.SetValue("precise", 2.5);
        section.SetValue("count", std::int32_t{1});
        // The bytes C3 A9 are one character in UTF-8, U+00E9, so the five bytes here read back as
        // four wide characters.
        section.SetValue("narrow", StdString("caf\xC3\xA9"));
        section.SetValue("shared", StdString("from the part"));
        // The slash is part of this key. The next line stores another value under the same
        // spelling, but as "value" inside a sub-list "group", so the result (1 or 2) shows whether
        // a name was split.
        section.SetValue("group/value", std::int32_t{1});
        section.NewSubList("group")->SetValue("value", std::int32_t{2});
        // Two nested lists and a value, all with empty names. The name "//" splits into three
        // empty parts and so arrives at this 3.
        section.NewSubList("")->NewSubList("")->SetValue("", std::int32_t{3});
    }
};
// Stands before the two adapters that take its address, because constants in one file are
// constructed in the order they are written.
const PartAdapter kPartAdapter;

class GadgetAdapter : public UI_NodeAdapterBase {
public:
    GadgetAdapter() : UI_NodeAdapterBase(L"test::Gadget", &kPartAdapter, true, false) {}
    bool DoesWorkWithNode(ui::UI_NodePtr node) const override
    {
        // Counted before the cast, so a question about a node of another class counts too.
        ++gGadgetQuestions;
        return dynamic_cast<const Gadget*>(node.get()) != nullptr;
    }

protected:
    void GetProperties(ui::UI_NodePtr, PropList& section) const override
    {
        // Same key as in the part adapter but stored as wide text, so a reader sees both which
        // level answered and that either string type can be read.
        section.SetValue("shared", UTF16String(L"from the gadget"));
    }
};
const GadgetAdapter kGadgetAdapter;

/// A second adapter of one depth, which works with a gadget only when the first gadget of its kind is labelled.
class LabelAdapter : public UI_NodeAdapterBase {
public:
    LabelAdapter() : UI_NodeAdapterBase(L"test::Label", &kPartAdapter, false, false) {}
    bool DoesWorkWithNode(ui::UI_NodePtr node) const override
    {
        const auto* gadget = dynamic_cast<const Gadget*>(node.get());
        // The answer depends on the object's state. A set cached per class therefore keeps
        // whatever the first gadget asked about gave.
        return gadget && gadget->labelled;
    }
};
const LabelAdapter kLabelAdapter;

/// The adapter set as (order number, name) pairs.
std::vector<std::pair<std::uint32_t, UTF16String>> Describe(const AdapterSet& adapters)
{
    std::vector<std::pair<std::uint32_t, UTF16String>> described;
    // Keeps the set's own order, which lets a test check that deeper adapters come first.
    for (const auto& [depth, adapter] : adapters)
        described.emplace_back(depth, adapter->GetName());
    return described;
}

class FuzzyPropertyManagerTest : public UITest {
protected:
    // GoogleTest builds a new fixture for each test, so no count is carried over from the test
    // before.
    FuzzyPropertyManagerTest() { gGadgetQuestions = 0; }

    boost::intrusive_ptr<Gadget> mGadget = MakeRef<Gadget>();
    FuzzyPropertyManager mProperties{"/"};
};

TEST_F(FuzzyPropertyManagerTest, AdapterSetsRunFromTheMostDerivedAndAreMadeOncePerClass)
{
    NodeAdapterManager manager;
    const AdapterSetPtr adapters = manager.GetAdaptersForNodeType(mGadget);
    EXPECT_THAT(Describe(*adapters), ElementsAre(Pair(4u, L"test::Gadget"), Pair(3u, L"test::Part"),
                                                 Pair(2u, L"qelui::ui::UI_SubView"), Pair(1u, L"qelui::ui::UI_Node")));
    // One question to the gadget adapter was enough to build the set; the same count after the
    // next look-up shows that the cached set was used.
    EXPECT_EQ(gGadgetQuestions, 1);

    // A labelled gadget would also have the label adapter, but its class has its set already.
    const auto labelled = MakeRef<Gadget>();
    labelled->labelled = true;
    EXPECT_EQ(manager.GetAdaptersForNodeType(labelled), adapters);
    EXPECT_EQ(gGadgetQuestions, 1);

    // Two adapters that share their base: the base is there once.
    NodeAdapterManager fresh;
    // The new manager has no cached sets, and its first gadget is the labelled one, so both
    // adapters of depth 4 say yes. They tie on depth, hence the comparison without order.
    EXPECT_THAT(Describe(*fresh.GetAdaptersForNodeType(labelled)),
                ::testing::UnorderedElementsAre(Pair(4u, L"test::Gadget"), Pair(4u, L"test::Label"),
                                                Pair(3u, L"test::Part"), Pair(2u, L"qelui::ui::UI_SubView"),
                                                Pair(1u, L"qelui::ui::UI_Node")));

    // Copies share the sets; a null node gets an empty set of its own.
    NodeAdapterManager copy = manager;
    EXPECT_EQ(copy.GetAdaptersForNodeType(mGadget), adapters);
    EXPECT_TRUE(manager.GetAdaptersForNodeType(nullptr)->empty());
}

TEST_F(FuzzyPropertyManagerTest, EachClassKeepsItsOwnSetAmongLocalAndLibraryClasses)
{
    // The gadget's class is local to this file, the others are the library's: a cache that orders them as the
    // run-time library does can miss a class that it holds, or take two classes for one.
    const std::vector<ui::UI_NodePtr> nodes = {
        mGadget, MakeRef<controls::UI_TextButton>(), MakeRef<controls::UI_Checkbox>(),
        MakeRef<controls::UI_Slider>(controls::SliderDirection::X_POINTER_UP, /*hasBorder=*/false),
        MakeRef<ui::UI_SubView>()};
    NodeAdapterManager manager;
    std::vector<AdapterSetPtr> first;
    for (const ui::UI_NodePtr& node : nodes)
        first.push_back(manager.GetAdaptersForNodeType(node));
    for (std::size_t round = 0; round < 2; ++round) {
        // Looks the nodes up in the reverse of the order that filled the cache. The test
        // decrements after comparing, so the body sees 4, 3, 2, 1, 0 and the unsigned index is not
        // used once it has passed zero.
        for (std::size_t index = nodes.size(); index-- > 0;) {
            EXPECT_EQ(manager.GetAdaptersForNodeType(nodes[index]), first[index]) << "node " << index;
            // Compares each set with those before it, which covers all ten pairs of the five
            // classes in a round.
            for (std::size_t other = 0; other < index; ++other)
                EXPECT_NE(first[other], first[index]) << "nodes " << other << " and " << index;
        }
    }
}

TEST_F(FuzzyPropertyManagerTest, ValuesAreReadByTypeFromTheFirstAdapterThatHasThem)
{
    long number = -1;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(mGadget, "small", number));
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(mGadget, "wide", number));
    EXPECT_EQ(number, 5) << "the low 32 bits";
    // A stored double is not turned into an integer. The 5 from the previous read must still be
    // there, because a failed read leaves the output alone.
    EXPECT_FALSE(mProperties.GetFuzzyPropertyForNode(mGadget, "precise", number));
    EXPECT_EQ(number, 5);

    float real = 0;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(mGadget, "precise", real));
    EXPECT_EQ(real, 2.5f);

    bool flag = true;
    // An integer of 1 does not count as a bool: the types must fit, not just the values.
    EXPECT_FALSE(mProperties.GetFuzzyPropertyForNode(mGadget, "count", flag));
    EXPECT_TRUE(flag);

    UTF16String text;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(mGadget, "narrow", text));
    EXPECT_EQ(text, L"caf\u00E9");
    // Both levels hold this key. The gadget adapter is at depth 4 and is asked before the part
    // adapter at depth 3, so its text wins.
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(mGadget, "shared", text));
    EXPECT_EQ(text, L"from the gadget");
    EXPECT_FALSE(mProperties.GetFuzzyPropertyForNode(mGadget, "missing", text));

    UTF16String main;
    EXPECT_TRUE(mProperties.GetMainAdapterNameForNode(mGadget, main));
    EXPECT_EQ(main, L"test::Gadget");
}

TEST_F(FuzzyPropertyManagerTest, SeparatorsLeadIntoSubLists)
{
    // The expected value is 0 where nothing is found, since the output variable starts at 0 and
    // must stay so.
    struct Case {
        const char* separators;
        const char* name;
        bool found;
        long value;
    };
    // With no separators the whole name is one key, giving 1. With ".,/" any one of the characters
    // splits, so "group,value" gives 2. The last two rows fail because "value" is a number that
    // cannot be entered like a list, and "group" is a list that cannot be read as a number.
    for (const Case& test : {
             Case{"/", "group/value", true, 2},
             Case{"", "group/value", true, 1},
             Case{".,/", "group,value", true, 2},
             Case{"/", "//", true, 3},
             Case{"/", "missing/value", false, 0},
             Case{"/", "group/value/more", false, 0},
             Case{"/", "group", false, 0},
         }) {
        FuzzyPropertyManager properties(test.separators);
        long value = 0;
        EXPECT_EQ(properties.GetFuzzyPropertyForNode(mGadget, test.name, value), test.found)
            << test.separators << " " << test.name;
        EXPECT_EQ(value, test.value) << test.separators << " " << test.name;
    }
}

TEST_F(FuzzyPropertyManagerTest, ControlsAnswerWithoutTheirClassBeingKnown)
{
    const TestWindowPtr window = MakeRef<TestWindow>();
    const auto button = window->Add<controls::UI_TextButton>({10, 10, 80, 20});
    button->SetText(L"Apply");
    const auto check = window->Add<controls::UI_Checkbox>({10, 40, 80, 16});
    check->SetValue(controls::CheckboxValue::Checked);
    const auto slider =
        window->Add<controls::UI_Slider>({10, 70, 120, 20}, controls::SliderDirection::X_POINTER_UP, false);
    slider->SetExtent({0, 100});
    slider->SetValue(40);
    // Held as plain node pointers, so the look-ups below get no help from the static types of the
    // controls.
    const std::vector<ui::UI_NodePtr> nodes{button, check, slider};

    UTF16String label;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(nodes[0], "text", label));
    EXPECT_EQ(label, L"Apply");
    bool checked = false;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(nodes[1], "checked", checked));
    EXPECT_TRUE(checked);
    float value = 0;
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(nodes[2], "value", value));
    EXPECT_EQ(value, 40);
    float width = 0;
    // Goes through a "bounds" sub-list. The 120 is the third number of the rectangle the slider
    // was added with.
    EXPECT_TRUE(mProperties.GetFuzzyPropertyForNode(nodes[2], "bounds/width", width));
    EXPECT_EQ(width, 120);

    UTF16String main;
    EXPECT_TRUE(mProperties.GetMainAdapterNameForNode(nodes[0], main));
    EXPECT_EQ(main, L"qelui::controls::UI_TextButton");
    EXPECT_TRUE(mProperties.GetMainAdapterNameForNode(nodes[1], main));
    EXPECT_EQ(main, L"qelui::controls::UI_Checkbox");
}

TEST_F(FuzzyPropertyManagerTest, ANullNodeHasNothingAndEveryLookUpIsTraced)
{
    const TraceCapture trace;
    UTF16String text = L"kept";
    EXPECT_FALSE(mProperties.GetFuzzyPropertyForNode(nullptr, "shared", text));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(mProperties.GetMainAdapterNameForNode(nullptr, text));
    EXPECT_EQ(text, L"kept");
    long number = 0;
    // The second, identical look-up is deliberate: it must write its own line even though the
    // gadget's class has been met before. With the two null look-ups above, that makes four lines.
    mProperties.GetFuzzyPropertyForNode(mGadget, "small", number);
    mProperties.GetFuzzyPropertyForNode(mGadget, "small", number);

    ASSERT_EQ(TraceCapture::Lines().size(), 4u);
    for (const StdString& line : TraceCapture::Lines()) {
        EXPECT_THAT(line, StartsWith("GetAdapters elapsed time: "));
        EXPECT_EQ(line.back(), '\n');
        // The first newline is also the last character, so each trace is exactly one line.
        EXPECT_EQ(line.find('\n'), line.size() - 1);
    }
}

} // namespace
} // namespace qelui::automateui
