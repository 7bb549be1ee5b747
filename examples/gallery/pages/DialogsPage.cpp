/*
 * Opens modal dialogs from a gallery page and reports how they ended on its status line.
 * DialogBuilder lays out the simple ones, stacking controls from the top and fixing the buttons at
 * the bottom; RunAndReport then blocks in the modal loop and reads the response. The progress
 * dialog has a loop of its own around its work, and the paged one reports from its pages' OK and
 * Cancel handlers. The gallery's page can go away while a dialog is open, so after the loop it is
 * reached through a weak reference or a link.
 */
#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/core/utility/HighPrecisionTime.h>
#include <qelui/dialogs/archived/UI_PagedDialog.h>
#include <qelui/dialogs/archived/UI_ProgressDialog.h>
#include <qelui/dialogs/archived/UI_TabStopDialog.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

namespace gallery {
namespace {

constexpr float kMargin = 12;
constexpr float kLineHeight = 18;
constexpr float kButtonWidth = 76, kButtonHeight = 22, kButtonGap = 8;
/// The id under which the dialog's place is remembered, also from one run of the gallery to the next.
constexpr char kPlaceDialogID[] = "gallery.dialogs.place";

/// Lays a dialog's content out from the top down, with OK and Cancel at the bottom right.
class DialogBuilder {
public:
    // mContent refers to a view inside the dialog, so mDialog has to be declared, and thereby
    // initialised, before it. The reference is good for as long as the dialog lives, which mDialog
    // sees to.
    DialogBuilder(UI_Node& owner, const UTF16String& title, const PointF& size)
        : mDialog(MakeRef<UI_Dialog>(owner.UI_GetDrawSupplier(), title, PointF(), size, /*resizable=*/false, &owner,
                                     /*center=*/true)),
          mContent(*mDialog->GetDialogViewContainer()),
          mSize(size)
    {}

    UI_DialogPtr GetDialog() const { return mDialog; }

    // Gives the node the content width less margins and indent, then moves mY on by its height
    // plus 4. In the 204-high Settings dialog the text takes 12 to 30, the checkboxes start at 34
    // and 54, and the radio group runs from 74 to 158, above buttons that start at 170. The size
    // given to the constructor has to leave that room.
    template <class Node>
    boost::intrusive_ptr<Node> Add(boost::intrusive_ptr<Node> node, float height, float indent = 0)
    {
        Place(mContent, node, {kMargin + indent, mY, mSize.x - 2 * kMargin - indent, height});
        mY += height + kButtonGap / 2;
        return node;
    }

    void AddText(const UTF16String& text, float lines = 1)
    {
        const auto label = MakeRef<UI_StaticText>();
        label->SetIsMultiline(lines > 1);
        label->SetValue(text);
        Add(label, kLineHeight * lines);
    }

    // The mnemonic step comes before SetText because it yields the text to show: "&Wrap long
    // lines" goes in, and what comes back in `text` becomes the caption. Keyboard focus is asked
    // for explicitly, so that Tab can stop at the button.
    template <class Button>
    boost::intrusive_ptr<Button> AddButton(UI_Node& parent, const UTF16String& label, const RectF& frame)
    {
        const auto button = Place(parent, MakeRef<Button>(), frame);
        UTF16String text;
        button->UI_ProcessStringAndSetMnemonic(label, text);
        button->SetText(text);
        button->SetWantsKeyboardFocus(true);
        return button;
    }

    template <class Button>
    boost::intrusive_ptr<Button> AddButton(const UTF16String& label, float indent = 0)
    {
        const auto button = AddButton<Button>(mContent, label, {kMargin + indent, mY, mSize.x - 2 * kMargin, 16});
        mY += 16 + kButtonGap / 2;
        return button;
    }

