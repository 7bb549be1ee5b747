#pragma once

#include <qelui/platform/Types.h>
#include <qelui/sharedviews/colorpicker/ColorInterface.h>

namespace qelui::sharedui {

/// The platform's colour chooser, run modally over the window of a parent node. Colours that the user defines in it
/// stay available to later runs in the same process. It never raises: a cancelled or failed run answers
/// kNotAccepted and the colour it opened with.
class QELUI_API OS_ColorPicker : public ColorInterface {
public:
    /// How the last run ended.
    enum Response : std::int32_t {
        kNotAccepted = 0, ///< Not run yet, cancelled or failed.
        kAccepted = 1,
    };

    /// Places the chooser centred on its owner, or on the screen.
    static constexpr Point32 kCentered{-1, -1};

    /// Opens on white, centred, without parent.
    OS_ColorPicker() = default;
    /// `position` is the chooser's top-left corner on the screen, or kCentered. The parent is borrowed during a run.
    OS_ColorPicker(const Point32& position, const limner::ColorRGBA& color, const limner::ColorRGBA& result,
                   ui::UI_Node* parent);
    OS_ColorPicker(const OS_ColorPicker&) = default;
    OS_ColorPicker& operator=(const OS_ColorPicker&) = default;
    ~OS_ColorPicker() override;

    /// The outcome of the last run, in steps of 1/255, alpha 1.
    limner::ColorRGBA GetColorRGB() const override { return mResult; }
    /// The colour to open with; channels outside 0 .. 1 open at the nearest end.
    void SetColor(const limner::ColorRGBA& color) override { mColor = color; }
    /// kAccepted only after a run that the user confirmed.
    virtual Response GetResponse() const { return mResponse; }

    /// Runs the chooser until the user closes it. The owner window and the windows it owns are disabled meanwhile.
    virtual void RunModal();

    /// Where a chooser of that frame goes: at the position, or centred on a parent larger in both directions, or else
    /// on the screen. Screen coordinates.
    static Point32 PlaceChooser(const Rect32& chooser, const Rect32* parent, const Point32& screenSize,
                                const Point32& position);

private:
    limner::ColorRGBA mColor{1, 1, 1, 1};
    Response mResponse = kNotAccepted;
    limner::ColorRGBA mResult{1, 1, 1, 1};
    ui::UI_Node* mParent = nullptr;
    Point32 mPosition = kCentered;
};

} // namespace qelui::sharedui
