#pragma once

#include <qelui/controls/tabs/UI_TabItem.h>

namespace qelui::controls {

/// The tab that a well shows instead of its row in tabless mode: a low front tab with a centred grip and no title.
/// It reports as tab 0.
class QELUI_API UI_SingleTab : public UI_TabItemBase {
public:
    /// The single tab of `well`, which reports through `callback`.
    UI_SingleTab(TabItemActionCallback callback, const UI_TabWell& well);
    ~UI_SingleTab() override;

    /// The painter of its body, in the record's horizontal or vertical form.
    static void Draw(const DrawTabItemParameters& parameters, limner::Limner* limner);

    void UI_Draw(limner::Limner* limner) const override;
    int GetTabIndex() const override { return 0; }

private:
    /// Null when the picture is missing.
    const limner::ImageInterface* GetGripperImage(bool vertical) const;
};

} // namespace qelui::controls