    /// A radio group of one button a line; the first one is on.
    UI_RadioGroupPtr AddRadioGroup(std::initializer_list<const wchar_t*> labels)
    {
        constexpr float kPadding = 6, kRadioHeight = 18;
        const auto group = Add(MakeRef<UI_RadioGroup>(), kPadding * 2 + kRadioHeight * labels.size());
        float y = kPadding;
        for (const wchar_t* label : labels) {
            // The group has its frame from Add() by now, so its width can be read: 256 in a
            // 280-wide dialog, which leaves 244 for each button.
            AddButton<UI_RadioButton>(*group, label, {kPadding, y, group->UI_GetLocalRectF().width - 2 * kPadding, 16});
            y += kRadioHeight;
        }
        group->SetIndex(0);
        return group;
    }

    /// OK and Cancel, at the bottom right; Cancel may be left out.
    void AddButtons(const UTF16String& ok, const UTF16String& cancel)
    {
        // Measured from the bottom right corner, whatever mY is. In a dialog of 280 by 204 Cancel
        // is at x 192 and OK at 108, both at y 170; without Cancel, OK takes the place at 192 and
        // SetButtons gets a null second button.
        const float y = mSize.y - kMargin - kButtonHeight;
        const float cancelX = mSize.x - kMargin - kButtonWidth;
        const float okX = cancel.empty() ? cancelX : cancelX - kButtonWidth - kButtonGap;
        // Made from left to right, so that Tab goes that way too.
        const auto okButton = AddButton<UI_TextButton>(mContent, ok, {okX, y, kButtonWidth, kButtonHeight});
        UI_TextButtonPtr cancelButton;
        if (!cancel.empty())
            cancelButton = AddButton<UI_TextButton>(mContent, cancel, {cancelX, y, kButtonWidth, kButtonHeight});
        mDialog->SetButtons(okButton, cancelButton);
        mDialog->SetInitialFocus(okButton);
    }

private:
    UI_DialogPtr mDialog;
    UI_Node& mContent;
    PointF mSize;
    float mY = kMargin;
};

// Reads the answer from the dialog's view container, so call it after RunModal() has returned and
// while the dialog is still referenced.
bool IsOk(const UI_Dialog& dialog)
{
    return dialog.GetDialogViewContainer()->GetResponse() == UI_Dialog::Response::Ok;
}

/// Runs the dialog and shows its answer, and what `describe` adds to it, on the status line of the page if that is
/// still open.
void RunAndReport(Page& page, const UI_DialogPtr& dialog, const UTF16String& name,
                  const std::function<UTF16String()>& describe = {})
{
    // Taken before the loop starts: RunModal() goes on handling events, and the page may be gone
    // when it returns. After that, `page` may be touched only if this reference still finds it.
    const UI_WeakNodeRef pageRef(&page);
    dialog->RunModal();
    if (!pageRef.Get())
        return;
    UTF16String answer = name + (IsOk(*dialog) ? L": OK" : L": Cancel");
    // `describe` runs for OK alone, and before this function returns, so callers can capture their
    // locals by reference. A full answer reads like "Tab stops: OK, 2 stops".
    if (IsOk(*dialog) && describe)
        answer += L", " + describe();
    page.Report(answer);
}

void OpenSettings(Page& page)
{
    DialogBuilder builder(page, L"Settings", {280, 204});
    builder.AddText(L"Tab walks the controls; the group is one stop.");
    const auto wrap = builder.AddButton<UI_Checkbox>(L"&Wrap long lines");
    wrap->SetChecked(true);
    const auto bold = builder.AddButton<UI_Checkbox>(L"&Bold headings");
    bold->SetTriState(true);
    bold->SetChecked(true);
    const auto sizes = builder.AddRadioGroup({L"&Small", L"&Medium", L"Huge (not here)", L"&Large"});
    // Child 2 is "Huge (not here)". The children are taken to be the radio buttons in label order,
    // so a change to the labels has to change this index too.
    static_cast<UI_Button&>(*sizes->Children().at(2)).SetDisabled(true);
    builder.AddButtons(L"OK", L"Cancel");

    RunAndReport(page, builder.GetDialog(), L"Settings", [&] {
        // The controls' values index these arrays, so the orders have to match: 0, 1 and 2 are
        // off, on and mixed, and the sizes follow the radio labels. An untouched dialog gives
        // "wrap on, bold on, small".
        constexpr std::array kSizes{L"small", L"medium", L"huge", L"large"};
        constexpr std::array kChecks{L"off", L"on", L"mixed"};
        return L"wrap " + UTF16String(kChecks.at(static_cast<std::size_t>(wrap->GetValue()))) + L", bold " +
               kChecks.at(static_cast<std::size_t>(bold->GetValue())) + L", " +
               kSizes.at(std::min(static_cast<std::size_t>(sizes->GetIndex()), kSizes.size() - 1));
    });
}

void OpenQuestion(Page& page)
{
    DialogBuilder builder(page, L"Close the document", {300, 110});
    builder.AddText(L"The document has changes that are not saved. Close it all the same?", 2);
    // The labels differ but the roles do not: Close stands in the place of OK, so choosing it
    // reports "Close the document: OK".
    builder.AddButtons(L"&Close", L"&Keep");
    RunAndReport(page, builder.GetDialog(), L"Close the document");
}

void OpenNested(Page& page)
{
    DialogBuilder builder(page, L"Outer dialog", {280, 120});
    builder.AddText(L"This one opens another over itself.");
    const UI_DialogPtr outer = builder.GetDialog();
    const auto more = builder.AddButton<UI_TextButton>(L"&Open another");
    more->UI_SetLocalRectF({kMargin, more->UI_GetLocalRectF(/*inParent=*/true).y, 120, kButtonHeight});
    // The listener is stored among the page's functions and can outlast this call, so it takes
    // `outer` as a plain pointer and does not keep the dialog alive. It runs a second modal loop
    // inside the first, with the outer dialog as the owner.
    more->NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [&page, outer = outer.get()] {
        DialogBuilder inner(*outer, L"Inner dialog", {240, 90});
        inner.AddText(L"Close me: the outer dialog comes back.");
        inner.AddButtons(L"OK", L"Cancel");
        RunAndReport(page, inner.GetDialog(), L"Inner dialog");
    }));
    builder.AddButtons(L"Done", {});
    RunAndReport(page, outer, L"Outer dialog");
}

