/*
 * Builds the gallery's page of text controls: plain edits, edits with a button, search boxes and
 * hot texts. Build runs one function per section, and each opens its section on the page before it
 * adds controls to it. Controls with a value mostly go through Watch, together with a small
 * function that turns the value into text for the page to report. The web address edit and the
 * plain hot text set up their own reporting instead. What has to last beyond the building, such as
 * listeners and the shared search terms, is handed to the page.
 */
#include "frame/Controls.h"

#include <qelui/controls/numbers/UI_HotTextEdit.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/controls/text/UI_HotTextButton.h>
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/text/UI_URLEdit.h>

namespace gallery {
namespace {

constexpr float kLineHeight = 22;
constexpr float kFieldWidth = 150;
constexpr float kHotTextHeight = 18;

// Four line breaks make five lines. The second is the long one, which gives the horizontal scroll
// bar something to do; the number of lines does the same for the vertical one.
constexpr wchar_t kPoem[] =
    L"The field scrolls both ways.\r\nA long line goes on and on past the right edge of the field "
    L"without wrapping.\r\nA third line.\r\nA fourth.\r\nAnd a fifth, below the fold.";

// The text is set before Watch attaches the reporting. The edit itself comes back, so a call can
// stand directly as an argument of page.Add.
UI_TextEditPtr MakeEdit(Page& page, const UTF16String& name, const UTF16String& text, EditTextFlags flags = {},
                        EditTextAlignment alignment = EditTextAlignment::Left)
{
    auto edit = MakeRef<UI_TextEdit>(flags, alignment);
    edit->SetValue(text);
    return Watch(page, edit, name, [](const UI_TextEdit& sender) { return Quoted(sender.GetValue()); });
}

void AddTextEdits(Page& page)
{
    page.BeginSection(L"Text edits", L"Return keeps what was typed, Escape brings the old text back.");
    // AddStates gets a function instead of a finished control, because every call of it makes a
    // new edit with the same text.
    AddStates(page, L"Single line", kFieldWidth, kLineHeight, [&] { return MakeEdit(page, L"Text edit", L"Harbour"); });
    // A password stays hidden on the message line too: it tells only how long the typed one is.
    auto password = MakeRef<UI_TextEdit>(kEditPassword);
    password->SetValue(L"secret");
    Watch(page, password, L"Password", [](const UI_TextEdit& sender) {
        // For the initial "secret" the size is 6. The value itself never enters the returned text.
        return ToText(static_cast<double>(sender.GetValue().size())) + L" characters";
    });
    page.Add(L"Password", password, kFieldWidth, kLineHeight);

    page.NewRow();
    // The empty braces mean no flags. They have to be written out because the alignment is the
    // last parameter.
    page.Add(L"Centred", MakeEdit(page, L"Centred", L"Middle", {}, EditTextAlignment::Center), kFieldWidth,
             kLineHeight);
    page.Add(L"Right", MakeEdit(page, L"Right", L"1,024 KB", {}, EditTextAlignment::Right), kFieldWidth, kLineHeight);
    page.Add(L"Read-only", MakeEdit(page, L"Read-only", L"Select and copy me", kEditReadOnly), kFieldWidth,
             kLineHeight);
    // Add hands back the control it was given, with its type, so the error state here and the
    // corner radius below can be set after placing.
    const auto error =
        page.Add(L"Error state", MakeEdit(page, L"Error state", L"no such place"), kFieldWidth, kLineHeight);
    error->SetErrorState(true);
    page.Add(L"Rounded", MakeEdit(page, L"Rounded", L"Corners"), kFieldWidth, kLineHeight)->SetCornerRadius(4);

    page.NewRow();
    constexpr float kMultiLineHeight = 72;
    // Twice the usual width, 300 by 72. The three flags are combined with |, and the scroll bars
    // are asked for separately from the multi-line mode.
    page.Add(L"Multi-line with scroll bars",
             MakeEdit(page, L"Multi-line", kPoem, kEditMultiLine | kEditHorizontalScrollBar | kEditVerticalScrollBar),
             2 * kFieldWidth, kMultiLineHeight);
    page.Add(L"Multi-line, Tab types a tab", MakeEdit(page, L"Tabbed", L"one\ttwo", kEditMultiLine | kEditTabInserts),
             2 * kFieldWidth, kMultiLineHeight);
}

void AddSpecialEdits(Page& page)
{
    page.BeginSection(L"Clear button and web address",
                      L"The cross empties the field. Ctrl+Return or the arrow opens a web address, never a file.");
    AddStates(page, L"Clear button", kFieldWidth, kLineHeight, [&] {
        const auto edit = MakeRef<UI_ClearButtonTextEdit>();
        edit->SetValue(L"Search words");
        return Watch(page, edit, L"Clear button edit",
                     [](const UI_ClearButtonTextEdit& sender) { return Quoted(sender.GetValue()); });
    });
    page.NewRow();
    AddStates(page, L"Web address", kFieldWidth, kLineHeight, [&] {
        const auto edit = MakeRef<UI_URLEdit>();
        edit->SetValue(L"https://example.com");
        // This edit reports two different events, so one function builds the message for both and
        // takes the differing words as an argument. It captures the plain pointer, which adds no
        // reference to the edit, so it must not run once the edit is gone.
        const auto describe = [&page, edit = edit.get()](const wchar_t* what) {
            // The unknown state is tested first and reported without Quoted, which keeps it apart
            // from a line in which somebody typed the word "unknown".
            page.Report(NameOnPage(page, *edit, L"Web address") + what +
                        (edit->IsValueUnknown() ? UTF16String(L"unknown") : Quoted(edit->GetValue())));
        };
        edit->NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [describe] { describe(L": changed, "); }));
        // The arrow is the edit's own button; it opens what the line holds.
        for (const UI_NodePtr& child : edit->Children())
            if (const auto arrow = boost::dynamic_pointer_cast<UI_PictureButton>(child))
                arrow->NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [describe] { describe(L": open "); }));
        return edit;
    });
}

