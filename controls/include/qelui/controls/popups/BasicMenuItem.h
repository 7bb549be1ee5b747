#pragma once

#include <qelui/controls/base/ControlState.h>
#include <qelui/core/utility/RefCountedObject.h>
#include <qelui/core/utility/SharedFunctions.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/DrawingTypes.h>

namespace qelui::controls {

class UI_PictureSupplyMessage;

/// What a row of a flyout menu shows: an id as its creator counts it, a name, a tool tip and a shortcut text. The
/// models hold data only; the rows keep a reference to theirs and read it as they draw.
class QELUI_API BasicMenuItem : public qelcore::utility::RefCountedObject {
public:
    /// The shortcut text starts empty.
    BasicMenuItem(long id, const UTF16String& name, const UTF16String& toolTip);
    BasicMenuItem(const BasicMenuItem&) = default;
    virtual ~BasicMenuItem();

    /// The id given at construction, as the item's creator counts it.
    const long& GetID() const { return mID; }
    /// The row's text.
    const UTF16String& GetName() const { return mName; }
    /// Takes effect at the row's next paint.
    void SetName(const UTF16String& name) { mName = name; }
    /// The row's tool tip.
    const UTF16String& GetToolTipString() const { return mToolTip; }
    /// Takes effect at the next tip.
    void SetToolTipString(const UTF16String& toolTip) { mToolTip = toolTip; }
    /// The text at the row's right, such as "Ctrl+S"; empty at first.
    const UTF16String& GetShortcutString() const { return mShortcut; }
    /// Takes effect at the row's next paint.
    void SetShortcutString(const UTF16String& shortcut) { mShortcut = shortcut; }

private:
    long mID;
    UTF16String mName;
    UTF16String mToolTip;
    UTF16String mShortcut;
};

/// An item with a picture, named for each state: normal and rollover, each also in a dark form for themes that ask
/// for light marks.
class QELUI_API IconMenuItem : public BasicMenuItem {
public:
    /// Every state shows `imageName` until a setter changes one.
    IconMenuItem(long id, const UTF16String& name, const UTF16String& imageName, const UTF16String& toolTip);
    IconMenuItem(const IconMenuItem&) = default;
    ~IconMenuItem() override;

    /// The picture's name in the normal state.
    void SetImageNormal(const UTF16String& name) { mNormal = name; }
    /// The picture's name while the pointer is over the item.
    void SetImageRollover(const UTF16String& name) { mRollover = name; }
    /// The dark form of the normal picture.
    void SetImageDarkNormal(const UTF16String& name) { mDarkNormal = name; }
    /// The dark form of the rollover picture.
    void SetImageDarkRoolover(const UTF16String& name) { mDarkRollover = name; }

    /// The rollover name only while the pointer is over an enabled item; `dark` picks the dark forms.
    UTF16String GetImageName(ControlState controlState, bool dark) const;

private:
    UTF16String mNormal;
    UTF16String mRollover;
    UTF16String mDarkNormal;
    UTF16String mDarkRollover;
};

/// An item with a colour swatch.
class QELUI_API ColorMenuItem : public BasicMenuItem {
public:
    /// An item `id` with that name, swatch colour and tool tip.
    ColorMenuItem(long id, const UTF16String& name, const limner::ColorRGBA& color, const UTF16String& toolTip);
    ColorMenuItem(const ColorMenuItem&) = default;
    ~ColorMenuItem() override;

    /// The swatch's colour.
    limner::ColorRGBA GetItemColor() const { return mColor; }

private:
    limner::ColorRGBA mColor;
};

/// An item whose picture the client supplies: its function is called with the request and the item's id whenever the
/// row needs the picture, and answers with UI_PictureSupplyMessage::SetImage, keeping the image alive. Copies share
/// the function.
class QELUI_API CustomIconMenuItem : public BasicMenuItem {
public:
    using ImageFunction = SharedFunction<void(UI_PictureSupplyMessage* request, long id)>;

    /// An item `id` with that name and tool tip, whose pictures `imageFunction` supplies.
    CustomIconMenuItem(long id, const UTF16String& name, ImageFunction imageFunction, const UTF16String& toolTip);
    CustomIconMenuItem(const CustomIconMenuItem&) = default;
    ~CustomIconMenuItem() override;

    /// The function that supplies the pictures; copies share it.
    ImageFunction GetCustomIconItemImageFunction() const { return mImageFunction; }

private:
    ImageFunction mImageFunction;
};

using BasicMenuItemPtr = boost::intrusive_ptr<BasicMenuItem>;
using IconMenuItemPtr = boost::intrusive_ptr<IconMenuItem>;
using ColorMenuItemPtr = boost::intrusive_ptr<ColorMenuItem>;
using CustomIconMenuItemPtr = boost::intrusive_ptr<CustomIconMenuItem>;

} // namespace qelui::controls