void OpenPlace(Page& page)
{
    DialogBuilder builder(page, L"Remembers its place", {280, 100});
    builder.AddText(L"Move me and close me. I open where I was, also after the gallery starts again.", 2);
    builder.AddButtons(L"OK", {});
    const UI_DialogPtr dialog = builder.GetDialog();
    // Set before Position() is called, because the place is remembered under this id.
    dialog->UI_SetNodeID(kPlaceDialogID);
    dialog->Position();
    RunAndReport(page, dialog, L"Remembers its place", [&] {
        const Rect32 frame = dialog->UI_GetGlobalStructureRect();
        return L"closed at " + ToText(frame.x) + L", " + ToText(frame.y);
    });
}

// Dialogs built from the library's archives

using qelui::dialogs::UI_PageBase;
using qelui::dialogs::UI_PagedDialog;
using qelui::dialogs::UI_ProgressDialog;
using qelui::dialogs::UI_TabStopDialog;

constexpr std::uint32_t kProgressSteps = 200;
/// The work of one step, which keeps the main thread busy as a host's long operation does.
constexpr std::chrono::milliseconds kStepTime{25};

/// Works on the main thread while the dialog shows how far it got; a cancelable one may stop it. The bar shows the
/// steps that the library's clock has seen pass, so that where the clock stands still, as for pictures, so does the
/// bar, while the work itself still ends.
void RunProgress(Page& page, bool cancelable)
{
    using Time = qelcore::utility::HighPrecisionTime;
    const Time::Ticks stepTicks =
        Time::ConvertFromNanos(std::chrono::duration_cast<std::chrono::nanoseconds>(kStepTime).count());
    const auto dialog = MakeRef<UI_ProgressDialog>(page.UI_GetDrawSupplier(), L"Copying files",
                                                   L"Copying 200 pictures to the archive folder.", &page,
                                                   /*frameless=*/false, cancelable);
    if (cancelable)
        dialog->SetCancelText(L"Stop copying");
    const UI_WeakNodeRef pageRef(&page);
    // BeginModal, one ModalDuring per step and EndModal stand in for RunModal, so that the work
    // can go on in between.
    dialog->BeginModal();
    const Time::Ticks start = Time::GetTickCount();
    std::uint32_t done = 0;
    while (done < kProgressSteps && !dialog->IsClosePosted()) {
        std::this_thread::sleep_for(kStepTime);
        ++done;
        // Whole steps by the clock, capped at those done. If 10 steps take 300 ms because the
        // sleeps overrun, 300 / 25 gives 12 and the cap makes it 10; a clock that stands still
        // gives 0.
        const auto seen =
            static_cast<std::uint32_t>(std::min<Time::Ticks>((Time::GetTickCount() - start) / stepTicks, done));
        dialog->SetProgress(seen, kProgressSteps, {});
        // Gives the dialog its turn between steps. The work blocks this thread, so without this
        // call a press on the cancel button would not be noticed.
        dialog->ModalDuring();
    }
    const bool stopped = dialog->IsClosePosted();
    dialog->EndModal();
    if (pageRef.Get())
        page.Report(stopped ? L"Progress: stopped after " + ToText(done) + L" of " + ToText(kProgressSteps)
                            : L"Progress: all " + ToText(kProgressSteps) + L" copied");
}

