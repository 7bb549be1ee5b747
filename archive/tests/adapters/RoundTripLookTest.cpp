#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/DialAndImageAdapters.h>
#include <qelui/archive/adapters/ListAdapters.h>
#include <qelui/archive/adapters/MeterAdapters.h>
#include <qelui/archive/adapters/NumberAdapters.h>
#include <qelui/archive/adapters/PopupAdapters.h>
#include <qelui/archive/adapters/SliderAdapters.h>
#include <qelui/archive/adapters/TextAdapters.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/pickers/UI_Knob.h>
#include <qelui/controls/popups/UI_PopupListBox.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/testing/PixelProbe.h>

#include <type_traits>
#include <variant>

namespace qelui::ui {
namespace {

using namespace controls;
using qelcore::proplist::PropList;
using testing::PixelProbe;

constexpr int kViewWidth = 360;
constexpr int kViewHeight = 160;

/// What the tree under `root` looks like in a window, where the meters find a supplier for their pictures.
std::vector<testing::Pixel> Picture(const UI_NodePtr& root)
{
    const RectF frame = root->UI_GetLocalRectF();
    const auto window = MakeRef<testing::TestWindow>();
    window->ChildPushBack(root);
    PixelProbe probe(TruncateToInt(frame.width), TruncateToInt(frame.height));
    root->UI_Draw(&probe.GetLimner());
    window->ChildRemove(root);
    return probe.GetPixels();
}

void Place(const UI_NodePtr& node, const RectF& frame)
{
    node->UI_SetLocalRectF(frame);
    node->UI_Show(true);
    if (auto* control = dynamic_cast<UI_ControlView*>(node.get()))
        control->SetDisabled(false);
}

// The view of every creatable class: a cell for each node, in rows.
constexpr int kCellsPerRow = 8;
constexpr float kCellWidth = 96;
constexpr float kCellHeight = 40;
constexpr float kCellGap = 4;

/// Keys that hold the structure of an archive, not a property.
bool IsStructuralKey(std::string_view key)
{
    return key == "sectionName" || key == "children" || key == "count" || key == ".aptype" || key == "visible";
}

/// A value near `value` but not equal to it, that stays inside 0 to 1 for a value inside, and keeps the order of two
/// values that lie more than a half apart.
template <class Number>
Number Nudged(Number value)
{
    constexpr Number kNudge = 0.25;
    return value < Number(0.5) ? value + kNudge : value - kNudge;
}

/// Moves every property of a section, and of the lists nested in it, away from what it holds: flags turn over,
/// numbers move a little, texts and lists of texts grow. A value that its control does not take is put back by the
/// control, and the round trip still holds.
void MoveAwayFromDefaults(PropList& section)
{
    for (const StdString& key : section.GetKeys()) {
        if (IsStructuralKey(key))
            continue;
        if (PropList* nested = section.GetSubList(key)) {
            MoveAwayFromDefaults(*nested);
            continue;
        }
        PropList::Value value = section.GetEntries().find(key)->second;
        std::visit(
            [](auto& held) {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, bool>)
                    held = !held;
                else if constexpr (std::is_floating_point_v<Held>)
                    held = Nudged(held);
                else if constexpr (std::is_integral_v<Held>)
                    held = static_cast<Held>(held + 1);
                else if constexpr (std::is_same_v<Held, UTF16String>)
                    held = held.empty() ? UTF16String(L"Text") : UTF16String(held).append(L" 2");
                else if constexpr (std::is_same_v<Held, StdString>)
                    held = held.empty() ? StdString("text") : StdString(held).append("2");
                else if constexpr (std::is_same_v<Held, std::vector<UTF16String>>)
                    held.insert(held.end(), {L"One", L"Two"});
                else if constexpr (std::is_same_v<Held, std::vector<StdString>>)
                    held.insert(held.end(), {"one", "two"});
                else if constexpr (!std::is_same_v<Held, PropList::SubList>)
                    held.push_back(1);
            },
            value);
        section.SetValue(key, std::move(value));
    }
}

/// Moves the properties of every section of the descriptions below the root's.
void MoveChildrenAwayFromDefaults(PropList& description)
{
    PropList* sections = description.GetSubList("sections");
    if (!sections)
        return;
    for (const StdString& sectionKey : sections->GetKeys()) {
        PropList* section = sections->GetSubList(sectionKey);
        PropList* children = section ? section->GetSubList("children") : nullptr;
        if (!children)
            continue;
        for (const StdString& childKey : children->GetKeys()) {
            PropList* child = children->GetSubList(childKey);
            if (!child)
                continue;
            MoveChildrenAwayFromDefaults(*child);
            if (PropList* childSections = child->GetSubList("sections")) {
                for (const StdString& key : childSections->GetKeys()) {
                    if (PropList* childSection = childSections->GetSubList(key))
                        MoveAwayFromDefaults(*childSection);
                }
            }
        }
    }
}

class RoundTripLookTest : public ArchiveTest {
protected:
    /// Writes the tree and builds it again, and compares what the two trees draw.
    void ExpectRebuiltLooksAsWritten(const UI_NodePtr& root) const
    {
        const RoundTrip trip = RoundTripOf(root);
        ASSERT_EQ(trip.rewritten, trip.written);
        const std::vector<testing::Pixel> written = Picture(root);
        EXPECT_GT(std::ranges::count_if(written, [](testing::Pixel pixel) { return pixel != PixelProbe::kWhite; }), 0);
        const std::vector<testing::Pixel> rebuilt = Picture(trip.Root());
        ASSERT_EQ(rebuilt.size(), written.size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < written.size(); ++index)
            differing += rebuilt[index] != written[index];
        EXPECT_EQ(differing, 0u);
    }
};

TEST_F(RoundTripLookTest, ARebuiltViewLooksAsTheOneThatWasWritten)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, kViewWidth, kViewHeight});
    root->UI_Show(true);

    const auto ok = Make<UI_TextButton>(GetUI_TextButtonAdapter(), root);
    Place(ok, {10, 10, 90, 22});
    ok->SetText(L"OK");
    ok->SetDefaultAppearance(true);
    const auto checkbox = Make<UI_Checkbox>(GetUI_CheckboxAdapter(), root);
    Place(checkbox, {110, 12, 110, 16});
    checkbox->SetText(L"Remember");
    checkbox->SetValue(CheckboxValue::Checked);
    const auto radio = Make<UI_RadioButton>(GetUI_RadioButtonAdapter(), root);
    Place(radio, {230, 12, 110, 16});
    radio->SetText(L"Portrait");
    const auto triangle = Make<UI_DisclosureTriangleButton>(GetUI_DisclosureTriangleButtonAdapter(), root);
    Place(triangle, {10, 44, 120, 18});
    triangle->SetText(L"Details");
    const auto popup = Make<UI_PopupListBox>(GetUI_PopupListBoxAdapter(), root);
    Place(popup, {140, 42, 120, 22});
    popup->SetItems({PopupItemDescriptor(L"Small"), PopupItemDescriptor(L"Large")});
    const auto meter = Make<UI_LevelMeter>(GetUI_LevelMeterAdapter(), root);
    Place(meter, {280, 40, 12, 110});
    meter->SetLevel(0.5f);
    const auto bar = Make<UI_ProgressBar>(GetUI_ProgressBarAdapter(), root);
    Place(bar, {10, 80, 250, 14});
    bar->SetProgress(30, 120);

    ExpectRebuiltLooksAsWritten(root);
}

