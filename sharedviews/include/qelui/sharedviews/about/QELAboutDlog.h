#pragma once

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>

#include <map>
#include <memory>

namespace qelui::utility {
class ResourceManager;
class LimnerImageResourceCache;
} // namespace qelui::utility

namespace qelui::sharedui {

class QELAboutDlog;

/// The borderless window that carries an about box's content over its face. It never takes activation; it passes its
/// mouse presses, its deactivation and its Return and Escape keys on to the about box that owns it.
class QELUI_API InnerDialog : public ui::UI_Dialog {
public:
    /// @param position of the window on the screen.
    /// @param owner holds the inner dialog; when it goes first, it detaches itself and the inner dialog passes nothing
    /// on.
    InnerDialog(const limner::SupplierInterface* supplier, PointF position, const PointF& size, QELAboutDlog* owner);
    ~InnerDialog() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;
    void OnReturnKey() override;
    void OnEscapeKey() override;

private:
    friend class QELAboutDlog;

    QELAboutDlog* mOwner;
};

using InnerDialogPtr = boost::intrusive_ptr<InnerDialog>;

/// A frameless about box: a PNG picture with per-pixel alpha in a layered window, centred on the primary monitor, with
/// optional content (texts, links, buttons) laid over a part of it in an InnerDialog. A press that no control takes
/// closes it, as do the keys of UI_Dialog.
///
/// The content is built from a node archive among the host's resources, whose nodes GetNodeForID then finds, or is
/// one node handed in later with SetCustomChildNode. It is added once.
///
///     QELAboutDlog about(&resources, L"AboutFace", {24, 150}, L"AboutContent", supplier, window, {}, false);
///     about.RunModal();
class QELUI_API QELAboutDlog : public ui::UI_Dialog {
public:
    using NodeFactory = ui::UI_NodeFactory;

    /// Raises kInvalidTypeConversionKey when the picture is missing or no image of the GDI+ back end, and when the
    /// archive builds no root; a missing or malformed archive raises as the resource manager and the node builder do.
    /// @param imageName a PNG resource, the face.
    /// @param contentOffset where the content's rectangle lies, from the face's top-left corner.
    /// @param archiveName an XML node archive, the content; none when empty.
    /// @param supplier draws the content; it and the resource manager must outlive the dialog.
    /// @param factory makes the archive's classes that the builder cannot; may be empty.
    /// @param offsetFromArchive with a content offset of (0, 0), take it from the position of an archived sub-view
    ///        root instead, and move the root to (0, 0).
    QELAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName, PointF contentOffset,
                 const UTF16String& archiveName, const limner::SupplierInterface* supplier, ui::UI_Node* parent,
                 const NodeFactory& factory, bool offsetFromArchive);
    /// The same, owned by a native window; null for a dialog without owner.
    QELAboutDlog(const utility::ResourceManager* resources, const UTF16String& imageName, PointF contentOffset,
                 const UTF16String& archiveName, const limner::SupplierInterface* supplier, HWND parent,
                 const NodeFactory& factory, bool offsetFromArchive);
    ~QELAboutDlog() override;

    /// Shows the node, at (0, 0) and with its size, over its own place on the face (its position in its parent plus
    /// the content offset), when the dialog has no content yet; otherwise does nothing.
    virtual void SetCustomChildNode(ui::UI_NodePtr node);

    /// The archived node with that id; null when there is none.
    ui::UI_NodePtr GetNodeForID(const StdString& id) const;

    /// The window of the content; null without content.
    const InnerDialogPtr& GetInnerDialog() const { return mInnerDialog; }

    /// Shows or hides the content with the face. Showing again refreshes the content.
    void UI_Show(bool show) override;
    /// The face is painted once, by the layered update; only the content paints.
    void UI_UpdateNow(ui::UpdateFlags flags = ui::kUpdateAll) override;
    /// Only the content counts: the inner dialog and what lies below it.
    bool UI_IsChild(ui::UI_NodePtr node) const override;
    /// A press closes the box.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    /// Hands all but deactivation to ActivationChanged; the inner dialog hands over its deactivation.
    void UI_ActivationChanged(WindowActivation activation) override;

    /// For subclasses; does nothing here.
    virtual void ActivationChanged(WindowActivation activation);

private:
    /// What both constructors share, once the window is made.
    void BuildFace(const UTF16String& archiveName, const limner::SupplierInterface* supplier,
                   const NodeFactory& factory, bool offsetFromArchive);
    /// Puts the face behind the content root in a new inner dialog at `position` on the screen, the content's origin
    /// lying at `origin` of the face.
    void ShowContent(const ui::UI_NodePtr& root, const limner::SupplierInterface* supplier, PointF position,
                     PointF origin);
    /// Raises the content's window over the face's, also where it already stands above it.
    void KeepContentAboveFace() const;

    std::shared_ptr<utility::LimnerImageResourceCache> mImageCache;
    ui::UI_NodeIDMap mNodeMap;
    InnerDialogPtr mInnerDialog;
    PointF mContentOffset;
    /// While UI_Show shows or hides the face.
    bool mShowing = false;
    UTF16String mImageName;
    const utility::ResourceManager* mResources;
};

using QELAboutDlogPtr = boost::intrusive_ptr<QELAboutDlog>;

/// Where a face of that size stands centred on the monitor: each half is taken by a shift, as the system's own
/// arithmetic does.
QELUI_API Point32 CenteredFacePosition(const Rect32& monitor, const Point32& faceSize);

} // namespace qelui::sharedui