/// A setting of the settings dialog, and the value that the host starts it with.
struct SettingOption {
    const wchar_t* text;
    bool checked;
};

/// A page of the settings dialog: a few controls in a view of its own size. It hears the answer after the dialog's
/// modal loop, which can outlast the gallery's page.
class SettingsPage : public UI_PageBase {
public:
    // Builds all controls at once inside mRoot, whose frame is `size`. The title also states that
    // size, and the options follow at y 38, 60 and 82.
    SettingsPage(Page& page, unsigned long id, const UTF16String& name, const PointF& size,
                 std::initializer_list<SettingOption> options)
        : UI_PageBase(id, name), mPage(page), mRoot(MakeRef<UI_SubView>())
    {
        mRoot->UI_SetLocalRectF({PointF(), size});
        const auto title = Place(*mRoot, MakeRef<UI_StaticText>(), {kMargin, kMargin, size.x - 2 * kMargin, 18});
        title->SetValue(name + L" (" + ToText(size.x) + L" x " + ToText(size.y) + L")");
        float y = kMargin + 26;
        for (const SettingOption& option : options) {
            const auto box = Place(*mRoot, MakeRef<UI_Checkbox>(), {kMargin, y, size.x - 2 * kMargin, 16});
            box->SetText(option.text);
            // A new box shows the dash of an unknown value: a host gives each its setting.
            box->SetChecked(option.checked);
            box->SetWantsKeyboardFocus(true);
            mOptions.push_back(box);
            y += 22;
        }
    }

    UI_NodePtr GetRoot() override { return mRoot; }
    void OnDialogOK() override { Note(L"OK"); }
    void OnDialogCancel() override { Note(L"Cancel"); }

private:
    // Counts the boxes as they stand when the answer comes, after Cancel as well as after OK.
    void Note(const UTF16String& answer)
    {
        int checked = 0;
        for (const UI_CheckboxPtr& box : mOptions)
            checked += box->IsChecked() ? 1 : 0;
        mPage.Report(L"Settings: " + answer + L", " + GetName() + L" has " + ToText(checked) + L" checked");
    }

    // A link instead of a Page&, because the answer may arrive when the page is gone.
    PageLink mPage;
    UI_SubViewPtr mRoot;
    std::vector<UI_CheckboxPtr> mOptions;
};

