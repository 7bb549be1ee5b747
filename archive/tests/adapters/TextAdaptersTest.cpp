/*
 * Checks how text fields, static texts and text crawls are archived and rebuilt, with special care
 * for passwords, which must not reach the archive. A text field is described on two levels: a form
 * such as single-line or password, which decides the flags of the new field, and the common
 * UI_TextEdit level, which holds the text. Because the forms share one C++ class, lookup by type
 * and DoesWorkWithNode give different answers, and the tests fix both. The rest covers defaults
 * for missing keys, choices beyond their table and texts stored as localisation keys.
 */
#include "ControlArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/TextAdapters.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/labels/UI_TextCrawl.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>
#include <qelui/controls/text/UI_TextEdit.h>

#include <gmock/gmock.h>

#include <functional>

namespace qelui::ui {
namespace {

using namespace controls;
using ::testing::IsEmpty;

class TextAdaptersTest : public ControlArchiveTest {};

// Finds the password form by its registered name. The result is used as a pointer throughout, so
// the test of lookup by type first asserts that it is not null.
const UI_NodeAdapterBase* PasswordAdapter()
{
    return UI_NodeAdapterBase::GetAdapterForName(L"qelui::controls::UI_PasswordTextEdit");
}

/// A field's text, with the focus that fields want of their own accord turned off.
void SetEditAwayFromDefaults(UI_TextEdit& edit)
{
    edit.SetWantsKeyboardFocus(false);
    // The field's own flags pick the text, so one function serves single-line and multi-line rows.
    // The multi-line text carries a line break that has to survive the trip.
    edit.SetValue(edit.IsMultiline() ? L"First line\r\nsecond line" : L"Some text");
}

TEST_F(TextAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    ExpectEachRoundTrips({
        {GetUI_TextEditSingleAdapter(), SetUpAs<UI_TextEdit>(SetEditAwayFromDefaults)},
        {GetUI_TextEditMultiAdapter(), SetUpAs<UI_TextEdit>(SetEditAwayFromDefaults)},
        {GetUI_TextEditMultiWithScrollAdapter(), SetUpAs<UI_TextEdit>(SetEditAwayFromDefaults)},
        {GetUI_ClearButtonTextEditAdapter(), SetUpAs<UI_TextEdit>(SetEditAwayFromDefaults)},
        // A password is never written, so the field's text stays at its default.
        {PasswordAdapter(), SetUpAs<UI_TextEdit>(SetEditAwayFromDefaults), {"text"}},
        {GetUI_StaticTextAdapter(), SetUpAs<UI_StaticText>([](UI_StaticText& label) {
             label.SetValue(L"One\r\nTwo");
             label.SetCustomFontSize(15.5f);
             label.SetIsMultiline(true);
             label.SetAlignment(ControlAlignment::End);
             label.SetTextTruncation(limner::TextTruncation::PathEllipsis);
         })},
        {GetUI_TextCrawlAdapter(), SetUpAs<UI_TextCrawl>([](UI_TextCrawl& crawl) {
             crawl.SetCrawlText(L"Credits");
             crawl.SetFontSize(17);
             crawl.SetLineSpacing(21);
             crawl.SetCrawlRate(30);
             crawl.SetInitialOffset(5);
             crawl.SetFadeInOutDistance(3);
             crawl.SetPauseBeforeStart(1.5f);
             crawl.SetPauseBeforeRestart(2);
             // Four different channel values, so that two channels swapped or one dropped would
             // show.
             crawl.SetTextColor(limner::ColorRGBA(0.2f, 0.4f, 0.6f, 0.8f));
         })},
    });
}

TEST_F(TextAdaptersTest, APasswordIsNeitherArchivedNorBuiltAgain)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto password = Make<UI_TextEdit>(PasswordAdapter(), root);
    password->SetValue(L"secret");
    const RoundTrip trip = RoundTripOf(root);
    // The search runs over the whole written text, so the password is caught under whatever key it
    // might appear.
    EXPECT_EQ(trip.written.find("secret"), StdString::npos);
    const auto* built = dynamic_cast<const UI_TextEdit*>(trip.Root()->ChildGet(0).get());
    ASSERT_TRUE(built);
    // The flag comes back although the text does not: the rebuilt field still hides what is typed
    // into it.
    EXPECT_TRUE(built->GetFlags().Test(kEditPassword));
    EXPECT_EQ(built->GetValue(), L"");
}

TEST_F(TextAdaptersTest, APasswordFieldGivesAnEmptyTextAlsoToPropertyReads)
{
    const auto field = MakeRef<UI_TextEdit>(kEditPassword);
    field->SetValue(L"secret");
    const auto plain = MakeRef<UI_TextEdit>();
    plain->SetValue(L"secret");
    for (const auto& [edit, text] : {std::pair{field, L""}, std::pair{plain, L"secret"}}) {
        // Starting from a text that neither field holds shows that the empty string was really
        // read. For a password field the key is present with an empty text, not missing.
        UTF16String written = L"unset";
        EXPECT_TRUE(WrittenSection(GetUI_TextEditAdapter(), edit).GetValue("text", written));
        EXPECT_EQ(written, text);
    }
}

TEST_F(TextAdaptersTest, EveryTextEditIsTakenForAPasswordFieldByItsType)
{
    // Pairs a way to make a node with the adapter that a lookup by its type must return. Four of
    // the rows make a UI_TextEdit with different flags, and the lookup gives the password form for
    // them all.
    struct Case {
        std::function<UI_NodePtr()> make;
        const UI_NodeAdapterBase* adapter;
    };
    const Case cases[] = {
        {[] { return MakeRef<UI_TextEdit>(); }, PasswordAdapter()},
        {[] { return MakeRef<UI_TextEdit>(kEditPassword); }, PasswordAdapter()},
        {[] { return MakeRef<UI_TextEdit>(kEditMultiLine); }, PasswordAdapter()},
        {[] { return MakeRef<UI_TextEdit>(kEditMultiLine | kEditVerticalScrollBar); }, PasswordAdapter()},
        {[] { return MakeRef<UI_ClearButtonTextEdit>(); }, GetUI_ClearButtonTextEditAdapter()},
        {[] { return MakeRef<UI_StaticText>(); }, GetUI_StaticTextAdapter()},
        {[] { return MakeRef<UI_TextCrawl>(); }, GetUI_TextCrawlAdapter()},
    };
    // Without this check a null expectation would match a lookup that found nothing, and the
    // message in the loop would call GetName on null.
    ASSERT_TRUE(PasswordAdapter());
    for (const Case& test : cases) {
        const UI_NodePtr node = test.make();
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(node.get()), test.adapter) << test.adapter->GetName();
    }
}

