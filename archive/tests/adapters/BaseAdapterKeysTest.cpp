#include "ArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/ErrorMatchers.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelui::ui {
namespace {

using controls::UI_ControlView;
using limner::ColorRGBA;
using qelcore::proplist::PropList;

class BaseAdapterKeysTest : public ArchiveTest {};

TEST_F(BaseAdapterKeysTest, TheNodeLevelWritesTheFrameInItsParentAndResetsWhatASectionLacks)
{
    const auto parent = MakeRef<UI_SubView>();
    const auto node = testing::AddChild(*parent, {10, 20, 30, 40});
    node->UI_SetNodeID("made");
    node->UI_SetToolTip(L"Old", 100);

    PropList section;
    GetUI_NodeAdapter()->GetProperties(node, section, true);
    const PropList& bounds = *section.GetSubList("bounds");
    std::int32_t type = 0;
    float left = 0, top = 0, width = 0, height = 0;
    EXPECT_TRUE(bounds.GetValue(".aptype", type) && bounds.GetValue("left", left) && bounds.GetValue("top", top) &&
                bounds.GetValue("width", width) && bounds.GetValue("height", height));
    EXPECT_EQ(std::tuple(type, left, top, width, height), std::tuple(1, 10.f, 20.f, 30.f, 40.f));

    // The flat form of the frame, and nothing else: hidden, no id, an empty tool tip.
    PropList flat;
    flat.SetValue("left", 5.f);
    flat.SetValue("top", 6.f);
    flat.SetValue("width", 7.f);
    flat.SetValue("height", 8.f);
    GetUI_NodeAdapter()->SetProperties(node, flat);
    EXPECT_EQ(node->UI_GetLocalRectF(true), RectF(5, 6, 7, 8));
    EXPECT_FALSE(node->UI_IsShown());
    EXPECT_EQ(node->UI_GetNodeID(), "");
    EXPECT_EQ(node->UI_GetToolTip(), L"");
    EXPECT_EQ(node->UI_GetToolTipWidth(), 400);
}

TEST_F(BaseAdapterKeysTest, TextsThatAreKeysAreLocalised)
{
    struct Case {
        const wchar_t* text;
        bool answer;
        const wchar_t* after;
    };
    for (const Case& c :
         {Case{L"($$$/qelui/dialogs/OK=OK)", true, L"OK"}, Case{L"$$$/qelui/tests/Two=Two", true, L"Two"},
          Case{L"X", true, L"X"}, Case{L"", false, L""}, Case{L"Plain text", false, L"Plain text"}}) {
        UTF16String text = c.text;
        EXPECT_EQ(LocalizeAdapterString(text), c.answer) << c.text;
        EXPECT_EQ(text, c.after);
    }
    const auto node = MakeRef<UI_SubView>();
    node->UI_SetToolTip(L"($$$/qelui/dialogs/Cancel=Cancel)");
    GetUI_NodeAdapter()->Localize(node);
    EXPECT_EQ(node->UI_GetToolTip(), L"Cancel");
}

TEST_F(BaseAdapterKeysTest, TheSubViewLevelReadsBindingsInEitherForm)
{
    struct Case {
        const char* name;
        std::function<void(PropList&)> fill;
        unsigned char binding;
    };
    const auto constraints = [](std::uint32_t value) {
        return [value](PropList& section) {
            archivekeys::NewTypedList(section, "Constraints", archivekeys::ListType::Constraints)
                .SetValue("constraints", value);
        };
    };
    const Case cases[] = {
        {"flat keys",
         [](PropList& s) {
             s.SetValue("BindRightEdgeToParentRight", true);
             s.SetValue("BindBottomEdgeToParentBottom", true);
         },
         0x0C},
        {"a list over flat keys",
         [&](PropList& s) {
             s.SetValue("CenterVertical", true);
             constraints(0x11)(s);
         },
         0x11},
        {"the highest value", constraints(255), 255},
        {"nothing", [](PropList&) {}, 0},
    };
    for (const Case& c : cases) {
        const auto view = MakeRef<UI_SubView>();
        view->UI_SetLayoutBinding(kBindCenterHorizontally);
        PropList section;
        c.fill(section);
        GetUI_SubViewAdapter()->SetProperties(view, section);
        EXPECT_EQ(view->UI_GetLayoutBinding().GetWord(), c.binding) << c.name;
    }

    const auto view = MakeRef<UI_SubView>();
    view->UI_SetLayoutsChildren(true);
    PropList tooLarge;
    constraints(256)(tooLarge);
    // An archive is outside text: a value out of range is the library's error, which names it.
    EXPECT_THAT([&] { GetUI_SubViewAdapter()->SetProperties(view, tooLarge); },
                qelui::testing::RaisesKey(kBindingOutOfRangeKey));
    EXPECT_TRUE(view->UI_GetLayoutsChildren()) << "nothing is applied";
    PropList notAList;
    notAList.SetValue("Constraints", std::uint32_t{4});
    EXPECT_THAT([&] { GetUI_SubViewAdapter()->SetProperties(view, notAList); },
                qelui::testing::RaisesKey(kBindingNotAListKey));
    EXPECT_TRUE(view->UI_GetLayoutsChildren()) << "nothing is applied";
}

TEST_F(BaseAdapterKeysTest, LayoutFlagsThatASectionLacksKeepTheirValue)
{
    const auto view = MakeRef<UI_SubView>();
    view->UI_SetSubViewLayoutFlags(kAutoLayoutEnabled | kAutoLayoutScaleChildren);
    PropList section;
    section.SetValue("AutoLayout", false);
    section.SetValue("AutoLayout_Horizontal", true);
    GetUI_SubViewAdapter()->SetProperties(view, section);
    EXPECT_EQ(view->UI_GetSubViewLayoutFlags(), kAutoLayoutHorizontal | kAutoLayoutScaleChildren);

    PropList written;
    GetUI_SubViewAdapter()->GetProperties(view, written, true);
    for (const auto& [key, on] :
         {std::pair("AutoLayout", false), std::pair("AutoLayout_Horizontal", true),
          std::pair("AutoLayout_ScaleChildren", true), std::pair("AutoLayout_MaintainMargins", false)}) {
        bool value = !on;
        EXPECT_TRUE(written.GetValue(key, value)) << key;
        EXPECT_EQ(value, on) << key;
    }
}

TEST_F(BaseAdapterKeysTest, TheControlLevelDisablesAControlWithoutEnabled)
{
    const auto control = MakeRef<UI_ControlView>();
    control->SetDownState(true);
    GetUI_ControlViewAdapter()->SetProperties(control, PropList());
    EXPECT_TRUE(control->IsDisabled());
    EXPECT_FALSE(control->GetDownState());

    // Levels leave nodes of another class alone.
    const auto view = MakeRef<UI_SubView>();
    PropList section;
    GetUI_ControlViewAdapter()->GetProperties(view, section, true);
    GetUI_ControlViewAdapter()->SetProperties(view, section);
    EXPECT_TRUE(section.IsEmpty());
    EXPECT_FALSE(view->UI_IsDisabled());
}

TEST_F(BaseAdapterKeysTest, WhichNodesTheBaseAdaptersClaim)
{
    const auto view = MakeRef<UI_SubView>();
    const auto control = MakeRef<UI_ControlView>();
    EXPECT_TRUE(GetUI_NodeAdapter()->DoesWorkWithNode(nullptr));
    EXPECT_TRUE(GetUI_NodeAdapter()->DoesWorkWithNode(view));
    EXPECT_FALSE(GetUI_TransformSubViewAdapter()->DoesWorkWithNode(view));
    EXPECT_TRUE(GetUI_SubViewAdapter()->DoesWorkWithNode(control));
    EXPECT_FALSE(GetUI_ControlViewAdapter()->DoesWorkWithNode(view));
    EXPECT_FALSE(GetUI_InteractiveControlViewAdapter()->DoesWorkWithNode(control));
    EXPECT_EQ(GetUI_TransformSubViewAdapter()->GetDefaultSize(), PointF(100, 100));
    EXPECT_EQ(GetUI_ControlViewAdapter()->GetDefaultSize(), PointF(80, 19));
}

TEST_F(BaseAdapterKeysTest, TypedListsNameTheirKind)
{
    PropList section;
    archivekeys::WriteColorProperty("fill", ColorRGBA(0.25f, 0.5f, 0.75f, 0.5f), section);
    std::int32_t type = 0;
    EXPECT_TRUE(section.GetSubList("fill")->GetValue(".aptype", type));
    EXPECT_EQ(type, 3);
    EXPECT_EQ(archivekeys::ReadColorProperty("fill", section), ColorRGBA(0.25f, 0.5f, 0.75f, 0.5f));

    // Without "alpha" a colour is transparent; without the list it is opaque black.
    section.GetSubList("fill")->Remove("alpha");
    EXPECT_EQ(archivekeys::ReadColorProperty("fill", section), ColorRGBA(0.25f, 0.5f, 0.75f, 0));
    EXPECT_EQ(archivekeys::ReadColorProperty("stroke", section), ColorRGBA(0, 0, 0, 1));

    const UTF16String names[] = {L"One", L"Two"};
    archivekeys::WriteChoiceList(section, "choice", 1, names);
    std::int32_t selected = -1;
    EXPECT_TRUE(archivekeys::ReadChoiceSelected(section, "choice", selected));
    EXPECT_EQ(selected, 1);
    std::vector<UTF16String> items;
    EXPECT_TRUE(section.GetSubList("choice")->GetValue("items", items));
    EXPECT_THAT(items, ::testing::ElementsAre(L"One", L"Two"));
    EXPECT_FALSE(archivekeys::ReadChoiceSelected(section, "fill", selected)) << "a list without \"selected\"";
}

/// Reaches the number-format functions, which are there for the number adapters.
struct NumberFormatAdapter : UI_NodeAdapterBase {
    using UI_NodeAdapterBase::AddNumberFormatPropertyNames;
    using UI_NodeAdapterBase::NumberFormatFlagsFromPropList;
    using UI_NodeAdapterBase::NumberFormatFlagsToPropList;
};

TEST_F(BaseAdapterKeysTest, NumberFormatFlagsTravelAsSevenBoolKeys)
{
    PropList section;
    NumberFormatAdapter::NumberFormatFlagsToPropList(Flags<unsigned short>{0x0009}, section);
    UI_NodeAdapterBase::PropertyNames names;
    NumberFormatAdapter::AddNumberFormatPropertyNames(names);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), L"formatNormal");
    for (const UTF16String& name : names) {
        bool on = false;
        EXPECT_TRUE(section.GetValue(UTF16to8(name), on)) << UTF16to8(name);
        EXPECT_EQ(on, name == L"formatNoLocalization" || name == L"formatUseSeparator") << UTF16to8(name);
    }
    Flags<unsigned short> flags{0x0046};
    NumberFormatAdapter::NumberFormatFlagsFromPropList(flags, section);
    EXPECT_EQ(flags.GetWord(), 0x0049);
}

} // namespace
} // namespace qelui::ui
