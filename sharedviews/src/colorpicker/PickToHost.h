#pragma once

#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::sharedui {

inline ColorPickerModelHost* FindModelHost(ui::UI_Node& view)
{
    for (ui::UI_Node* above = view.UI_GetParentNode(); above; above = above->UI_GetParentNode()) {
        if (auto* const host = dynamic_cast<ColorPickerModelHost*>(above))
            return host;
    }
    return nullptr;
}

/// Hands the host above the view a copy of its model with the pick stored by `store`, through `update`. Raises the
/// invalid-type-conversion error when no node above the view is a host.
template <class Store>
void PickToHost(ui::UI_Node& view, Store store,
                void (ColorPickerModelHost::*update)(ColorPickerModel*) = &ColorPickerModelHost::ModelUpdate)
{
    ColorPickerModelHost* const host = FindModelHost(view);
    if (!host)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey);
    const KeepAlive alive(&view);
    const auto candidate = std::make_unique<ColorPickerModel>(host->GetConstModel());
    store(*candidate);
    (host->*update)(candidate.get());
}

} // namespace qelui::sharedui
