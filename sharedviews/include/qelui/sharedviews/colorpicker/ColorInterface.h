#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::sharedui {

/// A way for the user to choose a colour: the library's colour picker dialog or the platform's colour chooser. A host
/// gives it a colour, runs it and reads the outcome.
class QELUI_API ColorInterface {
public:
    ColorInterface() = default;
    /// The arguments are for the implementations; this ignores them.
    ColorInterface(const limner::SupplierInterface* supplier, ui::UI_Node* parent, bool hdrSupported);
    ColorInterface(const ColorInterface&) = default;
    ColorInterface& operator=(const ColorInterface&) = default;
    virtual ~ColorInterface();

    /// Alpha is always 1.
    virtual limner::ColorRGBA GetColorRGB() const = 0;
    /// The colour that the next run opens with.
    virtual void SetColor(const limner::ColorRGBA& color) = 0;
};

} // namespace qelui::sharedui