TEST_F(TextAdaptersTest, EachFormMakesItsFieldAndClaimsTheFieldsOfItsKind)
{
    struct Form {
        const UI_NodeAdapterBase* adapter;
        EditTextFlags flags;
        PointT<float> size;
        /// Whether it works with fields of flags 0, 0x20 (password), 0x01 (multi-line), 0x07 and 0x02.
        std::array<bool, 5> claims;
    };
    const EditTextFlags fields[] = {EditTextFlags(), kEditPassword, kEditMultiLine,
                                    kEditMultiLine | kEditHorizontalScrollBar | kEditVerticalScrollBar,
                                    kEditHorizontalScrollBar};
    // The claims follow the flag bits. The single-line and password forms take fields without the
    // multi-line bit, the plain multi-line form those with it, and the scrolling form those with a
    // bit of 0x07. So a field of 0x02 alone is claimed by the single-line, password and scrolling
    // forms, but not by the plain multi-line one.
    const Form forms[] = {
        {GetUI_TextEditSingleAdapter(), EditTextFlags(), {80, 19}, {true, true, false, false, true}},
        {PasswordAdapter(), kEditPassword, {80, 19}, {true, true, false, false, true}},
        {GetUI_TextEditMultiAdapter(), kEditMultiLine, {160, 100}, {false, false, true, true, false}},
        {GetUI_TextEditMultiWithScrollAdapter(), EditTextFlags(0x07), {160, 100}, {false, false, true, true, true}},
    };
    for (const Form& form : forms) {
        const UTF16String& name = form.adapter->GetName();
        // An empty section is enough here: the flags of the new field come from the form itself,
        // not from stored keys.
        const auto built = BuildWith<UI_TextEdit>(form.adapter, {});
        ASSERT_TRUE(built) << name;
        EXPECT_EQ(built->GetFlags(), form.flags) << name;
        EXPECT_EQ(form.adapter->GetDefaultSize(), form.size) << name;
        for (std::size_t field = 0; field < std::size(fields); ++field)
            EXPECT_EQ(form.adapter->DoesWorkWithNode(MakeRef<UI_TextEdit>(fields[field])), form.claims[field])
                << name << " with flags " << fields[field].GetWord();
    }
    // This adapter asks for its own class, so a plain text field does not qualify.
    EXPECT_FALSE(GetUI_ClearButtonTextEditAdapter()->DoesWorkWithNode(MakeRef<UI_TextEdit>()));
    // The common text level is no form: described as a node of its own, it builds nothing.
    EXPECT_FALSE(Build(archivetext::ArchiveOf(archivetext::Describe(GetUI_TextEditAdapter()))));
}

