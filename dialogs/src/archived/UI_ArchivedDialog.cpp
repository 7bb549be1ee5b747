/*
 * Builds a dialog's content from an XML archive, given as text or as the name of a resource. The
 * constructors pass a provisional size to UI_Dialog and then lead to Build, which turns the XML
 * into a node tree, fits the window to the root's size and puts the root into the view container.
 * The same pass fills the map from IDs to nodes that GetNodeForID reads. The map's entries point
 * into the tree held by mRoot, so neither is of use without the other. Later size changes are
 * handed on to the container and the root.
 */
#include <qelui/dialogs/archived/UI_ArchivedDialog.h>

#include <qelui/drawing/resources/ResourceManager.h>

namespace qelui::ui {

namespace {

/// The archived root gives the dialog its size; the window starts at this one.
constexpr PointF kInitialContentSize{100, 100};

} // namespace

StdString ReadArchiveResource(const utility::ResourceManager& resources, const UTF16String& name)
{
    // The bytes are copied unchanged, without decoding; an empty resource gives an empty string.
    utility::ResourceManager::Bytes bytes;
    resources.GetBinary(name, utility::kResourceTypeXML, &bytes);
    return StdString(bytes.begin(), bytes.end());
}

UI_ArchivedDialog::UI_ArchivedDialog(const limner::SupplierInterface* supplier,
                                     const utility::ResourceManager* resources, const StdString& archive,
                                     const UTF16String& title, const UI_Node* parent, bool center, bool resizable,
                                     const PointF& position, const UI_NodeFactory& createNode, bool frameless,
                                     DialogFlags flags)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, DialogOwner(parent), center, frameless,
                /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0, flags)
{
    // The base dialog is complete here, so its container and size can be used. A virtual call made
    // during the build reaches this class's override, not that of a class derived from it.
    BuildFromResource(resources, archive, createNode, center, title);
}

UI_ArchivedDialog::UI_ArchivedDialog(const limner::SupplierInterface* supplier,
                                     const utility::ResourceManager* resources, const StdString& archive,
                                     const UTF16String& title, HWND parent, bool center, bool resizable,
                                     const PointF& position, const UI_NodeFactory& createNode, bool frameless,
                                     DialogFlags flags)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, DialogOwner(parent), center, frameless,
                /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0, flags)
{
    BuildFromResource(resources, archive, createNode, center, title);
}

UI_ArchivedDialog::UI_ArchivedDialog(const limner::SupplierInterface* supplier, const StdString& archive,
                                     const UTF16String& title, const UI_Node* parent, bool center, bool resizable,
                                     const PointF& position, const UI_NodeFactory& createNode, bool frameless,
                                     DialogFlags flags)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, DialogOwner(parent), center, frameless,
                /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0, flags)
{
    Build(archive, createNode, center, title);
}

UI_ArchivedDialog::UI_ArchivedDialog(const limner::SupplierInterface* supplier, const StdString& archive,
                                     const UTF16String& title, HWND parent, bool center, bool resizable,
                                     const PointF& position, const UI_NodeFactory& createNode, bool frameless,
                                     DialogFlags flags)
    : UI_Dialog(supplier, title, position, kInitialContentSize, resizable, DialogOwner(parent), center, frameless,
                /*opaqueBackground=*/true, /*buffered=*/true, /*windowStyle=*/0, flags)
{
    Build(archive, createNode, center, title);
}

UI_ArchivedDialog::~UI_ArchivedDialog()
{
    // The map points into the tree: it goes with it, before the dialog's own parts.
    mRoot.reset();
    mNodeMap.clear();
}

void UI_ArchivedDialog::BuildFromResource(const utility::ResourceManager* resources, const StdString& archive,
                                          const UI_NodeFactory& createNode, bool center, const UTF16String& title)
{
    // The dialog then stays without a root and with an empty map: GetNodeForID answers null for
    // every ID, and the steps at the end of Build, centering and the node ID, do not run.
    if (!resources)
        return;
    Build(ReadArchiveResource(*resources, UTF8to16(archive)), createNode, center, title);
}

void UI_ArchivedDialog::Build(std::string_view xml, const UI_NodeFactory& createNode, bool center,
                              const UTF16String& title)
{
    const auto builder = MakeRef<UI_NodeBuilder>(xml);
    UI_NodePtr root = builder->Build(UI_GetDrawSupplier(), mNodeMap, createNode);
    if (!root) {
        // The build may have entered nodes before it failed, so the entries go before the error is
        // raised.
        mNodeMap.clear();
        ThrowError(ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey, utility::kCheckedCastErrorGroup,
                   utility::kCheckedCastErrorCode);
    }

    // The archive's size has to be read before the root is stretched below: a root of 400 by 300
    // makes the content 400 by 300. mRoot is still null at this point, so a UI_SizeChanged caused
    // by the new size does not reach the root, which is why its rectangle is set explicitly
    // afterwards.
    const RectF rootFrame = root->UI_GetLocalRectF();
    SetContentSize(PointF(rootFrame.width, rootFrame.height));
    const UI_DialogViewContainerPtr container = GetDialogViewContainer();
    container->ChildPushBack(root);
    root->UI_SetLocalRectF(UI_GetLocalRectF());
    root->UI_Show(true);
    mRoot = std::move(root);

    // Centering waits for the final size. A window centred at a width of 100 and then widened to
    // 400 with its left edge kept would stand 150 too far right.
    if (center)
        Center();
    UI_SetNodeID(UTF16to8(title));
}

UI_NodePtr UI_ArchivedDialog::GetNodeForID(const StdString& id) const
{
    // Uses find, not the index operator, so that asking for an unknown ID adds no entry.
    const auto found = mNodeMap.find(id);
    return found != mNodeMap.end() ? UI_NodePtr(found->second) : nullptr;
}

void UI_ArchivedDialog::UI_SizeChanged(const RectF& rect)
{
    UI_Node::UI_SizeChanged(rect);
    if (const UI_DialogViewContainerPtr container = GetDialogViewContainer())
        container->UI_SetLocalRectF(rect);
    // Null until Build has nearly finished, and for good when there were no resources.
    if (mRoot)
        mRoot->UI_SetLocalRectF(rect);
}

} // namespace qelui::ui
