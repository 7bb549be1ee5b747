#pragma once

#include <qelui/drawing/limner/ImageInterface.h>
#include <qelui/platform/Types.h>

namespace qelui::dialogs {

/// One open document as the document chooser shows it: a name, an icon for the plain and for the selected row, and
/// the host's own key.
class QELUI_API UI_DocumentChooserItem : public RefCountedObject {
public:
    /// @param iconOffset the icon's place in the row's cell; its x is also half the gap between icon and name.
    UI_DocumentChooserItem(const UTF16String& name, std::int64_t documentID, limner::ImageInterfacePtr icon,
                           limner::ImageInterfacePtr selectedIcon, const PointF& iconOffset)
        : mName(name),
          mDocumentID(documentID),
          mIcon(std::move(icon)),
          mSelectedIcon(std::move(selectedIcon)),
          mIconOffset(iconOffset)
    {}
    virtual ~UI_DocumentChooserItem() = default;

    /// The text of the item's row.
    UTF16String GetName() const { return mName; }
    /// The host's own key for the document, given back when the item is chosen.
    std::int64_t GetDocID() const { return mDocumentID; }
    /// Either icon may be null.
    const limner::ImageInterfacePtr& GetIcon() const { return mIcon; }
    /// Shown in place of the plain icon while the row is selected.
    const limner::ImageInterfacePtr& GetIconSelected() const { return mSelectedIcon; }
    /// See the constructor.
    const PointF& GetIconOffset() const { return mIconOffset; }

private:
    UTF16String mName;
    std::int64_t mDocumentID;
    limner::ImageInterfacePtr mIcon;
    limner::ImageInterfacePtr mSelectedIcon;
    PointF mIconOffset;
};

using UI_DocumentChooserItemPtr = boost::intrusive_ptr<UI_DocumentChooserItem>;

} // namespace qelui::dialogs
