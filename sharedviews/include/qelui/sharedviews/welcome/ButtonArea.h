#pragma once

#include <qelui/sharedviews/welcome/CmdButton.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::sharedui {

/// A group of the welcome screen's command buttons. In the Columns layout it stacks rows of 23 pixels and takes the
/// widest's width; in the Tiles layout it puts tiles side by side, its width being the x of the next tile.
class QELUI_API ButtonArea : public ui::UI_SubView {
public:
    static constexpr float kInitialWidth = 104;
    static constexpr float kInitialHeight = 125;
    /// A Columns row, with no gap below it.
    static constexpr float kRowHeight = 23;
    static constexpr float kRowPitch = kRowHeight;
    static constexpr float kRowWidth = 270;
    static constexpr PointF kTileSize{145, 115};
    static constexpr float kTileTop = 5;

    /// An empty area; `whiteBackground` paints it white under its buttons, else it shows what lies behind it.
    explicit ButtonArea(bool whiteBackground);
    ~ButtonArea() override;

    /// Makes a shown button and puts it after the others. Columns rows are 270 wide, except in an area without
    /// background, where a labelled row is as wide as its label, the icon and margins.
    CmdButtonPtr AddButton(const UTF16String& label, const UTF16String& imageName, std::int32_t actionID,
                           const utility::ResourceManager* resources, const UTF16String& toolTip,
                           const WelcomeDlgVersion& version);
    /// Deletes the buttons and starts afresh.
    void RemoveButtons();

    /// What the welcome screen's layout takes as the area's size.
    float GetAreaWidth() const { return mWidth; }
    /// See GetAreaWidth.
    float GetAreaHeight() const { return mHeight; }
    /// How many buttons AddButton made since the last RemoveButtons.
    int GetButtonCount() const { return mButtonCount; }
    /// The choice given at construction.
    bool HasWhiteBackground() const { return mWhiteBackground; }

    void UI_Draw(limner::Limner* limner) const override;

private:
    float mWidth = kInitialWidth;
    float mHeight = kInitialHeight;
    int mButtonCount = 0;
    bool mWhiteBackground;
};

using ButtonAreaPtr = boost::intrusive_ptr<ButtonArea>;

} // namespace qelui::sharedui
