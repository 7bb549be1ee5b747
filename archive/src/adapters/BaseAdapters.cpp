#include "AdapterFamilies.h"
#include "AdapterSupport.h"
#include "base/ArchiveFormat.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/layout/views/UI_LayoutView.h>

#include <qelui/core/config/Error.h>

#include <array>

namespace qelui::ui {

using adaptersupport::AddNames;

using namespace archivekeys;
using controls::UI_ControlView;
using controls::UI_InteractiveControlView;

namespace {

// The tool tips of archived nodes wrap at this width, in pixels.
constexpr long kArchivedToolTipWidth = 400;

constexpr std::string_view kIDKey = "id";
constexpr std::string_view kBoundsKey = "bounds";
constexpr std::string_view kVisibleKey = "visible";
constexpr std::string_view kToolTipKey = "tooltip";

constexpr std::string_view kLayoutChildrenKey = "LayoutChildren";
constexpr std::string_view kConstraintsListKey = "Constraints";
constexpr std::string_view kConstraintsKey = "constraints";

struct FlagKey {
    std::string_view key;
    Flags<unsigned char> flag;
};

// In the order in which they are written and read.
constexpr std::array<FlagKey, 4> kLayoutFlagKeys{{
    {"AutoLayout", kAutoLayoutEnabled},
    {"AutoLayout_Horizontal", kAutoLayoutHorizontal},
    {"AutoLayout_ScaleChildren", kAutoLayoutScaleChildren},
    {"AutoLayout_MaintainMargins", kAutoLayoutMaintainMargins},
}};

// The flat form of the binding, which older archives carry in place of a constraints list. It is only read.
constexpr std::array<FlagKey, 6> kLegacyBindingKeys{{
    {"BindLeftEdgeToParentRight", kBindLeftEdge},
    {"BindTopEdgeToParentBottom", kBindTopEdge},
    {"BindRightEdgeToParentRight", kBindRightEdge},
    {"BindBottomEdgeToParentBottom", kBindBottomEdge},
    {"CenterHorizontal", kBindCenterHorizontally},
    {"CenterVertical", kBindCenterVertically},
}};

constexpr std::string_view kEnabledKey = "enabled";
constexpr std::string_view kDownStateKey = "downState";
constexpr std::string_view kWantsFocusKey = "wantsFocus";
constexpr std::string_view kSuppressFocusDrawingKey = "suppressFocusDrawing";

LayoutBinding ReadBinding(const PropList& section)
{
    if (section.HasKey(kConstraintsListKey)) {
        const PropList* subList = section.GetSubList(kConstraintsListKey);
        if (!subList)
            qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kBindingNotAListKey);
        std::uint32_t constraints = 0;
        subList->GetValue(kConstraintsKey, constraints);
        if (constraints > std::numeric_limits<unsigned char>::max())
            qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kBindingOutOfRangeKey, 0, 0,
                                        /*showToUser=*/true, std::to_wstring(constraints));
        return LayoutBinding(static_cast<unsigned char>(constraints));
    }
    LayoutBinding binding;
    for (const FlagKey& legacy : kLegacyBindingKeys) {
        bool on = false;
        section.GetValue(legacy.key, on);
        binding.Set(legacy.flag, on);
    }
    return binding;
}

} // namespace

// The node level

UI_NodeAdapter::UI_NodeAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_Node", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_NodeAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kIDKey, kBoundsKey, kVisibleKey, kToolTipKey});
}

void UI_NodeAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    WriteRectList(section, kBoundsKey, node->UI_GetLocalRectF(/*inParent=*/true));
    section.SetValue(kVisibleKey, node->UI_IsShown());
    section.SetValue(kIDKey, node->UI_GetNodeID());
    section.SetValue(kToolTipKey, node->UI_GetToolTip());
}

