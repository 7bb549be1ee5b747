#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/toolbars/ToolBarItemInfo.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstdint>
#include <map>
#include <optional>

namespace qelui::datatransfer {
class OS_SendData;
} // namespace qelui::datatransfer

namespace qelui::utility {
class LimnerImageResourceCache;
class ResourceManager;
} // namespace qelui::utility

namespace qelui::controls {

/// Answers a tool tip; the tool-bar items give their wrapped controls one that asks the item.
using ToolTipFunction = SharedFunction<UTF16String()>;
/// Fills a picture request with the image of the given name.
using GetToolImageFunction = SharedFunction<void(UI_PictureSupplyMessage*, const UTF16String&)>;
/// Writes the tool tip of a tool id into the string.
using GetToolTipFunction = SharedFunction<void(std::uint32_t, UTF16String&)>;
/// Writes the height of a variable-height tool into the float.
using GetControlHeightFunction = SharedFunction<void(std::uint32_t, float&)>;
/// Theme colour ids to the ids drawn in their place.
using ToolColorChangeMap = std::map<std::uint64_t, std::uint64_t>;

/// The node that holds tool-bar items; an item tells it when its tool was dragged off the bar.
class QELUI_API ToolBarItemHolder {
public:
    /// The item's drag ended with no drop, and its record is inactive now.
    virtual void ToolBarItemDraggedOut() = 0;

protected:
    ~ToolBarItemHolder() = default;
};

/// The picture button inside a picture or custom tool: a press inside its inactive edges is left to its parents, and
/// its tool tip comes from a function.
class QELUI_API UI_PictureButtonWrapper : public UI_PictureButton {
public:
    /// Each edge is a margin from the button's side; presses there are not taken.
    virtual void SetInactiveEdges(float top, float bottom, float left, float right);
    /// Null for none; the tool tip is then empty.
    void SetGetTooltipFunction(const ToolTipFunction& function) { mToolTip = function; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    UTF16String UI_GetToolTip() const override;

private:
    ToolTipFunction mToolTip;
    bool mHasInactiveEdges = false;
    float mTop = 0, mBottom = 0, mLeft = 0, mRight = 0;
};

using UI_PictureButtonWrapperPtr = boost::intrusive_ptr<UI_PictureButtonWrapper>;

/// The base of the controls that a host makes for its custom tools. A derived control places its own children in
/// PlaceControls, which runs at every size change and change of the inactive edges.
class QELUI_API UI_CustomControlWrapper : public UI_InteractiveControlView {
public:
    UI_CustomControlWrapper() = default;

    /// Margins from the control's sides in which presses are not taken; runs PlaceControls.
    virtual void SetInactiveEdges(float top, float bottom, float left, float right);
    /// Does nothing here.
    virtual void PlaceControls() {}
    /// Null for none; the tool tip is then empty.
    void SetGetTooltipFunction(const ToolTipFunction& function) { mToolTip = function; }

    void UI_SizeChanged(const RectF& bounds) override;
    UTF16String UI_GetToolTip() const override;

protected:
    /// Whether any inactive edge is greater than 0.
    bool HasInactiveEdges() const { return mHasInactiveEdges; }
    /// Top, bottom, left and right.
    std::array<float, 4> GetInactiveEdges() const { return {mTop, mBottom, mLeft, mRight}; }

private:
    bool mHasInactiveEdges = false;
    float mTop = 0, mBottom = 0, mLeft = 0, mRight = 0;
    ToolTipFunction mToolTip;
};

using UI_CustomControlWrapperPtr = boost::intrusive_ptr<UI_CustomControlWrapper>;
/// Makes the host's control for a tool id; null for none.
using CreateCustomControlFunction = SharedFunction<UI_CustomControlWrapperPtr(const std::uint32_t&)>;

/// A tool on a tool bar or in its editor's palette, made from the tool's record by an item well. It follows the
/// well's editing mode: while editing, a press and a move drag the tool to another place or off the bar.
class QELUI_API ToolBarItem : public ui::UI_SubView {
public:
    /// Stores the record, and takes its enabled state.
    virtual void SetToolInfo(const ToolBarItemInfoPtr& info);
    /// The record the item was made from; the well shares it.
    ToolBarItemInfoPtr GetToolInfo() const { return mToolInfo; }
    /// The record's tool id; the item must have a record.
    std::uint32_t GetToolID() const { return mToolInfo->GetToolID(); }
    /// Chooses the record's icon pair, within their number, and repaints.
    void SetCycleIndex(std::uint32_t index);

