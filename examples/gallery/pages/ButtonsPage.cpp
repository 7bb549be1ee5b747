/*
 * Fills a gallery page with push buttons, check boxes, radio groups, toggles and owner-drawn
 * controls. Small factories build each control in layers: MakeLabeled gives it text, WithPicture
 * or Unfitted a picture, and Watch ties it to the page under a name, with a function that turns
 * its state into words where one is needed. The Add functions then place the results, through
 * AddStates where a sample comes from a maker function and through page.Add where one control gets
 * an extra setting. Build runs the sections in the order in which they are to appear.
 */
#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/buttons/UI_ButtonGroup.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_ImageCheckbox.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/controls/buttons/UI_LinkButton.h>
#include <qelui/controls/buttons/UI_LockButton.h>
#include <qelui/controls/buttons/UI_OwnerDrawButton.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/pickers/UI_Swatch.h>

#include <array>

namespace gallery {
namespace {

constexpr float kButtonWidth = 76, kButtonHeight = 22;
constexpr float kMarkWidth = 72, kMarkHeight = 16;
constexpr float kToolSize = 24;
// The length of this array sets how many buttons MakeRadioGroup makes. The label arrays that
// makeTool, makeToolButton and makeSize index must have at least as many entries, or at() throws.
constexpr std::array kToolPictures{"SP_Play_Xs_N", "SP_Pause_Xs_N", "SP_Close_Xs_N"};

/// A button that Tab stops at. Its label may mark a mnemonic.
template <class Button>
boost::intrusive_ptr<Button> MakeLabeled(const UTF16String& label)
{
    const auto button = MakeRef<Button>();
    UTF16String text;
    // The label goes through the mnemonic step first, and the button gets the text which that step
    // writes, not the raw label. Callers that need a plain name therefore read GetText() back.
    button->UI_ProcessStringAndSetMnemonic(label, text);
    button->SetText(text);
    button->SetWantsKeyboardFocus(true);
    return button;
}

template <class Button>
boost::intrusive_ptr<Button> WithPicture(boost::intrusive_ptr<Button> button, const StdString& picture,
                                         bool showFocus = false)
{
    button->SetImageSupplyFunction(SupplyLibraryPicture(picture, showFocus));
    return button;
}

// Wires a two-state button to the page. Any value other than On reads as "off", so a third state
// would not be told apart.
template <class Button>
boost::intrusive_ptr<Button> WatchToggle(Page& page, boost::intrusive_ptr<Button> button, const UTF16String& name)
{
    return Watch(
        page, button, name, [](UI_Button& sender) { return sender.GetValue() == ButtonValue::On ? L"on" : L"off"; },
        /*interactive=*/false);
}

UI_TextButtonPtr MakeTextButton(Page& page, const UTF16String& label)
{
    const auto button = MakeLabeled<UI_TextButton>(label);
    // The watch name is the button's own text rather than `label`, so a mark such as the one in
    // "&Save" is taken after mnemonic processing.
    return Watch(page, button, button->GetText());
}

void PaintOwnButton(boost::intrusive_ptr<UI_OwnerDrawButton> button, Limner* limner)
{
    const RectF bounds = button->UI_GetLocalRectF();
    // The first match wins: a disabled button is painted at 0.35 even while the pointer is over
    // it, and a pressed one at 0.6 rather than the hover value of 0.85.
    const float opacity = button->IsDisabled()       ? 0.35f
                          : button->GetDownState()   ? 0.6f
                          : button->UI_IsMouseOver() ? 0.85f
                                                     : 1;
    // A named local, so that it lives until the function returns and covers both drawing calls
    // below.
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    // A radius of half the height makes the ends full half circles; at a height of 22 the radius
    // is 11.
    utils::DrawRoundedFill(limner, bounds, kAccent.WithAlpha(opacity), bounds.height / 2);
    PaintText(*button, limner, L"Go", bounds, TextStyle::OnAccent, TextAlignment::Center);
}

void AddTextButtons(Page& page)
{
    page.BeginSection(L"Text buttons", L"Tab and Space work them; Alt shows the mnemonics.");
    AddStates(page, L"Normal", kButtonWidth, kButtonHeight, [&] { return MakeTextButton(page, L"Apply"); });
    // page.Add hands the control back, so settings for a single sample can be chained after it is
    // placed.
    page.Add(L"Default", MakeTextButton(page, L"&Save"), kButtonWidth, kButtonHeight)->SetDefaultAppearance(true);
    page.Add(L"Latching", WatchToggle(page, MakeLabeled<UI_TextButton>(L"&Loop"), L"Loop"), kButtonWidth, kButtonHeight)
        ->SetSpringLoaded(false);

    const auto repeating = page.Add(L"Repeats", MakeLabeled<UI_TextButton>(L"Hold me"), kButtonWidth, kButtonHeight);
    // The listener runs long after this function has returned, so the count lives in storage that
    // the page keeps; a local captured by reference would dangle.
    repeating->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        page.GetHeldFunctions(), [&page, &count = page.Keep<int>()](UI_InteractiveControlChangedMessage* step) {
            // Other change messages pass without a report, so the number counts the repeats while
            // the button is held and not the press or the release.
            if (step->GetChangeMessage() == ChangeMessage::Continue)
                page.Report(L"Hold me: continue " + ToText(++count));
        }));

