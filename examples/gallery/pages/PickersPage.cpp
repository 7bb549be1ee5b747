#include "frame/Controls.h"

#include <qelui/controls/pickers/UI_BrushShape.h>
#include <qelui/controls/pickers/UI_BrushShapePreview.h>
#include <qelui/controls/pickers/UI_ColorSwatchPair.h>
#include <qelui/controls/pickers/UI_Knob.h>
#include <qelui/controls/pickers/UI_PickWhipButton.h>
#include <qelui/controls/pickers/UI_StarRating.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendDataBase.h>
#include <qelui/ui/window/OS_Window.h>

namespace gallery {
namespace {

constexpr float kShapeSize = 96;
constexpr float kPreviewWidth = 150;
constexpr float kStarsWidth = 124, kStarsHeight = 20;
constexpr float kSwatchWidth = 60, kSwatchHeight = 22;
constexpr float kWhipSize = 16;
constexpr PointF kDropSpotSize{180, 48};
constexpr float kDialSize = 28;
constexpr float kKnobSize = 36;
constexpr double kKnobLimit = 135;

AbstractColorPtr MakeColor(float red, float green, float blue)
{
    return MakeRef<UnManagedRGBA>(ColorRGBA(red, green, blue));
}

UTF16String DescribeShape(const UI_BrushShape& shape)
{
    const UTF16String angle = shape.IsAngleknown() != 0 ? ToText(std::round(shape.GetAngle())) + L"\u00B0" : L"?";
    const UTF16String roundness = shape.IsRoundnessKnown() ? ToText(std::round(shape.GetRoundness())) + L"%" : L"?";
    return L"angle " + angle + L", roundness " + roundness;
}

UI_BrushShapePtr AddShape(Page& page, const UTF16String& caption)
{
    const auto shape =
        page.Add(caption, Watch(page, MakeRef<UI_BrushShape>(), L"Brush shape", DescribeShape), kShapeSize, kShapeSize);
    shape->SetShowBorder(true);
    shape->Init();
    return shape;
}

void AddBrushShapes(Page& page)
{
    page.BeginSection(L"Brush shapes",
                      L"Drag to turn the tip, drag a dot to flatten it; Shift snaps. The previews follow.");
    const auto shape = AddShape(page, L"Editor");
    shape->SetAngle(30);
    shape->SetRoundness(60);
    AddShape(page, L"disabled: not drawn")->SetDisabled(true);
    const auto unknown = AddShape(page, L"unknown");
    unknown->SetAngleUnknown();
    unknown->SetRoundnessUnknown();

    const auto preview =
        page.Add(L"Preview of the editor", MakeRef<UI_BrushShapePreview>(30, 60, 40, 0, 0, 0, /*showVariation=*/false),
                 kPreviewWidth, kShapeSize);
    const auto varied = page.Add(L"With variation, at 1:4",
                                 MakeRef<UI_BrushShapePreview>(30, 60, 70, 25, 30, 20, /*showVariation=*/true),
                                 kPreviewWidth, kShapeSize);
    varied->SetScaleChangedNotifyFunction(page.Hold<void(double)>([&page, last = 0.0](double scale) mutable {
        if (std::exchange(last, scale) != scale)
            page.Report(L"Preview: drawn at " + ToText(scale));
    }));
    shape->NotifyWhenChangedInteractively(HoldListener(page.GetHeldFunctions(), [shape, preview, varied] {
        for (const auto& shown : {preview, varied}) {
            shown->SetAngle(shape->GetAngle());
            shown->SetRoundness(shape->GetRoundness());
        }
    }));
}

void AddStarRatings(Page& page)
{
    page.BeginSection(L"Star ratings", L"Click a star, or again to clear; Left, Right and the digits work it.");
    const auto make = [&](double value) {
        const auto stars = Watch(page, MakeRef<UI_StarRating>(), L"Rating",
                                 [](const UI_StarRating& rating) { return ToText(rating.GetValue()); });
        stars->SetWantsKeyboardFocus(true);
        stars->SetValue(value);
        return stars;
    };
    page.Add(L"Five stars", make(3), kStarsWidth, kStarsHeight);
    page.Add(L"disabled", make(2), kStarsWidth, kStarsHeight)->SetDisabled(true);
    const auto lozenges = page.Add(L"Eight lozenges", make(5), kStarsWidth + 40, kStarsHeight - 6);
    lozenges->SetNumberStars(8);
    lozenges->SetNumberPoints(2);
    lozenges->SetHorizontalGap(4);
    lozenges->SetAngle(90);
    lozenges->UI_SetLocalRectF(lozenges->UI_GetLocalRectF(/*inParent=*/true));
    const auto sixPoints = page.Add(L"Six points", make(1), kStarsWidth + 24, kStarsHeight + 4);
    sixPoints->SetNumberPoints(6);
    sixPoints->SetAngle(30);
}

UI_ColorSwatchPairPtr MakePair(Page& page, bool small)
{
    const auto pair = MakeRef<UI_ColorSwatchPair>();
    pair->SetSmallMode(small);
    pair->SetFirstValue(MakeColor(0.85f, 0.25f, 0.15f));
    pair->SetSecondValue(MakeColor(0.15f, 0.45f, 0.85f));
    pair->SetDefaultFirstValue(MakeColor(0, 0, 0));
    pair->SetDefaultSecondValue(MakeColor(1, 1, 1));
    pair->SetFirstTooltip(L"Front colour");
    pair->SetSecondTooltip(L"Back colour");
    pair->SetSwapButtonTooltip(L"Swap the colours");
    pair->SetDefaultsButtonTooltip(L"Back to the defaults");
    // The pair changes nothing by itself; the host does.
    const UI_ColorSwatchPair* held = pair.get();
    pair->NotifyFirstSwatchClick(
        HoldListener(page.GetHeldFunctions(), [&page] { page.Report(L"Swatch pair: front"); }));
    pair->NotifySecondSwatchClick(
        HoldListener(page.GetHeldFunctions(), [&page] { page.Report(L"Swatch pair: back"); }));
    pair->NotifySwapButtonClick(HoldListener(page.GetHeldFunctions(), [&page, held] {
        auto* changed = const_cast<UI_ColorSwatchPair*>(held);
        const AbstractColorPtr first = changed->GetFirstValue();
        changed->SetFirstValue(changed->GetSecondValue());
        changed->SetSecondValue(first);
        page.Report(L"Swatch pair: swapped");
    }));
    pair->NotifyDefaultsButtonClick(HoldListener(page.GetHeldFunctions(), [&page, held] {
        auto* changed = const_cast<UI_ColorSwatchPair*>(held);
        changed->SetFirstValue(changed->GetDefaultFirstValue());
        changed->SetSecondValue(changed->GetDefaultSecondValue());
        page.Report(L"Swatch pair: defaults");
    }));
    return pair;
}

void AddSwatches(Page& page)
{
    page.BeginSection(L"Swatches", L"The buttons of a pair swap its colours and bring the defaults back.");
    const auto addPair = [&](const UTF16String& caption, bool small) {
        const auto pair = MakePair(page, small);
        const PointF size = pair->UI_GetRecommendedSize(nullptr);
        return page.Add(caption, pair, size.x, size.y);
    };
    addPair(L"Pair", false);
    addPair(L"disabled", false)->SetDisabled(true);
    addPair(L"Small", true);
    const auto inverted = addPair(L"Inverted defaults", false);
    inverted->SetInvertDefaults(true);

    const auto makeSwatch = [&] {
        const auto swatch = MakeRef<UI_Swatch>();
        swatch->SetValue(MakeColor(0.95f, 0.6f, 0.15f));
        swatch->SetDisplayBorder(true);
        return Watch(page, swatch, L"Swatch");
    };
    page.Add(L"Swatch", makeSwatch(), kSwatchWidth, kSwatchHeight);
    page.Add(L"disabled", makeSwatch(), kSwatchWidth, kSwatchHeight)->SetDisabled(true);
    page.Add(L"Highlighted", makeSwatch(), kSwatchWidth, kSwatchHeight)
        ->SetBorderState(UI_Swatch::BorderState::Highlighted);
}

/// Takes the text of a drop, and says so.
class DropSpot : public UI_SubView {
public:
    explicit DropSpot(Page& page) : mPage(page) {}

    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override
    {
        return Hover(data, effect, true);
    }
    bool UI_HandleDragOver(PointF, datatransfer::OS_ReceiveData& data, long& effect) override
    {
        return Hover(data, effect, true);
    }
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData&) override { SetHovered(false); }
    bool UI_HandleDrop(PointF, datatransfer::OS_ReceiveData& data, long& effect) override
    {
        SetHovered(false);
        UTF16String text;
        if (!data.GetAsText(text))
            return false;
        effect = kDropEffectLink;
        mTaken = true;
        mPage.Report(L"Linked to " + text);
        return true;
    }