    /// Whether the tool can be used.
    virtual bool IsEnabled() const = 0;
    /// Also the record's enabled flag.
    virtual void Enable(bool enabled) = 0;
    /// Whether the tool shows down.
    virtual bool GetDownState() const = 0;
    /// Leaves the record's down flag alone: the well keeps it.
    virtual void SetDownState(bool down) = 0;
    /// Flips the down state.
    virtual void ToggleDownState() = 0;
    /// Whether the tool's button comes up again after each press.
    virtual void SetSpringLoaded(bool springLoaded) = 0;
    /// The fill behind a down tool in plain mode.
    virtual void SetDownColor(const limner::ColorRGBA& color) = 0;
    /// The record's tool tip.
    virtual UTF16String GetToolTip() const;
    /// With useFirst, the down colour becomes that of the first entry's replacement. These three do nothing here.
    virtual void SetColorChangeMap(const ToolColorChangeMap& map, bool useFirst) {}
    /// Forgets the colour replacements.
    virtual void ResetColors() {}
    /// Margins in which presses are not taken.
    virtual void SetInactiveEdges(float top, float bottom, float left, float right) {}
    /// Draws the tool without its button body from now on.
    virtual void SetDrawPictureButtonsPlain() { mPlain = true; }
    /// Follows the well's editing mode; repaints when it changes.
    virtual void SetEditingMode(bool editing);

    /// Whether the well is being edited.
    bool InEditingMode() const { return mEditing; }
    /// Whether the tool is drawn without its button body.
    bool GetDrawPictureButtonsPlain() const { return mPlain; }

protected:
    /// The name belongs to the well, which outlives its items.
    explicit ToolBarItem(const UTF16String& wellName);

    /// In editing mode a press followed by a move drags the tool; true when this event did so.
    bool DragOnPressAndMove(UI_Node* target, const ui::MouseEvent& event, bool isSpacer);
    /// Sets the editing flag and repaints when it changes.
    void SetEditingFlag(bool editing);

private:
    /// The picture that follows the pointer of a drag that began on the target; none here.
    virtual void SetDragPicture(datatransfer::OS_SendData& data, UI_Node* target) {}

    const UTF16String& mWellName;
    ToolBarItemInfoPtr mToolInfo;
    bool mEditing = false;
    ui::MouseEvent::Action mLastMouseAction{};
    bool mPlain = false;
};

using ToolBarItemPtr = boost::intrusive_ptr<ToolBarItem>;

/// A tool drawn from its icon: a picture button whose pictures come from the host's function, or else from the image
/// cache by the record's normal icon name. In plain mode a down tool shows on a filled background.
class QELUI_API PictureToolBarItem : public ToolBarItem {
public:
    /// Neither is owned; the node manager's resources and image cache stand in for a null one.
    PictureToolBarItem(const UTF16String& wellName, const utility::ResourceManager* resources,
                       const utility::LimnerImageResourceCache* imageCache);
    ~PictureToolBarItem() override;

    bool IsEnabled() const override;
    void Enable(bool enabled) override;
    bool GetDownState() const override;
    void SetDownState(bool down) override;
    void ToggleDownState() override;
    void SetSpringLoaded(bool springLoaded) override;
    void SetDownColor(const limner::ColorRGBA& color) override;
    /// The host's text when it gave a get-tooltip function, else the record's.
    UTF16String GetToolTip() const override;
    void SetColorChangeMap(const ToolColorChangeMap& map, bool useFirst) override;
    void ResetColors() override;
    void SetDrawPictureButtonsPlain() override;
    void SetInactiveEdges(float top, float bottom, float left, float right) override;
    /// Ignored when empty.
    virtual void SetControlSize(const RectF& size);

