/*
 * Shows a colour picker in three forms: the ready-made control with its dialog, a host built here
 * from the separate views, and the platform's chooser. ColourBoard is that host. Its views propose
 * a changed copy of the model, ModelUpdate compares the copy with the board's own model and takes
 * one change, and ShowColor then pushes the result back to the views and the swatch. Build places
 * the pieces and adds actions that feed chosen colours into them. Dialogs run modally, so reports
 * made after one closes go through a PageLink and not the page itself.
 */
#include "frame/Controls.h"

#include <qelui/controls/pickers/UI_Swatch.h>
#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>
#include <qelui/sharedviews/colorpicker/ColorPickerDialog.h>
#include <qelui/sharedviews/colorpicker/OS_ColorPicker.h>

namespace gallery {
namespace {

using namespace qelui::sharedui;

constexpr float kBoardWidth = 376, kBoardHeight = 276;
constexpr float kSwatchSize = 72;
/// The views as the colour picker places them, moved down so that the slider's top margin fits.
constexpr PointF kBoardOffset{0, 2};
constexpr RectF kSquareFrame{4, 4, 260, 260};
// With kBoardOffset added the slider runs from y = 0 to 272, inside the board's height of 276.
// Without the offset its top two units would lie above the board.
constexpr RectF kSliderFrame{268, -2, 34, 272};
constexpr RectF kChipFrame{308, 4, 64, 72};
constexpr ColorRGBA kOpeningColor{0.85f, 0.45f, 0.15f};
/// Room for the picker's controls, whose slider starts two points above the content view's origin.
constexpr float kPickerWidth = 392, kPickerHeight = 276;
constexpr ColorRGBA kPickerColor{0.2f, 0.55f, 0.35f};
constexpr double kBytePixelScale = 255;

UTF16String HexOf(const ColorRGBA& color)
{
    return L"#" + ColorToHexString(color.red, color.green, color.blue);
}

struct ModeChoice {
    const wchar_t* label;
    TamixColorPickerMode mode;
};
// Each entry becomes one action button, in this order, and its label is the button's text.
constexpr ModeChoice kModes[] = {
    {L"Hue", TamixColorPickerMode::Hue},
    {L"Saturation", TamixColorPickerMode::Saturation},
    {L"Brightness", TamixColorPickerMode::Brightness},
    {L"Red", TamixColorPickerMode::Red},
    {L"Green", TamixColorPickerMode::Green},
    {L"Blue", TamixColorPickerMode::Blue},
};

RectF Placed(const RectF& frame)
{
    return frame.Translated(kBoardOffset.x, kBoardOffset.y);
}

/// A host's own use of the colour picker's views: it keeps the model, takes each pick into it and shows the colour
/// in the three views and a swatch.
class ColourBoard : public UI_SubView, public ColorPickerModelHost {
public:
    // The views are members with initializers, so they exist before this body runs. The swatch is
    // not added as a child: the page places it separately through GetSwatch.
    ColourBoard(Page& page, TamixColorPickerMode mode, const ColorRGBA& color) : mPage(page)
    {
        for (const auto& [view, frame] : {std::pair<UI_Node*, RectF>(mSquare.get(), kSquareFrame),
                                          {mSlider.get(), kSliderFrame},
                                          {mChip.get(), kChipFrame}}) {
            view->UI_SetLocalRectF(Placed(frame));
            view->UI_Show(true);
            ChildPushBack(view);
        }
        mSwatch->SetDisplayBorder(true);
        mModel.SetMode(mode);
        mSquare->SetMode(mode);
        mSlider->SetMode(mode);
        mChip->SetInitColor(color);
        // The opening colour goes to the model as well as to the chip, because ModelUpdate reads
        // it back from the model when the lower half of the chip is picked.
        mModel.SetInitColor(color);
        // Comes last, since it pushes the colour into views whose mode has to be set by then. It
        // makes no report, so building a board leaves the status line alone.
        SetColor(color);
    }

    const UI_SwatchPtr& GetSwatch() const { return mSwatch; }

    void SetViewsEnabled(bool enabled)
    {
        // The list type is written out because the three pointers have different types, from which
        // no common element type could be deduced.
        for (UI_Node* view : std::initializer_list<UI_Node*>{mSquare.get(), mSlider.get(), mChip.get()})
            view->UI_SetEnabled(enabled);
    }
    ColorRGBA GetColor() const { return mModel.GetColorRGB(); }

    void SetMode(TamixColorPickerMode mode)
    {
        // Works on a copy and goes through ModelUpdate, the path that a view's own change takes.
        // If the mode is already set, the copy equals the model in everything compared and nothing
        // happens.
        ColorPickerModel candidate = mModel;
        candidate.SetMode(mode);
        ModelUpdate(&candidate);
    }