void OpenPaged(Page& page)
{
    const auto dialog = MakeRef<UI_PagedDialog>(page.UI_GetDrawSupplier(), L"Settings", &page);
    dialog->AddPage(MakeRef<SettingsPage>(
        page, 1, L"General", PointF(300, 200),
        std::initializer_list<SettingOption>{{L"Open the last documents", true}, {L"Check for changes", false}}));
    dialog->AddPage(MakeRef<SettingsPage>(page, 2, L"Colour management", PointF(420, 150),
                                          std::initializer_list<SettingOption>{{L"Soft proofing", false}}));
    dialog->AddPage(MakeRef<SettingsPage>(page, 3, L"Files", PointF(360, 240),
                                          std::initializer_list<SettingOption>{{L"Keep backups", true},
                                                                               {L"Compress", false},
                                                                               {L"Ask before replacing", true}}));
    // Comes after all the pages are added, since they differ in size: 300 by 200, 420 by 150 and
    // 360 by 240.
    dialog->UpdateDialogSizes();
    dialog->SetActivePage(1);
    // The response reaches the pages through OnDialogOK and OnDialogCancel, which do the
    // reporting, so RunAndReport is not needed here.
    dialog->RunModalAndProcessResponse(/*focusPageList=*/true);
}

/// The stops of a text, which the tab-stop dialog changes live.
class TextStops : public TabStopClientInterface {
public:
    TabStopInfo GetTabStop(std::int32_t index) const override { return mStops.at(index); }
    void SetTabStop(std::int32_t index, const TabStopInfo& stop) override
    {
        // One past the end appends: with two stops, index 2 adds a third, while index 3 makes at()
        // throw.
        if (index == GetTabStopCount())
            mStops.push_back(stop);
        else
            mStops.at(index) = stop;
    }
    // Needs an index from 0 to the count less one; the stops after it move down by one.
    void RemoveTabStop(std::int32_t index) override { mStops.erase(mStops.begin() + index); }
    std::int32_t GetTabStopCount() const override { return static_cast<std::int32_t>(mStops.size()); }

private:
    std::vector<TabStopInfo> mStops{{TabStopInfo::JustificationType::Left, 60},
                                    {TabStopInfo::JustificationType::Center, 160}};
};

void OpenTabStops(Page& page)
{
    // The dialog edits this object directly, so the count read after it closes includes stops
    // added or removed there.
    const auto stops = MakeRef<TextStops>();
    const auto dialog =
        MakeRef<UI_TabStopDialog>(stops, page.UI_GetDrawSupplier(), L"Tab stops", PointF(120, 120), 0, &page);
    RunAndReport(page, dialog, L"Tab stops", [&] { return ToText(stops->GetTabStopCount()) + L" stops"; });
}

void Build(Page& page)
{
    page.BeginSection(
        L"Modal dialogs",
        L"The window ignores clicks while one is open. Return answers OK; Escape and the close box Cancel.");
    page.AddAction(L"Settings\x2026", [&page] { OpenSettings(page); });
    page.AddAction(L"A question\x2026", [&page] { OpenQuestion(page); });
    page.AddAction(L"One over another\x2026", [&page] { OpenNested(page); });

    page.BeginSection(L"Saved position", L"A dialog with an id of its own keeps its place from one run to the next.");
    page.AddAction(L"Remembers its place\x2026", [&page] { OpenPlace(page); });

    page.BeginSection(L"Built from archives",
                      L"Progress runs five seconds; only the first can be stopped. Tab stops resize only across.");
    page.AddAction(L"Progress, cancelable\x2026", [&page] { RunProgress(page, /*cancelable=*/true); });
    page.AddAction(L"Progress, not cancelable\x2026", [&page] { RunProgress(page, /*cancelable=*/false); });
    page.AddAction(L"Paged settings\x2026", [&page] { OpenPaged(page); });
    page.AddAction(L"Tab stops\x2026", [&page] { OpenTabStops(page); });
}

const PageEntry kEntry{PageEntry::Group::Controls, L"dialogs", L"Modal dialogs, their keys and their saved places",
                       Build};

} // namespace
} // namespace gallery