void UI_NodeAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    RectF frame;
    const PropList* bounds = section.GetSubList(kBoundsKey);
    ReadRectComponents(bounds ? *bounds : section, frame);
    bool visible = false;
    section.GetValue(kVisibleKey, visible);
    // Texts are read in place: a build reads them for every node.
    static const StdString kNoID;
    static const UTF16String kNoToolTip;
    const StdString* id = archiveformat::FindValue<StdString>(section, kIDKey);
    const UTF16String* toolTip = archiveformat::FindText(section, kToolTipKey);

    node->UI_SetToolTip(toolTip ? *toolTip : kNoToolTip, kArchivedToolTipWidth);
    node->UI_SetLocalRectF(frame);
    node->UI_Show(visible);
    node->UI_SetNodeID(id ? *id : kNoID);
}

bool UI_NodeAdapter::DoesWorkWithNode(UI_NodePtr) const
{
    return true;
}

void UI_NodeAdapter::Localize(UI_NodePtr node) const
{
    if (UTF16String toolTip = node->UI_GetToolTip(); LocalizeAdapterString(toolTip))
        node->UI_SetToolTip(toolTip, kArchivedToolTipWidth);
}

// The sub-view level

UI_SubViewAdapter::UI_SubViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_SubView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_SubViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kLayoutChildrenKey, kConstraintsListKey});
    for (const FlagKey& key : kLayoutFlagKeys)
        names.push_back(AsciiToUTF16(key.key));
}

void UI_SubViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* view = adaptersupport::NodeCast<const UI_SubView>(node.get());
    if (!view)
        return;
    section.SetValue(kLayoutChildrenKey, view->UI_GetLayoutsChildren());
    PropList& constraints = NewTypedList(section, kConstraintsListKey, ListType::Constraints);
    constraints.SetValue(kConstraintsKey, static_cast<std::uint32_t>(view->UI_GetLayoutBinding().GetWord()));
    const Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
    for (const FlagKey& key : kLayoutFlagKeys)
        section.SetValue(key.key, flags.Test(key.flag));
}

void UI_SubViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* view = adaptersupport::NodeCast<UI_SubView>(node.get());
    if (!view)
        return;
    bool layoutsChildren = false;
    section.GetValue(kLayoutChildrenKey, layoutsChildren);
    const LayoutBinding binding = ReadBinding(section);

    view->UI_SetLayoutsChildren(layoutsChildren);
    view->UI_SetLayoutBinding(binding);
    // A flag whose key is absent keeps what the node has.
    Flags<unsigned char> flags = view->UI_GetSubViewLayoutFlags();
    for (const FlagKey& key : kLayoutFlagKeys) {
        if (bool on = false; section.GetValue(key.key, on))
            flags.Set(key.flag, on);
    }
    view->UI_SetSubViewLayoutFlags(flags);
}

bool UI_SubViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_SubView>(node.get()) != nullptr;
}

bool UI_SubViewAdapter::AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr) const
{
    // A factory may have made a root of any class; only a sub-view has a layout to run.
    if (UI_SubViewPtr view = adaptersupport::NodeCast<UI_SubView>(node.get()))
        AutoLayoutSubView(std::move(view), limner);
    return true;
}

UI_NodePtr UI_SubViewAdapter::CreateNode() const
{
    return MakeRef<UI_SubView>();
}

// The control-view level

UI_ControlViewAdapter::UI_ControlViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                             bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_ControlView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_ControlViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames& names) const
{
    AddNames(names, {kEnabledKey, kDownStateKey, kWantsFocusKey, kSuppressFocusDrawingKey});
}

void UI_ControlViewAdapter::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    const auto* control = adaptersupport::NodeCast<const UI_ControlView>(node.get());
    if (!control)
        return;
    section.SetValue(kEnabledKey, !control->IsDisabled());
    section.SetValue(kDownStateKey, control->GetDownState());
    section.SetValue(kWantsFocusKey, control->GetWantsKeyboardFocus());
    section.SetValue(kSuppressFocusDrawingKey, control->GetSuppressFocusDrawing());
}

