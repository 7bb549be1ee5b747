#pragma once

// Each family of adapters keeps them in a source file of its own in this folder, whose registration function makes its
// adapter objects by calling their accessors. AdapterList.cpp calls them all as the library loads.

namespace qelui::ui {

void RegisterBaseAdapters();
void RegisterButtonAdapters();
void RegisterDialAndImageAdapters();
void RegisterLayoutAdapters();
void RegisterListAdapters();
void RegisterMeterAdapters();
void RegisterNumberAdapters();
void RegisterPanelAdapters();
void RegisterPopupAdapters();
void RegisterSliderAdapters();
void RegisterTextAdapters();

} // namespace qelui::ui