    // Sets the colour without a report. Callers outside report under their own heading; inside
    // ModelUpdate the comparison at its end does it.
    void SetColor(const ColorRGBA& color)
    {
        mModel.SetColorRGB(color);
        ShowColor(/*fromRGB=*/true);
    }

    const ColorPickerModel& GetConstModel() const override { return mModel; }

    // Takes at most one kind of change per call, tested in the order mode, square, slider, chip. A
    // candidate that differs in both mode and square position has just its mode taken.
    void ModelUpdate(ColorPickerModel* candidate) override
    {
        // Stays in scope to the end of the call, past the report, which still reads mModel and
        // mPage.
        const KeepAlive alive(this);
        const ColorRGBA before = mModel.GetColorRGB();
        // Taken from the candidate's mode. In the branches that use it this equals the model's
        // mode, as a difference is caught by the first test.
        const FieldChannels channels = GetFieldChannels(candidate->GetMode());
        if (candidate->GetMode() != mModel.GetMode()) {
            mModel.SetMode(candidate->GetMode());
            mSquare->SetMode(candidate->GetMode());
            mSlider->SetMode(candidate->GetMode());
        } else if (const PointF square = candidate->GetSquareViewCoords(); square != mModel.GetSquareViewCoords()) {
            // The position is stored so that the next candidate is compared with it; otherwise an
            // unmoved point would count as a change again.
            mModel.SetSquareViewCoords(square);
            SetFraction(channels.squareHorizontal, FieldHorizontalValue(square.x));
            SetFraction(channels.squareVertical, FieldVerticalValue(square.y));
            // The square has just written channels of one family: red, green and blue in an RGB
            // mode, else hue, saturation and brightness. That family is the source and the other
            // is derived from it.
            ShowColor(IsRGBMode(mModel.GetMode()));
        } else if (const PointF slider = candidate->GetSliderViewCoords(); slider != mModel.GetSliderViewCoords()) {
            mModel.SetSliderViewCoords(slider);
            SetFraction(channels.slider, FieldVerticalValue(slider.y));
            ShowColor(IsRGBMode(mModel.GetMode()));
        } else if (const PointF chip = candidate->GetChipViewCoords(); chip != mModel.GetChipViewCoords()) {
            mModel.SetChipViewCoords(chip);
            // A point exactly at half height counts as the upper half, where the position is
            // stored and the colour stays as it is.
            if (chip.y > float(mChip->GetHeight() / 2))
                SetColor(mModel.GetInitColor()); // the lower half shows the colour the board opened with
        }
        // Compares with the colour on entry, so a drag that ends on the same colour, or a pick in
        // the chip's upper half, is not reported.
        if (ColorsDiffer(before, mModel.GetColorRGB()))
            mPage.Report(L"Colour: #" +
                         ColorToHexString(mModel.GetRedValue(), mModel.GetGreenValue(), mModel.GetBlueValue()));
    }

private:
    void SetFraction(ColorChannel channel, float fraction)
    {
        // Scales a position to the channel's own range: a fraction of 0.5 sets half of whatever
        // range the channel has.
        mModel.SetChannelValue(channel, fraction * GetChannelRange(channel));
    }

    /// Brings the other family in line with the one that changed, and shows the colour everywhere.
    void ShowColor(bool fromRGB)
    {
        double hue = 0, saturation = 0, brightness = 0;
        if (fromRGB) {
            RGBtoHSB<double>(mModel.GetColorRGB(), hue, saturation, brightness);
            mModel.SetColorHSB(hue, saturation, brightness);
            mSquare->SetColorRGB(mModel.GetColorRGB());
            mSlider->SetColorRGB(mModel.GetColorRGB());
        } else {
            mModel.GetColorHSB(hue, saturation, brightness);
            // A grey looks the same at any hue, so 0 is used for the conversion. The model keeps
            // its real hue, so raising the saturation again returns to the old hue.
            mModel.SetColorRGB(HSBtoRGB<double>(saturation == 0 ? 0 : hue, saturation, brightness));
            // The views get the HSB values and not the RGB result, from which the hue of a grey or
            // the saturation of black could not be recovered.
            mSquare->SetColorHSB(hue, saturation, brightness);
            mSlider->SetColorHSB(hue, saturation, brightness);
        }
        mChip->SetColor(mModel.GetColorRGB());
        mSwatch->SetValue(MakeRef<UnManagedRGBA>(mModel.GetColorRGB()));
    }

