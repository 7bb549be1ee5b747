#include <qelui/controls/popups/BasicMenuItem.h>

namespace qelui::controls {

BasicMenuItem::BasicMenuItem(long id, const UTF16String& name, const UTF16String& toolTip)
    : mID(id), mName(name), mToolTip(toolTip)
{}

BasicMenuItem::~BasicMenuItem() = default;

IconMenuItem::IconMenuItem(long id, const UTF16String& name, const UTF16String& imageName, const UTF16String& toolTip)
    : BasicMenuItem(id, name, toolTip),
      mNormal(imageName),
      mRollover(imageName),
      mDarkNormal(imageName),
      mDarkRollover(imageName)
{}

IconMenuItem::~IconMenuItem() = default;

UTF16String IconMenuItem::GetImageName(ControlState controlState, bool dark) const
{
    const bool rollover = controlState.Test(kControlRollover) && !controlState.Test(kControlDisabled);
    if (rollover)
        return dark ? mDarkRollover : mRollover;
    return dark ? mDarkNormal : mNormal;
}

ColorMenuItem::ColorMenuItem(long id, const UTF16String& name, const limner::ColorRGBA& color,
                             const UTF16String& toolTip)
    : BasicMenuItem(id, name, toolTip), mColor(color)
{}

ColorMenuItem::~ColorMenuItem() = default;

CustomIconMenuItem::CustomIconMenuItem(long id, const UTF16String& name, ImageFunction imageFunction,
                                       const UTF16String& toolTip)
    : BasicMenuItem(id, name, toolTip), mImageFunction(std::move(imageFunction))
{}

CustomIconMenuItem::~CustomIconMenuItem() = default;

} // namespace qelui::controls