TEST_F(RoundTripLookTest, ARebuiltViewOfSlidersFieldsAndDialsLooksAsTheOneThatWasWritten)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, kViewWidth, kViewHeight});
    root->UI_Show(true);

    const auto slider = Make<UI_Slider>(GetUI_SliderAdapter(), root);
    Place(slider, {10, 10, 150, UI_Slider::GetDefaultSize(SliderDirection::X_POINTER_UP, /*hasBorder=*/false)});
    slider->SetValue(70);
    const auto bar = Make<UI_ScrollBar>(GetUI_ScrollBarVerticalAdapter(), root);
    Place(bar, {340, 10, UI_ScrollBar::GetDefaultSize(), 140});
    // Its value is the host's, and not archived.
    bar->SetExtent({0, 1000});
    const auto combined = Make<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter(), root);
    Place(combined, {10, 40, 300, 21});
    combined->SetExtent({20, 20000});
    combined->SetValue(440);
    combined->SetLogarithmicScaler(true);
    combined->SetHotTextLabel(L"Hz");
    const auto label = Make<UI_StaticText>(GetUI_StaticTextAdapter(), root);
    Place(label, {10, 72, 120, 16});
    label->SetValue(L"Volume");
    label->SetAlignment(ControlAlignment::End);
    const auto edit = Make<UI_NumberEdit>(GetUI_NumberEditAdapter(), root);
    Place(edit, {140, 70, 80, 20});
    edit->SetMaxValue(100);
    edit->SetValue(42);
    const auto number = Make<UI_HotTextNumber>(GetUI_HotTextNumberAdapter(), root);
    Place(number, {230, 72, 60, 16});
    number->SetMaxValue(10);
    number->SetValue(7.5);
    number->SetDecimalPlaces(1);
    number->SetTextLabel(L"dB");
    const auto knob = Make<UI_Knob>(GetUI_KnobAdapter(), root);
    Place(knob, {10, 100, 30, 30});
    knob->SetMinValue(-135);
    knob->SetMaxValue(135);
    knob->SetValue(45);
    const auto picker = Make<UI_AnglePicker>(GetUI_AnglePickerAdapter(), root);
    Place(picker, {50, 100, 30, 30});
    picker->SetValue(120);
    const auto divider = Make<UI_Divider>(GetUI_DividerAdapter(), root);
    Place(divider, {90, 114, 200, 2});

    ExpectRebuiltLooksAsWritten(root);
}