    /// Gives the button a function that decides about drags over it.
    void SetDragSupportFxn(const UI_Button::DragSupportFunction& function);
    /// Whether the button takes drags.
    void SetWantsDragDropEvents(bool wants);
    /// Adds a listener to the button's presses.
    void NotifyWhenChanged(const ControlListener& listener);
    /// Replaces the function that supplies the pictures by name.
    void SetGetImageFunction(const GetToolImageFunction& function) { mGetImage = function; }
    /// Replaces the function that supplies the tool tip by tool id.
    void SetGetTooltipFunction(const GetToolTipFunction& function) { mGetToolTip = function; }
    /// The button that the item shows; the item owns it.
    UI_PictureButtonWrapperPtr GetPictureButton() const { return mPictureButton; }
    /// The host's colour, or else the theme's, as it is now.
    limner::ColorRGBA GetDownColor() const;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

private:
    void SetDragPicture(datatransfer::OS_SendData& data, UI_Node* target) override;
    /// Every mouse event of the button comes here first: while editing the item takes it.
    bool PictureButtonMouseEventHandler(UI_Node* target, const ui::MouseEvent& event, bool& handled);
    void GetImage(UI_PictureSupplyMessage* message) const;
    void DrawImageWithName(UI_PictureSupplyMessage* message, const UTF16String& name) const;

    UI_PictureButtonWrapperPtr mPictureButton;
    const utility::ResourceManager* mResources;
    const utility::LimnerImageResourceCache* mImageCache;
    GetToolImageFunction mGetImage;
    GetToolTipFunction mGetToolTip;
    ui::UI_NodeManager::AddAndRemoveKeyboardEventFilterNode mKeyboardFilter;
    /// Empty for the theme's colour.
    std::optional<limner::ColorRGBA> mDownColor;
};

using PictureToolBarItemPtr = boost::intrusive_ptr<PictureToolBarItem>;

/// A tool that hosts a control of the host's, made for its tool id. While the bar is edited it shows its picture,
/// which can be dragged, in place of the control.
class QELUI_API CustomToolBarItem : public PictureToolBarItem {
public:
    /// A tool whose control `create` makes for `toolID`; the resources and cache are not owned, and the node manager's
    /// stand in for a null one.
    CustomToolBarItem(const UTF16String& wellName, const utility::ResourceManager* resources,
                      const utility::LimnerImageResourceCache* imageCache, const CreateCustomControlFunction& create,
                      std::uint32_t toolID);

    /// True without a control.
    bool IsEnabled() const override;
    void Enable(bool enabled) override;
    void SetEditingMode(bool editing) override;
    void SetControlSize(const RectF& size) override;
    void SetInactiveEdges(float top, float bottom, float left, float right) override;
    /// Kept for the host; the well asks its own.
    void SetGetControlHeightFunction(const GetControlHeightFunction& function) { mGetControlHeight = function; }
    /// Null when the host made none.
    UI_CustomControlWrapperPtr GetCustomControl() const { return mCustomControl; }

    void UI_Draw(limner::Limner* limner) const override;
    void UI_SizeChanged(const RectF& bounds) override;

private:
    UI_CustomControlWrapperPtr mCustomControl;
    CreateCustomControlFunction mCreate;
    GetControlHeightFunction mGetControlHeight;
};

using CustomToolBarItemPtr = boost::intrusive_ptr<CustomToolBarItem>;

/// An empty gap between tools. It shows its outline only in the palette and, on the bar, while it is edited.
class QELUI_API SpacerToolBarItem : public ToolBarItem {
public:
    /// A gap of the well `wellName`, which outlives it.
    explicit SpacerToolBarItem(const UTF16String& wellName);

    bool IsEnabled() const override { return true; }
    void Enable(bool enabled) override;
    bool GetDownState() const override { return false; }
    void SetDownState(bool down) override {}
    void ToggleDownState() override {}
    void SetSpringLoaded(bool springLoaded) override {}
    void SetDownColor(const limner::ColorRGBA& color) override {}

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    bool mEnabled = true;
};

/// The two rectangles that a spacer strokes, in its own coordinates: in the palette, and on the bar while edited.
QELUI_API RectF GetPaletteSpacerOutline(const RectF& bounds);
/// The outline on the bar while edited.
QELUI_API RectF GetEditedSpacerOutline(const RectF& bounds);

} // namespace qelui::controls
