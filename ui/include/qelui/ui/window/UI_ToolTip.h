#pragma once

#include <qelui/platform/Types.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <optional>

namespace qelui::ui {

class UI_Node;

/// A tooltip on screen; it vanishes with its last reference. Made by CreateUI_ToolTip().
/// It stands at a fixed location or, without one, at an offset from the pointer. Positions are screen pixels.
class QELUI_API UI_ToolTip : public RefCountedObject {
public:
    UI_ToolTip(const UI_ToolTip&) = delete;
    UI_ToolTip& operator=(const UI_ToolTip&) = delete;
    ~UI_ToolTip() override;

    /// The text that the tip shows.
    UTF16String GetToolTipString() const { return mText; }

    /// The node that shows the tip. It is not kept alive; a node that dies clears the link.
    const UI_Node* GetOwner() const { return mOwner; }
    /// Whether `node` is the tip's owner.
    bool IsOwner(const UI_Node* node) const { return mOwner == node; }
    /// Forgets the owner, as when it dies; the tip stays.
    void ClearOwner() { mOwner = nullptr; }

    /// Replaces the text and brings the tip to where it belongs now.
    virtual void UpdateTooltipText(const UTF16String& text) = 0;

    /// Fixes the tip at a location; it no longer follows the pointer.
    virtual void SetLocation(const PointF& location);

    /// Where the tip stands relative to the pointer while it has no fixed location.
    virtual void SetTrackingOffset(const Point32& offset);
    /// The offset from the pointer; see SetTrackingOffset.
    virtual Point32 GetTrackingOffset() const;

protected:
    /// @param width the widest the tip may get, in pixels; 0 leaves it to the system
    UI_ToolTip(const UTF16String& text, const UI_Node* owner, long width);
    /// A tip at a fixed `location`, in screen pixels.
    UI_ToolTip(const UTF16String& text, const UI_Node* owner, const PointF& location, long width);

    /// Moves the tip off an owner whose tooltip avoids its bounds, over the nearer of its bottom and right edges.
    void AdjustTrackOffset();

    /// Raises the library's error for a tooltip that the system could not make or change.
    [[noreturn]] static void ThrowGenericToolTipError();

    UTF16String mText;
    long mWidth;
    const UI_Node* mOwner;
    std::optional<PointF> mLocation;
    Point32 mTrackingOffset;
};

using UI_ToolTipPtr = boost::intrusive_ptr<UI_ToolTip>;

/// Opens a tip by the pointer. Raises when the owner is in no window or the system refuses the tip.
QELUI_API UI_ToolTipPtr CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner, long width);

/// Opens a tip at a fixed location on the screen.
QELUI_API UI_ToolTipPtr CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner, const PointF& location,
                                         long width);

} // namespace qelui::ui
