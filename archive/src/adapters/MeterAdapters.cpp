/*
 * Moves the settings of level meters and progress bars between live nodes and archive sections,
 * which hold named values. An adapter lists its keys, writes a node's settings under them, reads
 * them back with a default for a key that is missing, and creates a new node to fill. Nodes come
 * in as general pointers, so the property methods cast first and do nothing for another class.
 * Both adapters are static objects built on first request, and RegisterMeterAdapters makes that
 * request.
 */
#include "AdapterFamilies.h"
#include "AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/MeterAdapters.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>

#include <cmath>

namespace qelui::ui {

using namespace adaptersupport;
using controls::UI_LevelMeter;
using controls::UI_ProgressBar;

namespace {

// Stored archives contain these strings, so a changed spelling would make existing sections read
// as if they lacked the setting.
constexpr std::string_view kIsVerticalKey = "isVertical";
constexpr std::string_view kShowClipIndicatorKey = "showClipIndicator";
constexpr std::string_view kClipIndicatorSizeKey = "clipIndicatorSize";
constexpr std::string_view kDefaultLevelKey = "defaultLevel";
constexpr std::string_view kCautionThresholdKey = "cautionThreshold";
constexpr std::string_view kWarningThresholdKey = "warningThreshold";

constexpr std::string_view kAmountKey = "amount";
constexpr std::string_view kTotalKey = "total";

// What a level meter section gives each setting that it lacks: the settings of a new meter.
constexpr bool kDefaultVertical = true;
constexpr bool kDefaultShowClipIndicator = true;
constexpr std::uint32_t kDefaultClipIndicatorSize = UI_LevelMeter::kDefaultClipIndicatorSize;
constexpr float kDefaultLevel = 0;
// Both thresholds are whole sixteenths, 10/16 and 15/16, which a float holds exactly.
constexpr float kDefaultCautionThreshold = 0.625f;
constexpr float kDefaultWarningThreshold = 0.9375f;

constexpr PointT<float> kLevelMeterSize{10, 150};

/// The linear level that puts the bar at `position` on the meter's scale of decibels. The archive holds where the
/// bar is, which is what the meter answers, while the meter takes linear levels: read as one, a stored position
/// would move the bar at every round trip.
float LinearLevelAt(float position)
{
    // The negated test also catches a NaN position, along with zero and negative ones. An empty
    // bar needs a level of exactly 0, while the formula below would give a small positive level at
    // position 0.
    if (!(position > 0))
        return 0;
    constexpr double kDecibelsPerPowerOfTen = 20;
    // Position 1 is 0 decibels, position 0 is the bottom of the range, and positions above 1 count
    // as 1. With a range of 60, for instance, position 0.5 gives -30 decibels, and 10 to the power
    // -1.5 is a level of about 0.032.
    const double decibels = (std::min(position, 1.0f) - 1.0) * UI_LevelMeter::kRangeInDecibels;
    return static_cast<float>(std::pow(10.0, decibels / kDecibelsPerPowerOfTen));
}

} // namespace

// Level meters

UI_LevelMeterAdapter::UI_LevelMeterAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                           bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_LevelMeter", baseAdapter, canCreateObject, canHaveChildren)
{}

// The names do not depend on the node. They have to match the keys that GetProperties writes and
// SetProperties reads.
void UI_LevelMeterAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kIsVerticalKey, kShowClipIndicatorKey, kClipIndicatorSizeKey, kDefaultLevelKey,
                     kCautionThresholdKey, kWarningThresholdKey});
}

void UI_LevelMeterAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* meter = adaptersupport::NodeCast<const UI_LevelMeter>(node.get());
    if (!meter)
        return;
    section.SetValue(kIsVerticalKey, meter->IsOrientationVertical());
    section.SetValue(kShowClipIndicatorKey, meter->GetShowClipIndicator());
    section.SetValue(kClipIndicatorSizeKey, meter->GetClipIndicatorSize());
    // This value does not go back as it came: SetProperties passes it through LinearLevelAt, so
    // the two have to change together.
    section.SetValue(kDefaultLevelKey, meter->GetLevel());
    section.SetValue(kCautionThresholdKey, meter->GetCautionThreshold());
    section.SetValue(kWarningThresholdKey, meter->GetWarningThreshold());
}