    constexpr std::array kNames{L"Left", L"Centre", L"Right"};
    constexpr float kMemberWidth = 56;
    // The group is as wide as its members together: 3 times 56 is 168. A new name in kNames widens
    // it without another change.
    const auto group = page.Add(L"Button group", MakeRef<UI_ButtonGroup>(kMemberWidth, kButtonHeight),
                                kMemberWidth * kNames.size(), kButtonHeight);
    float x = 0;
    for (const wchar_t* name : kNames) {
        const auto member = Place(*group, MakeTextButton(page, name), {});
        // Place gets an empty frame and the real one is set here. The members stand edge to edge
        // at x = 0, 56 and 112.
        member->UI_SetLocalRectF({x, 0, kMemberWidth, kButtonHeight});
        x += kMemberWidth;
    }
}

template <class Checkbox = UI_Checkbox>
boost::intrusive_ptr<Checkbox> MakeCheckbox(Page& page, const UTF16String& label, bool checked = true)
{
    const auto checkbox = MakeLabeled<Checkbox>(label);
    checkbox->SetChecked(checked);
    const auto describe = [](UI_Checkbox& sender) {
        // The value serves as an index, so the words must stay in the numeric order of the check
        // box values. A value past the third entry makes at() throw.
        return std::array{L"unchecked", L"checked", L"mixed"}.at(static_cast<std::size_t>(sender.GetValue()));
    };
    return Watch(page, checkbox, checkbox->GetText(), describe, /*interactive=*/false);
}

/// A check box or radio button that shows a picture at its own size. The picture look draws no focus ring, so the
/// picture carries one while the mark has the focus; a mark drawn like a button has the button's ring instead.
template <class Mark>
boost::intrusive_ptr<Mark> Unfitted(boost::intrusive_ptr<Mark> mark, const StdString& picture, bool likeAButton = false)
{
    mark->SetFitImageSize(false);
    mark->SetDrawsLikeAButton(likeAButton);
    return WithPicture(mark, picture, /*showFocus=*/!likeAButton);
}

void AddCheckboxes(Page& page)
{
    page.BeginSection(L"Check boxes", L"The label takes clicks too.");
    AddStates(page, L"Checked", kMarkWidth, kMarkHeight, [&] { return MakeCheckbox(page, L"Preview"); });
    page.Add(L"Unchecked", MakeCheckbox(page, L"&Wrap", /*checked=*/false), kMarkWidth, kMarkHeight);
    // The box starts checked like the others; the third state is switched on after it has been
    // placed, and `describe` already has the word "mixed" for it.
    page.Add(L"Three states", MakeCheckbox(page, L"Bold"), kMarkWidth, kMarkHeight)->SetTriState(true);
    AddStates(page, L"Picture", kMarkWidth, kMarkHeight,
              [&] { return Unfitted(MakeCheckbox<UI_ImageCheckbox>(page, L"Autoplay"), "SP_Play_Xs_N"); });
    page.Add(L"As a button",
             Unfitted(MakeCheckbox<UI_ImageCheckbox>(page, L"Paused"), "SP_Pause_Xs_N", /*likeAButton=*/true),
             kToolSize, kButtonHeight);
}

