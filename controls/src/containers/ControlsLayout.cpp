// The controls layout: a property list with the container's scale, its size and the frame of each control.

#include <qelui/controls/containers/UI_ControlsContainer.h>

#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/utility/ScExit.h>

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

namespace qelui::controls {

using qelcore::proplist::PropList;
namespace proplist = qelcore::proplist::utils;

namespace {

constexpr char kVersionKey[] = "QEL_ControlsLayout";
constexpr char kVersion[] = "1.2";
constexpr char kDataKey[] = "QEL_ControlsLayout Data";
constexpr char kScaleKey[] = "Scale";
constexpr char kScaleXKey[] = "X";
constexpr char kScaleYKey[] = "Y";
constexpr char kLayoutSizeKey[] = "LayoutSize";
constexpr char kControlListKey[] = "ControlList";
constexpr char kControlKeyPrefix[] = "Control-";
constexpr char kControlClassNameKey[] = "ControlClassName";
constexpr char kControlRectKey[] = "ControlRect";
constexpr char kControlMaxKey[] = "ControlMax";

StdString ControlKey(std::size_t index)
{
    return kControlKeyPrefix + std::to_string(index);
}

/// The class's name as people write it, after the word "class"; for information only, no reader uses it.
StdString ReadableClassName(const ui::UI_Node& node)
{
    return "class " + boost::core::demangle(typeid(node).name());
}

/// A scale factor that the view can take.
bool IsUsableFactor(float factor)
{
    return std::isfinite(factor) && factor > 0;
}

bool IsFinite(const RectF& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

} // namespace

void SaveControlsLayout(const UI_ControlsContainer& container, PropList& layout)
{
    layout.SetValue(kVersionKey, StdString(kVersion));
    PropList& data = *layout.NewSubList(kDataKey);

    PropList& scale = *data.NewSubList(kScaleKey);
    scale.SetValue(kScaleXKey, container.GetScale().x);
    scale.SetValue(kScaleYKey, container.GetScale().y);

    const RectF bounds = container.UI_GetLocalRectF();
    proplist::WritePointF32(data, kLayoutSizeKey, {bounds.Right(), bounds.Bottom()});

    PropList& controls = *data.NewSubList(kControlListKey);
    const ui::UI_SubView& content = *container.GetContentView();
    std::uint32_t index = 0;
    for (const ui::UI_NodePtr& child : content.Children()) {
        PropList& entry = *controls.NewSubList(ControlKey(index++));
        entry.SetValue(kControlClassNameKey, ReadableClassName(*child));
        proplist::WriteRectF32(entry, kControlRectKey, child->UI_GetLocalRectF(/*inParent=*/true));
    }
    controls.SetValue(kControlMaxKey, index);
}

PointF RestoreControlsLayout(const PropList& layout, UI_ControlsContainer& container)
{
    StdString version;
    if (!layout.GetValue(kVersionKey, version))
        ThrowError(ErrorLevel::Normal, kInvalidControlLayoutDefinitionKey, kControlLayoutErrorGroup,
                   kInvalidControlLayoutErrorCode, /*showToUser=*/true);
    if (version != kVersion)
        ThrowError(ErrorLevel::Normal, kIncompatibleControlLayoutDefinitionKey, kControlLayoutErrorGroup,
                   kIncompatibleControlLayoutErrorCode, /*showToUser=*/true);

    const KeepAlive alive(container);
    // Hidden, the controls are not redrawn one by one; whatever happens, it shows again as it was.
    const bool wasShown = container.UI_IsShown();
    if (wasShown)
        container.UI_Show(false);
    const qelcore::utility::ScExit showAgain([&] {
        if (wasShown)
            container.UI_Show(true);
    });

    const PropList* const data = layout.GetSubList(kDataKey);
    if (!data)
        return {};

    if (const PropList* const scale = data->GetSubList(kScaleKey)) {
        PointF applied = container.GetScale();
        for (auto [key, factor] : {std::pair(kScaleXKey, &applied.x), std::pair(kScaleYKey, &applied.y)}) {
            float stored = 0;
            if (scale->GetValue(key, stored) && IsUsableFactor(stored))
                *factor = stored;
        }
        container.SetScale(applied);
    }

    PointF savedSize;
    proplist::ReadPointF32(*data, kLayoutSizeKey, savedSize);

    if (const PropList* const controls = data->GetSubList(kControlListKey)) {
        std::uint32_t stored = 0;
        controls->GetValue(kControlMaxKey, stored);
        // The children as they are now: a host's size-changed function may add or remove some meanwhile.
        ui::UI_SubView& content = *container.GetContentView();
        const ui::UI_NodeList children(content.Children());
        const std::size_t count = std::min<std::size_t>(stored, children.size());
        for (std::size_t index = 0; index < count; ++index) {
            const PropList* const entry = controls->GetSubList(ControlKey(index));
            RectF frame;
            if (entry && proplist::ReadRectF32(*entry, kControlRectKey, frame) && IsFinite(frame) &&
                children[index]->UI_GetParentContainer() == &content)
                children[index]->UI_SetLocalRectF(frame);
        }
    }
    return savedSize;
}

} // namespace qelui::controls
