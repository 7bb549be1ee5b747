// The examples of docs/colorpicker.md.

#include "Context.h"

namespace qelui::sharedui::docs {
using limner::ColorRGBA;

/// The picker's own handling of a pick in the square, as the page shows it.
class SquarePicks : public ColorPickerModelHost {
public:
    const ColorPickerModel& GetConstModel() const override { return mModel; }
#include "colorpicker-1.inc"

private:
    ColorPickerModel mModel;
};

class Host : public ui::UI_SubView {
    void Use(const ColorRGBA& color);
    void Show(const ColorRGBA& color);
    void Preview(const ColorRGBA& color);
    void UndoPreview();

    void Choose(const ColorRGBA& color, ui::UI_Node* parentNode)
    {
#include "colorpicker-2.inc"
    }

    void ShowPicker(const ColorRGBA& color)
    {
#include "colorpicker-3.inc"
    }

    void RunDialog(const ColorRGBA& color, ui::UI_Node* ownerNode)
    {
        using namespace ui;
#include "colorpicker-4.inc"
    }

    HeldFunctions mHeld;
};

} // namespace qelui::sharedui::docs