void UI_ControlViewAdapter::SetProperties(UI_NodePtr node, const PropList& section) const
{
    auto* control = adaptersupport::NodeCast<UI_ControlView>(node.get());
    if (!control)
        return;
    bool enabled = false;
    bool down = false;
    bool wantsFocus = false;
    bool suppressFocusDrawing = false;
    section.GetValue(kEnabledKey, enabled);
    section.GetValue(kDownStateKey, down);
    section.GetValue(kWantsFocusKey, wantsFocus);
    section.GetValue(kSuppressFocusDrawingKey, suppressFocusDrawing);

    control->SetDisabled(!enabled);
    control->SetDownState(down);
    control->SetWantsKeyboardFocus(wantsFocus);
    control->SetSuppressFocusDrawing(suppressFocusDrawing);
}

bool UI_ControlViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_ControlView>(node.get()) != nullptr;
}

UI_NodePtr UI_ControlViewAdapter::CreateNode() const
{
    return MakeRef<UI_ControlView>();
}

// The interactive control-view level

UI_InteractiveControlViewAdapter::UI_InteractiveControlViewAdapter(const UI_NodeAdapterBase* baseAdapter,
                                                                   bool canCreateObject, bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::controls::UI_InteractiveControlView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_InteractiveControlViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_InteractiveControlViewAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_InteractiveControlViewAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_InteractiveControlViewAdapter::DoesWorkWithNode(UI_NodePtr node) const
{
    return adaptersupport::NodeCast<const UI_InteractiveControlView>(node.get()) != nullptr;
}

UI_NodePtr UI_InteractiveControlViewAdapter::CreateNode() const
{
    return MakeRef<UI_InteractiveControlView>();
}

// The transform sub-view level

UI_TransformSubViewAdapter::UI_TransformSubViewAdapter(const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                                       bool canHaveChildren)
    : UI_NodeAdapterBase(L"qelui::ui::UI_TransformSubView", baseAdapter, canCreateObject, canHaveChildren)
{}

void UI_TransformSubViewAdapter::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_TransformSubViewAdapter::GetProperties(UI_NodePtr, PropList&, bool) const {}

void UI_TransformSubViewAdapter::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_TransformSubViewAdapter::DoesWorkWithNode(UI_NodePtr) const
{
    return false;
}

PointT<float> UI_TransformSubViewAdapter::GetDefaultSize() const
{
    constexpr PointT<float> kDefaultSize{100, 100};
    return kDefaultSize;
}

UI_NodePtr UI_TransformSubViewAdapter::CreateNode() const
{
    return MakeRef<UI_SubView>();
}

// The library's objects, made when the library loads (see AdapterList.cpp)

const UI_NodeAdapter* GetUI_NodeAdapter()
{
    static const UI_NodeAdapter adapter(nullptr, /*canCreateObject=*/false, /*canHaveChildren=*/false);
    return &adapter;
}

const UI_SubViewAdapter* GetUI_SubViewAdapter()
{
    static const UI_SubViewAdapter adapter(GetUI_NodeAdapter(), /*canCreateObject=*/true, /*canHaveChildren=*/true);
    return &adapter;
}

const UI_ControlViewAdapter* GetUI_ControlViewAdapter()
{
    static const UI_ControlViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/true,
                                               /*canHaveChildren=*/false);
    return &adapter;
}

const UI_InteractiveControlViewAdapter* GetUI_InteractiveControlViewAdapter()
{
    static const UI_InteractiveControlViewAdapter adapter(GetUI_ControlViewAdapter(), /*canCreateObject=*/true,
                                                          /*canHaveChildren=*/false);
    return &adapter;
}

const UI_TransformSubViewAdapter* GetUI_TransformSubViewAdapter()
{
    static const UI_TransformSubViewAdapter adapter(GetUI_SubViewAdapter(), /*canCreateObject=*/false,
                                                    /*canHaveChildren=*/true);
    return &adapter;
}

void RegisterBaseAdapters()
{
    GetUI_NodeAdapter();
    GetUI_SubViewAdapter();
    GetUI_ControlViewAdapter();
    GetUI_InteractiveControlViewAdapter();
    GetUI_TransformSubViewAdapter();
}

} // namespace qelui::ui
