#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/tabs/TabItemAction.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

class UI_PictureSupplyMessage;
class UI_StaticImage;

/// A grip strip that a host puts where a panel shows without a tab well. A left press reports TabClicked with the
/// dragger's own index among its parent's children, as a press on a tab would.
class QELUI_API UI_TablessDragger : public ui::UI_SubView {
public:
    /// A dragger that reports through `callback`, which may be null.
    explicit UI_TablessDragger(TabItemActionCallback callback);
    ~UI_TablessDragger() override;

    /// Replaces the function that the dragger reports through.
    void SetTabItemActionFunction(TabItemActionCallback callback) { mCallback = std::move(callback); }

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

protected:
    /// Supplies the grip's picture.
    void GetGripperImage(UI_PictureSupplyMessage* message) const;

private:
    TabItemActionCallback mCallback;
    boost::intrusive_ptr<UI_StaticImage> mGripper;
};

} // namespace qelui::controls