    // A plain reference, so the page has to outlive any change that the board reports.
    Page& mPage;
    ColorPickerModel mModel;
    ColorPickerSquareViewPtr mSquare = MakeRef<ColorPickerSquareView>();
    ColorPickerSliderViewPtr mSlider = MakeRef<ColorPickerSliderView>();
    ColorPickerChipViewPtr mChip = MakeRef<ColorPickerChipView>();
    UI_SwatchPtr mSwatch = MakeRef<UI_Swatch>();
};

void Build(Page& page)
{
    page.BeginSection(L"Colour picker",
                      L"Mode buttons, numbers and the hex field follow the views; the middle button with Shift moves a "
                      L"control.");
    const auto picker = page.Add(L"Embedded: the hue square, with a swatch that follows",
                                 MakeRef<UI_ColorPickerControlsContainer>(kPickerColor, TamixColorPickerMode::Hue,
                                                                          kBytePixelScale, /*hdrSupported=*/false),
                                 kPickerWidth, kPickerHeight);
    const auto pickerSwatch = page.Add(L"Its colour", MakeRef<UI_Swatch>(), kSwatchSize, kSwatchSize);
    pickerSwatch->SetDisplayBorder(true);
    // Set by hand, because the function that makes the swatch follow is installed further down.
    pickerSwatch->SetValue(MakeRef<UnManagedRGBA>(kPickerColor));
    const auto showPickerColor = [picker, swatch = pickerSwatch, &page] {
        const ColorRGBA color = picker->GetConstModel().GetColorRGB();
        swatch->SetValue(MakeRef<UnManagedRGBA>(color));
        page.Report(L"Picker: " + HexOf(color));
    };
    picker->InstallColorChangedFunction(page.Hold(showPickerColor));
    page.NewRow();
    page.AddAction(L"Colour picker dialog\u2026", [picker, swatch = pickerSwatch, &page] {
        const auto dialog =
            MakeRef<ColorPickerDialog>(picker->UI_GetDrawSupplier(), picker.get(), /*hdrSupported=*/false);
        // The colour is set before the change function is installed, so the opening colour is not
        // reported as a change.
        dialog->SetColor(picker->GetConstModel().GetColorRGB());
        // Captures a raw pointer because the function belongs to the dialog itself; a counted
        // pointer here would let the function keep its own dialog alive.
        dialog->InstallColorChangedFunction(
            page.Hold([dialog = dialog.get(), &page] { page.Report(L"Dialog: " + HexOf(dialog->GetColorRGB())); }));
        // The page can close while the dialog is up.
        const PageLink pageLink(page);
        dialog->RunModal();
        if (dialog->GetDialogViewContainer()->GetResponse() != UI_Dialog::Response::Ok) {
            pageLink.Report(L"Dialog: cancelled");
            return;
        }
        // Reached after OK alone. Until then the picker is untouched, since changes within the
        // dialog are just reported, so cancelling has nothing to undo.
        const ColorRGBA chosen = dialog->GetColorRGB();
        picker->SetColor(chosen);
        picker->UI_UpdateNow();
        // The swatch is set directly, so it is right whether or not SetColor calls the picker's
        // change function.
        swatch->SetValue(MakeRef<UnManagedRGBA>(chosen));
        pageLink.Report(L"Dialog: OK " + HexOf(chosen));
    });

    page.BeginSection(
        L"Colour picker views",
        L"Drag in the square or the slider; arrow keys move the point during a drag, Escape takes it back.");
    const auto board =
        page.Add(L"Square, slider and chip: its lower half brings the first colour back",
                 MakeRef<ColourBoard>(page, TamixColorPickerMode::Hue, kOpeningColor), kBoardWidth, kBoardHeight);
    page.Add(L"The colour", board->GetSwatch(), kSwatchSize, kSwatchSize);
    page.NewRow();
    // The mode is copied into each action, and the board is held by a counted pointer, so both are
    // there when a button is pressed later.
    for (const ModeChoice& choice : kModes)
        page.AddAction(choice.label, [board, mode = choice.mode] { board->SetMode(mode); });
    page.AddAction(L"Native chooser\u2026", [board, &page] {
        OS_ColorPicker chooser(OS_ColorPicker::kCentered, board->GetColor(), board->GetColor(), board.get());
        // Taken before RunModal, while the page is sure to exist; afterwards reports go through
        // the link and `page` is not touched.
        const PageLink pageLink(page);
        chooser.RunModal();
        if (chooser.GetResponse() != OS_ColorPicker::kAccepted) {
            pageLink.Report(L"Native chooser: cancelled");
            return;
        }
        const ColorRGBA chosen = chooser.GetColorRGB();
        // Goes straight to SetColor and not through ModelUpdate, so the one report is the
        // chooser's own below.
        board->SetColor(chosen);
        pageLink.Report(L"Native chooser: #" + ColorToHexString(chosen.red, chosen.green, chosen.blue));
    });

    page.BeginSection(L"Disabled");
    const auto disabled =
        page.Add(L"in green mode", MakeRef<ColourBoard>(page, TamixColorPickerMode::Green, ColorRGBA(0.2f, 0.6f, 0.9f)),
                 kBoardWidth, kBoardHeight);
    // Disables the three views and not the board. Its swatch is not placed on the page.
    disabled->SetViewsEnabled(false);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"colour",
                       L"The colour picker, its views and dialog, and the platform's colour chooser", Build};

} // namespace
} // namespace gallery