/// A group of three buttons, each `step` from the one before, with the first one on. It reports the chosen label.
template <class MakeButton>
UI_RadioGroupPtr MakeRadioGroup(Page& page, const UTF16String& name, bool framed, RectF frame, const PointF& step,
                                MakeButton makeButton)
{
    // `frame` is a by-value copy that the loop moves by `step` after each button, so the caller
    // gives just the first button's frame. `makeButton` is called with 0, 1 and 2 in turn, and the
    // children keep that order.
    const auto group = MakeRef<UI_RadioGroup>(framed);
    for (std::size_t index = 0; index < kToolPictures.size(); ++index, frame.Offset(step))
        Place(*group, makeButton(index), frame);
    // The index refers to the buttons placed above, so this has to follow the loop. It also comes
    // before Watch, so the opening choice is made before anything listens.
    group->SetIndex(0);
    return Watch(page, group, name, [](UI_RadioGroup& sender) {
        // A negative index, as for no choice, turns into a huge unsigned number, fails the range
        // test below and ends up as "none". A child that is not a UI_MarkButton gives a null cast
        // and the same word.
        const auto index = static_cast<std::size_t>(sender.GetIndex());
        const auto* const chosen =
            index < sender.ChildSize() ? dynamic_cast<const UI_MarkButton*>(sender.ChildGet(index).get()) : nullptr;
        return chosen ? chosen->GetText() : UTF16String(L"none");
    });
}

void AddRadioButtons(Page& page)
{
    constexpr float kWidth = 100, kHeight = 70; // Seven in a row.
    // The rows start at y = 7, 27 and 47, and the last ends at 63, inside the group's height of
    // 70. A taller mark or a fourth row needs a larger kHeight.
    constexpr RectF kFirstRow{9, 7, kWidth - 18, kMarkHeight};
    constexpr PointF kRowStep{0, 20};
    page.BeginSection(L"Radio groups", L"Each is one Tab stop; the arrow keys move the choice.");

    const auto makeSize = [](std::size_t index) {
        return MakeLabeled<UI_RadioButton>(std::array{L"Small", L"Medium", L"Large"}.at(index));
    };
    const auto makeSizes = [&] {
        return MakeRadioGroup(page, L"Size", /*framed=*/true, kFirstRow, kRowStep, makeSize);
    };
    AddStates(page, L"Normal", kWidth, kHeight, makeSizes);
    // Child 1 is the second button, "Medium", because the group's children are in the order in
    // which MakeRadioGroup placed them.
    page.Add(L"One disabled", makeSizes(), kWidth, kHeight)->ChildGet(1)->UI_SetDisabled(true);

    const auto makeTool = [](std::size_t index) {
        const auto button = MakeLabeled<UI_ImageRadioButton>(std::array{L"Play", L"Pause", L"Stop"}.at(index));
        // The same index picks the label and the picture, so the two arrays have to stay in step.
        return Unfitted(button, kToolPictures.at(index));
    };
    const auto makeTools = [&] {
        return MakeRadioGroup(page, L"Tool", /*framed=*/true, kFirstRow, kRowStep, makeTool);
    };
    AddStates(page, L"Pictures", kWidth, kHeight, makeTools);
}

