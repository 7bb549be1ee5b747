#pragma once

#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::sharedui {

/// Hands the host above the view a copy of its model with the pick stored by `store`. Raises the
/// invalid-type-conversion error when no node above the view is a host.
template <class Store>
void PickToHost(ui::UI_Node& view, Store store)
{
    ColorPickerModelHost* host = nullptr;
    for (ui::UI_Node* above = view.UI_GetParentNode(); above && !host; above = above->UI_GetParentNode())
        host = dynamic_cast<ColorPickerModelHost*>(above);
    if (!host)
        qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey);
    const KeepAlive alive(&view);
    const auto candidate = std::make_unique<ColorPickerModel>(host->GetConstModel());
    store(*candidate);
    host->ModelUpdate(candidate.get());
}

} // namespace qelui::sharedui
