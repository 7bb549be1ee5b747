// The families of adapters that the library registers when it loads: one line a family.
//
// Each family keeps its adapters in a source file of its own in this folder and defines there
// `void qelui::ui::Register<Family>Adapters()`, declared in AdapterFamilies.h, which makes its adapter objects by
// calling their accessors. A family names the adapters of other families through their accessors, which make them on
// first use, so the order of the lines matters to nothing. Registering makes no node and no window.

#include "AdapterFamilies.h"

namespace qelui::ui {

#define QELUI_ADAPTER_FAMILY(Family)                                                                                   \
    [[maybe_unused]] const bool k##Family##AdaptersRegistered = (Register##Family##Adapters(), true);

QELUI_ADAPTER_FAMILY(Base)
QELUI_ADAPTER_FAMILY(Layout)
QELUI_ADAPTER_FAMILY(Button)
QELUI_ADAPTER_FAMILY(Popup)
QELUI_ADAPTER_FAMILY(List)
QELUI_ADAPTER_FAMILY(Meter)
QELUI_ADAPTER_FAMILY(Slider)
QELUI_ADAPTER_FAMILY(Text)
QELUI_ADAPTER_FAMILY(Number)
QELUI_ADAPTER_FAMILY(DialAndImage)
QELUI_ADAPTER_FAMILY(Panel)

#undef QELUI_ADAPTER_FAMILY

} // namespace qelui::ui