TEST_F(TextAdaptersTest, AFormWritesAnEmptySectionBeforeTheTextOfTheField)
{
    const auto edit = Make<UI_TextEdit>(GetUI_TextEditMultiWithScrollAdapter());
    edit->SetValue(L"Notes");
    const auto archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(TagOf(edit));
    // Sections are numbered from the node's own level downwards to its bases, so section-0 is the
    // form and section-1 the UI_TextEdit level.
    const PropList* sections = archive->GetPropList().GetSubList("root")->GetSubList("sections");
    ASSERT_TRUE(sections);
    const PropList* form = sections->GetSubList("section-0");
    const PropList* text = sections->GetSubList("section-1");
    ASSERT_TRUE(form && text);
    // The comparison covers the complete key list: a form that began to store something of its own
    // would fail here.
    EXPECT_EQ(form->GetKeys(), std::vector<StdString>{"sectionName"});
    UTF16String name;
    UTF16String written;
    EXPECT_TRUE(text->GetValue("sectionName", name) && text->GetValue("text", written));
    EXPECT_EQ(name, L"qelui::controls::UI_TextEdit");
    EXPECT_EQ(written, L"Notes");
}

TEST_F(TextAdaptersTest, StaticTextSectionsResetLinesAndTextButKeepAnUnknownChoice)
{
    PropList section;
    // Choices are stored as an index in a sub list: 3 is PathEllipsis and 2 is End.
    section.NewSubList("textTruncation")->SetValue("selected", std::int32_t{3});
    section.NewSubList("alignment")->SetValue("selected", std::int32_t{2});
    const auto label = BuildWith<UI_StaticText>(GetUI_StaticTextAdapter(), section);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetTextTruncation(), limner::TextTruncation::PathEllipsis);
    EXPECT_EQ(label->GetAlignment(), ControlAlignment::End);

    // SetProperties is called on a label that already has a text and several lines. A freshly
    // built label could not show whether a missing key resets a value or leaves it alone.
    const auto multiLine = MakeRef<UI_StaticText>();
    multiLine->SetValue(L"Was here");
    multiLine->SetIsMultiline(true);
    PropList beyondTheTable;
    // One past the last truncation index, 3. Such a choice changes nothing, so the label keeps the
    // truncation that a new one has.
    beyondTheTable.NewSubList("textTruncation")->SetValue("selected", std::int32_t{4});
    GetUI_StaticTextAdapter()->SetProperties(multiLine, beyondTheTable);
    EXPECT_FALSE(multiLine->GetIsMultiline());
    EXPECT_EQ(multiLine->GetValue(), L"");
    EXPECT_EQ(multiLine->GetTextTruncation(), MakeRef<UI_StaticText>()->GetTextTruncation());
}