// Every creatable adapter of the registry, a host's too, takes part: a new one needs no line here.
TEST_F(RoundTripLookTest, AViewOfEveryCreatableClassRoundTripsAndLooksTheSame)
{
    const UI_NodePtr fresh = Make(GetUI_TransformSubViewAdapter());
    std::size_t made = 0;
    for (auto entry = UI_NodeAdapterBase::AdapterBegin(); entry != UI_NodeAdapterBase::AdapterEnd(); ++entry) {
        if (!entry->second->CanCreateObject())
            continue;
        const UI_NodePtr node = Make(entry->second, fresh);
        const auto column = static_cast<float>(made % kCellsPerRow), row = static_cast<float>(made / kCellsPerRow);
        Place(node, {kCellGap + column * (kCellWidth + kCellGap), kCellGap + row * (kCellHeight + kCellGap), kCellWidth,
                     kCellHeight});
        ++made;
    }
    const auto rows = static_cast<float>((made + kCellsPerRow - 1) / kCellsPerRow);
    Place(fresh, {0, 0, kCellGap + kCellsPerRow * (kCellWidth + kCellGap), kCellGap + rows * (kCellHeight + kCellGap)});
    // As made, with every key at its default.
    const RoundTrip asMade = RoundTripOf(fresh);
    EXPECT_EQ(asMade.rewritten, asMade.written);

    // The host's view: built from the fresh nodes' archive with every key moved.
    PropList described;
    qelcore::proplist::utils::ReadPropList(Write(fresh), described);
    MoveChildrenAwayFromDefaults(*described.GetSubList("root"));
    const auto built = MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), /*noAutoLayout=*/false);
    UI_NodeIDMap ids;
    built->BuildFromPropList(described, ids);
    const UI_NodePtr view = built->GetRootNode();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Children().size(), made);
    for (const UI_NodePtr& node : view->Children()) {
        const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForNode(node.get());
        ASSERT_TRUE(adapter);
        // The node level's keys move for every class; a class that has keys of its own keeps some of them moved.
        const std::vector<StdString> atDefault = KeysAtDefault(node, {"visible"});
        PropList own;
        adapter->GetProperties(node, own, /*omitChoiceItems=*/true);
        const auto moved = std::ranges::count_if(own.GetEntries(), [&](const auto& entry) {
            return std::ranges::find(atDefault, entry.first) == atDefault.end();
        });
        EXPECT_TRUE(own.IsEmpty() || moved > 0) << UTF16to8(adapter->GetName()) << " has its keys at their defaults";
    }

    Tag(view, GetUI_TransformSubViewAdapter());
    ExpectRebuiltLooksAsWritten(view);
}

} // namespace
} // namespace qelui::ui