void AddPictureButtons(Page& page)
{
    page.BeginSection(L"Picture buttons", L"The body shows under the pointer.");
    // This button has no text to read back, so its name is passed to Watch by hand.
    const auto makeAdd = [&] { return Watch(page, WithPicture(MakeRef<UI_PictureButton>(), "SP_Add_Sm_N"), L"Add"); };
    AddStates(page, L"Picture", kToolSize, kButtonHeight, makeAdd);

    const auto modified =
        page.Add(L"Hold Shift", Watch(page, MakeRef<UI_PictureButton>(), L"Play or pause"), kToolSize, kButtonHeight);
    modified->SetDisplayBorderAlways(true);
    // The two key states, no modifier and Shift, are the ones between which the supply function
    // below chooses.
    modified->InsertModifiedPicture(kNoModKeys);
    modified->InsertModifiedPicture(kShiftKey);
    modified->SetImageSupplyFunction(MakeListener<UI_PictureSupplyMessage>([](UI_PictureSupplyMessage* request) {
        // The test is for equality, so Shift together with another modifier gets the play picture,
        // as does no modifier.
        const char* const name = request->GetModKeys() == kShiftKey ? "SP_Pause_Xs_N" : "SP_Play_Xs_N";
        request->SetImage(GetThemedLibraryImage(request->GetDrawSupplier(), name));
    }));

    // Shared by three samples that differ in the setting applied afterwards. Its labels carry no
    // mnemonic mark, so `label` itself can serve as the watch name.
    const auto makePair = [&](const UTF16String& label, const StdString& picture) {
        const auto button = WithPicture(MakeLabeled<UI_PictureTextButton>(label), picture);
        button->SetDisplayBorderAlways(true);
        return Watch(page, button, label);
    };
    AddStates(page, L"With text", kButtonWidth, kButtonHeight, [&] { return makePair(L"New", "SP_Add_Sm_N"); });
    page.Add(L"Text first", makePair(L"Next", "SP_Play_Xs_N"), kButtonWidth, kButtonHeight)
        ->SetStyle(kTextBeforePicture);
    // An x scale of -1 with y left at 1 flips left and right, which lets one picture serve both
    // "Next" and "Back".
    page.Add(L"Mirrored", makePair(L"Back", "SP_Play_Xs_N"), kButtonWidth, kButtonHeight)->SetScale({-1, 1});

    const auto makeToolButton = [](std::size_t index) {
        const auto button = Unfitted(MakeLabeled<UI_ImageRadioButton>(std::array{L"Play", L"Pause", L"Stop"}.at(index)),
                                     kToolPictures.at(index), /*likeAButton=*/true);
        button->SetDisplayBorderAlways(true);
        return button;
    };
    // The step is horizontal here: the buttons sit at x = 0, 24 and 48. The factor 3 in the width
    // stands for the length of kToolPictures and must change with it.
    page.Add(L"Radio group",
             MakeRadioGroup(page, L"Tool buttons", /*framed=*/false, {0, 0, kToolSize, kToolSize}, {kToolSize, 0},
                            makeToolButton),
             3 * kToolSize, kToolSize);
}

void AddToggles(Page& page)
{
    page.BeginSection(L"Toggles", L"Each stays as it is clicked.");
    AddStates(page, L"Link", kToolSize, kButtonHeight,
              [&] { return WatchToggle(page, MakeRef<UI_LinkButton>(), L"Link"); });
    AddStates(page, L"Lock", kToolSize, kButtonHeight,
              [&] { return WatchToggle(page, MakeRef<UI_LockButton>(), L"Lock"); });
    AddStates(page, L"Disclosure", kButtonWidth, kButtonHeight, [&] {
        const auto triangle = MakeLabeled<UI_DisclosureTriangleButton>(L"Details");
        // The alignment is set before WatchToggle, which returns the same button, so the order of
        // these two has no effect on the result.
        triangle->SetImageAndTextAlignment(TextAlignment::Left);
        return WatchToggle(page, triangle, L"Details");
    });
}

void AddOwnLooks(Page& page)
{
    constexpr float kWidth = 48;
    page.BeginSection(L"Owner-drawn buttons and swatches");
    AddStates(page, L"Owner-drawn", kWidth, kButtonHeight, [&] {
        const auto button = MakeRef<UI_OwnerDrawButton>();
        // The signature is spelled out for Hold because a plain function is passed. PaintOwnButton
        // gets the button as an argument, so one function paints every sample.
        button->SetOwnerDrawFunction(
            page.Hold<void(boost::intrusive_ptr<UI_OwnerDrawButton>, Limner*)>(PaintOwnButton));
        return Watch(page, button, L"Go");
    });

    const auto makeSwatch = [&] {
        const auto swatch = MakeRef<UI_Swatch>();
        swatch->SetValue(MakeRef<UnManagedRGBA>(ColorRGBA(0.95f, 0.6f, 0.15f)));
        swatch->SetDisplayBorder(true);
        return Watch(page, swatch, L"Swatch");
    };
    AddStates(page, L"Swatch", kWidth, kButtonHeight, makeSwatch);
    page.Add(L"Highlighted", makeSwatch(), kWidth, kButtonHeight)->SetBorderState(UI_Swatch::BorderState::Highlighted);
    // makeSwatch turns the border on, so this call has to come after it to take it away again.
    page.Add(L"No border", makeSwatch(), kWidth, kButtonHeight)->SetDisplayBorder(false);
}

void Build(Page& page)
{
    AddTextButtons(page);
    AddCheckboxes(page);
    AddRadioButtons(page);
    AddPictureButtons(page);
    AddToggles(page);
    AddOwnLooks(page);
}

// Build is named here and not called; the controls are made when it is run with a page.
const PageEntry kEntry{PageEntry::Group::Controls, L"buttons", L"Push buttons, check boxes, radio groups and toggles",
                       Build};

} // namespace
} // namespace gallery