TEST_F(TextAdaptersTest, ACrawlWithOnlyItsTextGetsTheSettingsOfANewOne)
{
    PropList section;
    section.SetValue("text", UTF16String(L"Credits"));
    const auto crawl = BuildWith<UI_TextCrawl>(GetUI_TextCrawlAdapter(), section);
    ASSERT_TRUE(crawl);
    EXPECT_EQ(crawl->GetCrawlText(), L"Credits");
    EXPECT_EQ(crawl->GetLineSpacing(), 13);
    EXPECT_EQ(crawl->GetCrawlRate(), 15);
    EXPECT_EQ(crawl->GetPauseBeforeStart(), 0);
    EXPECT_EQ(crawl->GetPauseBeforeRestart(), 0);
    EXPECT_EQ(crawl->GetFadeInOutDistance(), 0);
    EXPECT_EQ(crawl->GetInitialOffset(), 0);
    // Compared with the toolkit's own default text size, since this default is not a fixed number
    // of the adapter.
    EXPECT_EQ(crawl->GetFontSize(), UI_ControlView::DefaultTextSize());
    EXPECT_EQ(crawl->GetTextColor(), limner::ColorRGBA(0, 0, 0, 1));

    PropList redOnly;
    // A missing colour list gives opaque black, as above, but inside a list that exists a missing
    // channel counts as 0, alpha included. Red alone therefore gives (1, 0, 0, 0), which is fully
    // transparent.
    redOnly.NewSubList("textColor")->SetValue("red", 1.0f);
    const auto red = BuildWith<UI_TextCrawl>(GetUI_TextCrawlAdapter(), redOnly);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetTextColor(), limner::ColorRGBA(1, 0, 0, 0));
}

TEST_F(TextAdaptersTest, TextsStoredAsKeysShowTheirLocalisedTexts)
{
    struct Case {
        const UI_NodeAdapterBase* adapter;
        /// The level whose section holds the text.
        const UI_NodeAdapterBase* level;
        // Reads the text through the getter of the node's class; GetValue and GetCrawlText are not
        // members of UI_Node.
        std::function<UTF16String(const UI_Node&)> shown;
    };
    const Case cases[] = {
        {GetUI_TextEditSingleAdapter(), GetUI_TextEditAdapter(),
         [](const UI_Node& node) { return dynamic_cast<const UI_TextEdit&>(node).GetValue(); }},
        {GetUI_StaticTextAdapter(), GetUI_StaticTextAdapter(),
         [](const UI_Node& node) { return dynamic_cast<const UI_StaticText&>(node).GetValue(); }},
        {GetUI_TextCrawlAdapter(), GetUI_TextCrawlAdapter(),
         [](const UI_Node& node) { return dynamic_cast<const UI_TextCrawl&>(node).GetCrawlText(); }},
    };
    for (const Case& test : cases) {
        // Covers a key in brackets, a bare key, a text shorter than the key mark, and ordinary
        // text. The first two show what follows the equals sign; the others pass unchanged.
        for (const auto& [text, shown] :
             {std::pair<const wchar_t*, const wchar_t*>{L"($$$/qelui/dialogs/OK=OK)", L"OK"},
              {L"$$$/qelui/test/Volume=Volume", L"Volume"},
              {L"V", L"V"},
              {L"Plain", L"Plain"}}) {
            PropList section;
            section.SetValue("text", UTF16String(text));
            // The third argument names the level that receives the section. A single-line field
            // needs it because its text belongs to UI_TextEdit and not to the form.
            const auto node = BuildWith<UI_Node>(test.adapter, section, test.level);
            ASSERT_TRUE(node);
            EXPECT_EQ(test.shown(*node), shown) << test.adapter->GetName() << " " << text;
        }
    }
}

} // namespace
} // namespace qelui::ui
