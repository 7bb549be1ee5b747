#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/sharedviews/welcome/WelcomeTypes.h>

namespace qelui::utility {
class ResourceManager;
}

namespace qelui::sharedui {

/// A command button of the welcome screen: an icon and a label, a tile of 145 x 115 with the label below the icon in
/// the Tiles layout, a row of 23 pixels with the label beside a 16-pixel icon in the Columns layout. A missing icon is
/// looked for again at each draw, and takes no room.
class QELUI_API CmdButton : public controls::UI_Button {
public:
    /// @param resources must outlive the button.
    CmdButton(const UTF16String& label, const UTF16String& imageName, std::int32_t actionID,
              const utility::ResourceManager* resources, const UTF16String& toolTip, const WelcomeDlgVersion& version);
    ~CmdButton() override;

    /// The text shown beside or below the icon.
    const UTF16String& GetLabel() const { return mLabel; }
    /// The id that choosing the button ends the welcome screen's run with; 0 for a button that calls a handler.
    std::int32_t GetActionID() const { return mActionID; }
    /// The name of the icon's PNG resource.
    const UTF16String& GetImageName() const { return mImageName; }
    /// A new name drops the icon, which the next draw reads.
    void SetImageName(const UTF16String& name);

    void UI_Draw(limner::Limner* limner) const override;

private:
    UTF16String mLabel;
    UTF16String mImageName;
    std::int32_t mActionID;
    const utility::ResourceManager* mResources;
    mutable limner::ImageInterfacePtr mIcon;
    WelcomeDlgVersion mVersion;
};

using CmdButtonPtr = boost::intrusive_ptr<CmdButton>;

/// Where a command button draws its icon and label, in its own coordinates: what the painter and the tests share.
struct CmdButtonLayout {
    PointF icon;
    PointF textAnchor;
    float textWidth = 0; ///< 0 does not shorten the label.
};
/// @param bounds the button's local rectangle; `iconSize` is (0, 0) without an icon.
QELUI_API CmdButtonLayout GetCmdButtonLayout(WelcomeDlgVersion version, const RectF& bounds, const PointF& iconSize,
                                             float ascent, float descent, bool down);

} // namespace qelui::sharedui