    /// Whether a drop came here since the last call.
    bool TakeDrop() { return std::exchange(mTaken, false); }

    void UI_Draw(Limner* limner) const override
    {
        const RectF bounds = UI_GetLocalRectF();
        utils::DrawRoundedFill(limner, bounds, Shade(*this, mHovered ? kHoverShade : kPanelShade), 4);
        utils::DrawOutline(limner, bounds, Shade(*this, kLineShade), 4);
        PaintText(*this, limner, L"Drop a whip here", bounds, TextStyle::Caption, TextAlignment::Center);
    }

private:
    bool Hover(datatransfer::OS_ReceiveData& data, long& effect, bool hovered)
    {
        SetHovered(hovered);
        effect = kDropEffectLink;
        return true;
    }
    void SetHovered(bool hovered)
    {
        if (std::exchange(mHovered, hovered) != hovered)
            UI_Invalidate();
    }

    Page& mPage;
    bool mHovered = false;
    bool mTaken = false;
};

void AddPickWhips(Page& page)
{
    page.BeginSection(L"Pick whips", L"Drag from the whip to the target; dropped elsewhere it whips back.");
    const auto target = MakeRef<DropSpot>(page);
    const auto make = [&](const UTF16String& layer) {
        const auto whip = MakeRef<UI_PickWhipButton>();
        whip->NotifyPutSendData(page.Hold<void(UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase*)>(
            [layer](UI_PickWhipButtonPtr, datatransfer::OS_SendDataBase* data) { data->PutText(layer); }));
        // The press runs the whole drag; what it came to is known when it returns.
        whip->UI_SetCustomMouseEventFunction(page.Hold<bool(UI_Node*, const MouseEvent&, bool&)>(
            [&page, target, layer, node = whip.get()](UI_Node* on, const MouseEvent& event, bool& useResult) {
                if (!event.IsPress(MouseButton::Left) || node->IsDisabled())
                    return false;
                const KeepAlive keepAlive(node);
                target->TakeDrop();
                useResult = true;
                const bool handled = node->UI_DoMouseEvent(on, event);
                if (!target->TakeDrop())
                    page.Report(NameOnPage(page, *node, L"Whip") + L": " + layer +
                                L" dropped on nothing here; it whipped back");
                return handled;
            }));
        return whip;
    };
    page.Add(L"Whip", make(L"Layer 1"), kWhipSize, kWhipSize);
    page.Add(L"disabled", make(L"Layer 2"), kWhipSize, kWhipSize)->SetDisabled(true);
    page.Add(L"Target", target, kDropSpotSize.x, kDropSpotSize.y);

    // The window takes drops while the page shows.
    if (auto* window = dynamic_cast<OS_Window*>(page.UI_GetRootNode()))
        page.Keep<datatransfer::OS_DropTarget>().RegisterWindow(window);
}

UTF16String DescribeAngle(const UI_AnglePicker& picker)
{
    return ToText(picker.GetValue()) + L"\u00B0";
}

/// A picker with its field, as wide as the dial and the field's room.
template <class Picker>
boost::intrusive_ptr<Picker> WithField(boost::intrusive_ptr<Picker> picker, float dialSize)
{
    picker->ShowEditBox(/*withDegreeLabel=*/false);
    int width = static_cast<int>(dialSize);
    picker->Measure(width);
    picker->UI_SetLocalRectF({0, 0, float(width), dialSize});
    picker->PostPlace();
    return picker;
}

void AddAngles(Page& page)
{
    page.BeginSection(L"Angle pickers and knobs",
                      L"Press or drag the dial; arrows step, Shift by 10, the wheel by 1. Drag a knob right or up.");
    const auto makePicker = [&](bool withField) {
        auto picker = Watch(page, MakeRef<UI_AnglePicker>(), L"Angle", DescribeAngle);
        picker->SetWantsKeyboardFocus(true);
        picker->SetValue(45);
        return withField ? WithField(picker, kDialSize) : picker;
    };
    AddStates(page, L"Angle", kDialSize, kDialSize, [&] { return makePicker(false); });
    // Every field of the page is as wide.
    const float fieldWidth = WithField(MakeRef<UI_AnglePicker>(), kDialSize)->UI_GetLocalRectF().width;
    AddStates(page, L"With a field", fieldWidth, kDialSize, [&] { return makePicker(true); });
    page.NewRow();

    const auto compass = Watch(page, MakeRef<UI_AnglePicker>(), L"Bearing", DescribeAngle);
    compass->SetWantsKeyboardFocus(true);
    compass->SetOrigin(0);
    compass->SetRotationDirection(/*counterClockwise=*/true);
    compass->SetValueRange(-180, 180);
    compass->SetValue(30);
    compass->ShowEditBox(/*withDegreeLabel=*/false);
    int width = static_cast<int>(kDialSize);
    compass->Measure(width);
    compass->UI_SetLocalRectF({0, 0, float(width), kDialSize});
    compass->PostPlace();
    page.Add(L"Counter-clockwise from the right, -180 to 180", compass, float(width), kDialSize);

    const auto makeKnob = [&](bool withField) {
        auto knob = Watch(page, MakeRef<UI_Knob>(), L"Knob", DescribeAngle);
        knob->SetWantsKeyboardFocus(true);
        knob->SetMinValue(-kKnobLimit);
        knob->SetMaxValue(kKnobLimit);
        knob->SetValue(-60);
        return withField ? WithField(knob, kKnobSize) : knob;
    };
    AddStates(page, L"Knob", kKnobSize, kKnobSize, [&] { return makeKnob(false); });
    const auto knob = makeKnob(true);
    page.Add(L"Knob with a field", knob, knob->UI_GetLocalRectF().width, kKnobSize);
}

void Build(Page& page)
{
    AddBrushShapes(page);
    AddStarRatings(page);
    AddSwatches(page);
    AddPickWhips(page);
    AddAngles(page);
}

const PageEntry kEntry{PageEntry::Group::Controls, L"pickers",
                       L"Brush shapes, star ratings, colour swatches, pick whips, angle pickers and knobs", Build};

} // namespace
} // namespace gallery
