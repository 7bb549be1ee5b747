// The examples of docs/welcome.md.

#include "Context.h"

namespace qelui::sharedui::docs {
using controls::MakeListener;
using controls::UI_TextButton;

void ShowAbout(const utility::ResourceManager& resources, const limner::SupplierInterface* supplier, HWND window)
{
#include "welcome-1.inc"
}

} // namespace qelui::sharedui::docs
