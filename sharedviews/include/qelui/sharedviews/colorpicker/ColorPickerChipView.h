#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/node/UI_SubView.h>

#include <boost/function.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

namespace qelui::sharedui {

/// A host's colour management of one colour, changed in place.
using ChipColorManageFunction = boost::function<void(limner::ColorRGBA&)>;
using ChipColorManageFunctionPtr = boost::shared_ptr<ChipColorManageFunction>;

/// The colour picker's chip: the new colour above the colour the picker was opened with. A press picks its point,
/// which the ColorPickerModelHost above it reads; the colour picker takes one in the lower half as going back.
class QELUI_API ColorPickerChipView : public ui::UI_SubView {
public:
    static constexpr float kMargin = 2.0f;
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 68;

    /// A chip of kWidth x kHeight pixels inside kMargin, both colours black until set.
    ColorPickerChipView();
    ~ColorPickerChipView() override;

    /// Does not repaint: a SetColor follows.
    void SetInitColor(const limner::ColorRGBA& color) { mInitColor = color; }
    /// The new colour, shown in the upper half; repaints.
    void SetColor(const limner::ColorRGBA& color);
    /// The colour shown in the lower half.
    const limner::ColorRGBA& GetInitColor() const { return mInitColor; }
    /// The new colour, shown in the upper half.
    const limner::ColorRGBA& GetColor() const { return mNewColor; }

    /// kMargin: from the view's edge to the colours.
    float GetMargin() const { return mMargin; }
    /// kWidth, the width of the colours in pixels.
    int GetWidth() const { return mWidth; }
    /// kHeight, the height of both colours together in pixels.
    int GetHeight() const { return mHeight; }

    /// Null means none. It sees both colours, clamped, at each drawing.
    void InstallColorManageFunction(ChipColorManageFunctionPtr function) { mColorManage = std::move(function); }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    limner::ColorRGBA mInitColor;
    limner::ColorRGBA mNewColor;
    int mWidth = kWidth;
    int mHeight = kHeight;
    float mMargin = kMargin;
    ChipColorManageFunctionPtr mColorManage;
};

using ColorPickerChipViewPtr = boost::intrusive_ptr<ColorPickerChipView>;

} // namespace qelui::sharedui