/// The terms that the page's search boxes share.
struct SearchTerms {
    // Held by shared_ptr so that several boxes can be given the same list instead of copies of it.
    // The saved terms below work the same way.
    std::shared_ptr<UI_SearchBox::SearchHistory> history =
        std::make_shared<UI_SearchBox::SearchHistory>(UI_SearchBox::SearchHistory{L"harbour", L"Lighthouse", L"tide"});
    std::shared_ptr<UI_SearchBox::SavedSearches> saved =
        std::make_shared<UI_SearchBox::SavedSearches>(UI_SearchBox::SavedSearches{L"anchor"});
};

void AddSearchBoxes(Page& page)
{
    constexpr float kSearchBoxHeight = 21;
    page.BeginSection(L"Search boxes", L"Return records a search; the magnifier lists recent and saved terms. "
                                       L"Shift-click saves a term, Alt-click removes a saved one.");
    // Kept by the page and not as a local, since the boxes go on using the terms after this
    // function has returned.
    const SearchTerms& terms = page.Keep<SearchTerms>();
    const auto makeBox = [&page, &terms](const UTF16String& name, bool hasDropDown) {
        // One flag decides both arguments. With false the box has no drop-down and keeps no
        // history, although it is still handed the shared lists below.
        const auto box = MakeRef<UI_SearchBox>(hasDropDown, /*keepsHistory=*/hasDropDown);
        box->SetSearchHistory(terms.history);
        box->SetSavedSearch(terms.saved);
        box->SetAllowDeleteSearches(true);
        box->SetGhostText(L"Search");
        return Watch(page, box, name, [](const UI_SearchBox& sender) { return Quoted(sender.GetValue()); });
    };
    AddStates(page, L"With recent terms", kFieldWidth, kSearchBoxHeight,
              [&] { return makeBox(L"Search box", /*hasDropDown=*/true); });
    page.NewRow();
    page.Add(L"Sharing the same terms", makeBox(L"Second search box", true), kFieldWidth, kSearchBoxHeight);
    const auto plain = page.Add(L"Without a list", makeBox(L"Plain search box", false), kFieldWidth, kSearchBoxHeight);
    // The qualified name picks the SetValue of UI_TextEdit. Such a call also bypasses virtual
    // dispatch, so no override in UI_SearchBox would run.
    plain->UI_TextEdit::SetValue(L"keel");
}

void AddHotTexts(Page& page)
{
    constexpr float kWidth = 110;
    page.BeginSection(L"Hot text", L"A hot text edit opens a field in place; a hot text button acts like a button.");
    AddStates(page, L"Hot text", kWidth, kHotTextHeight, [&] {
        // The mouse function below is passed a bare UI_Node, which has no GetText, so it captures
        // a typed pointer to this text. That pointer adds no reference.
        const auto text = MakeRef<UI_HotText>();
        text->SetText(L"Shown value");
        text->SetTextLabel(L"label");
        // It only shows its value and sends nothing; the page reports a press on it.
        text->UI_SetCustomMouseEventFunction(page.Hold<bool(UI_Node*, const MouseEvent&, bool&)>(
            [&page, node = text.get()](UI_Node*, const MouseEvent& event, bool&) {
                // Other buttons and other kinds of event, such as a move or a release, pass
                // without a report.
                if (event.IsPress(MouseButton::Left))
                    page.Report(NameOnPage(page, *node, L"Hot text") + L": pressed; it only shows " +
                                Quoted(node->GetText()));
                // The same answer for a reported press as for any other event: the function just
                // looks on, and it leaves its bool& argument untouched.
                return false;
            }));
        return text;
    });
    page.NewRow();
    AddStates(page, L"Hot text edit", kWidth, kHotTextHeight, [&] {
        const auto text = MakeRef<UI_HotTextEdit>();
        text->SetText(L"Click to edit");
        text->SetUnknownStateText(L"(mixed)");
        return Watch(page, text, L"Hot text edit",
                     [](const UI_HotTextEdit& sender) { return Quoted(sender.GetText()); });
    });
    page.NewRow();
    AddStates(page, L"Hot text button", kWidth, kHotTextHeight, [&] {
        const auto button = MakeRef<UI_HotTextButton>();
        button->SetText(L"Show details");
        // No describing function is passed here, as a button has no value to tell.
        return Watch(page, button, L"Hot text button");
    });
}

void Build(Page& page)
{
    AddTextEdits(page);
    AddSpecialEdits(page);
    AddSearchBoxes(page);
    AddHotTexts(page);
}

// Stores Build as a function, so the controls are made when it is called and not when this
// constant is initialised.
const PageEntry kEntry{PageEntry::Group::Controls, L"text", L"Fields for text, and text that is edited in place",
                       Build};

} // namespace
} // namespace gallery