void UI_LevelMeterAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* meter = adaptersupport::NodeCast<UI_LevelMeter>(node.get());
    if (!meter)
        return;
    // Each setting is assigned whether or not its key is found. A missing key leaves the local at
    // its default, so a meter that was in use before does not keep its old setting.
    bool vertical = kDefaultVertical;
    section.GetValue(kIsVerticalKey, vertical);
    meter->SetOrientation(vertical);
    bool showClipIndicator = kDefaultShowClipIndicator;
    section.GetValue(kShowClipIndicatorKey, showClipIndicator);
    meter->SetShowClipIndicator(showClipIndicator);
    std::uint32_t clipIndicatorSize = kDefaultClipIndicatorSize;
    section.GetValue(kClipIndicatorSizeKey, clipIndicatorSize);
    meter->SetClipIndicatorSize(clipIndicatorSize);
    float level = kDefaultLevel;
    section.GetValue(kDefaultLevelKey, level);
    // From an empty bar, so that the bar's fall does not keep a higher level that the meter showed before.
    meter->Reset();
    meter->SetLevel(LinearLevelAt(level));
    float caution = kDefaultCautionThreshold;
    section.GetValue(kCautionThresholdKey, caution);
    meter->SetCautionThreshold(caution);
    float warning = kDefaultWarningThreshold;
    section.GetValue(kWarningThresholdKey, warning);
    meter->SetWarningThreshold(warning);
}

bool UI_LevelMeterAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_LevelMeter>(node.get()) != nullptr;
}

PointT<float> UI_LevelMeterAdapter::GetDefaultSize() const
{
    return kLevelMeterSize;
}

UI_NodePtr UI_LevelMeterAdapter::CreateNode() const
{
    return MakeRef<UI_LevelMeter>();
}

// Progress bars

UI_ProgressBarAdapter::UI_ProgressBarAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_ProgressBar", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_ProgressBarAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kAmountKey, kTotalKey});
}

void UI_ProgressBarAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* bar = adaptersupport::NodeCast<const UI_ProgressBar>(node.get());
    if (!bar)
        return;
    section.SetValue(kAmountKey, bar->GetAmount());
    section.SetValue(kTotalKey, bar->GetTotal());
}

void UI_ProgressBarAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* bar = adaptersupport::NodeCast<UI_ProgressBar>(node.get());
    if (!bar)
        return;
    // SetProgress takes both numbers at once, so both are read first. A section that holds only an
    // amount of 5 gives SetProgress(5, 0), whatever total the bar had before.
    std::uint32_t amount = 0;
    std::uint32_t total = 0;
    section.GetValue(kAmountKey, amount);
    section.GetValue(kTotalKey, total);
    bar->SetProgress(amount, total);
}

bool UI_ProgressBarAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ProgressBar>(node.get()) != nullptr;
}

UI_NodePtr UI_ProgressBarAdapter::CreateNode() const
{
    return MakeRef<UI_ProgressBar>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_LevelMeterAdapter* GetUI_LevelMeterAdapter()
{
    // The base adapter is fetched as a constructor argument, so it exists before this one. C++
    // initialises a local static once, even when several threads arrive together.
    static const UI_LevelMeterAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                              /*canHaveChildren=*/false);
    return &adapter;
}

const UI_ProgressBarAdapter* GetUI_ProgressBarAdapter()
{
    static const UI_ProgressBarAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/false);
    return &adapter;
}

// The returned pointers are not needed: the calls are there to construct the static adapters.
void RegisterMeterAdapters()
{
    GetUI_LevelMeterAdapter();
    GetUI_ProgressBarAdapter();
}

} // namespace qelui::ui
